// Albums built from an imported delivery with a photo list: a fixed number of photos per
// album, or one album (or several of 800) per classification, with the reference drawings.
#include "main/photoinfo/delivery_import.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_create.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/frame_ops.h"
#include "main/design/album_covers.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "shared/confined_path/confined_path.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <iterator>
#include <string>

namespace {

IMPORT_STATE g_import;

ABM_WND *Album(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

bool IsDrawingFolderEdition()
{
    int e = GetPhotoInfoEdition(g.bks.nPlanFlag);
    return e == 7 || e == 8 || e == 9 || e == 12 || e == 20;
}

// A name from the delivery joined to a folder; false for a name that would leave it.
bool Join(const wchar_t *folder, const wchar_t *name, wchar_t *out)
{
    std::wstring p;
    if (!name || !name[0] || !ConfinePath(folder, name, &p) || p.size() >= MAX_PATH) return false;
    wcscpy(out, p.c_str());
    return true;
}

void WithExtension(const wchar_t *path, const wchar_t *ext, wchar_t *out)
{
    lstrcpynW(out, path, MAX_PATH);
    ChangeFileExtension(out, ext);
}

void DestroyAlbumWindow(int i) { ReleaseImportAlbum(i); }

bool InsertAt(HWND owner, const wchar_t *file, int album, int frame) { return InsertImportFile(owner, file, album, frame); }

} // namespace

void ReleaseImportAlbum(int i)
{
    if (i < 0 || i >= g.nAbm) return;
    ABM_WND *a = Album(i);
    if (a->hWnd && IsWindow(a->hWnd)) DestroyWindow(a->hWnd);
    else if (a->lpFrame) SaveAlbumProfile(a, 1, 0, 1);
}

void ReleaseImportAlbums()
{
    for (int i = 0; i < g.nAbm; ++i)
        if (!Album(i)->hWnd && Album(i)->lpFrame) SaveAlbumProfile(Album(i), 1, 0, 1);
}

int CreateImportAlbum(HWND owner, int index, const wchar_t *title, int nFrames)
{
    // Classification records follow the album array: their room is made first, so that an
    // album never exists without its record.
    IMPORT_STATE &s = g_import;
    const int before = g.nAbm;
    BUNRUI_INF *grown =
        static_cast<BUNRUI_INF *>(ReAllocPtr(s.pImportAlbumBunrui, sizeof(BUNRUI_INF) * size_t(before + 1)));
    if (!grown) {
        KZMessage(L"アルバムの自動作成に失敗しました");
        return -1;
    }
    s.pImportAlbumBunrui = grown;
    for (int k = s.nImportAlbumBunrui; k <= before; ++k) grown[k] = BUNRUI_INF{};
    int ok = (index < 0 || index >= g.nAbm) ? AddNewAlbum(owner, nullptr) : InsertNewAlbum(owner, index, nullptr);
    if (!ok || g.nAbm != before + 1) {
        KZMessage(L"アルバムの自動作成に失敗しました");
        return -1;
    }
    int i = (index < 0 || index >= g.nAbm - 1) ? g.nAbm - 1 : index;
    for (int k = g.nAbm - 1; k > i; --k) grown[k] = grown[k - 1];
    grown[i] = BUNRUI_INF{};
    s.nImportAlbumBunrui = g.nAbm;
    ABM_WND *a = Album(i);
    LoadAlbumProfile(a, 0, 0, 0);
    LOGFONTW lf{};
    if (!GetPrivateProfileStructW(L"CreatAbm", L"AbmTxtF", &lf, sizeof lf, g.szBksProf) &&
        !GetPrivateProfileStructW(L"common", L"AbmTxtF", &lf, sizeof lf, g.szProfile))
        GetDefAbmTxtFont(&lf);
    a->AbmTxtF = lf;
    SetCreatAbmDefaults(a);
    if (title) lstrcpynW(a->szName, title[0] ? title : L"空白", int(std::size(a->szName)));
    ApplyCreatAbmLayout(a);
    if (nFrames >= 0) SetAbmFrameCount(owner, a, nFrames, 0);
    SaveAlbumProfile(a, 1, 0, 1);
    SaveToAlbumProfile(owner, a);
    CreateDefaultAlbumCovers(a);
    SetCreatAbmCover(a);
    SaveAbmSettingsToBksProf(a);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return i;
}

bool InsertImportFile(HWND owner, const wchar_t *file, int album, int frame, int bForceCopy)
{
    wchar_t f[MAX_PATH];
    lstrcpynW(f, file, MAX_PATH);
    // The insertion works on frames in memory; an album without window has them loaded here
    // and written back when the import is done with it.
    ABM_WND *a = Album(album);
    if (!a->lpFrame && !LoadAlbumProfile(a, 0, 1, 0)) return false;
    return InsertFileToFrame(owner, f, Album(album), frame, 0, g_import.bBrowse && !bForceCopy ? 1 : 0, 0) != 0;
}

namespace {

// One photo into the album at *frame; the name it went in under, empty when skipped.
std::wstring InsertPhoto(HWND owner, const wchar_t *fileName, const wchar_t *jpName, const wchar_t *picDir,
                         const wchar_t *workDir, int option, int album, int *frame, bool bunrui)
{
    wchar_t src[MAX_PATH], used[MAX_PATH], info[MAX_PATH];
    if (!Join(picDir, fileName, src) || CheckFileExistence(src) != 1) {
        ++ImportState().nImportMissing;
        return L"";
    }

    const bool jp = option == 2 && jpName && jpName[0];
    const wchar_t *name = jp ? jpName : fileName;
    if (jp) {
        if (!Join(workDir, jpName, used)) return L"";
        CopyFileW(src, used, FALSE);
        WithExtension(used, L"XML", info);
        if (bunrui) {
            wchar_t back[MAX_PATH];
            WithExtension(used, L"XML_BACK", back);
            MoveFileExW(info, back, MOVEFILE_REPLACE_EXISTING);
            wcscpy(info, back);
        }
    } else {
        wcscpy(used, src);
        wchar_t base[MAX_PATH];
        if (!Join(workDir, fileName, base)) return L"";
        WithExtension(base, L"XML", info);
    }
    bool ok = InsertAt(owner, used, album, *frame);
    if (jp) DeleteFileW(used);
    if (!ok) return L"";
    wchar_t target[MAX_PATH] = {};
    GetFrameXmlPath(Album(album), *frame, target);
    if (target[0]) {
        if (CheckFileExistence(target) == 1) DeleteFileW(target);
        CopyFileW(info, target, FALSE);
    }
    DeleteFileW(info);
    ++*frame;
    // The frame's picture name is what the album knows the photo by.
    wchar_t pic[MAX_PATH] = {};
    GetFrameFilePath(Album(album), *frame - 1, pic);
    return pic[0] ? GetFileName(pic) : name;
}

void CopyDrawingToDraFolder(const wchar_t *drawing, const wchar_t *photoInfo, int album)
{
    if (!drawing || !photoInfo) return;
    wchar_t dra[MAX_PATH] = L"_DRA_\\";
    GetAbmFilePath(Album(album), dra);
    CreateDirectoryW(dra, nullptr);
    const wchar_t *name = GetFileName(drawing);
    wchar_t target[MAX_PATH];
    swprintf(target, MAX_PATH, L"%ls%ls", dra, name);
    wchar_t base[MAX_PATH], ext[MAX_PATH] = L"";
    lstrcpynW(base, name, MAX_PATH);
    if (wchar_t *dot = wcsrchr(base, L'.')) {
        wcscpy(ext, dot);
        *dot = 0;
    }
    for (int n = 1; CheckFileExistence(target) == 1; ++n) swprintf(target, MAX_PATH, L"%ls%ls変更名%d%ls", dra, base, n, ext);
    if (wcscmp(GetFileName(target), name)) {
        wchar_t from[MAX_PATH], to[MAX_PATH];
        swprintf(from, MAX_PATH, L"%ls/%ls", L"_DRA_", name);
        swprintf(to, MAX_PATH, L"%ls/%ls", L"_DRA_", GetFileName(target));
        KXModifySanKouXmlInfo(photoInfo, from, to);
    }
    CopyFileW(drawing, target, FALSE);
}

// One drawing of the photo inserted as `photoName`.
void ImportDrawing(HWND owner, const wchar_t *n, const wchar_t *j, const wchar_t *draDir, const wchar_t *workDir,
                   int option, const std::wstring &photoName, int album, int *frame)
{
    wchar_t src[MAX_PATH], dir[MAX_PATH] = {};
    if (!Join(draDir, n, src) || CheckFileExistence(src) != 1) {
        ++ImportState().nImportMissing;
        return;
    }
    GetAbmDir(Album(album), dir);
    const bool jp = option == 2 && j && j[0];
    const wchar_t *d = jp ? j : n;
    wchar_t pi[MAX_PATH], link[MAX_PATH], di[MAX_PATH], tmp[MAX_PATH];
    if (!Join(dir, photoName.c_str(), tmp)) return;
    WithExtension(tmp, L"XML", pi);
    // The link names the photo by the name it has in the album, a TIFF photo's extension included.
    lstrcpynW(link, photoName.c_str(), MAX_PATH);
    if (!Join(dir, d, tmp)) return;
    WithExtension(tmp, L"XML", di);
    const bool folderEdition = IsDrawingFolderEdition();
    if (CheckFileExistence(di) == 1) {
        KXSankouzuDel(pi, d);
        if (!folderEdition) KXSankouzuSet(pi, link, di, d);
        return;
    }
    if (jp) {
        wchar_t copy[MAX_PATH];
        if (!Join(workDir, j, copy)) return;
        CopyFileW(src, copy, FALSE);
        wcscpy(src, copy);
    }
    wchar_t title[SANKOU_INF_VALUE_UNITS] = {}, reserve[SANKOU_INF_VALUE_UNITS] = {}, wi[MAX_PATH];
    if (Join(workDir, d, tmp)) {
        WithExtension(tmp, L"XML", wi);
        KXSankouzuInfGet(wi, title, reserve);
    }
    if (folderEdition) {
        if (!g_import.bBrowse) CopyDrawingToDraFolder(src, pi, album);
    } else if (!InsertAt(owner, src, album, *frame)) {
        return;
    }
    KXSankouzuDel(pi, d);
    DeleteFileW(di);
    if (!folderEdition) {
        KXSankouzuSet(pi, link, di, d);
        KXSankouzuInfSet(di, title, reserve);
        ++*frame;
    }
}

void TitleCountAlbum(int j, unsigned first, unsigned last)
{
    ABM_WND *a = Album(j);
    swprintf(a->szName, 128, L"シリアル番号 %lu ～ %lu", static_cast<unsigned long>(first), static_cast<unsigned long>(last));
    SaveToAlbumProfile(nullptr, a);
}

int GetBunruiRank(const BUNRUI_INF &b)
{
    const IMPORT_STATE &s = g_import;
    for (int i = 0; i < s.nImportBunruiList; ++i) {
        const BUNRUI_INF &r = s.pImportBunruiList[i];
        if (!wcscmp(r.写真_大分類, b.写真_大分類) && !wcscmp(r.写真区分, b.写真区分) && !wcscmp(r.工種, b.工種) &&
            !wcscmp(r.種別, b.種別) && !wcscmp(r.細別, b.細別))
            return i;
    }
    return s.nImportBunruiList;
}

int FindAlbumSlotForBunrui(int *count, const BUNRUI_INF &b)
{
    const IMPORT_STATE &s = g_import;
    int r = GetBunruiRank(b), i = 0;
    *count = 0;
    for (; i < g.nAbm; ++i) {
        int ri = i < s.nImportAlbumBunrui ? GetBunruiRank(s.pImportAlbumBunrui[i]) : s.nImportBunruiList;
        if (ri == r) ++*count;
        if (r < ri) break;
    }
    return i;
}

void NameBunruiAlbums(int a, int n, int level, const BUNRUI_INF &b)
{
    const wchar_t *chain4[] = {b.細別, b.種別, b.工種, b.写真区分, b.写真_大分類};
    const wchar_t *const *chain = chain4;
    int len = 5;
    if (level == 3) chain = chain4 + 1, len = 4;
    else if (level == 2 || level == 5) chain = chain4 + 2, len = 3;
    else if (level == 1) chain = chain4 + 3, len = 2;
    const wchar_t *base = L"未設定";
    for (int i = 0; i < len; ++i)
        if (chain[i][0]) {
            base = chain[i];
            break;
        }
    for (int k = n; k >= 1; --k) {
        int idx = a - n + k;
        if (idx < 0 || idx >= g.nAbm) continue;
        wchar_t title[600];
        if (n == 1) lstrcpynW(title, base, 600);
        else swprintf(title, std::size(title), L"%ls（%d／%d）", base, k, n);
        wchar_t wide[600] = {};
        LCMapStringW(LOCALE_SYSTEM_DEFAULT, LCMAP_FULLWIDTH, title, -1, wide, 600);
        lstrcpynW(Album(idx)->szName, wide, 128);
        SaveToAlbumProfile(nullptr, Album(idx));
    }
}

bool NewBunruiAlbum(HWND owner, int slot, const BUNRUI_INF &b)
{
    int i = CreateImportAlbum(owner, slot);
    if (i < 0) return false;
    wchar_t dir[MAX_PATH];
    swprintf(dir, MAX_PATH, L"%ls\\%d", g.bks.szDataDir, i);
    const wchar_t *values[5] = {b.写真_大分類, b.写真区分, b.工種, b.種別, b.細別};
    WriteAlbumBunruiIni(dir, values);
    BUNRUI_INF &r = g_import.pImportAlbumBunrui[i];
    lstrcpynW(r.写真_大分類, b.写真_大分類, 255);
    lstrcpynW(r.写真区分, b.写真区分, 255);
    lstrcpynW(r.工種, b.工種, 255);
    lstrcpynW(r.種別, b.種別, 255);
    lstrcpynW(r.細別, b.細別, 255);
    return true;
}

void FreeGroups(BUNRUI_INF *groups, int n)
{
    for (int g2 = 0; groups && g2 < n; ++g2) {
        BUNRUI_INF &b = groups[g2];
        for (int p = 0; b.pPhotoList && p < b.nCount; ++p)
            if (b.pPhotoList[p].pSankouzuList) GlobalFree(b.pPhotoList[p].pSankouzuList);
        if (b.pPhotoList) GlobalFree(b.pPhotoList);
    }
    if (groups) GlobalFree(groups);
}

} // namespace

IMPORT_STATE &ImportState() { return g_import; }

namespace {
int g_importAlbumPhotoLimit = 800;
}
int ImportAlbumPhotoLimit() { return g_importAlbumPhotoLimit; }
void SetImportAlbumPhotoLimitForTests(int n) { g_importAlbumPhotoLimit = n > 0 ? n : 800; }

void FreeImportLists()
{
    IMPORT_STATE &s = g_import;
    FreePtr(&s.pImportMedia);
    s.nImportMedia = 0;
    if (s.pImportBunruiList) FreeGroups(s.pImportBunruiList, 0);
    s.pImportBunruiList = nullptr;
    s.nImportBunruiList = 0;
    FreePtr(&s.pImportAlbumBunrui);
    s.nImportAlbumBunrui = 0;
}

BOOL WriteAlbumBunruiIni(const wchar_t *albumDir, const wchar_t *const values[5])
{
    wchar_t ini[MAX_PATH];
    swprintf(ini, MAX_PATH, L"%ls\\kphotoInf.ini", albumDir);
    HANDLE h = CreateFileW(ini, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    DWORD put = 0;
    WriteFile(h, "[ALBUMXML]\r\n", 12, &put, nullptr);
    CloseHandle(h);
    g.bDataWritable = 1;
    for (int i = 0; i < 5; ++i) {
        if (!values[i] || !values[i][0]) continue;
        wchar_t key[4];
        swprintf(key, 4, L"%d", i);
        SetProfileString(L"ALBUMXML", key, values[i], ini);
    }
    return TRUE;
}

int CreateCountAlbumsFromImport(HWND owner, int, int nPerAlbum, const wchar_t *picDir, const wchar_t *workDir,
                                const wchar_t *draDir, int option)
{
    IMPORT_STATE &s = g_import;
    // Each album's set-up shows the wait cursor; the caller's comes back at the end.
    const HCURSOR prior = GetCursor();
    if (nPerAlbum < 1) nPerAlbum = 1;
    // Each medium starts a new album.
    int album = -1, k = 0;
    unsigned first = 0, last = 0;
    bool recorded = false;
    const int n = KXGetPhotoCount(s.nImportMediaNo);
    StartProgress(nullptr, n > 0 ? n : 1, 0);
    unsigned next = 0;
    wchar_t kj[MAX_PATH];
    {
        wchar_t t[MAX_PATH];
        GetTempPathW(MAX_PATH, t);
        swprintf(kj, MAX_PATH, L"%lskjbunrui.ini", t);
    }
    for (int i = 0; i < n; ++i) {
        if (album < 0 || k >= nPerAlbum) {
            if (album >= 0 && recorded) {
                TitleCountAlbum(album, first, last);
                DestroyAlbumWindow(album);
                recorded = false;
            }
            if (album >= 0) Sleep(10);
            if (CreateImportAlbum(owner, -1) < 0) {
                album = -1;
                break;
            }
            album = g.nAbm - 1;
            k = 0;
            s.nImportFrame = 0;
        }
        unsigned current = next;
        wchar_t file[260] = {}, jp[260] = {};
        next = KXXmlRead3(&current, file, s.nImportMediaNo, jp);
        if (!recorded) first = last = current, recorded = true;
        else last = current;
        std::wstring name = InsertPhoto(owner, file, jp, picDir, workDir, option, album, &s.nImportFrame, false);
        if (!name.empty()) {
            ++k;
            StepProgress(i);
            DeleteFileW(kj);
            int drawings = KXXmlRead4(current);
            for (int l = 0; l < drawings; ++l) {
                wchar_t key[16], dn[260] = {}, dj[260] = {};
                swprintf(key, 16, L"N[%d]", l);
                GetPrivateProfileStringW(L"SANKOUZU", key, L"", dn, 260, kj);
                swprintf(key, 16, L"JN[%d]", l);
                GetPrivateProfileStringW(L"SANKOUZU", key, L"", dj, 260, kj);
                ImportDrawing(owner, dn, dj, draDir, workDir, option, name, album, &s.nImportFrame);
            }
        }
        if (next == 0) break;
    }
    // The medium's last album is named and tidied once it holds a photo.
    if (album >= 0) {
        if (recorded && k > 0) {
            TitleCountAlbum(album, first, last);
            TidyAlbumCmdProc(owner, Album(album));
        }
        DestroyAlbumWindow(album);
        Sleep(10);
    }
    ReleaseImportAlbums();
    EndProgress();
    SetCursor(prior);
    return g.nAbm;
}

int CreateBunruiAlbumsFromImport(HWND owner, int, int level, const wchar_t *picDir, const wchar_t *workDir,
                                 const wchar_t *draDir, int option)
{
    IMPORT_STATE &s = g_import;
    const HCURSOR prior = GetCursor();
    BUNRUI_INF *groups = nullptr;
    int n = KXGetBunruiInfo(level, s.nImportMediaNo, &groups);
    int total = 0;
    for (int i = 0; i < n; ++i) total += groups[i].nCount;
    StartProgress(nullptr, total > 0 ? total : 1, 0);
    int p = 0, lastFilled = -1, handled = 0;
    int left = total;  // photos not yet taken in, told to the user when an album cannot be made
    bool stopped = false;
    for (int gi = 0; gi < n && !stopped; ++gi, ++handled) {
        BUNRUI_INF &b = groups[gi];
        DestroyAlbumWindow(lastFilled);
        int c = 0;
        int slot = FindAlbumSlotForBunrui(&c, b);
        int album, groupAlbums;
        if (c > 0) {
            album = slot - 1;
            groupAlbums = c;
        } else {
            if (!NewBunruiAlbum(owner, slot, b)) {
                stopped = true;
                break;
            }
            album = slot;
            groupAlbums = 1;
            NameBunruiAlbums(album, 1, level, b);
        }
        for (int ph = 0; b.pPhotoList && ph < b.nCount; ++ph) {
            BUNRUI_PHOTO &photo = b.pPhotoList[ph];
            wchar_t src[MAX_PATH];
            if (Join(picDir, photo.写真ファイル名, src) && CheckFileExistence(src) == 1) {
                if (s.pImportAlbumBunrui[album].nCount >= ImportAlbumPhotoLimit()) {
                    DestroyAlbumWindow(album);
                    if (!NewBunruiAlbum(owner, album + 1, b)) {
                        stopped = true;
                        break;
                    }
                    ++album;
                    ++groupAlbums;
                    NameBunruiAlbums(album, groupAlbums, level, b);
                }
                BUNRUI_INF &rec = s.pImportAlbumBunrui[album];
                std::wstring name = InsertPhoto(owner, photo.写真ファイル名, photo.写真ファイル日本語名, picDir, workDir, option,
                                                album, &rec.nWork, true);
                if (!name.empty()) {
                    ++rec.nCount;
                    for (int d = 0; photo.pSankouzuList && d < photo.nSankouzuCount; ++d)
                        ImportDrawing(owner, photo.pSankouzuList[d].参考図ファイル名, photo.pSankouzuList[d].参考図ファイル日本語名,
                                      draDir, workDir, option, name, album, &s.pImportAlbumBunrui[album].nWork);
                }
                lastFilled = album;
            }
            --left;
            StepProgress(p++);
        }
    }
    FreeGroups(groups, n);
    DestroyAlbumWindow(lastFilled);
    ReleaseImportAlbums();
    EndProgress();
    SetCursor(prior);
    if (stopped && left > 0) {
        // What came in stays; the user learns how much did not.
        wchar_t text[200];
        swprintf(text, std::size(text), L"アルバムを作成できなかったため、写真 %d 枚を取り込めませんでした。", left);
        KZMessage(text);
    }
    return handled;
}
