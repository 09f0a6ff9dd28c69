// The photo count listing: album profiles written with the album profile writer, information
// files beside the frames, the listing read back as bytes.
#include "construction/photodb/tests/photoinf_fixture.h"
#include "shared/album_profile/album_profile.h"
#include "shared/caldrix/photodb.h"
#include <gtest/gtest.h>

namespace {

struct COUNT_FRAME {
    std::wstring file;      // as stored in the frame; empty: an empty frame
    std::wstring infName;   // information file beside it; empty: none
    std::wstring infItems;  // its items
};

std::wstring Levels(const std::wstring &a, const std::wstring &b, const std::wstring &c, const std::wstring &d,
                    const std::wstring &e)
{
    return E(L"写真-大分類", a) + E(L"写真区分", b) + E(L"工種", c) + E(L"種別", d) + E(L"細別", e);
}

std::string Ansi(const std::wstring &w)
{
    int n = WideCharToMultiByte(CP_ACP, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

struct PhotoCountTest : ::testing::Test {
    ScratchDir album{L"zpncount"};
    std::wstring list = album / L"count.txt";

    void MakeAlbum(const std::vector<COUNT_FRAME> &spec)
    {
        ALBUMPROFILEHDRG9 hdr{};
        hdr.nNum = int32_t(spec.size());
        std::vector<ABM_PROFILE_FRAME> frames(spec.size());
        for (size_t i = 0; i < spec.size(); ++i) {
            const COUNT_FRAME &f = spec[i];
            wcsncpy(frames[i].frame.szFile, f.file.c_str(), 259);
            if (f.file.empty()) continue;
            bool absolute = f.file.size() > 1 && f.file[1] == L':';
            std::wstring picture = absolute ? f.file : album / f.file;
            WriteBytes(picture, "\xFF\xD8picture");
            if (!f.infName.empty())
                WriteInf(picture.substr(0, picture.find_last_of(L'\\') + 1) + f.infName, Doc(f.infItems));
        }
        ASSERT_TRUE(WriteAbmProfileFile((album / L"MMalbum").c_str(), album.path.c_str(), hdr, frames));
    }
    std::string Run()
    {
        KMGetZedirPhotoNum(album.path.c_str(), list.c_str());
        return ReadBytes(list);
    }
};

TEST_F(PhotoCountTest, LinesCarryTheFramesWithoutInformationBeforeThem)
{
    WriteInf(album / L"kphotoInf.ini", L"[ALBUMXML]\r\n0=既定大\r\n1=既定区分\r\n");
    MakeAlbum({
        {L"a.jpg", L"a.xml", Levels(L"工事", L"施工状況", L"道路土工", L"掘削工", L"床掘")},
        {L"b.jpg", L"", L""},
        {L"c.jpg", L"", L""},
        {L"d.jpg", L"d.xml", Levels(L"工事", L"品質管理", L"", L"", L"")},
        {L"e.jpg", L"", L""},  // after the last classified frame: in no line
    });
    // The first frame has its own file, so no defaults line.
    EXPECT_EQ(Run(), Ansi(L"工事\t施工状況\t道路土工\t掘削工\t床掘\t0\r\n"
                          L"工事\t品質管理\t\t\t\t2\r\n"));
}

TEST_F(PhotoCountTest, DefaultsFollowTheFirstNamedFrameWithoutInformation)
{
    WriteInf(album / L"kphotoInf.ini", L"[ALBUMXML]\r\n0=既定大\r\n1=既定区分\r\n2=工種A\r\n3=種別B\r\n4=細別C\r\n");
    MakeAlbum({
        {L"", L"", L""},
        {L"b.jpg", L"", L""},
        {L"c.jpg", L"", L""},
        {L"d.jpg", L"d.xml", Levels(L"工事", L"出来形管理", L"", L"", L"")},
    });
    // The count keeps running after the defaults line: b and c.
    EXPECT_EQ(Run(), Ansi(L"既定大\t既定区分\t工種A\t種別B\t細別C\t1\r\n"
                          L"工事\t出来形管理\t\t\t\t2\r\n"));
}

TEST_F(PhotoCountTest, MissingDefaultsGiveAnEmptyClassification)
{
    MakeAlbum({{L"a.jpg", L"", L""}, {L"b.jpg", L"", L""}});
    EXPECT_EQ(Run(), "\t\t\t\t\t1\r\n");
}

TEST_F(PhotoCountTest, InformationFileFoundWhateverTheCaseOfItsName)
{
    ScratchDir other{L"zpnlinked"};
    std::wstring linked = other / L"Linked.JPG";
    MakeAlbum({
        {L"a.jpg", L"A.XML", Levels(L"工事", L"着手前", L"", L"", L"")},
        {L"b.jpg", L"", L""},
        {L"noext", L"NOEXT.Xml", Levels(L"工事", L"完成", L"", L"", L"")},
        {linked, L"linked.xml", Levels(L"工事", L"リンク", L"", L"", L"")},
    });
    EXPECT_EQ(Run(), Ansi(L"工事\t着手前\t\t\t\t0\r\n"
                          L"工事\t完成\t\t\t\t1\r\n"
                          L"工事\tリンク\t\t\t\t0\r\n"));
}

TEST_F(PhotoCountTest, InformationWithoutLevelsWritesNoLineButEndsTheCount)
{
    MakeAlbum({
        {L"a.jpg", L"a.xml", Levels(L"工事", L"施工状況", L"", L"", L"")},
        {L"b.jpg", L"", L""},
        {L"c.jpg", L"c.xml", E(L"写真タイトル", L"題")},
        {L"d.jpg", L"d.xml", Levels(L"工事", L"安全管理", L"", L"", L"")},
    });
    EXPECT_EQ(Run(), Ansi(L"工事\t施工状況\t\t\t\t0\r\n"
                          L"工事\t安全管理\t\t\t\t0\r\n"));
}

TEST_F(PhotoCountTest, LongLevelsAreCutTo129Units)
{
    std::wstring longName(200, L'あ');
    MakeAlbum({{L"a.jpg", L"a.xml", Levels(longName, L"", L"", L"", L"")}});
    EXPECT_EQ(Run(), Ansi(std::wstring(129, L'あ') + L"\t\t\t\t\t0\r\n"));
}

TEST_F(PhotoCountTest, NoListingWithoutProfileOrFrames)
{
    // No profile: an existing listing is emptied.
    WriteBytes(list, "old text");
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(FileExists(list));
    // A profile without frames.
    MakeAlbum({});
    EXPECT_EQ(Run(), "");
    // Only empty frames.
    MakeAlbum({{L"", L"", L""}, {L"", L"", L""}});
    EXPECT_EQ(Run(), "");
}

TEST_F(PhotoCountTest, ListingThatCannotBeCreatedChangesNothing)
{
    MakeAlbum({{L"a.jpg", L"", L""}});
    std::wstring bad = album / L"missing\\count.txt";
    KMGetZedirPhotoNum(album.path.c_str(), bad.c_str());
    EXPECT_FALSE(FileExists(bad));
    EXPECT_FALSE(FileExists(album / L"missing"));
}

} // namespace
