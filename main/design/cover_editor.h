// The book-cover editor and what other subsystems see of it and of the design wizards.
#pragma once
#include <windows.h>

struct ABM_WND;

struct COVER_EDITOR_STATE {
    HWND hwndBack, hwndNext, hwndAddImage, hwndAddText;  // Cancel, OK and the two add buttons
};

// The open cover editor's buttons, none while it is closed.
COVER_EDITOR_STATE *GetCoverEditorState();
void SetCoverEditorStateForTests(COVER_EDITOR_STATE *state);
// A window of the design wizards: its class, or its parent's, begins with "TAVR_WIZ_".
BOOL IsWizardWindow(HWND hwnd);
// The book-cover editor for the album with its own modal loop; it runs for mode 3 only,
// outside viewer and auto-play modes, with a writable data folder and the editor's design
// pack. 1 when it ran (saved or not), 0 when it did not start.
int RunBookCoverEditor(HWND owner, ABM_WND *abm_w, int nMode);

// The canvas: 958 x 600 units, back cover, spine (445 to 513) and front cover side by side.
struct CVR_IMAGE_OBJ {
    void *lpDib;
    RECT rc;              // canvas units; the picture is stretched into it
    LONG crTransparent;   // -1 none
    int bShadow, bBorder;
};
struct CVR_TEXT_OBJ {
    RECT rc;              // right and bottom follow the text at every drawing
    wchar_t *lpText;      // lines separated by CR LF (a Corvell block)
    LOGFONTW lf;          // height in units of a 640-wide canvas
    COLORREF cr;
    int bVertical;
};
// A text's size on the canvas: the widest line and the lines' height ("8" high each); an
// italic line is half an "8" wider; vertical writing exchanges the two.
SIZE MeasureCvrText(HDC dc, const CVR_TEXT_OBJ &t);
// The editing surface's points and the canvas's, each rounded to the nearest.
POINT WindowToCanvas(int x, int y);
POINT CanvasToWindow(int x, int y);
// A dragged rectangle drawn to the panel edges and middles within 10 units, at its size.
RECT SnapCvrRect(RECT rc);
// A rectangle left almost outside the canvas comes back to its middle.
RECT RecentreIfOutside(RECT rc);
// The canvas of the open editor: into dc unscaled (no marks), or to the surface.
int DrawCoverCanvas(HDC dc, int bToWindow, int bDragging);
// The canvas cut into the album's three cover files; all three or none are replaced. 1 saved.
int SaveCoverCanvas(ABM_WND *abm_w);
// The open editor's objects and windows (tests and the screens drive it through them).
int GetCoverEditorObjects(CVR_IMAGE_OBJ **ppImages, int *pnImages, CVR_TEXT_OBJ **ppTexts, int *pnTexts);
HWND GetCoverEditorSurface();
HWND GetCoverEditorFrame();
