// Version-up of old bookshelf data: photo information out of "PHOT.MDB", pictures out of the
// shared folder "PIC" into their albums, photo-information files in the current layout, and the
// organising desk (album 0) rebuilt from the pictures no album used.
#include "main/shelfwindow/shelf_version_up.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/frame_ops.h"
#include "main/design/album_covers.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_orphans.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include <cwchar>
#include <string>

namespace {

// Runs a marked bookshelf through its conversion once per opening until it succeeds. The marker
// read from the profile picks a Kind, and that Kind decides which steps each frame gets. Albums
// from 1 up are walked first, each claiming its pictures; only then can what remains in the shared
// folder be given to album 0. One Conversion object carries the progress position and the
// incomplete flag through all of this, and that flag decides at the end whether the old data and
// the marker may be removed.
enum class Kind { None, G1, G2, V8 };

std::wstring InData(const wchar_t *name) { return std::wstring(g.bks.szDataDir) + L"\\" + name; }

// Works on a copy because ChangeFileExtension edits its buffer in place. The copy is cut at
// MAX_PATH - 1 characters and terminated by hand, since wcsncpy adds no terminator when it fills
// the buffer.
std::wstring WithExtension(const wchar_t *path, const wchar_t *ext)
{
    wchar_t p[MAX_PATH];
    wcsncpy(p, path, MAX_PATH - 1);
    p[MAX_PATH - 1] = 0;
    ChangeFileExtension(p, ext);
    return p;
}

struct Conversion {
    HWND hwnd;
    Kind kind;
    std::wstring db = InData(L"PHOT.MDB"), pic = InData(L"PIC");
    int pos = 0;
    bool incomplete = false;  // a picture did not reach its album, or the walk was stopped

    // The picture of a frame of album i into its place p, from "PIC" or an earlier old album folder.
    void CollectPicture(int i, const wchar_t *p)
    {
        if (CheckFileExistence(p) == 1) return;  // there already (a conversion that ran before)
        const wchar_t *f = GetFileName(p);
        std::wstring src = pic + L"\\" + f;
        if (CheckFileExistence(src.c_str()) == 1) {
            // The first album to name a picture takes it out of the shared folder, so a later
            // album naming the same file no longer finds it here and falls through to the search
            // below.
            if (!MoveFileExW(src.c_str(), p, MOVEFILE_COPY_ALLOWED)) {
                incomplete = true;
                return;
            }
            std::wstring nsd = WithExtension(src.c_str(), L"nsd");
            if (CheckFileExistence(nsd.c_str()) == 1 &&
                !MoveFileExW(nsd.c_str(), WithExtension(p, L"nsd").c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING))
                incomplete = true;
            return;
        }
        // Looks through the numbered folders of the albums walked before this one. If albums 2 and
        // 5 share a picture, 2 has moved it out of the shared folder, and for i = 5 the loop tries
        // 1, finds it in 2 and stops. It is copied, not moved, because album 2 still uses it.
        for (int k = 1; k < i; ++k) {
            std::wstring old = std::wstring(g.bks.szDataDir) + L"\\" + std::to_wstring(k) + L"\\" + f;
            if (CheckFileExistence(old.c_str()) != 1) continue;
            if (!CopyFileW(old.c_str(), p, FALSE)) incomplete = true;
            std::wstring nsd = WithExtension(old.c_str(), L"nsd");
            if (CheckFileExistence(nsd.c_str()) == 1 && !CopyFileW(nsd.c_str(), WithExtension(p, L"nsd").c_str(), FALSE))
                incomplete = true;
            return;
        }
    }

    void FrameStep(int i, ABM_WND *a, int j)
    {
        wchar_t p[MAX_PATH];
        if (!GetFrameFilePath(a, j, p) || !p[0]) return;
        // G1 has its photo information written from the database, looked up by the picture's bare
        // file name. G2 and V8 already have an XML beside the picture, which is converted in
        // place.
        if (kind == Kind::G1) {
            wchar_t xml[MAX_PATH];
            if (GetFrameXmlPath(a, j, xml)) KMdbToXml1(db.c_str(), xml, GetFileName(p));
        }
        if (kind == Kind::G1 || kind == Kind::G2) CollectPicture(i, p);
        if (kind == Kind::G2 || kind == Kind::V8) {
            std::wstring xml = WithExtension(p, L"XML");
            if (CheckFileExistence(xml.c_str()) == 1) KXPhotoInfCnv(xml.c_str());
        }
    }

    // False when an album's profile cannot be read.
    bool WalkAlbum(int i)
    {
        ABM_WND *a = ShelfAlbum(i);
        if (kind == Kind::G1) {
            wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
            // The buffer goes in holding a file name and is then used as the full path. This comes
            // before the empty test, so an album without pictures gets its definition too.
            if (GetAbmFilePath(a, ini)) KMAlbumDefGet(db.c_str(), i, ini);
        }
        if (IsAlbumEmpty(a)) {
            pos += a->nNum;
            StepProgress(pos);
            return true;
        }
        // Frames already in memory are used as they are; only an album loaded here is saved again
        // below.
        bool loadedHere = !a->lpFrame;
        if (loadedHere && !LoadAlbumProfile(a, 0, 0, 0)) return false;
        const int n = a->nNum;
        int j = 0;
        for (; j < n; ++j) {
            if (IsProgressAborted()) {
                incomplete = true;
                break;
            }
            StepProgress(++pos);
            FrameStep(i, a, j);
        }
        // Brings the position to the album's end after an abort: with n = 10 and a stop at j = 4,
        // the remaining 6 are added. After a full walk it adds 0.
        pos += n - j;
        if (kind == Kind::G1) {
            wchar_t dir[MAX_PATH];
            if (GetAbmDir(a, dir) >= 0) DeleteOrphanSankouzuXml(dir);
        }
        if (loadedHere) SaveAlbumProfile(a, 1, 0, 0);
        return true;
    }

    void OrganisingDesk()
    {
        ABM_WND *desk = ShelfAlbum(0);
        if (!desk) return;
        const int trash = g.set.TrashAbm;
        // The clear runs with this setting at 0, and the saved value is put back straight after
        // it.
        g.set.TrashAbm = 0;
        ClearAlbumCmdProc(hwnd, desk, 0);
        g.set.TrashAbm = trash;
        wcscpy(desk->szName, L"整理机（未整理画像）");
        SetAbmFrameCount(hwnd, desk, 12, 0);
        SaveToAlbumProfile(hwnd, desk);
        CreateDefaultAlbumCovers(desk);
        SaveAbmSettingsToBksProf(desk);
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((pic + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            wchar_t to[MAX_PATH];
            wcsncpy(to, fd.cFileName, MAX_PATH - 1);
            to[MAX_PATH - 1] = 0;
            if (!GetAbmFilePath(desk, to)) continue;
            if (!MoveFileExW((pic + L"\\" + fd.cFileName).c_str(), to, MOVEFILE_COPY_ALLOWED)) {
                incomplete = true;
                continue;
            }
            // The lookup uses the name found in the folder, because the buffer now holds the full
            // destination path.
            if (kind == Kind::G1) KMdbToXml1(db.c_str(), WithExtension(to, L"XML").c_str(), fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
};

Kind MarkerKind()
{
    // Room for two characters and the terminator. A missing key gives the empty default and so
    // None; the comparison is case-sensitive.
    wchar_t v[3] = L"";
    GetPrivateProfileStringW(L"VURUD", L"VERUP", L"", v, 3, g.szBksProf);
    if (!wcscmp(v, L"G1")) return Kind::G1;
    if (!wcscmp(v, L"G2")) return Kind::G2;
    if (!wcscmp(v, L"V8")) return Kind::V8;
    return Kind::None;
}

} // namespace

int RunBookshelfVersionUp(HWND hwnd)
{
    const Kind kind = MarkerKind();
    if (kind == Kind::None) return 1;
    Conversion c{hwnd, kind};
    const int first = kind == Kind::G1 ? 1 : 0;
    int total = 0;
    for (int i = first; i < g.nAbm; ++i) total += ShelfAlbum(i)->nNum;
    StartProgress(nullptr, total, 0);
    // Album 0 is the organising desk: it is not walked, but built again from what is left.
    for (int i = 1; i < g.nAbm; ++i)
        if (!c.WalkAlbum(i)) {
            EndProgress();
            return 0;
        }
    // Skipped after any failure, since a file still in the shared folder might then belong to an
    // album. The desk can itself set the flag, which is why it is tested again below.
    if ((kind == Kind::G1 || kind == Kind::G2) && !c.incomplete) c.OrganisingDesk();
    EndProgress();
    if (c.incomplete) {
        // The old data still holds what did not arrive: it stays, and so does the marker.
        WriteDebugTrace(L"RunBookshelfVersionUp", L"incomplete; the old data and the marker are kept");
        return 1;
    }
    // V8 rewrites its files where they are, so it has no old data to delete.
    if (kind != Kind::V8) {
        DeleteAllFilesUnderDir(c.pic.c_str());
        if (kind == Kind::G1) {
            DeleteFileW(c.db.c_str());
            DeleteFileW(InData(L"VURUD.MDB").c_str());
        }
    }
    // The marker goes last: a run cut short before this point starts over at the next opening and
    // passes over pictures already in place.
    SetProfileString(L"VURUD", L"VERUP", nullptr, g.szBksProf);
    return 1;
}
