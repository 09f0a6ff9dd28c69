// What other subsystems see of the open print composer: its state and its hit tests.
#pragma once
#include <windows.h>
#include "platform/Corvell/text_effects.h"

// The composer's command buttons.
enum PC_BUTTON {
    PCB_GUIDE, PCB_BACK_COLOR, PCB_SAVE_EDIT, PCB_LOAD_EDIT, PCB_SAVE_IMAGE, PCB_TEXT_INPUT, PCB_PRINT, PCB_CLOSE,
    PCB_PORTRAIT, PCB_LANDSCAPE, PCB_FINISH, PCB_IMAGE_PRINT, PCB_CALENDAR_PRINT, PCB_CALENDAR_BELOW,
    PCB_CALENDAR_ABOVE, PCB_CALENDAR_LEFT, PCB_CALENDAR_RIGHT, PCB_MONTH_JAPANESE1, PCB_MONTH_JAPANESE2,
    PCB_MONTH_ENGLISH, PCB_CALENDAR_FONT, PCB_DELETE_HOLIDAY, PCB_ADD_HOLIDAY, PCB_TEXT_HIDDEN, PCB_TEXT_RIGHT,
    PCB_TEXT_LEFT, PCB_TEXT_BELOW, PCB_TEXT_ABOVE, PCB_EMPTY_HIDDEN, PCB_EMPTY_SHOWN, PCB_IMAGES_IN_ORDER,
    PCB_SAME_IMAGE, PCB_DATA_INPUT, PCB_NEW_YEAR_CARD, PCB_POSTCARD, PCB_LIST_DELETE, PCB_LIST_DELETE_ALL,
    PCB_LIST_LOAD, PCB_LIST_SAVE, PCB_COUNT
};

// Object kinds of the composer's hit tests.
enum PC_OBJECT { PCO_IMAGE = 0, PCO_TEXT = 1, PCO_CATALOG = 4, PCO_ALBUM = 5, PCO_TEXT_EFFECT = 6 };

struct PC_STATE {
    int nKind;                 // 6: a kind without paper colour
    HWND hwndFrame;
    HWND hwndView;             // the page view
    TEXTFX_OBJ *lpTextFx;      // text-effect items
    int nTextFx;
    HWND hwndButton[PCB_COUNT];
};

// The open composer, none while it is closed.
PC_STATE *GetPcState();
// A window of the print composer (its frame, page view or a button).
BOOL IsPcWindow(HWND hwnd);
// The grip under the point of an object's rectangle: 1 to 8 resize, 9 inside; images 10 to 17
// rotate, 18 and 19 flip left-right, 20 and 21 flip up-down; text effects 1000 to 1003 shape,
// 1004 inside. 0 none.
int PcHitTestHandle(POINT pt, const RECT *rc, int nKind);
// The topmost text or image under the point of the page view (its rectangle out), -1 none.
int PcTextFromPoint(POINT pt, RECT *rc);
int PcImageFromPoint(POINT pt, RECT *rc);
BOOL PcCatalogAreaFromPoint(POINT pt, RECT *rc);
BOOL PcAlbumAreaFromPoint(POINT pt, RECT *rc);

// Tests stand a state of their own in while no composer is built.
void SetPcStateForTests(PC_STATE *state);
