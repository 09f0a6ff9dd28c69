#include "main/storage/frame_sound.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include <windows.h>

namespace {

constexpr DWORD kPlaceholderSoundSize = 58;

bool ValidFrame(const ABM_WND *a, int k) { return a && a->lpFrame && k >= 0 && k < a->nNum; }

// The linked folder is gone for good: it is missing from a fixed disk. A folder that is there,
// or one away on a drive that may come back (a network path, a removable disk), is not.
bool LinkedFolderGone(const ABM_WND *a)
{
    if (CheckFileExistence(a->szLinkDir) == 2) return false;
    if (a->szLinkDir[1] != L':') return false;  // a network path
    wchar_t root[4] = {a->szLinkDir[0], L':', L'\\', 0};
    return GetDriveTypeW(root) == DRIVE_FIXED;
}

} // namespace

int HasFrameWav(ABM_WND *a, int k)
{
    if (!ValidFrame(a, k)) return 0;
    ABM_FRAME &f = a->lpFrame[k];
    wchar_t path[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (GetFrameWavPath(a, k, path) && GetFileAttributesExW(path, GetFileExInfoStandard, &fa) &&
        !(fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        bool placeholder = fa.nFileSizeHigh == 0 && fa.nFileSizeLow == kPlaceholderSoundSize;
        if (placeholder) {
            SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path);
        }
        SetFrameFlag(&f, FRMFLAG_SOUND, !placeholder);
    } else if (!a->szLinkDir[0] || LinkedFolderGone(a)) {
        SetFrameFlag(&f, FRMFLAG_SOUND, FALSE);
    }
    return GetFrameFlag(&f, FRMFLAG_SOUND) ? 1 : 0;
}

void DeleteFrameWav(ABM_WND *a, int k)
{
    if (!ValidFrame(a, k)) return;
    wchar_t path[MAX_PATH];
    if (GetFrameWavPath(a, k, path) && CheckFileExistence(path) == 1) {
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path);
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_SOUND, FALSE);
}
