// The pages of a new bookshelf after the input pages: folder (250), photo-sorting
// information (200) and finish (260).
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_texts.h"
#include "main/startup/globals.h"
#include "main/menus/data_root_move.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

// Makes, shows and destroys the controls of the three pages from tables of slots. The handles are
// kept in arrays of the wizard state, and a creator that fails returns 0 with the handles made so
// far still in place, so the matching destroy function can clear a partly built page. The folder
// page is made hidden and needs ShowFolderSelectPage afterwards, while the other two are visible
// at once. The chosen folder is shared through szKjWizFolder, which starts out as
// szKjWizNewBksDir.
struct SLOT {
    const wchar_t *pszClass;
    DWORD dwStyle;
    int nId;
    const wchar_t *pszText;
    int x, y, w, h;
    int nFont;  // font height
};

// A given text replaces the one in the slot, which is how the folder field gets its path.
// Coordinates are scaled here, so the tables hold unscaled ones. Returns null when the control
// can't be made.
HWND MakeSlot(const SLOT &s, const wchar_t *text = nullptr, bool visible = true)
{
    HWND c = CreateWindowExW(0, s.pszClass, text ? text : s.pszText, WS_CHILD | (visible ? WS_VISIBLE : 0) | s.dwStyle, KjWizScale(s.x),
                             KjWizScale(s.y), KjWizScale(s.w), KjWizScale(s.h), lpKjWiz->hWnd, (HMENU)(INT_PTR)s.nId,
                             GetModuleHandleW(nullptr), nullptr);
    if (!c) return nullptr;
    // Height 16 means the wizard's common font; any other height takes the small font below.
    if (s.nFont == 16) {
        SendMessageW(c, WM_SETFONT, (WPARAM)KjWizCommonFont(), TRUE);
    } else {
        // Created once and shared by later calls, so it keeps the height of the first slot that
        // asked for it. The tables use no height other than 16 and 12, so one small font is
        // enough.
        static HFONT small;
        if (!small) {
            LOGFONTW lf = {};
            // A negative height asks for the height of the characters themselves, without the
            // internal leading.
            lf.lfHeight = -KjWizScale(s.nFont);
            lf.lfCharSet = SHIFTJIS_CHARSET;
            wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
            small = CreateFontIndirectW(&lf);
        }
        SendMessageW(c, WM_SETFONT, (WPARAM)small, TRUE);
    }
    return c;
}

// Skips empty slots and clears each handle, so it works on a partly built page and does nothing
// when called again. The count must not exceed the array's size.
void DestroySlotArray(HWND *slots, int n)
{
    for (int i = 0; i < n; i++) {
        if (slots[i]) DestroyWindow(slots[i]);
        slots[i] = nullptr;
    }
}

// The order matters: the path field is index 1, and the code reaches it as hFolderPage[1]. It is
// read-only, so the path changes through the browse button 461 and not by typing.
const SLOT kFolderSlots[3] = {
    {L"STATIC", 0, -1, L"フォルダパス", 30, 150, 110, 22, 16},
    {L"EDIT", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 460, nullptr, 150, 150, 520, 22, 16},
    {L"BUTTON", 0, 461, L"参照", 710, 148, 40, 22, 16},
};

// Slots in the order they are made: 1, 2, 4, 0, 5.
const struct {
    // The index into hPhotoSortPage, which differs from the position in this table: the button is
    // the fourth row but goes into slot 0.
    int nSlot;
    SLOT slot;
} kSortSlots[5] = {
    {1, {L"STATIC", 0, -1, L"写真を整理する写真整理情報を登録します。", 70, 160, 490, 22, 16}},
    {2, {L"STATIC", 0, -1, L"写真整理情報を登録すると、電子小黒板を簡単に作成することができます。", 70, 192, 590, 22, 16}},
    {4, {L"STATIC", 0, -1, L"登録する場合は、以下のボタンを押下してください。", 90, 224, 490, 22, 16}},
    {0, {L"BUTTON", 0, 109, L"工種の選択", 120, 260, 150, 30, 16}},
    {5, {L"STATIC", 0, -1, L"写真整理情報は、後で登録することも可能です。\r\nここで登録しない場合は、次へ進んでください。", 70, 336, 490, 42, 16}},
};

const SLOT kFinishSlots[3] = {
    {L"STATIC", 0, -1, L"完了ボタンを押下すると、ウィザードで設定した内容で本棚を作成します。", 60, 150, 680, 22, 16},
    {L"BUTTON", BS_AUTOCHECKBOX | BS_NOTIFY | WS_TABSTOP, 550, L"この工事の電子小黒板を作成する場合はチェックしてください。", 80,
     180, 680, 22, 16},
    {L"STATIC", 0, 551, L"電子小黒板を利用するには、Slatewin・Chalkoryが必要です。", 100, 210, 580, 22, 12},
};

}  // namespace

// Shows the folder chosen earlier if there is one, otherwise the default folder for new
// bookshelves, so coming back to the page keeps the user's choice.
int CreateFolderSelectPage(int)
{
    KJWIZ_STATE *s = lpKjWiz;
    for (int i = 0; i < 3; i++) {
        const wchar_t *text = i == 1 ? (szKjWizFolder[0] ? szKjWizFolder : szKjWizNewBksDir) : nullptr;
        // Made hidden: the page switch shows the page once it is whole.
        s->hFolderPage[i] = MakeSlot(kFolderSlots[i], text, false);
        if (!s->hFolderPage[i]) return 0;
    }
    SendMessageW(s->hFolderPage[1], EM_LIMITTEXT, 254, 0);
    // Makes the default the actual choice, so going on without browsing leaves a folder set.
    if (!szKjWizFolder[0]) wcsncpy(szKjWizFolder, szKjWizNewBksDir, MAX_PATH - 1);
    SetFocus(s->hFolderPage[1]);
    return 1;
}

void ShowFolderSelectPage(int nCmdShow)
{
    if (!lpKjWiz) return;
    for (HWND h : lpKjWiz->hFolderPage)
        if (h) ShowWindow(h, nCmdShow);
}

void DestroyFolderSelectPage() { DestroySlotArray(lpKjWiz->hFolderPage, 3); }

// The browse button of the folder page: a folder that can hold a new bookshelf's data (not a
// drive root, writable, empty, no data folder in it), asked again until one passes or the
// user cancels; its long form becomes the new bookshelf's folder.
int SelectNewBksDataFolder(HWND frame)
{
    wchar_t chosen[MAX_PATH], full[MAX_PATH];
    // Cancelling returns 1 as well and leaves the earlier folder as it was, so the result doesn't
    // tell whether a folder was chosen.
    if (!ChooseDataFolder(frame, 2, 0.0, chosen, L"作成先フォルダを選択してください。")) return 1;
    // The long form can be unavailable, in which case the call returns 0 and the path is used as
    // chosen.
    if (!GetLongPathNameW(chosen, full, MAX_PATH)) wcscpy_s(full, chosen);
    wcsncpy(szKjWizFolder, full, MAX_PATH - 1);
    if (lpKjWiz->hFolderPage[1]) SetWindowTextW(lpKjWiz->hFolderPage[1], szKjWizFolder);
    return 1;
}

int CreatePhotoSortInfoPage(int)
{
    for (const auto &k : kSortSlots) {
        lpKjWiz->hPhotoSortPage[k.nSlot] = MakeSlot(k.slot);
        if (!lpKjWiz->hPhotoSortPage[k.nSlot]) return 0;
    }
    return 1;
}

// Eight slots are cleared although five are filled; 3, 6 and 7 are not set by the creator and must
// be null.
void DestroyPhotoSortInfoPage() { DestroySlotArray(lpKjWiz->hPhotoSortPage, 8); }

int CreateFinishPage(int)
{
    for (int i = 0; i < 3; i++) {
        lpKjWiz->hFinishPage[i] = MakeSlot(kFinishSlots[i]);
        if (!lpKjWiz->hFinishPage[i]) return 0;
    }
    // Has to come after the loop, since the checkbox must exist before it can be set.
    CheckDlgButton(lpKjWiz->hWnd, 550, bKjWizBlackboard ? BST_CHECKED : BST_UNCHECKED);
    // The tablet picture of the design pack, scaled; a pack without it leaves the page without.
    KJWIZ_STATE *s = lpKjWiz;
    s->pPadDib = LoadKjWizPicture(L"PADIMG");
    int w = 0, h = 0;
    // A missing or unreadable picture counts as success; the page works without it.
    if (!s->pPadDib || !GetDibSize(s->pPadDib, &w, &h)) return 1;
    s->hPadImage = CreateWindowExW(0, L"STATIC", L"PADIMG", WS_CHILD | WS_VISIBLE | SS_BITMAP, KjWizScale(140),
                                   KjWizScale(240), KjWizScale(w), KjWizScale(h), s->hWnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (HBITMAP bmp = s->hPadImage ? MakeWizScaledBitmap(s->pPadDib, KjWizScale(w), KjWizScale(h)) : nullptr)
        SendMessageW(s->hPadImage, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp);
    return 1;
}

// Releases the picture's control, its bitmap and the loaded data. Each is checked by itself,
// because creation may have stopped after any of them.
void DestroyFinishPageCtrls()
{
    KJWIZ_STATE *s = lpKjWiz;
    DestroySlotArray(s->hFinishPage, 3);
    if (s->hPadImage) {
        // The bitmap must be fetched while the control still exists. A static control doesn't
        // delete a bitmap set by STM_SETIMAGE, so it is deleted here, after the window that showed
        // it is gone.
        HBITMAP bmp = (HBITMAP)SendMessageW(s->hPadImage, STM_GETIMAGE, IMAGE_BITMAP, 0);
        DestroyWindow(s->hPadImage);
        s->hPadImage = nullptr;
        if (bmp) DeleteObject(bmp);
    }
    if (s->pPadDib) FreePtr(&s->pPadDib);
}
