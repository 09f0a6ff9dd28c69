#include "photoinf_fixture.h"

namespace {

void Touch(const std::wstring &path) { WriteBytes(path, "x"); }

} // namespace

using SanKouBlocks = InfFolder;

TEST_F(SanKouBlocks, AddReplaceAndNewFiles)
{
    std::wstring head = kDeclU + L"\n<写真情報>\n" + E(L"写真タイトル", L"t") + L"\n";
    WriteInf(inf, head + L"</写真情報>\r\n");
    ASSERT_EQ(KXSanKouFileInfoSet(Path(), L"_DRA_/A.JPG", L"平面図", L"予備"), 1);
    EXPECT_EQ(ReadInf(inf), head + L"<参考図情報>\r\n" + E(L"参考図ファイル名", L"_DRA_/A.JPG") + L"\r\n" +
                                E(L"参考図タイトル", L"平面図") + L"\r\n" + E(L"付加情報予備", L"予備") + L"\r\n" +
                                L"</参考図情報>\r\n</写真情報>\r\n");
    // The same name replaces the block's title and reserve, an empty title drops its child.
    ASSERT_EQ(KXSanKouFileInfoSet(Path(), L"_DRA_/A.JPG", L"", L"予備2"), 1);
    EXPECT_EQ(ReadInf(inf), head + Block(L"_DRA_/A.JPG", L"", L"予備2") + L"</写真情報>\r\n");
    // Names differing in case are different drawings.
    ASSERT_EQ(KXSanKouFileInfoSet(Path(), L"_DRA_/a.jpg", L"小文字", nullptr), 1);
    EXPECT_EQ(ReadInf(inf), head + Block(L"_DRA_/A.JPG", L"", L"予備2") + Block(L"_DRA_/a.jpg", L"小文字") +
                                L"</写真情報>\r\n");

    struct Case {
        const char *what;
        const wchar_t *title, *reserve;
    } fresh[] = {{"title only", L"題", nullptr}, {"reserve only", L"", L"予"}, {"name only", nullptr, L""}};
    for (const Case &c : fresh) {
        DeleteFileW(Path());
        ASSERT_EQ(KXSanKouFileInfoSet(Path(), L"_DRA_/B.TIF", c.title, c.reserve), 1) << c.what;
        EXPECT_EQ(ReadInf(inf), Doc(Block(L"_DRA_/B.TIF", c.title ? c.title : L"", c.reserve ? c.reserve : L"")))
            << c.what;
    }
    EXPECT_EQ(KXSanKouFileInfoSet(nullptr, L"_DRA_/B.TIF", L"", L""), 0);
    EXPECT_EQ(KXSanKouFileInfoSet((dir / L"nofolder\\P.XML").c_str(), L"_DRA_/B.TIF", L"", L""), 0);
}

TEST_F(SanKouBlocks, DuplicatedNamesActOnTheFirstBlock)
{
    std::wstring first = Block(L"_DRA_/A.JPG", L"一"), second = Block(L"_DRA_/A.JPG", L"二");
    WriteInf(inf, Doc(first + second));
    ASSERT_EQ(KXSanKouFileInfoSet(Path(), L"_DRA_/A.JPG", L"新", nullptr), 1);
    EXPECT_EQ(ReadInf(inf), Doc(Block(L"_DRA_/A.JPG", L"新") + second));
    ASSERT_EQ(KXModifySanKouXmlInfo(Path(), L"_DRA_/A.JPG", L"_DRA_/A(1).JPG"), 1);
    EXPECT_EQ(ReadInf(inf), Doc(Block(L"_DRA_/A(1).JPG", L"新") + second));
    ASSERT_EQ(KXSanKouFileInfoDel(Path(), L"_DRA_/A.JPG"), 1);
    EXPECT_EQ(ReadInf(inf), Doc(Block(L"_DRA_/A(1).JPG", L"新")));
}

TEST_F(SanKouBlocks, RemoveOneBlock)
{
    std::wstring head = kDeclU + L"\r\n<写真情報>\r\n" + E(L"写真タイトル", L"t") + L"\r\n";
    std::wstring a = Block(L"_DRA_/A.JPG", L"一"), b = Block(L"_DRA_/B.JPG", L"二", L"予"),
                 c = Block(L"_DRA_/C.JPG");
    WriteInf(inf, head + a + b + c + L"</写真情報>");
    ASSERT_EQ(KXSanKouFileInfoDel(Path(), L"_DRA_/B.JPG"), 1);
    EXPECT_EQ(ReadInf(inf), head + a + c + L"</写真情報>");

    // A block written with a bare LF loses its line break too; one without any keeps the rest.
    WriteInf(inf, Doc(L"<参考図情報>" + E(L"参考図ファイル名", L"X") + L"</参考図情報>\nrest"));
    ASSERT_EQ(KXSanKouFileInfoDel(Path(), L"X"), 1);
    EXPECT_EQ(ReadInf(inf), Doc(L"rest"));

    std::string before = ReadBytes(inf);
    EXPECT_EQ(KXSanKouFileInfoDel(Path(), L"_DRA_/none.JPG"), 0);
    EXPECT_EQ(KXSanKouFileInfoDel(Path(), L""), 0);
    EXPECT_EQ(KXSanKouFileInfoDel((dir / L"none.XML").c_str(), L"X"), 0);
    EXPECT_EQ(ReadBytes(inf), before);
}

TEST_F(SanKouBlocks, ChangeAFileName)
{
    std::wstring text = Doc(Block(L"_DRA_/A.JPG", L"題", L"予"));
    WriteInf(inf, text);
    EXPECT_EQ(KXModifySanKouXmlInfo(Path(), L"_DRA_/Z.JPG", L"_DRA_/Y.JPG"), 1);
    EXPECT_EQ(ReadInf(inf), text);
    ASSERT_EQ(KXModifySanKouXmlInfo(Path(), L"_DRA_/A.JPG", L"_DRA_/A_1.JPG"), 1);
    EXPECT_EQ(ReadInf(inf), Doc(Block(L"_DRA_/A_1.JPG", L"題", L"予")));
    EXPECT_EQ(KXModifySanKouXmlInfo(nullptr, L"a", L"b"), 0);
    EXPECT_EQ(KXModifySanKouXmlInfo(Path(), nullptr, L"b"), 0);
    EXPECT_EQ(KXModifySanKouXmlInfo((dir / L"none.XML").c_str(), L"a", L"b"), 0);
}

TEST_F(SanKouBlocks, RemoveAllWithAndWithoutTheDrawings)
{
    std::wstring dra = dir / L"_DRA_";
    CreateDirectoryW(dra.c_str(), nullptr);
    Touch(dra + L"\\A.JPG");
    Touch(dra + L"\\B.JPG");
    Touch(dra + L"\\Thumbs.db");
    SetFileAttributesW((dra + L"\\Thumbs.db").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    std::wstring keepText = Doc(E(L"写真タイトル", L"t") + L"\r\n");
    std::wstring blocks = Block(L"_DRA_/A.JPG", L"題") + Block(L"_DRA_/B.JPG");

    WriteInf(inf, Doc(E(L"写真タイトル", L"t") + L"\r\n" + blocks));
    DeleteAllNewSanKouZuInfo(Path(), 0);
    EXPECT_EQ(ReadInf(inf), keepText);
    EXPECT_TRUE(FileExists(dra + L"\\A.JPG"));

    Touch(dra + L"\\other.JPG");
    WriteInf(inf, Doc(E(L"写真タイトル", L"t") + L"\r\n" + blocks));
    DeleteAllNewSanKouZuInfo(Path(), 1);
    EXPECT_EQ(ReadInf(inf), keepText);
    EXPECT_FALSE(FileExists(dra + L"\\A.JPG"));
    EXPECT_FALSE(FileExists(dra + L"\\B.JPG"));
    EXPECT_FALSE(FileExists(dra + L"\\Thumbs.db"));
    EXPECT_TRUE(FileExists(dra));  // still holds other.JPG

    WriteInf(inf, Doc(Block(L"_DRA_/other.JPG")));
    DeleteAllNewSanKouZuInfo(Path(), 1);
    EXPECT_FALSE(FileExists(dra));
    DeleteAllNewSanKouZuInfo(nullptr, 1);
}

// Names in the file come from imported albums: one that leads out of the album folder loses
// its block but deletes nothing.
TEST_F(SanKouBlocks, RemoveAllDeletesNothingOutsideTheAlbum)
{
    ScratchDir outside(L"photoinf_outside");
    std::wstring victim = outside / L"victim.JPG";
    Touch(victim);
    Touch(dir / L"victim.JPG");
    const std::wstring names[] = {
        L"..\\orvrec_photoinf_outside\\victim.JPG", L"_DRA_/../../orvrec_photoinf_outside/victim.JPG",
        victim, L"\\victim.JPG", L"Z:victim.JPG", L"_DRA_\\. .\\..\\victim.JPG",
    };
    std::wstring blocks;
    for (const std::wstring &n : names) blocks += Block(n);
    WriteInf(inf, Doc(blocks));
    DeleteAllNewSanKouZuInfo(Path(), 1);
    EXPECT_TRUE(FileExists(victim));
    EXPECT_TRUE(FileExists(dir / L"victim.JPG"));
    EXPECT_EQ(ReadInf(inf), Doc(L""));
}
