// Writing an edited picture back: into a new temporary file first, then as the save-changes
// answer says: a new frame of the album, another file, or over the picture's own file with its
// times, its key-file state and its shooting data and photo information kept; the album frame
// that shows the file gets its thumbnail again.
#include "main/viewer/edited_image.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_attachments.h"
#include "main/viewer/image_copy.h"
#include "main/viewer/img_formats.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include <string>
#include <vector>

namespace {

constexpr UINT kUnchangeable = 1241, kWriteFailed = 1609, kAlbumSaveFailed = 1639, kAskBitmap = 2060;

ABM_WND *Album(int nAbm)
{
    return nAbm >= 0 && nAbm < g.nAbm && g.lpAbm ? static_cast<ABM_WND *>(g.lpAbm) + nAbm : nullptr;
}

const wchar_t *TempFolder()
{
    static wchar_t system[MAX_PATH];
    if (g.szTempDir[0]) return g.szTempDir;
    if (!system[0]) MyGetTempPath(system);
    return system;
}

// A new name in the temporary folder with the extension.
bool TempName(const wchar_t *ext, wchar_t *out)
{
    return CreateTolvarTempFileName(TempFolder(), out) && ChangeFileExtension(out, ext) && GetUniqueFileName(out);
}

// The plain picture of the file: itself, or a decoded copy of a key file (*decoded set).
bool PlainOf(const wchar_t *path, wchar_t *plain, bool *decoded)
{
    *decoded = false;
    if (IsKeyFile(path) <= 0) {
        lstrcpynW(plain, path, MAX_PATH);
        return true;
    }
    *decoded = GetKeyDecodedFile(path, plain) != FALSE;
    return *decoded;
}

// The new JPEG takes the shooting data and photo information of the JPEG it replaces.
bool CarryJpegMetadata(const wchar_t *original, const wchar_t *made)
{
    wchar_t plain[MAX_PATH];
    bool decoded = false;
    if (!PlainOf(original, plain, &decoded)) return false;
    bool ok = true;
    if (GetJpegMetadataKinds(plain) && IsJpegFormat(IsImage(made))) ok = CopyJpegMetadata(plain, made) != FALSE;
    if (decoded) DeleteFileW(plain);
    return ok;
}

} // namespace

int OverwriteKeepsShootingData(const wchar_t *path)
{
    if (!path || !path[0] || !IsJpegFormat(int(GetMediaFileType(path)))) return 0;
    wchar_t plain[MAX_PATH];
    bool decoded = false;
    if (!PlainOf(path, plain, &decoded)) return 0;
    const int kinds = GetJpegMetadataKinds(plain);
    if (decoded) DeleteFileW(plain);
    return (kinds & CORVELL_META_EXIF) != 0;
}

namespace {

// The frame of the album that shows the file (found before the file was replaced) gets its
// thumbnail again, and its new name and kind when the file was replaced under another name.
int RefreshAlbumFrame(HWND owner, int nAbm, int k, const wchar_t *oldPath, const wchar_t *newPath)
{
    ABM_WND *a = Album(nAbm);
    if (!a) return 1;
    if (k < 0 || !a->lpFrame || k >= a->nNum) {
        ShowErrorMessage(owner, kAlbumSaveFailed);
        return 0;
    }
    if (lstrcmpiW(oldPath, newPath)) {
        AbmAnimationPause pause;
        ABM_FRAME &f = a->lpFrame[k];
        if (f.nKind == ABM_KIND_LINK) {
            lstrcpynW(f.szFile, newPath, MAX_PATH);
        } else {
            lstrcpynW(f.szFile, GetFileName(newPath), MAX_PATH);
            f.nKind = GetMediaFileType(newPath);
        }
    }
    RebuildThumbs(a, k);
    if (a->hWnd) {
        InvalidateRect(a->hWnd, nullptr, FALSE);
        if (IsAbmListViewSwitch(a)) CreateThumbWindows(a);
    }
    return 1;
}

// The image windows of the old file follow it to its new name.
void FollowRename(const wchar_t *oldPath, const wchar_t *newPath)
{
    for (int i = 0; i < GetImgWndCount(); ++i) {
        IMG_WND *rec = GetImgWnd(i);
        if (!lstrcmpiW(rec->szFile, oldPath)) {
            lstrcpynW(rec->szFile, newPath, MAX_PATH);
            rec->nFileType = GetMediaFileType(newPath);
        }
    }
}

// The folder and bare name under which a picture's companions lie (memo, photo information,
// drawing links: beside the picture, or in the album folder of a browsed bookshelf), and the
// picture's sound.
struct CompanionPlace {
    std::wstring stem;  // folder + bare name, no extension
    wchar_t sound[MAX_PATH] = L"";
};

std::wstring StemOf(const wchar_t *path)
{
    std::wstring p = path;
    const wchar_t *name = GetFileName(path);
    const wchar_t *dot = wcsrchr(name, L'.');
    if (dot && dot != name) p.resize(size_t(dot - path));
    return p;
}

CompanionPlace CompanionsOf(ABM_WND *album, int frame, const wchar_t *picture)
{
    CompanionPlace c;
    wchar_t memo[MAX_PATH] = L"";
    c.stem = album && frame >= 0 && GetFrameTxtPath(album, frame, memo) ? StemOf(memo) : StemOf(picture);
    if (!FindSoundFile(picture, c.sound)) c.sound[0] = 0;
    return c;
}

// A name given by another program or a user lies in the folder of that stem: "<bare>.*".
bool BareNameTaken(const std::wstring &folderStem)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folderStem + L".*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        FindClose(h);
        return true;
    }
    return CheckFileExistence(folderStem.c_str()) != 0;
}

// The bitmap's name for a picture whose format cannot be written: its own bare name when no
// bitmap is there; else the first "<bare>(n)" under which neither the picture's folder nor
// the folder of its companions holds any file, so the companions can follow it.
bool FreeBitmapName(const wchar_t *original, const CompanionPlace &companions, wchar_t *target)
{
    lstrcpynW(target, original, MAX_PATH);
    if (!ChangeFileExtension(target, L"BMP")) return false;
    if (!lstrcmpiW(target, original) || CheckFileExistence(target) == 0) return true;
    const std::wstring pictureStem = StemOf(original);
    const std::wstring companionFolder = companions.stem.substr(0, size_t(GetFileName(companions.stem.c_str()) - companions.stem.c_str()));
    const std::wstring bare = GetFileName(pictureStem.c_str());
    for (int i = 2; i < 100000; ++i) {
        const std::wstring name = bare + L"(" + std::to_wstring(i) + L")";
        const std::wstring stem = pictureStem.substr(0, pictureStem.size() - bare.size()) + name;
        if (stem.size() + 5 >= MAX_PATH) return false;
        if (BareNameTaken(stem) || BareNameTaken(companionFolder + name)) continue;
        lstrcpynW(target, (stem + L".BMP").c_str(), MAX_PATH);
        return true;
    }
    return false;
}

// A companion file moved to the picture's new name, moved back when the save cannot go on.
struct MovedFile {
    std::wstring from, to;
};

void MoveBack(std::vector<MovedFile> &moved)
{
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        if (!MoveFileW(it->to.c_str(), it->from.c_str())) WriteDebugTrace(L"MoveBack", it->to.c_str());
    moved.clear();
}

// The companions (memo, rich memo, drawing links, photo information, sound) take the picture's
// new name, before the original goes. When one cannot (another program holds it), those moved
// go back and false is returned: every companion stays with the name the frame keeps.
bool MoveCompanions(ABM_WND *album, int frame, const CompanionPlace &from, const wchar_t *target,
                    std::vector<MovedFile> *moved)
{
    const std::wstring newStem = album && frame >= 0 && album->lpFrame ? CompanionsOf(album, frame, target).stem
                                                                       : StemOf(target);
    auto move = [moved](const std::wstring &old, const std::wstring &to) {
        if (!MoveFileW(old.c_str(), to.c_str())) return false;
        moved->push_back({old, to});
        return true;
    };
    bool ok = true;
    if (_wcsicmp(from.stem.c_str(), newStem.c_str())) {
        for (const wchar_t *ext : {L"txt", L"rtf", L"nsd", L"mpp", L"xls", L"XML"}) {
            const std::wstring old = from.stem + L"." + ext;
            if (CheckFileExistence(old.c_str()) == 1 && !move(old, newStem + L"." + ext)) {
                ok = false;
                break;
            }
        }
    }
    if (ok && from.sound[0]) {
        const std::wstring sound = StemOf(target) + L"." + GetFileExtension(from.sound);
        if (_wcsicmp(from.sound, sound.c_str())) ok = move(from.sound, sound);
    }
    if (!ok) MoveBack(*moved);
    return ok;
}

// The frame's drawings list the picture, and its photo information names it, by its new name.
void CompanionsRelink(ABM_WND *album, int frame, const wchar_t *original, const wchar_t *target)
{
    if (!album || frame < 0 || !album->lpFrame) return;
    RelinkFrameDrawings(album, frame, GetFileName(original), target);
    wchar_t xml[MAX_PATH];
    if (GetFrameXmlPath(album, frame, xml) && CheckFileExistence(xml) == 1 && KXxmCheck(xml) == 1)
        KXPhotoInfoRename(xml, GetFileName(target));
}

// The new file under another name (the target, free): it is written there, the album frame
// names it and the album's profile is saved with that name; only then does the original go.
// When the profile cannot be written, the frame names the original again and the new file goes:
// the profile on disk never names a file that is not there.
int OverwriteUnderNewName(HWND owner, const wchar_t *source, const wchar_t *original, const wchar_t *target, int nAbm,
                          int frame, bool loadedHere, BOOL timed, FILETIME t1, FILETIME t2)
{
    ABM_WND *album = Album(nAbm);
    const bool copied = CopyFileW(source, target, TRUE) != 0;
    DeleteFileW(source);
    if (!copied) {
        if (loadedHere) FreeAlbumFrames(album);
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    if (timed) SetFileFileTime(target, &t1, &t2);
    const CompanionPlace companions = CompanionsOf(album && album->lpFrame ? album : nullptr, frame, original);
    if (!RefreshAlbumFrame(owner, nAbm, frame, original, target)) {
        if (loadedHere) FreeAlbumFrames(album);
        DeleteFileW(target);
        return 0;
    }
    std::vector<MovedFile> moved;
    if (!MoveCompanions(album && album->lpFrame ? album : nullptr, frame, companions, target, &moved)) {
        if (album && album->lpFrame) RefreshAlbumFrame(owner, nAbm, frame, target, original);
        if (loadedHere) FreeAlbumFrames(album);
        DeleteFileW(target);
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    if (album && album->lpFrame && !SaveAlbumProfile(album, 0, 0, 1)) {
        MoveBack(moved);
        if (album->lpFrame) RefreshAlbumFrame(owner, nAbm, frame, target, original);
        if (loadedHere) FreeAlbumFrames(album);
        DeleteFileW(target);
        ShowErrorMessage(owner, kAlbumSaveFailed);
        return 0;
    }
    CompanionsRelink(album && album->lpFrame ? album : nullptr, frame, original, target);
    if (loadedHere) FreeAlbumFrames(album);
    SetFileAttributesW(original, FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(original)) WriteDebugTrace(L"OverwriteUnderNewName", original);
    FollowRename(original, target);
    return 1;
}

// Over the original: the new file (made) goes beside it under a free name, the original goes,
// the new one takes its name and times. A bitmap fallback keeps its own extension, so the
// file's name tells what it holds. Failures leave the original, or the finished copy beside it.
int Overwrite(HWND owner, const wchar_t *made, const wchar_t *original, int nAbm, bool bitmap)
{
    int frame = -1;
    if (ABM_WND *a = Album(nAbm)) {
        AbmAnimationPause pause;
        frame = FindFrameByFile(a, original);
    }
    FILETIME t1{}, t2{};
    const BOOL timed = GetFileFileTime(original, &t1, &t2);
    wchar_t source[MAX_PATH];
    lstrcpynW(source, made, MAX_PATH);
    const int key = IsKeyFile(original);
    if (key > 0) {
        wchar_t plain[MAX_PATH] = L"", encoded[MAX_PATH] = L"";
        if (!GetOriginalNameOfKeyFile(original, plain)) lstrcpynW(plain, GetFileName(original), MAX_PATH);
        if (bitmap) ChangeFileExtension(plain, L"BMP");
        if (!ConvertToKeyfile(source, encoded, plain, 0)) {
            DeleteFileW(source);
            ShowErrorMessage(owner, kWriteFailed);
            return 0;
        }
        lstrcpynW(source, encoded, MAX_PATH);
    }
    wchar_t target[MAX_PATH];
    lstrcpynW(target, original, MAX_PATH);
    if (bitmap && key <= 0) {
        ABM_WND *a = Album(nAbm);
        const CompanionPlace companions = CompanionsOf(a && a->lpFrame ? a : nullptr, frame, original);
        if (!FreeBitmapName(original, companions, target)) {
            DeleteFileW(source);
            ShowErrorMessage(owner, kWriteFailed);
            return 0;
        }
    }
    // A file that takes another name is only replaced once the album frame that shows it can
    // follow: an album whose frames are not in memory (its window closed meanwhile) has them
    // read, and written back with the new name. A frame not found replaces nothing.
    const bool renamed = lstrcmpiW(target, original) != 0;
    ABM_WND *album = Album(nAbm);
    bool loadedHere = false;
    if (renamed && album && frame < 0) {
        if (!album->lpFrame && LoadAlbumProfile(album, 0, 0, 0) && album->lpFrame) {
            loadedHere = true;
            AbmAnimationPause pause;
            frame = FindFrameByFile(album, original);
        }
        if (frame < 0) {
            if (loadedHere) FreeAlbumFrames(album);
            DeleteFileW(source);
            ShowErrorMessage(owner, kAlbumSaveFailed);
            return 0;
        }
    }
    if (renamed) return OverwriteUnderNewName(owner, source, original, target, nAbm, frame, loadedHere, timed, t1, t2);
    wchar_t beside[MAX_PATH];
    lstrcpynW(beside, original, MAX_PATH);
    if (!GetUniqueFileName(beside) || !CopyFileW(source, beside, TRUE)) {
        if (loadedHere) FreeAlbumFrames(album);
        DeleteFileW(source);
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    DeleteFileW(source);
    // One step replaces the original: when it cannot (the file held), the original stays and
    // the finished copy goes.
    const DWORD attributes = GetFileAttributesW(original);
    SetFileAttributesW(original, FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExW(beside, target, MOVEFILE_REPLACE_EXISTING)) {
        if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(original, attributes);
        DeleteFileW(beside);
        if (loadedHere) FreeAlbumFrames(album);
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    if (timed) SetFileFileTime(target, &t1, &t2);
    return RefreshAlbumFrame(owner, nAbm, frame, original, target);
}

int WriteBack(HWND owner, const wchar_t *made, const wchar_t *original, const void *pDib, int nAbm,
              const SAVE_CHANGE_ANSWER *answer, bool bitmap)
{
    if (answer && answer->nAnswer == SAVE_CHANGE_NEW_FRAME) {
        ABM_WND *a = Album(nAbm);
        const int k = a && a->hWnd ? FindFrameByFile(a, original) : -1;
        // Without the album's window (closed meanwhile) there is none to take it: said too.
        if (k < 0) ShowErrorMessage(owner, kAlbumSaveFailed);
        if (k >= 0) {
            const ATOM atom = GlobalAddAtomW(made);
            if (atom && PostMessageW(a->hWnd, WM_ABM_ADD_FILE_ATOM, WPARAM(k + 1), LPARAM(atom))) {
                // Noted once the message is on its way (it is handled on this thread, later).
                wchar_t shown[MAX_PATH];
                if (GetFrameFilePath(a, k, shown)) NoteHandOverFollows(atom, shown);
                return 1;
            }
            if (atom) GlobalDeleteAtom(atom);
        }
        DeleteFileW(made);
        return 0;
    }
    if (answer && answer->nAnswer == SAVE_CHANGE_NEW_FILE) {
        const int saved = SaveImageAs(owner, pDib, original, nullptr, 0);
        DeleteFileW(made);
        return saved;
    }
    if (!CarryJpegMetadata(original, made)) {
        DeleteFileW(made);
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    return Overwrite(owner, made, original, nAbm, bitmap);
}

// Nothing is written in viewer mode, nor over a damaged key file or one of the digital books;
// the caller then keeps its edits.
bool Writable(HWND owner, const wchar_t *path)
{
    const int key = IsKeyFile(path);
    if (g.bViewer || key < 0 || key >= 1000) {
        ShowInformation(owner, kUnchangeable);
        return false;
    }
    return true;
}

} // namespace

int SaveEditedImage(HWND owner, const wchar_t *pszPath, const void *pDib, int nKind, int nAbm,
                    const SAVE_CHANGE_ANSWER *answer)
{
    if (answer && answer->nAnswer == SAVE_CHANGE_DONT_SAVE) return 0;
    // The caller's path may be a window's own record, which follows the file when it is renamed.
    wchar_t path[MAX_PATH];
    lstrcpynW(path, pszPath ? pszPath : L"", MAX_PATH);
    if (!path[0] || !Writable(owner, path)) return 0;
    if (!pDib) return 0;
    if (CheckFileExistence(path) != 1) {
        ShowFileNotFound(owner, path);
        return 0;
    }
    wchar_t plainName[MAX_PATH];
    if (IsKeyFile(path) <= 0 || !GetOriginalNameOfKeyFile(path, plainName)) lstrcpynW(plainName, path, MAX_PATH);
    const wchar_t *ext = GetFormatExtension(nKind)[0] ? GetFormatExtension(nKind) : GetFileExtension(plainName);
    wchar_t made[MAX_PATH];
    if (!TempName(ext, made)) {
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    const LONG transparent = GetTransparentColor(path);
    bool bitmap = false;
    if (!SaveImage(made, pDib, nKind, g.set.JpegQuality, transparent, 1)) {
        DeleteFileW(made);
        if (!ShowQuestion(owner, kAskBitmap)) return 0;
        if (!TempName(L"BMP", made) || !SaveImage(made, pDib, CORVELL_IMG_BMP, 0, -1, 1)) {
            DeleteFileW(made);
            ShowErrorMessage(owner, kWriteFailed);
            return 0;
        }
        bitmap = true;
    }
    return WriteBack(owner, made, path, pDib, nAbm, answer, bitmap);
}

int ReplaceEditedImageFile(HWND owner, const wchar_t *pszPath, const wchar_t *editedFile, const void *pDib, int,
                           int nAbm, const SAVE_CHANGE_ANSWER *answer)
{
    if (answer && answer->nAnswer == SAVE_CHANGE_DONT_SAVE) return 0;
    wchar_t path[MAX_PATH];
    lstrcpynW(path, pszPath ? pszPath : L"", MAX_PATH);
    if (!path[0] || !editedFile || !Writable(owner, path)) return 0;
    if (CheckFileExistence(path) != 1) {
        ShowFileNotFound(owner, path);
        return 0;
    }
    // The finished file is taken over; the caller's copy stays the caller's.
    wchar_t made[MAX_PATH];
    if (!TempName(GetFileExtension(editedFile), made) || !CopyFileW(editedFile, made, FALSE)) {
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    SetFileAttributesW(made, FILE_ATTRIBUTE_NORMAL);
    return WriteBack(owner, made, path, pDib, nAbm, answer, false);
}
