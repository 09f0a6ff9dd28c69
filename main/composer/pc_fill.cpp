// Filling a picture page from its source (an album's selected frames, one picture file or a
// temporary folder of pictures), the photo-information text files, and pictures dropped on
// the page view.
#include "main/composer/pc_composer.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_open.h"
#include "main/startup/file_scan.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <shellapi.h>
#include <string>
#include <vector>

namespace {

constexpr UINT kMsgUnreadableFiles = 1778;

PC_STATE &Pc() { return *GetPcState(); }

struct Source {
    std::vector<std::wstring> pictures;
    std::vector<int> rotations;  // degrees, for pictures of album frames
    std::vector<std::wstring> texts;
};

bool IsFile(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 1; }

bool HasTxtExtension(const wchar_t *path)
{
    const wchar_t *ext = GetFileExtension(path);
    return ext && !_wcsicmp(ext, L"txt");
}

// The photo information of the picture in a new temporary ".fi" file; empty when none.
std::wstring PhotoInfoFile(const wchar_t *picture, const wchar_t *shootTime)
{
    IMAGE_INFO *info = GetImageInfoItems();
    if (!info || !GetImageInfo(picture, shootTime, 0, info)) return std::wstring();
    wchar_t path[MAX_PATH] = L"";
    if (!CreateTolvarTempFileName(g.szTempDir, path) || !ChangeFileExtension(path, L"fi")) return std::wstring();
    return WritePhotoInfoText(path, info) ? std::wstring(path) : std::wstring();
}

void CollectFromAlbum(Source &s, ABM_WND *a, int kind)
{
    const int n = a->nSelFrame > 0 && a->lpSelFrame ? a->nSelFrame + 1 : 1;
    for (int i = 0; i < n; ++i) {
        const int k = GetAbmSelectedFrame(a, i);
        if (k < 0 || k >= a->nNum || !HasFrameImage(a, k)) continue;
        wchar_t path[MAX_PATH];
        if (!GetFrameFilePath(a, k, path) || !IsFile(path)) continue;
        ABM_FRAME &f = a->lpFrame[k];
        s.pictures.push_back(path);
        s.rotations.push_back(f.nRotation);
        if (kind == PCK_PHOTO_INFO) {
            if (!IsCorrectImgTime(f.szShootDate)) {
                ImageTimeStr(path, f.szShootDate);
                f.szShootDate[14] = 0;
            }
            const std::wstring fi = PhotoInfoFile(path, f.szShootDate);
            if (!fi.empty()) s.texts.push_back(fi);
        } else {
            wchar_t memo[MAX_PATH];
            if (GetFrameTxtPath(a, k, memo) && IsFile(memo)) s.texts.push_back(memo);
        }
    }
}

void CollectFromPath(Source &s, const wchar_t *source, int kind)
{
    const int what = CheckFileExistence(source);
    if (what == 2) {
        const std::wstring dir = source;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\*.*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            const std::wstring path = dir + L"\\" + fd.cFileName;
            if (path.size() >= MAX_PATH) continue;
            if (GetMediaFileType(path.c_str())) s.pictures.push_back(path);
            else if (HasTxtExtension(path.c_str())) s.texts.push_back(path);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
        return;
    }
    if (what != 1 || !GetMediaFileType(source)) return;
    s.pictures.push_back(source);
    if (kind == PCK_PHOTO_INFO) {
        const std::wstring fi = PhotoInfoFile(source, nullptr);
        if (!fi.empty()) s.texts.push_back(fi);
    } else {
        wchar_t memo[MAX_PATH];
        wcscpy_s(memo, source);
        if (ChangeFileExtension(memo, L"txt") && IsFile(memo)) s.texts.push_back(memo);
    }
}

// A picture of the source as the page takes it: turned as its frame is, with its file's
// transparent colour.
void *LoadSourcePicture(const std::wstring &path, int rotation, LONG *transparent)
{
    void *dib = LoadDibFromFile(path.c_str(), nullptr, nullptr);
    if (!dib) return nullptr;
    if (rotation % 360) {
        if (void *turned = RotateDib(dib, (rotation % 360) * 100, RGB(255, 255, 255))) {
            FreePtr(&dib);
            dib = turned;
        }
    }
    *transparent = GetTransparentColor(path.c_str());
    return dib;
}

// The picture fitted inside cx x cy (enlarging allowed), its top-left at (x, y) of the view
// when it is centred in that box.
RECT FitCentred(void *dib, int x, int y, int cx, int cy)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    RECT fit = {0, 0, w, h};
    GetJustifyedRect(&fit, cx, cy, 1);
    const int left = x + (cx - fit.right) / 2, top = y + (cy - fit.bottom) / 2;
    return RECT{left, top, left + fit.right, top + fit.bottom};
}

// The page-centred rectangle of a picture fitted into the whole page, in thousandths.
RECT PageCentred(void *dib, int VW, int VH)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    RECT fit = {0, 0, w, h};
    GetJustifyedRect(&fit, VW, VH, 1);
    return RECT{PixelToPerMille(VW - fit.right, VW) / 2, PixelToPerMille(VH - fit.bottom, VH) / 2,
                PixelToPerMille(VW + fit.right, VW) / 2, PixelToPerMille(VH + fit.bottom, VH) / 2};
}

int PlacePictures(const Source &s, bool oneText, bool *pWide)
{
    const int VW = PcViewWidth(), VH = PcViewHeight();
    const int n = int(s.pictures.size());
    int placed = 0;
    *pWide = false;
    for (int i = 0; i < n; ++i) {
        PC_IMAGE o = {};
        o.lpDib = LoadSourcePicture(s.pictures[size_t(i)], i < int(s.rotations.size()) ? s.rotations[size_t(i)] : 0,
                                    &o.crTransparent);
        if (!o.lpDib) continue;
        RECT px;
        if (n == 1) {
            px = oneText ? FitCentred(o.lpDib, 0, 0, VW, VH / 2) : FitCentred(o.lpDib, 0, 0, VW, VH);
        } else {
            const int sx = (VW / 2) / n, sy = (VH / 2) / n;
            px = FitCentred(o.lpDib, placed * sx, placed * sy, VW - (n - 1) * sx, VH - (n - 1) * sy);
        }
        o.rc = PixelRectToPerMille(px, VW, VH);
        o.nPage = 0;
        if (!AppendPcImage(o)) {
            FreePcImage(o);
            continue;
        }
        *pWide = px.right - px.left > px.bottom - px.top;
        ++placed;
    }
    return placed;
}

void PlaceTexts(const Source &s, int picturesPlaced)
{
    const int VW = PcViewWidth(), VH = PcViewHeight();
    const int m = int(s.texts.size());
    int placed = 0;
    for (int i = 0; i < m; ++i) {
        const std::wstring &path = s.texts[size_t(i)];
        DWORD len = 0;
        MemBlock bytes(LoadFile(path.c_str(), &len));
        const bool photoInfo = !_wcsicmp(GetFileExtension(path.c_str()), L"fi");
        if (photoInfo) DeleteFileW(path.c_str());
        if (!bytes) continue;
        PC_TEXT t = {};
        t.lpText = static_cast<wchar_t *>(AllocPtr(size_t(len) + 2));
        if (!t.lpText) continue;
        memcpy(t.lpText, bytes.get(), len);
        GetDefFont(&t.lf, 20);
        t.cr = RGB(0, 0, 0);
        t.bColon = photoInfo ? 1 : 0;
        t.nPage = 0;
        if (m == 1 && picturesPlaced == 1) {
            t.rc = PixelRectToPerMille(RECT{VW / 20, VH / 2 + VH / 20, VW - VW / 20, VH - VH / 20}, VW, VH);
        } else {
            // From one twentieth of the page, as a single text starts.
            const int stepX = (VW * 9 / 10) / m, stepY = (VH * 9 / 10) / m;
            t.rc.left = 50 + PixelToPerMille(placed * stepX, VW);
            t.rc.top = 50 + PixelToPerMille(placed * stepY, VH);
            t.rc.right = t.rc.left + 250;
            t.rc.bottom = t.rc.top + 250;
        }
        if (!AppendPcText(t)) {
            FreePcText(t);
            continue;
        }
        ++placed;
    }
}

// Only a folder of the program's own temporary folder is consumed: a folder anywhere else
// keeps its files whoever handed it over.
bool IsOwnTemporaryFolder(const wchar_t *folder)
{
    return g.szTempDir[0] && IsPathInFolder(folder, g.szTempDir) && !IsPathInFolder(g.szTempDir, folder);
}

} // namespace

int WritePhotoInfoText(const wchar_t *path, const IMAGE_INFO *info)
{
    ScopedHandle f(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return 0;
    std::wstring out;
    auto line = [&](const IMAGE_INFO_ITEM &it) {
        out += it.szLabel;
        out += L" : ";
        out += it.szValue;
    };
    bool first = true;
    for (const IMAGE_INFO_ITEM &it : info->general)
        if (it.bSelected && it.szValue[0]) {
            if (!first) out += L"\r\n";
            first = false;
            line(it);
        }
    const IMAGE_INFO_ITEM *groups[] = {info->tiff, info->exif1, info->exif2, info->exif3};
    const int counts[] = {IMAGE_INFO_TIFF, IMAGE_INFO_EXIF1, IMAGE_INFO_EXIF2, IMAGE_INFO_EXIF3};
    for (int g4 = 0; g4 < 4; ++g4)
        for (int k = 0; k < counts[g4]; ++k)
            if (groups[g4][k].bSelected && groups[g4][k].szValue[0]) {
                out += L"\r\n";
                line(groups[g4][k]);
            }
    DWORD done = 0;
    const DWORD bytes = DWORD(out.size() * sizeof(wchar_t));
    return (!bytes || (WriteFile(f.get(), out.data(), bytes, &done, nullptr) && done == bytes)) ? 1 : 0;
}

int FillPcFromSources(int bRecompute)
{
    PC_STATE &pc = Pc();
    WaitCursor wait;
    if (!bRecompute) PcFreeObjects();
    ABM_WND *a = pc.lpAbm;
    if (a && pc.nKind == PCK_CATALOG) {
        CalcCatalogPages(&pc.nPages, &pc.nPage, &pc.clg.nColumns, &pc.clg.nRows);
        return 1;
    }
    if (pc.nKind != PCK_PICTURES && pc.nKind != PCK_PHOTO_INFO) return 1;
    Source s;
    if (a && a->lpFrame) CollectFromAlbum(s, a, pc.nKind);
    else if (!a && pc.szSource[0]) CollectFromPath(s, pc.szSource, pc.nKind);
    if (bRecompute) return 1;

    bool wide = false;
    const int pictures = PlacePictures(s, s.texts.size() == 1, &wide);
    PlaceTexts(s, pictures);
    if (pictures == 1 && pc.nText == 0 && wide) PostMessageW(pc.hwndFrame, WM_COMMAND, PCB_LANDSCAPE, 0);
    if (!a && CheckFileExistence(pc.szSource) == 2) {
        if (IsOwnTemporaryFolder(pc.szSource)) DeleteAllFilesUnderDir(pc.szSource);
        pc.szSource[0] = 0;
    }
    return 1;
}

LRESULT PcViewMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    PC_STATE *pc = GetPcState();
    DropHandle drop(reinterpret_cast<HDROP>(wp));
    if (!pc) return 0;
    // The shared file list carries the dropped files; what it held before comes back after.
    wchar_t *savedList = g.lpFileList;
    const int savedCount = g.nFileList;
    g.lpFileList = static_cast<wchar_t *>(AllocPtr(1024 * 1024));
    g.nFileList = 0;
    bool error = false;
    const UINT n = DragQueryFileW(drop.get(), 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n && g.lpFileList; ++i) {
        wchar_t path[MAX_PATH] = L"";
        if (!DragQueryFileW(drop.get(), i, path, MAX_PATH)) continue;
        const int what = CheckFileExistence(path);
        if (what == 0) {
            error = true;
        } else if (what == 2) {
            if (!CheckDirExistence(path, 1) && GetLastError() != ERROR_ACCESS_DENIED) error = true;
            WaitCursor wait;
            ResetFileScan();
            g_fileScan.bRecurse = 1;
            g_fileScan.exts.clear();
            CollectFolderFiles(path);
            ResetFileScan();
        } else {
            ScopedHandle f = OpenFileForReading(path);
            if (!f) error = true;
            void *grown = ReAllocPtr2(g.lpFileList, size_t(g.nFileList + 1) * MAX_PATH * sizeof(wchar_t), 1024 * 1024);
            if (grown) {
                g.lpFileList = static_cast<wchar_t *>(grown);
                wcscpy_s(g.lpFileList + size_t(g.nFileList) * MAX_PATH, MAX_PATH, path);
                ++g.nFileList;
            }
        }
    }
    drop.Finish();
    const int VW = PcViewWidth(), VH = PcViewHeight();
    for (int i = 0; i < g.nFileList; ++i) {
        const wchar_t *path = g.lpFileList + size_t(i) * MAX_PATH;
        ScopedHandle f = OpenFileForReading(path);
        if (!f) {
            error = true;
            continue;
        }
        f.Close();
        if (!GetMediaFileType(path)) continue;
        PC_IMAGE o = {};
        o.lpDib = LoadDibFromFile(path, nullptr, nullptr);
        if (!o.lpDib) continue;
        o.crTransparent = GetTransparentColor(path);
        o.nPage = pc->nPage;
        o.rc = PageCentred(o.lpDib, VW, VH);
        if (!AppendPcImage(o)) {
            FreePcImage(o);
            continue;
        }
        RedrawPcViewNow();
    }
    FreePtr(&g.lpFileList);
    g.lpFileList = savedList;
    g.nFileList = savedCount;
    if (error) ShowErrorMessage(GetParent(hwnd), kMsgUnreadableFiles);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}
