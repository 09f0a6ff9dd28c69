// The album transfer files that versions before this one wrote: headers and frame records with
// 8-bit texts in the system code page, smaller frame units, fewer sections. The program writes
// none of them and reads them all. Each layout has a code (the common library tells it by the
// magic the header starts with: GetAlbumFileLayout; a locked file has the password block after
// the header), a header read in one of two forms, and a frame unit of one of five forms:
//
//   codes 1 to 10, 100, 101   the first family: the short header of the oldest versions
//   codes 102, 2005, 2006     the second family, before "EXalbG5"
//   codes 103, 104            "EXalbG5", "EXalbG7"
//
// Every unit holds the older 436-byte profile block (record length and the 432-byte record).
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

#include "main/storage/abm_export_header.h"

struct ABM_WND;

enum class OlderAbmHeader : uint8_t {
    First,   // the first family's header: 10 bookmarks of 34 bytes, no plan flag
    G5,      // 30 bookmarks of 132 bytes and the bookshelf's plan flag
};

enum class OlderAbmUnit : uint8_t {
    A448,    // image, sound
    B452,    // image, sound, memo text
    G464,    // image, sound, memo text, XML, drawing and the drawing's extension
    G5_468,  // image, sound, memo text, memo rich text, XML, drawing and the drawing's extension
    V512,    // image, sound, memo text, the record, then the memo rich text
};

struct OlderAbmLayout {
    int code;
    uint32_t headerSize;    // the bytes before the password block or the first unit
    OlderAbmHeader header;
    OlderAbmUnit unit;
};

constexpr int ABM_EXPORT_LAYOUT_G5 = 103, ABM_EXPORT_LAYOUT_G7 = 104;

// The layout whose magic the first eight bytes of a file hold, none when they hold none.
const OlderAbmLayout *FindOlderAbmLayout(const uint8_t *magic8);
const OlderAbmLayout *FindOlderAbmLayoutByCode(int code);
uint32_t OlderAbmUnitSize(OlderAbmUnit unit);
// Layouts whose memo texts, XML and drawings are carried in their units.
inline bool OlderAbmCarriesMemo(int code) { return code != 1; }
bool IsFirstFamilyAbmLayout(int code);

// What the first family's header says beyond the album settings.
struct OLDER_ABM_HDR_EXTRA {
    int bDatabase;          // code 4: the album's old photo database follows the sections
    uint32_t dwDatabaseLen;
};

// The header (headerSize bytes of `in`) into the album settings as ParseAbmExportHeader gives
// them for the current layout; the settings a version did not keep, or that lie beyond the end
// of its header, stay as *abm_w holds them. FALSE when `in` starts with no magic of this layout.
BOOL ParseOlderAbmHeader(const uint8_t *in, const OlderAbmLayout &l, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info,
                         OLDER_ABM_HDR_EXTRA *extra);

// One unit of the layout (OlderAbmUnitSize bytes of `in`): the sizes, the drawing's extension
// and the frame record as the current 880-byte record in `frame880`. *pUnitLen is the bytes of
// the unit with its thumbnail and data; an empty frame has neither. A unit whose stored length
// leaves more thumbnail than picture is read by its record's own length when it names no
// drawing. For the oldest layout (code 1) the frame's memo travels in its record: *pMemo gets
// its 8-bit text, and the record fields it covered are cleared. FALSE when the lengths cannot
// be made to add up.
BOOL ParseOlderAbmUnit(const uint8_t *in, const OlderAbmLayout &l, ABM_EXPORT_UNIT *u, uint8_t *frame880,
                       uint32_t *pUnitLen, std::string *pMemo);
