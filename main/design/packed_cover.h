// The packed cover file (".gcv"): one book cover's front, back and spine pictures behind a
// 572-byte header, written from an album by a hidden maker's key chord and installed into the
// cover catalogue when it is dropped or opened.
#pragma once
#include <windows.h>
#include <cstdint>

struct ABM_WND;

constexpr uint32_t PACKED_COVER_HDR_SIZE = 572;
constexpr int PACKED_COVER_NAME_CHARS = 256;

struct PACKED_COVER_HDR {
    wchar_t szName[PACKED_COVER_NAME_CHARS];  // the cover's file name, extension "jpg"
    uint32_t dwFrontOffset, dwFrontSize;
    uint32_t dwBackOffset, dwBackSize;
    uint32_t dwSpineOffset, dwSpineSize;
};

// The header as stored (magic, name, three offset and size pairs), and back. Reading fails for
// a short buffer or another magic.
void PackedCoverHdrToBytes(uint8_t *out, const PACKED_COVER_HDR &h);
bool PackedCoverHdrFromBytes(const uint8_t *in, size_t cb, PACKED_COVER_HDR *h);

// The file begins with the magic.
BOOL IsPackedCoverFile(const wchar_t *path);
// Adds the three pictures to the catalogue under one unique name, all or nothing: offsets and
// sizes outside the file, a picture that does not decode or a name that is no file name
// install nothing. 1 when installed.
int InstallPackedCoverFile(HWND owner, const wchar_t *path);
// The maker's exporter: only while the key chord is held (else 0 at once), asks a cover name
// and a file and writes the album's cover there. 1 when it acted.
int ExportPackedCoverFile(HWND owner, ABM_WND *abm_w);
// The album's three cover files as a packed cover file named `name` (extension "jpg"):
// 1 when written, 0 when the file could not be written, -1 when a cover file could not be read.
int SavePackedCoverFile(const ABM_WND *abm_w, const wchar_t *name, const wchar_t *path);
// The key chord of the exporter is held down.
BOOL IsPackedCoverChordDown();
// "SETCVRNAMEDIALOG"; lParam: a buffer of 256 units for the name.
INT_PTR CALLBACK SetCvrNameDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
