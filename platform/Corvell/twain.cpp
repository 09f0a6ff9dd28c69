#include "platform/Corvell/twain.h"
#include "platform/Corvell/pictures.h"
#include <string>
#include <algorithm>
#include <vector>

namespace {

struct Session {
    DWORD cb;
    HWND owner;
    BOOL bDevice;
    int nSaved;
};

std::wstring EnvValue(const wchar_t *name)
{
    wchar_t buf[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableW(name, buf, MAX_PATH);
    return n && n < MAX_PATH ? buf : L"";
}

std::vector<std::wstring> DevicePictures(const std::wstring &folder)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(folder + L"\\" + fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    std::sort(out.begin(), out.end());
    return out;
}

HGLOBAL GlobalDibOf(const void *dib)
{
    const BITMAPINFOHEADER *bi = static_cast<const BITMAPINFOHEADER *>(dib);
    const int h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
    const size_t stride = ((size_t(bi->biWidth) * bi->biBitCount + 31) / 32) * 4;
    const size_t colours = bi->biClrUsed ? bi->biClrUsed : (bi->biBitCount <= 8 ? (1u << bi->biBitCount) : 0);
    const size_t cb = bi->biSize + colours * sizeof(RGBQUAD) + stride * size_t(h);
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (!g) return nullptr;
    memcpy(GlobalLock(g), dib, cb);
    GlobalUnlock(g);
    return g;
}

int s_saveCount;

} // namespace

BOOL TwainInitSession(void *pConnection)
{
    Session *s = static_cast<Session *>(pConnection);
    if (!s || s->cb != TWAIN_CONNECTION_SIZE) return FALSE;
    s->bDevice = FALSE;
    s->nSaved = 0;
    s_saveCount = 0;
    return TRUE;
}

BOOL SelectTwainDevice(void *pConnection)
{
    Session *s = static_cast<Session *>(pConnection);
    const std::wstring folder = EnvValue(L"CORVELL_TWAIN_DEVICE_FOLDER");
    s->bDevice = !folder.empty() && GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
    return s->bDevice;
}

int AcquireFromTwainDevice(void *pConnection, TWAIN_IMAGE_PROC pfn, void *pRecord)
{
    Session *s = static_cast<Session *>(pConnection);
    if (!s || !s->bDevice || !pfn) return 0;
    int handed = 0;
    for (const std::wstring &path : DevicePictures(EnvValue(L"CORVELL_TWAIN_DEVICE_FOLDER"))) {
        void *dib = DibFromFile(path.c_str(), nullptr, nullptr);
        if (!dib) continue;
        HGLOBAL image = GlobalDibOf(dib);
        FreePtr(&dib);
        if (!image) break;
        ++handed;
        const int go = pfn(0, image, pRecord);
        GlobalFree(image);
        if (!go) break;
    }
    return handed;
}

BOOL SaveImageFromTwain(TWAIN_IMAGE_REC *r)
{
    if (!r || !r->hImage) return FALSE;
    ++s_saveCount;
    const std::wstring failAt = EnvValue(L"CORVELL_TWAIN_FAIL_AT");
    if (!failAt.empty() && _wtoi(failAt.c_str()) == s_saveCount) return FALSE;
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\TWAIN%04d.BMP", r->szFolder, s_saveCount);
    if (!GetUniqueFileName(path) || !SaveDibH(path, r->hImage)) return FALSE;
    lstrcpynW(r->szSaved, path, MAX_PATH);
    return TRUE;
}

void TwainEndSession(void *pConnection)
{
    Session *s = static_cast<Session *>(pConnection);
    if (s) s->bDevice = FALSE;
}
