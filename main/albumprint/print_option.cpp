// PRNTABM_OPTION's stored layout: one walk over the fields names each offset once, for the
// writer and the reader alike.
#include "main/albumprint/print_option.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "platform/Corvell/corvell.h"

namespace {

// The writing half of a pair: Writer and Reader offer the same method names, so Walk can run with
// either one. Offsets are in bytes from the start of the block b, which the caller owns and which
// must hold kPrntAbmOptionBytes.
struct Writer {
    uint8_t *b;
    void i32(uint32_t off, const int32_t &v) { le::PutI32(b + off, v); }
    void u32(uint32_t off, const uint32_t &v) { le::PutU32(b + off, v); }
    void cr(uint32_t off, const COLORREF &v) { le::PutU32(b + off, uint32_t(v)); }
    void i16(uint32_t off, const int16_t &v) { le::PutI16(b + off, v); }
    void u16(uint32_t off, const uint16_t &v) { le::PutU16(b + off, v); }
    void lf(uint32_t off, const LOGFONTW &v) { LogFontWToBytes(b + off, v); }
    void str(uint32_t off, const wchar_t *v, size_t chars) { le::PutWStr(b + off, chars, v); }
};

// Mirrors Writer method for method, but takes its fields by non-const reference and fills them.
struct Reader {
    const uint8_t *b;
    void i32(uint32_t off, int32_t &v) { v = le::I32(b + off); }
    void u32(uint32_t off, uint32_t &v) { v = le::U32(b + off); }
    // COLORREF is an unsigned long and uint32_t an unsigned int, so u32 could not bind its
    // reference to a colour field.
    void cr(uint32_t off, COLORREF &v) { v = le::U32(b + off); }
    void i16(uint32_t off, int16_t &v) { v = le::I16(b + off); }
    void u16(uint32_t off, uint16_t &v) { v = le::U16(b + off); }
    void lf(uint32_t off, LOGFONTW &v) { LogFontWFromBytes(v, b + off); }
    void str(uint32_t off, wchar_t *v, size_t chars) { le::GetWStr(b + off, chars, v, chars); }
};

// O is deduced as const PRNTABM_OPTION when writing and as the plain record when reading. Every
// offset is part of the stored format: moving one makes existing settings read back into the wrong
// fields.
template <class IO, class O> void Walk(IO io, O &o)
{
    io.i32(0, o.nCols);
    io.i32(4, o.nRows);
    io.i32(8, o.nTextLines);
    io.i32(12, o.nHeaderSize);
    io.i32(16, o.nPageNoSize);
    io.i32(20, o.nFooterSize);
    io.i32(24, o.nPageNoPos);
    io.i32(28, o.nPrintRange);
    io.lf(32, o.lfText);
    io.lf(124, o.lfHeader);
    io.lf(216, o.lfFooter);
    io.lf(308, o.lfPageNo);
    io.cr(400, o.crText);
    io.cr(404, o.crHeader);
    io.cr(408, o.crFooter);
    io.cr(412, o.crPageNo);
    io.i32(416, o.bPrintText);
    io.i32(420, o.bHeader);
    io.i32(424, o.bFooter);
    io.i32(428, o.bPageNo);
    io.i32(432, o.bRuledLines);
    io.i32(436, o.nReserved1);
    io.i32(440, o.bPrintEmpty);
    // String lengths count characters while offsets count bytes: 256 characters take 512 bytes, so
    // the next field starts at 444 + 512 = 956.
    io.str(444, o.szPrinter, 256);
    io.i16(956, o.dmOrientation);
    io.i16(958, o.dmPaperSize);
    io.i16(960, o.dmPaperLength);
    io.i16(962, o.dmPaperWidth);
    io.i32(964, o.nTextType);
    io.i32(968, o.nHiritu);
    io.i32(972, o.bPrintRefDrawing);
    io.i32(976, o.bServiceCut);
    io.i32(980, o.bLayoutMode);
    io.str(984, o.dmDeviceName, 32);
    io.u16(1048, o.dmSpecVersion);
    io.u16(1050, o.dmDriverVersion);
    io.u16(1052, o.dmSize);
    io.u16(1054, o.dmDriverExtra);
    io.u32(1056, o.dmFields);
    io.i16(1060, o.dmScale);
    io.i16(1062, o.dmCopies);
    io.i16(1064, o.dmDefaultSource);
    io.i16(1066, o.dmPrintQuality);
    io.i16(1068, o.dmColor);
    io.i16(1070, o.dmDuplex);
    io.i16(1072, o.dmYResolution);
    io.i16(1074, o.dmTTOption);
    io.i16(1076, o.dmCollate);
    io.str(1078, o.dmFormName, 32);
    io.u16(1142, o.dmLogPixels);
    io.u32(1144, o.dmBitsPerPel);
    io.u32(1148, o.dmPelsWidth);
    io.u32(1152, o.dmPelsHeight);
    io.u32(1156, o.dmDisplayFlags);
    io.u32(1160, o.dmDisplayFrequency);
    io.str(1164, o.szDriver, 96);
    io.i32(1356, o.bPhotoInfoOption);
    io.i32(1360, o.bExifDate);
    io.i32(1364, o.bDuplexMargin);
    io.i32(1368, o.bFrameLines);
    io.i32(1372, o.bLinesOnEmpty);
}
// The 96 two-byte characters of szDriver end where the five closing flags begin, and the last flag
// ends the block.
static_assert(1164 + 2 * 96 == 1356 && 1372 + 4 == kPrntAbmOptionBytes, "PRNTABM_OPTION is 1,376 bytes");
static_assert(32 + 4 * LOGFONTW_SIZE == 400, "four LOGFONTW from offset 32");

} // namespace

void PrntAbmOptionToBytes(uint8_t (&out)[kPrntAbmOptionBytes], const PRNTABM_OPTION &o)
{
    // Any byte a field writer leaves untouched goes out as zero instead of leftover memory.
    memset(out, 0, sizeof out);
    Walk(Writer{out}, o);
}

void PrntAbmOptionFromBytes(PRNTABM_OPTION &o, const uint8_t (&in)[kPrntAbmOptionBytes])
{
    // Nothing of the caller's earlier record survives the read. Values arrive as stored, with no
    // range check; that is ClampPrntAbmOption's part.
    o = PRNTABM_OPTION{};
    Walk(Reader{in}, o);
}

// Sets only the fields named here: others, such as lfText, nTextType and szPrinter, keep what the
// caller had in them.
void SetPrntAbmDefaults(PRNTABM_OPTION &o, bool bKeepPrinterBits)
{
    o.nCols = 1;
    o.nRows = 3;
    o.nTextLines = 14;
    o.bPrintText = 1;
    o.bHeader = 0;
    o.bPageNo = 1;
    o.bRuledLines = 1;
    o.nReserved1 = 0;
    o.bFooter = 0;
    o.nHeaderSize = o.nPageNoSize = o.nFooterSize = 50;
    GetDefFont(&o.lfHeader, 20);
    GetDefFont(&o.lfPageNo, 10);
    GetDefFont(&o.lfFooter, 20);
    o.crText = o.crHeader = o.crFooter = o.crPageNo = 0;
    o.nPageNoPos = 1;
    o.nPrintRange = 0;
    o.bPrintRefDrawing = 1;
    o.bServiceCut = 0;
    o.bExifDate = 0;
    o.bFrameLines = 0;
    o.bLinesOnEmpty = 1;
    if (!bKeepPrinterBits) {
        o.bDuplexMargin = 0;
        // Zero is neither DMORIENT_PORTRAIT (1) nor DMORIENT_LANDSCAPE (2), so no orientation is
        // chosen.
        o.dmOrientation = 0;
    }
}

void ClampPrntAbmOption(PRNTABM_OPTION &o)
{
    // A bad line count or band size falls back to its default, not to the nearest limit: 60 lines
    // become 14, and a size of 120 becomes 50. A size of 0 is valid and stays.
    if (o.nTextLines < 1 || o.nTextLines > 49) o.nTextLines = 14;
    for (int32_t *s : {&o.nHeaderSize, &o.nPageNoSize, &o.nFooterSize})
        if (*s < 0 || *s > 100) *s = 50;
    // Rows and columns go to the nearest limit instead: 0 becomes 1 and 20 becomes 16.
    o.nRows = o.nRows < 1 ? 1 : o.nRows > 16 ? 16 : o.nRows;
    o.nCols = o.nCols < 1 ? 1 : o.nCols > 16 ? 16 : o.nCols;
    // The print range is reset even when valid, so a stored 2 becomes 0; the range's from and to
    // pages are kept in PRINT_CONTEXT, outside this record.
    o.nPrintRange = 0;
}
