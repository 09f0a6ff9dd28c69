// Captions of the hierarchy levels shown in the status bar, one table per kind of tree.
#pragma once
#include <string>

enum class KaisouCaptions { Hierarchy, RepairHierarchy, ClassMaster, BuildingMaster, RepairMaster, WorkTypeMaster };

// The caption of a level (0 for the top); empty for no selection (level < 0) or past the table.
std::wstring KaisouLevelCaption(KaisouCaptions table, int level);
// The table of the hierarchy tree and the other-constructions tree: plan flag 31 uses its own
// captions for the levels it has.
KaisouCaptions HierarchyCaptionsFor(int planFlag, int level);
// The caption of a level of the other-constructions tree. The second hierarchy tool shows the
// building-repair captions of plan flag 31 with one leading blank (repairBlank).
std::wstring OtherConstructionsCaption(int planFlag, int level, bool repairBlank);
