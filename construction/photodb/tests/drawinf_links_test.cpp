// Drawing information files and the photo <-> drawing links, on files built in the test.
#include "construction/photodb/tests/photoinf_fixture.h"
#include "shared/testing/damage_run.h"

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

// The keeping unlink takes the photo out as the other does, and the drawing's file stays with
// its title when the last photo goes; a name it does not list and a damaged file change nothing.
TEST_F(DrawInfTest, KeepingUnlinkLeavesTheDrawingFileWithItsTitle)
{
    KXSankouzuSet(photo.c_str(), L"P1.JPG", draw.c_str(), L"map.jpg");
    KXSankouzuSet(photo2.c_str(), L"P2.JPG", draw.c_str(), L"map.jpg");
    ASSERT_EQ(KXSankouzuInfSet(draw.c_str(), L"位置図", L"予備"), 1);
    EXPECT_FALSE(KXSLinkPListRemove(draw.c_str(), L"other.jpg"));
    EXPECT_TRUE(KXSLinkPListRemove(draw.c_str(), L"p1.jpg"));
    EXPECT_TRUE(KXSLinkPListRemove(draw.c_str(), L"P2.JPG"));
    ASSERT_TRUE(FileExists(draw)) << "the last unlink deleted the drawing's file";
    EXPECT_EQ(ReadInf(draw), kDrawHead + E(L"参考図タイトル", L"位置図") + E(L"付加情報予備", L"予備") + L"</参考図情報>");
    EXPECT_EQ(KXSLinkPCount(draw.c_str()), 0);
    EXPECT_FALSE(KXSLinkPListRemove(draw.c_str(), L"P2.JPG"));
    EXPECT_FALSE(KXSLinkPListRemove((dir / L"none.xml").c_str(), L"P1.JPG"));
    EXPECT_FALSE(FileExists(dir / L"none.xml"));
    // Behind a zero unit the rewrite would lose the rest of the file.
    const std::wstring damaged = kDrawHead + E(L"写真ファイル名", L"P1.JPG") + std::wstring(1, L'\0') +
                                 E(L"写真ファイル名", L"P2.JPG") + L"</参考図情報>";
    WriteInf(draw, damaged);
    const std::string before = ReadBytes(draw);
    EXPECT_FALSE(KXSLinkPListRemove(draw.c_str(), L"P1.JPG"));
    EXPECT_EQ(ReadBytes(draw), before);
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

// Every unit of a file's text, zero units included: what the file holds, not what a tag
// reader sees of it.
std::wstring AllUnits(const std::string &b)
{
    const size_t from = b.size() >= 2 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xFE ? 2 : 0;
    std::wstring s;
    for (size_t i = from; i + 1 < b.size(); i += 2) s.push_back(wchar_t(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8)));
    return s;
}

TEST_F(DrawInfTest, UnlinkingFromAFileWithAZeroUnitLeavesItAsItWas)
{
    const std::wstring title = E(L"参考図タイトル", L"位置図") + E(L"付加情報予備", L"予備");
    const std::wstring zero(1, L'\0');
    const struct {
        const char *what;
        std::wstring text;
    } cases[] = {
        // The rewrite would keep only the text before the zero unit.
        {"links behind the zero", kDrawHead + E(L"写真ファイル名", L"P1.JPG") + E(L"写真ファイル名", L"P2.JPG") + zero +
                                      E(L"写真ファイル名", L"P3.JPG") + title + L"</参考図情報>"},
        // The one link before the zero looks like the last: the file would be deleted.
        {"the only link before the zero", kDrawHead + E(L"写真ファイル名", L"P1.JPG") + zero + E(L"写真ファイル名", L"P2.JPG") +
                                              title + L"</参考図情報>"},
        {"title behind the zero", kDrawHead + E(L"写真ファイル名", L"P1.JPG") + zero + title + L"</参考図情報>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteInf(draw, c.text);
        const std::string before = ReadBytes(draw);
        EXPECT_FALSE(KXSLinkPListDel(draw.c_str(), L"P1.JPG"));
        ASSERT_TRUE(FileExists(draw));
        EXPECT_EQ(ReadBytes(draw), before);
    }
}

// A drawing file cut and mutated: taking one photo's link out either fails with the file
// untouched, or takes out exactly that link and keeps every other unit of the file; the
// file goes only when it held that link alone and nothing hid behind a zero unit.
TEST_F(DrawInfTest, UnlinkingCutAndMutatedFiles)
{
    const std::wstring text = kDrawHead + E(L"写真ファイル名", L"P1.JPG") + E(L"写真ファイル名", L"P2.JPG") +
                              E(L"写真ファイル名", L"P3.JPG") + E(L"参考図タイトル", L"位置図") + E(L"付加情報予備", L"予備") +
                              L"</参考図情報>";
    const std::string doc = Utf16Bytes(text);
    damage_run::Options opt;
    opt.format = "drawing information file (unlink)";
    opt.mutations = 1500;
    opt.textUnit = 2;
    int changedOnFailure = 0, lostOnRewrite = 0, lostOnDelete = 0;
    damage_run::RunDamage(
        opt, std::vector<uint8_t>(doc.begin(), doc.end()),
        [&](const std::vector<uint8_t> &bytes) {
            const std::string b(bytes.begin(), bytes.end());
            WriteBytes(draw, b);
            const bool ok = KXSLinkPListDel(draw.c_str(), L"P2.JPG");
            const std::wstring held = AllUnits(b);
            if (!ok) {
                if (!FileExists(draw) || ReadBytes(draw) != b) ++changedOnFailure;
            } else if (FileExists(draw)) {
                // The new text is the old one less one whole link element naming the photo.
                const std::wstring now = AllUnits(ReadBytes(draw));
                bool one = false;
                if (now.size() < held.size()) {
                    const size_t d = held.size() - now.size();
                    size_t p = 0;
                    while (p < now.size() && now[p] == held[p]) ++p;
                    for (size_t i = p >= d ? p - d : 0; i <= p && !one; ++i) {
                        const std::wstring cut = held.substr(i, d);
                        one = held.substr(0, i) + held.substr(i + d) == now &&
                              _wcsicmp(cut.c_str(), E(L"写真ファイル名", L"P2.JPG").c_str()) == 0;
                    }
                }
                if (!one) ++lostOnRewrite;
            } else {
                size_t links = 0;
                for (size_t at = held.find(L"<写真ファイル名>"); at != std::wstring::npos; at = held.find(L"<写真ファイル名>", at + 1)) ++links;
                if (links != 1 || held.find(L'\0') != std::wstring::npos) ++lostOnDelete;
            }
            return ok ? damage_run::Outcome::Accepted : damage_run::Outcome::Refused;
        },
        {}, [](const std::vector<uint8_t> &, bool) { return false; });
    EXPECT_EQ(changedOnFailure, 0) << "a refused unlink changed the file";
    EXPECT_EQ(lostOnRewrite, 0) << "an unlink changed more than the one link";
    EXPECT_EQ(lostOnDelete, 0) << "an unlink deleted a file that held more";
}

} // namespace
