// What the hierarchy information program takes from its five arguments, the work copy of the
// new bookshelf's hierarchy database, and the checks of the floor counts.
#pragma once
#include "VC_MODULE/Daride/kaisou_ref_tree.h"
#include <string>
#include <vector>

struct StrativState {
    int planFlag = 0;
    std::wstring kojiName, dataRoot, shelfRoot, workFolder, masterFolder;
    std::wstring classMaster, workMaster, buildingMaster, database, workCopy, albumList;
    MasterSelector selector{1, 0, 0};
};

// The program ends with 0 whatever happened: the registration wizard reads 0 as done and
// anything else as a program that could not run at all. A refusal, a failed copy or a second
// start has told the user (or, for the second start, ends quietly) already.
constexpr int STRATIV_EXIT_CODE = 0;

bool ParseStrativArgs(const std::vector<std::wstring> &args, StrativState &s);
// The work folder made when missing, the template copied in when the bookshelf has no
// hierarchy database yet, and the work copy "~ZEVEZEDARAZ.MDB" made from it; false when a
// copy failed.
bool PrepareWorkCopy(const StrativState &s, const std::wstring &programFolder);
// OK: the work copy replaces the database when it holds more than the root row, else the
// database goes; the work copy is removed in both cases. workCopyRows is -1 when the work copy
// could not be read. False when the database could not be replaced or removed (read-only, held
// by another program) or the work copy could not be read: the database and the work copy are
// then left as they were.
bool CommitWorkCopy(const StrativState &s, int workCopyRows);

// The floor counts of the building masters: the messages to show, in order (both counts'
// when both are wrong in the same way), none when the counts can be used.
struct FloorCounts {
    int above = 0, below = 0;
};
std::vector<std::wstring> CheckFloorCounts(const std::wstring &above, const std::wstring &below, bool rangeToo,
                                           FloorCounts &out);
