// The command sheet's buttons: which are shown for a target, and which commands each offers.
// A button offers exactly those of its candidates that the built menu contains; the settings
// button's project, program, design and bookshelf settings are offered over every window.
#pragma once
#include <windows.h>

enum SHEET_TARGET : int { SHEET_BKS = 400, SHEET_ABM = 401, SHEET_FRAME = 402 };

// What the sheet knows of the window whose menu it shows.
struct SHEET_CONTEXT {
    int nOwnerKind;       // 0 bookshelf window, 1 album window, 2 image window
    bool albumTarget;     // album window: a selected frame or a multi-selection
    bool shelfTarget;     // bookshelf: an album under the click or several selected
    bool abmMulti;        // album window multi-selection
    bool shelfMulti;      // several albums selected on the shelf
    bool focusedBox;      // the bookshelf's focused BOX
    bool allInClosedBox;  // every selected album lies in a closed BOX
    bool emptyFrame;      // the selected frame holds no picture
    bool reservedFrame;
    bool pendingItems;    // image window: composed items not committed
    bool pagesShown;      // album window shows a spread
    bool frameSound;      // the selected frame has a sound
    bool albumKindNormal;
    bool planWas4;        // the open bookshelf's plan flag was 4 when it was opened
    bool protectedCaption;  // the A caption names a protected album: drawn in its own colours
    wchar_t szCaption[3][MAX_PATH];  // B, A, F captions
};

constexpr int SHEET_GROUPS = 3;
constexpr int SHEET_MAX_COMMANDS = 32;
extern const int kSheetGroupSize[SHEET_GROUPS];  // 15, 14, 13

struct SHEET_COMMAND_LIST {
    int nCmd[SHEET_MAX_COMMANDS];
    HMENU hSub[SHEET_MAX_COMMANDS];
    int nCount;
    int nButton;
};

// Button id and icon cell of the button at `order` of a group (1..3); 350 is the settings button.
int SheetButtonId(int group, int order);
int SheetButtonIcon(int group, int order);
int SheetButtonOrder(int id, int *group);  // -1 when no button has the id

// The button's candidates for the target that the built menu holds (a lone sub-menu is
// replaced by its entries). `strip`: the strip's settings entries lead the 300 button.
void CollectMenuSheetCommands(HMENU menu, const SHEET_CONTEXT &ctx, int target, int buttonId, int strip,
                              SHEET_COMMAND_LIST *out);
// Visibility of every button for a target: the number of commands it offers, 0 hidden;
// `keep` holds the previous state, which the "kept" buttons take over.
void FilterMenuSheetButtons(HMENU menu, const SHEET_CONTEXT &ctx, int target, int strip, int *visible,
                            const int *keep);
// The B, A and F captions: "本棚の操作", the album's, and the frame's (string `frameText`, with
// the file's name when it holds "%s").
// A protected album (kind not 0) is named by its two names instead: "%s (%s)", the first
// alone, or "このVelmoraは著作権保護されています。" when it has none.
void SetSheetCaptions(SHEET_CONTEXT &ctx, const wchar_t *albumTitle, int albumKind, int frameText,
                      const wchar_t *file, const wchar_t *protName1 = nullptr, const wchar_t *protName2 = nullptr);
// The three group titles' string numbers for a target.
void SheetGroupTitles(const SHEET_CONTEXT &ctx, int target, int titles[3]);
