// The delivery output when the library cannot complete it: every result that means a missing
// photo, drawing or other deliverable ends in a failure message and never in the completion
// message. Also the reduced photos, which are those of the albums the wizard delivers.
#include <gtest/gtest.h>
#include <algorithm>
#include "delivery_fixture.h"
#include "main/albumcommands/tests/box_answerer.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/storage/bookshelf_folders.h"
#include "construction/delivery_out/others/tests/cals_fixture.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"

using namespace photoinfotest;

namespace {

const wchar_t kFinished[] = L"電子納品データの出力を完了しました。";

// The texts of the boxes one output showed.
std::vector<std::wstring> RunOutput()
{
    abmcmdtest::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
    std::vector<std::wstring> texts;
    for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
    return texts;
}

bool Shown(const std::vector<std::wstring> &texts, const std::wstring &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::wstring BookshelfFolder()
{
    wchar_t f[MAX_PATH] = {};
    GetBksDataMngDir(g.bks.nActive, f);
    return f;
}

// A support-tool database in the bookshelf folder registering one drawing whose file is gone,
// or (unreadable) one whose tables the copy needs are missing.
void WriteCalsDatabase(bool unreadable)
{
    cals_fixture::CalsDatabase cals(BookshelfFolder() + L"\\CALS.mdb");
    ASSERT_TRUE(cals.Make());
    cals.Register(L"10");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    cals.Add(L"DRAWINGS20", {{L"ID", 1}, {L"図面名", L"平面図"}, {L"図面ファイル名", L"D1.P21"},
                             {L"InPutFile", BookshelfFolder() + L"\\gone.p21"}, {L"InPutFile2", L""},
                             {L"SAFファイル名", L""}, {L"ラスタファイル数", 0}});
    if (unreadable) cals.db.Execute(L"drop table \"XML\"");
    cals.Close();
}

TEST(DeliveryOutputFailures, LibraryResultsThatMeanAnIncompleteDeliveryAreReportedAsFailures)
{
    struct Case {
        const char *what;
        int plan;
        const wchar_t *answer, *value;  // what the wizard's stand-in leaves behind
        int cals;                       // 1 a missing registered file, 2 an unreadable database
        const wchar_t *message;
    } cases[] = {
        {"a photo gone before the copy (-1)", 16, L"delete", L"P1", 0, L"写真ファイルを出力できませんでした。処理を中断します。"},
        {"the photo database unreadable for the copy (-2)", 16, L"unreadable", L"1", 0,
         L"写真情報の読み込みに失敗しました。処理を中断します。"},
        {"a folder-tree delivery missing a photo (0)", 31, L"delete", L"P1", 0,
         L"電子納品データの出力中にエラーが発生したため、一部のデータが出力されていません。"},
        {"an other deliverable's file gone (-1)", 21, nullptr, nullptr, 1,
         L"その他の成果品のファイルを出力できませんでした。処理を中断します。"},
        {"the support-tool database unreadable (-2)", 21, nullptr, nullptr, 2,
         L"その他の成果品のデータベースを読み込めませんでした。処理を中断します。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DeliveryShelf shelf(c.plan);
        if (c.plan == 31) {
            // The building-repair fill takes the frames without classification as photos.
            ASSERT_NO_FATAL_FAILURE(WriteHierarchyDatabase());
        } else {
            shelf.Classify(0, L"堤防掘削完了");
            shelf.Classify(1, L"護岸基礎");
        }
        shelf.Answer(L"folder", shelf.out);
        shelf.Answer(L"csv", L"1");
        if (c.answer) shelf.Answer(c.answer, wcscmp(c.value, L"P1") ? c.value : shelf.Folder(shelf.album) + L"\\P1.JPG");
        if (c.cals) {
            ASSERT_NO_FATAL_FAILURE(WriteCalsDatabase(c.cals == 2));
            shelf.Answer(L"option_folder", L"0");
            shelf.Answer(L"option_othrsDataCreateFlag", L"11111");  // every kind of other deliverable
        }
        std::vector<std::wstring> texts = RunOutput();
        EXPECT_TRUE(Shown(texts, c.message)) << testing::PrintToString(texts);
        EXPECT_FALSE(Shown(texts, kFinished)) << "a delivery that is not whole is not finished";
        EXPECT_FALSE(Shown(texts, L"電子納品データの出力を完了しました。出力したデータを確認してください。"));
        EXPECT_FALSE(Shown(texts, L"電子納品データの出力を完了しましたが、エラーがありました。\r\n \r\nエラーの内容を確認しますか？ "));
        DeleteFileW((BookshelfFolder() + L"\\CALS.mdb").c_str());
    }
}

// The copy needed more media than the count planned, then stopped at a photo it could not copy:
// the index files of the media written still say how many media were written.
TEST(DeliveryOutputFailures, AnOutputThatStopsAfterAnExtraMediumCountsTheMediaWritten)
{
    DeliveryShelf shelf(16);
    const std::wstring dir = shelf.Folder(shelf.album);
    WritePicture(dir + L"\\P2.JPG");
    wcscpy(shelf.A().lpFrame[2].szFile, L"P2.JPG");
    shelf.A().lpFrame[2].nKind = 1;
    SaveAlbumProfile(&shelf.A(), 0, 0, 1);
    shelf.Classify(0, L"堤防掘削完了");
    shelf.Classify(1, L"護岸基礎");
    shelf.Classify(2, L"護岸完了");
    shelf.Answer(L"folder", shelf.out);
    shelf.Answer(L"size", L"1");
    shelf.Answer(L"grow", dir + L"\\P0.JPG|" + dir + L"\\P1.JPG");
    shelf.Answer(L"delete", dir + L"\\P2.JPG");
    std::vector<std::wstring> texts = RunOutput();
    EXPECT_TRUE(Shown(texts, L"写真ファイルを出力できませんでした。処理を中断します。")) << testing::PrintToString(texts);
    EXPECT_FALSE(Shown(texts, kFinished));
    for (const wchar_t *disk : {L"DISK1", L"DISK2"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(disk)));
        const std::wstring index = shelf.out + L"\\" + disk + L"\\INDEX_D.XML";
        ASSERT_TRUE(Exists(index));
        EXPECT_NE(XmlText(index).find(L"<メディア総枚数>2</メディア総枚数>"), std::wstring::npos);
    }
}

// The first cooperating application of the wizard's list is number 0: choosing it starts it (here
// it is not installed, which the user is told); -1, none chosen, starts nothing.
TEST(DeliveryOutputFailures, TheFirstCooperatingApplicationIsStarted)
{
    const std::wstring ini = testing_util::ProgramDir() + L"\\Cooperation.ini";
    abmcmdtest::WriteUtf16Ini(ini);
    WritePrivateProfileStringW(L"APID", L"0", L"BRELTAN", ini.c_str());
    WritePrivateProfileStringW(L"APNAME", L"BRELTAN", L"連携ソフト", ini.c_str());
    WritePrivateProfileStringW(L"BRELTAN16", L"RegRoot", L"HKEY_CURRENT_USER", ini.c_str());
    WritePrivateProfileStringW(L"BRELTAN16", L"RegKey", L"Software\\NoSuchCooperator", ini.c_str());
    WritePrivateProfileStringW(L"BRELTAN16", L"RegEntry", L"Path", ini.c_str());
    const std::wstring failed = L"連携ソフトの起動に失敗しました。連携ソフトの動作環境を確認してください。";
    for (const wchar_t *chosen : {L"0", L"-1"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(chosen)));
        DeliveryShelf shelf(16);
        shelf.Classify(0, L"堤防掘削完了");
        shelf.Classify(1, L"護岸基礎");
        shelf.Answer(L"folder", shelf.out);
        shelf.Answer(L"option_EXECCOOPERATIONHELP", chosen);
        std::vector<std::wstring> texts = RunOutput();
        EXPECT_TRUE(Shown(texts, kFinished)) << testing::PrintToString(texts);
        EXPECT_EQ(Shown(texts, failed), !wcscmp(chosen, L"0")) << testing::PrintToString(texts);
    }
    DeleteFileW(ini.c_str());
}

// An edition the program has no stylesheets for is not stopped in silence: it is delivered
// without them, its index and photo files each with the DTD they name.
TEST(DeliveryOutputFailures, AnEditionWithoutStylesheetsIsDeliveredWithoutThem)
{
    DeliveryShelf shelf(13);
    shelf.Classify(0, L"堤防掘削完了");
    shelf.Classify(1, L"護岸基礎");
    shelf.Answer(L"folder", shelf.out);
    shelf.Answer(L"option_sheet", L"1");
    std::vector<std::wstring> texts = RunOutput();
    EXPECT_TRUE(Shown(texts, kFinished)) << testing::PrintToString(texts);
    const std::wstring disk = shelf.out + L"\\DISK1";
    for (const wchar_t *f : {L"INDEX_D.XML", L"IND_MD01.DTD", L"PHOTO\\PHOTO.XML", L"PHOTO\\PHOTO04.DTD"})
        EXPECT_TRUE(Exists(disk + L"\\" + f)) << f;
    for (const wchar_t *f : {L"IND_MD01.XSL", L"PHOTO\\PHOTO04.XSL"}) EXPECT_FALSE(Exists(disk + L"\\" + f)) << f;
}

// A medium's photo list that cannot be replaced by the whole delivery's list (here one of a
// medium in the output folder that another program holds open) is named to the user, and the output is not reported
// finished.
TEST(DeliveryOutputFailures, AMediumWhosePhotoListCannotBeReplacedIsNamed)
{
    DeliveryShelf shelf(13);
    shelf.Classify(0, L"堤防掘削完了");
    shelf.Classify(1, L"護岸基礎");
    shelf.Answer(L"folder", shelf.out);
    const std::wstring held = shelf.out + L"\\DISK2\\PHOTO\\PHOTO.XML";
    ASSERT_TRUE(CreateDirectoryW(shelf.out.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    CreateDirectoryW((shelf.out + L"\\DISK2").c_str(), nullptr);
    CreateDirectoryW((shelf.out + L"\\DISK2\\PHOTO").c_str(), nullptr);
    ASSERT_TRUE(testing_util::WriteString(held, "<old/>"));
    HANDLE h = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> texts = RunOutput();
    CloseHandle(h);
    EXPECT_TRUE(Shown(texts, L"次の媒体の写真一覧を置き換えられなかったため、電子納品データの出力は完了していません。\r\n"
                             L"DISK2\\PHOTO\\PHOTO.XML"))
        << testing::PrintToString(texts);
    EXPECT_FALSE(Shown(texts, kFinished));
    EXPECT_EQ(testing_util::ReadString(held), "<old/>");
}

// A DTD the program folder lacks is named to the user, and the output is not reported finished.
TEST(DeliveryOutputFailures, AMissingDtdIsNamed)
{
    DeliveryShelf shelf(13);
    shelf.Classify(0, L"堤防掘削完了");
    shelf.Answer(L"folder", shelf.out);
    // A program folder with the photo-database template and the photo DTD of the edition but
    // not its index DTD.
    testing_util::ScratchDir install(L"install_without_index_dtd");
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\G_PHOTO.mdb").c_str(), (install / L"G_PHOTO.mdb").c_str(),
                          FALSE));
    CreateDirectoryW((install / L"DTD").c_str(), nullptr);
    CreateDirectoryW((install / L"DTD\\MLIT").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\DTD\\MLIT\\PHOTO04.DTD").c_str(),
                          (install / L"DTD\\MLIT\\PHOTO04.DTD").c_str(), FALSE));
    wcscpy(g.szInstallDir, install.path.c_str());
    std::vector<std::wstring> texts = RunOutput();
    wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().find(L"電子納品データのファイルを作成できませんでした。"), 0u) << testing::PrintToString(texts.back());
    EXPECT_NE(texts.back().find(L"IND_MD01.DTD"), std::wstring::npos);
    EXPECT_TRUE(Exists(shelf.out + L"\\DISK1\\INDEX_D.XML")) << "the medium was being written";
    EXPECT_FALSE(Shown(texts, kFinished));
}

// A JPEG of noise, wide enough to be brought to 1280 pixels and large enough to need it.
void WriteLargePhoto(const std::wstring &path)
{
    const int w = 1600, h = 160;
    void *dib = CreateDib(w, h, 24, RGB(0, 0, 0));
    auto *bits = static_cast<BYTE *>(dib) + sizeof(BITMAPINFOHEADER);
    const int stride = (w * 3 + 3) & ~3;
    unsigned seed = 12345;
    for (int i = 0; i < stride * h; ++i) bits[i] = BYTE((seed = seed * 1103515245u + 12345u) >> 16);
    SaveImage(path.c_str(), dib, CORVELL_KIND_JPEG, 95, -1, 1);
    FreePtr(&dib);
}

long long SizeOf(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a)) return -1;
    return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

// The reduction takes the photos the delivery holds, whether or not the bookshelf window has a
// current album or a selection.
TEST(DeliveryOutputFailures, ThePhotosOfTheDeliveredAlbumsAreReduced)
{
    // A limit the strongest compression cannot reach still delivers the most compressed copy.
    for (const wchar_t *limitKB : {L"100", L"1"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(limitKB)));
        const bool reachable = !wcscmp(limitKB, L"100");
        DeliveryShelf shelf(16);
        const std::wstring p0 = shelf.Folder(shelf.album) + L"\\P0.JPG";
        WriteLargePhoto(p0);
        const long long before = SizeOf(p0);
        ASSERT_GT(before, 200 * 1024);
        shelf.Classify(0, L"堤防掘削完了");
        shelf.Classify(1, L"護岸基礎");
        g.bks.nFocusAbm = -1;
        shelf.Answer(L"folder", shelf.out);
        shelf.Answer(L"option_photo", L"1");
        shelf.Answer(L"option_size", limitKB);
        std::vector<std::wstring> texts = RunOutput();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), kFinished);
        const std::wstring delivered = shelf.out + L"\\DISK1\\PHOTO\\PIC\\P0000001.JPG";
        const long long after = SizeOf(delivered);
        EXPECT_GT(after, 0);
        if (reachable) EXPECT_LE(after, 100 * 1024) << "the delivered copy is the reduced one";
        else EXPECT_LT(after, before / 4) << "the most compressed copy, not the photo at full size";
        int w = 0, h = 0;
        GetImageSize(delivered.c_str(), &w, &h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(SizeOf(p0), before) << "the album's own photo stays as it was";
        EXPECT_TRUE(Exists(shelf.out + L"\\DISK1\\PHOTO\\PIC\\P0000002.JPG"));
    }
}

} // namespace
