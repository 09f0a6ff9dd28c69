/*
 * Checks the functions that change single items of a photo information file, by writing a file,
 * calling one of them and comparing the whole text or bytes afterwards. Comparing everything also
 * shows that neighbouring items and line ends stay as they were. A setter takes the old element
 * out and puts the new one directly before the root's end tag, so a changed item moves to the end.
 */
#include "photoinf_fixture.h"

using PhotoInfItems = InfFolder;

TEST_F(PhotoInfItems, TitleSetter)
{
    // With no file there yet the setter creates one, here with the shift_jis declaration although
    // ReadInf finds UTF-16 text behind its mark. An empty title gives a root without items.
    ASSERT_TRUE(KXPhotoTitleSet(Path(), L""));
    EXPECT_EQ(ReadInf(inf), Doc(L"", kDeclS));
    DeleteFileW(Path());
    ASSERT_TRUE(KXPhotoTitleSet(Path(), L"題"));
    EXPECT_EQ(ReadInf(inf), Doc(E(L"写真タイトル", L"題"), kDeclS));

    std::wstring head = kDeclU + L"\n<写真情報>\n" + E(L"写真ファイル名", L"P.JPG") + L"\n";
    WriteInf(inf, head + L"</写真情報>\n");
    ASSERT_TRUE(KXPhotoTitleSet(Path(), L"一"));
    // The new element gets no line break of its own, so the root's end tag follows it directly.
    EXPECT_EQ(ReadInf(inf), head + E(L"写真タイトル", L"一") + L"</写真情報>\n");
    ASSERT_TRUE(KXPhotoTitleSet(Path(), L"二"));
    EXPECT_EQ(ReadInf(inf), head + E(L"写真タイトル", L"二") + L"</写真情報>\n");

    // An empty title removes every title element, not just the first, but leaves the line breaks
    // that stood behind them.
    WriteInf(inf, head + E(L"写真タイトル", L"一") + L"\n" + E(L"写真タイトル", L"古") + L"\n</写真情報>\n");
    ASSERT_TRUE(KXPhotoTitleSet(Path(), L""));
    EXPECT_EQ(ReadInf(inf), head + L"\n\n</写真情報>\n");
}

TEST_F(PhotoInfItems, DateSetter)
{
    // The date stands before the title here, so a successful change is also seen by the date
    // moving behind it.
    std::wstring stored = Doc(E(L"撮影年月日", L"20140101") + E(L"写真タイトル", L"t"));
    struct Case {
        const char *what;
        const wchar_t *date;
        bool ok;
        std::wstring after;
    } cases[] = {
        {"eight digits", L"20150401", true, Doc(E(L"写真タイトル", L"t") + E(L"撮影年月日", L"20150401"))},
        {"leap day", L"20160229", true, Doc(E(L"写真タイトル", L"t") + E(L"撮影年月日", L"20160229"))},
        {"empty clears", L"", true, Doc(E(L"写真タイトル", L"t"))},
        // A date that does not parse used to delete the stored one and report success.
        {"separators", L"2015-04-01", false, stored},
        {"no leap day", L"20150229", false, stored},
        {"month 13", L"20151301", false, stored},
        {"day 0", L"20150400", false, stored},
        {"short", L"201504", false, stored},
    };
    for (const Case &c : cases) {
        WriteInf(inf, stored);
        EXPECT_EQ(KXPhotoDateSet(Path(), c.date), c.ok) << c.what;
        // A refused date must leave the stored one in place, so the file is compared after
        // failures too.
        EXPECT_EQ(ReadInf(inf), c.after) << c.what;
    }
    // Without a file the text is stored as given, even the form with separators that is refused
    // above for an existing file.
    DeleteFileW(Path());
    ASSERT_TRUE(KXPhotoDateSet(Path(), L"2015-04-01"));
    EXPECT_EQ(ReadInf(inf), Doc(E(L"撮影年月日", L"2015-04-01")));
}

TEST_F(PhotoInfItems, Rename)
{
    // The name stands in the file twice, to show that only the first element is renamed.
    std::wstring text = kDeclU + L"\r\n<写真情報>\r\n" + E(L"写真ファイル名", L"P0001.JPG") + L"\r\n" +
                        E(L"写真ファイル名", L"P0001.JPG") + L"\r\n</写真情報>\r\n";
    WriteInf(inf, text);
    KXPhotoInfoRename(Path(), L"P0002.JPG");
    EXPECT_EQ(ReadInf(inf), kDeclU + L"\r\n<写真情報>\r\n" + E(L"写真ファイル名", L"P0002.JPG") + L"\r\n" +
                                E(L"写真ファイル名", L"P0001.JPG") + L"\r\n</写真情報>\r\n");
    // No name element, a start tag without its end, and an end tag before its start: none of them
    // gives a pair to replace, so the text must stay unchanged.
    for (std::wstring odd : {Doc(E(L"写真タイトル", L"t")), Doc(L"<写真ファイル名>P.JPG"),
                             Doc(L"</写真ファイル名>P.JPG<写真ファイル名>")}) {
        WriteInf(inf, odd);
        KXPhotoInfoRename(Path(), L"X.JPG");
        EXPECT_EQ(ReadInf(inf), odd);
    }
    // A null path and a missing file are both passed over, and the missing file is not created.
    KXPhotoInfoRename(nullptr, L"X.JPG");
    KXPhotoInfoRename((dir / L"none.XML").c_str(), L"X.JPG");
    EXPECT_FALSE(FileExists(dir / L"none.XML"));
}

TEST_F(PhotoInfItems, CreateMinimalFile)
{
    ASSERT_EQ(KXCreateXmlInfo(Path(), L"P0001.JPG"), 1);
    EXPECT_EQ(ReadInf(inf), kDeclU + L"\r\n<写真情報>\r\n" + E(L"写真ファイル名", L"P0001.JPG") + L"\r\n</写真情報>");
    // An existing file is never overwritten: the result is 0 and its text stays, even though it is
    // not a valid information file.
    WriteInf(inf, L"keep");
    EXPECT_EQ(KXCreateXmlInfo(Path(), L"P0002.JPG"), 0);
    EXPECT_EQ(ReadInf(inf), L"keep");
    std::wstring other = dir / L"P0003.XML";
    // An empty picture name, an empty path and a missing folder each give 0, and the empty name
    // leaves no file behind.
    EXPECT_EQ(KXCreateXmlInfo(other.c_str(), L""), 0);
    EXPECT_EQ(KXCreateXmlInfo(L"", L"P.JPG"), 0);
    EXPECT_EQ(KXCreateXmlInfo((dir / L"nofolder\\P.XML").c_str(), L"P.JPG"), 0);
    EXPECT_FALSE(FileExists(other));
}

// A file the reader refuses, or one whose tags do not pair up, is not edited: the setters used
// to replace a damaged 1,080-byte file by a new one holding only the title, drop everything
// after a zero unit, or cut from one element's start to a later element's end.
TEST_F(PhotoInfItems, SettersLeaveDamagedFilesAsTheyAre)
{
    std::wstring items;
    for (int i = 0; i < 12; ++i) items += L"\r\n" + E(L"写真ファイル情報予備", L"予備の値" + std::to_wstring(i));
    const std::wstring whole = Doc(E(L"写真ファイル名", L"P0001.JPG") + E(L"写真タイトル", L"旧") + items +
                                   E(L"撮影箇所", L"橋") + E(L"請負者説明文", L"説明") + L"\r\n");
    const std::string wholeBytes = Utf16Bytes(whole);
    // Offset 2 is the low byte of a character whose high byte is zero already, so clearing this
    // one byte makes a whole zero unit.
    std::string nulAt2 = wholeBytes;
    nulAt2[2] = 0;
    std::string nulLater = wholeBytes;
    // Half the size is rounded down to an even offset, so that both cleared bytes belong to one
    // unit: a middle of 541 would give 540 and 541.
    nulLater[wholeBytes.size() / 2 & ~size_t(1)] = 0;
    nulLater[(wholeBytes.size() / 2 & ~size_t(1)) + 1] = 0;
    std::wstring badEnd = whole;
    badEnd.replace(badEnd.find(L"</写真タイトル>"), 8, L"</写真タイトX>");
    // This complete title stands just before the root's end, so pairing the first start tag with
    // its end tag would swallow all the items between.
    badEnd.insert(badEnd.find(L"</写真情報>"), E(L"写真タイトル", L"後"));
    std::wstring strayEnd = whole;
    strayEnd.replace(strayEnd.find(L"<写真タイトル>"), 8, L"<写真タイトX>");
    std::wstring noRoot = whole.substr(0, whole.find(L"</写真情報>"));
    struct Case {
        const char *what;
        std::string bytes;
        bool readerRefuses;  // else only the damaged title element stands in the way
    } cases[] = {
        {"zero at offset 2", nulAt2, true},
        {"zero unit in the middle", nulLater, true},
        {"damaged end tag, a later element", Utf16Bytes(badEnd), false},
        {"end tag without its start", Utf16Bytes(strayEnd), false},
        {"no root end", Utf16Bytes(noRoot), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(inf, c.bytes);
        EXPECT_FALSE(KXPhotoTitleSet(Path(), L"新しい題"));
        EXPECT_EQ(ReadBytes(inf), c.bytes);
        // In the remaining cases only the title is damaged, which says nothing about the setters
        // of other items, so those are not tried.
        if (!c.readerRefuses) continue;
        EXPECT_FALSE(KXPhotoDateSet(Path(), L"20200101"));
        EXPECT_EQ(ReadBytes(inf), c.bytes);
        EXPECT_EQ(KXPhotoInfSet(Path(), L"a", L"b", L"c", L"d", L"e"), 0);
        EXPECT_EQ(ReadBytes(inf), c.bytes);
    }
    // The intact file is edited in place, every other item kept.
    WriteBytes(inf, wholeBytes);
    ASSERT_TRUE(KXPhotoTitleSet(Path(), L"新しい題"));
    // The expected text is built the way the setter works: the old element is cut out where it
    // stood, and the new one goes behind the last line break, before the root's end tag.
    std::wstring expected = whole;
    expected.erase(expected.find(E(L"写真タイトル", L"旧")), E(L"写真タイトル", L"旧").size());
    expected.insert(expected.find(L"</写真情報>"), E(L"写真タイトル", L"新しい題"));
    EXPECT_EQ(ReadInf(inf), expected);
}
