// Viewer output and slide-show output: the chosen albums, the program in viewer mode, its
// design packs and adjusted settings written into an empty folder beside "VISTOREL.EXE".
#include "main/composer/viewer_output.h"
#include "main/composer/composer_commands.h"
#include "main/albumwindow/album_open.h"
#include "main/design/design_packs.h"
#include "main/kjwizard/kjwiz_design.h"
#include "main/menus/design_pack.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/entry/bks_selection.h"
#include "main/startup/app_log.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/abm_transfer_io.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/netprof_file.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/album_profile/album_profile.h"
#include "shared/caldrix.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/records_util.h"
#include "shared/tremmel.h"
#include <shlobj.h>
#include <algorithm>
#include <cwchar>
#include <string>

namespace {

constexpr UINT kAskRoom = 1459, kMsgNotWritable = 1780, kMsgNotEmpty = 1735, kMsgProgramFolder = 1707,
               kAskSaveTo = 1444, kMsgHasData = 1722, kMsgNoRoom = 1407, kAskOthers = 2023, kDoneViewer = 1203,
               kDoneSlide = 1205, kMsgCopyFailed = 1640, kMsgLockFailed = 32715, kMsgNoLauncher = 2102,
               kMsgAlbumCopyFailed = 2103, kDlgOk = 16013, kDlgCancel = 16014;
constexpr wchar_t kBksInUse[] = L"この本棚は他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。";
constexpr wchar_t kAbmInUse[] = L"このアルバムは他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。";
constexpr wchar_t kSettingsNotWritten[] = L"ビューワの設定ファイルを書き込めませんでした。";
constexpr wchar_t kChooseAlbums[] = L"アルバムを選択してください。", kCaption[] = L"ビューワ出力";

// The imaging library's codec files: not needed while every picture of the output is JPEG.
constexpr const wchar_t *kImagingDlls[] = {
    L"LFCAL15u.DLL", L"LFEPS15u.DLL", L"LFFAX15u.DLL", L"LFFPX15u.DLL", L"LFGIF15u.DLL", L"LFIMG15u.DLL",
    L"LFMSP15u.DLL", L"LFPCD15u.DLL", L"LFPSD15u.DLL", L"LFPCT15u.DLL", L"LFPCX15u.DLL", L"LFPNG15u.DLL",
    L"LFAVI15u.DLL", L"LFRAS15u.DLL", L"LFTGA15u.DLL", L"LFTIF15u.DLL", L"LFWFX15u.DLL", L"LFWMF15u.DLL",
    L"LFWPG15u.DLL", L"LTEFX15u.DLL", L"LTWND15u.DLL", L"LFANI15u.DLL", L"LFFLC15u.DLL", L"LFRAW15u.DLL",
    L"LFJBG15u.DLL", L"LVKRN15u.DLL", L"LVGL15u.DLL",  L"LFDXF15u.DLL", L"LFDWF15u.DLL", L"LFDWG15u.DLL",
    L"LFDRW15u.DLL", L"LFCGM15u.DLL", L"LFPLT15u.DLL", L"LFDGN15u.DLL", L"LFAWD15u.DLL", L"LFLMA15u.DLL",
    L"LFLMB15u.DLL", L"LFIFF15u.DLL", L"LFITG15u.DLL", L"LFPNM15u.DLL", L"LFXBM15u.DLL", L"LFXPM15u.DLL",
    L"LFCUT15u.DLL", L"LFXWD15u.DLL", L"LFFPX7.DLL",   L"LFKODAK.DLL",
};
static_assert(std::size(kImagingDlls) == 46);

// Media kinds that need no codec of their own besides JPEG: movies, links to pages, documents.
constexpr unsigned kCodecFreeKinds[] = {6, 59, 4097, 4103, 4106};

// The program folder's folders the copy takes (SNDEFCT for the viewer output only).
constexpr const wchar_t *kCopiedFolders[] = {L"SNDEFCT", L"TRANS", L"Microsoft.VC80.CRT"};

ABM_WND *AlbumAt(int i) { return i >= 0 && i < g.nAbm ? static_cast<ABM_WND *>(g.lpAbm) + i : nullptr; }

std::wstring Join(const std::wstring &a, const std::wstring &b) { return a + L"\\" + b; }

std::wstring BareOf(const wchar_t *name)
{
    std::wstring bare = GetFileName(name);
    const size_t dot = bare.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) bare.resize(dot);
    return bare;
}

// The files a frame keeps under its picture's bare name: memo, photo information, drawing
// links, sound.
bool IsCompanionName(const wchar_t *name)
{
    const wchar_t *ext = GetFileExtension(name);
    for (const wchar_t *e : {L"txt", L"rtf", L"nsd", L"mpp", L"xls", L"xml", L"wav", L"mp3", L"wma", L"mid"})
        if (ext && !_wcsicmp(ext, e)) return true;
    return false;
}

// True when the folder holds a file of the path's base name with any extension: a linked
// picture brought in under it would take that file's name, or its companions' names. With
// `ownCompanions` the frame's own memo and information files of that name (a browsed
// bookshelf keeps them in the album folder) do not count.
bool BaseNameTaken(const wchar_t *path, bool ownCompanions = false)
{
    std::wstring pattern = path;
    const size_t slash = pattern.find_last_of(L'\\');
    const size_t dot = pattern.find_last_of(L'.');
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) pattern.resize(dot);
    pattern += L".*";
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool taken = false;
    do taken = !ownCompanions || (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsCompanionName(fd.cFileName);
    while (!taken && FindNextFileW(h, &fd));
    FindClose(h);
    return taken;
}

// The place of a linked picture in the album copy: its own name when nothing of the copy has
// that base name (with names kept: nothing but the frame's own companions, and no other frame
// of the album names a picture of it), else a numbered name ("name(2).ext") whose base name
// nothing has: no file of the copy is ever written over, by the picture or by its companions.
bool FreePlaceInCopy(wchar_t *target, bool ownCompanions = false)
{
    if (!BaseNameTaken(target, ownCompanions)) return true;
    const std::wstring path = target;
    const wchar_t *name = GetFileName(path.c_str());
    const wchar_t *dot = wcsrchr(name, L'.');
    if (dot == name) dot = nullptr;
    const std::wstring stem = path.substr(0, size_t((dot ? dot : name + wcslen(name)) - path.c_str()));
    const std::wstring ext = dot ? std::wstring(dot) : std::wstring();
    for (int i = 2; i < 100000; ++i) {
        const std::wstring cand = stem + L"(" + std::to_wstring(i) + L")" + ext;
        if (cand.size() >= MAX_PATH) return false;
        if (!BaseNameTaken(cand.c_str())) {
            wmemcpy(target, cand.c_str(), cand.size() + 1);
            return true;
        }
    }
    return false;
}

// The albums selected on the shelf, the focused one counting as selected, in shelf order.
std::vector<int> SelectedAlbums()
{
    std::vector<int> out;
    for (int i = 0; i < g.nAbm; ++i)
        if (i == g.bks.nFocusAbm || IsAlbumSelected(i)) out.push_back(i);
    return out;
}

bool BoxShelf() { return g.bks.nSyncType == 3 && g.bks.nSyncFolder == 1; }
bool CloudShelf() { return g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4; }

// The guards of a cloud-synchronised bookshelf; false when the step failed (the step said why).
bool BoxLock() { return !BoxShelf() || BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) >= 0; }
bool BoxUnlock() { return !BoxShelf() || BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) >= 0; }
bool CloudOk() { return !CloudShelf() || CheckCloudSyncRunning(); }

std::wstring FormatText(UINT id, ...)
{
    wchar_t text[2048];
    va_list args;
    va_start(args, id);
    _vsnwprintf(text, 2047, LoadMyString(g.hInst, id), args);
    va_end(args);
    text[2047] = 0;
    return text;
}

bool IsJpegOrCodecFree(unsigned kind)
{
    if (IsJpegFormat(int(kind))) return true;
    return std::find(std::begin(kCodecFreeKinds), std::end(kCodecFreeKinds), kind) != std::end(kCodecFreeKinds);
}

double FileMB(const std::wstring &path) { return double(GetFileLen(path.c_str())) / 1048576.0; }

double FolderMB(const std::wstring &path)
{
    double mb = 0;
    int files = 0;
    return CheckFileExistence(path.c_str()) == 2 && GetFileSizeUnderDir(path.c_str(), &mb, &files) ? mb : 0;
}

std::vector<std::wstring> Entries(const std::wstring &dir, bool folders)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(Join(dir, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        const bool isDir = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isDir != folders || !wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        out.push_back(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

// The design files the copy carries: the target name and the file its resolver gives.
struct DesignFile {
    const wchar_t *target;  // null: the bookend, named by its source's extension
    const wchar_t *key;
    BOOL (*resolve)(wchar_t *out);
};
BOOL ResolveKjWiz(wchar_t *out) { return GetKjWizResourceFile(out) != 0; }
BOOL ResolveAlbum(wchar_t *out) { return GetAlbumDesignFileName(out) != 0; }
constexpr DesignFile kDesignFiles[] = {
    {L"RESBKS.GPT", L"bksres", GetBookshelfDesignFileName}, {L"RESABM.GPT", L"abmres", ResolveAlbum},
    {nullptr, L"BkEnd", GetVBookendFileName},                 {L"RESMS.GPT", L"msres", GetMsResourceFile},
    {L"RESPC.GPT", L"pcres", GetPcResourceFile},             {L"RESWIZ.GPT", L"wizres", GetWizardDesignFileName},
    {L"RESKJWIZ.GPT", L"kjwizres", ResolveKjWiz},
};

// One run of the output with everything its end steps give back.
struct Run {
    HWND owner;
    bool slide;
    int *added = nullptr;
    int nAdded = 0;
    SEL_BKS_INFO *list = nullptr;  // from the selection tree
    SEL_BKS_INFO ownBks = {};      // the slide show's one album
    SEL_ABM_INFO ownAbm = {};
    bool ownList = false;
    bool locked = false;
    bool onlyJpeg = true;
    std::wstring message;          // shown as an error when the output did not succeed
    std::wstring out;
    double totalMB = 0;

    SEL_BKS_INFO *First() { return ownList ? &ownBks : list; }
    int AlbumCount()
    {
        int n = 0;
        for (SEL_BKS_INFO *b = First(); b; b = b->pNext)
            for (SEL_ABM_INFO *a = b->pAbm; a; a = a->pNext) ++n;
        return n;
    }
};

// Reads the album's profile for its size and the kinds of its pictures.
double AlbumMB(Run &r, const wchar_t *albumFolder)
{
    double mb = 0;
    ALBUMPROFILEHDRG9 hdr;
    std::vector<ABM_PROFILE_FRAME> frames;
    if (ReadAbmProfileFile(Join(albumFolder, L"MMalbum").c_str(), &hdr, &frames)) {
        for (const ABM_PROFILE_FRAME &f : frames) {
            if (!f.frame.szFile[0]) continue;
            const bool linked = f.frame.nKind == ABM_KIND_LINK;
            const std::wstring path = linked ? std::wstring(f.frame.szFile) : Join(albumFolder, f.frame.szFile);
            if (linked) mb += FileMB(path);
            if (r.onlyJpeg && !IsJpegOrCodecFree(GetMediaFileType(path.c_str()))) r.onlyJpeg = false;
        }
    }
    return mb + FolderMB(albumFolder);
}

double EstimateMB(Run &r)
{
    ProgressScope progress(nullptr, 100, 0);
    StepProgress(0);
    double mb = 0;
    const int n = std::max(r.AlbumCount(), 1);
    int k = 0;
    for (SEL_BKS_INFO *b = r.First(); b; b = b->pNext)
        for (SEL_ABM_INFO *a = b->pAbm; a; a = a->pNext, ++k) {
            mb += AlbumMB(r, a->szPath);
            StepProgress((k * 90 + 90) / n);
        }
    const std::wstring program = g.szInstallDir;
    if (!r.slide) mb += FolderMB(Join(program, L"COVER\\BOX"));
    for (const std::wstring &d : Entries(program, true))
        if (!_wcsicmp(d.c_str(), L"TRANS")) mb += FolderMB(Join(program, d));
    for (const std::wstring &f : Entries(program, false))
        if (!IsExcludedFromViewer(f.c_str(), r.onlyJpeg)) mb += FileMB(Join(program, f));
    for (const DesignFile &d : kDesignFiles) {
        wchar_t path[MAX_PATH] = L"";
        if (d.resolve(path)) mb += FileMB(path);
    }
    StepProgress(100);
    return mb;
}

// Asks for the output folder until one is accepted; false when the user cancels.
bool ChooseFolder(Run &r)
{
    for (;;) {
        wchar_t folder[MAX_PATH] = L"";
        BeginModal();
        BROWSEINFOW bi = {};
        bi.hwndOwner = r.owner;
        bi.lpszTitle = L"出力先フォルダを選択してください。";
        bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
        bi.lpfn = CenteredFolderBrowseProc;  // centred and captioned, nothing preselected
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
        const bool chosen = pidl && SHGetPathFromIDListW(pidl, folder);
        if (pidl) CoTaskMemFree(pidl);
        EndModal(r.owner);
        if (!chosen) return false;
        if (!CheckDirExistence(folder, 1) && GetLastError() != ERROR_ACCESS_DENIED) {
            ShowErrorMessage(r.owner, kMsgNotWritable);
            continue;
        }
        if (!IsFolderEmpty(folder)) {
            ShowErrorMessage(r.owner, kMsgNotEmpty);
            continue;
        }
        if (!_wcsicmp(folder, g.szAppDataDir)) {
            ShowErrorMessage(r.owner, kMsgProgramFolder);
            continue;
        }
        wchar_t longPath[MAX_PATH];
        GetLongPath(folder, longPath);
        if (!ShowQuestion3(r.owner, FormatText(kAskSaveTo, longPath).c_str(), nullptr, 0)) return false;
        SetProfileString(L"common", L"ViewerDir", folder, g.szBksProf);
        if (CheckFileExistence(Join(folder, L"data").c_str())) {
            ShowErrorMessage(r.owner, kMsgHasData);
            continue;
        }
        r.out = folder;
        return true;
    }
}

bool CopyOne(Run &r, const std::wstring &from, const std::wstring &to)
{
    if (CopyFileW(from.c_str(), to.c_str(), FALSE)) return true;
    ShowErrorMessage3(r.owner, FormatText(kMsgCopyFailed, from.c_str(), to.c_str()).c_str(), nullptr, 0);
    return false;
}

// One value of a settings file of the copy ("Profile.dat", "BKSPROF.DAT"). These files are the
// output's, not the data folder's: they are written where the data folder is read-only too, a
// copied read-only file is made writable first, and a write that fails stops the output, which
// would otherwise start with the user's own settings. No text removes the key (or, without a
// key, the section).
bool SetCopySetting(Run &r, const wchar_t *section, const wchar_t *key, const wchar_t *text, const std::wstring &path)
{
    const wchar_t *file = path.c_str();
    bool ok = true;
    if (CheckFileExistence(file) == 0) {
        static const BYTE bom[2] = {0xFF, 0xFE};
        ok = SaveFile(file, bom, 2, nullptr, nullptr) != 0;
    } else {
        SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
        ok = IsUnicodeTextFile(file) || AnsiFile2UnicodeFile(file, file);
    }
    if (ok && !text) {
        wchar_t v[64] = {};
        const bool absent = key ? GetPrivateProfileStringW(section, key, L"\x1", v, 2, file) == 1 && v[0] == 1
                                : GetPrivateProfileStringW(section, nullptr, L"", v, 64, file) == 0;
        if (absent) return true;
    }
    if (ok) ok = WritePrivateProfileStringW(section, key, text, file) != 0;
    if (!ok) ShowErrorMessage3(r.owner, kSettingsNotWritten, file, 0);
    return ok;
}

bool SetCopySetting(Run &r, const wchar_t *section, const wchar_t *key, int value, const std::wstring &path)
{
    return SetCopySetting(r, section, key, std::to_wstring(value).c_str(), path);
}

// The program files, its folders and the adjusted settings and designs in "viewer".
bool CopyProgram(Run &r, const std::wstring &viewer)
{
    const std::wstring program = g.szInstallDir;
    double kb = 0;
    auto step = [&] { StepProgress(r.totalMB > 0 ? int(std::min(100.0, kb * 100 / 1024 / r.totalMB)) : 0); };
    for (const std::wstring &d : Entries(program, true)) {
        bool wanted = false;
        for (const wchar_t *name : kCopiedFolders)
            wanted = wanted || (!_wcsicmp(d.c_str(), name) && !(r.slide && !_wcsicmp(name, L"SNDEFCT")));
        if (!wanted) continue;
        if (!RecursiveCopy(Join(program, d).c_str(), Join(viewer, d).c_str(), TRUE)) {
            ShowErrorMessage3(r.owner, FormatText(kMsgCopyFailed, Join(program, d).c_str(), Join(viewer, d).c_str()).c_str(),
                              nullptr, 0);
            return false;
        }
        kb += FolderMB(Join(viewer, d)) * 1024;
        step();
    }
    for (const std::wstring &f : Entries(program, false)) {
        if (IsExcludedFromViewer(f.c_str(), r.onlyJpeg)) continue;
        std::wstring from = Join(program, f);
        if (!_wcsicmp(f.c_str(), L"Profile.dat") && CheckFileExistence(g.szProfile) == 1) from = g.szProfile;
        const std::wstring name = !_wcsicmp(f.c_str(), L"VBANNER") ? L"BANNER" : !_wcsicmp(f.c_str(), L"VPLATE") ? L"PLATE" : f;
        if (!CopyOne(r, from, Join(viewer, name))) return false;
        kb += double(GetFileLen(from.c_str())) / 1024;
        step();
    }
    // The program's settings as the copy starts with them.
    const std::wstring profile = Join(viewer, L"Profile.dat");
    if (CheckFileExistence(g.szProfile) == 1 && !CopyOne(r, g.szProfile, profile)) return false;
    for (const wchar_t *key : {L"Bookshelf_x1", L"Bookshelf_y1", L"Bookshelf_x2", L"Bookshelf_y2"})
        if (!SetCopySetting(r, L"common", key, 0, profile)) return false;
    if (g.set.menutype == 2 && !SetCopySetting(r, L"common", L"menutype", 1, profile)) return false;
    if (!SetCopySetting(r, L"smail", nullptr, nullptr, profile)) return false;
    if (r.slide && !SetCopySetting(r, L"SlideShow", L"AutoPlay", 1, profile)) return false;
    for (const DesignFile &d : kDesignFiles) {
        wchar_t source[MAX_PATH] = L"";
        if (!d.resolve(source) || CheckFileExistence(source) != 1) continue;
        std::wstring target = d.target ? d.target : std::wstring(L"bookend.") + GetFileExtension(source);
        if (!CopyOne(r, source, Join(viewer, target))) return false;
        if (!SetCopySetting(r, L"common", d.key, target.c_str(), profile)) return false;
    }
    if (!SetCopySetting(r, L"common", L"bViewerForPOMTREL", L"1", profile)) return false;
    if (!r.slide && CheckFileExistence(Join(program, L"COVER\\BOX").c_str()) == 2) {
        CreateDir(Join(viewer, L"COVER").c_str());
        double added = 0;
        if (!CopyFolderWithProgress(Join(program, L"COVER\\BOX").c_str(), Join(viewer, L"COVER\\BOX").c_str(), &added)) {
            ShowErrorMessage3(r.owner, FormatText(kMsgCopyFailed, Join(program, L"COVER\\BOX").c_str(),
                                                  Join(viewer, L"COVER\\BOX").c_str()).c_str(), nullptr, 0);
            return false;
        }
    }
    return true;
}

bool WriteLauncher(Run &r)
{
    HRSRC res = FindResourceW(g.hInst, L"VIEWERLAUNCHER", RT_RCDATA);
    HGLOBAL data = res ? LoadResource(g.hInst, res) : nullptr;
    const void *bytes = data ? LockResource(data) : nullptr;
    const DWORD size = res ? SizeofResource(g.hInst, res) : 0;
    const std::wstring path = Join(r.out, L"VISTOREL.EXE");
    if (bytes && size && SaveFile(path.c_str(), bytes, size, nullptr, nullptr)) return true;
    // Without its launcher the copy cannot be started: the output is not finished.
    ShowErrorMessage3(r.owner, FormatText(kMsgNoLauncher, path.c_str()).c_str(), nullptr, 0);
    return false;
}

// The boxes of the bookshelf's copy. A file that cannot be written fully is said and stops the
// output: the copy would otherwise show its albums without their boxes.
bool WriteBoxProfile(Run &r, const std::wstring &path, const SEL_BOX_INFO *boxes)
{
    const wchar_t *file = path.c_str();
    bool ok = DeleteFileW(file) || CheckFileExistence(file) == 0;
    auto put = [&](const wchar_t *section, const wchar_t *key, const std::wstring &text) {
        if (ok) ok = WritePrivateProfileStringW(section, key, text.c_str(), file) != 0;
    };
    put(L"VERSION", L"VER", L"7.0");
    int k = 0;
    for (const SEL_BOX_INFO *b = boxes; b; b = b->pNext) {
        const std::wstring section = L"BOX" + std::to_wstring(++k);
        put(section.c_str(), L"NAME", b->szName);
        put(section.c_str(), L"ABMCNT", std::to_wstring(b->nAbmCnt));
        put(section.c_str(), L"ABMFR", std::to_wstring(b->nAbmFr));
        put(section.c_str(), L"COLOR", std::to_wstring(b->crColor));
    }
    put(L"COMMON", L"BOXCNT", std::to_wstring(k));
    if (!ok) ShowErrorMessage3(r.owner, kSettingsNotWritten, file, 0);
    return ok;
}

bool CopyBookshelves(Run &r, int base)
{
    const int n = std::max(r.AlbumCount(), 1);
    int done = 0, i = 0;
    for (SEL_BKS_INFO *b = r.First(); b; b = b->pNext, ++i) {
        const std::wstring shelf = Join(r.out, i == 0 ? std::wstring(L"data") : L"data" + std::to_wstring(i));
        CreateDir(shelf.c_str());
        wchar_t dataDir[MAX_PATH] = L"", mngDir[MAX_PATH] = L"";
        GetBksDataDir(b->nBksNo, dataDir);
        GetBksDataMngDir(b->nBksNo, mngDir);
        if (CheckFileExistence(Join(dataDir, L"VURUD.XML").c_str()) == 1 &&
            !CopyOne(r, Join(dataDir, L"VURUD.XML"), Join(shelf, L"VURUD.XML")))
            return false;
        const std::wstring prof = Join(shelf, L"BKSPROF.DAT");
        if (CheckFileExistence(g.szBksProf) == 1 && !CopyOne(r, g.szBksProf, prof)) return false;
        wchar_t name[256] = L"";
        GetPrivateProfileStringW(L"common", L"bksname", L"", name, 256, Join(mngDir, L"BKSPROF.DAT").c_str());
        if (name[0] && !SetCopySetting(r, L"common", L"bksname", name, prof)) return false;
        if (!SetCopySetting(r, L"common", L"DataDir", nullptr, prof) ||
            !SetCopySetting(r, L"common", L"BksVal", nullptr, prof))
            return false;
        if (b->pBox && !WriteBoxProfile(r, Join(shelf, L"BOXPROF.DAT"), b->pBox)) return false;
        int j = 0;
        for (SEL_ABM_INFO *a = b->pAbm; a; a = a->pNext, ++j, ++done) {
            const std::wstring copy = Join(shelf, std::to_wstring(j));
            double kb = 0;
            if (!CopyFolderWithProgress(a->szPath, copy.c_str(), &kb)) {
                ShowErrorMessage3(r.owner, FormatText(kMsgAlbumCopyFailed, a->szPath).c_str(), nullptr, 0);
                return false;
            }
            const int keepNames = (g.bks.bBrowsing || g.bViewer) && b->nBksNo == g.bks.nActive;
            if (!CopyLinkedFramesIntoAlbumCopy(copy.c_str(), keepNames)) {
                ShowErrorMessage3(r.owner, FormatText(kMsgAlbumCopyFailed, a->szPath).c_str(), nullptr, 0);
                return false;
            }
            StepProgress((100 - base) * (done + 1) / n + base);
        }
    }
    return true;
}

// Every path back gives up what the output took: the album marks and locks of a shared
// bookshelf, the selection tree's bookshelf locks, the extended shelf selection.
int End(Run &r, int success)
{
    if (g.bShared) {
        if (!BoxLock()) return ReturnToBksSelection(r.owner), 0;
        for (int i : SelectedAlbums()) {
            ABM_WND *a = AlbumAt(i);
            if (!CloudOk()) return ReturnToBksSelection(r.owner), 0;
            if (IsAbmAvailable(a)) {
                if (!CloudOk()) return ReturnToBksSelection(r.owner), 0;
                SetAbmInUse(a, 0);
            }
        }
        if (!BoxUnlock()) return ReturnToBksSelection(r.owner), 0;
    }
    ReleaseXmlOutLocks();
    if (r.locked) {
        if (!BoxLock() || !CloudOk()) return ReturnToBksSelection(r.owner), 0;
        SetSharedBksLock(0);
        if (!BoxUnlock()) return ReturnToBksSelection(r.owner), 0;
    }
    if (IsProgressShown()) EndProgress();
    if (success) ShowInformation(r.owner, r.slide ? kDoneSlide : kDoneViewer);
    UnselectAlbumList(&r.added, &r.nAdded);
    if (!success && !r.message.empty()) ShowErrorMessage3(r.owner, r.message.c_str(), nullptr, 0);
    if (r.list) FreeSelectedBks(r.list);
    r.list = nullptr;
    ClearAlbumSelection();
    return success;
}

} // namespace

int IsExcludedFromViewer(const wchar_t *name, int bOnlyJpeg)
{
    if (!name || !_wcsicmp(name, L"addrbook.dat")) return 1;
    if (bOnlyJpeg)
        for (const wchar_t *dll : kImagingDlls)
            if (!_wcsicmp(name, dll)) return 1;
    const wchar_t *ext = GetFileExtension(name);
    for (const wchar_t *e : {L"dll", L"bin", L"dat", L"manifest"})
        if (ext && !_wcsicmp(ext, e)) return 0;
    for (const wchar_t *n : {L"VBANNER", L"VPLATE", L"POMTREL.EXE"})
        if (!_wcsicmp(name, n)) return 0;
    return 1;
}

int IsFolderEmpty(const wchar_t *folder)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(Join(folder, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 1;
    bool empty = true;
    do {
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) empty = false;
    } while (empty && FindNextFileW(h, &fd));
    FindClose(h);
    return empty ? 1 : 0;
}

int GetUnlockedAlbumList(int **ppList, int *pnCount)
{
    *ppList = nullptr;
    *pnCount = 0;
    std::vector<int> picked = SelectedAlbums();
    if (picked.empty())
        for (int i = 0; i < g.nAbm; ++i) picked.push_back(i);
    std::vector<int> unlocked;
    for (int i : picked)
        if (!ExistAbmPassword(AlbumAt(i))) unlocked.push_back(i);
    if (unlocked.empty()) return 1;
    *ppList = static_cast<int *>(AllocPtr(unlocked.size() * sizeof(int)));
    if (!*ppList) return 0;
    std::copy(unlocked.begin(), unlocked.end(), *ppList);
    *pnCount = int(unlocked.size());
    return 1;
}

int CopyRefDrawingsToAlbumFolder(const wchar_t *xmlPath, const wchar_t *albumFolder, const wchar_t *photoFolder)
{
    const std::wstring dra = Join(albumFolder, L"_DRA_");
    if (CheckFileExistence(dra.c_str()) != 2 && !CreateDirectoryW(dra.c_str(), nullptr)) return 0;
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, extras = nullptr;
    const int n = KXSanKouFileInfoGet(xmlPath, &names, &titles, &extras);
    auto freeList = [n](GLOBAL_STRING_ARRAY &list) {
        if (!list) return;
        for (int i = 0; i < n; ++i)
            if (list[i]) GlobalFree(list[i]);
        GlobalFree(list);
        list = nullptr;
    };
    // A listed drawing is named as the photo's information names it: by full path, or relative
    // to the folder the photo lies in (which for a linked photo is not the album's). Bringing
    // the listed file into the output is what this is for. An entry is named anew only once
    // its file is in "_DRA_"; one whose file is not there stays as it was.
    int result = 1;
    for (int i = 0; i < n; ++i) {
        if (!names || !names[i] || !names[i][0]) continue;
        const std::wstring name = names[i];
        const bool absolute = (name.size() > 2 && name[1] == L':' && (name[2] == L'\\' || name[2] == L'/')) ||
                              (name.size() > 1 && (name[0] == L'\\' || name[0] == L'/') && (name[1] == L'\\' || name[1] == L'/'));
        const std::wstring base = photoFolder && photoFolder[0] ? std::wstring(photoFolder)
                                                                 : std::wstring(xmlPath).substr(0, std::wstring(xmlPath).find_last_of(L'\\'));
        const std::wstring joined = absolute ? name : Join(base, name);
        wchar_t source[MAX_PATH];
        const DWORD len = GetFullPathNameW(joined.c_str(), MAX_PATH, source, nullptr);
        if (!len || len >= MAX_PATH || CheckFileExistence(source) != 1) {
            WriteDebugTrace(L"CopyRefDrawingsToAlbumFolder", (L"not there: " + name).c_str());
            continue;
        }
        wchar_t target[MAX_PATH];
        swprintf(target, MAX_PATH, L"%ls\\%ls", dra.c_str(), GetFileName(source));
        if (!GetUniqueFileName(target) || !CopyFileW(source, target, TRUE)) {
            WriteDebugTrace(L"CopyRefDrawingsToAlbumFolder", (L"not copied: " + name).c_str());
            result = 0;
            continue;
        }
        const std::wstring entry = std::wstring(L"_DRA_\\") + GetFileName(target);
        KXSanKouFileInfoDel(xmlPath, name.c_str());
        KXSanKouFileInfoSet(xmlPath, entry.c_str(), titles && titles[i] ? titles[i] : L"", extras && extras[i] ? extras[i] : L"");
    }
    freeList(names);
    freeList(titles);
    freeList(extras);
    return result;
}

int CopyLinkedFramesIntoAlbumCopy(const wchar_t *albumFolder, int bKeepNames)
{
    const std::wstring profile = Join(albumFolder, L"MMalbum");
    ALBUMPROFILEHDRG9 hdr;
    std::vector<ABM_PROFILE_FRAME> frames;
    // The profile is read whole and checked record by record: a length the file does not hold
    // refuses the profile before anything is written.
    if (!ReadAbmProfileFile(profile.c_str(), &hdr, &frames)) return CheckFileExistence(profile.c_str()) == 0;
    if (hdr.nNum < 0 || frames.size() != size_t(hdr.nNum)) return 0;
    bool changed = false, whole = true;
    for (ABM_PROFILE_FRAME &pf : frames) {
        ABM_FRAME &f = pf.frame;
        if (!f.szFile[0] || f.nKind != ABM_KIND_LINK) continue;
        const std::wstring source = f.szFile;
        wchar_t target[MAX_PATH];
        swprintf(target, MAX_PATH, L"%ls\\%ls", albumFolder, GetFileName(source.c_str()));
        // Another frame naming a picture of this bare name holds its companions.
        bool shared = false;
        for (const ABM_PROFILE_FRAME &other : frames)
            shared = shared || (&other != &pf && other.frame.szFile[0] &&
                                !_wcsicmp(BareOf(other.frame.szFile).c_str(), BareOf(target).c_str()));
        if (!FreePlaceInCopy(target, bKeepNames && !shared) || !CopyFileW(source.c_str(), target, TRUE)) {
            // The frame keeps its link, and the copy lacks the photo: the output is not whole.
            WriteDebugTrace(L"CopyLinkedFramesIntoAlbumCopy", (L"not copied: " + source).c_str());
            whole = false;
            continue;
        }
        f.nKind = GetMediaFileType(target);
        wcscpy_s(f.szFile, GetFileName(target));
        changed = true;
        wchar_t sound[MAX_PATH] = L"";
        if (!FindSoundFile(source.c_str(), sound)) {
            wcscpy_s(sound, source.c_str());
            ChangeFileExtension(sound, L"wav");
        }
        wchar_t soundTo[MAX_PATH];
        wcscpy_s(soundTo, target);
        ChangeFileExtension(soundTo, GetFileExtension(sound));
        if (!CopyFileW(sound, soundTo, FALSE)) SetFrameFlag(&f, FRMFLAG_SOUND, FALSE);
        auto companion = [&](const wchar_t *ext, wchar_t *to) {
            wchar_t from[MAX_PATH];
            wcscpy_s(from, source.c_str());
            ChangeFileExtension(from, ext);
            wcscpy_s(to, MAX_PATH, target);
            ChangeFileExtension(to, ext);
            return CopyFileW(from, to, FALSE) != 0;
        };
        wchar_t to[MAX_PATH];
        if (bKeepNames) {
            wchar_t xml[MAX_PATH];
            wcscpy_s(xml, target);
            ChangeFileExtension(xml, L"xml");
            const std::wstring photoFolder = source.substr(0, source.find_last_of(L'\\'));
            // The copy's own photo information of the picture (kept in the album folder) stays;
            // else the one beside the linked picture comes along.
            if (CheckFileExistence(xml) == 1 || companion(L"xml", to)) {
                // A photo that had to take a numbered name is named so by its information too.
                if (_wcsicmp(GetFileName(source.c_str()), GetFileName(target)) && KXxmCheck(xml) == 1)
                    KXPhotoInfoRename(xml, GetFileName(target));
                if (!CopyRefDrawingsToAlbumFolder(xml, albumFolder, photoFolder.c_str())) whole = false;
            }
        } else {
            if (!companion(L"txt", to)) SetFrameFlag(&f, FRMFLAG_MEMO, FALSE);
            companion(L"xml", to);
            companion(L"xls", to);
        }
    }
    if (changed && !WriteAbmProfileFile(profile.c_str(), g.szTempDir, hdr, frames)) return 0;
    return whole ? 1 : 0;
}

INT_PTR CALLBACK ViewerOutputDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        RECT wr;
        GetWindowRect(dlg, &wr);
        const int dpi = g.nDpi > 0 ? g.nDpi : 96, W = wr.right - wr.left, H = wr.bottom - wr.top;
        int *albums = nullptr, n = 0;
        GetUnlockedAlbumList(&albums, &n);
        std::vector<int32_t> list(albums, albums + n);
        FreePtr(&albums);
        CreateTremmel(g.szAppDataDir, g.bks.nActive, list.data(), int(list.size()), 50 * dpi / 96, 60 * dpi / 96,
                      W - 60 * dpi / 96, H - 160 * dpi / 96, dlg, TREMMEL_MODE_ALL);
        CenterWindow(dlg);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kDlgOk:
        case IDOK: {
            auto **out = reinterpret_cast<SEL_BKS_INFO **>(GetWindowLongPtrW(dlg, DWLP_USER));
            SEL_BKS_INFO *list = nullptr;
            if (!GetSelectedBks(&list) || !list || !list->pAbm) {
                if (list) FreeSelectedBks(list);
                MessageBoxW(dlg, kChooseAlbums, kCaption, MB_ICONWARNING | MB_OK);
                return TRUE;
            }
            *out = list;
            EndDialog(dlg, 1);
            return TRUE;
        }
        case kDlgCancel:
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY: DestoryTremmel(); return FALSE;
    }
    return FALSE;
}

int OutputWithViewerCmdProc(HWND owner, int bSlideShow)
{
    Run r{owner, bSlideShow != 0};
    SelectAlbumsInBoxes(1, &r.added, &r.nAdded);
    if (!r.slide) {
        if (g.bShared) {
            if (!BoxLock() || !CloudOk()) return ReturnToBksSelection(owner), 0;
            if (!IsBksUsedAlone()) {
                KZMessage(kBksInUse);
                return End(r, 0);
            }
            if (!CloudOk()) return ReturnToBksSelection(owner), 0;
            if (!SetSharedBksLock(1)) {
                ShowErrorMessage(owner, kMsgLockFailed);
                return End(r, 0);
            }
            r.locked = true;
            if (!BoxUnlock()) return ReturnToBksSelection(owner), 0;
        }
        for (int i = 0; i < g.nAbm; ++i)
            if (ABM_WND *a = AlbumAt(i); a && a->hWnd) DestroyWindow(a->hWnd);
        if (DialogBoxParamW(g.hInst, L"IDD_VIEWER_DIALOG", owner, ViewerOutputDlgProc, LPARAM(&r.list)) != 1 || !r.list)
            return End(r, 0);
    } else {
        ABM_WND *focus = AlbumAt(g.bks.nFocusAbm);
        if (!focus) return End(r, 0);
        if (!BoxLock() || !CloudOk()) return ReturnToBksSelection(owner), 0;
        if (!IsAbmAvailable(focus)) {
            KZMessage(kAbmInUse);
            return End(r, 0);
        }
        if (!BoxUnlock()) return ReturnToBksSelection(owner), 0;
        r.ownList = true;
        r.ownBks.nBksNo = g.bks.nActive;
        r.ownBks.pAbm = &r.ownAbm;
        r.ownAbm.nAbmNo = g.bks.nFocusAbm;
        swprintf(r.ownAbm.szPath, 260, L"%ls\\%d", g.bks.szDataDir, g.bks.nFocusAbm);
        if (focus->hWnd) DestroyWindow(focus->hWnd);
    }
    if (BoxShelf())
        for (SEL_BKS_INFO *b = r.First(); b; b = b->pNext)
            if (b->pAbm) BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, b->pAbm->nAbmNo);
    const unsigned long need = static_cast<unsigned long>(EstimateMB(r) + 1);
    r.totalMB = need;
    if (!ConfirmOperation3(owner, FormatText(kAskRoom, need).c_str(), nullptr, 0)) return End(r, 0);
    if (!ChooseFolder(r)) return End(r, 0);
    const double room = GetFreeDiskSpace(r.out.c_str());
    if (need > room) {
        r.message = FormatText(kMsgNoRoom, r.out[0], static_cast<unsigned long>(room + 0.5), need);
        return End(r, 0);
    }
    if (!IsFolderEmpty(r.out.c_str()) && !ShowQuestion(owner, kAskOthers)) return End(r, 0);
    StartProgress(nullptr, 100, 0);
    StepProgress(0);
    const std::wstring viewer = Join(r.out, L"viewer");
    CreateDir(viewer.c_str());
    if (!CopyProgram(r, viewer)) return End(r, 0);
    const int base = r.totalMB > 0 ? int(std::min(100.0, FolderMB(viewer) * 100 / r.totalMB)) : 0;
    StepProgress(base);
    if (!WriteLauncher(r) || !CopyBookshelves(r, base)) return End(r, 0);
    StepProgress(100);
    return End(r, 1);
}
