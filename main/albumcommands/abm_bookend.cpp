// The animated bookend file written from an album's pictures: a maker's tool of the album
// window, active only while the letters B, K and E are held down together.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/viewer/album_loader.h"
#include "main/storage/frame_media.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <cstring>
#include <vector>

namespace {

constexpr int kDelayEdit = 13280;
constexpr wchar_t kMagic[] = L"Tolvar_AnimatedBookend";  // 22 units, written without terminator
constexpr DWORD kHeader = 60;

bool Held(int vk) { return GetKeyState(vk) < 0; }

// The interval, taken however the dialog is closed.
INT_PTR CALLBACK GetDelayDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        SetDlgItemInt(dlg, kDelayEdit, 200, FALSE);
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) != IDOK && LOWORD(wp) != IDCANCEL) return FALSE;
        [[fallthrough]];
    case WM_CLOSE: {
        BOOL ok = FALSE;
        const UINT v = GetDlgItemInt(dlg, kDelayEdit, &ok, FALSE);
        *reinterpret_cast<int *>(GetWindowLongPtrW(dlg, DWLP_USER)) = ok ? int(v > 60000 ? 60000 : v) : 0;
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    }
    return FALSE;
}

bool StillFrame(ABM_WND *a, int k)
{
    if (!HasFrameImage(a, k)) return false;
    wchar_t path[MAX_PATH];
    return GetFrameFilePath(a, k, path) && GetFrameImageType(a, k) != 0;
}

} // namespace

int CreateAnimatedBookend(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w || !Held('B') || !Held('K') || !Held('E')) return 0;
    const int index = GetAbmIndex(abm_w);
    AbmAnimationPause pause;
    StopAlbumThread(abm_w);
    const bool loadedHere = !abm_w->lpFrame;
    if (loadedHere && !LoadAlbumProfile(abm_w, 0, 1, 0)) return 0;
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    int result = 0;
    std::vector<int> frames;
    int width = 0, height = 0;
    bool sameSize = true;
    StartProgress(nullptr, abm_w->nNum, 0);
    for (int k = 0; k < abm_w->nNum && sameSize; ++k) {
        StepProgress(k);
        wchar_t path[MAX_PATH];
        if (!StillFrame(abm_w, k) || !GetFrameFilePath(abm_w, k, path)) continue;
        int w = 0, h = 0;
        if (!GetImageSize(path, &w, &h)) continue;
        if (frames.empty()) width = w, height = h;
        else if (w != width || h != height) sameSize = false;
        frames.push_back(k);
    }
    EndProgress();
    void *file = nullptr;
    DWORD slot = 0;
    if (!sameSize) {
        ShowErrorMessage3(owner, L"異なるサイズの画像を含んでいます。", nullptr, 0);
    } else if (!frames.empty()) {
        void *probe = CreateDib(width, height, 24, RGB(255, 255, 255));
        slot = probe ? GetPtrLen(probe) : 0;
        FreePtr(&probe);
        const ULONGLONG total = ULONGLONG(slot) * frames.size() + kHeader;
        file = slot && total < 0x7FFFFFFF ? AllocPtr(DWORD(total)) : nullptr;
        if (!file) ShowErrorMessage(owner, IDS_NO_MEMORY);
    }
    bool ready = file != nullptr;
    for (size_t i = 0; ready && i < frames.size(); ++i) {
        void *dib = GetFrameFullDib(owner, abm_w, frames[i], nullptr, nullptr, nullptr, 0);
        if (!dib) {
            ShowErrorMessage(owner, IDS_NO_MEMORY);
            ready = false;
            break;
        }
        void *full = static_cast<const BITMAPINFOHEADER *>(dib)->biBitCount == 24 ? nullptr : ChangeDibFormat(dib, 24);
        const void *use = full ? full : dib;
        const DWORD n = GetPtrLen(use) < slot ? GetPtrLen(use) : slot;
        memcpy(static_cast<BYTE *>(file) + kHeader + i * slot, use, n);
        FreePtr(&full);
        FreePtr(&dib);
    }
    SetCursor(cursor);
    wchar_t path[MAX_PATH] = L"bookend.abk";
    if (ready && SelectSaveFile(owner, path, nullptr, 2505, nullptr, 1022)) {
        int delay = 200;
        DialogBoxParamW(g.hInst, L"GETDELAYDIALOG", owner, GetDelayDlgProc, reinterpret_cast<LPARAM>(&delay));
        BYTE *b = static_cast<BYTE *>(file);
        memcpy(b, kMagic, 44);
        const uint32_t head[4] = {uint32_t(frames.size()), uint32_t(width), uint32_t(height), uint32_t(delay)};
        memcpy(b + 44, head, sizeof head);
        if (SaveFile(path, file, DWORD(slot * frames.size() + kHeader), nullptr, nullptr)) result = 1;
        else ShowErrorMessage(owner, IDS_WRITE_FAILED);
    }
    FreePtr(&file);
    if (loadedHere && index >= 0) SaveAlbumProfile(static_cast<ABM_WND *>(g.lpAbm) + index, 1, 0, 1);
    return result;
}
