#include "main/albumwindow/album_strays.h"
#include "main/albumcommands/insert_file.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <shellapi.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT IDS_STRAY_FILES = 1690;
constexpr UINT IDS_NAME_PICTURE_FONT = 341;

void OpenInShell(HWND owner, const wchar_t *folder) { ShellExecuteW(owner, L"explore", folder, nullptr, nullptr, SW_SHOWNORMAL); }
STRAY_FOLDER_OPENER s_opener = OpenInShell;

// The album's own files, which are never strays: by name, and everything inside its own
// folders (the list names files below the album folder by their relative paths).
bool IsAlbumOwnName(const wchar_t *name)
{
    // The reference drawings the photo information names lie in "_DRA_".
    static const wchar_t *const kOwn[] = {L"MMalbum", L"Password", L"PageCfg", L"_HTML_", L"_BGM_", L"_DRA_",
                                          L"@SpCvr@", L"@FrCvr@", L"@BkCvr@", L"kphotoInf.ini"};
    size_t first = wcscspn(name, L"\\/");
    for (const wchar_t *own : kOwn)
        if (wcslen(own) == first && !_wcsnicmp(name, own, first)) return true;
    return false;
}

const wchar_t *NameOf(const wchar_t *path)
{
    const wchar_t *name = path;
    for (const wchar_t *p = path; *p; ++p)
        if (*p == L'\\' || *p == L'/') name = p + 1;
    return name;
}
const wchar_t *NameOf(const std::wstring &path) { return NameOf(path.c_str()); }

// The frame whose picture has this name once its extension is `ext`, or -1.
int FrameWithCompanion(const ABM_WND *abm_w, const wchar_t *name, const wchar_t *ext)
{
    for (int k = 0; abm_w->lpFrame && k < abm_w->nNum; ++k) {
        const wchar_t *file = abm_w->lpFrame[k].szFile;
        if (!file[0]) continue;
        wchar_t companion[MAX_PATH];
        lstrcpynW(companion, file, MAX_PATH);
        if (ChangeFileExtension(companion, ext) && !_wcsicmp(companion, name)) return k;
    }
    return -1;
}

// Re-attaches a memo or sound file to its frame; true when it was one.
bool SettleCompanion(ABM_WND *abm_w, const wchar_t *name)
{
    const wchar_t *ext = GetFileExtension(name);
    int flag = -1;
    if (!_wcsicmp(ext, L"txt")) flag = FRMFLAG_MEMO;
    else if (ext[0] && IsSoundExtension(ext)) flag = FRMFLAG_SOUND;
    if (flag < 0) return false;
    int k = FrameWithCompanion(abm_w, name, ext);
    if (k < 0) return false;
    SetFrameFlag(&abm_w->lpFrame[k], flag, TRUE);
    return true;
}

bool IsLoneThumbsDb(const std::vector<std::wstring> &strays)
{
    return strays.size() == 1 && !_wcsicmp(NameOf(strays[0]), L"THUMBS.DB");
}

void DropGone(std::vector<std::wstring> &strays)
{
    std::vector<std::wstring> left;
    for (auto &s : strays)
        if (GetFileAttributesW(s.c_str()) != INVALID_FILE_ATTRIBUTES) left.push_back(s);
    strays.swap(left);
}

bool IsMemoOrSound(const std::wstring &path)
{
    const wchar_t *ext = GetFileExtension(path.c_str());
    return !_wcsicmp(ext, L"txt") || (ext[0] && IsSoundExtension(ext));
}

void PumpPaint()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&m);
}

// The name without its extension, the key that keeps a picture and its memo or sound together.
std::wstring BaseOf(const std::wstring &path)
{
    std::wstring name = NameOf(path);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    return name;
}

// Whether any file of the folder has this name with one of the extensions.
bool AnyTaken(const std::wstring &folder, const std::wstring &base, const std::vector<std::wstring> &exts)
{
    for (const std::wstring &ext : exts) {
        const std::wstring p = folder + L"\\" + base + (ext.empty() ? L"" : L"." + ext);
        if (GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    }
    return false;
}

// A name, from `base` on, under which none of the extensions (and none of a frame's companion
// files) is taken in the folder yet; empty when the path would grow too long.
std::wstring FreeBase(const std::wstring &folder, const std::wstring &base, std::vector<std::wstring> exts)
{
    for (const wchar_t *own : {L"bmp", L"txt", L"rtf", L"XML", L"wav"}) exts.push_back(own);
    for (int n = 0; n < 10000; ++n) {
        const std::wstring candidate = n ? base + L"(" + std::to_wstring(n) + L")" : base;
        if (folder.size() + candidate.size() + 6 >= MAX_PATH) return L"";
        if (!AnyTaken(folder, candidate, exts)) return candidate;
    }
    return L"";
}

// The last frame holding a picture (where a plain insert with fixed frames put the new one).
int LastPictureFrame(ABM_WND *abm_w)
{
    for (int k = abm_w->nNum - 1; abm_w->lpFrame && k >= 0; --k)
        if (abm_w->lpFrame[k].szFile[0]) return k;
    return -1;
}

// Whether the frame took the stray as its memo or sound.
bool FrameTookCompanion(ABM_WND *abm_w, int k, const std::wstring &stray)
{
    if (k < 0) return false;
    const wchar_t *ext = GetFileExtension(stray.c_str());
    if (!_wcsicmp(ext, L"txt")) return HasFrameMemo(abm_w, k) != 0;
    return HasFrameWav(abm_w, k) != 0;
}

// Tree view: the strays become frames of the album; what cannot be taken in is put aside in
// the temporary folder and the user told. A picture and the memo or sound of its name stay
// together all the way: they move under one name, become one frame, and a memo or sound is
// deleted only once a frame holds it.
void TakeIntoAlbum(HWND owner, ABM_WND *abm_w, std::vector<std::wstring> &strays)
{
    // Into the temporary folder, the files of one name under one new name.
    const std::wstring temp = g.szTempDir;
    std::map<std::wstring, std::wstring> named;  // the name each moved file had in the album folder
    {
        std::vector<std::wstring> bases;
        for (auto &s : strays) bases.push_back(BaseOf(s));
        std::vector<bool> done(strays.size());
        for (size_t i = 0; i < strays.size(); ++i) {
            if (done[i]) continue;
            std::vector<size_t> group;
            std::vector<std::wstring> exts;
            for (size_t k = i; k < strays.size(); ++k)
                if (!done[k] && !_wcsicmp(bases[k].c_str(), bases[i].c_str())) {
                    group.push_back(k);
                    done[k] = true;
                    exts.push_back(GetFileExtension(strays[k].c_str()));
                }
            const std::wstring base = FreeBase(temp, bases[i], exts);
            if (base.empty()) continue;
            for (size_t k : group) {
                const wchar_t *ext = GetFileExtension(strays[k].c_str());
                const std::wstring moved = temp + L"\\" + base + (ext[0] ? std::wstring(L".") + ext : L"");
                if (MoveFileW(strays[k].c_str(), moved.c_str())) {
                    named[moved] = NameOf(strays[k]);
                    strays[k] = moved;
                }
            }
        }
    }
    int fixed = abm_w->FixThumb;
    abm_w->FixThumb = 1;
    StartProgress(L"", int(strays.size()), 0);
    int step = 0;
    for (auto &s : strays) {
        StepProgress(++step);
        if (IsMemoOrSound(s) || GetMediaFileType(s.c_str()) == 0) continue;
        wchar_t file[MAX_PATH];
        lstrcpynW(file, s.c_str(), MAX_PATH);
        if (InsertFileToFrame(owner, file, abm_w, -1, 0, 0, 0)) {
            DeleteFileW(s.c_str());
            // The memo and sound of its name came with the picture.
            const int k = LastPictureFrame(abm_w);
            for (auto &c : strays)
                if (IsMemoOrSound(c) && !_wcsicmp(BaseOf(c).c_str(), BaseOf(s).c_str()) && FrameTookCompanion(abm_w, k, c))
                    DeleteFileW(c.c_str());
        }
        PumpPaint();
    }
    EndProgress();
    DropGone(strays);
    StartProgress(L"", int(strays.size()), 0);
    step = 0;
    for (auto &s : strays) {
        StepProgress(++step);
        if (!IsMemoOrSound(s) || GetFileAttributesW(s.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        // The picture shows the name the file had in the album folder.
        auto was = named.find(s);
        void *dib = CreateNamePictureDib(was != named.end() ? was->second.c_str() : NameOf(s));
        if (!dib) continue;
        // The name picture goes beside the file under its name, so that the copy brings the
        // file along as the frame's memo or sound; a picture of that name still lying there
        // (one that could not be taken in) makes the file move to a free name first.
        std::wstring base = BaseOf(s);
        if (AnyTaken(temp, base, {L"bmp"})) {
            const wchar_t *ext = GetFileExtension(s.c_str());
            base = FreeBase(temp, base, {ext});
            const std::wstring moved = base.empty() ? L"" : temp + L"\\" + base + L"." + ext;
            if (moved.empty() || !MoveFileW(s.c_str(), moved.c_str())) {
                FreePtr(&dib);
                continue;
            }
            named[moved] = was != named.end() ? was->second : std::wstring(NameOf(s));
            s = moved;
        }
        const std::wstring picturePath = temp + L"\\" + base + L".bmp";
        wchar_t picture[MAX_PATH];
        lstrcpynW(picture, picturePath.c_str(), MAX_PATH);
        bool saved = picturePath.size() < MAX_PATH && SaveDib(picture, dib);
        FreePtr(&dib);
        if (saved && InsertFileToFrame(owner, picture, abm_w, -1, 0, 0, 0)) {
            // The memo and the sound of that name are the new frame's now.
            const int k = LastPictureFrame(abm_w);
            for (auto &c : strays)
                if (IsMemoOrSound(c) && !_wcsicmp(BaseOf(c).c_str(), base.c_str()) && FrameTookCompanion(abm_w, k, c))
                    DeleteFileW(c.c_str());
        }
        if (saved) DeleteFileW(picturePath.c_str());
        PumpPaint();
    }
    EndProgress();
    abm_w->FixThumb = fixed;
    DropGone(strays);
    if (IsLoneThumbsDb(strays)) {
        DeleteFileW(strays[0].c_str());
        return;
    }
    bool told = false;
    for (auto &s : strays) {
        if (!told) ShowErrorMessage(owner, IDS_STRAY_FILES);
        told = true;
        // Put aside under the name it had in the album folder.
        auto was = named.find(s);
        wchar_t aside[MAX_PATH];
        _snwprintf(aside, MAX_PATH, L"%ls\\%ls", g.szTempDir, was != named.end() ? was->second.c_str() : NameOf(s));
        aside[MAX_PATH - 1] = 0;
        if (GetUniqueFileName(aside)) MoveFileW(s.c_str(), aside);
    }
}

// Bookshelf form: the strays leave the album folder for a new "*.err" folder of the
// temporary folder, which the user is shown.
void MoveOutOfAlbum(HWND owner, std::vector<std::wstring> &strays)
{
    wchar_t folder[MAX_PATH] = L"";
    bool made = CreateTolvarTempFileName(g.szTempDir, folder) && ChangeFileExtension(folder, L"err") &&
                GetUniqueFileName(folder) && CreateDirectoryW(folder, nullptr);
    if (!made) KZMessage(L"フォルダの作成に失敗しました");
    int moved = 0;
    if (IsLoneThumbsDb(strays)) {
        DeleteFileW(strays[0].c_str());
    } else if (made) {
        for (auto &s : strays) {
            std::wstring target = std::wstring(folder) + L"\\" + NameOf(s);
            if (MoveFileW(s.c_str(), target.c_str())) moved++;
        }
    }
    if (!made) return;
    if (moved) {
        ShowErrorMessage(owner, IDS_STRAY_FILES);
        s_opener(owner, folder);
        WriteDebugTrace(L"CheckAltImage", (std::wstring(L"folder open.  ") + folder).c_str());
    } else {
        DeleteAllFilesUnderDir(folder);
    }
}

} // namespace

void SetStrayFolderOpener(STRAY_FOLDER_OPENER opener) { s_opener = opener ? opener : OpenInShell; }

bool CheckAltImage(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w || !abm_w->lpUnclaimed || abm_w->nUnclaimed <= 0) return false;
    if (!g.bDataWritable || g.bViewer) return false;
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    std::vector<std::wstring> strays;
    bool settled = false;
    for (int i = 0; i < abm_w->nUnclaimed; ++i) {
        const wchar_t *name = abm_w->lpUnclaimed[i];
        if (!name[0] || IsAlbumOwnName(name)) continue;
        wchar_t path[MAX_PATH];
        lstrcpynW(path, name, MAX_PATH);
        if (!GetAbmFilePath(abm_w, path)) continue;
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        if (SettleCompanion(abm_w, name)) {
            settled = true;
            continue;
        }
        strays.push_back(path);
    }
    const bool dealt = settled || !strays.empty();
    if (!strays.empty()) {
        if (IsTreeViewMode()) TakeIntoAlbum(owner, abm_w, strays);
        else MoveOutOfAlbum(owner, strays);
    }
    SetErrorMode(errorMode);
    FreePtr(&abm_w->lpUnclaimed);
    abm_w->nUnclaimed = 0;
    SetCursor(cursor);
    return dealt;
}

void *CreateFileNameDib(const wchar_t *path) { return path ? CreateNamePictureDib(NameOf(path)) : nullptr; }

void *CreateNamePictureDib(const wchar_t *name)
{
    if (!name) return nullptr;
    constexpr int kW = 320, kH = 240;
    // Drawn into a 24-bit section of our own: no dependence on the screen's format.
    BITMAPINFOHEADER rgb = {sizeof(BITMAPINFOHEADER), kW, kH, 1, 24};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO *>(&rgb), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !bmp) {
        if (bmp) DeleteObject(bmp);
        if (dc) DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    RECT all = {0, 0, kW, kH};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTW lf = {};
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfWeight = FW_NORMAL;
    lstrcpynW(lf.lfFaceName, LoadMyString(g.hInst, IDS_NAME_PICTURE_FONT), LF_FACESIZE);
    HFONT font = nullptr;
    SIZE size = {};
    int len = lstrlenW(name);
    HGDIOBJ oldFont = nullptr;
    for (int height = 34; height >= 1; --height) {
        lf.lfHeight = height;
        HFONT next = CreateFontIndirectW(&lf);
        HGDIOBJ was = SelectObject(dc, next);
        if (!oldFont) oldFont = was;
        if (font) DeleteObject(font);
        font = next;
        GetTextExtentPoint32W(dc, name, len, &size);
        if ((size.cx <= 213 && size.cy <= kH) || height == 1) break;
        Sleep(1);
    }
    SetBkMode(dc, TRANSPARENT);
    int x = (kW - size.cx) / 2, y = (kH - size.cy) / 2;
    SetTextColor(dc, RGB(192, 192, 192));
    TextOutW(dc, x + 4, y + 4, name, len);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, x, y, name, len);
    SelectObject(dc, oldBmp);
    if (oldFont) SelectObject(dc, oldFont);
    if (font) DeleteObject(font);
    // An 8-bit DIB with a grey ramp: the picture holds white, greys and black only.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD pal[256];
    } info = {};
    info.h.biSize = sizeof(BITMAPINFOHEADER);
    info.h.biWidth = kW;
    info.h.biHeight = kH;
    info.h.biPlanes = 1;
    info.h.biBitCount = 8;
    info.h.biClrUsed = 256;
    for (int i = 0; i < 256; ++i) info.pal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    size_t stride = (kW + 3) / 4 * 4;
    size_t rgbStride = (size_t(kW) * 3 + 3) / 4 * 4;
    GdiFlush();
    std::vector<BYTE> px(static_cast<BYTE *>(bits), static_cast<BYTE *>(bits) + rgbStride * kH);
    DeleteObject(bmp);
    DeleteDC(dc);
    void *dib = AllocPtr(sizeof info + stride * kH);
    if (!dib) return nullptr;
    info.h.biSizeImage = DWORD(stride * kH);
    memcpy(dib, &info, sizeof info);
    BYTE *out = static_cast<BYTE *>(dib) + sizeof info;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const BYTE *p = &px[size_t(y) * rgbStride + size_t(x) * 3];
            out[size_t(y) * stride + size_t(x)] = BYTE((p[0] * 114 + p[1] * 587 + p[2] * 299) / 1000);
        }
    return dib;
}
