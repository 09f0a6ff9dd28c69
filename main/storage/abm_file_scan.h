// Reading an album transfer file ".abm" through once before anything is restored from it:
// the header, every frame unit, every section and the checksum are checked, and every name
// the file would create is one that stays inside its folder. The result says where each
// piece lies, so that the import only copies bytes it already knows to be sound.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

#include "main/storage/abm_export_header.h"
#include "main/storage/abm_wnd.h"

struct ABM_SCAN_UNIT {
    uint64_t at;             // the unit header
    uint32_t headSize = ABM_EXPORT_UNIT_SIZE;   // the thumbnail follows at `at` + this
    ABM_EXPORT_UNIT u;
    uint8_t frame[880];      // the frame record as the file keeps it
    std::string memo;        // the oldest layout: the frame's 8-bit memo, kept in its record
};

struct ABM_SCAN_BLOCK {
    int bPresent = 0;
    uint64_t at = 0;         // the bytes (after the length)
    uint32_t len = 0;
};

struct ABM_SCAN_FOLDER_UNIT {
    uint64_t at;             // the serialised unit's header
    std::wstring path;       // relative to the section's folder
    uint32_t len;
};

struct ABM_SCAN {
    uint8_t header[ABM_EXPORT_HDR_SIZE];
    uint8_t password[ABM_EXPORT_PASSWORD_SIZE];
    ABM_EXPORT_HDR_INFO info;
    ABM_WND settings;        // the header's album settings
    std::vector<ABM_SCAN_UNIT> units;
    ABM_SCAN_BLOCK covers[3];   // "@FrCvr@", "@BkCvr@", "@SpCvr@"
    ABM_SCAN_BLOCK kphotoInf;
    int bHtml = 0, bBgm = 0, bDra = 0;   // sections found
    std::vector<ABM_SCAN_FOLDER_UNIT> html, bgm, dra;
    ABM_SCAN_BLOCK pageCfg;
    ABM_SCAN_BLOCK database;   // layout 4: the album's old photo database, before the checksum
    uint64_t fileSize = 0;
    int nLayoutCode = ABM_EXPORT_LAYOUT;   // the older layouts carry memo texts and XML in 8 bits
    int bChecksumBad = 0;    // the header was read and the file's checksum is wrong
    // A file that failed its check whose frame units stop holding together: `units` holds
    // those before the first that cannot be placed, the sections were found by their marker
    // behind them, and the frames after them stay empty.
    int bFramesCut = 0;
};

enum : int {
    ABM_SCAN_OK = 0,
    ABM_SCAN_NOT_ABM = 1,      // no transfer file of this layout (or cannot be opened)
    ABM_SCAN_DAMAGED = 2,      // checksum, sizes or sections do not hold together
    ABM_SCAN_BAD_NAME = 3,     // a name would leave its folder
    ABM_SCAN_CHECKSUM = 4,     // every piece holds together, but the checksum is wrong
};

// Reads the whole file, of the current layout or of one before it (abm_export_older.h);
// ABM_SCAN_OK when it may be restored.
int ScanAbmFile(const wchar_t *path, ABM_SCAN *scan);

// A bare file name the import may create in an album folder: not empty, no folder part,
// no drive, not "." or "..", no device name, no characters Windows refuses.
bool IsSafeBareFileName(const wchar_t *name);
