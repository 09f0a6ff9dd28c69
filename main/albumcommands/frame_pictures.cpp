// The frame picture commands that change or make picture files: save-as, rotation and mirror,
// resizing into a box, joining pictures into one and the plain picture. Frames that hold no
// editable picture are passed over.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/picture_size_dialogs.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/storage/frame_media.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/edited_image.h"
#include "main/viewer/image_copy.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <vector>

namespace {

const wchar_t kNoPictures[] = L"このアルバムには利用できる画像が1枚もありません。";

using Picture = MemBlock;

// A still picture of the album itself, not an animation and not on a removable medium.
bool IsEditableFrame(const ABM_WND *a, int n)
{
    if (!a || !a->lpFrame || n < 0 || n >= a->nNum || !HasFrameImage(a, n)) return false;
    const ABM_FRAME &f = a->lpFrame[n];
    return GetFrameImageType(a, n) != 0 && !GetFrameFlag(&f, 2) && f.dwMediaId == 0;
}

// Without an album the loose files of the folder shown in the tree view are meant; the tree
// view shows albums only, never the loose files of a folder, so there are none to take.
bool TreeViewFilesShown() { return GetTvFolderFileCount() > 0; }

bool AnyPicture(const ABM_WND *a)
{
    for (int n = 0; a->lpFrame && n < a->nNum; ++n)
        if (HasFrameImage(a, n)) return true;
    return false;
}

// The picture as stored, its transparent colour left in (the edited picture is saved back).
Picture StoredPicture(HWND owner, ABM_WND *a, int n)
{
    int transparent = -1;
    return Picture(GetFrameFullDib(owner, a, n, nullptr, nullptr, &transparent, 0));
}

// The picture as it is shown, laid over white.
Picture ShownPicture(HWND owner, ABM_WND *a, int n) { return Picture(GetFrameFullDib(owner, a, n, nullptr, nullptr, nullptr, 0)); }

// The multi-selection with the focus frame, in frame order.
std::vector<int> SelectionInOrder(const ABM_WND *a)
{
    std::vector<int> v;
    const int count = GetSelectedFrameCount(a);
    for (int i = 0; i < count; ++i) v.push_back(GetSelectedFrameAt(a, i));
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

std::vector<int> AllFrames(const ABM_WND *a)
{
    std::vector<int> v;
    for (int n = 0; n < a->nNum; ++n) v.push_back(n);
    return v;
}

// The saving gives the frame its thumbnail again; the picture drawn for it is made anew too.
int SaveOverFrameFile(HWND owner, ABM_WND *a, int n, const void *dib, const SAVE_CHANGE_ANSWER *answer)
{
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, n, path)) return 0;
    const int saved = SaveEditedImage(owner, path, dib, int(GetMediaFileType(path)), GetAbmIndex(a), answer);
    if (saved) {
        {
            AbmAnimationPause pause;
            DropFrameDisplayPicture(a, n);
        }
        if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    }
    return saved;
}

// 0..4: a quarter, a half or three quarters of a turn, mirrored top to bottom, left to right.
int RotationOf(int nCmd)
{
    for (int first : {20339, 20463, 20542})
        if (nCmd >= first && nCmd < first + 5) return nCmd - first;
    return -1;
}

void *Rotated(const void *dib, int op)
{
    if (op <= 2) return RotateDib(dib, 9000 * (op + 1), RGB(255, 255, 255));
    return op == 3 ? MirrorVert(dib) : MirrorHorz(dib);
}

// The scaled pictures of a join laid one after the other on a black canvas.
Picture JoinPictures(HWND owner, ABM_WND *a, const std::vector<int> &frames, const CONNECT_IMAGE_SIZE &size, bool sideBySide)
{
    std::vector<Picture> scaled;
    int length = 0;
    {
        ProgressScope progress(nullptr, int(frames.size()));
        for (size_t k = 0; k < frames.size() && !IsProgressAborted(); ++k) {
            StepProgress(int(k + 1));
            if (!HasFrameImage(a, frames[k])) continue;
            Picture pic = ShownPicture(owner, a, frames[k]);
            int w = 0, h = 0;
            if (!pic.get() || !GetDibSize(pic.get(), &w, &h) || w < 1 || h < 1) continue;
            const int nw = sideBySide ? std::max(1, size.nHeight * w / h) : size.nWidth;
            const int nh = sideBySide ? size.nHeight : std::max(1, size.nWidth * h / w);
            Picture one(GetModifyedDib(pic.get(), nw, nh, 1, 1));
            if (!one.get()) break;  // the pictures scaled so far are joined
            length += sideBySide ? nw : nh;
            scaled.push_back(std::move(one));
        }
    }
    if (scaled.empty()) return Picture();
    Picture canvas(sideBySide ? CreateDib(length, size.nHeight, 24, RGB(0, 0, 0)) : CreateDib(size.nWidth, length, 24, RGB(0, 0, 0)));
    if (!canvas.get()) return canvas;
    ProgressScope progress(nullptr, int(scaled.size()));
    int at = 0;
    for (size_t k = 0; k < scaled.size(); ++k) {
        int w = 0, h = 0;
        GetDibSize(scaled[k].get(), &w, &h);
        RECT rc = sideBySide ? RECT{at, 0, at + w, h} : RECT{0, at, w, at + h};
        if (!DibSyn(canvas.Address(), &rc, scaled[k].get(), 100, -1)) break;
        at += sideBySide ? w : h;
        scaled[k] = Picture();
        StepProgress(int(k + 1));
    }
    return canvas;
}

int ConnectImages(HWND owner, ABM_WND *a, const std::vector<int> &frames)
{
    CONNECT_IMAGE_SIZE size{256, 256};
    if (!AskConnectImageSize(owner, &size)) return 1;
    const bool sideBySide = GetConnectDirection() == 2;
    if (sideBySide ? size.nHeight < 1 : size.nWidth < 1) return 1;
    Picture canvas;
    {
        WaitCursor wait;
        canvas = JoinPictures(owner, a, frames, size, sideBySide);
    }
    if (!canvas.get()) {
        ShowErrorMessage(owner, IDS_NO_MEMORY);
        return 0;
    }
    const int ok = InsertPictureToFrame(owner, a, -1, canvas.get());
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return ok ? 1 : 0;
}

} // namespace

int SaveFrameImageAsCmdProc(HWND owner, ABM_WND *a, int n)
{
    if (!a && !TreeViewFilesShown()) return 0;
    if (!a || !a->lpFrame || n < 0 || n >= a->nNum) return 0;
    Picture pic = ShownPicture(owner, a, n);  // the file must be readable as a picture
    if (!pic.get()) return 0;
    wchar_t path[MAX_PATH];
    {
        WaitCursor wait;
        if (!GetFrameFilePath(a, n, path)) return 0;
    }
    SaveImageCopyAs(owner, path);
    return 1;
}

int RotateFrameImageCmdProc(HWND owner, ABM_WND *a, int n, int nCmd)
{
    const int op = RotationOf(nCmd);
    if (!a && !TreeViewFilesShown()) return 0;
    if (op < 0 || !IsEditableFrame(a, n)) return 0;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, n, path)) return 0;
    Picture turned;
    int exif = 0;
    {
        Picture source = StoredPicture(owner, a, n);
        if (!source.get()) return 0;
        exif = IsExifFile(path);
        WaitCursor wait;
        turned = Picture(Rotated(source.get(), op));
    }
    if (!turned.get()) return 0;
    if (nCmd > 20343) return SaveOverFrameFile(owner, a, n, turned.get(), nullptr);
    SAVE_CHANGE_ANSWER answer{SAVE_CHANGE_OVERWRITE, 1, exif, OverwriteKeepsShootingData(path)};
    if (!AskSaveChanges(owner, &answer)) return 1;
    return SaveOverFrameFile(owner, a, n, turned.get(), &answer);
}

int ResizeImagesCmdProc(HWND owner, ABM_WND *a, int n, int bAll)
{
    if (!a && !TreeViewFilesShown()) {
        // All pictures of nothing: none to use. A single one: nothing is asked for.
        if (bAll) ShowErrorMessage3(owner, kNoPictures, nullptr, 0);
        return bAll ? 1 : 0;
    }
    if (!a || !a->lpFrame) return 0;
    if (!AnyPicture(a)) {
        ShowErrorMessage3(owner, kNoPictures, nullptr, 0);
        return 1;
    }
    int first = n;
    if (bAll)
        for (first = 0; first < a->nNum && !IsEditableFrame(a, first); ++first) {
        }
    wchar_t path[MAX_PATH];
    RESIZE_BOX box{0, 0};
    if (first < 0 || first >= a->nNum || (bAll && !IsEditableFrame(a, first))) {
        ShowErrorMessage3(owner, kNoPictures, nullptr, 0);
        return 1;
    }
    if (GetFrameFilePath(a, first, path)) GetImageSize(path, &box.nWidth, &box.nHeight);
    if (!AskResizeBox(owner, &box) || box.nWidth < 1 || box.nHeight < 1) return 1;
    const bool keepRatio = GetKeepAspectRatio() != 0;
    const std::vector<int> frames = bAll ? AllFrames(a) : SelectionInOrder(a);
    ProgressScope progress(nullptr, int(frames.size()));
    for (size_t k = 0; k < frames.size() && !IsProgressAborted(); ++k) {
        StepProgress(int(k + 1));
        const int f = frames[k];
        if (!IsEditableFrame(a, f)) continue;
        Picture pic = StoredPicture(owner, a, f);
        int w = 0, h = 0;
        if (!pic.get() || !GetDibSize(pic.get(), &w, &h)) continue;
        int nw = box.nWidth, nh = box.nHeight;
        if (keepRatio) {
            RECT fitted{0, 0, w, h};
            GetJustifyedRect(&fitted, box.nWidth, box.nHeight, 1);
            nw = fitted.right - fitted.left;
            nh = fitted.bottom - fitted.top;
            if (nw == w && nh == h) continue;
        }
        Picture scaled(GetModifyedDib(pic.get(), nw, nh, 1, 1));
        if (!scaled.get()) break;  // what was done stays
        SaveOverFrameFile(owner, a, f, scaled.get(), nullptr);
    }
    return 1;
}

int ConnectSelectedImagesCmdProc(HWND owner, ABM_WND *a)
{
    if (!a || !a->lpFrame) return 0;
    return ConnectImages(owner, a, SelectionInOrder(a));
}

int ConnectAllImagesCmdProc(HWND owner, ABM_WND *a)
{
    if (!a && !TreeViewFilesShown()) return 0;
    if (!a || !a->lpFrame) return 0;
    return ConnectImages(owner, a, AllFrames(a));
}

int CreatePlaneImageCmdProc(HWND owner, ABM_WND *a, int n)
{
    PLANE_IMAGE_SPEC spec{RGB(255, 255, 255), 480, 480};
    if (!AskPlaneImage(owner, &spec)) return 1;
    Picture plane(CreateDib(spec.nWidth, spec.nHeight, 24, spec.cr));
    if (!plane.get()) {
        ShowErrorMessage(owner, IDS_NO_MEMORY);
        return 0;
    }
    a = GetIntakeAlbum(owner, a);
    if (!a) return 1;
    const int ok = InsertPictureToFrame(owner, a, n, plane.get());
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return ok ? 1 : 0;
}
