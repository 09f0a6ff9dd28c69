// Removable drives, and the identification of removable media, which stays off: no medium is
// identified, named or asked for.
#pragma once
#include <windows.h>
#include <cstdint>

struct ABM_WND;

// The drive of the path's first letter is removable or a CD-ROM. A network path ("\\...")
// is not.
BOOL IsRemovableDrive(const wchar_t *path);
// 0: no medium was waited for.
int WaitForAbmMedia(HWND owner, const wchar_t *path, uint32_t mediaId);
BOOL IsFrameOnCdRom(const ABM_WND *abm_w, int nFrame);
// 0 when the flag is 0 (every caller passes 0).
int RegisterMediaName(HWND owner, const wchar_t *path, int flag);

// An entry [cdrom] "0", "1", ... of "Profile.dat" left by earlier data: a u32 media id and a
// 256-character name, 516 bytes.
constexpr int MEDIA_ENTRY_SIZE = 516;
// The index of the entry with that id (its name in `name`, 256 characters), or the number of
// entries when none has it (`name` empty). Entries are read until the first one missing or
// damaged.
int FindMediaName(uint32_t mediaId, wchar_t *name);
