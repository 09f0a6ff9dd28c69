// A frame's memo files: made empty, replaced by another text, deleted; and the placeholder
// picture an empty frame gets before an attachment is made for it.
#include "main/storage/frame_memos.h"
#include "main/storage/abm_facts.h"

#include <string>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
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

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Deletes the file, read-only or not; true when it is not there (any more).
bool Remove(const std::wstring &p)
{
    const DWORD attributes = GetFileAttributesW(p.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(p.c_str()) || !Exists(p)) return true;
    SetFileAttributesW(p.c_str(), attributes);
    return false;
}

bool MoveOver(const std::wstring &from, const std::wstring &to)
{
    SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_NORMAL);
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A new empty file beside `path` under a name no file had: the name of a work copy, or the
// name an old file is moved aside under, never takes a file of the user's in the album
// folder. Empty when none can be made.
std::wstring NewFileBeside(const std::wstring &path, const wchar_t *prefix)
{
    wchar_t work[MAX_PATH];
    return MakeWorkFileBeside(path.c_str(), prefix, work) ? std::wstring(work) : std::wstring();
}

void RemoveWork(const std::wstring &work)
{
    if (work.empty()) return;
    SetFileAttributesW(work.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(work.c_str());
}

// Puts the whole new memo (and its companion, or none) in place of the frame's pair, or leaves
// the old pair as it was: the old files are first moved aside, and moved back when any step
// fails, so that a text never stands beside another text's companion (the companion is what is
// drawn).
bool ReplacePair(const std::wstring &memo, const std::wstring &rtf, const std::wstring &memoWork,
                 const std::wstring *rtfWork)
{
    const bool hadMemo = Exists(memo), hadRtf = Exists(rtf);
    const std::wstring memoOld = hadMemo ? NewFileBeside(memo, L"old") : L"";
    const std::wstring rtfOld = hadRtf ? NewFileBeside(rtf, L"old") : L"";
    bool memoAside = false, rtfAside = false, memoIn = false, rtfIn = false;
    bool ok = (!hadMemo || !memoOld.empty()) && (!hadRtf || !rtfOld.empty());
    if (ok) ok = (!hadRtf || (rtfAside = MoveOver(rtf, rtfOld))) && (!hadMemo || (memoAside = MoveOver(memo, memoOld)));
    if (ok) ok = memoIn = MoveOver(memoWork, memo);
    if (ok && rtfWork) ok = rtfIn = MoveOver(*rtfWork, rtf);
    if (!ok) {
        if (rtfIn) DeleteFileW(rtf.c_str());
        if (memoIn) DeleteFileW(memo.c_str());
        if (memoAside && MoveOver(memoOld, memo)) memoAside = false;
        if (rtfAside && MoveOver(rtfOld, rtf)) rtfAside = false;
    }
    // The old files go once the new pair is in; an old file that could not be put back stays
    // under its aside name rather than being lost.
    if (ok || !memoAside) RemoveWork(memoOld);
    if (ok || !rtfAside) RemoveWork(rtfOld);
    return ok;
}

} // namespace

int DeleteFrameMemo(ABM_WND *a, int k)
{
    if (!InFrames(a, k)) return 0;
    wchar_t memo[MAX_PATH];
    // The companion goes first, read-only or not: left beside no memo, or beside a memo that
    // stays (held by another program), it would still be drawn as the frame's memo.
    if (GetFrameTxtPath(a, k, memo) && (!Remove(Companion(memo)) || !Remove(memo))) return 0;
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, FALSE);
    return 1;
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
        // The empty memo takes the place of the old pair whole, its companion with it.
        const std::wstring memoWork = NewFileBeside(memo, L"frm");
        ok = !memoWork.empty() && WriteMark(memoWork.c_str()) && ReplacePair(memo, rtf, memoWork, nullptr);
        RemoveWork(memoWork);
    } else {
        // The new texts are copied beside the memo first and moved over it only when whole, so
        // that a copy failing half-way leaves the frame's memo as it was.
        const std::wstring sourceRtf = Companion(source);
        const bool withRtf = CheckFileExistence(sourceRtf.c_str()) == 1;
        const std::wstring memoWork = NewFileBeside(memo, L"frm");
        const std::wstring rtfWork = withRtf ? NewFileBeside(rtf, L"frm") : L"";
        ok = !memoWork.empty() && (!withRtf || !rtfWork.empty());
        if (ok)
            ok = IsUnicodeTextFile(source) ? CopyFileW(source, memoWork.c_str(), FALSE) != 0
                                           : AnsiFile2UnicodeFile(source, memoWork.c_str()) != 0;
        if (ok && withRtf) ok = CopyFileW(sourceRtf.c_str(), rtfWork.c_str(), FALSE) != 0;
        if (ok) ok = ReplacePair(memo, rtf, memoWork, withRtf ? &rtfWork : nullptr);
        RemoveWork(memoWork);
        RemoveWork(rtfWork);
    }
    if (!ok) {
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO, TRUE);
    return 1;
}
