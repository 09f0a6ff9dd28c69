// Summed writes, exact reads and the marker search of the album transfer files.
#include "main/storage/abm_transfer_io.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/corvell.h"
#include "shared/phase_clock.h"

const wchar_t kAbmWriteFailed[] = L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。";
const wchar_t kAbmReadFailed[] =
    L"アルバムのバックアップの読み込みに失敗しました。\r\nアルバムのバックアップが壊れているか、メモリーが足りません。";
const wchar_t kAbmFileReadFailed[] = L" の読み込みに失敗しました。";
const wchar_t kAbmDamagedQuestion[] = L"このアルバムのバックアップはどこかに壊れている部分があります。\r\n"
                                      L"読み込みを続行した場合、問題が生じる可能性があります。\r\n続行しますか?";

int WriteSummed(HWND owner, HANDLE hFile, const void *data, DWORD len, DWORD *pSum)
{
    DWORD done = 0;
    PhaseClock write("export: writes");
    if (len && (!WriteFile(hFile, data, len, &done, nullptr) || done != len)) {
        ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
        return 0;
    }
    write.Stop();
    PhaseClock sum("export: checksum");
    if (pSum) *pSum += CalcCheckSum(data, len);
    return 1;
}

int WriteFileBlock(HWND owner, HANDLE hFile, const wchar_t *path, DWORD *pSum, BOOL bWithLength)
{
    if (CheckFileExistence(path) != 1) return 1;
    DWORD len = 0;
    PhaseClock read("export: file reads");
    void *bytes = LoadFile(path, &len);
    read.Stop();
    if (!bytes) {
        ShowErrorMessage3(owner, path, kAbmFileReadFailed, 0);
        return 0;
    }
    uint8_t head[4] = {uint8_t(len), uint8_t(len >> 8), uint8_t(len >> 16), uint8_t(len >> 24)};
    int ok = (!bWithLength || WriteSummed(owner, hFile, head, 4, pSum)) && WriteSummed(owner, hFile, bytes, len, pSum);
    FreePtr(&bytes);
    return ok;
}

int GetAbmDraSize(HWND, const ABM_WND *abm_w, uint64_t *pBytes)
{
    wchar_t dir[MAX_PATH] = ABM_DRA_DIR;
    if (!GetAbmFilePath(abm_w, dir)) return 0;
    double mb = 0;
    int files = 0;
    if (!GetFileSizeUnderDir(dir, &mb, &files) || files < 1) return 0;
    if (pBytes) *pBytes = uint64_t(mb) * 1048576u;
    return 1;
}

int ReadExactly(HWND owner, HANDLE hFile, void *buf, DWORD len)
{
    DWORD got = 0;
    if (len && (!ReadFile(hFile, buf, len, &got, nullptr) || got != len)) {
        ShowErrorMessage3(owner, kAbmReadFailed, nullptr, 0);
        return 0;
    }
    return 1;
}

int ReadBlockToFile(HWND owner, HANDLE hFile, const wchar_t *path, DWORD len)
{
    // A block of 0 bytes is an empty file, not a failed allocation.
    void *block = AllocPtr(len ? len : 1);
    if (!block) {
        ShowErrorMessage3(owner, kAbmReadFailed, nullptr, 0);
        return 0;
    }
    int ok = ReadExactly(owner, hFile, block, len);
    if (ok && !SaveFile(path, block, len, nullptr, nullptr)) {
        ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
        ok = 0;
    }
    FreePtr(&block);
    return ok;
}

int FindSectionMarkers(HANDLE hFile, ABM_MARKER *table, int count, uint64_t start, DWORD chunk)
{
    size_t longest = 0;
    for (int i = 0; i < count; ++i) {
        table[i].pos = 0;
        longest = std::max(longest, strlen(table[i].text));
    }
    if (chunk <= longest) chunk = DWORD(longest + 1);
    std::vector<uint8_t> buf;
    try {
        buf.resize(size_t(chunk) + longest);
    } catch (...) {
        ShowErrorMessage3(GetFocus(), kAbmReadFailed, nullptr, 0);
        return 0;
    }
    uint64_t at = start;
    for (;;) {
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(at);
        DWORD got = 0;
        if (!SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN) || !ReadFile(hFile, buf.data(), chunk, &got, nullptr)) {
            ShowErrorMessage3(GetFocus(), kAbmReadFailed, nullptr, 0);
            return 0;
        }
        for (DWORD p = 0; p < got; ++p)
            for (int i = 0; i < count; ++i) {
                size_t m = strlen(table[i].text);
                if (p + m <= got && memcmp(buf.data() + p, table[i].text, m) == 0) table[i].pos = at + p + m;
            }
        if (got < chunk) break;
        // The next chunk starts a marker's length back, so a marker across the boundary is seen.
        at += got - longest;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return 1;
}

void StringPairAToW(const char *src, wchar_t *dst)
{
    if (!src || !dst) return;
    for (int k = 0; k < 2; ++k) {
        char text[129] = {};
        memcpy(text, src + 128 * k, 128);
        wchar_t *out = dst + 128 * k;
        int n = MultiByteToWideChar(CP_ACP, 0, text, -1, out, 128);
        if (n <= 0) out[0] = 0;
        out[127] = 0;
    }
}

void LogFontAToW(const LOGFONTA *src, LOGFONTW *dst)
{
    if (!src || !dst) return;
    memcpy(dst, src, offsetof(LOGFONTA, lfFaceName));
    char face[LF_FACESIZE + 1] = {};
    memcpy(face, src->lfFaceName, LF_FACESIZE);
    if (MultiByteToWideChar(CP_ACP, 0, face, -1, dst->lfFaceName, LF_FACESIZE) <= 0) dst->lfFaceName[0] = 0;
    dst->lfFaceName[LF_FACESIZE - 1] = 0;
}

namespace {

// The folder to preselect while the browser is open (one browser at a time).
wchar_t s_browseStart[MAX_PATH];
int s_browseTries;
constexpr UINT_PTR kReselectTimer = 0x4F52;

// Some shells fill the folder tree after the browser shows, and a selection asked for before
// that is lost: it is asked again a few times.
void CALLBACK ReselectTimer(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, LPARAM(s_browseStart));
    if (++s_browseTries >= 4) KillTimer(hwnd, id);
}

} // namespace

int CALLBACK CenteredFolderBrowseProc(HWND hwnd, UINT msg, LPARAM, LPARAM data)
{
    if (msg == BFFM_INITIALIZED) {
        CenterWindow(hwnd);
        SetWindowTextW(hwnd, L"フォルダの選択");
        if (data) {
            lstrcpynW(s_browseStart, reinterpret_cast<const wchar_t *>(data), MAX_PATH);
            s_browseTries = 0;
            SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
            SetTimer(hwnd, kReselectTimer, 250, ReselectTimer);
        }
    }
    return 0;
}
