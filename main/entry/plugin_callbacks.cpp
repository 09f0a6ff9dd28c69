// What a running plug-in calls back: the pictures of the album's frames in and out, the album's
// music and covers, the album as a transfer file, and the bookshelves' work list.
#include "main/entry/plugin_callbacks.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/storage/frame_media.h"
#include "main/startup/media_types.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/frame_selection.h"
#include "main/storage/removable_media.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumwindow/album_pictures.h"
#include "main/design/album_covers.h"
#include "main/viewer/edited_image.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/caldrix/zedir.h"
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The frame the current item stands for; -1 when there is none.
int CurrentFrame(const PLUGIN_PARAM &p)
{
    const ABM_WND *a = p.abm_w;
    if (!a || !a->lpFrame) return -1;
    int f = a->nFocus;
    if (p.nType == 1 || p.nType == 4) f = HasAbmMultiSelection(a) ? GetAbmSelectedFrame(a, p.nIndex) : p.nIndex;
    return f >= 0 && f < a->nNum ? f : -1;
}

void Copy(wchar_t *dst, const wchar_t *src) { wcsncpy(dst, src, PLUGIN_PATH_CHARS - 1), dst[PLUGIN_PATH_CHARS - 1] = 0; }

} // namespace

void WINAPI LoadPluginImage()
{
    PLUGIN_PARAM &p = *GetPluginParam();
    if (p.hImage) GlobalFree(p.hImage);
    p.hImage = nullptr;
    p.szPath[0] = p.szMemo[0] = p.szSound[0] = 0;
    if (p.nIndex < 0 || p.nIndex >= p.nCount) return;
    ABM_WND *a = p.abm_w;
    const int f = CurrentFrame(p);
    if (f < 0) return;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, f, path)) return;
    while (CheckFileExistence(path) != 1) {
        if (!a->lpFrame[f].dwMediaId || !g.set.IdMedia || !WaitForAbmMedia(g.hwndMain, path, a->lpFrame[f].dwMediaId))
            return;
    }
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    Copy(p.szPath, path);
    void *dib = GetFrameImageType(a, f) ? LoadDibFromFile(path, nullptr, nullptr) : GetFrameDib(a, f, nullptr);
    if (dib) {
        wchar_t other[MAX_PATH];
        if (GetFrameFlag(&a->lpFrame[f], FRMFLAG_MEMO) && GetFrameTxtPath(a, f, other) && (CheckFileExistence(other) == 1))
            Copy(p.szMemo, other);
        if (GetFrameFlag(&a->lpFrame[f], FRMFLAG_SOUND) && GetFrameWavPath(a, f, other) && (CheckFileExistence(other) == 1))
            Copy(p.szSound, other);
        p.crTransparent = GetTransparentColor(path);
        p.hImage = PtrToHandle(dib);
        if (!p.hImage) FreePtr(&dib);
    }
    SetCursor(old);
}

void WINAPI ShowPluginImage()
{
    PLUGIN_PARAM &p = *GetPluginParam();
    const int f = CurrentFrame(p);
    wchar_t path[MAX_PATH];
    if (f < 0 || !p.hImage || !GetFrameFilePath(p.abm_w, f, path)) return;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (void *dib = HandleToPtr(p.hImage)) {
        SaveEditedImage(g.hwndMain, path, dib, int(GetMediaFileType(path)), GetAbmIndex(p.abm_w), nullptr);
        FreePtr(&dib);
    }
    SetCursor(old);
}

void WINAPI CollectPluginBgmFiles()
{
    PLUGIN_PARAM &p = *GetPluginParam();
    FreePtr(&p.lpBgm);
    p.nBgm = 0;
    if (!p.abm_w) return;
    wchar_t music[MAX_PATH];
    for (int n = 0; GetAbmPageBgm(p.abm_w, music, n); ++n) {
        void *grown = ReAllocPtr(p.lpBgm, size_t(n + 1) * sizeof(*p.lpBgm));
        if (!grown) break;
        p.lpBgm = static_cast<wchar_t(*)[PLUGIN_PATH_CHARS]>(grown);
        Copy(p.lpBgm[n], music);
        p.nBgm = n + 1;
    }
}

void WINAPI LoadPluginCovers()
{
    PLUGIN_PARAM &p = *GetPluginParam();
    for (void *&c : p.lpCover) FreePtr(&c);
    if (!p.abm_w) return;
    p.lpCover[0] = LoadAlbumFrontCover(p.abm_w);
    p.lpCover[1] = LoadAlbumSpineCover(p.abm_w);
    p.lpCover[2] = LoadAlbumBackCover(p.abm_w);
}

wchar_t *WINAPI ExportPluginAlbumFile()
{
    PLUGIN_PARAM &p = *GetPluginParam();
    p.szAlbumFile[0] = 0;
    if (!p.abm_w) return nullptr;
    wchar_t path[MAX_PATH] = L"";
    if (!GetTempPathW(MAX_PATH - 16, path)) return nullptr;
    wcscat(path, L"abmfile.abm");
    if (!GetUniqueFileName(path) || !ExportAlbumToFile(GetFocus(), path, p.abm_w, 0, 0, 0)) return nullptr;
    const wchar_t *name = wcsrchr(path, L'\\');
    name = name ? name + 1 : path;
    if (wcslen(name) >= size_t(PLUGIN_ALBUM_FILE_CHARS)) return nullptr;
    wcscpy(p.szAlbumFile, name);
    return p.szAlbumFile;
}

namespace {

bool HasCoordinates(const ZEDIR_INF_EX &x)
{
    auto number = [](const wchar_t *s) { return wcstol(s, nullptr, 10) == 99999999; };
    const wchar_t *v[4] = {x.西側境界座標経度, x.東側境界座標経度, x.北側境界座標緯度, x.南側境界座標緯度};
    if ((wcslen(v[0]) <= 6 && wcslen(v[1]) <= 6) || (wcslen(v[2]) <= 5 && wcslen(v[3]) <= 5)) return false;
    for (const wchar_t *s : v)
        if (number(s)) return false;
    return !wcscmp(x.測地系, L"00") || !wcscmp(x.測地系, L"01") || !wcscmp(x.測地系, L"02");
}

void WriteLine(FILE *f, const std::wstring &line)
{
    const std::wstring s = line + L"\r\n";
    fwrite(s.data(), sizeof(wchar_t), s.size(), f);
}

// A field in double quotes, a double quote in it doubled, so that any CSV reader gets the text
// back whole.
std::wstring Quoted(const wchar_t *text)
{
    std::wstring out = L"\"";
    for (const wchar_t *p = text; *p; ++p) {
        if (*p == L'"') out += L'"';
        out += *p;
    }
    return out + L'"';
}

// A field written bare, quoted only when a comma, a double quote or a line break in it would
// break the line.
std::wstring Bare(const wchar_t *text) { return wcspbrk(text, L",\"\r\n") ? Quoted(text) : std::wstring(text); }

} // namespace

void WINAPI WriteWorkListCsv()
{
    wchar_t out[MAX_PATH];
    _snwprintf(out, MAX_PATH - 1, L"%ls\\WORKLIST.CSV", g.szTempDir);
    out[MAX_PATH - 1] = 0;
    FILE *f = _wfopen(out, L"wb");
    if (!f) return;
    fwrite("\xFF\xFE", 1, 2, f);
    int listed = 0;
    for (int n = 0; n < g.bks.nNum; ++n) {
        wchar_t dir[MAX_PATH], prof[MAX_PATH], data[MAX_PATH], xml[MAX_PATH];
        GetBksDataMngDir(n, dir);
        _snwprintf(prof, MAX_PATH - 1, L"%ls\\BKSPROF.DAT", dir);
        prof[MAX_PATH - 1] = 0;
        GetPrivateProfileStringW(L"COMMON", L"DataDir", dir, data, MAX_PATH, prof);
        DWORD a = GetFileAttributesW(data);
        if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) continue;
        const int plan = KCheckStandard(data);
        _snwprintf(xml, MAX_PATH - 1, L"%ls\\VURUD.XML", data);
        xml[MAX_PATH - 1] = 0;
        static ZEDIR_INF inf;
        static ZEDIR_INF_EX ex;
        inf = ZEDIR_INF{};
        ex = ZEDIR_INF_EX{};
        if (GetFileAttributesW(xml) == INVALID_FILE_ATTRIBUTES || !KXZedirInfGet(xml, &inf, &ex, plan)) continue;
        if (!HasCoordinates(ex)) continue;
        if (!listed++)
            WriteLine(f, L"工事番号,工事名称（本棚名称）,本棚番号,測地系,西側境界座標経度,東側境界座標経度,北側境界座標緯度,南側境界座標緯度,データフォルダ");
        const std::wstring line = Bare(inf.工事番号) + L',' + Quoted(inf.工事名称) + L',' + std::to_wstring(n + 1) + L',' +
                                  Quoted(ex.測地系) + L',' + Bare(ex.西側境界座標経度) + L',' + Bare(ex.東側境界座標経度) + L',' +
                                  Bare(ex.北側境界座標緯度) + L',' + Bare(ex.南側境界座標緯度) + L',' + Quoted(data);
        WriteLine(f, line);
    }
    fclose(f);
    if (!listed) DeleteFileW(out);
}
