// The bookshelf command table: for each command id the refusals tested first, the shared-use
// steps around the work, the confirmation and the procedure that runs.
#pragma once
#include <windows.h>

struct ABM_WND;

// Refusals, in the order they are tested.
enum : unsigned {
    RF_VIEWER = 1u << 0,        // the program runs as a viewer
    RF_EMPTY = 1u << 1,         // the shelf holds no album
    RF_NOALBUM = 1u << 2,       // the command has no album
    RF_PROTECTED = 1u << 3,     // a digital book
    RF_BOOK23 = 1u << 4,        // a digital book of kind 2 or 3
    RF_PROTECTED_LATE = 1u << 5,  // protected, tested after the guards
    RF_INSERTING = 1u << 6,     // an insertion job steps: the albums of the shelf stay as they are (1752)
};

// Steps around the procedure, taken in the order of the bits below.
enum : unsigned {
    GS_SOUND = 1u << 0,             // the button sound first
    GS_SHELF = 1u << 1,             // GuardSharedShelf
    GS_LOCK = 1u << 2,              // LockSharedShelf ... UnlockSharedShelf
    GS_LOCK_SHARED = 1u << 3,       // the same, on a shared bookshelf only
    GS_LOCK_NOTEST = 1u << 4,       // LockSharedShelf without its shared-use test
    GS_ALBUM = 1u << 5,             // GuardSharedAlbum
    GS_ALBUM_OR_LEDGER = 1u << 6,   // shared: GuardSharedAlbum; not shared: the ledger refusal
    GS_CHECK = 1u << 7,             // CheckSharedAlbum
    GS_LEDGER = 1u << 8,            // refused while a photo ledger prints
    GS_PASSWORD = 1u << 9,          // an album with a password asks it
    GS_RELEASE = 1u << 10,          // ReleaseSharedAlbum afterwards (and after a No)
    GS_BOX_ALBUM_IN = 1u << 11,
    GS_BOX_SHELF_IN = 1u << 12,
    GS_BOX_MIN_IN = 1u << 13,
    GS_BROADCAST = 1u << 14,        // the hierarchy tools close first
    GS_BOX_ALBUM_OUT = 1u << 15,
    GS_BOX_SHELF_OUT = 1u << 16,
    GS_TOOL = 1u << 17,             // the hierarchy tool again afterwards ([VURUD] kptool)
    GS_KEEP_LOCK = 1u << 18,        // the shelf lock stays set once the procedure went ahead
                                    // (it handed the bookshelf on to another program)
};

enum BKS_CONFIRM : int {
    CF_NONE,
    CF_PLAIN,          // ConfirmOperation
    CF_NO_DEFAULT,     // ConfirmOperationDN
    CF_TITLE,          // ConfirmOperationDN3 with the album's title in the text
};

typedef int (*BKS_CMD_PROC)(HWND hwnd, ABM_WND *abm_w, int nCmd);

struct BKS_COMMAND {
    int nCmd;
    unsigned refuse;
    unsigned steps;
    BKS_CONFIRM confirm;
    const wchar_t *pszConfirm;
    BKS_CMD_PROC proc;      // null: carried out by the dispatcher itself
    bool push;              // ends with the recent-command push
};

// The row of a command id, null when the table has none.
const BKS_COMMAND *FindBksCommand(int nCmd);
// Runs a row's refusals, steps, confirmation and procedure. FALSE when the command ended
// before its procedure ran.
BOOL RunBksCommand(HWND hwnd, const BKS_COMMAND &row, ABM_WND *abm_w);
