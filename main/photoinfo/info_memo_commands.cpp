// The commands that write a frame's construction photo information or image information into
// its memo, for one frame or every frame of an album, and their item dialogs.
#include "main/photoinfo/info_memo_commands.h"

#include <string>
#include <vector>

#include "main/albumcommands/frame_ops.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/image_info_text.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/photoinfo/photo_info_text.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_info.h"
#include "main/storage/box_storage.h"
#include "main/storage/frame_memos.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix.h"

namespace {

constexpr wchar_t kNoPhotoInfo[] = L"文章にする工事写真情報が登録されていません。";
constexpr wchar_t kReplaceMemo[] = L"この操作の結果、現在の文章は削除されますがよろしいですか?";
constexpr wchar_t kReplaceAll[] = L"この操作の結果、アルバム内の全ての文章が置き換えられますがよろしいですか?";
constexpr UINT kWriteFailed = 1609;
constexpr UINT kNotWritable = 1713;
constexpr UINT kReallyRun = 2024;

bool IsBoxWebBookshelf() { return g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1; }

// The index is the distance from the start of the g.lpAbm array, so the pointer must be one of its
// elements. With no array loaded the result is 0.
int AlbumIndex(const ABM_WND *a) { return g.lpAbm ? int(a - static_cast<ABM_WND *>(g.lpAbm)) : 0; }

// The tests run from cheap to costly and stop at the first that fails: a path must exist before
// the file is looked for, and the file must exist before KXxmCheck is given it.
bool HasPhotoXml(const ABM_WND *a, int k)
{
    wchar_t xml[MAX_PATH];
    return GetFrameXmlPath(a, k, xml) && CheckFileExistence(xml) == 1 && KXxmCheck(xml) == 1;
}

// The full memo path is built first and then handed to the drive test, so a frame for which no
// path can be made counts as not writable.
bool MemoFolderWritable(const ABM_WND *a, int k)
{
    wchar_t memo[MAX_PATH];
    return GetFrameTxtPath(a, k, memo) && IsThisDriveWritable(memo);
}

// Writes the text as the frame's memo through a temporary file; the text is released.
// False (after the message) when the temporary file cannot be written.
bool WriteFrameMemo(HWND owner, ABM_WND *a, int k, wchar_t *text, bool withMark)
{
    wchar_t temp[MAX_PATH], memo[MAX_PATH];
    bool written = CreateTolvarTempFileName(g.szTempDir, temp) != 0;
    if (written) {
        // The count is in bytes and leaves out the terminator: ten characters give 20.
        const DWORD cb = DWORD(wcslen(text) * sizeof(wchar_t));
        // With the mark, one extra unit goes in front and the byte count grows with it, so ten
        // characters are written as 22 bytes.
        if (withMark) {
            std::wstring all = L"\xFEFF" + std::wstring(text);
            written = SaveFile(temp, all.data(), cb + sizeof(wchar_t), nullptr, nullptr) != 0;
        } else {
            written = SaveUnicodeFile(temp, text, cb, nullptr, nullptr) != 0;
        }
    }
    // Released here, before the result is looked at, so that success and failure both free it.
    // Neither this function nor its caller may touch the text after this line.
    FreePtr(&text);
    if (!written) {
        ShowErrorMessage(owner, kWriteFailed);
        return false;
    }
    // From here on the temporary file exists, so each failing exit has to delete it.
    if (!GetFrameTxtPath(a, k, memo)) {
        MyDeleteFile(temp, 0);
        return false;
    }
    // The new memo replaces the old one in one step: when it cannot (a locked memo, a full
    // disk) the old memo stays whole, with its formatted form and its mark. A read-only memo
    // is replaced as before; it keeps that attribute when the replacing fails.
    const bool hadMemo = HasFrameMemo(a, k) != 0;
    const DWORD attrs = GetFileAttributesW(memo);
    const bool readOnly = attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY);
    // Windows refuses to replace a read-only file, so the attribute is taken off just before the
    // move and put back if the move fails.
    if (readOnly) SetFileAttributesW(memo, attrs & ~FILE_ATTRIBUTE_READONLY);
    // The copy flag lets the move succeed when the temporary folder and the album lie on different
    // volumes, where a plain rename is impossible.
    const bool moved = MoveFileExW(temp, memo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
    if (!moved) {
        if (readOnly) SetFileAttributesW(memo, attrs);
        MyDeleteFile(temp, 0);
        ShowErrorMessage(owner, kWriteFailed);
        return false;
    }
    // This relies on the value taken before the move; asked now, the frame would have a memo in
    // every case.
    if (hadMemo) {
        // The formatted form was the old memo's: the plain text now says something else.
        wchar_t rtf[MAX_PATH];
        wcscpy(rtf, memo);
        ChangeFileExtension(rtf, L"rtf");
        if (CheckFileExistence(rtf) == 1) MyDeleteFile(rtf, 0);
    }
    // The pause object lives until the function returns, so the frame's flag is changed while it
    // is in force.
    AbmAnimationPause pause;
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, TRUE);
    return true;
}

// The frame's shooting time, taken from the picture when the record holds no valid one.
void CorrectShootTime(ABM_FRAME &f, const wchar_t *image)
{
    // The date is corrected in the frame record itself, not in a copy, so the loaded album changes
    // too. The result is cut to 14 characters, which needs room for 15 units; a date that already
    // passes the check is left alone.
    if (!IsCorrectImgTime(f.szShootDate)) {
        ImageTimeStr(image, f.szShootDate);
        f.szShootDate[14] = 0;
    }
}

// The label switch read here is the one the item dialog stored on OK, so AskPhotoItems has to run
// first. The caller owns the returned text and hands it to WriteFrameMemo, which frees it; nullptr
// means there is nothing to write.
wchar_t *PhotoText(const ABM_WND *a, int k)
{
    wchar_t xml[MAX_PATH];
    if (!GetFrameXmlPath(a, k, xml)) return nullptr;
    return MakePhotoInfoText(xml, PhotoTextNoLabels, 0, 0);
}

// The album is not const because the shooting time may be corrected in the record before the text
// is built from it.
wchar_t *ImageText(ABM_WND *a, int k)
{
    wchar_t image[MAX_PATH];
    if (!GetFrameFilePath(a, k, image)) return nullptr;
    CorrectShootTime(a->lpFrame[k], image);
    return MakeImageInfoText(image, a->lpFrame[k].szShootDate, 1, 0);
}

int AskPhotoItems(HWND owner)
{
    // The plan flag picks the template. Plan 76 has its own procedure, while the other two
    // templates share XmlInfoDlgProc, which gets the flag as its parameter to work out the
    // edition. Cancelling (0) and a dialog that cannot be created (-1) both differ from IDOK and
    // read as "no".
    const int plan = g.bks.nPlanFlag;
    if (plan == 76) return DialogBoxParamW(g.hInst, L"XMLPEBINFODIALOG", owner, XmlPebInfoDlgProc, 0) == IDOK;
    return DialogBoxParamW(g.hInst, plan == 31 ? L"XMLEIZENINFODIALOG" : L"XMLINFODIALOG", owner, XmlInfoDlgProc, plan) ==
           IDOK;
}

int InsertOne(HWND owner, ABM_WND *a, int k, bool photo)
{
    // Valid frame numbers run from 0 to nNum - 1, and the frames must already be loaded; unlike
    // InsertAll, this function does not load them.
    if (!a || a->nAbmKind != 0 || !a->lpFrame || k < 0 || k >= a->nNum) return 0;
    if (photo && !HasPhotoXml(a, k)) {
        KZMessage(kNoPhotoInfo);
        return 0;
    }
    // Checked before any question, so the user does not choose items for a memo that cannot be
    // stored.
    if (!MemoFolderWritable(a, k)) {
        ShowErrorMessage(owner, kNotWritable);
        return 0;
    }
    // Asked only when there is a memo to lose. Declining here, or cancelling the item dialog,
    // counts as finished and returns 1, not as an error.
    if (HasFrameMemo(a, k) && !ShowQuestionDN3(owner, kReplaceMemo, nullptr, 0)) return 1;
    if (!(photo ? AskPhotoItems(owner) : AskImageInfoItems(owner))) return 1;
    wchar_t *text = photo ? PhotoText(a, k) : ImageText(a, k);
    if (!text) return 0;
    const bool ok = WriteFrameMemo(owner, a, k, text, false);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return ok ? 1 : 0;
}

int InsertAll(HWND owner, ABM_WND *a, bool photo)
{
    if (!a || a->nAbmKind != 0) return 0;
    if (!ShowQuestionDN3(owner, kReplaceAll, nullptr, 0)) return 1;
    if (!(photo ? AskPhotoItems(owner) : AskImageInfoItems(owner))) return 1;
    // A second confirmation, placed after the item choice and before the first step that
    // downloads, loads or writes anything.
    if (!ShowQuestion(owner, kReallyRun)) return 1;
    const int nAbm = AlbumIndex(a);
    // The album's files have to be local before its profile and images are read. A negative result
    // ends the command and takes the user back to the bookshelf selection.
    if (IsBoxWebBookshelf() && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, nAbm) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    bool loaded = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 0, 0, 0)) return 0;
        loaded = true;
    }
    // An empty album still gets a range of 1, so the progress total is never zero.
    StartProgress(nullptr, a->nNum > 0 ? a->nNum : 1, 0);
    bool toldNotWritable = false;
    for (int k = 0; k < a->nNum; ++k) {
        // Stepped before the frame is examined, so skipped frames advance the bar as well.
        StepProgress(k + 1);
        if (!HasFrameImage(a, k) || (photo && !HasPhotoXml(a, k))) continue;
        // The message appears once per run: fifty frames on a write-protected drive give one
        // message and fifty skips.
        if (!MemoFolderWritable(a, k)) {
            if (!toldNotWritable) ShowErrorMessage(owner, kNotWritable);
            toldNotWritable = true;
            continue;
        }
        if (!photo) {
            wchar_t image[MAX_PATH];
            if (GetFrameFilePath(a, k, image) && IsReserveImageFile(image)) continue;
        }
        wchar_t *text = photo ? PhotoText(a, k) : ImageText(a, k);
        if (!text) continue;
        // A failed write ends the loop but not the function: progress must still be closed, and
        // the marks of the memos already written must still be saved.
        if (!WriteFrameMemo(owner, a, k, text, true)) break;
    }
    EndProgress();
    // The memo marks are kept in the profile: it is written, and the frames released.
    if (loaded) SaveAlbumProfile(a, 1, 0, 1);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return UploadChangedAlbum(owner, nAbm);
}

// The check boxes each edition cannot use, by item switch number.
void DisableUnusedItems(HWND dlg, int edition)
{
    // Each value is an offset from control 31401, so kShootYobi (9) is the box 31410.
    enum { kShootYobi = 9, kKanriYobi = 11, kJoukyouYobi = 12, kContractor = 13, kPhotoYobi = 14, kRepresentative = 15,
           kFrequency = 17, kReceiver = 18 };
    std::vector<int> off;
    switch (edition) {
    case 2: case 3: case 5: case 10: case 14: case 9: case 13:
        off = {kShootYobi, kKanriYobi, kJoukyouYobi, kPhotoYobi, kFrequency, kReceiver};
        break;
    // Edition 7, for example, loses the boxes 31410, 31412, 31413, 31415 and 31419, but keeps
    // kFrequency (31418), which the group above disables.
    case 7: case 12: off = {kShootYobi, kKanriYobi, kJoukyouYobi, kPhotoYobi, kReceiver}; break;
    case 8: case 20: off = {kShootYobi, kKanriYobi, kJoukyouYobi, kContractor, kPhotoYobi}; break;
    case 11: case 40: case 41:
        off = {kShootYobi, kKanriYobi, kJoukyouYobi, kContractor, kPhotoYobi, kRepresentative, kFrequency};
        break;
    default: off = {kRepresentative, kFrequency, kReceiver}; break;
    }
    // The boxes are only disabled, not unchecked. They read as off because the dialog sets its
    // initial checks before calling this, and a number without a box in the template is passed
    // over.
    for (int k : off)
        if (HWND box = GetDlgItem(dlg, 31401 + k)) EnableWindow(box, FALSE);
}

} // namespace

INT_PTR CALLBACK XmlInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // The templates sharing this procedure need not hold every box, so each is looked up
        // first. Only item 0 starts checked.
        for (int k = 0; k < PHOTO_TEXT_ITEM_COUNT; ++k)
            if (GetDlgItem(dlg, 31401 + k)) CheckDlgButton(dlg, 31401 + k, k == 0 ? BST_CHECKED : BST_UNCHECKED);
        PhotoTextNoLabels = 0;
        DisableUnusedItems(dlg, GetPhotoInfoEdition(int(lp)));
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            // An item with no box in the template is stored as off, so nothing is left over from
            // an earlier dialog. Cancel leaves the stored items as they were.
            for (int k = 0; k < PHOTO_TEXT_ITEM_COUNT; ++k)
                PHOTO_TEXT_ITEMS[k] = GetDlgItem(dlg, 31401 + k) && IsDlgButtonChecked(dlg, 31401 + k) == BST_CHECKED;
            // Item 16, the box 31417, is also the switch that PhotoText passes on to leave out the
            // labels.
            PhotoTextNoLabels = PHOTO_TEXT_ITEMS[16];
            EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
        }
        return TRUE;
    // Ending the modal state on destruction covers OK and Cancel alike and pairs with BeginModal
    // in WM_INITDIALOG.
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK XmlPebInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        // Zeroed first, so a name that is not filled in shows as an empty caption.
        PHOTO_TAG_INF names{};
        GetPhotoTagInf((std::wstring(g.bks.szDataDir) + L"\\VURUD.XML").c_str(), &names);
        // The first seven boxes, 31441 to 31447, take their captions from the bookshelf's tag
        // names. The box at index 7 keeps the template's caption and is the label switch read on
        // OK.
        for (int k = 0; k < 7; ++k) SetDlgItemTextW(dlg, 31441 + k, names.szTagName[k]);
        for (int k = 0; k < PEB_TEXT_ITEM_COUNT; ++k) CheckDlgButton(dlg, 31441 + k, k == 0 ? BST_CHECKED : BST_UNCHECKED);
        PhotoTextNoLabels = 0;
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            for (int k = 0; k < PEB_TEXT_ITEM_COUNT; ++k) PEB_TEXT_ITEMS[k] = IsDlgButtonChecked(dlg, 31441 + k) == BST_CHECKED;
            PhotoTextNoLabels = PEB_TEXT_ITEMS[7];
            EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
        }
        return TRUE;
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return TRUE;
    }
    return FALSE;
}

int InsertPhotoInfoText(HWND owner, ABM_WND *abm_w, int nFrame) { return InsertOne(owner, abm_w, nFrame, true); }
int InsertImageInfoText(HWND owner, ABM_WND *abm_w, int nFrame) { return InsertOne(owner, abm_w, nFrame, false); }
int InsertAllPhotoInfoText(HWND owner, ABM_WND *abm_w) { return InsertAll(owner, abm_w, true); }
int InsertAllImageInfoText(HWND owner, ABM_WND *abm_w) { return InsertAll(owner, abm_w, false); }
