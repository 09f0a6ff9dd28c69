// Media of a delivered photo database, as the multi-medium import asks for them.
#include "media_fixture.h"
#include "shared/caldrix/delivery_media.h"
#include "platform/Corvell/corvell.h"
#include <algorithm>

using namespace media_test;

struct MediaQueriesTest : DeliveryFixture {
    // The position in the list decides the serial: {1, 2, 2} gives serial 1 on medium 1 and
    // serials 2 and 3 on medium 2. All rows name the same picture, which is not created here, so
    // only the database rows matter.
    void AddPhotosOnMedia(const std::vector<int> &media)
    {
        for (size_t i = 0; i < media.size(); ++i) {
            int serial = int(i + 1);
            AddPhoto({serial, L"P" + SerialText(serial) + L".JPG", L"写真" + std::to_wstring(serial) + L".jpg",
                      files / L"x.jpg", 10, media[i]});
        }
    }
};

TEST_F(MediaQueriesTest, MediaListHoldsEachMediumOnceAndNothingForPhotosWithoutOne)
{
    AddPhotosOnMedia({0, 0});
    // A deliberately invalid pointer, so the null check below proves that the call sets the list
    // itself when there is nothing to return.
    MEDIA_LIST *list = reinterpret_cast<MEDIA_LIST *>(1);
    EXPECT_EQ(KXGetMediaList(&list), 0);
    EXPECT_EQ(list, nullptr);

    // AddPhotosOnMedia counts serials from 1 again, so the rows of the first half have to go
    // first.
    Exec(L"delete from 写真ファイル情報");
    AddPhotosOnMedia({1, 1, 2, 0, 3, 2});
    EXPECT_EQ(KXGetMediaList(&list), 3);
    ASSERT_NE(list, nullptr);
    std::vector<int> numbers;
    for (int i = 0; i < 3; ++i) {
        numbers.push_back(list[i].nMediaNo);
        EXPECT_EQ(list[i].bDone, 0);
    }
    // Sorted before comparing, because the order of the entries is not part of what is tested.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GetPtrLen(list), 3 * sizeof(MEDIA_ENTRY)) << "a block of the common library";
    FreePtr(&list);
    EXPECT_EQ(list, nullptr);
}

TEST_F(MediaQueriesTest, PhotoCountAndTheWalkOverOneMedium)
{
    AddPhotosOnMedia({1, 2, 2, 1, 2});
    EXPECT_EQ(KXGetPhotoCount(2), 3);
    EXPECT_EQ(KXGetPhotoCount(7), 0);

    // Medium 2 holds serials 2, 3 and 5.
    unsigned serial = 1;
    wchar_t name[260] = L"", jname[260] = L"";
    // The walk takes the first photo of the medium at or after the given serial, stores that
    // serial back and returns the serial of the next one, or 0 at the end. From 1 it lands on 2
    // and returns 3.
    EXPECT_EQ(KXXmlRead3(&serial, name, 2, jname), 3u);
    EXPECT_EQ(serial, 2u);
    EXPECT_STREQ(name, L"P0000002.JPG");
    EXPECT_STREQ(jname, L"写真2.jpg");
    serial = 3;
    EXPECT_EQ(KXXmlRead3(&serial, name, 2, jname), 5u);
    serial = 5;
    EXPECT_EQ(KXXmlRead3(&serial, name, 2, jname), 0u) << "the last photo of the medium";
    EXPECT_EQ(serial, 5u);
    EXPECT_STREQ(name, L"P0000005.JPG");
    // Past the last photo, 0 is returned and serial and name stay as they were. The changed or
    // unchanged serial is what tells this case from the last photo, which also returns 0.
    serial = 6;
    wcscpy(name, L"kept");
    EXPECT_EQ(KXXmlRead3(&serial, name, 2, jname), 0u);
    EXPECT_EQ(serial, 6u);
    EXPECT_STREQ(name, L"kept");
}

TEST_F(MediaQueriesTest, MediumOfAPicFolderComesFromItsFirstPhoto)
{
    AddPhotosOnMedia({12, 12});
    ScratchDir pic(L"pic");
    wchar_t number[260] = L"none";
    EXPECT_FALSE(KXGetMediaNoFromPIC(pic.path.c_str(), number)) << "empty folder";
    EXPECT_STREQ(number, L"none");
    MakeFile(pic / L"P0000001.JPG", 10);
    EXPECT_TRUE(KXGetMediaNoFromPIC(pic.path.c_str(), number));
    EXPECT_STREQ(number, L"12");

    ScratchDir other(L"pic");
    // The database holds serials 1 and 2 only, so this name finds no row and the buffer must keep
    // its text.
    MakeFile(other / L"P0000099.JPG", 10);
    wcscpy(number, L"none");
    EXPECT_FALSE(KXGetMediaNoFromPIC(other.path.c_str(), number)) << "a photo the database does not know";
    EXPECT_STREQ(number, L"none");
}

TEST_F(MediaQueriesTest, DrawingListOfAPhotoInKjbunruiIni)
{
    AddPhotosOnMedia({1, 1});
    AddDrawing({1, 1, L"D0000001.JPG", L"平面図.jpg", files / L"a.jpg", 10});
    AddDrawing({1, 2, L"D0000002.JPG", L"断面図.jpg", files / L"b.jpg", 10});
    std::wstring ini = TempFilePath(L"kjbunrui.ini");
    EXPECT_EQ(KXXmlRead4(1), 2);
    // Entries are numbered from 0 in the order of the drawing ids. The names are Japanese, so the
    // test also reads one back through the profile function to show that the UTF-16 file is
    // understood there.
    EXPECT_EQ(testing_util::ReadString(ini),
              testing_util::Utf16String(L"[SANKOUZU]\r\nN[0]=D0000001.JPG\r\nJN[0]=平面図.jpg\r\n"
                                        L"N[1]=D0000002.JPG\r\nJN[1]=断面図.jpg\r\n"));
    wchar_t value[64];
    GetPrivateProfileStringW(L"SANKOUZU", L"JN[1]", L"", value, 64, ini.c_str());
    EXPECT_STREQ(value, L"断面図.jpg");

    DeleteFileW(ini.c_str());
    EXPECT_EQ(KXXmlRead4(2), 0);
    // A photo without drawings still gets a file with the bare section, not a missing file.
    EXPECT_EQ(testing_util::ReadString(ini), testing_util::Utf16String(L"[SANKOUZU]\r\n"));
    DeleteFileW(ini.c_str());
}

TEST_F(MediaQueriesTest, ADrawingListThatCannotBeCreatedIsReported)
{
    AddPhotosOnMedia({1});
    std::wstring ini = TempFilePath(L"kjbunrui.ini");
    DeleteFileW(ini.c_str());
    ASSERT_TRUE(CreateDirectoryW(ini.c_str(), nullptr));  // a folder in the file's place
    DaoErrorBoxCloser closer;
    EXPECT_EQ(KXXmlRead4(1), 0);
    EXPECT_GE(closer.Seen(), 1) << "the message names the file that could not be opened";
    // DeleteFileW does not remove a folder, so the clean-up in the next SetUp could not clear this
    // one away.
    RemoveDirectoryW(ini.c_str());
}

TEST_F(MediaQueriesTest, DatabaseErrorsGiveTheFailureValues)
{
    // Without the database file, each of the four calls below fails on opening it and raises at
    // least one box, hence the count of 4 at the end.
    DeleteFileW(db.c_str());
    DaoErrorBoxCloser closer;
    MEDIA_LIST *list = nullptr;
    EXPECT_EQ(KXGetMediaList(&list), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(KXGetPhotoCount(1), 0);
    unsigned serial = 1;
    EXPECT_EQ(KXXmlRead3(&serial, nullptr, 1, nullptr), 0u);
    EXPECT_EQ(KXXmlRead4(1), 0);
    EXPECT_EQ(testing_util::ReadString(TempFilePath(L"kjbunrui.ini")), testing_util::Utf16String(L"[SANKOUZU]\r\n"))
        << "the file is closed on the error path too";
    DeleteFileW(TempFilePath(L"kjbunrui.ini").c_str());
    EXPECT_GE(closer.Seen(), 4);
}
