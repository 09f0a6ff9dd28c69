// The card view of an album (CreateItiranWindow, IsItiranWndOpen: viewer_commands.h): its
// cards and the rules by which they are cut and thrown.
#pragma once
#include <windows.h>

struct ITIRAN_UNIT {
    HWND hWnd;
    RECT rc;                  // where the card was thrown, screen pixels (a drag does not change it)
    void *pDib;               // the picture fitted into the card side
    int nFrame;
    wchar_t szFile[MAX_PATH];
    int bMovie;
};

// The card side for n pictures on a W x H screen: the square root of W H / n, at least 16.
int CardSide(int W, int H, int n);
// Where a w x h card goes: of up to 10000 random places (rnd gives 0 .. 32767, x drawn first)
// the first with the least overlap with the n cards placed (empty ones count nothing); one
// without overlap is taken at once.
RECT PlaceCard(const RECT *placed, int n, int w, int h, int W, int H, int (*rnd)());
// A pointer moved more than 2 pixels from the press drags the card; less is a click.
bool IsCardDrag(POINT press, POINT now);
// A movie card's icon: 16 pixels on a card at most 32 wide or high, else 32, in its
// bottom-right corner.
int MovieIconSide(int w, int h);
POINT MovieIconPlace(int w, int h);

// The open card view's pop-up and cards, none while it is closed.
HWND GetItiranWindow();
const ITIRAN_UNIT *GetItiranUnits(int *pnCount);
