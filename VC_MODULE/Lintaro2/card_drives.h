// The drives of the construction camera's card, as the three camera programs offer them: the
// [PESK] DRIVE setting of "Profile.dat" chooses removable drives only (0), removable and fixed
// drives (1) or none, and every offered drive gets one entry text.
#pragma once
#include <string>
#include <vector>

constexpr wchar_t SORTINFO_FILE_NAME[] = L"varnholt_koji.qdt";

// [PESK] DRIVE of "Profile.dat" in that folder, 0 when it is not set.
int ReadDriveSetting(const std::wstring &profileDir);
// The drives from C to Z the setting offers, in letter order; with `mustHoldFile` only those
// whose root holds the sorting file.
std::vector<wchar_t> ListCardDrives(int driveSetting, bool mustHoldFile);
// True at the first removable drive from C to Z (holding the sorting file when `mustHoldFile`),
// whose letter goes to *letter when given; fixed drives and the setting play no part.
bool FindCardDrive(bool mustHoldFile, wchar_t *letter = nullptr);
// "  [-E-]リムーバブルディスク": the entry of a drive in the programs' drive lists (fixed drives
// are named the same way).
std::wstring CardDriveEntry(wchar_t letter);
// "%c:\varnholt_koji.qdt".
std::wstring SortInfoFilePath(wchar_t drive);
