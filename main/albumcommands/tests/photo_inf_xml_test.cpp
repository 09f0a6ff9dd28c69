// The per-photo information file of blackboard photos: exact bytes, the empty-record rule,
// text with XML's special characters read back by the construction library, the trimming by
// plan flag and the Exif version test.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/photo_inf_xml.h"
#include "shared/caldrix.h"
#include <memory>

using namespace abmcmdtest;

namespace {

// A record without texts whose two marks hold 32, the value that means "not set". Zero would not
// do: the writer puts a 0 into the file as a real mark, and the record would no longer count as
// empty.
std::unique_ptr<PHOTO_INF> Empty()
{
    auto p = std::make_unique<PHOTO_INF>();
    *p = PHOTO_INF{};
    p->代表写真 = 32;
    p->提出頻度写真 = 32;
    return p;
}

// Joins byte pairs, low byte first, into UTF-16 text. The byte order mark stays as the first
// character: FF FE becomes 0xFEFF. An odd last byte is dropped, and an empty file gives an empty
// string.
std::wstring FileText(const std::wstring &path)
{
    std::vector<uint8_t> b = testing_util::ReadBytes(path);
    std::wstring s;
    for (size_t i = 0; i + 1 < b.size(); i += 2) s += wchar_t(b[i] | b[i + 1] << 8);
    return s;
}

TEST(PhotoInfXml, ExactBytesOfOneItem)
{
    ScratchDir dir(L"pinf");
    auto p = Empty();
    wcscpy(p->写真区分, L"施工状況写真");
    std::wstring path = dir / L"P1.XML";
    ASSERT_EQ(WritePhotoInfXml(path.c_str(), *p), 1);
    std::vector<uint8_t> b = testing_util::ReadBytes(path);
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xFE);
    // Lines end in a bare \n and none follows the last tag. Unset texts and marks of 32 leave no
    // element at all.
    EXPECT_EQ(FileText(path), L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n"
                              L"<写真区分>施工状況写真</写真区分>\n</写真情報>");
}

TEST(PhotoInfXml, EmptyRecordRule)
{
    ScratchDir dir(L"pinf");
    std::wstring path = dir / L"P1.XML";
    struct Case {
        uint16_t daihyo, teishutsu;
        const wchar_t *expected;  // null: no file
    } cases[] = {
        {32, 32, nullptr},
        {0, 0, L"<代表写真>0</代表写真>\n<提出頻度写真>0</提出頻度写真>\n"},
        {1, 32, L"<代表写真>1</代表写真>\n"},
        {32, 1, L"<提出頻度写真>1</提出頻度写真>\n"},
    };
    for (const Case &c : cases) {
        // An old file is there in every case, so its absence later proves a deletion and its new
        // text proves a full replacement.
        WriteFile(path, "old");
        auto p = Empty();
        p->代表写真 = c.daihyo;
        p->提出頻度写真 = c.teishutsu;
        // Removing the file for an empty record counts as success too.
        EXPECT_EQ(WritePhotoInfXml(path.c_str(), *p), 1);
        if (!c.expected) {
            EXPECT_FALSE(Exists(path)) << "nothing to keep: the old file goes";
            continue;
        }
        EXPECT_EQ(FileText(path), std::wstring(L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n") +
                                      c.expected + L"</写真情報>")
            << "marks are kept although no text is set: " << c.daihyo << "/" << c.teishutsu;
    }
}

// Values are written as they stand, entity-looking texts included, and read back so; only the
// tags of the file itself inside a value are defused, so that no text can end the file or make
// an element of its own.
TEST(PhotoInfXml, SpecialCharactersReadBackAsWritten)
{
    ScratchDir dir(L"pinf");
    std::wstring path = dir / L"P2.XML";
    auto p = Empty();
    wcscpy(p->写真_大分類, L"工事");
    wcscpy(p->写真タイトル, L"A&B <測点3> 完了");
    wcscpy(p->施工管理値, L"幅<=3.5m & 厚>10cm &lt;");
    // The value tries to close the root element and add a 工種 of its own.
    wcscpy(p->請負者説明文, L"</写真情報><工種>偽</工種>");
    wcscpy(p->撮影年月日, L"20261201");
    p->代表写真 = 1;
    ASSERT_EQ(WritePhotoInfXml(path.c_str(), *p), 1);
    std::wstring text = FileText(path);
    EXPECT_NE(text.find(L"<写真タイトル>A&B <測点3> 完了</写真タイトル>"), std::wstring::npos);
    EXPECT_NE(text.find(L"<施工管理値>幅<=3.5m & 厚>10cm &lt;</施工管理値>"), std::wstring::npos);
    // Only the opening bracket of such a tag becomes the full-width U+FF1C; the closing one stays.
    // <測点3> above keeps its bracket because it is no tag of this file.
    EXPECT_NE(text.find(L"<請負者説明文>\xFF1C/写真情報>\xFF1C工種>偽\xFF1C/工種></請負者説明文>"), std::wstring::npos);

    auto back = std::make_unique<PHOTO_INF>();
    // Reading does not undo the replacement, so the full-width brackets come back, and &lt; comes
    // back as those four characters.
    ASSERT_EQ(KXPhotoInfGet(path.c_str(), back.get()), 1);
    EXPECT_STREQ(back->写真_大分類, L"工事");
    EXPECT_STREQ(back->写真タイトル, L"A&B <測点3> 完了");
    EXPECT_STREQ(back->施工管理値, L"幅<=3.5m & 厚>10cm &lt;");
    EXPECT_STREQ(back->請負者説明文, L"\xFF1C/写真情報>\xFF1C工種>偽\xFF1C/工種>");
    EXPECT_STREQ(back->工種, L"") << "text cannot make elements";
    EXPECT_STREQ(back->撮影年月日, L"20261201");
    EXPECT_EQ(back->代表写真, 1);

    wchar_t d[255], k[255], s1[255], s2[255], s3[255];
    ASSERT_EQ(SikiriInfGet(path.c_str(), d, k, s1, s2, s3), 1);
    EXPECT_STREQ(d, L"工事");
}

TEST(PhotoInfXml, TrimmingByPlanFlag)
{
    // Every field that may be trimmed starts out filled, so an empty one afterwards was cleared by
    // the plan flag.
    auto full = Empty();
    for (wchar_t *f : {full->写真_大分類, full->写真区分, full->工種, full->種別, full->細別, full->写真タイトル,
                       full->工種区分予備, full->撮影箇所, full->施工管理値, full->請負者説明文})
        wcscpy(f, L"x");
    wcscpy(full->撮影年月日, L"20261201");
    full->代表写真 = 1;
    full->提出頻度写真 = 1;
    // In these rows the kept groups are nested: plan 31 keeps none of the four, 76 only the first,
    // 90 and 801 two, 70 and 306 three, and 8 all of them.
    struct Case {
        int plan;
        bool shubetsu, details, daihyo, teishutsu;  // kept
    } cases[] = {
        {31, false, false, false, false}, {76, true, false, false, false}, {90, true, true, false, false},
        {801, true, true, false, false},  {70, true, true, true, false},   {306, true, true, true, false},
        {8, true, true, true, true},
    };
    for (const Case &c : cases) {
        // The trimming changes the record in place, so each plan gets its own copy.
        auto p = std::make_unique<PHOTO_INF>(*full);
        AdjustPhotoInfoForStd(p.get(), c.plan);
        EXPECT_STREQ(p->工種, L"x") << c.plan;
        EXPECT_EQ(p->種別[0] != 0, c.shubetsu) << c.plan;
        EXPECT_EQ(p->細別[0] != 0, c.shubetsu) << c.plan;
        EXPECT_EQ(p->写真タイトル[0] != 0, c.details) << c.plan;
        EXPECT_EQ(p->撮影年月日[0] != 0, c.details) << c.plan;
        EXPECT_EQ(p->請負者説明文[0] != 0, c.details) << c.plan;
        // A trimmed mark goes back to 32, not to 0, so that the writer leaves it out.
        EXPECT_EQ(p->代表写真 != 32, c.daihyo) << c.plan;
        EXPECT_EQ(p->提出頻度写真 != 32, c.teishutsu) << c.plan;
    }
}

TEST(PhotoInfXml, ExifVersion)
{
    // Both spellings are read, "V2.1" and "0210". The part after the point counts as decimal
    // digits: V2.09 lies below 2.1, although 9 is greater than 1. An empty text is not later.
    struct Case {
        const wchar_t *text;
        int later;
    } cases[] = {
        {L"", 0}, {L"V2.1", 1}, {L"V2.09", 0}, {L"V2.2", 1}, {L"0210", 1}, {L"0220", 1}, {L"0200", 0}, {L"0110", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(IsExifVer21OrLater(c.text), c.later) << c.text;
}

} // namespace
