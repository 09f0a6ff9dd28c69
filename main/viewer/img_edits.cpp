// Edits of an image window's picture: every change keeps the picture before it as the undo
// picture (a set undo picture means unsaved changes), composed items are merged on commit, and
// trim, effect and turn commands can save at once (the album commands use that form).
#include "main/viewer/img_edits.h"
#include "main/menus/menu_predicates.h"
#include "main/entry/clipboard_formats.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/storage/frame_media.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/edited_image.h"
#include "main/viewer/image_copy.h"
#include "main/viewer/img_effects.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_trim.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/magnifier.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

namespace {

constexpr UINT kCannotHandle = 1607, kWriteFailed = 1609, kToAlbumByDrop = 1208, kTransparentGif = 1229,
               kTransparentPng = 1230, kComposeQuestion = 2027;
// The first three are menu commands; kRotateEffect is the effect kind that RunEffectDialog takes
// for the rotation.
constexpr int kCmdTransparentGif = 20359, kCmdTransparentPng = 20430, kRotateByAngle = 20410, kRotateEffect = 21;

// Null when the window has no record any more. Dialogs and message boxes dispatch messages, so the
// window can close while one is open; callers look the record up again afterwards instead of
// keeping the old pointer.
IMG_WND *Rec(HWND hwnd)
{
    IMG_WND *rec = nullptr;
    return FindImageWndRec(hwnd, &rec) ? rec : nullptr;
}

// The new picture in place, the current one kept for undo (thread paused by the caller).
void SwapInWithUndo(IMG_WND *rec, void *pNew)
{
    // There is one level of undo: the older undo picture is freed before the current one takes its
    // slot. The scope and view pictures go too, so that none made before the change stays in use.
    FreePtr(&rec->pUndoDib);
    FreePtr(&rec->pScopeDib);
    FreePtr(&rec->pViewDib);
    // Both pictures change hands by pointer, without a copy. The record owns pNew from here on and
    // the caller must not free it.
    rec->pUndoDib = rec->pDib;
    rec->pDib = pNew;
    SetImageWindowIcon(rec->hWnd, pNew);
}

// After a change made with the save flag: asked, saved as answered, and the undo picture goes
// whatever the answer.
void SaveAfterChange(HWND hwnd)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return;
    AskAndSaveImgWndEdits(hwnd, rec);
    // The dialog may have outlived the window, so the record is looked up again. The pause starts
    // after the dialog, when the picture pointers are touched again.
    if ((rec = Rec(hwnd)) != nullptr) {
        ImgWndPause pause;
        FreePtr(&rec->pUndoDib);
    }
}

void FitToPicture(IMG_WND *rec) { FitImageWindowSize(rec, GetZoomedImageSize(rec), g.set.MoveToCenter); }

} // namespace

SAVE_CHANGE_ANSWER ImgWndAnswer(const IMG_WND *rec)
{
    // A new frame is made by the album's window: with that window closed the picture's own
    // file is offered, so that the answer given by default never drops the edits.
    const ABM_WND *a = rec->nAbm >= 0 && rec->nAbm < g.nAbm && g.lpAbm ? static_cast<const ABM_WND *>(g.lpAbm) + rec->nAbm
                                                                        : nullptr;
    // An nAbm that is negative or beyond g.nAbm gives a null album, and the second field is then
    // false just as for an album whose window is closed.
    return SAVE_CHANGE_ANSWER{SAVE_CHANGE_OVERWRITE, a && a->hWnd, IsExifFile(rec->szFile),
                              OverwriteKeepsShootingData(rec->szFile)};
}

void ReplaceImgWndPicture(IMG_WND *rec, void *pNewDib)
{
    // With a null record nothing is taken over, and the new picture still belongs to the caller.
    if (!rec || !pNewDib) return;
    ImgWndPause pause;
    SwapInWithUndo(rec, pNewDib);
    FitToPicture(rec);
}

int AskAndSaveImgWndEdits(HWND hwnd, IMG_WND *rec)
{
    SAVE_CHANGE_ANSWER answer = ImgWndAnswer(rec);
    if (!AskSaveChanges(hwnd, &answer)) return 0;
    // The answer was given in a dialog, during which the window may have closed; the name and
    // picture are read from the record found now.
    if (!(rec = Rec(hwnd))) return 0;
    return SaveEditedImage(hwnd, rec->szFile, rec->pDib, int(rec->nFileType), rec->nAbm, &answer);
}

int SaveImageWndEdits(HWND hwnd, IMG_WND *rec)
{
    // No undo picture means no unsaved change, so the file is not written and the call counts as a
    // success.
    if (!rec->pUndoDib) return 1;
    const int saved = SaveEditedImage(hwnd, rec->szFile, rec->pDib, int(rec->nFileType), rec->nAbm, nullptr);
    // Edits that were not written stay marked as changed.
    if (saved && (rec = Rec(hwnd)) != nullptr) {
        ImgWndPause pause;
        // Dropping the undo picture is what marks the window as saved; from here the last change
        // can no longer be undone.
        FreePtr(&rec->pUndoDib);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return saved;
}

int SaveImageWndAs(HWND hwnd, IMG_WND *rec)
{
    // The save works on a copy that is freed below, and on a local copy of the file name, so
    // neither the record's picture nor its name buffer is handed out. The last argument of
    // SaveImageAs is true when the picture has no unsaved change.
    void *copy = GetImageWndDibCopy(rec);
    if (!copy) return 0;
    wchar_t file[MAX_PATH];
    lstrcpynW(file, rec->szFile, MAX_PATH);
    const int result = SaveImageAs(hwnd, copy, file, nullptr, rec->pUndoDib == nullptr);
    FreePtr(&copy);
    InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

// Three cases: an album's multi-frame animation gets a file of its own, a picture without composed
// items needs nothing, and otherwise the items are merged. 0 comes back when the merge fails; an
// animation that could not be copied still gives 1.
int CommitImageEdits(HWND hwnd, IMG_WND *rec, int bInform)
{
    if (!rec) return 1;
    if (rec->bAnimation && rec->bAbmMulti) {
        if (ABM_WND *a = FindAbmByHwnd(hwnd); a && a->szMultiImgFile[0]) {
            // The album's animation becomes a file of its own; the album's copy goes.
            wchar_t temp[MAX_PATH];
            // The temporary name takes the animation's extension before the copy is made. The
            // record changes its file name and lets go of the album's file after the copy has
            // succeeded, so a failure leaves both as they were.
            if (CreateTolvarTempFileName(g.szTempDir, temp) && ChangeFileExtension(temp, GetFileExtension(a->szMultiImgFile)) &&
                CopyFileW(a->szMultiImgFile, temp, FALSE)) {
                lstrcpynW(rec->szFile, temp, MAX_PATH);
                ReleaseAbmMultiFile(rec);
                if (bInform) ShowInformation(hwnd, kToAlbumByDrop);
            }
        }
    } else if (rec->nItemNum <= 0) {
        return 1;
    } else {
        const int merged = MergeComposedItems(rec);
        // The window is redrawn even after a failed merge, provided its record still exists.
        if ((rec = Rec(hwnd)) != nullptr) RedrawImageWindow(rec, 1);
        if (!merged) {
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int ExecImageTrim(HWND hwnd, IMG_WND *rec, int bSave)
{
    void *cropped = nullptr;
    RECT rc{};
    const int result = TrackTrimRect(rec, rec->pDib, &cropped, &rc);
    // A cropped picture either moves into the record or, when the window has gone meanwhile, is
    // freed in the other branch.
    if (cropped && (rec = Rec(hwnd)) != nullptr) {
        {
            // The inner block ends the pause before SaveAfterChange opens its dialog and later
            // takes a pause of its own.
            ImgWndPause pause;
            SwapInWithUndo(rec, cropped);
        }
        if (bSave) SaveAfterChange(hwnd);
        else FitToPicture(rec);
    } else {
        FreePtr(&cropped);
    }
    // With bSave the window closes even when the trim was cancelled. The message is posted, so
    // this function still returns before the close is handled.
    if (bSave) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    else InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

int ExecImageEffect(HWND hwnd, IMG_WND *rec, int nCommand, int bSave)
{
    const int kind = EffectKindFromCommand(nCommand);
    HideScopeWindow(hwnd);
    void *result = nullptr;
    RunEffectDialog(rec, &result, kind);
    rec = Rec(hwnd);
    // The scope window was hidden for the dialog and is refreshed whether or not an effect came
    // out of it.
    if (rec) RefreshScopeWindow(rec);
    if (!result || !rec) {
        FreePtr(&result);
        // The view picture may still show the preview; freeing it makes the window draw its own
        // picture again.
        if (rec) FreeImgViewDib(rec);
        if (bSave) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    {
        ImgWndPause pause;
        if (nCommand == kCmdTransparentGif || nCommand == kCmdTransparentPng) {
            const bool gif = nCommand == kCmdTransparentGif;
            FreePtr(&rec->pScopeDib);
            FreePtr(&rec->pViewDib);
            wchar_t temp[MAX_PATH];
            // The picture is first written to a temporary file in the new format. The record
            // switches picture, name and type together after the write succeeded; otherwise it
            // keeps the old ones.
            if (CreateTolvarTempFileName(g.szTempDir, temp) && ChangeFileExtension(temp, gif ? L"GIF" : L"PNG") &&
                SaveImage(temp, result, gif ? CORVELL_IMG_GIF : CORVELL_IMG_PNG, 0, rec->effect.nEffectParam1, 1)) {
                // The converted picture is the new file's content: nothing to undo.
                FreePtr(&rec->pUndoDib);
                FreePtr(&rec->pDib);
                rec->pDib = result;
                // Cleared because the record owns the picture now; the FreePtr below then frees it
                // just in the failed case.
                result = nullptr;
                SetImageWindowIcon(hwnd, rec->pDib);
                lstrcpynW(rec->szFile, temp, MAX_PATH);
                rec->nFileType = gif ? CORVELL_IMG_GIF : CORVELL_IMG_PNG;
                rec->bAbmMulti = 0;
                // The thread runs again before the message box, which waits for the user.
                pause.Resume();
                ShowInformation(hwnd, gif ? kTransparentGif : kTransparentPng);
            } else {
                ShowErrorMessage(hwnd, kWriteFailed);
            }
            FreePtr(&result);
        } else {
            SwapInWithUndo(rec, result);
            pause.Resume();
            RedrawImageWindow(rec, 1);
            if (bSave) SaveAfterChange(hwnd);
            else if ((rec = Rec(hwnd)) != nullptr) FitToPicture(rec);
        }
    }
    if (bSave) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    else InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int ExecImageRotateCmd(HWND hwnd, IMG_WND *rec, int nCommand, int bSave)
{
    void *result = nullptr;
    {
        WaitCursor wait;
        switch (nCommand) {
        // RotateDib takes hundredths of a degree: 9000 is a quarter turn, 18000 a half turn and
        // 27000 three quarters.
        case 20339: result = RotateDib(rec->pDib, 9000, RGB(255, 255, 255)); break;
        case 20340: result = RotateDib(rec->pDib, 18000, RGB(255, 255, 255)); break;
        case 20341: result = RotateDib(rec->pDib, 27000, RGB(255, 255, 255)); break;
        case 20342: result = MirrorVert(rec->pDib); break;
        case 20343: result = MirrorHorz(rec->pDib); break;
        default: break;
        }
    }
    // The rotation by a free angle matches no case above, so the result is still null here. Its
    // dialog runs outside the wait cursor's block.
    if (nCommand == kRotateByAngle) {
        RunEffectDialog(rec, &result, kRotateEffect);
        rec = Rec(hwnd);
        if (!result && rec) FreeImgViewDib(rec);
    }
    // A cancelled dialog, a failed turn and an unknown command all end here with the picture
    // unchanged.
    if (!result || !rec) {
        FreePtr(&result);
        if (bSave) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    {
        ImgWndPause pause;
        SwapInWithUndo(rec, result);
    }
    if (bSave) {
        SaveAfterChange(hwnd);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    } else {
        FitToPicture(rec);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 1;
}

void DropFileOnImage(HWND hwnd, IMG_WND *rec, const wchar_t *path, POINT client)
{
    // The scroll position turns the client point into a point of the zoomed picture, and unzooming
    // gives picture coordinates. This is done before a question or message can change the
    // scrolling.
    const POINT pt{UnzoomImageValue(rec, client.x + rec->nHScrollPos), UnzoomImageValue(rec, client.y + rec->nVScrollPos)};
    if (!GetStillImageType(rec->szFile) || rec->bAnimation) return;
    WaitCursor wait;
    void *dib = nullptr;
    LONG cr = -1;
    // A file is refused when it neither loads as a transparent picture nor has a known media type.
    if (!LoadTransparentImageFile(hwnd, path, &dib, &cr) && !GetMediaFileType(path)) {
        ShowErrorMessage(hwnd, kCannotHandle);
        return;
    }
    if (!IsImageEditStandard()) {
        FreePtr(&dib);
        return;
    }
    // A null picture means the file has no transparency of its own. After a yes it is loaded
    // whole, with -1 for no transparent colour.
    if (!dib) {
        if (!ShowQuestion(hwnd, kComposeQuestion)) return;
        dib = LoadDibFromFile(path, nullptr, nullptr);
        cr = -1;
        if (!dib) return;
    }
    if (!(rec = Rec(hwnd))) {
        FreePtr(&dib);
        return;
    }
    // The item takes the picture over, so it is not freed here.
    AddComposedItem(rec, dib, cr, pt);
}

int PasteImageFromClipboard(HWND hwnd, IMG_WND *rec)
{
    void *pic = nullptr;
    // A clipboard without a picture is no failure and gives 1.
    if (!GetImageFromClipboard(hwnd, &pic, nullptr) || !pic) return 1;
    wchar_t temp[MAX_PATH];
    // The clipboard picture goes through a temporary BMP file so that pasting takes the same path
    // as dropping a file.
    const bool written = CreateTolvarTempFileName(g.szTempDir, temp) && ChangeFileExtension(temp, L"BMP") && SaveDib(temp, pic);
    FreePtr(&pic);
    if (!written) {
        ShowErrorMessage(hwnd, kWriteFailed);
        return 0;
    }
    const SIZE z = GetZoomedImageSize(rec);
    // DropFileOnImage adds the scroll position again, so it is subtracted here to hit the middle
    // of the picture. With a zoomed width of 800 and a scroll position of 100, 400 - 100 = 300 is
    // passed and becomes 400 again.
    DropFileOnImage(hwnd, rec, temp, POINT{z.cx / 2 - rec->nHScrollPos, z.cy / 2 - rec->nVScrollPos});
    DeleteFileW(temp);
    return 1;
}

void ClearComposedItems(IMG_WND *rec, int)
{
    // The items' pictures go before the array that holds their pointers.
    for (int i = 0; rec->pItems && i < rec->nItemNum; ++i) FreePtr(&rec->pItems[i].pItemDib);
    FreePtr(&rec->pItems);
    rec->nItemNum = 0;
    rec->nItemSel = -1;
}

void DeleteSelectedItem(HWND hwnd, IMG_WND *rec)
{
    if (!rec->pItems || rec->nItemSel < 0 || rec->nItemSel >= rec->nItemNum) return;
    {
        ImgWndPause pause;
        FreePtr(&rec->pItems[rec->nItemSel].pItemDib);
        // The items behind it move up by one: deleting item 1 of three puts item 2 into slot 1.
        for (int i = rec->nItemSel; i + 1 < rec->nItemNum; ++i) rec->pItems[i] = rec->pItems[i + 1];
        --rec->nItemNum;
        if (rec->nItemNum == 0) {
            FreePtr(&rec->pItems);
        } else if (void *shrunk = ReAllocPtr(rec->pItems, size_t(rec->nItemNum) * sizeof(COMPOSED_ITEM))) {
            rec->pItems = static_cast<COMPOSED_ITEM *>(shrunk);
        }
        // The item that moved into its place is the selected one; past the last, none.
        if (rec->nItemSel >= rec->nItemNum) rec->nItemSel = -1;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}
