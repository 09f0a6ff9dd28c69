#include "photoinf_fixture.h"
#include "construction/records/phototag_xml.h"
#include <functional>

namespace {

int Jacic(const std::wstring &path, const wchar_t *title, uint16_t mark1 = 32, uint16_t mark2 = 32,
          const wchar_t *date = L"")
{
    return KXPhotoInfSetJacic(path.c_str(), L"", L"", L"", L"", L"", title, L"", L"", date, L"", L"", mark1, mark2);
}

} // namespace

using PhotoInfWrite = InfFolder;

TEST_F(PhotoInfWrite, JacicCreatesAFileInArgumentOrder)
{
    ASSERT_EQ(KXPhotoInfSetJacic(Path(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削", L"掘削状況",
                                 L"予備", L"No.1", L"20150401", L"1.5m", L"説明", 1, 0),
              1);
    EXPECT_EQ(ReadInf(inf), Doc(E(L"写真-大分類", L"工事") + E(L"写真区分", L"施工状況写真") + E(L"工種", L"道路土工") +
                                E(L"種別", L"掘削工") + E(L"細別", L"土砂掘削") + E(L"写真タイトル", L"掘削状況") +
                                E(L"工種区分予備", L"予備") + E(L"撮影箇所", L"No.1") + E(L"撮影年月日", L"20150401") +
                                E(L"施工管理値", L"1.5m") + E(L"請負者説明文", L"説明") + E(L"代表写真", L"1") +
                                E(L"提出頻度写真", L"0")));
    // What the writer made reads the same as one element per line.
    PHOTO_INF a{}, b{};
    ASSERT_EQ(KXPhotoInfGet(Path(), &a), 1);
    std::wstring text = ReadInf(inf);
    for (size_t p = 0; (p = text.find(L"><", p)) != std::wstring::npos; p += 3) text.insert(p + 1, L"\n");
    WriteInf(inf, text);
    ASSERT_EQ(KXPhotoInfGet(Path(), &b), 1);
    EXPECT_EQ(memcmp(&a, &b, sizeof a), 0);
}

TEST_F(PhotoInfWrite, NothingToWrite)
{
    ASSERT_EQ(Jacic(inf, L""), 1);
    EXPECT_EQ(ReadInf(inf), Doc(L""));
    std::wstring text = Doc(E(L"写真タイトル", L"t") + L"\r\n" + E(L"代表写真", L"1")) + L"\r\n";
    WriteInf(inf, text);
    ASSERT_EQ(Jacic(inf, L""), 1);
    EXPECT_EQ(ReadInf(inf), text);
}

TEST_F(PhotoInfWrite, ReplacedItemsGoLastAndTheTailStays)
{
    // The line break after the root used to vanish with every edit; it is kept now.
    WriteInf(inf, Doc(E(L"写真タイトル", L"旧") + L"\n" + E(L"撮影箇所", L"No.1") + L"\n" + E(L"代表写真", L"1")) +
                      L"\r\n");
    ASSERT_EQ(Jacic(inf, L"新", 0, 32), 1);
    EXPECT_EQ(ReadInf(inf), Doc(L"\n" + E(L"撮影箇所", L"No.1") + L"\n" + E(L"写真タイトル", L"新") + E(L"代表写真", L"0")) +
                                L"\r\n");
}

TEST_F(PhotoInfWrite, DuplicatedItemLeavesNoStaleValue)
{
    WriteInf(inf, Doc(E(L"写真タイトル", L"一") + E(L"工種", L"旧工種") + E(L"写真タイトル", L"二") + E(L"工種", L"旧2")));
    ASSERT_EQ(Jacic(inf, L"新"), 1);
    PHOTO_INF p{};
    ASSERT_EQ(KXPhotoInfGet(Path(), &p), 1);
    EXPECT_STREQ(p.写真タイトル, L"新");
    ASSERT_EQ(KXPhotoInfSet(Path(), L"", L"", L"新工種", L"", L""), 1);
    ASSERT_EQ(KXPhotoInfGet(Path(), &p), 1);
    EXPECT_STREQ(p.工種, L"新工種");
    EXPECT_EQ(ReadInf(inf), Doc(E(L"写真タイトル", L"新") + E(L"工種", L"新工種")));
}

TEST_F(PhotoInfWrite, ClassificationIsReplacedAsAWhole)
{
    std::wstring before = kDeclU + L"\r\n<写真情報>\r\n" + E(L"写真ファイル名", L"P.JPG") + L"\r\n";
    std::wstring levels = E(L"写真-大分類", L"工事") + L"\r\n" + E(L"写真区分", L"施工") + L"\r\n" + E(L"工種", L"土工") +
                          L"\r\n" + E(L"種別", L"掘削") + L"\r\n" + E(L"細別", L"土砂") + L"\r\n";
    std::wstring after = E(L"写真タイトル", L"t") + L"\r\n</写真情報>\r\n";
    WriteInf(inf, before + levels + after);
    ASSERT_EQ(KXPhotoInfSet(Path(), L"", L"", L"", L"", L""), 1);
    EXPECT_EQ(ReadInf(inf), before + L"\r\n\r\n\r\n\r\n\r\n" + after);

    WriteInf(inf, before + levels + after);
    ASSERT_EQ(KXPhotoInfSet(Path(), L"工事", L"品質", L"", L"", L""), 1);
    EXPECT_EQ(ReadInf(inf), before + L"\r\n\r\n\r\n\r\n\r\n" + E(L"写真タイトル", L"t") + L"\r\n" +
                                E(L"写真-大分類", L"工事") + E(L"写真区分", L"品質") + L"</写真情報>\r\n");

    DeleteFileW(Path());
    ASSERT_EQ(KXPhotoInfSet(Path(), L"工事", L"", L"", L"", L""), 1);
    EXPECT_EQ(ReadInf(inf), Doc(E(L"写真-大分類", L"工事")));
}

TEST_F(PhotoInfWrite, MarkRules)
{
    struct Case {
        const char *what;
        std::wstring items;
        int mode;
        std::wstring added;
    } cases[] = {
        {"mode 1", L"", 1, E(L"代表写真", L"0")},
        {"mode 2", L"", 2, E(L"提出頻度写真", L"1") + E(L"代表写真", L"0")},
        {"mode 3", L"", 3, E(L"提出頻度写真", L"0") + E(L"代表写真", L"0")},
        {"mode 2, frequency present", E(L"提出頻度写真", L"0"), 2, E(L"代表写真", L"0")},
        {"mode 3, half-written mark stays", L"<代表写真>1", 3, E(L"提出頻度写真", L"0")},
        {"mode 1, mark present", E(L"代表写真", L"1"), 1, L""},
        {"other mode", E(L"写真タイトル", L"t"), 7, L""},
    };
    for (const Case &c : cases) {
        WriteInf(inf, Doc(c.items) + L"\r\n");
        EXPECT_EQ(KXPhotoInfSetNew(Path(), c.mode), 1) << c.what;
        EXPECT_EQ(ReadInf(inf), Doc(c.items + c.added) + L"\r\n") << c.what;
    }
    EXPECT_EQ(KXPhotoInfSetNew(Path(), 0), 0);
    EXPECT_EQ(KXPhotoInfSetNew(nullptr, 1), 0);
    std::wstring none = dir / L"none.XML";
    EXPECT_EQ(KXPhotoInfSetNew(none.c_str(), 1), 0);
    EXPECT_FALSE(FileExists(none));

    // Jacic: 32 leaves a mark alone, any other number replaces it.
    WriteInf(inf, Doc(E(L"代表写真", L"1") + E(L"提出頻度写真", L"1")));
    ASSERT_EQ(Jacic(inf, L"", 0, 32), 1);
    EXPECT_EQ(ReadInf(inf), Doc(E(L"提出頻度写真", L"1") + E(L"代表写真", L"0")));
}

TEST_F(PhotoInfWrite, NumberedLinksBecomeLinks)
{
    std::wstring tail = L"\r\n<参考図2>trailing</参考図2>";
    WriteInf(inf, Doc(E(L"参考図1", L"A.JPG") + L"\r\n" + E(L"参考図2", L"B.JPG") + E(L"参考図3", L"C.JPG") +
                      E(L"参考図", L"D.JPG")) + tail);
    ASSERT_EQ(KXPhotoInfCnv(Path()), 1);
    EXPECT_EQ(ReadInf(inf), Doc(E(L"参考図", L"A.JPG") + L"\r\n" + E(L"参考図", L"B.JPG") + E(L"参考図", L"C.JPG") +
                                E(L"参考図", L"D.JPG")) + L"\r\n" + E(L"参考図", L"trailing"));
    EXPECT_EQ(KXPLinkSListGet(Path(), nullptr), 5);
    EXPECT_EQ(KXPhotoInfCnv((dir / L"none.XML").c_str()), 0);
}

// A file that holds something but no root end tag has no sound place for new items: the
// writers refuse it and keep every byte.
TEST_F(PhotoInfWrite, DamagedOrHeldFilesAreLeftAlone)
{
    std::string damaged = Utf16Bytes(kDeclU + L"<写真情報>" + E(L"写真タイトル", L"途中まで") + L"<撮影");
    struct Op {
        const char *what;
        int (*run)(const wchar_t *);
    } ops[] = {
        {"Jacic", [](const wchar_t *p) { return KXPhotoInfSetJacic(p, L"", L"", L"", L"", L"", L"t", L"", L"", L"", L"", L"", 32, 32); }},
        {"Set", [](const wchar_t *p) { return KXPhotoInfSet(p, L"工事", L"", L"", L"", L""); }},
        {"SetNew", [](const wchar_t *p) { return KXPhotoInfSetNew(p, 2); }},
        {"Title", [](const wchar_t *p) { return int(KXPhotoTitleSet(p, L"t")); }},
        {"Date", [](const wchar_t *p) { return int(KXPhotoDateSet(p, L"20150401")); }},
        {"Drawing", [](const wchar_t *p) { return KXSanKouFileInfoSet(p, L"_DRA_/A.JPG", L"t", nullptr); }},
    };
    for (const Op &op : ops) {
        WriteBytes(inf, damaged);
        EXPECT_EQ(op.run(Path()), 0) << op.what;
        EXPECT_EQ(ReadBytes(inf), damaged) << op.what;
    }
    std::string good = Utf16Bytes(Doc(E(L"写真タイトル", L"t")));
    WriteBytes(inf, good);
    for (const Op &op : ops) {
        HeldFile held(inf);
        EXPECT_EQ(op.run(Path()), 0) << op.what << " while held";
    }
    EXPECT_EQ(KXPhotoInfCnv(Path()), 1);  // nothing to insert: a damaged file is only converted
    EXPECT_EQ(ReadBytes(inf), good);

    // An existing file with nothing in it gets a root.
    WriteBytes(inf, std::string("\xFF\xFE", 2));
    EXPECT_EQ(KXPhotoInfSetNew(Path(), 1), 1);
    EXPECT_EQ(ReadInf(inf), Doc(E(L"代表写真", L"0")));
}

TEST_F(PhotoInfWrite, FileWithoutMarkIsWrittenBackWhole)
{
    WriteInf(inf, Doc(E(L"写真タイトル", L"旧") + E(L"撮影箇所", L"No.1")), false);
    ASSERT_EQ(Jacic(inf, L"新"), 1);
    EXPECT_EQ(ReadInf(inf), Doc(E(L"撮影箇所", L"No.1") + E(L"写真タイトル", L"新")));
}

// A write that stops part-way (a full disk, a share that drops) leaves every byte of the old
// file, and a new file is not left behind half written.
TEST_F(PhotoInfWrite, WriteFailingPartWayLeavesTheFile)
{
    std::string good = Utf16Bytes(Doc(E(L"写真タイトル", L"旧") + E(L"撮影箇所", L"No.1")) + L"\r\n");
    std::wstring draw = dir / L"map.xml";
    struct Op {
        const char *what;
        std::function<int()> run;
    } ops[] = {
        {"Jacic", [&] { return Jacic(inf, L"新"); }},
        {"Title", [&] { return int(KXPhotoTitleSet(Path(), L"新しい題")); }},
        {"Date", [&] { return int(KXPhotoDateSet(Path(), L"20150401")); }},
        {"Drawing", [&] { return KXSanKouFileInfoSet(Path(), L"_DRA_/A.JPG", L"t", nullptr); }},
        {"Link", [&] { return int(KXSankouzuSet(Path(), L"P0001.JPG", draw.c_str(), L"map.jpg")); }},
    };
    for (long long limit : {0LL, 2LL, 41LL}) {
        for (const Op &op : ops) {
            WriteBytes(inf, good);
            LimitUtf16WritesForTests(limit);
            int result = op.run();
            LimitUtf16WritesForTests(-1);
            EXPECT_EQ(result, 0) << op.what << " " << limit;
            EXPECT_EQ(ReadBytes(inf), good) << op.what << " " << limit;
            EXPECT_FALSE(FileExists(inf + L".new")) << op.what;
            EXPECT_FALSE(FileExists(draw)) << op.what;
        }
        // A file that did not exist is not created at all.
        DeleteFileW(Path());
        LimitUtf16WritesForTests(limit);
        EXPECT_EQ(Jacic(inf, L"新"), 0);
        LimitUtf16WritesForTests(-1);
        EXPECT_FALSE(FileExists(inf));
        EXPECT_FALSE(FileExists(inf + L".new"));
    }
    // The same edit goes through once the disk has room, with the mark and nothing left beside.
    WriteBytes(inf, good);
    ASSERT_EQ(Jacic(inf, L"新"), 1);
    EXPECT_EQ(ReadInf(inf), Doc(E(L"撮影箇所", L"No.1") + E(L"写真タイトル", L"新")) + L"\r\n");
    EXPECT_FALSE(FileExists(inf + L".new"));
}
