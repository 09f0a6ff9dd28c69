// The header of the album transfer file ".abm" (layout code 106): 10,248 bytes, magic
// "EXalbG9", or "EXlkaG9" with the 1,024-byte password block right after it.
#pragma once
#include <windows.h>
#include <cstdint>

struct ABM_WND;

constexpr uint32_t ABM_EXPORT_HDR_SIZE = 10248;
constexpr uint32_t ABM_EXPORT_PASSWORD_SIZE = 1024;
constexpr uint32_t ABM_EXPORT_LOCKED_HDR_SIZE = ABM_EXPORT_HDR_SIZE + ABM_EXPORT_PASSWORD_SIZE;  // 11,272
constexpr int ABM_EXPORT_LAYOUT = 106;

// The header fields that are not album settings.
struct ABM_EXPORT_HDR_INFO {
    uint32_t nFrames;
    int bLocked;        // "EXlkaG9": the password block follows
    int bEmptyUnits;    // at least one frame went as an empty unit
    int bHtml, bBgm;    // sections present
    int nPlanFlag;      // of the bookshelf the album came from
    int bKPhotoInf;     // the covers section carries "kphotoInf.ini"
    int nProtectMark;   // older files' protection mark
};

// The header of an album record. The Velmora identifier is written empty.
void BuildAbmExportHeader(uint8_t *out, const ABM_WND &abm_w, const ABM_EXPORT_HDR_INFO &info);
// FALSE when the bytes are no header of this layout. The album settings go into *abm_w (the
// persistent fields only; Play1Snd is cleared, a protection mark makes the album kind 1).
BOOL ParseAbmExportHeader(const uint8_t *in, size_t cb, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info);
// Reads the header (and the password block of a locked file, when `password` is given, room
// for ABM_EXPORT_PASSWORD_SIZE bytes) from the start of the file.
BOOL ReadAbmExportHeader(const wchar_t *path, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info, uint8_t *password);

// ExistSameVelmora (album_transfer.h) reads the header through ReadAbmExportHeader.

// The unit header of one frame in the transfer file: 916 bytes, sizes, then the profile record
// head (record length, 880-byte frame). A drawing's extension overlaps the record length.
constexpr uint32_t ABM_EXPORT_UNIT_SIZE = 916;

struct ABM_EXPORT_UNIT {
    uint32_t dwImageSize, dwSoundSize, dwMemoTxtSize, dwMemoRtfSize, dwXmlSize, dwDrawSize;
    uint32_t dwThumbSize;   // not stored: the unit size less the header and the six blocks
    wchar_t szDrawExt[4];   // three characters when a drawing is stored
};

// The unit header bytes; `frame880` is the frame record as the file keeps it.
void BuildAbmExportUnit(uint8_t *out, const ABM_EXPORT_UNIT &u, const uint8_t *frame880);
// FALSE when the sizes do not add up or a drawing has no proper extension; the frame record
// is copied to `frame880` when given.
BOOL ParseAbmExportUnit(const uint8_t *in, ABM_EXPORT_UNIT *u, uint8_t *frame880);
