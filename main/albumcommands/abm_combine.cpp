// Combining and separating albums. Every file moved is written down, so that a failure half-way
// moves the files back and leaves each album's profile matching its folder.
#include "main/albumcommands/abm_combine.h"
#include "main/storage/photo_info_lists.h"
#include "main/storage/abm_facts.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_media.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/album_files.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/composer/frame_moves.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmarks.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/frame_selection.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/storage_hooks.h"
#include "shared/caldrix/photodb.h"
#include "platform/Corvell/corvell.h"
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

int IndexOf(const ABM_WND *a)
{
    for (int i = 0; i < g.nAbm; ++i)
        if (AlbumAt(i) == a) return i;
    return -1;
}

std::wstring Dir(const ABM_WND *a)
{
    wchar_t d[MAX_PATH] = {};
    GetAbmDir(a, d);
    return d;
}

std::wstring BaseOf(const wchar_t *name)
{
    std::wstring b = GetFileName(name);
    const size_t dot = b.find_last_of(L'.');
    return dot == std::wstring::npos ? b : b.substr(0, dot);
}

// Changes made so far (files moved, reference names rewritten), undone from the last on failure.
struct MoveJournal {
    std::vector<std::function<void()>> steps;
    bool Move(const std::wstring &from, const std::wstring &to)
    {
        if (CheckFileExistence(from.c_str()) != 1) return true;
        if (CheckFileExistence(to.c_str()) != 0) return false;
        if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) return false;
        steps.push_back([from, to] { MoveFileExW(to.c_str(), from.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH); });
        return true;
    }
    void Undo()
    {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)();
        steps.clear();
    }
};

// A moved picture takes the lock state of the album it now belongs to: a locked album keeps its
// still pictures as key files, an open one as pictures (a digital book's key files stay what
// they are). `name` receives the picture's name afterwards; the change is undone with the rest.
bool MatchLockState(const std::wstring &path, bool locked, MoveJournal &jr, std::wstring *name)
{
    const int key = IsKeyFile(path.c_str());
    wchar_t changed[MAX_PATH] = L"";
    if (!locked && key > 0 && key < 1000) {
        if (!RetlieveFromKeyfile(path.c_str(), changed)) return false;
        const std::wstring plain = changed;
        jr.steps.push_back([plain] {
            wchar_t back[MAX_PATH];
            ConvertToKeyfile(plain.c_str(), back, nullptr, 0);
        });
    } else if (locked && key == 0 && GetStillImageType(path.c_str())) {
        if (!ConvertToKeyfile(path.c_str(), changed, nullptr, 0)) return false;
        const std::wstring keyFile = changed;
        jr.steps.push_back([keyFile] {
            wchar_t back[MAX_PATH];
            RetlieveFromKeyfile(keyFile.c_str(), back);
        });
    } else {
        return true;
    }
    *name = GetFileName(changed);
    return true;
}

// The frame's picture and attachments that lie in `fromDir`, moved to `toDir` under the same
// names; the reference files of its photo information go from "_DRA_" to "_DRA_", a name the
// other folder holds already made unique. The picture follows the target's lock (`toLocked`);
// `picture` receives its name there when that changed.
bool MoveFrameFiles(HWND owner, const ABM_WND *src, int j, const std::wstring &fromDir, const std::wstring &toDir,
                    MoveJournal &jr, bool toLocked, std::wstring *picture)
{
    picture->clear();
    const ABM_FRAME &f = src->lpFrame[j];
    std::vector<std::wstring> paths;
    wchar_t p[MAX_PATH];
    if (f.nKind != ABM_KIND_LINK && GetFrameFilePath(src, j, p)) paths.push_back(p);
    if (GetFrameWavPath(src, j, p)) paths.push_back(p);
    if (GetFrameTxtPath(src, j, p)) {
        paths.push_back(p);
        std::wstring rtf = p;
        const size_t dot = rtf.find_last_of(L'.');
        if (dot != std::wstring::npos) paths.push_back(rtf.substr(0, dot) + L".rtf");
    }
    std::wstring xml;
    if (f.nKind != ABM_KIND_LINK) {
        if (GetFrameXmlPath(src, j, p)) {
            xml = p;
            paths.push_back(p);
        }
        if (GetFrameDrawLinkPath(src, j, p)) {
            std::wstring base = p;
            const size_t dot = base.find_last_of(L'.');
            if (dot != std::wstring::npos) base = base.substr(0, dot);
            paths.push_back(base + L".XLS");
            paths.push_back(base + L".NSD");
        }
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::wstring &path = paths[i];
        if (_wcsnicmp(path.c_str(), (fromDir + L"\\").c_str(), fromDir.size() + 1)) continue;
        const std::wstring to = toDir + L"\\" + GetFileName(path.c_str());
        if (!jr.Move(path, to)) return false;
        if (i == 0 && f.nKind != ABM_KIND_LINK && !MatchLockState(to, toLocked, jr, picture)) return false;
    }
    const std::wstring moved = toDir + L"\\" + (xml.empty() ? L"" : GetFileName(xml.c_str()));
    if (!xml.empty() && CheckFileExistence(moved.c_str()) == 1 &&
        CopyDraFilesOf(owner, fromDir.c_str(), toDir.c_str(), moved.c_str(), 0, &jr.steps) == DRA_FILES_FAILED)
        return false;
    return true;
}

// Whether a frame of the album holds the picture of that name (a linked frame's by its file's
// name): the other end of a drawing link is a frame, wherever its file lies.
bool HoldsPicture(const ABM_WND *a, const wchar_t *name)
{
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].szFile[0] && !_wcsicmp(GetFileName(a->lpFrame[k].szFile), GetFileName(name))) return true;
    return false;
}

// A picture whose name changed with its lock state: the frame takes the name, and the kind of
// a picture that came out of its key file.
void TakePictureName(ABM_FRAME *f, const std::wstring &name, const std::wstring &dir)
{
    if (name.empty()) return;
    const bool restored = IsKeyFile((dir + L"\\" + name).c_str()) == 0;
    lstrcpynW(f->szFile, name.c_str(), MAX_PATH);
    if (restored) f->nKind = GetMediaFileType((dir + L"\\" + name).c_str());
}

void FreeFrames(ABM_WND *a)
{
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a->lpFrame[k].hImage);
    FreePtr(&a->lpFrame);
}

// The wait cursor with the album animation paused; the animation resumes first.
struct Busy {
    WaitCursor wait;
    AbmAnimationPause pause;
};

void CloseWindowOf(ABM_WND *a)
{
    if (a->hWnd) {
        DestroyWindow(a->hWnd);
        a->hWnd = nullptr;
    }
    ClearAbmSelection(a);
}

int Failed(HWND owner)
{
    ShowErrorMessage(owner, 1658);
    return 0;
}

} // namespace

int g_nAbmDlgResult;

int CombineAlbums(HWND owner, int t, int s, int bProgress)
{
    if (t < 0 || s < 0 || t >= g.nAbm || s >= g.nAbm || t == s) return Failed(owner);
    if (AlbumAt(t)->nAbmKind || AlbumAt(s)->nAbmKind) return Failed(owner);
    if (AlbumAt(t)->nNum + AlbumAt(s)->nNum >= 32768) {
        ShowErrorMessage(owner, 1694);
        return Failed(owner);
    }
    int result = 0;
    {
        Busy busy;
        ABM_WND *T = AlbumAt(t), *S = AlbumAt(s);
        CloseWindowOf(T);
        CloseWindowOf(S);
        if (!T->lpFrame && !LoadAlbumProfile(T, bProgress, 1, 0)) return Failed(owner);
        if (!S->lpFrame && !LoadAlbumProfile(S, bProgress, 1, 0)) return Failed(owner);
        const int nt = T->nNum, ns = S->nNum;
        const std::wstring tDir = Dir(T), sDir = Dir(S);

        // The grown array first: nothing has moved yet when memory runs out.
        void *grown = ReAllocPtr(T->lpFrame, size_t(nt + ns) * sizeof(ABM_FRAME));
        if (!grown) {
            ShowErrorMessage(owner, IDS_NO_MEMORY);
            return Failed(owner);
        }
        T->lpFrame = static_cast<ABM_FRAME *>(grown);

        // Names a picture of S shares with a file of T's folder are made unique in S first.
        for (int j = 0; j < ns; ++j) {
            const ABM_FRAME &f = S->lpFrame[j];
            if (!f.szFile[0] || f.nKind == ABM_KIND_LINK) continue;
            const std::wstring base = BaseOf(f.szFile);
            if (!FileStemTaken(tDir, base)) continue;
            std::wstring cand;
            for (int k = 1; k < 100000; ++k) {
                cand = base + L"_" + std::to_wstring(k);
                if (!FileStemTaken(tDir, cand) && !FileStemTaken(sDir, cand)) break;
            }
            if (!RenameFrameFile(owner, S, j, cand.c_str(), 1)) {
                SaveAlbumProfile(S, 0, 0, 1);
                return Failed(owner);
            }
        }

        if (bProgress) StartProgress(L"", ns, 0);
        MoveJournal jr;
        const bool tLocked = ExistAbmPassword(T) != FALSE;
        std::vector<std::wstring> renamed(static_cast<size_t>(ns));
        bool ok = true;
        for (int j = 0; j < ns && ok; ++j) {
            if (S->lpFrame[j].szFile[0]) ok = MoveFrameFiles(owner, S, j, sDir, tDir, jr, tLocked, &renamed[size_t(j)]);
            if (bProgress) StepProgress(j + 1);
        }
        if (bProgress) EndProgress();

        // S's frames follow T's last spread, their rectangles emptied for T's layout; S's
        // bookmarks follow their frames while T has room (the rest are dropped, the photo
        // information of their frames staying). One save of T holds it all.
        const int pageBase = nt > 0 ? GetFramePage(T, nt - 1) + 2 : 0;
        ABM_BOOKMARK bookmarksBefore[ABM_BOOKMARK_MAX];
        std::copy(std::begin(T->bookmark), std::end(T->bookmark), bookmarksBefore);
        std::wstring dropped;  // the first bookmark of S for which T had no room
        if (ok) {
            for (int j = 0; j < ns; ++j) {
                ABM_FRAME &f = T->lpFrame[nt + j];
                f = S->lpFrame[j];
                f.hCell = nullptr;
                f.nPage = uint16_t(f.nPage + pageBase);
                f.rcFrame = SRECT{};
                TakePictureName(&f, renamed[size_t(j)], tDir);
            }
            T->nNum = nt + ns;
            int used = 0;
            for (const ABM_BOOKMARK &b : T->bookmark) used += b.szText[0] != 0;
            for (const ABM_BOOKMARK &b : S->bookmark) {
                if (!b.szText[0]) continue;
                if (used < ABM_BOOKMARK_MAX && AddBookmark(T, b.szText, b.nFrame + nt, b.nStyle > 15 ? 15 : b.nStyle, 0)) {
                    ++used;
                    continue;
                }
                dropped = b.szText;
                break;
            }
            ok = SaveAlbumProfile(T, 0, bProgress, 1) != 0;
            if (!ok) {
                T->nNum = nt;
                std::copy(std::begin(bookmarksBefore), std::end(bookmarksBefore), T->bookmark);
            }
        }
        if (!ok) {
            jr.Undo();
            for (int j = 0; j < ns; ++j) T->lpFrame[nt + j] = ABM_FRAME{};
            SaveAlbumProfile(S, 0, 0, 1);
            return Failed(owner);
        }
        // The thumbnails now belong to T.
        for (int j = 0; j < ns; ++j) S->lpFrame[j].hImage = nullptr;
        if (!dropped.empty()) {
            wchar_t text[300];
            swprintf(text, 300, L"しおりが30枚を超えた為、「%ls」以降のしおりは削除されます。", dropped.c_str());
            ShowInformation3(owner, text, nullptr, 0);
        }
        // An album that keeps its pictures in a linked folder gets the new ones there too, the
        // originals going once its profile names them there; pictures that cannot move stay in
        // the album folder, where the saved profile finds them.
        if (CheckAbmLinkFolder(T)) MoveAlbumFilesOutSaved(T, T->szLinkDir, bProgress);
        FreeAlbumFrames(T);
        // S's frames are T's now: should S stay (a file of its folder held by another
        // program), its profile lists none of them, and no frame of S shows a missing file.
        for (int j = 0; j < ns; ++j) ClearFrameKeepingPlace(S, j);
        if (!SaveAlbumProfile(S, 0, 0, 1)) WriteDebugTrace(L"CombineAlbums", sDir.c_str());
        FreeFrames(S);
        if (DeleteAbmEntry(owner, s)) {
            UpdateBoxProfForRemove(s);
            result = 1;
        } else {
            // S's photos are T's now; S stays on the shelf, in its BOX, for the user to remove.
            wchar_t text[600];
            swprintf(text, 600,
                     L"アルバム「%ls」を削除できませんでした（ほかのプログラムが使っているファイルがあります）。"
                     L"写真は「%ls」に移っています。",
                     AlbumAt(s)->szName, AlbumAt(t)->szName);
            ShowErrorMessage3(owner, text, nullptr, 0);
        }
        for (int i = 0; i < g.nAbm; ++i)
            if (AlbumAt(i)->hWnd) InvalidateRect(AlbumAt(i)->hWnd, nullptr, TRUE);
    }
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return result;
}

int SeparateAlbum(HWND owner, ABM_WND *abm_w, int first, const wchar_t *name)
{
    const int a = IndexOf(abm_w);
    if (a < 0 || abm_w->nAbmKind) return Failed(owner);
    Busy busy;
    ClearAbmSelection(abm_w);
    const bool loadedHere = !abm_w->lpFrame;
    if (loadedHere && !LoadAlbumProfile(abm_w, 1, 1, 0)) return Failed(owner);
    if (first <= 0 || first >= abm_w->nNum) return Failed(owner);

    wchar_t boxPath[MAX_PATH] = {};
    GetBoxProfPath(boxPath, MAX_PATH);
    BOX_POS pos{};
    const bool inBox = FindBoxOfAlbum(boxPath, a, &pos) && pos.nBox > 0;
    // The new album joins an open BOX. A closed one keeps it only when it lands inside the BOX
    // (the album split is not the BOX's last): the BOX stays in one piece.
    const bool join = inBox && (IsBoxOpen(pos.nBox) || !pos.bLast);
    ABM_WND rec;
    InitAbmWnd(&rec);
    rec.nNum = abm_w->nNum - first;
    if (!InsertNewAlbum(owner, a + 1, &rec)) return Failed(owner);
    // The later BOXes begin one album later; joined, the album's BOX grows by one.
    if (join) UpdateBoxProfForInsert(boxPath, a, TRUE);
    else UpdateBoxProfForInsert(boxPath, inBox ? a + 1 : a, FALSE);
    ABM_WND *A = AlbumAt(a), *N = AlbumAt(a + 1);
    CopyAbmDisplaySettings(A, N);
    N->XmlView = A->XmlView;
    lstrcpynW(N->szName, name && name[0] ? name : LoadMyString(g.hInst, 343), ARRAYSIZE(N->szName));
    if (!LoadAlbumProfile(N, 1, 1, 0)) {
        if (DeleteAbmEntry(owner, a + 1)) UpdateBoxProfForRemove(a + 1);
        return Failed(owner);
    }
    const int moved = A->nNum - first;
    const std::wstring aDir = Dir(A), nDir = Dir(N);
    MoveJournal jr;
    bool ok = N->nNum >= moved;
    // The new album has no password: its pictures come out of their key files.
    std::vector<std::wstring> renamed(static_cast<size_t>(moved));
    for (int j = first; j < A->nNum && ok; ++j)
        if (A->lpFrame[j].szFile[0]) ok = MoveFrameFiles(owner, A, j, aDir, nDir, jr, false, &renamed[size_t(j - first)]);
    if (!ok) {
        jr.Undo();
        FreeFrames(N);
        if (DeleteAbmEntry(owner, a + 1)) UpdateBoxProfForRemove(a + 1);
        A = AlbumAt(a);
        if (loadedHere) SaveAlbumProfile(A, 1, 1, 1);
        return Failed(owner);
    }
    for (int j = 0; j < N->nNum; ++j)
        if (N->lpFrame[j].hImage != ABM_THUMB_IN_FILE) FreePtr(&N->lpFrame[j].hImage);
    const int p0 = A->lpFrame[first].nPage;
    for (int j = 0; j < moved; ++j) {
        N->lpFrame[j] = A->lpFrame[first + j];
        N->lpFrame[j].hCell = nullptr;
        N->lpFrame[j].nPage = uint16_t(N->lpFrame[j].nPage - p0);
        TakePictureName(&N->lpFrame[j], renamed[size_t(j)], nDir);
    }
    for (int j = moved; j < N->nNum; ++j) N->lpFrame[j] = ABM_FRAME{};
    // What the album had before the split, for a split that cannot be saved.
    ABM_BOOKMARK bookmarksBefore[ABM_BOOKMARK_MAX];
    std::copy(std::begin(A->bookmark), std::end(A->bookmark), bookmarksBefore);
    const int pageAtomBefore = A->nPageAtom, focusBefore = A->nFocus;
    // Bookmarks on the moved frames go with them.
    for (int k = ABM_BOOKMARK_MAX - 1; k >= 0; --k) {
        const ABM_BOOKMARK b = A->bookmark[k];
        if (!b.szText[0] || b.nFrame < first) continue;
        AddBookmark(N, b.szText, b.nFrame - first, b.nStyle > 15 ? 15 : b.nStyle, 0);
        DeleteBookmark(A, k);
    }
    SortBookmarks(N);
    A->nNum = first;
    if (A->nPageAtom >= first) {
        const int spread = GetFramePage(A, first - 1);
        int k = first - 1;
        while (k > 0 && GetFramePage(A, k - 1) == spread) --k;
        A->nPageAtom = A->nFocus = k;
    }
    if (A->nFocus >= first) A->nFocus = first - 1;

    wchar_t iniFrom[MAX_PATH] = ABM_KPHOTOINF_INI, iniTo[MAX_PATH] = ABM_KPHOTOINF_INI;
    if (GetAbmFilePath(A, iniFrom) && GetAbmFilePath(N, iniTo) && CheckFileExistence(iniFrom) == 1)
        CopyFileW(iniFrom, iniTo, FALSE);
    // The new album first, then the album split: should either fail (the save said why), the
    // files go back, the new album goes and the album keeps its frames and bookmarks as its
    // profile on disk still has them.
    N->nNum = moved;
    SetAbmFrameCount(owner, N, moved, 0);
    if (!SaveAlbumProfile(N, 0, 1, 1) || !SaveAlbumProfile(A, 0, 1, 1)) {
        jr.Undo();
        A->nNum = first + moved;
        std::copy(std::begin(bookmarksBefore), std::end(bookmarksBefore), A->bookmark);
        A->nPageAtom = pageAtomBefore;
        A->nFocus = focusBefore;
        // The moved frames' thumbnails are still the album's.
        for (int j = 0; N->lpFrame && j < moved && j < N->nNum; ++j) N->lpFrame[j].hImage = nullptr;
        FreeFrames(N);
        if (DeleteAbmEntry(owner, a + 1)) UpdateBoxProfForRemove(a + 1);
        A = AlbumAt(a);
        if (loadedHere) FreeAlbumFrames(A);
        if (A->hWnd) InvalidateRect(A->hWnd, nullptr, TRUE);
        return Failed(owner);
    }

    // Links between a photo and a drawing that now lie in different albums are dropped, on
    // both sides: the photo forgets the drawing, the drawing the photo. A drawing left with no
    // photo keeps its information file, its title and reserve.
    for (ABM_WND *X : {A, N}) {
        const std::wstring xDir = Dir(X);
        for (int j = 0; j < X->nNum; ++j) {
            wchar_t xml[MAX_PATH];
            if (!X->lpFrame[j].szFile[0] || !GetFrameXmlPath(X, j, xml) || CheckFileExistence(xml) != 1) continue;
            if (KXxmCheck(xml) == 2) {
                for (const std::wstring &photo : LinkedPhotoNames(xml))
                    if (!HoldsPicture(X, photo.c_str())) KXSLinkPListRemove(xml, photo.c_str());
                continue;
            }
            for (const std::wstring &drawing : LinkedDrawingNames(xml))
                if (!HoldsPicture(X, drawing.c_str())) KXSankouzuDel(xml, drawing.c_str());
            GLOBAL_STRING_ARRAY names = nullptr;
            const int n = KXSanKouFileInfoGet(xml, &names, nullptr, nullptr);
            for (int k = 0; names && k < n; ++k) {
                if (!names[k]) continue;
                const wchar_t *nm = names[k];
                if (!_wcsnicmp(nm, L"_DRA_/", 6) || !_wcsnicmp(nm, L"_DRA_\\", 6)) nm += 6;
                if (nm[0] && CheckFileExistence((xDir + L"\\" ABM_DRA_DIR L"\\" + nm).c_str()) != 1 &&
                    CheckFileExistence((xDir + L"\\" + nm).c_str()) != 1)
                    KXSankouzuDel(xml, names[k]);
                GlobalFree(names[k]);
            }
            if (names) GlobalFree(names);
        }
    }
    FreeFrames(N);
    if (loadedHere) FreeAlbumFrames(A);
    // The spines now have their final thicknesses: the shelf's scroll range and the window's
    // smallest size follow them.
    ClampShelfScrollPos(ShelfScrollMax());
    FitShelfWindow();
    if (A->hWnd) InvalidateRect(A->hWnd, nullptr, TRUE);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return 1;
}
