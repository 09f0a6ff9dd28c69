// ABM_FRAME and ABM_BOOKMARK: the frame record and the bookmark of an album, in memory.
// Their stored forms (880 and 260 bytes) are written and read only by album_records.cpp.
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/Corvell/corvell.h"

// Media kinds that the storage code itself tests.
enum : uint32_t {
    ABM_KIND_LINK = 4100,      // picture lies outside the album folder; szFile is a full path
    ABM_KIND_URL = 4103,       // internet shortcut
    ABM_KIND_RESERVED = 4108,  // reserved slot
};

// Frame flag bits this subsystem sets or tests (GetFrameFlag/SetFrameFlag).
enum : int {
    FRMFLAG_SOUND = 0,
    FRMFLAG_MEMO = 1,
    FRMFLAG_ANIMATED = 2,
    FRMFLAG_OPENS = 3,       // a click opens the frame even when the album plays its sound instead
    FRMFLAG_MOVIE = 6,       // a movie frame that plays over its picture
    FRMFLAG_WEBLINK = 7,     // a link frame whose page opens over its picture
    FRMFLAG_ANIM_HOLD = 8,   // the animation does not play by itself when its page is turned to
    FRMFLAG_LOADED_A = 5,    // set on every frame LoadAlbumProfile reads
    FRMFLAG_PHOTOXML = 17,
    FRMFLAG_LOADED_B = 22,   // set on every frame LoadAlbumProfile reads
    FRMFLAG_DRAWING = 23,
};

constexpr int ABM_FRAME_FLAG_AREA = 136;  // stored bytes 744..879, kept byte for byte
static_assert(ABM_FRAME_FLAG_AREA == FRAME_FLAG_AREA_SIZE);

struct ABM_FRAME {
    void *hImage;               // thumbnail block (Corvell memory block), ABM_THUMB_IN_FILE, or none
    wchar_t szFile[260];        // bare name in the album folder; full path for ABM_KIND_LINK
    uint32_t nKind;             // media kind
    uint32_t dwReserved[3];     // cleared when a frame is inserted
    uint32_t dwMediaId;         // volume serial of the removable medium a link points into
    FILETIME ftFile[2];         // file times of the picture file
    wchar_t szText[15];         // 14 characters (sound extension in transfer files), always terminated here
    wchar_t szShootDate[15];    // 14 characters of shooting date and time, always terminated here
    HWND hCell;                 // cell window, run time only
    uint16_t nPage;
    SRECT rcFrame;              // thousandths of the page area
    SRECT rcMemo;               // complemented while hidden
    LOGFONTW lfMemo;
    COLORREF crMemo;
    uint16_t nRotation;         // degrees
    int32_t nSortWork;          // bookmark tracking while frames are sorted
    uint8_t abFlags[ABM_FRAME_FLAG_AREA];  // frame flags (GetFrameFlag) and reserved bytes
};

// Picture handle of a frame whose thumbnail stayed in the profile file.
#define ABM_THUMB_IN_FILE ((void *)1)

struct ABM_BOOKMARK {
    wchar_t szText[128];
    uint16_t nFrame;
    uint8_t nStyle;      // 0..16
    uint8_t bReserved;
};

constexpr int ABM_BOOKMARK_MAX = 30;
