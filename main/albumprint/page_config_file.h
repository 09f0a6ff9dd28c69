// The page-configuration file: an album's "PageCfg" and the layout files "*.gll". An 8,224-byte
// header, one 432-byte record per frame of a spread, the spread's thumbnail (JPEG) and up to
// 32 background pictures drawn on the spread. The record is the frame record of the older
// album-profile layout (shared/album_profile), of which the file carries the layout fields.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "shared/album_profile/abm_frame.h"
#include "shared/album_profile/album_records.h"

struct ABM_WND;

constexpr uint32_t kPageCfgHeaderSize = 8224;
constexpr uint32_t kPageCfgRecordSize = 432;
constexpr uint32_t kPageCfgMaxImages = 32;
constexpr uint32_t kLayoutImageEntrySize = 256;
constexpr uint32_t kFrameGeomFileSize = 84;
// A spread holds at most this many frames; a header claiming more is no page configuration.
constexpr int32_t kPageCfgMaxFrames = 256;
// The tag as written; readers compare its first 15 bytes.
constexpr char kPageCfgTag[] = "tolvar_pagecfg01";
constexpr size_t kPageCfgTagCompared = 15;

// The geometry part of a frame: what a layout gives a frame.
struct FRAME_GEOM {
    uint16_t nPage;
    SRECT rcFrame, rcMemo;
    LOGFONTW lfMemo;
    COLORREF crMemo;
};
using FRAME_LAYOUT_BLOCK = FRAME_GEOM;

struct LAYOUT_IMAGE_ENTRY {
    int32_t nOffset, nSize;
    int32_t crTransparent;  // COLORREF, or -1 for an opaque picture
    SRECT rc;               // where the picture is drawn on the spread (per mille)
};

struct PAGE_CONFIG_HEADER {
    int32_t nFrames;
    int32_t nThumbOffset, nThumbSize;
    int32_t nImages;
    LAYOUT_IMAGE_ENTRY entry[kPageCfgMaxImages];
};

void PageCfgHeaderToBytes(uint8_t *out, const PAGE_CONFIG_HEADER &h);
// 1 when the tag matches on its 15 characters (the fields are read in any case).
int PageCfgHeaderFromBytes(PAGE_CONFIG_HEADER &h, const uint8_t *in);
bool IsPageCfgTag(const uint8_t *in);

int FrameGeomToFile(uint8_t *out84, const FRAME_GEOM *g);
int FrameGeomFromFile(FRAME_GEOM *g, const uint8_t *in84);
FRAME_GEOM TakeFrameGeom(const ABM_FRAME &f);
void PutFrameGeom(ABM_FRAME *f, const FRAME_GEOM &g);
// The frame records themselves go through FrameToFileRecord and FrameFromFileRecord of the
// album profile's record codec (shared/album_profile/album_records.h).

// A whole page-configuration file in memory.
struct PAGE_CONFIG_FILE {
    PAGE_CONFIG_HEADER hdr{};
    std::vector<std::vector<uint8_t>> records;  // 432 bytes each
    std::vector<uint8_t> thumb;
    std::vector<std::vector<uint8_t>> images;   // the first hdr.nImages entries' data
};

enum PageCfgRead {
    PAGECFG_OK = 0,
    PAGECFG_MISSING,   // no such file
    PAGECFG_UNREADABLE,  // the file is there but cannot be opened (held, no access)
    PAGECFG_SHORT,     // shorter than its header, or a part runs past its end
    PAGECFG_FOREIGN,   // another tag: no page configuration (or one of another version)
    PAGECFG_BAD,       // counts or offsets out of their bounds
};

// Reads and checks the file whole: the header, every record, the thumbnail and the pictures
// must lie inside the file and the counts within their bounds. The values a record or a picture
// entry holds are taken as they stand, except that a frame without area or wholly off the
// spread is read as placed in the middle of the spread. With bFull 0 only the header and the
// records are read. Nothing is deleted or changed, whatever the file holds.
PageCfgRead ReadPageConfigFile(const wchar_t *path, PAGE_CONFIG_FILE *out, int bFull);
// The header alone: its 8,224 bytes read in full, the tag and the frame and picture counts
// within their bounds; nothing behind the header is looked at.
PageCfgRead ReadPageConfigHeader(const wchar_t *path, PAGE_CONFIG_HEADER *out);
// The header and the background pictures of a file, as far as they are whole: from the offset
// of entry 0 the pictures one after another by their sizes, up to the first one that runs past
// the file's end or (with bDecodable) that does not decode. out->images holds the pictures read
// and out->hdr.nImages their count; *pnLost (when given) the pictures the header counts beyond
// them. The frame records and the thumbnail are not read. OK when the header reads (tag and
// counts as ReadPageConfigHeader asks; with bAnyHeader any 8,224 bytes read in full), else why not.
PageCfgRead ReadPageConfigImages(const wchar_t *path, PAGE_CONFIG_FILE *out, int bDecodable, int *pnLost,
                                 int bAnyHeader = 0);
// ReadPageConfigFile whole, and the thumbnail and every background picture decoded: OK only
// for a file that can be installed or applied as it is (PAGECFG_BAD for a picture that does
// not decode).
PageCfgRead CheckPageConfigFile(const wchar_t *path, PAGE_CONFIG_FILE *out = nullptr);
// Writes the file (through a temporary file beside it, then a replace); offsets and sizes of
// the header are set from the parts. 1 on success. When the temporary file cannot be created,
// its path goes to *uncreated (when given).
int WritePageConfigFile(const wchar_t *path, PAGE_CONFIG_FILE &file, std::wstring *uncreated = nullptr);

// A damaged or foreign album page configuration is kept under "<name>.bad" (or the first free
// "<name>.badN": one set aside earlier stays) so that the album uses the default
// configuration, and the user is told over `owner`; never deleted. The name it is kept under,
// empty when it could not be moved.
std::wstring KeepBadPageConfig(HWND owner, const wchar_t *path);

// 1 when the file exists, its header reads in full and its tag matches.
BOOL IsPageConfigFile(const wchar_t *path);
// The thumbnail of a layout file as a screen bitmap; none when unreadable. The caller deletes it.
HBITMAP LoadLayoutThumbnail(const wchar_t *layoutFile);
// The thumbnail as a packed DIB block (FreePtr); none when unreadable.
void *LoadLayoutThumbnailDib(const wchar_t *layoutFile);
// The weighted sum of the album's "PageCfg" header (0: no file or a short header).
uint16_t GetPageConfigSum(const ABM_WND *abm_w);
// The same sum from the same look at the file, and in *pbPresent whether the file is there
// (as its attributes would say: a file that cannot be opened but exists counts).
uint16_t GetPageConfigSumAndPresence(const ABM_WND *abm_w, BOOL *pbPresent);
uint16_t PageConfigHeaderSum(const unsigned char *header);
// Draws the background pictures of a page-configuration file over the spread's background in
// `dc` (album window units at the album's zoom); stops quietly at the first unreadable one,
// the pictures before it drawn.
void DrawLayoutImages(HDC dc, const ABM_WND *abm_w, const wchar_t *path);
