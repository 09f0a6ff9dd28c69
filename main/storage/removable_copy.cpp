// The copy of a file on a removable magneto-optical disk, read in 10 MB pieces.
#include "main/storage/removable_copy.h"

#include <cstdint>
#include <cwchar>
#include <vector>

#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"

namespace {

constexpr UINT kMsgReadFailed = 1659, kMsgWriteFailed = 1609;
constexpr DWORD kCopyPiece = 10485760;

} // namespace

bool CopyFromRemovableDisk(HWND owner, const wchar_t *path, int nStepDivisor, std::wstring *copy)
{
    copy->clear();
    if (!IsThisFileOnMOdisk(path) || !g.szTempDir[0]) return true;
    ScopedHandle in(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.ok()) {
        ShowErrorMessage(owner, kMsgReadFailed);
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(in.get(), &size)) {
        ShowErrorMessage(owner, kMsgReadFailed);
        return false;
    }
    const double mb = double(size.QuadPart) / 1048576.0;
    if (GetFreeDiskSpace(g.szTempDir) < mb) return true;
    std::vector<uint8_t> buf;
    try {
        buf.resize(kCopyPiece);
    } catch (...) {
        return true;
    }
    wchar_t target[MAX_PATH];
    if (swprintf(target, MAX_PATH, L"%ls\\%ls", g.szTempDir, GetFileName(path)) < 0 || !GetUniqueFileName(target)) {
        ShowFileCreateError(owner, path);
        return false;
    }
    ScopedHandle out(CreateFileW(target, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.ok()) {
        ShowFileCreateError(owner, path);
        return false;
    }
    WaitCursor wait;
    const double divisor = nStepDivisor > 0 ? nStepDivisor : 1;
    const int whole = int(mb) + 1;
    ProgressScope progress(L"", whole, 0);
    uint64_t done = 0;
    for (;;) {
        DWORD got = 0, put = 0;
        if (!ReadFile(in.get(), buf.data(), DWORD(buf.size()), &got, nullptr)) break;
        if (!got) break;
        if (!WriteFile(out.get(), buf.data(), got, &put, nullptr) || put != got) break;
        done += got;
        StepProgress(int(double(done) / 1048576.0 / divisor));
    }
    out.reset();
    if (done != uint64_t(size.QuadPart)) {
        DeleteFileW(target);
        ShowErrorMessage(owner, kMsgWriteFailed);
        return false;
    }
    *copy = target;
    WriteDebugTrace(L"CopyFromRemovableDisk", (std::wstring(L"copied from a removable disk: ") + target).c_str());
    return true;
}

