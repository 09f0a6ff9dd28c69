// Format conversion of album frames. The new picture is written to a temporary file beside the
// old one, given the old file's times (and encoded as a key file again for a key file), and
// only then takes its place; a failed encoder leaves the old file and the frame as they were.
#include "main/viewer/img_convert.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/startup/globals.h"
#include "main/storage/frame_media.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_attachments.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/quality_dialog.h"
#include "main/viewer/viewer_commands.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include <memory>
#include <string>

namespace {

constexpr UINT kNoPictures = 1623, kLockedAlbum = 1727, kKeepsPhotoInfo = 1728;
constexpr int kRecompressCheck = 13576, kJ2k = 164;

// The quality the first frame of a batch asked for, -1 none.
int s_rememberedQuality = -1;
// The notice about a photo whose shooting data a format cannot hold is shown once a batch.
bool s_metadataNoticeShown;

enum CONVERT_RESULT { CONVERT_FAILED, CONVERT_CANCELLED, CONVERT_SKIPPED, CONVERT_DONE };

int AbmIndex(const ABM_WND *a)
{
    for (int i = 0; g.lpAbm && i < g.nAbm; ++i)
        if (static_cast<ABM_WND *>(g.lpAbm) + i == a) return i;
    return -1;
}

const wchar_t *ExtensionOf(int target)
{
    switch (target) {
    case 10: return L"JPG";
    case 2: return L"GIF";
    case 75: return L"PNG";
    case 6: return L"BMP";
    default: return nullptr;  // the name stays
    }
}

bool IsExifJpegKind(int kind) { return kind == 98 || kind == 101; }

// The plain picture of a file: itself, or a decoded copy of a key file that the caller deletes.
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

// The new file complete beside the old one, then in its place. False leaves the old file.
bool ReplaceFile(const wchar_t *made, const wchar_t *source, const wchar_t *target)
{
    if (lstrcmpiW(source, target) && CheckFileExistence(target) != 0) return false;  // another file's name
    SetFileAttributesW(source, FILE_ATTRIBUTE_NORMAL);
    if (!lstrcmpiW(source, target)) {
        return MoveFileExW(made, target, MOVEFILE_REPLACE_EXISTING) != FALSE;
    }
    if (!MoveFileW(made, target)) return false;
    DeleteFileW(source);
    return true;
}

CONVERT_RESULT Convert(HWND owner, ABM_WND *a, int k, int target, int bRecompress, int askMode, int bBatch, int quality)
{
    if (askMode == 2 || (!bRecompress && askMode != 1)) s_rememberedQuality = -1;
    wchar_t source[MAX_PATH];
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !GetFrameFilePath(a, k, source)) return CONVERT_FAILED;
    FILETIME t1{}, t2{};
    const bool timed = GetFileFileTime(source, &t1, &t2) != FALSE;
    const int code = int(GetMediaFileType(source));
    if (!bRecompress) {
        if (code == target || (target == CONVERT_ANY_JPEG && (IsJpegFormat(code) || IsExifJpegKind(code))) ||
            (target == 10 && IsJpegFormat(code)) || (target == 98 && IsExifJpegKind(code)))
            return CONVERT_SKIPPED;
    }
    if (target == CONVERT_ANY_JPEG) target = 10;
    ABM_FRAME &f = a->lpFrame[k];
    if (!GetFrameImageType(a, k) || GetFrameFlag(&f, FRMFLAG_ANIMATED) || f.dwMediaId != 0) return CONVERT_SKIPPED;

    // Shooting data and photo information stay only in a JPEG: a photo that carries them is
    // not turned into a format that would drop them.
    wchar_t plain[MAX_PATH];
    bool decoded = false;
    if (!PlainOf(source, plain, &decoded)) return CONVERT_FAILED;
    const int metadata = IsJpegFormat(code) ? GetJpegMetadataKinds(plain) : 0;
    if (metadata && !IsJpegFormat(target)) {
        if (decoded) DeleteFileW(plain);
        if (!bBatch || !s_metadataNoticeShown) ShowInformation(owner, kKeepsPhotoInfo);
        s_metadataNoticeShown = true;
        return CONVERT_SKIPPED;
    }

    wchar_t newPath[MAX_PATH];
    lstrcpynW(newPath, source, MAX_PATH);
    const bool key = IsKeyFile(source) > 0;
    if (const wchar_t *ext = ExtensionOf(target); ext && !key) ChangeFileExtension(newPath, ext);
    if (target == 10 && askMode == 2) {
        QUALITY_DIALOG_PARAM p{};
        p.nKind = QUALITY_KIND_JPEG;
        p.pszFile = plain;
        p.nQuality = g.set.JpegQuality;
        p.nExplanation = bBatch ? 1 : 0;
        if (!RunQualityDialog(owner, &p)) {
            if (decoded) DeleteFileW(plain);
            return CONVERT_CANCELLED;
        }
        s_rememberedQuality = p.nQuality;
    }
    WaitCursor wait;
    if (IMG_WND *shown = FindImgWndByFile(source, true)) DestroyWindow(shown->hWnd);

    int transparent = -1;
    void *dib = GetFrameFullDib(owner, a, k, nullptr, nullptr, &transparent, 0);
    if (!dib) {
        if (decoded) DeleteFileW(plain);
        return CONVERT_FAILED;
    }
    if (quality == -1) quality = s_rememberedQuality;
    if (quality == -1) quality = target == kJ2k ? g.set.j2kq : g.set.JpegQuality;

    // The new picture in a temporary file of the album's folder.
    wchar_t folder[MAX_PATH], made[MAX_PATH];
    lstrcpynW(folder, source, MAX_PATH);
    *GetFileName(folder) = 0;
    bool ok = CreateTolvarTempFileName(folder, made) && ChangeFileExtension(made, GetFileExtension(newPath)) &&
              SaveImage(made, dib, target, quality, transparent, 1);
    FreePtr(&dib);
    if (ok && metadata) ok = CopyJpegMetadata(plain, made) != FALSE;
    if (decoded) DeleteFileW(plain);
    if (ok && timed) SetFileFileTime(made, &t1, &t2);
    if (ok && key) {
        // The key file again under the name it stands for, with the new extension.
        wchar_t standsFor[MAX_PATH], encoded[MAX_PATH];
        if (!GetOriginalNameOfKeyFile(source, standsFor)) lstrcpynW(standsFor, GetFileName(source), MAX_PATH);
        if (const wchar_t *ext = ExtensionOf(target)) ChangeFileExtension(standsFor, ext);
        ok = ConvertToKeyfile(made, encoded, standsFor, 0) != FALSE;
        if (ok) {
            lstrcpynW(made, encoded, MAX_PATH);
            if (timed) SetFileFileTime(made, &t1, &t2);
        }
    }
    if (!ok || !ReplaceFile(made, source, newPath)) {
        DeleteFileW(made);
        return CONVERT_FAILED;
    }
    if (timed) SetFileFileTime(newPath, &t1, &t2);

    wchar_t oldName[MAX_PATH];
    lstrcpynW(oldName, GetFileName(source), MAX_PATH);
    if (f.nKind == ABM_KIND_LINK) {
        lstrcpynW(f.szFile, newPath, MAX_PATH);
    } else {
        lstrcpynW(f.szFile, GetFileName(newPath), MAX_PATH);
        f.nKind = uint32_t(target);
    }
    RebuildThumbs(a, k);
    RelinkFrameDrawings(a, k, oldName, newPath);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return CONVERT_DONE;
}

} // namespace

int RefuseShootingDataLoss(HWND owner, ABM_WND *abm_w, int nFrame, int nTarget)
{
    wchar_t source[MAX_PATH];
    if (!abm_w || !abm_w->lpFrame || nFrame < 0 || nFrame >= abm_w->nNum || !GetFrameFilePath(abm_w, nFrame, source))
        return 0;
    if (nTarget == CONVERT_ANY_JPEG || IsJpegFormat(nTarget)) return 0;
    const int code = int(GetMediaFileType(source));
    if (!IsJpegFormat(code)) return 0;
    wchar_t plain[MAX_PATH];
    bool decoded = false;
    if (!PlainOf(source, plain, &decoded)) return 0;
    const int metadata = GetJpegMetadataKinds(plain);
    if (decoded) DeleteFileW(plain);
    if (!metadata) return 0;
    ShowInformation(owner, kKeepsPhotoInfo);
    return 1;
}

int ConvertFrameImage(HWND owner, ABM_WND *abm_w, int nFrame, int nTarget, int bRecompress, int nAskMode, int bBatch,
                      int nQuality)
{
    const CONVERT_RESULT r = Convert(owner, abm_w, nFrame, nTarget, bRecompress, nAskMode, bBatch, nQuality);
    return r != CONVERT_FAILED && r != CONVERT_CANCELLED;
}

INT_PTR CALLBACK QueryConvertJpegDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        CheckDlgButton(hdlg, kRecompressCheck, *reinterpret_cast<int *>(lp) ? BST_CHECKED : BST_UNCHECKED);
        CenterWindow(hdlg);
        BeginModal();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            *reinterpret_cast<int *>(GetWindowLongPtrW(hdlg, DWLP_USER)) = IsDlgButtonChecked(hdlg, kRecompressCheck) == BST_CHECKED;
            EndDialog(hdlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(hdlg, 0);
        }
        return TRUE;
    case WM_DESTROY: EndModal(GetWindow(hdlg, GW_OWNER)); return FALSE;
    default: return FALSE;
    }
}

int ConvertAllFrameImages(HWND owner, ABM_WND *a, int nTarget, int bProgress)
{
    if (!a) return 0;
    if (IsAlbumEmpty(a)) {
        ShowInformation(owner, kNoPictures);
        return 1;
    }
    int recompress = 0;
    if (nTarget == 10 || nTarget == CONVERT_ANY_JPEG) {
        if (DialogBoxParamW(g.hInst, L"QUERYCNVJFIF", owner, QueryConvertJpegDlgProc, LPARAM(&recompress)) != IDOK)
            return 0;
    }
    if (ExistAbmPassword(a) && !a->hWnd) {
        ShowErrorMessage(owner, kLockedAlbum);
        return 0;
    }
    const bool loaded = !a->lpFrame;
    if (loaded && !LoadAlbumProfile(a, 1, 1, 0)) return 0;
    const int index = AbmIndex(a);
    if (index >= 0) CloseImageWindowsOfAlbums(index, index);
    s_metadataNoticeShown = false;
    if (bProgress) StartProgress(nullptr, a->nNum, 1);
    bool asked = false;
    int result = 1;
    for (int k = 0; k < a->nNum; ++k) {
        if (HasFrameImage(a, k)) {
            const CONVERT_RESULT r = Convert(owner, a, k, nTarget, recompress, asked ? 1 : 2, 1, -1);
            if (r == CONVERT_CANCELLED) {
                result = 0;
                break;
            }
            if (r == CONVERT_FAILED) {
                // The frames before it stay converted; the user learns where the batch stopped.
                wchar_t text[MAX_PATH + 96];
                _snwprintf(text, MAX_PATH + 95, L"「%ls」を変換できませんでした。\r\nこれより後の画像は変換されていません。",
                           GetFileName(a->lpFrame[k].szFile));
                text[MAX_PATH + 95] = 0;
                if (bProgress) EndProgress();
                bProgress = 0;
                ShowMessageBox(owner, text, L"エラー", MB_OK | MB_ICONWARNING);
                result = 0;
                break;
            }
            if (r == CONVERT_DONE) asked = true;
        }
        if (bProgress) {
            StepProgress(k + 1);
            if (IsProgressAborted()) break;
        }
    }
    if (bProgress) EndProgress();
    if (loaded) SaveAlbumProfile(a, 1, 1, 1);
    return result;
}
