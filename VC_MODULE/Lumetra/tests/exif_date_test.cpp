// The Exif reader over built Exif blocks, the date choice, and both date forms.
#include "platform/JpegMeta/exif_date.h"
#include "jpeg_builder.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

// Builds small JPEG files with chosen Exif entries and follows a photo's date from the raw entry
// to the text handed out. The tests go along that path: ReadExifDateTexts gives an original and a
// digitized text, SelectShootingDate picks one or neither, and two callers turn it into digits.
// ComputeExifTime gives date and time and can fall back to the file's own date, while
// ReadXmpPacketAndDate gives eight characters and has no such fallback. The two sample dates
// differ in day and time, so a result shows which entry it came from.
const std::string kOriginal = "2018:05:01 10:20:30";
const std::string kDigitized = "2017:12:31 23:59:59";
// As long as a real date, 19 characters with the colons in place, but blank where the digits go; a
// test for an empty string would not catch it.
const std::string kBlank = "    :  :     :  :  ";

// The Exif block as a file image with the APP1 segment at offset 2.
struct ExifImage {
    Bytes file;
    // Points into `file` and copies its size, so it has to be asked for again after `file` is
    // resized, and must not outlive this object.
    FILE_IMAGE image() { return FILE_IMAGE{file.data(), uint32_t(file.size())}; }
};
ExifImage ImageOf(const Bytes &exifPayload) { return {BuildJpeg({{0xFFE1, exifPayload}})}; }

EXIF_DATE_TEXTS TextsOf(const Bytes &exifPayload)
{
    // Held in a named variable so that the bytes stay alive while the reader walks them.
    ExifImage im = ImageOf(exifPayload);
    return ReadExifDateTexts(im.image(), 2);
}

TEST(ExifReader, SameDatesInBothByteOrders)
{
    for (bool be : {false, true}) {
        SCOPED_TRACE(be ? "MM" : "II");
        EXIF_DATE_TEXTS t = TextsOf(DateExif(be, kOriginal, kDigitized));
        EXPECT_STREQ(t.original, L"2018:05:01 10:20:30");
        EXPECT_STREQ(t.digitized, L"2017:12:31 23:59:59");
    }
}

TEST(ExifReader, NumericAndOddEntriesGiveTheirTexts)
{
    // Both byte orders are covered because a wrong one still gives a plausible number: 513 is
    // 0x0201 and would read as 258. Whole quotients have no decimals (10/5 is "2"), others have
    // two (7/2 is "3.50"), and a zero denominator gives an empty text. A text of 127 bytes with
    // its zero is the longest taken; one of 128 is dropped whole, not cut.
    struct Case {
        const char *what;
        bool be;
        TiffEntry entry;
        const wchar_t *expected;
    } cases[] = {
        {"SHORT II", false, ShortEntry(36867, 513, false), L"513"},
        {"SHORT MM", true, ShortEntry(36867, 513, true), L"513"},
        {"LONG", true, LongEntry(36867, 4000000000u, true), L"4000000000"},
        {"SLONG", false, TiffEntry{36867, 9, 1, {0xFE, 0xFF, 0xFF, 0xFF}}, L"-2"},
        {"BYTE", false, TiffEntry{36867, 1, 1, {0x07, 0, 0, 0}}, L"7"},
        {"whole RATIONAL", false, RationalEntry(36867, 5, 10, 5, false), L"2"},
        {"RATIONAL with decimals", true, RationalEntry(36867, 5, 7, 2, true), L"3.50"},
        {"SRATIONAL", false, RationalEntry(36867, 10, -7, 2, false), L"-3.50"},
        {"zero denominator", false, RationalEntry(36867, 5, 7, 0, false), L""},
        {"zero over zero", true, RationalEntry(36867, 10, 0, 0, true), L""},
        {"FLOAT gives nothing", false, TiffEntry{36867, 11, 1, {0, 0, 0x80, 0x3F}}, L""},
        {"short ASCII in the entry", false, AsciiEntry(36867, "1:2"), L"1:2"},
        {"ASCII of 127 bytes", false, AsciiEntry(36867, std::string(126, '7')), nullptr},
        {"ASCII of 128 bytes", false, AsciiEntry(36867, std::string(127, '7')), L""},
        {"ASCII of size 0", false, TiffEntry{36867, 2, 0, {}}, L""},
        {"ASCII stops at its zero", false, TiffEntry{36867, 2, 8, {'1', '2', 0, '3', '4', '5', '6', 0}}, L"12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ExifLayout layout;
        layout.bigEndian = c.be;
        layout.entries.push_back(c.entry);
        EXIF_DATE_TEXTS t = TextsOf(BuildExif(layout));
        // A null expectation stands for the longest text, 126 sevens.
        if (c.expected) EXPECT_STREQ(t.original, c.expected);
        else EXPECT_EQ(std::wstring(t.original), std::wstring(126, L'7'));
        // The one entry has the tag of the original date, so the other text has to stay empty.
        EXPECT_STREQ(t.digitized, L"");
    }
}

TEST(ExifReader, LaterEntryReplacesEarlier)
{
    ExifLayout layout;
    // Tag 36867 comes twice with 36868 between: the second value replaces the first, and the other
    // tag's text is left alone.
    layout.entries = {AsciiEntry(36867, kDigitized), AsciiEntry(36868, "x"), AsciiEntry(36867, kOriginal)};
    EXIF_DATE_TEXTS t = TextsOf(BuildExif(layout));
    EXPECT_STREQ(t.original, L"2018:05:01 10:20:30");
    EXPECT_STREQ(t.digitized, L"x");
}

TEST(ExifReader, BrokenStructureGivesNoTexts)
{
    ExifLayout pastEnd;
    pastEnd.entries.push_back(AsciiEntry(36867, kOriginal));
    // The entry itself is good, but the pointer to its directory leads far beyond this small file.
    pastEnd.subIfdOffset = 5000;
    ExifLayout noPointer = pastEnd;
    noPointer.subIfdOffset = -1;
    noPointer.withSubPointer = false;
    ExifLayout valuePastEnd;
    valuePastEnd.entries.push_back(TiffEntry{36867, 2, 20, {}});  // offset field points at nothing
    Bytes badOrder = DateExif(false, kOriginal, kDigitized);
    // The payload starts with a 6-byte identifier, so bytes 6 and 7 are the byte order mark of the
    // TIFF header.
    badOrder[6] = 'X';
    badOrder[7] = 'X';
    Bytes notExif = DateExif(false, kOriginal, kDigitized);
    notExif[0] = 'E';
    notExif[1] = 'X';
    notExif[2] = 'I';
    notExif[3] = 'F';
    Bytes hugeCount = DateExif(false, kOriginal, kDigitized);
    // IFD0 follows the 8-byte TIFF header and starts with its count, low byte first: 00 80 is
    // 0x8000, or 32768 entries that the file cannot hold.
    hugeCount[6 + 8] = 0x00;
    hugeCount[6 + 9] = 0x80;  // IFD0 count 32768

    struct Case {
        const char *what;
        Bytes payload;
    } cases[] = {
        {"sub-IFD past the end", BuildExif(pastEnd)},
        {"no sub-IFD pointer", BuildExif(noPointer)},
        {"ASCII value past the end", BuildExif(valuePastEnd)},
        {"byte order XX", badOrder},
        {"EXIF in capitals", notExif},
        {"IFD0 count 32768", hugeCount},
        {"only the identifier", Bytes{'E', 'x', 'i', 'f', 0, 0}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXIF_DATE_TEXTS t = TextsOf(c.payload);
        EXPECT_STREQ(t.original, L"");
        EXPECT_STREQ(t.digitized, L"");
    }
}

TEST(ExifReader, DirectoryCutByTheFileKeepsEarlierEntries)
{
    ExifLayout layout;
    // The digitized entry is put first, so it is the one that lies whole before the cut.
    layout.entries = {ShortEntry(36868, 77, false), ShortEntry(36867, 88, false)};
    Bytes payload = BuildExif(layout);
    // Cut inside the second entry: APP1 marker and length (4), identifier (6), TIFF header and
    // IFD0 (26), sub-IFD count (2), first entry (12), half of the second.
    ExifImage im = ImageOf(payload);
    // The 2 after the first 4 is the start-of-image marker ahead of the segment. In all 58 bytes
    // remain, the last 6 being half of a 12-byte entry.
    im.file.resize(4 + 2 + 6 + 26 + 2 + 12 + 6);
    EXIF_DATE_TEXTS t = ReadExifDateTexts(im.image(), 2);
    EXPECT_STREQ(t.digitized, L"77");
    EXPECT_STREQ(t.original, L"");
}

TEST(ShootingDate, ChoiceComesBeforeTheMonthAndDayTest)
{
    // The choice looks at blankness alone, and the month and day are tested afterwards. So a blank
    // original gives way to the digitized date, but an original with month 13 ends in no date at
    // all, even beside a good digitized one.
    struct Case {
        const char *original;
        const char *digitized;
        int chosen;  // 0 original, 1 digitized, -1 none
    } cases[] = {
        {"2018:05:01 10:20:30", "2017:12:31 23:59:59", 0},
        {"", "2017:12:31 23:59:59", 1},
        {"    :  :     :  :  ", "2017:12:31 23:59:59", 1},
        {"2018:13:01 00:00:00", "2017:12:31 23:59:59", -1},
        {"2018:00:01 00:00:00", "", -1},
        {"2018:12:32 00:00:00", "", -1},
        {"2018:12:00 00:00:00", "", -1},
        {"2018: 5: 7 00:00:00", "", 0},  // the C conversion skips leading spaces
        {"2018:-5:07 00:00:00", "", -1},
        {"    :  :     :  :  ", "    :  :     :  :  ", -1},
        {"2018:05", "", -1},  // day reads as 0
        {"", "", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.original) + " / " + c.digitized);
        EXIF_DATE_TEXTS t;
        MultiByteToWideChar(CP_ACP, 0, c.original, -1, t.original, EXIF_DATE_CHARS);
        MultiByteToWideChar(CP_ACP, 0, c.digitized, -1, t.digitized, EXIF_DATE_CHARS);
        const wchar_t *chosen = SelectShootingDate(t);
        // Compares addresses, not contents: the result points into `t`, so it shows which text was
        // picked and lives no longer than `t`.
        EXPECT_EQ(chosen, c.chosen == 0 ? t.original : c.chosen == 1 ? t.digitized : nullptr);
    }
}

std::wstring FileDate(const std::wstring &path)
{
    int y, m, d;
    // The mark for a failed reading; it can't be mistaken for a date or for an empty result.
    if (!GetFileLocalDate(path.c_str(), &y, &m, &d)) return L"?";
    wchar_t buf[16];
    // The year is padded with spaces and the month and day with zeros, so 7 March 2024 becomes
    // "20240307".
    swprintf(buf, 16, L"%4d%02d%02d", y, m, d);
    return buf;
}

std::wstring ExifTime(const std::wstring &path)
{
    wchar_t buf[128];
    // Filled first, so that an empty result must have been written by the call and is not left
    // over from the buffer.
    wmemset(buf, L'#', 128);
    ComputeExifTime(path.c_str(), buf, 128);
    return buf;
}

// expected.txt: one line per fixture, its name, a tab, exiftool's DateTimeOriginal.
std::map<std::wstring, std::string> ExiftoolDates()
{
    std::map<std::wstring, std::string> dates;
    Bytes raw = ReadBytes(FixturePath(L"expected.txt"));
    std::string text(raw.begin(), raw.end());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a line break still counts.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        size_t tab = line.find('\t');
        // Lines without a tab are passed over; a name listed twice keeps its later date.
        if (tab != std::string::npos) dates[Utf8ToWide(line.substr(0, tab))] = line.substr(tab + 1);
        at = end + 1;
    }
    return dates;
}

TEST(ExifTime, MatchesExiftoolOnTheFixtures)
{
    const auto dates = ExiftoolDates();
    // Keeps an unreadable or nearly empty list from passing with hardly anything compared.
    ASSERT_GE(dates.size(), 10u);
    // Where exiftool reads a real DateTimeOriginal, GetExifTime gives its digits.
    int compared = 0;
    for (const auto &[name, date] : dates) {
        // Leaves out dates that are not 19 characters long, have no colon after the year, or have
        // a blank month or month 13; the table below covers such photos.
        if (date.size() != 19 || date[4] != ':' || date[5] == ' ' || date.substr(5, 2) == "13") continue;
        SCOPED_TRACE(date);
        std::wstring digits;
        // These positions skip the separators: "2018:05:01 10:20:30" becomes "20180501102030".
        for (int pos : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) digits += wchar_t(date[size_t(pos)]);
        EXPECT_EQ(ExifTime(FixturePath(name.c_str())), digits) << std::string(name.begin(), name.end());
        ++compared;
    }
    // Guards the filter above: if it dropped nearly all the dates, the loop would pass without
    // testing much.
    EXPECT_GE(compared, 5);

    // A photo whose date texts are there but blank or out of range gives an empty result. The
    // file's own date steps in where no date text was found.
    struct Case {
        const wchar_t *name;
        const wchar_t *expected;  // null: the file's own date
    } cases[] = {
        {L"blank_original.jpg", L"20171231235959"},
        {L"digitized_only.jpg", L"20171231235959"},
        {L"both_blank.jpg", L""},
        {L"month13.jpg", L""},
        {L"year0018.jpg", L"00180501102030"},
        {L"plain.jpg", nullptr},
        {L"other_exif.jpg", nullptr},
        {L"blackboard_nodate.jpg", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        std::wstring path = FixturePath(c.name);
        EXPECT_EQ(ExifTime(path), c.expected ? c.expected : FileDate(path));
    }
    // Eight characters show that the fallback was compared with a real date and not with the "?"
    // of a failed reading.
    EXPECT_EQ(FileDate(FixturePath(L"plain.jpg")).size(), 8u);
}

TEST(ExifTime, SubIfdPastTheEndFallsBackToTheFileDate)
{
    ExifLayout layout;
    layout.entries.push_back(AsciiEntry(36867, kOriginal));
    layout.subIfdOffset = 5000;
    std::wstring path = WriteScratch(L"subifd_past_end.jpg", BuildJpeg({{0xFFE1, BuildExif(layout)}}));
    EXPECT_EQ(ExifTime(path), FileDate(path));
    // A missing file has no date of its own to fall back to, so the result is empty.
    EXPECT_EQ(ExifTime(ScratchPath(L"missing.jpg")), L"");
}

TEST(ExifTime, ShortTextAndSmallBuffer)
{
    std::wstring path = WriteScratch(L"short_date.jpg", BuildJpeg({{0xFFE1, DateExif(true, "2018:05:01", "")}}));
    // A text without a time gives the eight digits it has; no zeros are added for the time.
    EXPECT_EQ(ExifTime(path), L"20180501");
    path = WriteScratch(L"full_date.jpg", BuildJpeg({{0xFFE1, DateExif(true, kOriginal, "")}}));
    wchar_t small[6];
    ComputeExifTime(path.c_str(), small, 6);
    // Six units hold five digits and the closing zero, so the date is cut but still terminated.
    EXPECT_STREQ(small, L"20180");
}

TEST(XmpAndDate, EightDigitDateWithoutFileFallback)
{
    // A packet with nothing inside the wrapper is enough, as the test asks whether one was found
    // and not what it says.
    const Bytes xmp = XmpPayload(WrapXmp(""));
    struct Case {
        const char *what;
        std::vector<JpegSegment> segments;
        const wchar_t *date;
        bool packet;
    } cases[] = {
        {"original", {{0xFFE1, DateExif(false, kOriginal, kDigitized)}, {0xFFE1, xmp}}, L"20180501", true},
        {"blank original", {{0xFFE1, DateExif(true, kBlank, kDigitized)}, {0xFFE1, xmp}}, L"20171231", true},
        {"year 0018", {{0xFFE1, DateExif(true, "0018:05:01 10:20:30", "")}, {0xFFE1, xmp}}, L"  180501", true},
        {"month 13", {{0xFFE1, DateExif(true, "2018:13:01 00:00:00", kDigitized)}, {0xFFE1, xmp}}, L"", true},
        {"no Exif", {{0xFFE1, xmp}}, L"", true},
        {"Exif after XMP is not seen", {{0xFFE1, xmp}, {0xFFE1, DateExif(false, kOriginal, "")}}, L"", true},
        {"no XMP", {{0xFFE1, DateExif(false, kOriginal, "")}}, L"", false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scratch name, so each photo has to be read before the next is
        // written.
        std::wstring path = WriteScratch(L"xmp_date.jpg", BuildJpeg(c.segments));
        XMP_AND_DATE r = ReadXmpPacketAndDate(path.c_str());
        // The year is written as a number padded with spaces, so 0018 gives "  18" here where
        // GetExifTime's form keeps "0018". Without a usable Exif date the text stays empty.
        EXPECT_STREQ(r.date, c.date);
        EXPECT_EQ(r.packet.text != nullptr, c.packet);
        FreeXmpPacket(&r.packet);
    }
}

} // namespace
