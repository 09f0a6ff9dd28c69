// A frame's memo files: made empty, replaced by another text, deleted; and the placeholder
// picture an empty frame gets before an attachment is made for it.
#include "main/storage/frame_memos.h"
#include "main/storage/abm_facts.h"

#include <string>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"

namespace {

constexpr UINT IDS_WRITE_FAILED = 1609;

bool InFrames(const ABM_WND *a, int k) { return a && a->lpFrame && k >= 0 && k < a->nNum; }

std::wstring Companion(const wchar_t *memo)
{
    wchar_t rtf[MAX_PATH];
    lstrcpynW(rtf, memo, MAX_PATH);
    ChangeFileExtension(rtf, L"rtf");
    return rtf;
}

bool WriteMark(const wchar_t *memo)
{
    static const BYTE mark[2] = {0xFF, 0xFE};
    return SaveFile(memo, mark, 2, nullptr, nullptr) != 0;
}

} // namespace

void DeleteFrameMemo(ABM_WND *a, int k)
{
    if (!InFrames(a, k)) return;
    wchar_t memo[MAX_PATH];
    if (GetFrameTxtPath(a, k, memo)) {
        DeleteFileW(memo);
        DeleteFileW(Companion(memo).c_str());
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, FALSE);
}

int CreateEmptyFrameMemo(HWND owner, ABM_WND *a, int k)
{
    if (!InFrames(a, k) || g.bViewer || a->nAbmKind != 0 || !g.bDataWritable) return 0;
    wchar_t memo[MAX_PATH];
    if (!GetFrameTxtPath(a, k, memo)) return 0;
    if (!WriteMark(memo)) {
        ShowFileCreateError(owner, GetFileName(memo));
        return 0;
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, TRUE);
    return 1;
}

int SetFrameMemo(HWND owner, ABM_WND *a, int k, const wchar_t *source)
{
    if (!InFrames(a, k)) return 0;
    wchar_t memo[MAX_PATH];
    if (!GetFrameTxtPath(a, k, memo)) return 0;
    const std::wstring rtf = Companion(memo);
    bool ok;
    if (!source || !source[0]) {
        DeleteFileW(memo);
        DeleteFileW(rtf.c_str());
        ok = WriteMark(memo);
    } else {
        // The new texts are copied beside the memo first and moved over it only when whole, so
        // that a copy failing half-way leaves the frame's memo as it was.
        const std::wstring memoWork = std::wstring(memo) + L".tmp", rtfWork = rtf + L".tmp";
        const std::wstring sourceRtf = Companion(source);
        const bool withRtf = CheckFileExistence(sourceRtf.c_str()) == 1;
        ok = IsUnicodeTextFile(source) ? CopyFileW(source, memoWork.c_str(), FALSE) != 0
                                       : AnsiFile2UnicodeFile(source, memoWork.c_str()) != 0;
        if (ok && withRtf) ok = CopyFileW(sourceRtf.c_str(), rtfWork.c_str(), FALSE) != 0;
        if (ok) {
            SetFileAttributesW(memoWork.c_str(), FILE_ATTRIBUTE_NORMAL);
            SetFileAttributesW(memo, FILE_ATTRIBUTE_NORMAL);
            ok = MoveFileExW(memoWork.c_str(), memo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }
        if (ok && withRtf) {
            SetFileAttributesW(rtfWork.c_str(), FILE_ATTRIBUTE_NORMAL);
            SetFileAttributesW(rtf.c_str(), FILE_ATTRIBUTE_NORMAL);
            ok = MoveFileExW(rtfWork.c_str(), rtf.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        } else if (ok) {
            DeleteFileW(rtf.c_str());
        }
        for (const std::wstring *w : {&memoWork, &rtfWork}) {
            SetFileAttributesW(w->c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(w->c_str());
        }
    }
    if (!ok) {
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, TRUE);
    return 1;
}
