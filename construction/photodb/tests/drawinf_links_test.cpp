// Drawing information files and the photo <-> drawing links, on files built in the test.
#include "construction/photodb/tests/photoinf_fixture.h"

namespace {

const std::wstring kDrawHead = L"<?xml version=\"1.0\" encoding=\"unicode\"?><参考図情報>";

struct DrawInfTest : ::testing::Test {
    ScratchDir dir{L"drawinf"};
    std::wstring photo = dir / L"P1.XML";
    std::wstring photo2 = dir / L"P2.XML";
    std::wstring draw = dir / L"map.xml";
    void SetUp() override
    {
        WriteInf(photo, Doc(E(L"写真タイトル", L"t")) + L"\r\n");
        WriteInf(photo2, Doc(L""));
    }
};

TEST_F(DrawInfTest, LinkingCreatesThenExtendsBothFiles)
{
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P1.JPG", draw.c_str(), L"map.jpg"));
    // The text after the photo's root end goes; the drawing's file is one line.
    EXPECT_EQ(ReadInf(photo), Doc(E(L"写真タイトル", L"t") + E(L"参考図", L"map.jpg")));
    EXPECT_EQ(ReadInf(draw), kDrawHead + E(L"写真ファイル名", L"P1.JPG") + L"</参考図情報>");
    ASSERT_TRUE(KXSankouzuSet(photo2.c_str(), L"P2.JPG", draw.c_str(), L"map.jpg"));
    EXPECT_EQ(ReadInf(draw), kDrawHead + E(L"写真ファイル名", L"P1.JPG") + E(L"写真ファイル名", L"P2.JPG") + L"</参考図情報>");
    EXPECT_EQ(KXSLinkPCount(draw.c_str()), 2);
    static TAG_VALUE_LIST list;
    ASSERT_TRUE(KXSLinkPListGet(draw.c_str(), &list));
    EXPECT_STREQ(list.szValue[0], L"P1.JPG");
    EXPECT_STREQ(list.szValue[1], L"P2.JPG");
}

TEST_F(DrawInfTest, LinkingAPhotoWithoutFileWritesNothing)
{
    EXPECT_FALSE(KXSankouzuSet((dir / L"none.XML").c_str(), L"X.JPG", draw.c_str(), L"map.jpg"));
    EXPECT_FALSE(FileExists(draw));
    EXPECT_FALSE(FileExists(dir / L"none.XML"));
    // A photo file without its root end is not cut short.
    WriteInf(photo2, L"<写真情報><写真タイトル>t");
    EXPECT_FALSE(KXSankouzuSet(photo2.c_str(), L"P2.JPG", draw.c_str(), L"map.jpg"));
    EXPECT_EQ(ReadInf(photo2), L"<写真情報><写真タイトル>t");
}

TEST_F(DrawInfTest, UnlinkingRemovesTheFirstMatchOnly)
{
    KXSankouzuSet(photo.c_str(), L"P1.JPG", draw.c_str(), L"map.jpg");
    KXSankouzuSet(photo.c_str(), L"P1.JPG", draw.c_str(), L"map.jpg");
    EXPECT_EQ(KXSLinkPCount(draw.c_str()), 2);
    std::string before = ReadBytes(draw);
    EXPECT_FALSE(KXSLinkPListDel(draw.c_str(), L" P1.JPG"));
    EXPECT_FALSE(KXSLinkPListDel(draw.c_str(), L"other.jpg"));
    EXPECT_EQ(ReadBytes(draw), before);
    EXPECT_TRUE(KXSLinkPListDel(draw.c_str(), L"p1.jpg"));
    EXPECT_EQ(KXSLinkPCount(draw.c_str()), 1);
    EXPECT_TRUE(KXSankouzuDel(photo.c_str(), L"MAP.JPG"));
    EXPECT_EQ(ReadInf(photo), Doc(E(L"写真タイトル", L"t") + E(L"参考図", L"map.jpg")));
    EXPECT_TRUE(KXSankouzuDel(photo.c_str(), L"map.jpg"));
    EXPECT_TRUE(FileExists(photo));
    EXPECT_FALSE(KXSankouzuDel(photo.c_str(), L"map.jpg"));
}

TEST_F(DrawInfTest, LastUnlinkDeletesTheDrawingFileWithItsTitle)
{
    KXSankouzuSet(photo.c_str(), L"P1.JPG", draw.c_str(), L"map.jpg");
    ASSERT_EQ(KXSankouzuInfSet(draw.c_str(), L"位置図", L"予備"), 1);
    EXPECT_TRUE(KXSLinkPListDel(draw.c_str(), L"P1.JPG"));
    EXPECT_FALSE(FileExists(draw));
    KXSankouzuSet(photo.c_str(), L"P1.JPG", draw.c_str(), L"map.jpg");
    wchar_t title[2560] = L"x", reserve[2560] = L"y";
    EXPECT_EQ(KXSankouzuInfGet(draw.c_str(), title, reserve), 0);
    EXPECT_STREQ(title, L"");
}

TEST_F(DrawInfTest, TitleReserveAndMemos)
{
    wchar_t a[2560] = L"keep", b[2560] = L"keep";
    EXPECT_EQ(KXSankouzuInfGet(draw.c_str(), a, b), 0);
    EXPECT_STREQ(a, L"keep");
    EXPECT_EQ(KXSLinkPCount(draw.c_str()), 0);
    EXPECT_EQ(KXSankouzuInfSet(draw.c_str(), L"t", L"r"), 0);
    EXPECT_FALSE(FileExists(draw));

    WriteInf(draw, kDrawHead + E(L"写真ファイル名", L"P1.JPG") + E(L"参考図タイトル", L"一") + E(L"参考図タイトル", L"二") +
                       L"</参考図情報>");
    ASSERT_EQ(KXSankouzuInfSet(draw.c_str(), L"<新&>", L""), 1);
    EXPECT_EQ(ReadInf(draw), kDrawHead + E(L"写真ファイル名", L"P1.JPG") + E(L"参考図タイトル", L"二") +
                                 E(L"参考図タイトル", L"<新&>") + L"</参考図情報>");
    EXPECT_EQ(KXSankouzuInfGet(draw.c_str(), a, b), 1);
    EXPECT_STREQ(a, L"二");
    EXPECT_STREQ(b, L"");

    WriteInf(draw, kDrawHead + E(L"写真ファイル名", L"P1.JPG") + L"</参考図情報>");
    ASSERT_EQ(KXSankouzuInfSet(draw.c_str(), L"<題&>", L"予備"), 1);
    EXPECT_EQ(KXSankouzuInfGet(draw.c_str(), a, b), 1);
    EXPECT_STREQ(a, L"<題&>");
    EXPECT_STREQ(b, L"予備");
    ASSERT_EQ(KXSankouzuInfSet(draw.c_str(), L"", L""), 1);
    EXPECT_EQ(ReadInf(draw), kDrawHead + E(L"写真ファイル名", L"P1.JPG") + L"</参考図情報>");

    ASSERT_EQ(KXSankouzuInfSet1(draw.c_str(), L"メモA", L"メモB"), 1);
    EXPECT_EQ(ReadInf(draw), kDrawHead + E(L"写真ファイル名", L"P1.JPG") + E(L"メモ１", L"メモA") + E(L"メモ２", L"メモB") +
                                 L"</参考図情報>");
    EXPECT_EQ(KXSankouzuInfGet1(draw.c_str(), a, b), 1);
    EXPECT_STREQ(a, L"メモA");
    EXPECT_STREQ(b, L"メモB");
    EXPECT_EQ(KXSankouzuInfGet(draw.c_str(), a, b), 0);
}

} // namespace
