// The master text "MASTER.TXT" of the data folder copied into the memos of an album: into the
// frames without a memo, or also appended to the memos there are.
#include "main/storage/frame_memos.h"
#include "main/storage/abm_facts.h"

#include <string>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/storage_hooks.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr wchar_t kAskEmpty[] = L"マスター文書を、このアルバム内の文章を持っていない画像にコピーします。\r\nよろしいですか？";
constexpr wchar_t kAskAppend[] = L"マスター文書を、このアルバム内の文章を持っていない画像にコピーし、\r\n"
                                 L"文章を持っている画像には元の文章の末尾に付け足します。\r\nよろしいですか？";
constexpr wchar_t kWriteFailed[] = L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。";

// A text file as UTF-16 without its mark: UTF-16 when it starts with the mark, else 8-bit
// text of the system code page. False when it cannot be read.
bool ReadText(const wchar_t *path, std::wstring *out)
{
    DWORD len = 0;
    void *b = LoadFile(path, &len);
    if (!b) return false;
    const auto *p = static_cast<const unsigned char *>(b);
    out->clear();
    if (len >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        // An odd last byte is dropped: a file of 7 bytes gives (7 - 2) / 2 = 2 characters.
        out->assign(reinterpret_cast<const wchar_t *>(p + 2), (len - 2) / 2);
    } else if (len) {
        // The first call only counts the characters, so that the string has its size before the
        // second call fills it. An empty file skips both and still counts as read.
        int n = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(p), int(len), nullptr, 0);
        out->resize(size_t(n > 0 ? n : 0));
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(p), int(len), &(*out)[0], n);
    }
    FreePtr(&b);
    return true;
}

bool WriteText(const wchar_t *path, const std::wstring &text)
{
    // Stored low byte first, U+FEFF becomes the mark FF FE that ReadText takes off. No terminator
    // is written: "AB" makes a file of 6 bytes.
    std::wstring all = L"\xFEFF" + text;
    return SaveFile(path, all.data(), DWORD(all.size() * sizeof(wchar_t)), nullptr, nullptr) != 0;
}

// Returns 1 also when the user declines or stops the progress, and 0 when the master text or the
// album cannot be loaded or a memo cannot be written.
int CopyMaster(HWND owner, ABM_WND *a, bool bAppend)
{
    if (!a) return 0;
    if (!ShowQuestion3(owner, bAppend ? kAskAppend : kAskEmpty, nullptr, 0)) return 1;
    wchar_t master[MAX_PATH];
    wcscpy(master, g.szAppDataDir);
    std::wstring text;
    // The master is read before the album is loaded or any memo changed, so a failure here leaves
    // nothing to undo.
    if (!CatPath(master, TEXT_MASTER_NAME) || !ReadText(master, &text)) return 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    bool loaded = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 1, 0, 0)) {
            SetCursor(old);
            return 0;
        }
        loaded = true;
    }
    int result = 1;
    StartProgress(L"", a->nNum, 1);
    for (int k = 0; k < a->nNum && !IsProgressAborted(); ++k) {
        StepProgress(k);
        if (!HasFrameImage(a, k)) continue;
        wchar_t memo[MAX_PATH];
        if (!GetFrameTxtPath(a, k, memo)) continue;
        std::wstring now;
        // HasFrameMemo deletes an empty memo, so such a frame gets the master text alone, without
        // a line break in front.
        const bool has = HasFrameMemo(a, k) != 0;
        if (has && !bAppend) continue;
        // A memo that cannot be read is passed over; writing it with `now` empty would replace its
        // text by the master alone.
        if (has && !ReadText(memo, &now)) continue;
        if (!WriteText(memo, has ? now + L"\r\n" + text : text)) {
            ShowErrorMessage3(owner, kWriteFailed, nullptr, 0);
            result = 0;
            break;
        }
        SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, TRUE);
        ShowChangedAlbumFrame(a, k);
    }
    EndProgress();
    // An album loaded here is saved even after an abort or a failed write, which keeps the memo
    // flags of the frames already done.
    if (loaded) SaveAlbumProfile(a, 1, 1, 0);
    SetCursor(old);
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return result;
}

} // namespace

// More than a test: it brings the frame's memo flag in line with the disk and may delete files, so
// a call can change the album folder.
int HasFrameMemo(ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return 0;
    wchar_t memo[MAX_PATH];
    if (!HasFrameImage(a, k) || !GetFrameTxtPath(a, k, memo) || CheckFileExistence(memo) != 1) {
        SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, FALSE);
        return 0;
    }
    const uint64_t len = GetFileLen(memo);
    bool empty = len == 0;
    // Only a length of 2 needs the bytes looked at. If they cannot be loaded, `empty` stays false
    // and the memo is kept.
    if (len == 2) {
        DWORD n = 0;
        void *b = LoadFile(memo, &n);
        empty = b && n == 2 && static_cast<unsigned char *>(b)[0] == 0xFF && static_cast<unsigned char *>(b)[1] == 0xFE;
        if (b) FreePtr(&b);
    }
    if (empty) {
        DeleteFileW(memo);
        // `memo` is turned into the companion's path here, so the text file has to be deleted
        // before this.
        ChangeFileExtension(memo, L"rtf");
        DeleteFileW(memo);
        SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, FALSE);
        return 0;
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, TRUE);
    return 1;
}

int SetTextMasterToEmptyMemos(HWND owner, ABM_WND *abm_w) { return CopyMaster(owner, abm_w, false); }

int AppendTextMasterToMemos(HWND owner, ABM_WND *abm_w) { return CopyMaster(owner, abm_w, true); }
