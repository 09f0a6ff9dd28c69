// The album window's command table: for each command number the refusals, the shared-use
// guard run before the action, when the command is recorded among the recent commands, and
// the procedure that carries it out.
#pragma once
#include <windows.h>

struct ABM_WND;

// Refusals and preparation, tested in this order.
enum : unsigned {
    AC_PROTECTED = 1u << 0,   // nothing for a protected album (kind above 0)
    AC_VIEWER = 1u << 1,      // nothing in viewer mode
    AC_BOOK23 = 1u << 2,      // nothing for a protected album of kind 2 or 3
    AC_HAS_ALBUMS = 1u << 3,  // nothing while the bookshelf holds no album
    AC_FOCUS = 1u << 4,       // the focus frame takes the selected frame first
};

enum ABM_GUARD : int {
    AG_NONE,
    AG_SHELF,      // no other computer uses the bookshelf
    AG_ALBUM,      // no other computer uses the album; it is marked as this computer's
    AG_ALL,        // no other computer uses any album, for the length of the action
};

enum ABM_RECORD : int {
    AR_NO,
    AR_YES,        // after the action, when it ran
    AR_NOSEL,      // as AR_YES, only without a multi-selection
    AR_BEFORE,     // before the action
};

// The action: 1 when it ran (and may be recorded), 0 when it was declined or refused.
typedef int (*ABM_CMD_PROC)(HWND hwnd, ABM_WND *abm_w, int nCmd);

struct ABM_COMMAND {
    int nFirst, nLast;   // the command numbers of the row
    unsigned marks;
    ABM_GUARD guard;
    ABM_RECORD record;
    ABM_CMD_PROC proc;
};

// The row of a command number in the six tables, null when none names it.
const ABM_COMMAND *FindAbmCommand(int nCmd);
// Runs a row on the album of the window: refusals, focus, guard, action and recording. The
// action's result, 0 when it did not run.
int RunAbmCommand(HWND hwnd, ABM_WND *abm_w, const ABM_COMMAND &row, int nCmd);
