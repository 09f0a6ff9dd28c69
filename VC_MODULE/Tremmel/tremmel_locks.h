// Locked and shared bookshelves: the stored password, this computer's identifier, the in-use
// marks of a shared data folder's "netprof.dat", and the list of registered bookshelves that
// the main program releases after the export wizard ([BOOKSHELF] of "G_OUTPUTXML.dat").
#pragma once
#include <string>
#include <vector>

// The stored password value of "bksprof.dat" ([common] BksVal, up to 512 characters); empty
// when there is none or it can be no password (an older form of a length that is no multiple
// of four, or one that decodes to nothing).
std::wstring ReadBksPasswordValue(const std::wstring &bksProf);
// Decodes the older hexadecimal form: groups "aabb" from the last to the first, each the
// character b - a; stops at a character 0.
std::wstring DecodeBksVal(const std::wstring &value);
// Whether the typed text is the password of a stored value: the salted hash the main program
// now stores, or the older form (exact, letter case counts).
bool BksPasswordMatches(const std::wstring &value, const std::wstring &typed);

// An empty path (a bookshelf without DataDir) always answers 0.
bool OtherComputerUsesBks(const std::wstring &netProf);
bool OtherComputerUsesAbm(const std::wstring &netProf, int abmNo);
// [LOCK] CAN'T_OPEN names another computer.
bool OtherComputerHoldsBks(const std::wstring &netProf);
// Writes this computer to [LOCK] CAN'T_OPEN and into the first free [USED] key (once); when
// another computer holds the lock nothing is written. 1 in both cases (the bookshelf enters
// the lock list); 0 without a path. The ids are those of shared/computer_id.
int RegisterThisComputer(const std::wstring &netProf);

// [BOOKSHELF] LockedBksNum and LockedBks of "G_OUTPUTXML.dat" in the temporary folder.
void WriteLockList(const std::vector<int32_t> &list);
std::wstring TempFilePath(const wchar_t *name);
