// Albums of a folder-tree delivery (the building-repair standards): the
// [ALBUM<i>] sections of the hand-off file, folder by folder, with dividers, classification
// from the folder path and drawings beside the photos (plan flag 31).
#include "main/photoinfo/delivery_import.h"
#include "main/photoinfo/divider_image.h"
#include "main/design/bookmark_add.h"
#include "main/startup/globals.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Room for everything a profile file holds, in characters: an ANSI file has no more
// characters than bytes, a UTF-16 one half as many; and the two closing zeros.
std::vector<wchar_t> ProfileBuffer(const wchar_t *path)
{
    WIN32_FILE_ATTRIBUTE_DATA fa{};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &fa) || fa.nFileSizeHigh || fa.nFileSizeLow > 0x3FFFFFFF)
        return {};
    return std::vector<wchar_t>(size_t(fa.nFileSizeLow) + 2);
}

// The number a name of `n` characters spells in decimal (no sign, no leading zero), or -1.
int DecimalName(const wchar_t *s, size_t n)
{
    if (n == 0 || n > 9 || (s[0] == L'0' && n > 1)) return -1;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] < L'0' || s[i] > L'9') return -1;
        v = v * 10 + (s[i] - L'0');
    }
    return v;
}

// How many of 1, 2, … follow on one another in `present`, at most `declared`.
int RunFromOne(std::vector<int> present, int declared)
{
    std::sort(present.begin(), present.end());
    int n = 0;
    for (int v : present) {
        if (n >= declared || v > n + 1) break;
        if (v == n + 1) ++n;
    }
    return n;
}

struct TREE_STATE {
    wchar_t szAlbumDir[MAX_PATH];
    wchar_t szDaiBunrui[260], szKubun[260], szKousyu[260];
    int nSubJpeg;
};
TREE_STATE g_tree;

ABM_WND *Album(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

bool IsJpeg(const wchar_t *name)
{
    const wchar_t *dot = wcsrchr(name, L'.');
    return dot && (!_wcsicmp(dot, L".jpg") || !_wcsicmp(dot, L".jpe") || !_wcsicmp(dot, L".jpeg"));
}

template <class F> void ForEachEntry(const wchar_t *folder, F f)
{
    std::wstring pattern = std::wstring(folder) + L"\\*";
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        f(std::wstring(folder) + L"\\" + fd.cFileName, fd);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

std::wstring WithExtension(const std::wstring &path, const wchar_t *ext)
{
    size_t dot = path.find_last_of(L'.'), slash = path.find_last_of(L'\\');
    std::wstring base = (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) ? path.substr(0, dot) : path;
    return base + L"." + ext;
}

void StepTree(IMPORT_STATE &s)
{
    StepProgress(s.nImportStep);
    ++s.nImportStep;
}

// The drawing beside a photo: <name>.bmp, else .tif, else .tiff.
std::wstring DrawingBeside(const std::wstring &photo, const wchar_t **kind)
{
    for (const wchar_t *ext : {L"bmp", L"tif", L"tiff"}) {
        std::wstring d = WithExtension(photo, ext);
        if (CheckFileExistence(d.c_str()) == 1) {
            *kind = wcscmp(ext, L"bmp") ? L"TIF" : L"BMP";
            return d;
        }
    }
    return L"";
}

} // namespace

void StartImportProgressOnce(HWND, int, int nMax)
{
    IMPORT_STATE &s = ImportState();
    if (s.bImportProgress) return;
    s.bImportProgress = true;
    StartProgress(nullptr, nMax > 0 ? nMax : 1, 0);
}

int CountJpegFiles(const wchar_t *folder)
{
    int n = 0;
    ForEachEntry(folder, [&](const std::wstring &path, const WIN32_FIND_DATAW &fd) {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) g_tree.nSubJpeg += CountJpegFiles(path.c_str());
        else if (IsJpeg(fd.cFileName)) ++n;
    });
    return n;
}

void SplitFolderLevels(const wchar_t *base, wchar_t *last, const wchar_t *folder, wchar_t levels[5][260])
{
    for (int i = 0; i < 5; ++i) levels[i][0] = 0;
    std::wstring path = std::wstring(folder) + L"\\";
    int level = -1;
    size_t start = 0;
    for (size_t p; (p = path.find(L'\\', start)) != std::wstring::npos; start = p + 1) {
        std::wstring c = path.substr(start, p - start);
        if (level < 0) {
            if (c != base) continue;
            level = 0;
        }
        lstrcpynW(last, c.c_str(), 260);
        if (level < 5) lstrcpynW(levels[level], c.c_str(), 260);
        ++level;
    }
}

BOOL WriteAlbumBunruiIniFromInput(const wchar_t *albumDir, const wchar_t *section, const wchar_t *dat)
{
    wchar_t v[5][260] = {};
    const wchar_t *keys[5] = {L"szBunrui", L"szKubun", L"szKousyu", L"szSyubetu", L"szSaibetu"};
    for (int i = 0; i < 5; ++i) GetPrivateProfileStringW(section, keys[i], L"", v[i], 260, dat);
    wchar_t ini[MAX_PATH];
    swprintf(ini, MAX_PATH, L"%ls\\kphotoInf.ini", albumDir);
    const wchar_t *values[5] = {v[0], v[1], v[2], v[3], v[4]};
    if (!WriteAlbumBunruiIni(albumDir, values)) return FALSE;
    // All five are written, the empty ones as empty values.
    for (int i = 0; i < 5; ++i)
        if (!v[i][0]) {
            wchar_t key[4];
            swprintf(key, 4, L"%d", i);
            WritePrivateProfileStringW(L"ALBUMXML", key, L"", ini);
        }
    return TRUE;
}

void ImportFolderPhotos(int album, HWND owner, const wchar_t *folder, const wchar_t *bsFolder, int bSub)
{
    IMPORT_STATE &s = ImportState();
    const bool plan31 = g.bks.nPlanFlag == 31;
    ForEachEntry(folder, [&](const std::wstring &path, const WIN32_FIND_DATAW &fd) {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (bSub == 1) ImportFolderPhotos(album, owner, path.c_str(), bsFolder, 1);
            return;
        }
        if (!IsJpeg(fd.cFileName)) return;
        wchar_t name[MAX_PATH] = {};
        std::wstring info;
        if (plan31) {
            swprintf(name, MAX_PATH, L"%ls\\%ls", g_tree.szAlbumDir, fd.cFileName);
            GetUniqueFileName(name);
            info = WithExtension(name, L"XML");
        }
        if (!InsertImportFile(owner, path.c_str(), album, s.nImportFrame)) return;
        if (s.bBrowse) {
            std::wstring txt = WithExtension(path, L"TXT");
            wchar_t memo[MAX_PATH] = {};
            if (CheckFileExistence(txt.c_str()) == 1 && GetFrameTxtPath(Album(album), s.nImportFrame, memo) && memo[0] &&
                CopyFileW(txt.c_str(), memo, FALSE)) {
                SetFileAttributesW(memo, FILE_ATTRIBUTE_NORMAL);
                AnsiFile2UnicodeFile(memo, memo);
            }
        }
        if (plan31) {
            // The photo's name in the album is the frame's picture name.
            wchar_t pic[MAX_PATH] = {};
            if (GetFrameFilePath(Album(album), s.nImportFrame, pic) && pic[0]) info = WithExtension(pic, L"XML");
            KXPhotoInfSet(info.c_str(), g_tree.szDaiBunrui, g_tree.szKubun, g_tree.szKousyu, L"", L"");
            const wchar_t *kind = L"BMP";
            std::wstring drawing = DrawingBeside(path, &kind);
            if (!drawing.empty()) {
                ++s.nImportFrame;
                std::wstring photoName = GetFileName(pic[0] ? pic : name);
                const size_t dot = photoName.find_last_of(L'.');
                // The copy is made in the temporary folder: the delivered folder stays as it was
                // (it may also be read-only).
                std::wstring copy = std::wstring(g.szTempDir) + L"\\" + photoName.substr(0, dot) + L"_図." + kind;
                if (CopyFileW(drawing.c_str(), copy.c_str(), FALSE)) {
                    if (InsertImportFile(owner, copy.c_str(), album, s.nImportFrame, 1)) {
                        wchar_t dpic[MAX_PATH] = {}, dxml[MAX_PATH] = {};
                        GetFrameFilePath(Album(album), s.nImportFrame, dpic);
                        GetFrameXmlPath(Album(album), s.nImportFrame, dxml);
                        SetFileAttributesW(dxml, FILE_ATTRIBUTE_NORMAL);
                        std::wstring dname = WithExtension(GetFileName(dpic), kind);
                        KXSankouzuSet(info.c_str(), photoName.c_str(), dxml, dname.c_str());
                    }
                    DeleteFileW(copy.c_str());
                }
            } else if (!s.bBrowse && !g_tree.szDaiBunrui[0]) {
                DeleteFileW(info.c_str());
            }
        }
        ++s.nImportFrame;
        StepTree(s);
    });
}

int CountImportAlbums(const wchar_t *dat, int declared)
{
    if (declared <= 0) return 0;
    std::vector<wchar_t> buf = ProfileBuffer(dat);
    if (buf.empty()) return 0;
    const DWORD got = GetPrivateProfileSectionNamesW(buf.data(), DWORD(buf.size()), dat);
    buf.resize(std::min<size_t>(got, buf.size() - 2));
    buf.push_back(0);
    buf.push_back(0);
    std::vector<int> present;
    for (const wchar_t *p = buf.data(); *p; p += wcslen(p) + 1) {
        const size_t n = wcslen(p);
        if (n > 5 && !_wcsnicmp(p, L"ALBUM", 5)) {
            const int k = DecimalName(p + 5, n - 5);
            if (k > 0) present.push_back(k);
        }
    }
    return RunFromOne(std::move(present), declared);
}

int CountImportAlbumFolders(const wchar_t *dat, const wchar_t *section, int declared)
{
    if (declared <= 0) return 0;
    std::vector<wchar_t> buf = ProfileBuffer(dat);
    if (buf.empty()) return 0;
    const DWORD got = GetPrivateProfileSectionW(section, buf.data(), DWORD(buf.size()), dat);
    buf.resize(std::min<size_t>(got, buf.size() - 2));
    buf.push_back(0);
    buf.push_back(0);
    std::vector<int> present;
    for (const wchar_t *p = buf.data(); *p; p += wcslen(p) + 1) {
        // "key=value"; a folder key counts with a value only.
        const wchar_t *eq = wcschr(p, L'=');
        if (!eq || !eq[1]) continue;
        const int k = DecimalName(p, size_t(eq - p));
        if (k > 0) present.push_back(k);
    }
    return RunFromOne(std::move(present), declared);
}

int CreateAlbumsFromImport(HWND owner, int nPhotos, int nAlbums, const wchar_t *bsFolder, const wchar_t *dat)
{
    IMPORT_STATE &s = ImportState();
    // The counts are the wizard's, but never more than the file holds.
    nAlbums = CountImportAlbums(dat, nAlbums);
    wchar_t folder[MAX_PATH] = {};
    GetPrivateProfileStringW(L"XMLIN", L"folder", L"", folder, MAX_PATH, dat);
    std::wstring rootName;
    {
        std::wstring f = folder;
        while (!f.empty() && f.back() == L'\\') f.pop_back();
        size_t p = f.find_last_of(L'\\');
        rootName = p == std::wstring::npos ? f : f.substr(p + 1);
    }
    const bool plan31 = g.bks.nPlanFlag == 31;
    int handled = 0;
    for (int i = 0; i < nAlbums; ++i, ++handled) {
        wchar_t sec[32];
        swprintf(sec, 32, L"ALBUM%d", i + 1);
        s.nImportFrame = 0;
        if (i > 0) {
            ReleaseImportAlbum(g.nAbm - 1);
            Sleep(10);
        }
        wchar_t title[260] = {};
        GetPrivateProfileStringW(sec, L"albumname", L"", title, 260, dat);
        const int frames = GetPrivateProfileIntW(sec, L"photonum", 0, dat);
        const int a = CreateImportAlbum(owner, -1, title, frames);
        if (a < 0) break;
        StartImportProgressOnce(owner, a, nPhotos + s.nFolderTotal - nAlbums);
        const std::wstring albumTitle = Album(a)->szName;
        wchar_t bunrui[260] = {};
        GetPrivateProfileStringW(sec, L"szBunrui", L"", bunrui, 260, dat);
        const int nFolders = CountImportAlbumFolders(dat, sec, GetPrivateProfileIntW(sec, L"foldernum", 0, dat));
        for (int j = 1; j <= nFolders; ++j) {
            wchar_t key[32], f[MAX_PATH] = {};
            swprintf(key, 32, L"%d", j);
            GetPrivateProfileStringW(sec, key, L"", f, MAX_PATH, dat);
            if (!f[0]) break;
            if (plan31 && !bunrui[0]) lstrcpynW(bunrui, albumTitle.c_str(), 260);
            wchar_t last[260] = {}, levels[5][260];
            SplitFolderLevels(bunrui, last, f, levels);
            if (plan31) {
                const int k = rootName == levels[0] ? 1 : 0;
                lstrcpynW(g_tree.szDaiBunrui, levels[k], 260);
                lstrcpynW(g_tree.szKubun, levels[k + 1], 260);
                lstrcpynW(g_tree.szKousyu, levels[k + 2], 260);
            } else if (albumTitle != last) {
                if (!Album(a)->lpFrame) LoadAlbumProfile(Album(a), 0, 1, 0);
                bool ok = InsertDividerImage(owner, Album(a), s.nImportFrame, last) != 0;
                if (ok) {
                    wchar_t xml[MAX_PATH] = {};
                    if (GetFrameXmlPath(Album(a), s.nImportFrame, xml) && xml[0])
                        KXPhotoInfSet(xml, levels[0], levels[1], levels[2], levels[3], levels[4]);
                    ok = AddBookmark(Album(a), wcslen(last) > 128 ? L"しおり名が長すぎた" : last, s.nImportFrame, -1, 1) != 0;
                }
                if (!ok) {
                    KZMessage(L"しおりの追加に失敗しました");
                    break;
                }
                ++s.nImportFrame;
                StepTree(s);
            }
            swprintf(key, 32, L"%dHasChild", j);
            const int sub = GetPrivateProfileIntW(sec, key, 0, dat);
            g_tree.nSubJpeg = 0;
            const int jpeg = CountJpegFiles(f);
            swprintf(g_tree.szAlbumDir, MAX_PATH, L"%ls\\%d", g.bks.szDataDir, a);
            if ((sub == 1 && jpeg + g_tree.nSubJpeg > 0) || (sub != 1 && jpeg > 0))
                ImportFolderPhotos(a, owner, f, bsFolder, sub);
        }
        wchar_t dir[MAX_PATH];
        swprintf(dir, MAX_PATH, L"%ls\\%d", g.bks.szDataDir, a);
        WriteAlbumBunruiIniFromInput(dir, sec, dat);
    }
    ReleaseImportAlbums();
    EndProgress();
    s.bImportProgress = false;
    return handled;
}
