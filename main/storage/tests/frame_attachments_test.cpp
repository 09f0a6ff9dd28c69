// What hangs on a frame besides its picture: photo information, reference drawings, sound,
// and a name free in two album folders.
#include <gtest/gtest.h>
#include <string>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_sound.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"

using namespace abmcmdtest;

TEST(FrameAttachments, PhotoInformationAndDrawingsFollowTheFiles)
{
    Shelf s;
    const int idx = s.AddAlbum(L"付属", 2);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"A.JPG");
    wchar_t xml[MAX_PATH], dra[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, xml));
    ASSERT_TRUE(KXCreateXmlInfo(xml, L"A.JPG"));
    EXPECT_EQ(IsFrameXmlPhoto(&a, 0), 1);
    EXPECT_EQ(IsFrameXmlSankouzu(&a, 0), 0);
    EXPECT_EQ(IsFrameXmlPhoto(&a, 1), 0) << "no picture";

    // A registered drawing counts once its file is in the drawing folder.
    ASSERT_TRUE(KXSanKouFileInfoSet(xml, L"_DRA_/d.nsd", L"図", L""));
    EXPECT_EQ(HasFrameSankouzuInfo(&a, 0), 1);
    EXPECT_EQ(HasFrameSankouzuLink(&a, 0), 0);
    EXPECT_EQ(CheckFrameSankouzu(&a, 0), 0);
    ASSERT_TRUE(GetAbmDraDir(&a, dra));
    CreateDirectoryW(dra, nullptr);
    WriteFile(std::wstring(dra) + L"\\d.nsd", "NSD");
    EXPECT_EQ(CheckFrameSankouzu(&a, 0), 1);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], 23));

    SetFrameFlag(&a.lpFrame[0], FRMFLAG_PHOTOXML, TRUE);
    DeleteFrameXml(&a, 0);
    EXPECT_EQ(GetFileAttributesW(xml), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_PHOTOXML));
    EXPECT_EQ(CheckFrameSankouzu(&a, 0), 0) << "the drawing counts only through the information";
}

TEST(FrameAttachments, SoundPlaceholderOrCopy)
{
    Shelf s;
    const int idx = s.AddAlbum(L"音", 1);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"A.JPG");
    ASSERT_EQ(SetFrameWav(nullptr, &a, 0, nullptr), 1);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND));
    wchar_t wav[MAX_PATH];
    ASSERT_TRUE(GetFrameWavPath(&a, 0, wav));
    const std::string placeholder = testing_util::ReadString(wav);
    ASSERT_EQ(placeholder.size(), 58u);
    EXPECT_EQ(placeholder.substr(0, 4), "RIFF");
    EXPECT_EQ(placeholder.substr(8, 4), "WAVE");

    const std::wstring src = s.root / L"voice.wav";
    WriteFile(src, "RIFF-real-sound");
    ASSERT_EQ(SetFrameWav(nullptr, &a, 0, src.c_str()), 1);
    EXPECT_EQ(testing_util::ReadString(wav), "RIFF-real-sound");
}

TEST(FrameAttachments, NameFreeInBothAlbumFolders)
{
    Shelf s;
    const int one = s.AddAlbum(L"一", 1), two = s.AddAlbum(L"二", 1);
    WriteFile(s.Folder(one) + L"\\A.JPG", "x");
    WriteFile(s.Folder(two) + L"\\A(1).JPG", "x");
    WriteFile(s.Folder(two) + L"\\A.JPG", "x");
    std::wstring path = s.Folder(one) + L"\\A.JPG";
    wchar_t buf[MAX_PATH];
    wcscpy(buf, path.c_str());
    GetUniqueNameInTwoAbms(one, two, buf);
    const std::wstring got = buf;
    EXPECT_EQ(got.substr(0, s.Folder(one).size()), s.Folder(one)) << "the folder stays";
    const std::wstring name = got.substr(s.Folder(one).size() + 1);
    EXPECT_NE(name, L"A.JPG");
    EXPECT_NE(name, L"A(1).JPG");
    EXPECT_EQ(GetFileAttributesW((s.Folder(two) + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((s.Folder(one) + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
}
