// Saving pictures under a new name or format: the save-as of an image or photo window, the copy
// of one file, and all (or the selected) pictures of an album copied into a folder. Source times
// go to the new files. A key file of a locked album is written out decoded only after the
// album's password was given.
#include "main/viewer/image_copy.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/progress.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_selection.h"
#include "main/viewer/img_formats.h"
#include "main/viewer/quality_dialog.h"
#include "main/viewer/viewer_commands.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <string>

namespace {

constexpr UINT kFiltersViewer = 2511, kFiltersAll = 2512, kFiltersGaj = 2513, kDefaultTitle = 0;
constexpr UINT kWriteFailed = 1609, kAskRecompressJpeg = 2049, kAskRecompressJ2k = 2050, kRenamedNotice = 1415,
               kAskKeepNotice = 1455;
constexpr int kGaj = 4105, kJ2k = 164, kLosslessJpeg = 4104, kFilterGaj = 100;

struct FILE_TIMES {
    FILETIME t1{}, t2{};
    bool ok = false;
    explicit FILE_TIMES(const wchar_t *path) { ok = path && GetFileFileTime(path, &t1, &t2); }
    void GiveTo(const wchar_t *path) const
    {
        if (ok) SetFileFileTime(path, &t1, &t2);
    }
};

// The album whose folder holds the file, when that album is locked with a password.
ABM_WND *LockedAlbumOf(const wchar_t *path)
{
    for (int i = 0; g.lpAbm && i < g.nAbm; ++i) {
        ABM_WND *a = static_cast<ABM_WND *>(g.lpAbm) + i;
        wchar_t dir[MAX_PATH];
        if (GetAbmDir(a, dir) >= 0 && IsPathInFolder(path, dir) && ExistAbmPassword(a)) return a;
    }
    return nullptr;
}

// A key file of a locked album leaves it decoded only for someone who knows its password.
bool MayWriteOutDecoded(HWND owner, const wchar_t *path)
{
    const int key = IsKeyFile(path);
    if (key <= 0 || key >= 1000) return true;
    ABM_WND *a = LockedAlbumOf(path);
    return !a || QueryAbmPassword(owner, a);
}

// The file as a plain picture: itself, or a decoded copy (deleted by the caller).
bool PlainFile(const wchar_t *path, wchar_t *plain, bool *decoded)
{
    *decoded = false;
    if (IsKeyFile(path) <= 0) {
        lstrcpynW(plain, path, MAX_PATH);
        return true;
    }
    *decoded = GetKeyDecodedFile(path, plain) != FALSE;
    return *decoded;
}

// Copies the file (decoded when it is a key file) with its times and normal attributes.
bool CopyWithTimes(const wchar_t *source, const wchar_t *target, const FILE_TIMES &times)
{
    wchar_t plain[MAX_PATH];
    bool decoded = false;
    if (!PlainFile(source, plain, &decoded)) return false;
    const bool ok = _wcsicmp(plain, target) == 0 || CopyFileW(plain, target, FALSE) != FALSE;
    if (decoded) {
        SetFileAttributesW(plain, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(plain);
    }
    if (!ok) return false;
    times.GiveTo(target);
    SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
    return true;
}

// The quality of a JPEG (or JPEG 2000) target: asked in the quality dialog over the source, or
// over the picture written to a temporary bitmap when there is no source. -1 when cancelled,
// or when that bitmap cannot be written (the user is told, nothing is saved).
int AskTargetQuality(HWND owner, const void *dib, const wchar_t *source, int target)
{
    wchar_t preview[MAX_PATH] = L"";
    std::wstring file = source ? source : L"";
    if (file.empty()) {
        if (!MakeTempBitmapName(g.szTempDir, preview) || !SaveDib(preview, dib)) {
            if (preview[0]) DeleteFileW(preview);
            ShowFileCreateError(owner, preview[0] ? preview : g.szTempDir);
            return -1;
        }
        file = preview;
    }
    QUALITY_DIALOG_PARAM p{};
    p.nKind = target == kJ2k ? 2 : 1;
    p.pszFile = file.c_str();
    p.nQuality = g.set.JpegQuality;
    p.nExplanation = 0;
    const int quality = RunQualityDialog(owner, &p) ? p.nQuality : -1;
    if (preview[0]) DeleteFileW(preview);
    return quality;
}

// The extension a kind's file takes.
void WithExtension(wchar_t *path, int kind)
{
    const wchar_t *ext = GetFormatExtension(kind);
    if (ext[0]) ChangeFileExtension(path, ext);
}

} // namespace

int SaveImageAs(HWND owner, const void *dib, const wchar_t *source, wchar_t *outPath, int bCopyAllowed)
{
    const bool hasSource = source && source[0];
    const FILE_TIMES times(hasSource ? source : nullptr);
    const int code = hasSource ? int(GetMediaFileType(source)) : 0;
    int filter = InitialFilterOfKind(code);
    wchar_t target[MAX_PATH] = L"";
    if (hasSource) lstrcpynW(target, GetFileName(source), MAX_PATH);
    else lstrcpynW(target, L"image", MAX_PATH);
    if (hasSource && IsKeyFile(source) > 0) {
        wchar_t plainName[MAX_PATH];
        if (GetOriginalNameOfKeyFile(source, plainName)) lstrcpynW(target, plainName, MAX_PATH);
    }
    ChangeFileExtension(target, filter == kFilterGaj ? L"GAJ" : GetFormatExtension(FormatCodeOfFilter(filter)));
    const UINT filters = code == kGaj ? kFiltersGaj : g.bViewer ? kFiltersViewer : kFiltersAll;
    // The lists hold the filters in index order; the viewer's only BMP and the two JPEGs.
    int index = filter == kFilterGaj ? 0 : filter;
    if (filters == kFiltersViewer && index > 2) index = 0;
    if (hasSource && !MayWriteOutDecoded(owner, source)) return 0;
    if (!SelectSaveFile(owner, target, nullptr, filters, &index, kDefaultTitle)) return 0;
    if (outPath) lstrcpynW(outPath, target, MAX_PATH);
    const int chosen = filters == kFiltersGaj ? kFilterGaj : index;

    if (bCopyAllowed && hasSource && (code == kGaj || IsFormatOfFilter(chosen, code))) {
        if (!CopyWithTimes(source, target, times)) {
            ShowErrorMessage(owner, kWriteFailed);
            return 0;
        }
        return 1;
    }
    if (!dib) return 0;
    const LONG transparent = hasSource ? GetTransparentColor(source) : -1;
    const int targetCode = FormatCodeOfFilter(chosen);
    int quality = targetCode == kJ2k ? g.set.j2kq : g.set.JpegQuality;
    // A lossless JPEG has no quality to ask for.
    if ((IsJpegFormat(targetCode) && targetCode != kLosslessJpeg) || targetCode == kJ2k) {
        const bool same = hasSource && IsFormatOfFilter(chosen, code);
        if (!same || ShowQuestion(owner, targetCode == kJ2k ? kAskRecompressJ2k : kAskRecompressJpeg)) {
            quality = AskTargetQuality(owner, dib, hasSource ? source : nullptr, targetCode);
            if (quality < 0) return 0;
        }
    }
    if (!SaveImage(target, dib, targetCode, quality, transparent, 1)) {
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    // A photo saved as a JPEG again keeps its shooting data and photo information.
    if (hasSource && IsJpegFormat(targetCode) && IsJpegFormat(code)) {
        wchar_t plain[MAX_PATH];
        bool decoded = false;
        if (PlainFile(source, plain, &decoded)) {
            CopyJpegMetadata(plain, target);
            if (decoded) DeleteFileW(plain);
        }
    }
    times.GiveTo(target);
    return 1;
}

int SaveImageCopyAs(HWND owner, const wchar_t *path)
{
    if (!path || !path[0]) return 0;
    const FILE_TIMES times(path);
    const int code = int(GetMediaFileType(path));
    wchar_t target[MAX_PATH];
    lstrcpynW(target, GetFileName(path), MAX_PATH);
    if (IsKeyFile(path) > 0) {
        wchar_t plainName[MAX_PATH];
        if (GetOriginalNameOfKeyFile(path, plainName)) lstrcpynW(target, plainName, MAX_PATH);
    }
    WithExtension(target, code);
    if (!MayWriteOutDecoded(owner, path)) return 0;
    if (!SelectSaveFile(owner, target, nullptr, CopyFilterStringOfKind(code), nullptr, kDefaultTitle)) return 0;
    if (!CopyWithTimes(path, target, times)) {
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    return 1;
}

int SaveAllImagesToFolder(HWND owner, ABM_WND *abm_w)
{
    // The loose files of the folder the tree view shows come first; else the album's pictures.
    const bool folder = IsTvFolderShown();
    if (!folder && !abm_w) return 0;
    const bool sel = !folder && HasAbmMultiSelection(abm_w) != 0;
    const int n = folder ? GetTvFolderFileCount() : sel ? abm_w->nSelFrame + 1 : abm_w->nNum;
    // A locked album's pictures leave it decoded once its password was given.
    if (!folder && ExistAbmPassword(abm_w) && !QueryAbmPassword(owner, abm_w)) return 0;
    bool notice = true;
    ProgressScope progress(nullptr, n, 1);
    for (int i = 0; i < n && !IsProgressAborted(); ++i) {
        wchar_t src[MAX_PATH] = L"";
        StepProgress(i + 1);
        if (folder) {
            if (!GetTvThumbFilePath(src, i) || !src[0]) continue;
        } else {
            const int k = sel ? GetAbmSelectedFrame(abm_w, i) : i;
            if (k < 0 || !HasFrameImage(abm_w, k) || !GetFrameFilePath(abm_w, k, src)) continue;
        }
        const int code = int(GetMediaFileType(src));
        if (!code || IsReserveImageFile(src)) continue;
        wchar_t name[MAX_PATH];
        lstrcpynW(name, GetFileName(src), MAX_PATH);
        if (IsKeyFile(src) > 0) {
            wchar_t plainName[MAX_PATH];
            if (GetOriginalNameOfKeyFile(src, plainName)) lstrcpynW(name, plainName, MAX_PATH);
            WithExtension(name, code);
        }
        // A picture that cannot be written out stops the saving with a word: the rest is not
        // reported as saved.
        wchar_t dst[MAX_PATH];
        lstrcpynW(dst, GetSaveAbmImagesDir(), MAX_PATH);
        if (!CatPath(dst, name)) {
            ShowFileCreateError(owner, name);
            return 0;
        }
        wchar_t unique[MAX_PATH];
        lstrcpynW(unique, dst, MAX_PATH);
        if (!GetUniqueFileName(unique)) {
            ShowFileCreateError(owner, dst);
            return 0;
        }
        if (lstrcmpiW(unique, dst) && notice) {
            std::wstring text(LoadMyString(g.hInst, kRenamedNotice));
            wchar_t shown[MAX_PATH * 3];
            _snwprintf(shown, MAX_PATH * 3 - 1, text.c_str(), GetFileName(dst), GetFileName(unique));
            shown[MAX_PATH * 3 - 1] = 0;
            ShowInformation3(owner, shown, nullptr, 0);
            if (!ShowQuestion(owner, kAskKeepNotice)) notice = false;
        }
        if (!CopyWithTimes(src, unique, FILE_TIMES(src))) {
            ShowFileCreateError(owner, unique);
            return 0;
        }
    }
    return 1;
}
