// The delivery output command end to end under Wine: a bookshelf made here, its photos
// classified through the sheet, the export wizard's stand-in answering, the library writing
// the delivery; one edition of each issuing body, cancel, and the error report.
#include <gtest/gtest.h>
#include <memory>
#include "delivery_fixture.h"
#include "sheet_driver.h"
#include "main/albumcommands/tests/box_answerer.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/delivery_folders.h"
#include "main/photoinfo/delivery_handoff.h"
#include "main/photoinfo/delivery_import.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/box_profile.h"
#include "main/storage/bks_commands.h"
#include "shared/photo_inf.h"
#include "main/storage/bookshelf_folders.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/shelfwindow/shelf_state.h"
#include "shared/caldrix.h"
#include "shared/caldrix/zedir.h"
#include "main/viewer/viewer_services.h"
#include "construction/delivery_out/others/tests/cals_fixture.h"
#include "shared/testing/utf8_text.h"

using namespace photoinfotest;

namespace {

TEST(DeliveryOutput, OneEditionOfEachIssuerComesOutWithTheSheetsValues)
{
    struct Case { int plan; const wchar_t *index, *indexDtd, *photoDtd; } cases[] = {
        {16, L"INDEX_D.XML", L"INDE_D04.DTD", L"PHOTO05.DTD"},   // land ministry
        {80, L"INDEX_D.XML", L"INDE_D04.DTD", L"PHOTO05.DTD"},   // agriculture ministry
        {90, L"PHOTO_JH.XML", L"PHOT_JH4.DTD", L"PHOTO04.DTD"},  // expressway company
        {301, L"INDEX_D.XML", L"INDE_D04.DTD", L"PHOTO05.DTD"},  // metropolitan
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plan);
        DeliveryShelf shelf(c.plan);
        shelf.Classify(0, L"堤防掘削完了");
        // The ampersand is here on purpose: the delivered PHOTO.XML has to hold it escaped as
        // &amp;, which is checked below.
        shelf.Classify(1, L"護岸 & 基礎");
        // Without the information files the photos would be left out of the delivery, and the
        // later checks would fail for a reason that is hard to see.
        ASSERT_TRUE(Exists(shelf.Info(L"P0.XML")));
        ASSERT_TRUE(Exists(shelf.Info(L"P1.XML")));
        shelf.Answer(L"folder", shelf.out);
        // These two answers ask for the stylesheets and for the authenticity list, both looked for
        // below.
        shelf.Answer(L"option_sheet", L"1");
        shelf.Answer(L"csv", L"1");
        std::vector<std::wstring> texts;
        {
            // The answerer lives only in this block, so the texts are copied out before it ends.
            abmcmdtest::BoxAnswerer boxes(IDOK);
            EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
            for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
        }
        EXPECT_EQ(shelf.Seen(L"argc"), L"10");
        EXPECT_EQ(shelf.Seen(L"1"), g.bks.szDataDir);
        EXPECT_EQ(shelf.Seen(L"3"), std::to_wstring(c.plan));
        std::wstring disk = shelf.out + L"\\DISK1";
        EXPECT_TRUE(Exists(disk + L"\\" + c.index));
        EXPECT_TRUE(Exists(disk + L"\\" + c.indexDtd));
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\" + c.photoDtd));
        // The stylesheet shares the base name of the DTD: the first seven characters of
        // "PHOTO05.DTD" give "PHOTO05", and with the extension "PHOTO05.XSL".
        std::wstring photoXsl = std::wstring(c.photoDtd).substr(0, 7) + L".XSL";
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\" + photoXsl)) << "the stylesheets asked for";
        // The delivery renumbers the photos from 1, whatever the files were called on the shelf:
        // P1.JPG of frame 1 leaves as P0000002.JPG.
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\PIC\\P0000001.JPG"));
        EXPECT_TRUE(Exists(disk + L"\\PHOTO\\PIC\\P0000002.JPG"));
        EXPECT_TRUE(Exists(shelf.out + L"\\信憑性チェック結果.CSV")) << "the authenticity list goes beside the output";
        std::wstring photoXml = XmlText(disk + L"\\PHOTO\\PHOTO.XML");
        EXPECT_NE(photoXml.find(L"堤防掘削完了"), std::wstring::npos);
        EXPECT_NE(photoXml.find(L"護岸 &amp; 基礎"), std::wstring::npos);
        EXPECT_NE(photoXml.find(L"河川土工"), std::wstring::npos);
        // This has to be an ASSERT, since back() on an empty vector is undefined. The completion
        // message is expected last, and messages before it do not fail the test.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), L"電子納品データの出力を完了しました。");
    }
}

// The wizard finds the program profile and the linked masters in the program data folder, which
// stays where it was when the profile's root setting moved the bookshelf folders elsewhere.
TEST(DeliveryOutput, TheWizardIsGivenTheProgramDataFolder)
{
    DeliveryShelf shelf(16);
    shelf.Classify(0, L"堤防掘削完了");
    shelf.Classify(1, L"護岸基礎");
    shelf.Answer(L"folder", shelf.out);
    testing_util::ScratchDir settings(L"program_data");
    // The settings folder is swapped only around the command and put back before the checks. The
    // command's result is tested with EXPECT, which does not return, so the restoring line is
    // reached even when the export fails.
    wchar_t keep[MAX_PATH];
    wcscpy(keep, g.szSettingsDir);
    wcscpy(g.szSettingsDir, settings.path.c_str());
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
    }
    wcscpy(g.szSettingsDir, keep);
    EXPECT_EQ(shelf.Seen(L"9"), settings.path);
    // Guards the test itself: if both folders were the same, the check above would pass whichever
    // of them was handed over.
    EXPECT_NE(shelf.Seen(L"9"), g.szAppDataDir) << "not the bookshelf folders' root";
}

// A photo without photo information, left out with the user's word in the wizard, is named
// again when the output is done; the other photo is delivered.
TEST(DeliveryOutput, ThePhotoLeftOutIsCountedInTheCompletion)
{
    DeliveryShelf shelf(16);
    // Only frame 0 is classified. Frame 1 has a picture but no information file, which makes it
    // the one photo the completion message counts.
    shelf.Classify(0, L"完成");
    shelf.Answer(L"folder", shelf.out);
    std::vector<std::wstring> texts;
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
        for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
    }
    EXPECT_TRUE(Exists(shelf.out + L"\\DISK1\\PHOTO\\PIC\\P0000001.JPG"));
    EXPECT_FALSE(Exists(shelf.out + L"\\DISK1\\PHOTO\\PIC\\P0000002.JPG"));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), L"電子納品データの出力を完了しました。\r\n\r\n写真情報のない写真 1 枚は出力していません。");
}

// A bookshelf without albums hands the wizard a list of none: the count 0 and an empty block.
TEST(DeliveryOutput, AnAlbumListOfNoAlbumsIsAnEmptyBlock)
{
    DeliveryShelf shelf(16);
    // The album count is global and the shelf still has its albums, so it is set back straight
    // after the call, before anything is checked.
    const int albums = g.nAbm;
    g.nAbm = 0;
    EXPECT_EQ(WriteAlbumList(nullptr), 1);
    g.nAbm = albums;
    const std::wstring list = TempPath(L"G_ALBUMLIST.dat");
    EXPECT_EQ(GetPrivateProfileIntW(L"COMMON", L"SelectedAbmNum", -1, list.c_str()), 0);
    wchar_t block[32] = L"";
    GetPrivateProfileStringW(L"COMMON", L"SelectedAbm", L"(none)", block, 32, list.c_str());
    EXPECT_STRNE(block, L"(none)") << "the block of the album list was taken away";
    // The profile functions store a checksum with a block, so a block of no bytes is still a key
    // with a value. Reading it with size 0 succeeds only if the key is there and the checksum
    // fits; the variable just supplies a valid address.
    int32_t none = 0;
    EXPECT_TRUE(GetPrivateProfileStructW(L"COMMON", L"SelectedAbm", &none, 0, list.c_str()));
}

// The wizard is handed the albums the user pointed at: the album the shelf's menu was opened
// over or whose window has the focus (with those selected beside it), in shelf order; without
// any, every album of the bookshelf but those with a password, whichever album has the focus.
TEST(DeliveryOutput, TheAlbumListHoldsTheChosenAlbumsOrTheWholeShelf)
{
    DeliveryShelf shelf(16);
    for (int i = 0; i < 4; ++i) shelf.AddAlbum((L"追加" + std::to_wstring(i)).c_str(), 2, 1);
    // The indexes 2, 3 and 4 are used below, so at least five albums are needed.
    ASSERT_GE(g.nAbm, 5);
    wchar_t lock[MAX_PATH];
    ASSERT_GT(GetAbmPasswordPath(&shelf.Album(3), lock), 0);
    {
        // An empty file under the password path is enough to mark the album as locked; the ASSERT
        // on ExistAbmPassword confirms it before the list is tested.
        HANDLE h = CreateFileW(lock, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }
    ASSERT_TRUE(ExistAbmPassword(&shelf.Album(3)));
    const std::wstring list = TempPath(L"G_ALBUMLIST.dat");
    // Writes the list and reads it back as album indexes. The count is read first because the
    // block can be read only with the exact size it was written with: two albums need 2 * 4 = 8
    // bytes. For a count of 0 the block is not read, and an empty vector comes back.
    auto written = [&] {
        EXPECT_EQ(WriteAlbumList(nullptr), 1);
        std::vector<int32_t> got(size_t(GetPrivateProfileIntW(L"COMMON", L"SelectedAbmNum", 0, list.c_str())));
        if (!got.empty())
            EXPECT_TRUE(GetPrivateProfileStructW(L"COMMON", L"SelectedAbm", got.data(), UINT(got.size() * sizeof(int32_t)),
                                                 list.c_str()));
        return got;
    };
    // The expected full list leaves out the locked album 3; with five albums it is {0, 1, 2, 4}.
    std::vector<int32_t> whole;
    for (int i = 0; i < g.nAbm; ++i)
        if (i != 3) whole.push_back(i);
    const int focus = g.bks.nFocusAbm;
    g.bks.nFocusAbm = 2;
    EXPECT_EQ(written(), whole) << "a focused album alone chooses nothing";
    g.bks.nRClickAbm = 2;
    EXPECT_EQ(written(), (std::vector<int32_t>{2})) << "the album the menu was opened over";
    int *keepList = g_shelf.pAbmSelect;
    const int keepCount = g_shelf.nAbmSelect;
    // The shelf state is pointed at a local array, so both results are taken first and the old
    // pointer and count are put back before any check is made. Nothing may leave the test while
    // the global still points here.
    int selected[] = {4};
    g_shelf.pAbmSelect = selected;
    g_shelf.nAbmSelect = 1;
    const std::vector<int32_t> both = written();
    // With the menu album gone, album 2 comes into the list through the focus set earlier and
    // album 4 through the selection.
    g.bks.nRClickAbm = -1;
    const std::vector<int32_t> selection = written();
    g_shelf.pAbmSelect = keepList;
    g_shelf.nAbmSelect = keepCount;
    EXPECT_EQ(both, (std::vector<int32_t>{2, 4})) << "the focused album and the one selected beside it";
    EXPECT_EQ(selection, (std::vector<int32_t>{2, 4})) << "a multi-selection without a menu";
    // An album window with the focus makes its album the command's.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(window);
    // The window has to be the active one for its album to count as focused. The ASSERT below
    // makes a desktop that refuses the activation fail here, not in the list comparison.
    SetForegroundWindow(window);
    SetActiveWindow(window);
    ASSERT_EQ(GetActiveWindow(), window);
    shelf.Album(2).hWnd = window;
    EXPECT_EQ(written(), (std::vector<int32_t>{2}));
    // The album forgets the window before it is destroyed, so no album refers to a dead handle.
    // The list then falls back to the whole shelf, though album 2 is still the one in nFocusAbm.
    shelf.Album(2).hWnd = nullptr;
    DestroyWindow(window);
    EXPECT_EQ(written(), whole);
    g.bks.nFocusAbm = focus;
    DeleteFileW(lock);
}

// Two runs on one shelf. The first is cancelled in the wizard and must leave no delivery and no
// message; the second completes with errors. The command returns 1 both times, so the outcome has
// to be told from the files and the boxes.
TEST(DeliveryOutput, ACancelledWizardWritesNothingAndTheErrorReportIsOffered)
{
    DeliveryShelf shelf(16);
    shelf.Classify(0, L"完成");
    shelf.Answer(L"exit", L"0");
    shelf.Answer(L"folder", shelf.out);
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
        EXPECT_EQ(boxes.Count(), 0);
    }
    EXPECT_FALSE(Exists(shelf.out + L"\\DISK1"));
    // The album list is still there after a cancelled wizard, which shows that it is written
    // before the wizard gives its answer.
    EXPECT_TRUE(Exists(TempPath(L"G_ALBUMLIST.dat")));
    // Answer() overwrites single keys, so the folder given for the first run still holds for the
    // second.
    shelf.Answer(L"exit", L"1");
    shelf.Answer(L"errors", L"1");
    {
        // No is the answer to the question whether to look at the errors.
        abmcmdtest::BoxAnswerer boxes(IDNO);
        EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
        ASSERT_GT(boxes.Count(), 0);
        EXPECT_EQ(boxes.Text(boxes.Count() - 1), L"電子納品データの出力を完了しましたが、エラーがありました。\r\n \r\nエラーの内容を確認しますか？ ");
    }
    EXPECT_TRUE(Exists(shelf.out + L"\\DISK1\\PHOTO\\PHOTO.XML"));
    EXPECT_EQ(ReleaseXmlOutLocks(), 1);
    // The hand-off file and the photo database are working files and must be gone after a finished
    // output, even one with errors.
    EXPECT_FALSE(Exists(TempPath(L"G_OUTPUTXML.dat")));
    EXPECT_FALSE(Exists(TempPath(L"G_PHOTO.mdb")));
}

// The folder-tree editions drop the empty folders their output made (plan 31 always, plan 4
// when the user answers No to keeping them); the empty folders the user had in the chosen
// folder stay.
TEST(DeliveryOutput, TheFolderTreeRemovesOnlyTheEmptyFoldersItMade)
{
    for (int plan : {4, 31}) {
        SCOPED_TRACE(plan);
        DeliveryShelf shelf(plan);
        // The helper's own ASSERT leaves only the helper; this wrapper carries the failure over,
        // so that the test does not go on without a hierarchy.
        ASSERT_NO_FATAL_FAILURE(WriteHierarchyDatabase({{1, 0, L"ROOT"}, {2, 1, L"外壁"}, {3, 1, L"屋根"}}));
        // One empty folder inside another: a clean-up that went through the whole chosen folder
        // would take the inner one and then the outer one, empty by then.
        const std::wstring users = shelf.out + L"\\保管", usersInner = users + L"\\空";
        CreateDirectoryW(users.c_str(), nullptr);
        CreateDirectoryW(usersInner.c_str(), nullptr);
        shelf.Answer(L"folder", shelf.out);
        std::vector<std::wstring> texts;
        {
            // No is given to every box. For plan 4 that declines the empty folders; the text of
            // that question is checked below as the first box.
            abmcmdtest::BoxAnswerer boxes(IDNO);
            EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
            for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
        }
        EXPECT_TRUE(Exists(usersInner)) << "the user's own empty folders are not the output's";
        const std::wstring tree = shelf.out + L"\\北区堤防改修工事";
        // No photo was classified in this test. With plan 4 none of them reaches the tree, so the
        // hierarchy folders and then the tree itself are dropped. With plan 31 the first photo
        // goes into the top folder of the tree, so the tree must stay.
        if (plan == 4) {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts[0], L"出力先のフォルダに一枚も写真が格納されない空のフォルダも作成しますか？");
            EXPECT_FALSE(Exists(tree + L"\\外壁")) << "a hierarchy item without photos leaves no folder";
            EXPECT_FALSE(Exists(tree)) << "nor does a tree without photos";
        } else {
            EXPECT_TRUE(Exists(tree + L"\\P0000001.JPG")) << testing::PrintToString(texts);
        }
    }
}

// Pins the lookup tables by their return value: 1 with names, 1 with empty names for an edition
// that has no index file, and 0 for a code without an entry. Callers must not treat an empty name
// as an unknown edition.
TEST(DeliveryOutput, EditionTables)
{
    wchar_t a[MAX_PATH], b[MAX_PATH];
    EXPECT_EQ(GetIndexXmlNames(25, a, b), 1);
    EXPECT_STREQ(a, L"INDEX_C.XML");
    EXPECT_STREQ(b, L"INDE_C04.DTD");
    for (int p : {3, 7}) {  // the photo-only editions: no index file
        EXPECT_EQ(GetIndexXmlNames(p, a, b), 1) << p;
        EXPECT_STREQ(a, L"") << p;
        EXPECT_STREQ(b, L"") << p;
    }
    for (int p : {4, 9, 28, 31, 76, 0, 99})  // standards without delivered files, and unknown codes
        EXPECT_EQ(GetIndexXmlNames(p, a, b), 0) << p;
    EXPECT_EQ(GetPhotoXmlNames(13, a, b), 1);
    EXPECT_STREQ(b, L"PHOTO04.DTD");
    EXPECT_EQ(GetPhotoXmlNames(31, a, b), 0);
    testing_util::ScratchDir dir(L"others");
    CreateOtherDataFolders(61, 0, dir.path.c_str());
    EXPECT_TRUE(Exists(dir.path + L"\\OTHRS\\ORG"));
    EXPECT_TRUE(Exists(dir.path + L"\\FACILITY"));
    // The second set of folders goes into the same directory as the first, so this checks only a
    // path that the first call was not asked about.
    CreateOtherDataFolders(23, 1, dir.path.c_str());
    EXPECT_TRUE(Exists(dir.path + L"\\K_DRAW\\D_MANUAL"));
}


// A support-tool edition delivered with its other deliverables: the index file lists the
// folders of what the support tool registered in the bookshelf's "CALS.mdb" and the photos'
// folder, beside the meeting record the output copied.
TEST(DeliveryOutput, TheIndexOfASupportToolEditionListsTheRegisteredFolders)
{
    DeliveryShelf shelf(21);
    shelf.Classify(0, L"堤防掘削完了");
    shelf.Classify(1, L"護岸基礎");
    wchar_t mng[MAX_PATH] = {};
    // The database is looked for in the management folder of the active bookshelf, not in its data
    // folder.
    GetBksDataMngDir(g.bks.nActive, mng);
    const std::wstring calsPath = std::wstring(mng) + L"\\CALS.mdb", meeting = std::wstring(mng) + L"\\meeting1.doc";
    {
        cals_fixture::CalsDatabase cals(calsPath);
        ASSERT_TRUE(cals.Make());
        cals.Register(L"20");
        cals.Register(L"40");
        // The size of 2048 bytes has to agree with the InPutFileSize written in the CopyFiles row
        // below.
        ASSERT_TRUE(testing_util::WriteString(meeting, std::string(2048, 'm')));
        cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}});
        // ParentsID 1 ties this row to the MEET1 row with ID 1. The file lies on disk as
        // meeting1.doc and is delivered under the original name given here, M1.DOC.
        cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"打合せ簿オリジナルファイル名", L"M1.DOC"},
                            {L"InPutFile", meeting}});
        cals.Add(L"CopyFiles", {{L"ID", 1}, {L"InPutFile", meeting}, {L"InPutFileSize", 2048}});
        cals.Close();
    }
    shelf.Answer(L"folder", shelf.out);
    shelf.Answer(L"option_folder", L"1");
    shelf.Answer(L"option_othrsData", L"1");
    shelf.Answer(L"option_othrsDataCreateFlag", L"01000");
    std::vector<std::wstring> texts;
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
        for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), L"電子納品データの出力を完了しました。");
    const std::wstring disk = shelf.out + L"\\DISK1";
    EXPECT_TRUE(Exists(disk + L"\\MEET\\ORG\\M1.DOC"));
    EXPECT_TRUE(Exists(disk + L"\\PHOTO\\PIC\\P0000001.JPG"));
    const std::wstring index = XmlText(disk + L"\\INDEX_C.XML");
    // The three lines are searched for as one string with their line ends, so their order and the
    // absence of other elements between them are tested too.
    const std::wstring folders = L"<打合せ簿フォルダ名>MEET</打合せ簿フォルダ名>\r\n"
                                 L"<打合せ簿オリジナルファイルフォルダ名>MEET/ORG</打合せ簿オリジナルファイルフォルダ名>\r\n"
                                 L"<写真フォルダ名>PHOTO</写真フォルダ名>\r\n";
    EXPECT_NE(index.find(folders), std::wstring::npos) << testing_util::Utf8Of(index);
    DeleteFileW(calsPath.c_str());
}

// The shelf's two photos classified and delivered into its output folder.
void DeliverTwoPhotos(DeliveryShelf &shelf, const wchar_t *secondTitle)
{
    shelf.Classify(0, L"堤防掘削完了");
    shelf.Classify(1, secondTitle);
    shelf.Answer(L"folder", shelf.out);
    abmcmdtest::BoxAnswerer boxes(IDOK);
    ASSERT_EQ(ExportDeliveryDataCmdProc(nullptr), 1);
}


// A round trip: two photos are exported, read back through Imported, and built into albums one
// photo each. The albums are counted from the number before the import, so the shelf's own album
// does not disturb the result.
TEST(DeliveryImport, ADeliveryComesBackAsAlbumsOfOnePhotoEach)
{
    DeliveryShelf shelf(16);
    ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸 & 基礎"));
    Imported in(shelf, 1);
    ASSERT_EQ(in.plan, 16);
    ASSERT_EQ(in.photos, 2);
    ASSERT_GE(ImportState().nImportMedia, 1);
    const int before = g.nAbm;
    std::wstring pic = in.disk + L"\\PHOTO\\PIC", dra = in.disk + L"\\PHOTO\\DRA";
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        // LoadCursorW returns the same shared handle for a system cursor, so the handles can be
        // compared directly afterwards.
        const HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
        SetCursor(cross);
        CreateCountAlbumsFromImport(nullptr, in.photos, 1, pic.c_str(), in.work.c_str(), dra.c_str(), 1);
        EXPECT_EQ(GetCursor(), cross) << "the cursor from before the albums were built comes back";
        EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Text(0) : L"");
    }
    ASSERT_EQ(g.nAbm, before + 2);
    std::wstring titles;
    // The titles of the new albums are joined and searched together; which album holds which photo
    // is not tested here.
    for (int a = before; a < g.nAbm; ++a) {
        std::wstring info = FrameInfo(a, 0);
        ASSERT_TRUE(Exists(info)) << info;
        titles += XmlText(info);
        EXPECT_NE(std::wstring(shelf.Album(a).szName).find(L"シリアル番号"), std::wstring::npos);
    }
    EXPECT_NE(titles.find(L"堤防掘削完了"), std::wstring::npos);
    // In the delivered PHOTO.XML this text is escaped as &amp;, while the information file of the
    // frame carries the bare character. Code that reads one of the two must not expect the form of
    // the other.
    EXPECT_NE(titles.find(L"<写真タイトル>護岸 & 基礎</写真タイトル>"), std::wstring::npos) << "the imported file holds the text itself";
}

// Two media of two photos each, read one after the other: each medium starts a new album, an
// album of the first medium with room left takes none of the second medium's photos.
TEST(DeliveryImport, EachMediumStartsANewAlbumOfTheChosenCount)
{
    DeliveryShelf shelf(16);
    ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸基礎"));
    struct Case {
        int perAlbum;
        std::vector<int> photos;  // of each new album
    } cases[] = {{200, {2, 2}}, {3, {2, 2}}, {2, {2, 2}}, {1, {1, 1, 1, 1}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.perAlbum);
        // Made anew for each case, so the lists and the information files in the work folder start
        // fresh; the delivery on disk is shared by all cases.
        Imported in(shelf, 1);
        ASSERT_EQ(in.photos, 2);
        const int before = g.nAbm;
        std::wstring pic = in.disk + L"\\PHOTO\\PIC", dra = in.disk + L"\\PHOTO\\DRA";
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            for (int medium = 0; medium < 2; ++medium) {
                // The second medium's photos bring their own information files.
                if (medium) {
                    ASSERT_EQ(KXXmlRead2(in.disk.c_str(), in.work.c_str(), 1, in.plan), 2);
                }
                CreateCountAlbumsFromImport(nullptr, in.photos, c.perAlbum, pic.c_str(), in.work.c_str(), dra.c_str(), 1);
            }
            EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Text(0) : L"");
        }
        std::vector<int> got;
        for (int a = before; a < g.nAbm; ++a) {
            // Counts the frames from 0 up to the first one without an information file. That is
            // the number of photos only because an import fills the frames without gaps.
            int n = 0;
            while (Exists(FrameInfo(a, n))) ++n;
            got.push_back(n);
        }
        EXPECT_EQ(got, c.photos);
    }
}

// First builds albums by classification and boxes from them, then tests the questions asked of a
// folder offered as the next medium. The second part reuses the import state of the first, so the
// order of the two matters.
TEST(DeliveryImport, AlbumsByClassificationAndTheNextMediumChecks)
{
    DeliveryShelf shelf(16);
    ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸基礎"));
    Imported in(shelf, 1);
    ASSERT_EQ(in.photos, 2);
    IMPORT_STATE &s = ImportState();
    // The classification list has to be in the import state before the albums are built, since
    // Imported fills only the media list.
    s.nImportBunruiList = KXGetBunruiList(1, &s.pImportBunruiList);
    const int before = g.nAbm;
    std::wstring pic = in.disk + L"\\PHOTO\\PIC", dra = in.disk + L"\\PHOTO\\DRA";
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        const HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
        SetCursor(cross);
        CreateBunruiAlbumsFromImport(nullptr, in.photos, 1, pic.c_str(), in.work.c_str(), dra.c_str(), 1);
        EXPECT_EQ(GetCursor(), cross) << "the cursor from before the albums were built comes back";
        EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Text(0) : L"");
    }
    ASSERT_EQ(g.nAbm, before + 1) << "both photos share one classification";
    // The new album goes before the shelf's album, which has no classification.
    const int made = 0;
    EXPECT_STREQ(shelf.Album(made).szName, L"施工状況写真");
    EXPECT_STREQ(shelf.Album(made + 1).szName, L"写真");
    // The classification is also kept beside the album, in an INI file in the folder of that
    // number; the key "1" holds the level by which the albums were grouped.
    wchar_t ini[MAX_PATH];
    swprintf(ini, MAX_PATH, L"%ls\\%d\\kphotoInf.ini", g.bks.szDataDir, made);
    wchar_t v[64] = {};
    GetPrivateProfileStringW(L"ALBUMXML", L"1", L"", v, 64, ini);
    EXPECT_STREQ(v, L"施工状況写真");
    EXPECT_TRUE(Exists(FrameInfo(made, 0)));
    EXPECT_TRUE(Exists(FrameInfo(made, 1)));
    // Grouped by the second level: the new album gets a BOX of its own; the shelf's album,
    // without a classification, none.
    EXPECT_EQ(CreateImportBoxes(g.nAbm, 2), 1);
    wchar_t prof[MAX_PATH], name[BOX_NAME_CHARS] = {};
    ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
    ASSERT_EQ(GetBoxCount(prof), 1);
    ASSERT_TRUE(GetBoxName(prof, 1, name));
    EXPECT_STREQ(name, L"施工状況写真");
    // The position is filled by the search. An album outside the boxes may be reported either as
    // not found or as found in box 0, and the last check accepts both.
    BOX_POS pos{};
    EXPECT_TRUE(FindBoxOfAlbum(prof, made, &pos));
    EXPECT_EQ(pos.nBox, 1);
    EXPECT_FALSE(FindBoxOfAlbum(prof, made + 1, &pos) && pos.nBox != 0);

    // The next medium: the first one again, another construction, a folder without delivery.
    wchar_t file[MAX_PATH] = {}, tag[260] = {};
    g.bks.nPlanFlag = in.plan;
    ASSERT_TRUE(FindDeliveryIndexFile(in.disk.c_str(), file));
    // Takes the construction number out of the delivery's own index file, so that the folder is
    // recognised as the same construction. An empty number would make the checks below
    // meaningless, hence the ASSERT.
    KXZedirInfGetNum(file, s.szImportZedirNo, tag);
    ASSERT_NE(s.szImportZedirNo[0], 0);
    std::vector<std::wstring> texts;
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        // Four refusals, each with its own message, collected in call order: a medium already
        // read, a folder that does not exist, a folder without an index file, and another
        // construction.
        MarkMediaImported(s.nImportMediaNo);
        EXPECT_FALSE(CheckNextMediaFolder(in.disk.c_str()));
        EXPECT_FALSE(CheckNextMediaFolder((shelf.root / L"nothing").c_str()));
        EXPECT_FALSE(CheckNextMediaFolder(in.work.c_str()));
        // The medium is still marked as read, yet the message expected is the one about another
        // construction. The number is therefore compared before the mark.
        wcscpy(s.szImportZedirNo, L"other");
        EXPECT_FALSE(CheckNextMediaFolder((in.disk + L"\\PHOTO").c_str()));
        for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
    }
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], L"処理済の媒体です。");
    EXPECT_EQ(texts[1], L"指定したフォルダは存在しません。");
    EXPECT_EQ(texts[2], L"指定したフォルダに、工事／業務管理ファイルが存在しません。");
    EXPECT_EQ(texts[3], L"異なる工事のデータです。");
    // Undoes both causes of refusal, the foreign number and the marks, so that the same folder is
    // accepted.
    KXZedirInfGetNum(file, s.szImportZedirNo, tag);
    for (int i = 0; i < s.nImportMedia; ++i) s.pImportMedia[i].bDone = 0;
    EXPECT_TRUE(CheckNextMediaFolder((in.disk + L"\\PHOTO").c_str())) << "the PHOTO folder stands for its root";
    EXPECT_FALSE(AskNextMedia(nullptr, file)) << "every medium is read";
}

// A classification album is full: the group goes on in a second album; when that album cannot
// be made, what came in stays and the user is told how many photos did not.
TEST(DeliveryImport, AFullClassificationAlbumGoesOnInAnotherOrSaysWhatWasLeft)
{
    for (bool blocked : {false, true}) {
        DeliveryShelf shelf(16);
        ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸基礎"));
        Imported in(shelf, 1);
        ASSERT_EQ(in.photos, 2);
        IMPORT_STATE &s = ImportState();
        s.nImportBunruiList = KXGetBunruiList(1, &s.pImportBunruiList);
        const int before = g.nAbm;
        // The second album's folder would be the next number; a file of that name stops it.
        std::wstring next = std::wstring(g.bks.szDataDir) + L"\\" + std::to_wstring(before + 1);
        if (blocked) testing_util::WriteString(next, "x");
        std::wstring pic = in.disk + L"\\PHOTO\\PIC", dra = in.disk + L"\\PHOTO\\DRA";
        SetImportAlbumPhotoLimitForTests(1);
        std::vector<std::wstring> texts;
        {
            abmcmdtest::BoxAnswerer boxes(IDOK);
            CreateBunruiAlbumsFromImport(nullptr, in.photos, 1, pic.c_str(), in.work.c_str(), dra.c_str(), 1);
            for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
        }
        // The limit is a setting that outlasts this test, so it is set back before the first
        // ASSERT that could leave the loop.
        SetImportAlbumPhotoLimitForTests(0);
        // In the pass that is not blocked this name may belong to a real album folder; DeleteFileW
        // does not remove directories, so the call is harmless there.
        DeleteFileW(next.c_str());
        if (!blocked) {
            // The streamed text is evaluated only when the check fails, that is when texts is not
            // empty, so front() is valid.
            EXPECT_TRUE(texts.empty()) << texts.front();
            ASSERT_EQ(g.nAbm, before + 2);
            // An album that was split gets its part and the number of parts added to its name, in
            // full-width characters.
            EXPECT_STREQ(shelf.Album(0).szName, L"施工状況写真（１／２）");
            EXPECT_STREQ(shelf.Album(1).szName, L"施工状況写真（２／２）");
            EXPECT_TRUE(Exists(FrameInfo(1, 0)));
            continue;
        }
        ASSERT_EQ(g.nAbm, before + 1);
        EXPECT_TRUE(Exists(FrameInfo(0, 0))) << "the photo taken in before the failure went";
        ASSERT_FALSE(texts.empty());
        // Two photos were due and one went into the first album, so 2 - 1 = 1 is reported.
        EXPECT_EQ(texts.back(), L"アルバムを作成できなかったため、写真 1 枚を取り込めませんでした。");
    }
}

// Each folder holds one file of exactly 1048576 bytes. ALBUM1 takes folder a alone, 1 MB; ALBUM2
// takes the same folder with 1HasChild set, so a\b counts too, 2 MB. A folder named by two albums
// is counted for both, which gives 3.0.
TEST(DeliveryImport, FolderTreeSizeFromTheHandOffFile)
{
    testing_util::ScratchDir dir(L"tree");
    std::wstring a = dir / L"a", b = dir / L"a\\b";
    CreateDirectoryW(a.c_str(), nullptr);
    CreateDirectoryW(b.c_str(), nullptr);
    std::vector<uint8_t> mb(1048576, 7);
    testing_util::WriteBytes(a + L"\\1.jpg", mb);
    testing_util::WriteBytes(b + L"\\2.jpg", mb);
    std::wstring dat = dir / L"G_INPUTXML.dat";
    abmcmdtest::WriteUtf16Ini(dat);
    WritePrivateProfileStringW(L"XMLIN", L"size", L"2", dat.c_str());
    WritePrivateProfileStringW(L"ALBUM1", L"foldernum", L"1", dat.c_str());
    WritePrivateProfileStringW(L"ALBUM1", L"1", a.c_str(), dat.c_str());
    WritePrivateProfileStringW(L"ALBUM2", L"foldernum", L"1", dat.c_str());
    WritePrivateProfileStringW(L"ALBUM2", L"1", a.c_str(), dat.c_str());
    WritePrivateProfileStringW(L"ALBUM2", L"1HasChild", L"1", dat.c_str());
    EXPECT_DOUBLE_EQ(EstimateFolderImportSize(dat.c_str()), 3.0) << "1 MB without, 2 MB with the subfolders";
    // Counts the folder entries of the albums, one each; the subfolder reached through 1HasChild
    // adds nothing.
    EXPECT_EQ(ImportState().nFolderTotal, 2);
}


void AnswerImport(const wchar_t *key, const wchar_t *value)
{
    WritePrivateProfileStringW(L"ANSWER", key, value, TempPath(L"quillin_double.ini").c_str());
}

std::wstring SeenImport(const wchar_t *key)
{
    wchar_t v[MAX_PATH] = {};
    GetPrivateProfileStringW(L"SEEN", key, L"", v, MAX_PATH, TempPath(L"quillin_double.ini").c_str());
    return v;
}

// Three runs that must each end without a new bookshelf: no template, a cancelled wizard, and a
// folder that is no delivery. They share one INI file, so the order matters: the argument count
// can be read as empty only before the wizard has run once.
TEST(DeliveryImport, ACancelledWizardOrADeliveryWithoutPhotosLeavesNoBookshelf)
{
    DeliveryShelf shelf(16);
    // One bookshelf exists, with number 0; a new one would get number 1, and that folder is
    // checked at the end.
    g.bks.nNum = 1;
    DeleteFileW(TempPath(L"quillin_double.ini").c_str());
    // Without the photo database's template nothing starts and nothing is said.
    {
        // An empty install folder stands for the missing template. The real path is put back
        // before the checks, as the next runs need it.
        testing_util::ScratchDir bare(L"bare_install");
        wchar_t install[MAX_PATH];
        wcscpy(install, g.szInstallDir);
        wcscpy(g.szInstallDir, bare.path.c_str());
        AnswerImport(L"exit", L"1");
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ImportDeliveryDataCmdProc(nullptr), 0);
        wcscpy(g.szInstallDir, install);
        EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Text(0) : L"");
        EXPECT_EQ(SeenImport(L"argc"), L"") << "the wizard was started";
        EXPECT_EQ(g.bks.nNum, 1);
    }
    AnswerImport(L"exit", L"0");
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ImportDeliveryDataCmdProc(nullptr), 0);
        // Cancelling is the user's own choice and must bring no message.
        EXPECT_EQ(boxes.Count(), 0);
    }
    EXPECT_EQ(SeenImport(L"argc"), L"4");
    EXPECT_EQ(SeenImport(L"1"), g.szAppDataDir);
    EXPECT_EQ(SeenImport(L"2"), L"1");
    EXPECT_EQ(SeenImport(L"3"), L"0");
    EXPECT_FALSE(Exists(TempPath(L"G_PHOTO.mdb"))) << "the photo database goes with a cancelled wizard";
    EXPECT_EQ(g.bks.nNum, 1);

    // The wizard is confirmed this time, but the folder holds no index file from which the edition
    // could be read, so the import ends with one message.
    std::wstring empty = shelf.root / L"empty";
    CreateDirectoryW(empty.c_str(), nullptr);
    AnswerImport(L"exit", L"1");
    AnswerImport(L"folder", empty.c_str());
    AnswerImport(L"fill", L"1");
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ImportDeliveryDataCmdProc(nullptr), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"電子納品データの要領・基準の版を判別できないため取り込むことができません");
    }
    wchar_t next[MAX_PATH];
    GetBksDataMngDir(1, next);
    EXPECT_FALSE(Exists(next)) << "no bookshelf folder";
    EXPECT_EQ(g.bks.nNum, 1);
    EXPECT_TRUE(Exists(TempPath(L"G_INPUTXML.dat")));
    DeleteFileW(TempPath(L"quillin_double.ini").c_str());
    // The import leaves this database in the temporary folder when it stops early, and it would be
    // met by a later test.
    DeleteFileW(TempPath(L"ZEVEZEDARAZ.MDB").c_str());
}

// The import command run on the first medium of the shelf's delivery, with the import
// wizard's stand-in answering as for an import of one photo per album; the texts of the boxes.
std::vector<std::wstring> ImportThroughTheCommand(DeliveryShelf &shelf, testing_util::ScratchDir &appData,
                                                  const std::wstring &chosenFolder = L"")
{
    const std::wstring disk = shelf.out + L"\\DISK1";
    // A folder of bookshelf folders that holds only the open one's.
    CreateDirectoryW((appData / L"data").c_str(), nullptr);
    wcscpy(g.szAppDataDir, appData.path.c_str());
    // One bookshelf is open, so the import creates its own under number 1; the tests compute its
    // folder from that number.
    g.bks.nNum = 1;
    // What the program's start leaves for the bookshelf window.
    SetInstallFolder(g.szInstallDir);
    wcscpy(g.szClsItiran, L"pi_itiran");
    wcscpy(g.szClsTv, L"pi_tv");
    wcscpy(g.szClsAlbum, L"pi_album");
    wcscpy(g.szClsAbmList, L"pi_abmlist");
    wcscpy(g.szTitle, L"写真");
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    g.hCursor[CUR_HAND] = g.hCursor[CUR_HAND2] = g.hCursor[CUR_DRAGMOVE] = LoadCursorW(nullptr, IDC_HAND);
    // Answers of an earlier import would still be in force; above all a "bsfolder" would send the
    // data to a folder of another test.
    DeleteFileW(TempPath(L"quillin_double.ini").c_str());
    AnswerImport(L"exit", L"1");
    AnswerImport(L"fill", L"1");
    AnswerImport(L"folder", disk.c_str());
    AnswerImport(L"importmode", L"1");
    AnswerImport(L"type", L"1");
    AnswerImport(L"size", L"1");
    AnswerImport(L"filename", L"1");
    // The key is written only when a folder is chosen; without it the bookshelf keeps its data in
    // its own folder.
    if (!chosenFolder.empty()) AnswerImport(L"bsfolder", chosenFolder.c_str());
    std::vector<std::wstring> texts;
    abmcmdtest::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(ImportDeliveryDataCmdProc(nullptr), 0);
    for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
    return texts;
}

// Closes the bookshelf window the import opened.
void CloseImportedShelf()
{
    // Taken before the scope window is destroyed, so the main window can still be closed whatever
    // that does to the global.
    const HWND shelfWindow = g.hwndMain;
    if (HWND scope = GetScopeWindow()) DestroyWindow(scope);
    g.bChangingBks = 1;  // closing the window must not end the test's message loop
    if (shelfWindow && IsWindow(shelfWindow)) DestroyWindow(shelfWindow);
    g.bChangingBks = 0;
    g.hwndMain = nullptr;
    DeleteFileW(TempPath(L"quillin_double.ini").c_str());
}

// The complete path through the command. A second bookshelf appears and becomes the open one, and
// from there on g describes the imported shelf, not the one the delivery was made from.
TEST(DeliveryImport, TheCommandOpensANewBookshelfOfTheDeliveredAlbums)
{
    DeliveryShelf shelf(16);
    ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸基礎"));
    testing_util::ScratchDir appData(L"appdata");
    std::vector<std::wstring> texts = ImportThroughTheCommand(shelf, appData);
    const HWND shelfWindow = g.hwndMain;
    EXPECT_TRUE(shelfWindow && IsWindow(shelfWindow)) << "the new bookshelf is open in a window of its own";
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), L"電子納品データの入力を完了しました。");
    EXPECT_EQ(g.bks.nNum, 2);
    EXPECT_EQ(g.bks.nActive, 1);
    EXPECT_STREQ(g.bks.szName, L"北区堤防改修工事") << "named after the construction";
    EXPECT_EQ(g.bks.nPlanFlag, 16);
    EXPECT_EQ(g.bBrowseBks, 0) << "imported, not browsed";
    ASSERT_EQ(g.nAbm, 2) << "one photo per album";
    std::wstring titles;
    for (int a = 0; a < g.nAbm; ++a) {
        std::wstring info = FrameInfo(a, 0);
        ASSERT_TRUE(Exists(info)) << info;
        titles += XmlText(info);
    }
    EXPECT_NE(titles.find(L"堤防掘削完了"), std::wstring::npos);
    EXPECT_NE(titles.find(L"護岸基礎"), std::wstring::npos);
    // The identity is read from two places, the profile in the management folder and VURUD.XML in
    // the data folder. The check that it is not empty is needed because two missing values would
    // compare equal.
    wchar_t mng[MAX_PATH], prof[MAX_PATH], guid[64] = {}, vurudGuid[64] = {};
    GetBksDataMngDir(1, mng);
    GetBksProfPath(mng, prof);
    GetPrivateProfileStringW(L"common", L"GUID", L"", guid, 64, prof);
    const std::wstring vurud = std::wstring(g.bks.szDataDir) + L"\\VURUD.XML";
    ASSERT_TRUE(Exists(vurud));
    EXPECT_TRUE(KXZedirInfGetGuid(vurud.c_str(), vurudGuid, L"GUID"));
    EXPECT_NE(guid[0], 0);
    EXPECT_STREQ(guid, vurudGuid) << "the bookshelf and its construction information share one identity";
    EXPECT_FALSE(Exists(TempPath(L"ZEVEZEDARAZ.MDB"))) << "the hierarchy database moved into the bookshelf";
    EXPECT_TRUE(Exists(std::wstring(g.bks.szDataDir) + L"\\ZEVEZEDARAZ.MDB"));

    CloseImportedShelf();
}

// The album data in a folder of the user's choice: the construction information goes there
// with them; when it cannot be put there, the user is told, the bookshelf keeps its data in its
// own folder with the construction information, and the import is not said to be complete.
TEST(DeliveryImport, AChosenDataFolderTakesTheConstructionInformationOrTheImportStops)
{
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "VURUD.XML cannot be put into the chosen folder" : "chosen folder");
        DeliveryShelf shelf(16);
        ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸基礎"));
        testing_util::ScratchDir appData(L"appdata");
        const std::wstring chosen = appData / L"chosen";
        ASSERT_TRUE(CreateDirectoryW(chosen.c_str(), nullptr));
        // A folder in the way of the file: nothing can be written under that name.
        if (blocked) ASSERT_TRUE(CreateDirectoryW((chosen + L"\\VURUD.XML").c_str(), nullptr));
        std::vector<std::wstring> texts = ImportThroughTheCommand(shelf, appData, chosen);
        wchar_t mng[MAX_PATH], prof[MAX_PATH], dataDir[MAX_PATH] = {};
        GetBksDataMngDir(1, mng);
        GetBksProfPath(mng, prof);
        GetPrivateProfileStringW(L"common", L"DataDir", L"", dataDir, MAX_PATH, prof);
        ASSERT_FALSE(texts.empty());
        if (!blocked) {
            EXPECT_EQ(texts.back(), L"電子納品データの入力を完了しました。");
            EXPECT_EQ(std::wstring(dataDir), chosen);
            EXPECT_EQ(std::wstring(g.bks.szDataDir), chosen);
            EXPECT_TRUE(Exists(chosen + L"\\VURUD.XML"));
            EXPECT_FALSE(Exists(std::wstring(mng) + L"\\VURUD.XML")) << "moved, not copied";
        } else {
            // Exactly one message, the failure: no completion may follow it. The albums are not
            // started either, as the album count of 0 below shows.
            ASSERT_EQ(texts.size(), 1u) << texts.back();
            EXPECT_EQ(texts[0], L"（" + chosen + L"\\VURUD.XML）の作成に失敗しました。");
            EXPECT_NE(std::wstring(dataDir), chosen) << "the bookshelf is not pointed at a folder without its construction information";
            EXPECT_STRNE(g.bks.szDataDir, chosen.c_str());
            EXPECT_TRUE(Exists(std::wstring(mng) + L"\\VURUD.XML")) << "the construction information stays in the bookshelf";
            EXPECT_EQ(g.nAbm, 0);
        }
        CloseImportedShelf();
    }
}

// A photo the delivery names but does not hold is left out, and the user is told.
TEST(DeliveryImport, FilesMissingFromTheDeliveryAreNamedWhenTheImportEnds)
{
    DeliveryShelf shelf(16);
    ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸基礎"));
    ASSERT_TRUE(DeleteFileW((shelf.out + L"\\DISK1\\PHOTO\\PIC\\P0000002.JPG").c_str()));
    testing_util::ScratchDir appData(L"appdata");
    std::vector<std::wstring> texts = ImportThroughTheCommand(shelf, appData);
    // Two texts are needed before size() - 2 is used as an index, because with fewer the unsigned
    // value would wrap.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], L"納品データに見つからない写真・参考図のファイルが1件あったため、取り込まれていません。");
    EXPECT_EQ(texts.back(), L"電子納品データの入力を完了しました。");
    ASSERT_GE(g.nAbm, 1);
    EXPECT_NE(XmlText(FrameInfo(0, 0)).find(L"堤防掘削完了"), std::wstring::npos) << "the photo that is there came in";
    // The name gives the first and the last serial number of the album; with one photo per album
    // both are 1.
    EXPECT_STREQ(shelf.Album(0).szName, L"シリアル番号 1 ～ 1");
    ASSERT_EQ(g.nAbm, 2) << "the album made for the missing photo stays";
    EXPECT_EQ(std::wstring(shelf.Album(1).szName).find(L"シリアル番号"), std::wstring::npos)
        << "an album that took no photo is not named after the serials";
    CloseImportedShelf();
}

// A folder standing already under the new bookshelf's number (an import that stopped, or the
// user's own) is not taken over: the import stops with a message and what the folder holds stays.
TEST(DeliveryImport, AFolderAlreadyUnderTheNewNumberIsLeftAsItIs)
{
    DeliveryShelf shelf(16);
    ASSERT_NO_FATAL_FAILURE(DeliverTwoPhotos(shelf, L"護岸基礎"));
    testing_util::ScratchDir appData(L"appdata");
    // Set before the path is asked for, and to the same folder that ImportThroughTheCommand uses,
    // so that the occupied folder is the one the import is about to create.
    wcscpy(g.szAppDataDir, appData.path.c_str());
    wchar_t next[MAX_PATH];
    GetBksDataMngDir(1, next);
    ASSERT_TRUE(CreateDirectoryW(next, nullptr));
    const std::wstring kept = std::wstring(next) + L"\\VURUD.XML";
    // Any text will do, as it is compared afterwards as a whole and never read as XML.
    testing_util::WriteString(kept, "<user's own/>");
    // The work folders of the program's temporary folder that hold a construction information file.
    auto workFolders = [] {
        std::vector<std::wstring> out;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((std::wstring(g.szTempDir) + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return out;
        do {
            const std::wstring dir = std::wstring(g.szTempDir) + L"\\" + fd.cFileName;
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != L'.' && Exists(dir + L"\\VURUD.XML"))
                out.push_back(dir);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
        return out;
    };
    const std::vector<std::wstring> worksBefore = workFolders();
    std::vector<std::wstring> texts = ImportThroughTheCommand(shelf, appData);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"（" + std::wstring(next) + L"）が既にあるため、取り込みを中止しました。フォルダの中身は変更していません。");
    EXPECT_EQ(testing_util::ReadString(kept), "<user's own/>");
    // Compared with the count taken before the import, since folders of earlier runs may lie there
    // too; this run has to add exactly one.
    EXPECT_EQ(workFolders().size(), worksBefore.size() + 1) << "the work folder with what was read stays";
    EXPECT_EQ(g.bks.nNum, 1);
    CloseImportedShelf();
}


// A folder-tree delivery of the building-repair standards, as the wizard maps it onto albums.
struct TreeDelivery {
    std::wstring root, dat = TempPath(L"G_INPUTXML.dat");
    explicit TreeDelivery(PhotoShelf &shelf)
    {
        root = shelf.root / L"工事A";
        // CreateDirectoryW makes one level at a time, so the root comes first and each parent
        // stands before its children.
        for (const wchar_t *d : {L"", L"\\外壁", L"\\屋根", L"\\A", L"\\A\\B", L"\\A\\B\\C"})
            CreateDirectoryW((root + d).c_str(), nullptr);
        for (const wchar_t *f : {L"\\外壁\\W1.JPG", L"\\外壁\\W2.JPG", L"\\屋根\\R1.JPG", L"\\A\\B\\C\\P1.JPG"})
            WritePicture(root + f);
        // The file is made in UTF-16 before the first Put(), so that the Japanese section values
        // survive.
        abmcmdtest::WriteUtf16Ini(dat);
        Put(L"XMLIN", L"folder", root);
    }
    void Put(const wchar_t *sec, const wchar_t *key, const std::wstring &v)
    {
        WritePrivateProfileStringW(sec, key, v.c_str(), dat.c_str());
    }
    // The albums built in import mode, with no message.
    void Build(int nPhotos, int nAlbums)
    {
        ImportState().bBrowse = 0;
        ImportState().bImportProgress = false;
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(CreateAlbumsFromImport(nullptr, nPhotos, nAlbums, L"", dat.c_str()), nAlbums);
        EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Text(0) : L"");
    }
};

// Loads the profile only when the frames are not in memory, so an album that is already open is
// not read a second time over its current state.
ABM_WND &LoadedAlbum(int i)
{
    ABM_WND &a = abmcmdtest::Shelf::Album(i);
    if (!a.lpFrame) LoadAlbumProfile(&a, 0, 0, 0);
    return a;
}

// Counts the frames that have a file, and a divider has one as well. An album without loaded
// frames counts as 0.
int FilledFrames(const ABM_WND &a)
{
    int n = 0;
    for (int k = 0; a.lpFrame && k < a.nNum; ++k) n += a.lpFrame[k].szFile[0] ? 1 : 0;
    return n;
}

// The first album is named like its first folder, so that folder needs no divider: frames 0 and 1
// are its photos, frame 2 is the divider of 屋根 and frame 3 that folder's photo. The bookmark
// therefore points to frame 2. The second album has no name, is called 空白, and holds one divider
// and two photos.
TEST(DeliveryImport, FolderTreeAlbumsWithDividersAndBookmarks)
{
    PhotoShelf shelf(4);
    TreeDelivery t(shelf);
    t.Put(L"ALBUM1", L"albumname", L"外壁");
    t.Put(L"ALBUM1", L"foldernum", L"2");
    t.Put(L"ALBUM1", L"1", t.root + L"\\外壁");
    t.Put(L"ALBUM1", L"2", t.root + L"\\屋根");
    t.Put(L"ALBUM1", L"szBunrui", L"工事A");
    t.Put(L"ALBUM2", L"foldernum", L"1");
    t.Put(L"ALBUM2", L"1", t.root + L"\\外壁");
    const int before = g.nAbm;
    // Five photos: three for the first album and two for the second, which takes the folder 外壁
    // once more.
    t.Build(5, 2);
    ASSERT_EQ(g.nAbm, before + 2);
    ABM_WND &a1 = LoadedAlbum(before);
    EXPECT_STREQ(a1.szName, L"外壁");
    EXPECT_EQ(FilledFrames(a1), 4) << "two photos, the divider of 屋根 and its photo";
    EXPECT_STREQ(a1.bookmark[0].szText, L"屋根");
    EXPECT_EQ(a1.bookmark[0].nFrame, 2);
    ABM_WND &a2 = LoadedAlbum(before + 1);
    EXPECT_STREQ(a2.szName, L"空白");
    EXPECT_EQ(FilledFrames(a2), 3) << "untitled: every folder gets its divider";
    wchar_t ini[MAX_PATH], v[64] = {};
    swprintf(ini, MAX_PATH, L"%ls\\%d\\kphotoInf.ini", g.bks.szDataDir, before);
    GetPrivateProfileStringW(L"ALBUMXML", L"0", L"", v, 64, ini);
    EXPECT_STREQ(v, L"工事A");

    wchar_t last[260] = {}, levels[5][260];
    // The levels are counted from the construction's root folder: level 0 is 工事A itself, then A, B
    // and C at 1 to 3. The part of the path before the root does not appear, and the last level is
    // also returned on its own.
    SplitFolderLevels(L"工事A", last, (t.root + L"\\A\\B\\C").c_str(), levels);
    EXPECT_STREQ(levels[0], L"工事A");
    EXPECT_STREQ(levels[1], L"A");
    EXPECT_STREQ(levels[3], L"C");
    EXPECT_STREQ(last, L"C");
    EXPECT_EQ(CountJpegFiles(t.root.c_str()), 0) << "the photos lie in subfolders only";
}

// A damaged hand-off file that declares more albums and folders than it holds builds only
// those it holds.
TEST(DeliveryImport, FolderTreeCountsAreBoundedByTheHandOffFile)
{
    PhotoShelf shelf(4);
    TreeDelivery t(shelf);
    t.Put(L"ALBUM1", L"albumname", L"外壁");
    t.Put(L"ALBUM1", L"foldernum", L"2147483647");
    t.Put(L"ALBUM1", L"1", t.root + L"\\外壁");
    t.Put(L"ALBUM1", L"szBunrui", L"工事A");
    t.Put(L"ALBUM3", L"foldernum", L"1");
    t.Put(L"ALBUM3", L"1", t.root + L"\\屋根");
    // Counting stops at the first missing section, so ALBUM3 is not reached although it is
    // complete.
    EXPECT_EQ(CountImportAlbums(t.dat.c_str(), 100000), 1) << "ALBUM2 is missing";
    // The declared number of folders is only an upper limit: the key "2" is missing, so one folder
    // is counted. A limit of 0 and an unknown section both give 0.
    EXPECT_EQ(CountImportAlbumFolders(t.dat.c_str(), L"ALBUM1", 2147483647), 1);
    EXPECT_EQ(CountImportAlbumFolders(t.dat.c_str(), L"ALBUM1", 0), 0);
    EXPECT_EQ(CountImportAlbumFolders(t.dat.c_str(), L"ALBUM9", 5), 0);
    const int before = g.nAbm;
    ImportState().bBrowse = 0;
    ImportState().bImportProgress = false;
    abmcmdtest::BoxAnswerer boxes(IDOK);
    // Called with 100000 albums, it returns the number really made, not the number asked for.
    EXPECT_EQ(CreateAlbumsFromImport(nullptr, 2, 100000, L"", t.dat.c_str()), 1);
    EXPECT_EQ(g.nAbm, before + 1);
    EXPECT_EQ(FilledFrames(LoadedAlbum(before)), 2) << "the two photos of 外壁, no divider";
}

// Here the folder path supplies the classification: below the root 工事A, the folders A, B and C go
// into the three fields of the photo's information file in that order. The test then repeats the
// import with a drawing beside the photo.
TEST(DeliveryImport, FolderTreeClassificationFromThePathForPlan31)
{
    PhotoShelf shelf(31);
    TreeDelivery t(shelf);
    t.Put(L"ALBUM1", L"albumname", L"改修");
    t.Put(L"ALBUM1", L"foldernum", L"1");
    t.Put(L"ALBUM1", L"1", t.root + L"\\A\\B\\C");
    t.Put(L"ALBUM1", L"szBunrui", L"工事A");
    const int before = g.nAbm;
    t.Build(1, 1);
    ABM_WND &a = LoadedAlbum(before);
    ASSERT_EQ(FilledFrames(a), 1) << "no divider with plan 31";
    // The photo opened the album's window; the frames leave memory with it.
    if (a.hWnd) DestroyWindow(a.hWnd);
    else FreePtr(&a.lpFrame);
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(FrameInfo(before, 0).c_str(), &inf));
    EXPECT_STREQ(inf.写真_大分類, L"A") << "the root name is passed over";
    EXPECT_STREQ(inf.写真区分, L"B");
    EXPECT_STREQ(inf.工種, L"C");

    // A drawing beside the photo becomes the next frame, linked to it.
    WritePicture(t.root + L"\\A\\B\\C\\P1.bmp");
    t.Put(L"ALBUM1", L"albumname", L"改修2");
    t.Build(1, 1);
    // The second build adds another album at the end, so the newest is at g.nAbm - 1. It has two
    // frames though one photo was announced: the drawing is an extra frame.
    ABM_WND &b = LoadedAlbum(g.nAbm - 1);
    ASSERT_EQ(FilledFrames(b), 2);
    EXPECT_NE(std::wstring(b.lpFrame[1].szFile).find(L"_図"), std::wstring::npos) << testing::PrintToString(std::wstring(b.lpFrame[1].szFile));
    EXPECT_FALSE(Exists(t.root + L"\\A\\B\\C\\P1_図.BMP")) << "the temporary copy is gone";
    auto links = std::make_unique<TAG_VALUE_LIST>();
    EXPECT_GT(KXPLinkSListGet(FrameInfo(g.nAbm - 1, 0).c_str(), links.get()), 0) << "the photo lists its drawing";
}

} // namespace
