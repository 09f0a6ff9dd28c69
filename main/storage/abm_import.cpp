// Reading an album transfer file into an album of the open bookshelf. The whole file is
// checked first (ScanAbmFile); only then is an album made or filled. A write that fails
// half-way removes what the import wrote, so the bookshelf is left as it was.
#include "main/storage/abm_import.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "main/storage/abm_facts.h"
#include "main/storage/album_empty.h"
#include "main/storage/storage_hooks.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/startup/app_log.h"
#include "main/startup/folder_serialize.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_export_older.h"
#include "main/storage/abm_file_scan.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_transfer_io.h"
#include "main/storage/background_flush.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/album_transfer.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/bookshelf_new_profile.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_orphans.h"
#include "main/storage/removable_copy.h"
#include "shared/caldrix/photodb.h"
#include "platform/Corvell/corvell.h"
#include "shared/album_profile/album_records.h"
#include "shared/phase_clock.h"
#include "platform/scoped_handles.h"

namespace {

constexpr wchar_t kNoSpace[] = L"保存のためのディスクスペースが足りません。";
constexpr wchar_t kScrapbook[] = L"スクラップブック";

ABM_WND *Album(int i) { return &static_cast<ABM_WND *>(g.lpAbm)[i]; }

// Byte-exact copies out of the checked file, through one buffer that grows to the largest
// file (a buffer per file costs more than reading it).
struct Source {
    HANDLE h = INVALID_HANDLE_VALUE;
    std::vector<uint8_t> buf;
    ~Source()
    {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    bool Seek(uint64_t at)
    {
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(at);
        return SetFilePointerEx(h, li, nullptr, FILE_BEGIN) != 0;
    }
    bool Read(void *buf, uint32_t len)
    {
        DWORD got = 0;
        return !len || (ReadFile(h, buf, len, &got, nullptr) && got == len);
    }
};

// Every file the import made, removed again when it fails, and every file it wrote over, kept
// aside and put back when it fails.
struct Written {
    std::vector<std::wstring> files, dirs;
    struct Kept {
        std::wstring path, aside;
    };
    std::vector<Kept> kept;
    std::set<std::wstring> made;  // lower-case paths of `files`
    static std::wstring Key(const std::wstring &path)
    {
        std::wstring k = path;
        CharLowerBuffW(k.data(), DWORD(k.size()));
        return k;
    }
    void Made(const std::wstring &path)
    {
        if (made.insert(Key(path)).second) files.push_back(path);
    }
    // Before a file that is there is written over: a copy beside it. False when no copy could
    // be made: the file is then not to be written.
    bool Keep(const std::wstring &path)
    {
        if (CheckFileExistence(path.c_str()) != 1 || made.count(Key(path))) return true;
        for (const Kept &k : kept)
            if (!_wcsicmp(k.path.c_str(), path.c_str())) return true;
        std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
        wchar_t aside[MAX_PATH];
        if (!CreateTolvarTempFileName(folder.c_str(), aside) || !CopyFileW(path.c_str(), aside, FALSE)) return false;
        kept.push_back({path, aside});
        return true;
    }
    // Before a file is written: kept when it is there, else counted as made.
    bool Before(const std::wstring &path)
    {
        if (CheckFileExistence(path.c_str()) == 1) return Keep(path);
        Made(path);
        return true;
    }
    // The import went through: what was kept aside goes.
    void Discard()
    {
        for (const Kept &k : kept) DeleteFileW(k.aside.c_str());
        kept.clear();
    }
    // The new pictures are flushed by a second thread while the next ones are read and
    // written. The import waits for them all once the frames are read, before anything else
    // opens the pictures and before the album's profile names them, so each one is on the
    // disk before a record points to it, as when every picture was flushed in turn.
    BackgroundFlusher flusher;
    void Undo()
    {
        flusher.Finish();  // the files are closed before they go
        for (auto it = files.rbegin(); it != files.rend(); ++it) DeleteFileW(it->c_str());
        for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) DeleteAllFilesUnderDir(it->c_str());
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            SetFileAttributesW(it->path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (CopyFileW(it->aside.c_str(), it->path.c_str(), FALSE)) DeleteFileW(it->aside.c_str());
        }
        kept.clear();
    }
};

int KeepBeforeWrite(const wchar_t *path, void *context)
{
    return static_cast<Written *>(context)->Before(path) ? 1 : 0;
}

// The next `len` bytes of the file into the source's buffer; false after message 1656.
bool ReadBlock(HWND owner, Source &src, uint32_t len)
{
    bool got = true;
    try {
        if (src.buf.size() < len || src.buf.empty()) src.buf.resize(len ? len : 1);
    } catch (...) {
        got = false;
    }
    PhaseClock read("import: file reads");
    if (!got || !src.Read(src.buf.data(), len)) {
        ShowErrorMessage3(owner, kAbmReadFailed, nullptr, 0);
        return false;
    }
    read.Stop();
    return true;
}

bool SaveBlock(HWND owner, Source &src, uint32_t len, const std::wstring &path, const FILETIME *t, Written *w)
{
    if (!ReadBlock(owner, src, len)) return false;
    PhaseClock write("import: file writes");
    if (!w->Before(path) ||
        !SaveFile(path.c_str(), src.buf.data(), len, t ? &t[0] : nullptr, t ? &t[1] : nullptr)) {
        ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
        return false;
    }
    return true;
}

// A picture under a name that was free: written straight into its place (there is no earlier
// file to keep), flushed by the flusher. A name in use goes the careful way of SaveBlock.
bool SavePicture(HWND owner, Source &src, uint32_t len, const std::wstring &path, const FILETIME *t, Written *w)
{
    if (CheckFileExistence(path.c_str()) != 0) return SaveBlock(owner, src, len, path, t, w);
    if (!ReadBlock(owner, src, len)) return false;
    PhaseClock write("import: file writes");
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
        return false;
    }
    DWORD put = 0;
    bool ok = (!len || (WriteFile(h, src.buf.data(), len, &put, nullptr) && put == len)) &&
              (!t || SetFileTime(h, nullptr, &t[1], &t[0]));
    if (!ok) {
        CloseHandle(h);
        DeleteFileW(path.c_str());
        ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
        return false;
    }
    w->Made(path);
    w->flusher.FlushAndClose(h);
    return true;
}

bool RestoreFolder(HWND owner, Source &src, const std::vector<ABM_SCAN_FOLDER_UNIT> &units, const std::wstring &dir,
                   Written *w)
{
    if (CheckFileExistence(dir.c_str()) != 2) {
        if (!CreateDirectoryW(dir.c_str(), nullptr)) {
            ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
            return false;
        }
        w->dirs.push_back(dir);
    }
    for (const ABM_SCAN_FOLDER_UNIT &u : units) {
        std::wstring target = dir + L"\\" + u.path;
        if (!w->Before(target) || !src.Seek(u.at) ||
            RestoreSerializedUnit(src.h, dir.c_str(), nullptr) != UNIT_RESTORED) {
            ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
            return false;
        }
    }
    return true;
}

// A sound extension of the file is taken only when it names a sound.
bool UsableSoundExt(const wchar_t *ext)
{
    size_t n = wcslen(ext);
    if (n == 0 || n >= 16) return false;
    for (size_t i = 0; i < n; ++i)
        if (!iswalnum(ext[i]) || ext[i] > 0x7F) return false;
    return IsSoundExtension(ext) != 0;
}

// A drawing that the record keeps in the frame's sound: the oldest layouts mark it by an
// extension that begins with "nsd" or "mpp" (and holds only letters and digits, since it
// names a file beside the picture), the later ones by those extensions alone.
bool IsDrawingSoundExt(const wchar_t *ext, bool bPrefix)
{
    if (!bPrefix) return !_wcsicmp(ext, L"nsd") || !_wcsicmp(ext, L"mpp");
    if (_wcsnicmp(ext, L"nsd", 3) && _wcsnicmp(ext, L"mpp", 3)) return false;
    for (const wchar_t *c = ext; *c; ++c)
        if (*c > 0x7F || !iswalnum(*c)) return false;
    return true;
}

void TakeSettings(ABM_WND *a, const ABM_SCAN &s)
{
    const ABM_WND &h = s.settings;
    a->nCover = h.nCover;
    a->AbmSfc = h.AbmSfc;
    a->nZoom = h.nZoom;
    a->nThumbCx = h.nThumbCx ? h.nThumbCx : g.nDpi * 136 / 96;
    a->nThumbCy = h.nThumbCy ? h.nThumbCy : g.nDpi * 96 / 96;
    a->HideSldr = h.HideSldr;
    a->HidePgNum = h.HidePgNum;
    a->PgngOrdr = h.PgngOrdr;
    a->HideCurl = h.HideCurl;
    a->ThumbType = h.ThumbType;
    a->YokoTitle = h.YokoTitle;
    a->Opening = h.Opening;
    a->TagDisp = h.TagDisp;
    a->DspIco = h.DspIco;
    a->bBgmOnOpen = h.bBgmOnOpen;
    memcpy(a->szCopyright, h.szCopyright, sizeof a->szCopyright);
    memcpy(a->szDescription, h.szDescription, sizeof a->szDescription);
    a->ndbktn = h.ndbktn;
    a->ndbktxt = h.ndbktxt;
    a->ndtai = h.ndtai;
    a->stdwdt = h.stdwdt;
    a->hidekm = h.hidekm;
    a->hidelam = h.hidelam;
    a->hidelm = h.hidelm;
    a->jpegq = h.jpegq;
    a->j2kq = h.j2kq;
    a->ftc = h.ftc;
    a->tc = h.tc;
    a->ndselr = h.ndselr;
    a->nAbmKind = h.nAbmKind;
    a->Play1Snd = 0;
    a->FixThumb = s.settings.nLayout == 7 ? h.FixThumb : 1;
    lstrcpynW(a->szVelmoraId, h.szVelmoraId, 33);
}

void TakeFont(LOGFONTW *dst, const LOGFONTW &src, const LOGFONTW &def)
{
    if (!src.lfFaceName[0]) {
        *dst = def;
        return;
    }
    HFONT f = CreateFontIndirectW(&src);
    *dst = f ? src : def;
    if (f) DeleteObject(f);
}

// Older files carry memo texts and XML in the system code page; they are kept in UTF-16.
bool ToUtf16(HWND owner, const std::wstring &path)
{
    if (AnsiFile2UnicodeFile(path.c_str(), path.c_str())) return true;
    ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
    return false;
}

// How the layout of the file carries a frame's texts and photo information.
struct UnitRules {
    int code = ABM_EXPORT_LAYOUT;   // layout code of the file
    bool bAnsiTexts = false;        // memo texts and XML in 8 bits
    std::wstring database;          // the carried photo database the frames' XML come from
};

// The frames whose photo information comes from the carried database, written once every
// picture has its name: a picture renamed on its way in is named so in every link.
struct DatabaseFrames {
    struct Frame {
        int k;
        std::wstring row, name;  // the database's name of the picture, and the name it has now
    };
    std::vector<Frame> frames;
    std::wstring renames;  // "old\0new\0..."
    void Add(int k, const wchar_t *row, const wchar_t *name)
    {
        frames.push_back({k, row, name});
        if (_wcsicmp(row, name) != 0) renames += std::wstring(row) + L'\0' + name + L'\0';
    }
};

// A name in a linked folder that no file of the folder has the stem of: the picture and every
// file named after it (information, memo, sound, drawing) are new there, none is written over.
bool FreeStemInFolder(wchar_t *path)
{
    auto stemTaken = [](const std::wstring &stem) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((stem + L".*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return CheckFileExistence(stem.c_str()) != 0;
        FindClose(h);
        return true;
    };
    wchar_t *name = GetFileName(path);
    wchar_t *dot = wcsrchr(name, L'.');
    if (dot == name) dot = nullptr;
    const std::wstring stem(path, size_t((dot ? dot : name + wcslen(name)) - path));
    const std::wstring ext = dot ? std::wstring(dot) : std::wstring();
    if (!stemTaken(stem)) return true;
    for (int i = 2; i < 100000; ++i) {
        const std::wstring cand = stem + L"(" + std::to_wstring(i) + L")";
        if (cand.size() + ext.size() + 5 >= MAX_PATH) return false;
        if (!stemTaken(cand)) {
            wcscpy(path, (cand + ext).c_str());
            return true;
        }
    }
    return false;
}

// Restores frame k from its unit. false after a message.
bool RestoreFrame(HWND owner, Source &src, const ABM_SCAN_UNIT &unit, int idx, int k, int layout, bool bLinked,
                  const UnitRules &rules, Written *w, DatabaseFrames *fromDatabase)
{
    const bool bAnsiTexts = rules.bAnsiTexts;
    ABM_WND *a = Album(idx);
    ABM_FRAME &f = a->lpFrame[k];
    const ABM_FRAME kept = f;
    ABM_FRAME in = {};
    AbmFrameFromBytes(in, unit.frame);
    f = in;
    f.hImage = nullptr;
    f.hCell = kept.hCell;
    if (layout != 7) {
        f.nPage = kept.nPage;
        f.rcFrame = kept.rcFrame;
        f.rcMemo = kept.rcMemo;
        f.lfMemo = kept.lfMemo;
        f.crMemo = kept.crMemo;
    }
    if (!in.szFile[0] || unit.u.dwImageSize == 0) {
        f.szFile[0] = 0;
        return true;
    }
    f.dwMediaId = 0;
    if (!src.Seek(unit.at + unit.headSize)) return false;
    PhaseClock thumbs("import: thumbnails");
    if (unit.u.dwThumbSize) {
        void *thumb = AllocPtr(unit.u.dwThumbSize);
        if (!thumb || !src.Read(thumb, unit.u.dwThumbSize)) {
            if (thumb) FreePtr(&thumb);
            ShowErrorMessage3(owner, kAbmReadFailed, nullptr, 0);
            return false;
        }
        SetFrameThumb(a, k, thumb);
    }
    thumbs.Stop();
    // The picture under a name of its own, in the linked folder or the album folder.
    PhaseClock naming("import: picture names");
    wchar_t image[MAX_PATH];
    if (bLinked) {
        wsprintfW(image, L"%s\\%s", a->szLinkDir, in.szFile);
    } else {
        lstrcpynW(image, in.szFile, MAX_PATH);
        if (!GetAbmFilePath(a, image)) return false;
    }
    // The carried database names the pictures: in the album's own folder they keep their
    // names. A linked folder is the user's own: nothing of it is written over, and a picture
    // renamed there is found in the database by its old name.
    if (bLinked) {
        if (!FreeStemInFolder(image)) {
            ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
            return false;
        }
    } else if (rules.database.empty()) {
        GetUniqueFileName(image);
    }
    if (bLinked) {
        lstrcpynW(f.szFile, image, 260);
        f.nKind = ABM_KIND_LINK;
    } else {
        lstrcpynW(f.szFile, GetFileName(image), 260);
    }
    naming.Stop();
    if (!SavePicture(owner, src, unit.u.dwImageSize, image, in.ftFile, w)) return false;

    wchar_t p[MAX_PATH];
    std::wstring base = image;
    base = base.substr(0, base.size() - wcslen(GetFileExtension(image)) - (wcsrchr(image, L'.') ? 1 : 0));
    if (unit.u.dwSoundSize) {
        std::wstring sound;
        if (IsDrawingSoundExt(in.szText, IsFirstFamilyAbmLayout(rules.code))) {
            sound = base + L"." + in.szText;
        } else {
            if (!GetFrameWavPath(a, k, p)) return false;
            // The two oldest layouts kept no sound extension in the record.
            if (rules.code > 2 && UsableSoundExt(in.szText)) ChangeFileExtension(p, in.szText);
            sound = p;
        }
        if (!SaveBlock(owner, src, unit.u.dwSoundSize, sound, in.ftFile, w)) return false;
    }
    if (unit.u.dwMemoTxtSize || unit.u.dwMemoRtfSize) {
        if (!GetFrameTxtPath(a, k, p)) return false;
        std::wstring txt = p;
        if (unit.u.dwMemoTxtSize && !SaveBlock(owner, src, unit.u.dwMemoTxtSize, txt, in.ftFile, w)) return false;
        if (unit.u.dwMemoTxtSize && bAnsiTexts && !ToUtf16(owner, txt)) return false;
        ChangeFileExtension(p, L"rtf");
        if (unit.u.dwMemoRtfSize && !SaveBlock(owner, src, unit.u.dwMemoRtfSize, p, in.ftFile, w)) return false;
    }
    if (!unit.memo.empty()) {
        // The oldest layout's memo came in its frame record.
        if (!GetFrameTxtPath(a, k, p)) return false;
        if (!w->Before(p) || !SaveFile(p, unit.memo.data(), DWORD(unit.memo.size()), &in.ftFile[0], &in.ftFile[1])) {
            ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
            return false;
        }
        if (!ToUtf16(owner, p)) return false;
        SetFrameFlag(&f, FRMFLAG_MEMO, 1);
        SetFrameFlag(&f, FRMFLAG_ANIMATED, 0);
    }
    if (unit.u.dwXmlSize) {
        if (!GetFrameXmlPath(a, k, p)) return false;
        if (!SaveBlock(owner, src, unit.u.dwXmlSize, p, in.ftFile, w)) return false;
        if (bAnsiTexts && !ToUtf16(owner, p)) return false;
        // The first generation's photo information has the older item layout.
        if (rules.code == 100) KXPhotoInfCnv(p);
    }
    if (!rules.database.empty()) fromDatabase->Add(k, in.szFile, GetFileName(image));
    if (unit.u.dwDrawSize &&
        !SaveBlock(owner, src, unit.u.dwDrawSize, base + L"." + unit.u.szDrawExt, in.ftFile, w))
        return false;
    return true;
}

// Every "*.xml" of the folder with no other file of its name beside it: photo information
// that belongs to no picture of the album.
void DeleteXmlWithoutPicture(const std::wstring &folder)
{
    auto hasPicture = [&](const std::wstring &stem) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((folder + L"\\" + stem + L".*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return false;
        bool found = false;
        do {
            const wchar_t *ext = wcsrchr(fd.cFileName, L'.');
            found = !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && ext && _wcsicmp(ext, L".xml") != 0;
        } while (!found && FindNextFileW(h, &fd));
        FindClose(h);
        return found;
    };
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.xml").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> gone;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring name = fd.cFileName;
        if (!hasPicture(name.substr(0, name.size() - 4))) gone.push_back(folder + L"\\" + name);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    for (const std::wstring &p : gone) DeleteFileW(p.c_str());
}

// The bookshelf of the album and the open one follow different standards: what the open one
// cannot hold goes. The first family of older files names no standard; only a bookshelf of
// plan flag 4 drops their bookmarks and photo information.
void Reconcile(int idx, int planA, int planB, bool bFirstFamily)
{
    wchar_t d[MAX_PATH];
    wsprintfW(d, L"%s\\%d", g.bks.szDataDir, idx);
    auto trace = [&](const wchar_t *what) {
        wchar_t t[MAX_PATH + 128];
        wsprintfW(t, L"ABM:%d BKS:%d  %s  %s", planA, planB, what, d);
        WriteDebugTrace(L"ImportAlbumFromFile", t);
    };
    ABM_WND *a = Album(idx);
    if (bFirstFamily) {
        if (planB == 4) {
            trace(L"ブックマーク情報とXMLを削除します");
            memset(a->bookmark, 0, sizeof a->bookmark);
            DeleteXmlToAnotherBks(d);
        }
        return;
    }
    if ((planA == 76) != (planB == 76)) {
        trace(L"XMLを削除します");
        DeleteXmlToAnotherBks(d);
    }
    if (planB == 76 && planA == 4) {
        trace(L"ブックマーク情報を削除します");
        memset(a->bookmark, 0, sizeof a->bookmark);
    }
    if (planB == 4 && planA != 4) {
        trace(L"ブックマーク情報とXMLを削除します");
        memset(a->bookmark, 0, sizeof a->bookmark);
        DeleteXmlToAnotherBks(d);
    } else if (planB != 4 && planA == 4) {
        trace(L"仕切り情報を削除します");
        DeleteXmlToAnotherBks(d);
    }
}

// A file the program itself left in a temporary folder ("tmp..." directly in it) goes once it
// has been read.
bool IsProgramTempFile(const wchar_t *path)
{
    const wchar_t *name = GetFileName(path);
    if (!name || _wcsnicmp(name, L"tmp", 3)) return false;
    std::wstring folder(path, size_t(name - path));
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    wchar_t system[MAX_PATH] = L"";
    MyGetTempPath(system);
    for (std::wstring temp : {std::wstring(g.szTempDir), std::wstring(system)}) {
        while (!temp.empty() && temp.back() == L'\\') temp.pop_back();
        if (!temp.empty() && !_wcsicmp(folder.c_str(), temp.c_str())) return true;
    }
    return false;
}

// Set by the frame loop when the user stops an import; read by callers that tell failures.
bool s_bStoppedByUser = false;

} // namespace

bool AbmImportStoppedByUser() { return s_bStoppedByUser; }

int IsScrapbookAlbum(const ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    size_t n = wcslen(kScrapbook);
    if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, abm_w->szName, int(std::min(n, wcslen(abm_w->szName))),
                       kScrapbook, int(n)) != CSTR_EQUAL)
        return 0;
    // The record is one of the album array's: the check may forget a link folder that is gone.
    return !CheckAbmLinkFolder(const_cast<ABM_WND *>(abm_w));
}

int ImportAbmFile(HWND owner, const wchar_t *sourcePath, int *pnAbm)
{
    WriteDebugTrace(L"ImportAlbumFromFile", L"in");
    s_bStoppedByUser = false;
    HWND hMain = g.hwndMain;
    int nSame = -1;
    if (ExistSameVelmora(owner, sourcePath, &nSame) && nSame >= 0) {
        if (Album(nSame)->hWnd)
            SetForegroundWindow(Album(nSame)->hWnd);
        else
            OpenAlbumWindowOf(hMain, Album(nSame), 1);
        return 0;
    }
    if (!pnAbm) return 0;
    std::wstring diskCopy;
    if (!CopyFromRemovableDisk(owner, sourcePath, 2, &diskCopy)) return 0;
    RemovableCopyGoes copyGoes{diskCopy};  // on every way out
    const wchar_t *path = diskCopy.empty() ? sourcePath : diskCopy.c_str();
    int idx = *pnAbm >= 0 && *pnAbm < g.nAbm ? *pnAbm : -1;

    ABM_SCAN *scan = new ABM_SCAN;
    struct Del {
        ABM_SCAN *p;
        ~Del() { delete p; }
    } del{scan};
    PhaseClock scanning("import: scan");
    int e = ScanAbmFile(path, scan);
    scanning.Stop();
    if (e == ABM_SCAN_NOT_ABM) return 0;
    if ((e == ABM_SCAN_CHECKSUM || e == ABM_SCAN_DAMAGED) && scan->bChecksumBad) {
        // The user decides whether a damaged file is read. Only one whose every piece lies
        // where it says can be; for any other the read fails before anything is made.
        if (!ShowQuestion3(owner, kAbmDamagedQuestion, nullptr, 0)) {
            WriteDebugTrace(L"ImportAlbumFromFile", L"damaged: not read");
            return 0;
        }
        if (e == ABM_SCAN_CHECKSUM) e = ABM_SCAN_OK;
    }
    if (e != ABM_SCAN_OK) {
        // A file whose pieces do not hold together is not read at all: what it would restore
        // cannot be trusted.
        WriteDebugTrace(L"ImportAlbumFromFile", e == ABM_SCAN_BAD_NAME ? L"refused: name outside the album" : L"refused: damaged");
        ShowErrorMessage3(owner, kAbmReadFailed, nullptr, 0);
        return 0;
    }
    wchar_t type[24];
    swprintf(type, std::size(type), L"nType:%d", scan->nLayoutCode);
    const int layoutCode = scan->nLayoutCode;
    const bool bOldest = IsFirstFamilyAbmLayout(layoutCode);
    if (bOldest) WriteDebugTrace(L"ImportOldAlbumFromFile", L"in");
    WriteDebugTrace(layoutCode == ABM_EXPORT_LAYOUT ? L"read_G9File" : L"step:continue_read", type);
    const bool bAnsi = scan->nLayoutCode != ABM_EXPORT_LAYOUT;
    if (path[0] && path[1] == L':' &&
        GetFreeDiskSpace(g.bks.szDataDir) < double(scan->fileSize) / 1048576.0 + 1) {
        ShowErrorMessage3(owner, kNoSpace, nullptr, 0);
        return 0;
    }
    const int L = scan->settings.nLayout;
    const int planA = scan->info.nPlanFlag, planB = g.bks.nPlanFlag;

    // The album to fill: an empty target in place, else a new album at the target's place.
    PhaseClock making("import: album made");
    bool bCreated = false;
    if (idx < 0 || !IsAlbumEmpty(Album(idx))) {
        ABM_WND rec;
        InitAbmWnd(&rec);
        rec.nNum = 1;
        lstrcpynW(rec.szName, scan->settings.szName, 128);
        const int pos = idx < 0 ? g.nAbm : idx;
        if (!InsertNewAlbum(owner, pos, &rec)) return 0;
        idx = pos;
        bCreated = true;
    } else if (Album(idx)->hWnd) {
        DestroyWindow(Album(idx)->hWnd);
        Album(idx)->hWnd = nullptr;
    }
    // What an album filled in place had, for a failed import to put back.
    ABM_WND before = *Album(idx);
    wchar_t profile[MAX_PATH] = L"";
    GetAbmProfilePath(Album(idx), profile);
    DWORD profileLen = 0;
    void *profileBytes = bCreated ? nullptr : LoadFile(profile, &profileLen);

    const bool bFirstFamily = IsFirstFamilyAbmLayout(scan->nLayoutCode);
    bool bBookmarks = !bFirstFamily && scan->info.bEmptyUnits != 0;
    for (const ABM_BOOKMARK &b : scan->settings.bookmark)
        if (b.szText[0]) bBookmarks = true;
    if (bFirstFamily && scan->nLayoutCode > 2) WriteDebugTrace(L"bBkMarkAndEmptyFrame:", bBookmarks ? L"TRUE" : L"FALSE");
    ABM_WND *a = Album(idx);
    lstrcpynW(a->szName, scan->settings.szName, 128);
    // A scrapbook keeps its own settings, its cover and shelf thumbnail frames among them.
    const bool bTookSettings = !IsScrapbookAlbum(a);
    if (bTookSettings) TakeSettings(a, *scan);
    const int code = scan->nLayoutCode;
    if (bTookSettings && (code == ABM_EXPORT_LAYOUT || (code >= 102 && code <= 104))) {
        wchar_t plan[32];
        swprintf(plan, 32, L"%d", planA);
        WriteDebugTrace(L"nPlanFlag", plan);
    }
    {
        LOGFONTW defTxt = {}, defTitle = {};
        GetDefAbmTxtFont(&defTxt);
        GetDefAbmBkTitleFont(&defTitle);
        TakeFont(&a->AbmTxtF, scan->settings.AbmTxtF, defTxt);
        TakeFont(&a->AbmBkTtlF, scan->settings.AbmBkTtlF, defTitle);
    }
    Written w;
    bool ok = true;
    if (scan->info.bLocked && !ExistAbmPassword(a)) {
        // A block of the hashed form is the album's password file as the exporting album kept
        // it; the older form, which keeps the password itself, locks the album anew, so that
        // its "Password" file keeps only the hash. The album holds no picture yet: only the
        // file is written.
        wchar_t pw[MAX_PATH];
        ok = GetAbmPasswordPath(a, pw) > 0;
        if (ok) {
            wchar_t password[ABM_PASSWORD_MAX_CHARS + 1];
            if (ExtractAbmPasswordFromBlock(scan->password, password, ABM_PASSWORD_MAX_CHARS + 1))
                ok = LockAbmKeyFiles(hMain, a, password, FALSE) != 0;
            else
                ok = SaveFile(pw, scan->password, ABM_EXPORT_PASSWORD_SIZE, nullptr, nullptr) != FALSE;
            SecureZeroMemory(password, sizeof password);
        }
        if (ok) w.Made(pw);
        else ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
    }
    if (bBookmarks) memcpy(a->bookmark, scan->settings.bookmark, sizeof a->bookmark);

    wchar_t pageCfg[MAX_PATH] = L"";
    Source src;
    src.h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (src.h == INVALID_HANDLE_VALUE) {
        ShowErrorMessage3(owner, kAbmReadFailed, nullptr, 0);
        ok = false;
    }
    bool bLoaded = false;
    const int n = int(scan->units.size());
    // A damaged file read all the same whose frame loop ended early: the album keeps the
    // header's count of frames, those the loop did not get to staying empty.
    const int frames = scan->bFramesCut ? std::max(n, int(scan->info.nFrames)) : n;
    if (ok && !a->lpFrame) {
        ok = LoadAlbumProfile(a, 1, 1, 0) != 0;
        bLoaded = ok;
    }
    making.Stop();
    UnitRules rules;
    rules.code = scan->nLayoutCode;
    rules.bAnsiTexts = bAnsi;
    std::wstring database;
    // The version whose files may carry the album's old photo database traces its handling
    // whether or not this file carries one.
    const bool bDatabaseVersion = bOldest && scan->nLayoutCode == 4;
    if (ok && (bDatabaseVersion || scan->database.bPresent))
        WriteDebugTrace(L"ImportOldAlbumFromFile", L"PHOT.MDB処理(MarvestaＶ６とSeldarin１)");
    if (ok && scan->database.bPresent) {
        // The photo information of the frames comes from the album's old photo database.
        wchar_t dir[MAX_PATH] = L"";
        GetAbmDir(a, dir);
        database = std::wstring(dir) + L"\\phot.mdb";
        ok = src.Seek(scan->database.at) && SaveBlock(owner, src, scan->database.len, database, nullptr, &w);
        if (ok) rules.database = database;
    }
    if (ok && (bDatabaseVersion || scan->database.bPresent))
        WriteDebugTraceF(L"ImportOldAlbumFromFile", L"nMdbLen:%d", int(scan->database.len));
    if (bDatabaseVersion) {
        WriteDebugTrace(L"ImportOldAlbumFromFile", ok && !database.empty() ? L"bMdb: TRUE" : L"bMdb: FALSE");
        WriteDebugTraceF(L"ImportOldAlbumFromFile", L"szFile: %ls", path);
    }
    DatabaseFrames fromDatabase;
    if (ok) {
        StartProgress(L"アルバムのバックアップを読み込み", n, 1);
        AbmAnimationPause pause;
        const bool bLinked = CheckAbmLinkFolder(a) != 0;
        for (int k = 0; k < a->nNum; ++k)
            if (a->lpFrame[k].hImage && a->lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreeFrameThumb(a, k);
        void *grown = ReAllocPtr2(a->lpFrame, size_t(frames) * sizeof(ABM_FRAME), 0x40000);
        if (!grown) {
            ShowErrorMessage3(owner, kAbmReadFailed, nullptr, 0);
            ok = false;
        } else {
            const int old = a->nNum;
            a->lpFrame = static_cast<ABM_FRAME *>(grown);
            for (int k = old; k < frames; ++k) a->lpFrame[k] = ABM_FRAME{};
            a->nNum = frames;
            a->nLayout = L;
            // The album gets the layout list of its layout type back; an album of an older
            // type is laid out by it from now on. What it had comes back when the import fails.
            // The user's file is copied aside before it is replaced (the import stops when no
            // copy can be made); one that the import makes counts as its own, so a failure
            // removes it again rather than keeping it as the user's.
            if (GetAbmPageCfgPath(a, pageCfg)) {
                if (!w.Before(pageCfg)) {
                    ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
                    ok = false;
                } else {
                    RestoreAlbumLayoutFile(a);
                }
            }
        }
        int framesRead = 0;
        // Every frame is read: a stop half-way would leave an album that is not the file's, so
        // the user's abort undoes the import like a failure.
        for (int k = 0; ok && k < n; ++k) {
            // The bar moves by whole hundredths: each step lets the progress window repaint.
            if (k == 0 || k * 100 / n != (k - 1) * 100 / n) StepProgress(k);
            if (IsProgressAborted()) {
                WriteDebugTrace(L"ImportAlbumFromFile", L"aborted by the user");
                s_bStoppedByUser = true;
                ok = false;
                break;
            }
            ok = RestoreFrame(owner, src, scan->units[size_t(k)], idx, k, L, bLinked, rules, &w, &fromDatabase);
            if (ok) ++framesRead;
        }
        {
            wchar_t loop[64];
            if (bOldest) {
                swprintf(loop, 64, L"%d/%dフレーム", framesRead, frames);
                WriteDebugTrace(L"LoopOut:", loop);
            } else {
                swprintf(loop, 64, L"%d / %d", framesRead, frames);
                WriteDebugTrace(L"Loop:", loop);
            }
        }
        // The photo information of the carried database, once every picture has its name.
        for (size_t i = 0; ok && i < fromDatabase.frames.size(); ++i) {
            const DatabaseFrames::Frame &f = fromDatabase.frames[i];
            wchar_t xml[MAX_PATH];
            if (!GetFrameXmlPath(a, f.k, xml)) continue;
            const std::wstring renames = fromDatabase.renames + L'\0';
            KMdbToXml1Renamed(rules.database.c_str(), xml, f.row.c_str(), f.name.c_str(),
                              fromDatabase.renames.empty() ? nullptr : renames.c_str(), KeepBeforeWrite, &w);
        }
        // Every picture is on the disk and closed before anything else reads it or names it.
        PhaseClock flushes("import: waiting for the flushes");
        if (!w.flusher.Finish()) {
            if (ok) ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
            ok = false;
        }
        flushes.Stop();
        // The two versions before this one stored thumbnails made by their own rules: each
        // frame gets its thumbnail anew from the picture now on the disk (the stored one stays
        // when the picture cannot be read).
        if (ok && !bFirstFamily && scan->nLayoutCode != ABM_EXPORT_LAYOUT) {
            PhaseClock remade("import: older thumbnails made anew");
            for (int k = 0; k < n; ++k) {
                ABM_FRAME &f = a->lpFrame[k];
                wchar_t picture[MAX_PATH];
                if (!f.szFile[0] || !GetFrameFilePath(a, k, picture)) continue;
                int animated = 0;
                void *thumb = CreateFrameThumb(owner, a, k, picture, nullptr, &animated);
                if (!thumb) continue;
                if (f.hImage && f.hImage != ABM_THUMB_IN_FILE) FreeFrameThumb(a, k);
                SetFrameThumb(a, k, thumb);
                SetFrameFlag(&f, FRMFLAG_ANIMATED, animated != 0);
            }
        }
        PhaseClock rest("import: covers, folders and pages");
        wchar_t dir[MAX_PATH] = L"";
        GetAbmDir(a, dir);
        const std::wstring folder = dir;
        const wchar_t *coverNames[3] = {ABM_FRONT_COVER, ABM_BACK_COVER, ABM_SPINE_COVER};
        for (int c = 0; ok && c < 3; ++c)
            if (scan->covers[c].bPresent)
                ok = src.Seek(scan->covers[c].at) &&
                     SaveBlock(owner, src, scan->covers[c].len, folder + L"\\" + coverNames[c], nullptr, &w);
        const bool bSpecial = planA == 4 || planA == 76 || planB == 4 || planB == 76;
        if (ok && scan->kphotoInf.bPresent && (!bSpecial || planA == planB))
            ok = src.Seek(scan->kphotoInf.at) &&
                 SaveBlock(owner, src, scan->kphotoInf.len, folder + L"\\" ABM_KPHOTOINF_INI, nullptr, &w);
        if (ok && scan->bHtml) ok = RestoreFolder(owner, src, scan->html, folder + L"\\" ABM_HTML_DIR, &w);
        if (ok && scan->bBgm) ok = RestoreFolder(owner, src, scan->bgm, folder + L"\\" ABM_BGM_DIR, &w);
        if (ok && scan->bDra && planB != 76 && planB != 4)
            ok = RestoreFolder(owner, src, scan->dra, folder + L"\\" ABM_DRA_DIR, &w);
        if (ok && L == 7 && scan->pageCfg.bPresent)
            ok = src.Seek(scan->pageCfg.at) &&
                 SaveBlock(owner, src, scan->pageCfg.len, folder + L"\\" ABM_PAGECFG_NAME, nullptr, &w);
        if (ok) {
            LayOutAlbumFrames(a);
            CreateAlbumDefaultCovers(a);
            Reconcile(idx, planA, planB, bFirstFamily);
            // The pictures made from the cover and the shelf thumbnail frames follow their
            // indexes: the album window's cover picture is keyed by its frame, and the spine is
            // drawn again when the shelf's frame changes. A scrapbook keeps its own.
            if (bTookSettings) {
                const int cover = scan->settings.nCoverFrame < frames ? scan->settings.nCoverFrame : 0;
                const int shelf = scan->settings.nShelfThumbFrame < frames ? scan->settings.nShelfThumbFrame : 0;
                if (shelf != a->nShelfThumbFrame || cover != a->nCoverFrame) a->bSpineRedraw = 1;
                a->nCoverFrame = cover;
                a->nShelfThumbFrame = shelf;
            } else {
                if (a->nCoverFrame >= frames) a->nCoverFrame = 0;
                if (a->nShelfThumbFrame >= frames) a->nShelfThumbFrame = 0;
            }
            WriteDebugTrace(L"set bRet(pt2):", L"TRUE");
        }
        WriteDebugTrace(L"step:endof_impabmfile", L"");
        EndProgress();
        rest.Stop();
        if (!database.empty()) {
            // The database served only to make the frames' photo information; reference-drawing
            // entries without their drawing, and XML without a picture beside it, go with it.
            DeleteFileW(database.c_str());
            if (ok) {
                DeleteOrphanSankouzuXml(folder.c_str());
                DeleteXmlWithoutPicture(folder);
            }
        }
        PhaseClock saving("import: profile save");
        if (ok) ok = SaveAlbumProfile(a, bLoaded ? 1 : 0, 1, 1) != 0;
    }
    if (ok) w.Discard();
    if (src.h != INVALID_HANDLE_VALUE) {
        CloseHandle(src.h);
        src.h = INVALID_HANDLE_VALUE;
    }
    if (!ok) {
        w.Undo();
        if (bCreated) {
            DeleteAbmEntry(owner, idx);
        } else {
            a = Album(idx);
            for (int k = 0; a->lpFrame && k < a->nNum; ++k)
                if (a->lpFrame[k].hImage && a->lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreeFrameThumb(a, k);
            FreePtr(&a->lpFrame);
            *a = before;
            a->lpFrame = nullptr;
            if (profileBytes) SaveFile(profile, profileBytes, profileLen, nullptr, nullptr);
        }
    }
    if (profileBytes) FreePtr(&profileBytes);
    // Only a file that was taken in goes: after a failure it is all the user has of the album.
    if (ok && IsProgramTempFile(sourcePath)) DeleteFileW(sourcePath);
    if (ok) {
        *pnAbm = idx;
        if (hMain) InvalidateRect(hMain, nullptr, TRUE);
    }
    if (hMain) SetForegroundWindow(hMain);
    return ok ? 1 : 0;
}

int ImportAlbumFromFile(HWND hwndAbm, const wchar_t *pszFile, ABM_WND **ppAbm)
{
    if (!ppAbm) return 0;
    int idx = *ppAbm ? GetAbmIndex(*ppAbm) : -1;
    if (!ImportAbmFile(hwndAbm, pszFile, &idx)) return 0;
    *ppAbm = Album(idx);
    return 1;
}
