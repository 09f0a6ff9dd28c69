#include "main/storage/removable_media.h"

#include <cstring>
#include <cwchar>

#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"

BOOL IsRemovableDrive(const wchar_t *path)
{
    if (!path || !path[0]) return FALSE;
    wchar_t root[4] = {path[0], L':', L'\\', 0};
    UINT kind = MyGetDriveType(root);
    return kind == DRIVE_REMOVABLE || kind == DRIVE_CDROM;
}

int WaitForAbmMedia(HWND, const wchar_t *, uint32_t) { return 0; }

BOOL IsFrameOnCdRom(const ABM_WND *, int) { return FALSE; }

int RegisterMediaName(HWND, const wchar_t *, int) { return 0; }

int FindMediaName(uint32_t mediaId, wchar_t *name)
{
    if (name) name[0] = 0;
    for (int i = 0;; ++i) {
        wchar_t key[16];
        swprintf(key, 16, L"%d", i);
        uint8_t entry[MEDIA_ENTRY_SIZE];
        if (!GetPrivateProfileStructW(L"cdrom", key, entry, sizeof entry, g.szProfile)) return i;
        if (le::U32(entry) != mediaId) continue;
        if (name) {
            for (int k = 0; k < 256; ++k) name[k] = wchar_t(le::U16(entry + 4 + 2 * k));
            name[255] = 0;
        }
        return i;
    }
}
