// Moving frame files with their companions between the album folder and a link folder, and
// the album commands that move an album's data out to a folder and back in.
#include "main/composer/frame_moves.h"
#include "main/composer/composer_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/abm_facts.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/frame_convert.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/startup/select_dialogs.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "main/storage/removable_media.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/image_windows.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/caldrix/photodb.h"
#include <string>
#include <vector>

namespace {

constexpr UINT kAskSaveTo = 1444, kMsgNoSpace = 1620, kMsgCopyFailed = 1640, kAskDuplicates = 2026;

enum Moved { NOT_BROUGHT = 0, MOVED = 1, COPIED = 2 };

Moved MoveOrCopy(const std::wstring &from, const std::wstring &to, bool move)
{
    if (move && MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED)) return MOVED;
    return CopyFileW(from.c_str(), to.c_str(), TRUE) ? COPIED : NOT_BROUGHT;
}

void Undo(const std::wstring &from, const std::wstring &to, Moved how)
{
    if (how == MOVED) MoveFileExW(to.c_str(), from.c_str(), MOVEFILE_COPY_ALLOWED);
    else if (how == COPIED) DeleteFileW(to.c_str());
}

std::wstring WithExtension(const std::wstring &path, const wchar_t *ext)
{
    wchar_t p[MAX_PATH];
    wcscpy_s(p, path.c_str());
    ChangeFileExtension(p, ext);
    return p;
}

std::wstring FolderOf(const std::wstring &path)
{
    const size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring WithoutSlash(const wchar_t *folder)
{
    std::wstring f = folder;
    while (f.size() > 3 && f.back() == L'\\') f.pop_back();
    return f;
}

// A frame's companion file: where it lies now and the extension it takes at its new place.
struct Companion {
    std::wstring from;
    std::wstring ext;
};

// The companions a frame has, in the order they travel: memo, photo information or drawing
// information, drawing link, sound.
std::vector<Companion> Companions(ABM_WND *a, int k)
{
    std::vector<Companion> out;
    wchar_t p[MAX_PATH];
    if (HasFrameMemo(a, k) && GetFrameTxtPath(a, k, p)) out.push_back({p, L"txt"});
    if ((IsFrameXmlPhoto(a, k) || IsFrameXmlSankouzu(a, k)) && GetFrameXmlPath(a, k, p)) out.push_back({p, L"xml"});
    if (IsFrameSankouzu(a, k) && GetFrameDrawLinkPath(a, k, p) && ExistDrawLinkFile(p)) out.push_back({p, L"xls"});
    if (HasFrameWav(a, k) && GetFrameWavPath(a, k, p)) out.push_back({p, GetFileExtension(p)});
    for (auto it = out.begin(); it != out.end();)
        it = CheckFileExistence(it->from.c_str()) == 1 ? it + 1 : out.erase(it);
    return out;
}

// A picture that reached its new place under another name (a name made unique there): its
// drawings list it, its photos name it, and its photo information names it, by that name. The
// frame already names the picture at its new place.
void FollowNewName(ABM_WND *a, int k, const std::wstring &oldName, const wchar_t *target)
{
    const wchar_t *newName = GetFileName(target);
    if (!_wcsicmp(oldName.c_str(), newName)) return;
    RelinkFrameDrawings(a, k, oldName.c_str(), target);
    const std::wstring xml = WithExtension(target, L"XML");
    if (CheckFileExistence(xml.c_str()) == 1 && KXxmCheck(xml.c_str()) == 1) KXPhotoInfoRename(xml.c_str(), newName);
}

// What a command brings to a new place while the album profile still names the old one: the
// files go as copies, so that nothing lies only where the profile does not look. Once the
// profile naming the new place is saved the originals go (when the command moves); when it
// cannot be saved the copies go and the frames name their old files again.
struct Transfer {
    struct File {
        std::wstring from, to;  // from empty: a file made at the new place (a converted picture)
    };
    struct Frame {
        int k;
        ABM_FRAME before;
        std::wstring beforePath;
    };
    std::vector<File> files;
    std::vector<Frame> frames;

    void Remember(ABM_WND *a, int k)
    {
        wchar_t p[MAX_PATH] = L"";
        GetFrameFilePath(a, k, p);
        frames.push_back({k, a->lpFrame[k], p});
    }
    void Commit(bool move) const
    {
        if (!move) return;
        for (const File &f : files)
            if (!f.from.empty()) DeleteFileW(f.from.c_str());
    }
    // The last first; a frame whose picture took another name has its drawing links named back.
    void Rollback(ABM_WND *a) const
    {
        for (auto it = files.rbegin(); it != files.rend(); ++it) DeleteFileW(it->to.c_str());
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            ABM_FRAME &f = a->lpFrame[it->k];
            wchar_t now[MAX_PATH] = L"";
            GetFrameFilePath(a, it->k, now);
            void *image = f.hImage;
            HWND cell = f.hCell;
            f = it->before;
            f.hImage = image;
            f.hCell = cell;
            if (now[0] && !it->beforePath.empty()) RelinkFrameDrawings(a, it->k, GetFileName(now), it->beforePath.c_str());
        }
    }
};

// Saves the album's profile: the transfer is committed when the profile was written, rolled
// back when not (the save said why). An album read for the command lets its frames go; one
// whose frames were in memory (its window, another command) keeps them.
bool SaveTransfer(ABM_WND *a, const Transfer &t, bool move, int bDispProg, bool loadedHere = true)
{
    const bool saved = SaveAlbumProfile(a, 0, bDispProg, 1) != 0;
    if (saved) t.Commit(move);
    else t.Rollback(a);
    if (loadedHere) FreeAlbumFrames(a);
    return saved;
}

void RedrawIfShown(ABM_WND *a, int k)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (a->hWnd && v && !v->bFrontCover && !v->bBackCover && GetPageTopFrame(a, k) == a->nPageAtom) JumpToFrame(a, k);
}

int MoveFrameFile(ABM_WND *a, int k, const wchar_t *folder, bool move, bool in, Transfer *t = nullptr)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !HasFrameImage(a, k)) return 0;
    wchar_t src[MAX_PATH];
    if (!GetFrameFilePath(a, k, src) || CheckFileExistence(src) != 1) return 0;
    const std::wstring source = src, dir = WithoutSlash(folder);
    if (!_wcsicmp(FolderOf(source).c_str(), dir.c_str())) return 1;  // already there
    wchar_t target[MAX_PATH];
    if (swprintf(target, MAX_PATH, L"%ls\\%ls", dir.c_str(), GetFileName(src)) < 0 || !GetUniqueFileName(target)) return 0;
    const std::vector<Companion> companions = Companions(a, k);
    if (t) move = false;
    // The picture first: when it cannot go, nothing does.
    const Moved picture = MoveOrCopy(source, target, move);
    if (!picture) return 0;
    // What went where, so that each file comes back under its own name.
    struct Done {
        std::wstring from, to;
        Moved how;
    };
    std::vector<Done> done;
    for (const Companion &c : companions) {
        const std::wstring to = WithExtension(target, c.ext.c_str());
        const Moved how = MoveOrCopy(c.from, to, move);
        if (!how) {
            // A companion that cannot follow its picture brings everything back, the last first.
            for (auto it = done.rbegin(); it != done.rend(); ++it) Undo(it->from, it->to, it->how);
            Undo(source, target, picture);
            return 0;
        }
        done.push_back({c.from, to, how});
    }
    if (t) {
        t->Remember(a, k);
        t->files.push_back({source, target});
        for (const Done &d : done) t->files.push_back({d.from, d.to});
    }
    ABM_FRAME &f = a->lpFrame[k];
    if (in) {
        f.nKind = GetMediaFileType(target);
        wcscpy_s(f.szFile, GetFileName(target));
    } else {
        f.nKind = ABM_KIND_LINK;
        wcscpy_s(f.szFile, target);
    }
    f.dwMediaId = 0;
    FollowNewName(a, k, GetFileName(source.c_str()), target);
    return 1;
}

void MoveAlbumFiles(ABM_WND *a, const wchar_t *folder, int abortable, int move, bool in, Transfer *t = nullptr)
{
    if (!a || !a->lpFrame) return;
    ProgressScope progress(nullptr, a->nNum, abortable);
    for (int k = 0; k < a->nNum; ++k) {
        if (abortable && IsProgressAborted()) break;
        if (HasFrameImage(a, k)) MoveFrameFile(a, k, folder, move != 0, in, t);
        StepProgress(k + 1);
    }
}

// An emptied frame keeps its place on the page; its file is left where it is.
void EmptyFrameKeepingItsFile(ABM_WND *a, int k)
{
    FreeFrameThumb(a, k);
    ClearFrameKeepingPlace(a, k);
}

bool IsLinkedPicture(const ABM_WND *a, int k) { return a->lpFrame[k].nKind == ABM_KIND_LINK && HasFrameImage(a, k); }

} // namespace

int MoveFrameFileIn(ABM_WND *abm_w, int nFrame, const wchar_t *folder, int bMove)
{
    return MoveFrameFile(abm_w, nFrame, folder, bMove != 0, true);
}

int MoveFrameFileOut(ABM_WND *abm_w, int nFrame, const wchar_t *folder, int bMove)
{
    return MoveFrameFile(abm_w, nFrame, folder, bMove != 0, false);
}

void MoveAlbumFilesIn(ABM_WND *abm_w, const wchar_t *folder, int bAbortable, int bMove)
{
    MoveAlbumFiles(abm_w, folder, bAbortable, bMove, true);
}

void MoveAlbumFilesOut(ABM_WND *abm_w, const wchar_t *folder, int bAbortable, int bMove)
{
    MoveAlbumFiles(abm_w, folder, bAbortable, bMove, false);
}

int MoveAlbumFilesOutSaved(ABM_WND *abm_w, const wchar_t *folder, int bDispProg)
{
    if (!abm_w || !abm_w->lpFrame) return 0;
    Transfer t;
    MoveAlbumFiles(abm_w, folder, 0, 1, false, &t);
    return SaveTransfer(abm_w, t, true, bDispProg, false) ? 1 : 0;
}

int MoveAlbumFilesToFolderCmdProc(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    wchar_t folder[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"SaveAiDir", g.szMyDocuments, folder, MAX_PATH, g.szBksProf);
    if (CheckFileExistence(folder) != 2) wcscpy_s(folder, g.szMyDocuments);
    wcscpy_s(g.szSelDir, folder);
    BeginModal();
    const INT_PTR chosen = DialogBoxParamW(g.hInst, L"SELDIRDIALOG", owner, SelDirDlgProc, 0);
    EndModal(owner);
    if (chosen != IDOK) return 1;
    wchar_t longPath[MAX_PATH], question[1024];
    GetLongPath(g.szSelDir, longPath);
    _snwprintf(question, 1023, LoadMyString(g.hInst, kAskSaveTo), longPath);
    question[1023] = 0;
    if (!ShowQuestion3(owner, question, nullptr, 0)) return 1;
    wcscpy_s(folder, g.szSelDir);
    SetProfileString(L"common", L"SaveAiDir", folder, g.szBksProf);
    const ULONGLONG need = GetAbmDataSize(abm_w);
    const ULONGLONG room = ULONGLONG(GetFreeDiskSpace(folder) * 1024.0 * 1024.0);
    if (need > room) {
        ShowErrorMessage(owner, kMsgNoSpace);
        return 0;
    }
    const bool loaded = !abm_w->lpFrame;
    if (loaded && !LoadAlbumProfile(abm_w, 1, 1, 0)) return 0;
    StopAlbumThread(abm_w);
    const int index = GetAbmIndex(abm_w);
    CloseImageWindowsOfAlbums(index, index);
    // The files go as copies until the profile naming their new place is saved, whether the
    // album was read for the command or its frames were in memory.
    Transfer t;
    MoveAlbumFiles(abm_w, folder, 1, 1, false, &t);
    const bool saved = SaveTransfer(abm_w, t, true, 1, loaded);
    if (abm_w->hWnd) RedrawAlbumWindow(abm_w, nullptr);
    return saved ? 1 : 0;
}

namespace {

int BringLinkedFrame(HWND owner, ABM_WND *abm_w, int nFrame, int bMove, Transfer *t)
{
    ABM_WND *a = abm_w;
    if (!a || !a->lpFrame || nFrame < 0 || nFrame >= a->nNum || !IsLinkedPicture(a, nFrame)) return 0;
    ABM_FRAME &f = a->lpFrame[nFrame];
    const std::wstring source = f.szFile;
    wchar_t target[MAX_PATH];
    wcscpy_s(target, GetFileName(source.c_str()));
    if (!GetAbmFilePath(a, target)) return 0;
    if (!_wcsicmp(FolderOf(source).c_str(), FolderOf(target).c_str())) return 0;
    if (!GetUniqueFileName(target)) return 0;
    // The companions as the frame names them before it names its new file.
    wchar_t wav[MAX_PATH] = L"", txt[MAX_PATH] = L"", xml[MAX_PATH] = L"", draw[MAX_PATH] = L"";
    const bool hasWav = HasFrameWav(a, nFrame) && GetFrameWavPath(a, nFrame, wav);
    const bool hasTxt = HasFrameMemo(a, nFrame) && GetFrameTxtPath(a, nFrame, txt);
    GetFrameXmlPath(a, nFrame, xml);
    const bool hasDraw = GetFrameDrawLinkPath(a, nFrame, draw) && ExistDrawLinkFile(draw);
    const bool move = bMove && !t;
    for (;;) {
        Moved how = move ? MoveOrCopy(source, target, true) : NOT_BROUGHT;
        if (!move) {
            how = CopyFileW(source.c_str(), target, TRUE) ? COPIED : NOT_BROUGHT;
            while (!how && CheckFileExistence(source.c_str()) == 0 && f.dwMediaId && g.set.IdMedia &&
                   WaitForAbmMedia(owner, source.c_str(), f.dwMediaId))
                how = CopyFileW(source.c_str(), target, TRUE) ? COPIED : NOT_BROUGHT;
        }
        if (how) break;
        wchar_t text[1024];
        _snwprintf(text, 1023, LoadMyString(g.hInst, kMsgCopyFailed), source.c_str(), target);
        text[1023] = 0;
        if (ShowMessageBox(owner, text, g.szTitle, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY) return 0;
    }
    if (t) {
        t->Remember(a, nFrame);
        t->files.push_back({source, target});
    }
    auto bring = [&](const std::wstring &from, const std::wstring &to) {
        const Moved how = MoveOrCopy(from, to, move);
        if (how && t) t->files.push_back({from, to});
        return how;
    };
    if (hasWav && !bring(wav, WithExtension(target, GetFileExtension(wav)))) SetFrameFlag(&f, FRMFLAG_SOUND, FALSE);
    if (hasTxt && !bring(txt, WithExtension(target, L"txt"))) SetFrameFlag(&f, FRMFLAG_MEMO, FALSE);
    if (xml[0] && CheckFileExistence(xml) == 1) bring(xml, WithExtension(target, L"xml"));
    if (hasDraw) bring(draw, WithExtension(target, L"xls"));
    wcscpy_s(f.szFile, GetFileName(target));
    f.nKind = GetMediaFileType(target);
    f.dwMediaId = 0;
    FollowNewName(a, nFrame, GetFileName(source.c_str()), target);
    // Pictures taken in become the album's picture format when the program asks for one. No
    // JPEG 2000 codec is here, so setting 2 keeps the picture as it is.
    if (g.set.Jpeg == 1 && !GetFrameFlag(&f, FRMFLAG_ANIMATED) && GetTransparentColor(target) == -1 && !IsJpegFormat(int(f.nKind))) {
        ConvertFramePictureToJpeg(a, nFrame);
        wchar_t converted[MAX_PATH];
        if (t && GetFrameFilePath(a, nFrame, converted) && _wcsicmp(converted, target)) t->files.push_back({L"", converted});
    }
    RedrawIfShown(a, nFrame);
    return 1;
}

} // namespace

int MoveLinkedFrameToAlbum(HWND owner, ABM_WND *abm_w, int nFrame, int bMove)
{
    return BringLinkedFrame(owner, abm_w, nFrame, bMove, nullptr);
}

int MoveLinkedFilesToAlbum(HWND owner, ABM_WND *abm_w, int bMove)
{
    ABM_WND *a = abm_w;
    if (!a) return 0;
    const bool loaded = !a->lpFrame;
    if (loaded && !LoadAlbumProfile(a, 0, 1, 0)) return 0;
    StopAlbumThread(a);
    const int index = GetAbmIndex(a);
    CloseImageWindowsOfAlbums(index, index);
    std::vector<int> duplicates;
    for (int j = 0; j < a->nNum; ++j) {
        if (!IsLinkedPicture(a, j)) continue;
        for (int i = 0; i < j; ++i)
            if (IsLinkedPicture(a, i) && !_wcsicmp(a->lpFrame[i].szFile, a->lpFrame[j].szFile)) {
                duplicates.push_back(j);
                break;
            }
    }
    if (!duplicates.empty() && !ShowQuestion(owner, kAskDuplicates)) {
        if (loaded) SaveAlbumProfile(a, 1, 0, 1);
        return 1;
    }
    // The files come as copies until the profile naming their new place is saved, whether the
    // album was read for the command or its frames were in memory.
    Transfer transfer;
    Transfer *t = &transfer;
    for (int k : duplicates) t->Remember(a, k);
    // Only the frames go: the picture they share is the first frame's and comes in with it.
    for (int k : duplicates) EmptyFrameKeepingItsFile(a, k);
    {
        const bool ownProgress = !IsProgressShown();
        if (ownProgress) StartProgress(nullptr, a->nNum, 1);
        for (int k = 0; k < a->nNum; ++k) {
            if (ownProgress && IsProgressAborted()) break;
            if (IsLinkedPicture(a, k)) BringLinkedFrame(owner, a, k, bMove, t);
            if (ownProgress) StepProgress(k + 1);
        }
        if (ownProgress) EndProgress();
    }
    wchar_t linkDir[MAX_PATH];
    wcscpy_s(linkDir, a->szLinkDir);
    a->szLinkDir[0] = 0;
    const bool saved = SaveTransfer(a, transfer, bMove != 0, 0, loaded);
    if (!saved) wcscpy_s(a->szLinkDir, linkDir);
    if (a->hWnd) RedrawAlbumWindow(a, nullptr);
    return saved ? 1 : 0;
}
