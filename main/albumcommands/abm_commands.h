// What the storage uses of the album commands.
#pragma once

struct ABM_WND;

// Index of the record in the album array, -1 when none or not found.
int GetAbmIndex(const ABM_WND *abm_w);
// Gives the album its layout-list file back from the default list of its page format.
void RestoreAbmLayoutFile(ABM_WND *abm_w);
