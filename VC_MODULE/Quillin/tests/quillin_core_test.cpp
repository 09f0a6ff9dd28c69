// The import wizard's start, root classification, folder tree with its album records and the
// hand-off file, apart from the pages.
#include <gtest/gtest.h>
#include <commctrl.h>
#include "shared/testing/program_folder.h"
#include "VC_MODULE/Tremmel/screens/wizard_screens.h"
#include "VC_MODULE/Tremmel/tests/wizard_probe.h"
#include "shared/testing/utf16_files.h"
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "VC_MODULE/Quillin/quillin_core.h"
#include "VC_MODULE/Quillin/quillin_tree.h"
#include "VC_MODULE/Quillin/resource.h"
#include "VC_MODULE/Quillin/tests/quillin_fixture.h"

using namespace quillin_test;

namespace {

// One argument too few and one too many are both refused; only exactly three are taken.
TEST(QuillinStart, ThreeArgumentsOrTheRefusal)
{
    QuillinState s;
    EXPECT_EQ(TakeStartArguments({L"D:\\x", L"3"}, s), L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。");
    EXPECT_EQ(TakeStartArguments({L"D:\\x", L"3", L"0", L"4"}, s), L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。");
    // The three are data folder, bookshelf number and the flag that forbids a new bookshelf.
    EXPECT_EQ(TakeStartArguments({L"D:\\x", L"3", L"1"}, s), L"");
    EXPECT_EQ(s.m_strDataDir, L"D:\\x");
    EXPECT_EQ(s.m_nBookshelfNumber, 3);
    EXPECT_EQ(s.m_bNoNewBookshelf, 1);
    EXPECT_EQ(DefaultBookshelfDir(s), L"D:\\x\\data3");
    // A number that can't be read is no refusal: the default folder then goes without one, "data"
    // instead of "data3".
    EXPECT_EQ(TakeStartArguments({L"D:\\x", L"abc", L"0"}, s), L"");
    EXPECT_EQ(DefaultBookshelfDir(s), L"D:\\x\\data");
}

// The refusal ends with 0 and a finished import with 1, so the exit code tells the caller whether
// there is something to import.
TEST(QuillinStart, BuiltProgramWithTwoArgumentsEndsWithZero)
{
    std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Quillin.exe\" a 1";
    std::wstring text;
    const DWORD code = wizard_probe::RunRefused(cmd, &text);
    EXPECT_EQ(text, L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。");
    EXPECT_EQ(code, 0u);
}

// The built program as the main program starts it, through building-repair data to Finish:
// exit code 1 and G_INPUTXML.dat in the temporary folder. Building-repair data needs no photo
// database: the wizard starts without one in the temporary folder too.
TEST(QuillinProgram, FinishedWithBuildingRepairDataEndsWithOne)
{
    for (bool withDatabase : {true, false}) {
        SCOPED_TRACE(withDatabase);
        testing_util::ScratchDir data{L"quillin_program"};
        const std::wstring root = data.path + L"\\新庁舎改修";
        CreateDirectoryW(root.c_str(), nullptr);
        MakeRepairTree(root);
        // The program is a process of its own and uses the system's temporary folder, so the test
        // has to look there and not in a scratch folder.
        const std::wstring temp = wizard_screens::TempPath(L""), dat = temp + L"G_INPUTXML.dat";
        const std::wstring mdb = temp + L"G_PHOTO.mdb";
        if (withDatabase) ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\G_PHOTO.mdb").c_str(), mdb.c_str(), FALSE));
        else DeleteFileW(mdb.c_str());
        // A file left from an earlier run, or from the first pass of this loop, must not be taken
        // for the result.
        DeleteFileW(dat.c_str());
        // CreateProcessW may write into its command line, so the string is not const and is passed
        // by data().
        std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Quillin.exe\" \"" + data.path + L"\" \"3\" \"0\"";
        STARTUPINFOW si{sizeof si};
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        HWND sheet = nullptr;
        // Allows up to 400 times 100 ms, 40 seconds, for the wizard to come up.
        for (int i = 0; i < 400 && !sheet; ++i) {
            Sleep(100);
            sheet = wizard_screens::SheetOf(pi.dwProcessId);
        }
        // A value that differs from both exit codes of the program, so a wizard that never came up
        // or had to be ended can't pass for a finished one.
        DWORD code = 99;
        if (sheet) {
            HWND page = wizard_screens::Page(sheet);
            SetDlgItemTextW(page, IDC_PATH_EDIT, root.c_str());
            for (int i = 0; i < 4 && page; ++i) { // 137, 142, 138, 133 → 141
                // Posted, not sent: the call returns at once, and NextPage then waits for the page
                // to change. A null page ends the loop early.
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
                page = wizard_screens::NextPage(sheet, pi.dwProcessId, page);
            }
            EXPECT_TRUE(page);
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        }
        if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        else TerminateProcess(pi.hProcess, 99);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        EXPECT_TRUE(sheet);
        EXPECT_EQ(code, 1u);
        const std::wstring text = testing_util::ReadUtf16Text(dat);
        // rfind with position 0 tests for a prefix, so only the header section is compared and the
        // album sections after it are left open. 9 photos and size=3, the number of albums, match
        // what the tree tests collect from the same folders.
        EXPECT_EQ(text.rfind(L"[XMLIN]\r\nimportmode=1\r\nfolder=" + root + L"\r\ntype=3\r\nphotonum=9\r\nfilename=31\r\nsize=3\r\n", 0), 0u)
            << text;
        DeleteFileW(dat.c_str());
        DeleteFileW(mdb.c_str());
    }
}

// Goes through the three answers of the classification: 2 for folders of pictures, 1 for a
// standard delivery, 0 for neither.
TEST(QuillinRoot, KindsOfRootFolders)
{
    testing_util::ScratchDir dir{L"quillin_root"};
    const std::wstring pictures = dir.path + L"\\pictures";
    CreateDirectoryW(pictures.c_str(), nullptr);
    CreateDirectoryW((pictures + L"\\sub").c_str(), nullptr);
    MakeFile(pictures + L"\\a.JPG");
    MakeFile(pictures + L"\\sub\\b.jpg");
    // Both output pointers may be null. The pictures count with their extension in either case,
    // and in the subfolder too.
    EXPECT_EQ(ClassifyDeliveryRoot(pictures, nullptr, nullptr), 2);
    // One file of another type is enough to turn the kind from 2 to 0.
    MakeFile(pictures + L"\\c.pdf");
    EXPECT_EQ(ClassifyDeliveryRoot(pictures, nullptr, nullptr), 0);

    const std::wstring xmls = dir.path + L"\\xmls";
    CreateDirectoryW(xmls.c_str(), nullptr);
    EXPECT_FALSE(IsXmlDtdTree(xmls)); // no subfolder
    CreateDirectoryW((xmls + L"\\s").c_str(), nullptr);
    MakeFile(xmls + L"\\s\\a.xml");
    EXPECT_TRUE(IsXmlDtdTree(xmls));

    // The PHOTO folder itself picked: its parent is the root.
    const std::wstring delivery = dir.path + L"\\del", photo = delivery + L"\\PHOTO";
    CreateDirectoryW(delivery.c_str(), nullptr);
    CreateDirectoryW(photo.c_str(), nullptr);
    MakeFile(photo + L"\\PHOTO.XML");
    MakeFile(photo + L"\\PHOTO02.DTD");
    std::wstring root;
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int plan = -1;
    EXPECT_EQ(ClassifyDeliveryRoot(photo, &root, &plan), 1);
    EXPECT_EQ(root, delivery);
    EXPECT_EQ(plan, 0);
    // Picking the delivery folder itself gives the same kind as picking its PHOTO folder.
    EXPECT_EQ(ClassifyDeliveryRoot(delivery, &root, &plan), 1);
    EXPECT_TRUE(HasPhotoDtd(photo));
    EXPECT_FALSE(HasXmlAndDtd(delivery));
    MakeFile(delivery + L"\\INDEX_C.xml"); // the extension in exact case only
    MakeFile(delivery + L"\\INDE_C05.DTD");
    EXPECT_FALSE(HasXmlAndDtd(delivery));
}

TEST(QuillinHelpers, PathsLabelsAndListing)
{
    EXPECT_EQ(JoinPath(L"C:\\a\\", L"b"), L"C:\\a\\b");
    EXPECT_EQ(JoinPath(L"\\\\srv\\s", L"b"), L"\\\\srv\\s\\b");
    EXPECT_EQ(FolderLabel(L"外壁", 0), L"外壁");
    EXPECT_EQ(FolderLabel(L"外壁", 4), L"外壁 (4 枚)");
    EXPECT_EQ(LabelName(L"外壁 (4 枚)"), L"外壁");
    // Only the suffix in the form that FolderLabel writes, with a space before the bracket, is
    // taken off. A folder whose own name ends in a bracket without that space keeps it, which
    // matters because Collector builds paths from these names.
    EXPECT_EQ(LabelName(L"外壁(4 枚)"), L"外壁(4 枚)");
    EXPECT_EQ(LabelName(L"屋根"), L"屋根");
    std::wstring item, value;
    // The line is split at the first run of spaces after the item name. Leading spaces stay with
    // the item, as they show its indent, and double spaces inside the value are kept.
    SplitListingLine(L"  工事名称   新庁舎  改修", &item, &value);
    EXPECT_EQ(item, L"  工事名称");
    EXPECT_EQ(value, L"新庁舎  改修");
    // 50 characters at a width of 20 make rows of 20, 20 and 10.
    const std::vector<std::wstring> rows = WrapValue(std::wstring(50, L'x'), 20);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].size(), 10u);
    // A width of 0 gives the text in one row instead of looping without end.
    EXPECT_EQ(WrapValue(L"abc", 0).size(), 1u);
    EXPECT_EQ(CheckBookshelfPathForm(L"C:"), L"入力したパス(C:)が正しくありません。\n\n再入力してください。");
    EXPECT_NE(CheckBookshelfPathForm(L"C:\\a\\\\b"), L"");
    EXPECT_NE(CheckBookshelfPathForm(L"C:\\a?"), L"");
    EXPECT_EQ(CheckBookshelfPathForm(L"C:\\"), L"");
    // Characters counted with a surrogate pair as one; two separators right after the drive.
    const struct {
        std::wstring path;
        const wchar_t *message;  // nullptr: accepted
    } forms[] = {
        {L"C\xD842\xDFB7", L"が正しくありません。\n\n再入力してください。"},
        {L"C:\xD842\xDFB7", nullptr},
        {L"C:\\\\x", L"が存在しません。\nパス名に使用できない文字"},
        {L"C:\\x\\\\y", L"が存在しません。\nパス名に使用できない文字"},
        {L"C:\\\xD842\xDFB7", nullptr},
    };
    // "C" with a surrogate pair is three UTF-16 units but two characters, so it is refused as "C:"
    // is; "C:" with a pair counts three and passes. The expected text is only searched for within
    // the message, because the message may name the path as well.
    for (const auto &f : forms) {
        const std::wstring m = CheckBookshelfPathForm(f.path);
        if (!f.message) EXPECT_EQ(m, L"") << f.path;
        else EXPECT_NE(m.find(f.message), std::wstring::npos) << f.path << " " << m;
    }
}

// Gives each test the repair folders on disk, a state pointing at them and an empty tree view. The
// temporary folder is a scratch one, so the copied hierarchy database stays apart from the
// system's.
struct QuillinTree : ::testing::Test {
    testing_util::ScratchDir temp{L"quillin_tmp"}, data{L"quillin_data"};
    QuillinState st;
    HWND host = nullptr, tree = nullptr;
    std::wstring root;
    void SetUp() override
    {
        root = data.path + L"\\新庁舎改修";
        CreateDirectoryW(root.c_str(), nullptr);
        MakeRepairTree(root);
        st.m_strDeliveryRoot = root;
        st.m_nRootKind = 2;
        st.m_strTempDir = temp.path + L"\\";
        st.m_strProgramDir = testing_util::ProgramDir() + L"\\";
        InitCommonControls();
        // Never shown; it is there because the tree view needs a parent.
        host = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
        tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0, 380, 380,
                               host, nullptr, nullptr, nullptr);
    }
    // Destroying the host destroys the tree with it, which lets TreeClick remove itself on
    // WM_NCDESTROY.
    void TearDown() override { DestroyWindow(host); }
    // Depth first, and on the whole label with its photo count, so finding "外壁 (4 枚)" checks the
    // count as well. Null when there is no such item.
    HTREEITEM Find(HTREEITEM from, const std::wstring &label)
    {
        for (HTREEITEM i = from; i; i = TreeView_GetNextSibling(tree, i)) {
            wchar_t t[300] = L"";
            TVITEMW tv{};
            tv.mask = TVIF_TEXT;
            tv.hItem = i;
            tv.pszText = t;
            tv.cchTextMax = 300;
            TreeView_GetItem(tree, &tv);
            if (label == t) return i;
            if (HTREEITEM c = Find(TreeView_GetChild(tree, i), label)) return c;
        }
        return nullptr;
    }
    // The pointer goes into st.m_albums and holds only until the next CollectAlbums, which clears
    // that vector.
    const ImportAlbum *Album(const std::wstring &name)
    {
        for (const ImportAlbum &a : st.m_albums)
            if (a.albumname == name) return &a;
        return nullptr;
    }
};

TEST_F(QuillinTree, LabelsRowsAndDefaultChecks)
{
    bool skipped = false;
    BuildTargetTree(host, tree, st, &skipped);
    EXPECT_FALSE(skipped);
    HTREEITEM top = TreeView_GetRoot(tree);
    ASSERT_TRUE(top);
    EXPECT_TRUE(Find(top, L"新庁舎改修"));
    EXPECT_TRUE(Find(top, L"建築 (1 枚)"));
    EXPECT_TRUE(Find(top, L"着工前 (2 枚)"));
    HTREEITEM wall = Find(top, L"外壁 (4 枚)"); // level 3: all photos below it
    ASSERT_TRUE(wall);
    // Level-3 items start unchecked, so by default their photos go into the album of the folder
    // above.
    EXPECT_FALSE(IsItemChecked(tree, wall));
    EXPECT_FALSE(TreeView_GetChild(tree, wall)); // no item deeper than level 3
    EXPECT_TRUE(Find(top, L"完成"));
    EXPECT_TRUE(Find(top, L"屋根 (2 枚)"));
    EXPECT_TRUE(IsItemChecked(tree, Find(top, L"空")));
    EXPECT_EQ(TreeView_GetCount(tree), 7u);

    // A second object on the same copy: BuildTargetTree has closed its own by now, so this reads
    // what was really stored.
    CKaisouMasterDB rows(0, 1);
    rows.SetDatabasePath(st.m_strTempDir + L"ZEVEZEDARAZ.MDB");
    // The root and the seven folders down to level 4; 仕上 (level 5) is not walked.
    EXPECT_EQ(rows.CountItems(), 8);

    ASSERT_EQ(CollectAlbums(tree, st), COLLECT_OK);
    // Five items are checked, but the root and 空 have no photos of their own and make no album.
    // The other three hold 1, 6 and 2 photos, 9 together.
    EXPECT_EQ(st.m_nAlbumCount, 3);
    EXPECT_EQ(st.m_nPhotoCount, 9);
    const ImportAlbum *a = Album(L"建築"), *b = Album(L"着工前"), *c = Album(L"完成");
    ASSERT_TRUE(a && b && c);
    // The checked folders below 建築 make their own albums, so only its own photo is left for this
    // one.
    EXPECT_EQ(a->photonum, 1);
    ASSERT_EQ(a->foldernum, 1);
    EXPECT_EQ(a->folders[0], root + L"\\建築");
    EXPECT_EQ(a->box, root + L"\\建築");
    // 2 photos in the folder itself and 4 in 外壁, which is unchecked and so is taken in as a second
    // folder.
    EXPECT_EQ(b->photonum, 6);
    ASSERT_EQ(b->foldernum, 2);
    EXPECT_EQ(b->folders[0], root + L"\\建築\\着工前");
    EXPECT_EQ(b->hasChild[0], 0);
    EXPECT_EQ(b->folders[1], root + L"\\建築\\着工前\\外壁");
    // 外壁 has photos in folders that have no items in the tree, so its entry stands for the whole
    // subtree.
    EXPECT_EQ(b->hasChild[1], 1);
    EXPECT_EQ(b->box, root + L"\\建築");
    EXPECT_EQ(b->szBunrui, L"建築");
    EXPECT_EQ(b->szKubun, L"着工前");
    EXPECT_EQ(b->szKousyu, L"");
    EXPECT_EQ(c->photonum, 2);
    // 完成 holds no photos itself, so the list begins with its subfolder.
    ASSERT_EQ(c->foldernum, 1);
    EXPECT_EQ(c->folders[0], root + L"\\建築\\完成\\屋根");
}

// Folder names are looked at down to level 4: a name over 128 characters there stops the
// build with the message and the page is passed over; deeper down it is not looked at.
TEST_F(QuillinTree, FolderNamesAreLookedAtDownToLevelFour)
{
    // ASCII: the host file system takes no name of 129 double-byte characters (387 bytes).
    const std::wstring longName(129, L'n');
    const std::wstring level5 = root + L"\\建築\\着工前\\外壁\\下地\\" + longName;
    ASSERT_TRUE(CreateDirectoryW(level5.c_str(), nullptr));
    MakeFile(level5 + L"\\L1.jpg");
    {
        // MessageBoxW inside the build waits for an answer, so this has to be running before the
        // build starts. The block ends its life, and that of the database object, before the
        // second build.
        Boxes boxes;
        bool skipped = false;
        BuildTargetTree(host, tree, st, &skipped);
        EXPECT_FALSE(skipped);
        EXPECT_TRUE(boxes.Stop().empty());
        EXPECT_EQ(TreeView_GetCount(tree), 7u);
        EXPECT_TRUE(Find(TreeView_GetRoot(tree), L"外壁 (5 枚)")); // the deep photo counts in level 3
        CKaisouMasterDB rows(0, 1);
        rows.SetDatabasePath(st.m_strTempDir + L"ZEVEZEDARAZ.MDB");
        // Still 8 rows: the new folder is at level 5 and gets none.
        EXPECT_EQ(rows.CountItems(), 8);
    }
    const std::wstring level4 = root + L"\\建築\\着工前\\外壁\\" + longName;
    ASSERT_TRUE(CreateDirectoryW(level4.c_str(), nullptr));
    // BuildTargetTree adds to what the tree holds, so the items of the first build must go first.
    TreeView_DeleteAllItems(tree);
    Boxes boxes;
    bool skipped = false;
    BuildTargetTree(host, tree, st, &skipped);
    EXPECT_TRUE(skipped);
    const std::vector<std::wstring> texts = boxes.Stop();
    // One message only: the level that meets the name reports it, and the levels above just leave
    // their loops.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"指定されたフォルダ名の長さが１２８バイトを超えました。処理を中止しました。");
}

TEST_F(QuillinTree, OneLevelThreeItemAndNoPhotos)
{
    bool skipped = false;
    BuildTargetTree(host, tree, st, &skipped);
    // Kept in a list so that items can be picked by position later: 3 is 外壁 and 6 is 空.
    std::vector<HTREEITEM> all;
    for (const wchar_t *l : {L"新庁舎改修", L"建築 (1 枚)", L"着工前 (2 枚)", L"外壁 (4 枚)", L"完成", L"屋根 (2 枚)", L"空"})
        all.push_back(Find(TreeView_GetRoot(tree), l));
    // All handles were looked up before this, and changing the check state leaves the labels
    // alone.
    for (HTREEITEM i : all) SetItemChecked(tree, i, false);
    EXPECT_EQ(CollectAlbums(tree, st), COLLECT_NO_PHOTO);
    SetItemChecked(tree, all[6], true); // 空: no photos
    // A checked folder without photos gives the same result as nothing checked at all.
    EXPECT_EQ(CollectAlbums(tree, st), COLLECT_NO_PHOTO);
    SetItemChecked(tree, all[3], true);
    // Checked by itself, the level-3 folder makes an album of one entry with all 4 photos, marked
    // as standing for its subfolders.
    ASSERT_EQ(CollectAlbums(tree, st), COLLECT_OK);
    ASSERT_EQ(st.m_nAlbumCount, 1);
    const ImportAlbum &a = st.m_albums[0];
    EXPECT_EQ(a.albumname, L"外壁");
    EXPECT_EQ(a.photonum, 4);
    EXPECT_EQ(st.m_nPhotoCount, 4);
    ASSERT_EQ(a.foldernum, 1);
    EXPECT_EQ(a.hasChild[0], 1);
    // The box is the folder right below the root, two levels up from here, while the item's own
    // name is the third and goes to szKousyu.
    EXPECT_EQ(a.box, root + L"\\建築");
    EXPECT_EQ(a.szKousyu, L"外壁");
}

// The summary names the standard as the delivery's listing gave it, whatever plan flag the index
// file told; building-repair folder data always name the building-repair standard.
TEST(QuillinSummary, StandardNameIsTheOneTheListingGave)
{
    // Returns a text that no standard has when the row is missing, so a changed label shows up as
    // a failure.
    auto standardRow = [](const QuillinState &s) {
        for (const auto &[label, value] : ImportSummaryRows(s))
            if (label == L"　準拠する要領") return value;
        return std::wstring(L"<none>");
    };
    QuillinState s;
    s.m_nRootKind = 1;
    s.m_strStandardName = L"国土交通省　工事完成図書の電子納品形式　H16.6版";
    // Different plan flags, and 0 for one that was not told, must all leave the name alone.
    for (int plan : {21, 561, 0}) {
        s.m_nPlanFlag = plan;
        EXPECT_EQ(standardRow(s), L"国土交通省　工事完成図書の電子納品形式　H16.6版") << plan;
    }
    // m_strStandardName is still set here, so this shows that the kind of root overrides it.
    s.m_nRootKind = 2;
    EXPECT_EQ(standardRow(s), L"国土交通省 営繕工事写真撮影要領（平成28年版）");
}

TEST(QuillinHandOff, StandardAndBuildingRepairFiles)
{
    testing_util::ScratchDir temp{L"quillin_handoff"};
    const std::wstring file = temp.path + L"\\G_INPUTXML.dat";
    QuillinState s;
    s.m_strDeliveryRoot = L"D:\\納品";
    s.m_nRootKind = 1;
    // With the chosen folder equal to the default, the file has no bsfolder line.
    s.m_strDefaultBookshelfDir = s.m_strBookshelfDir = L"C:\\d\\data2";
    s.m_nAlbumMode = 2;
    s.m_nClassification = 5;
    ASSERT_TRUE(WriteInputHandOff(s, file));
    // In album mode 2, size is the classification, 5 here; m_nPhotoCount is still 200 and is not
    // written.
    EXPECT_EQ(testing_util::ReadUtf16Text(file), L"[XMLIN]\r\nimportmode=1\r\nfolder=D:\\納品\r\ntype=2\r\nsize=5\r\nfilename=1\r\n");

    s.m_strBookshelfDir = L"";
    // In mode 1, size is the photo count instead, hence 200. The folder now differs from the
    // default, which brings in the bsfolder line.
    s.m_nAlbumMode = 1;
    s.m_bByFileName = 0;
    s.m_bByJapaneseName = 1;
    ASSERT_TRUE(WriteInputHandOff(s, file));
    EXPECT_EQ(testing_util::ReadUtf16Text(file),
              L"[XMLIN]\r\nimportmode=1\r\nbsfolder=\r\nfolder=D:\\納品\r\ntype=1\r\nsize=200\r\nfilename=2\r\n");

    s.m_bCreateBookshelf = 0;
    s.m_bReferenceOnly = 1;
    s.m_nRootKind = 2;
    s.m_nPhotoCount = 7;
    s.m_nAlbumCount = 2;
    ImportAlbum a;
    a.photonum = 5;
    a.albumname = L"着工前";
    a.szBunrui = L"建築";
    a.szKubun = L"着工前";
    a.box = L"D:\\納品\\建築";
    a.folders = {L"D:\\納品\\建築\\着工前", L"D:\\納品\\建築\\着工前\\a", L"D:\\納品\\建築\\着工前\\b"};
    // Same order as the folders. Only the third is 1, so only 3HasChild appears in the file; a 0
    // leaves no line.
    a.hasChild = {0, 0, 1};
    // Set by hand because the record does not derive it from the vector; CollectAlbums does this
    // for real albums.
    a.foldernum = 3;
    ImportAlbum b;
    b.photonum = 2;
    b.albumname = L"完成";
    b.folders = {L"D:\\納品\\完成"};
    b.hasChild = {0};
    b.foldernum = 1;
    s.m_albums = {a, b};
    ASSERT_TRUE(WriteInputHandOff(s, file));
    EXPECT_EQ(testing_util::ReadUtf16Text(file),
              L"[XMLIN]\r\nimportmode=2\r\nfolder=D:\\納品\r\ntype=3\r\nphotonum=7\r\nfilename=31\r\nsize=2\r\n"
              L"[ALBUM1]\r\nphotonum=5\r\nalbumname=着工前\r\nszBunrui=建築\r\nszKubun=着工前\r\nszKousyu=\r\nszSyubetu=\r\n"
              L"szSaibetu=\r\nfoldernum=3\r\nbox=D:\\納品\\建築\r\nnLevel=0\r\n1=D:\\納品\\建築\\着工前\r\n"
              L"2=D:\\納品\\建築\\着工前\\a\r\n3=D:\\納品\\建築\\着工前\\b\r\n3HasChild=1\r\n"
              L"[ALBUM2]\r\nphotonum=2\r\nalbumname=完成\r\nszBunrui=\r\nszKubun=\r\nszKousyu=\r\nszSyubetu=\r\n"
              L"szSaibetu=\r\nfoldernum=1\r\nbox=\r\nnLevel=0\r\n1=D:\\納品\\完成\r\n");
    // The folder is not created on the way: a path that can't be opened makes the call return
    // false.
    EXPECT_FALSE(WriteInputHandOff(s, temp.path + L"\\missing\\G_INPUTXML.dat"));

    const auto rows = ImportSummaryRows(s);
    // Must hold before rows[1] is read, so it is an ASSERT and ends the test.
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[1].second, L"Seldarinには取り込まず、参照のみ行います");
    bool found = false;
    for (const auto &r : rows) found = found || (r.first == L"　[ALBUM2]の名前" && r.second == L"完成 ");
    EXPECT_TRUE(found);
}

} // namespace

namespace {

// Wine's own settings for one program, set for the time of a test: whether a window manager
// manages its windows, and Wine drawing their frames and captions (as on a display without one).
struct WineWindowsOf {
    std::wstring key;
    WineWindowsOf(const wchar_t *exe, const wchar_t *managed)
        : key(std::wstring(L"Software\\Wine\\AppDefaults\\") + exe)
    {
        HKEY k;
        // If the key can't be made, the settings simply stay as they are.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, (key + L"\\X11 Driver").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &k, nullptr) != ERROR_SUCCESS)
            return;
        // The size counts the closing null, as REG_SZ data must include it.
        for (const auto &[name, value] : {std::pair{L"Managed", managed}, std::pair{L"Decorated", L"N"}})
            RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value),
                           DWORD((wcslen(value) + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
    // Removes the program's whole key with all that lies below it, also when a test ends early on
    // an ASSERT.
    ~WineWindowsOf() { RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }
};

// Whether the window's caption is drawn in the active caption colour: most of the caption bar's
// top line, from the frame to the caption buttons, read from the screen, is that colour.
bool CaptionDrawnActive(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    // The first pixel row below the frame, above the caption text, which would otherwise mix in
    // its own colour.
    const int frame = GetSystemMetrics(SM_CYFIXEDFRAME), y = r.top + frame + 1;
    // Leaves out the room of three caption buttons on the right. For a window from x 100 to 740,
    // with a frame of 3 and buttons of 18, this reads x 105 to 682.
    const int from = r.left + frame + 2, to = r.right - frame - 3 * GetSystemMetrics(SM_CXSIZE);
    HDC dc = GetDC(nullptr);
    int active = 0;
    for (int x = from; x < to; ++x) active += GetPixel(dc, x, y) == GetSysColor(COLOR_ACTIVECAPTION);
    ReleaseDC(nullptr, dc);
    // More than half is enough, so a gradient or an odd pixel does not matter. In the example
    // above that is 290 of 578. A window too narrow to have a strip gives false.
    return to > from && active * 2 > to - from;
}

// Keeps this thread's windows alive while waiting. The signed difference stays right when the tick
// count wraps around to 0.
void PumpFor(int ms)
{
    for (DWORD end = GetTickCount() + DWORD(ms); LONG(GetTickCount() - end) < 0; Sleep(10)) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
}

} // namespace

// Started from the bookshelf window as the main program starts it, the wizard comes up as the
// window that has the input, with its caption drawn active, whether a window manager manages it
// or not (Wine alone, on a display without one).
TEST(QuillinProgram, TheWizardComesUpActiveOverTheWindowThatStartedIt)
{
    for (const wchar_t *managed : {L"N", L"Y"}) {
        SCOPED_TRACE(managed[0] == L'N' ? "unmanaged" : "managed");
        // Must come before the process is started, as the program takes these settings up when it
        // creates its windows.
        WineWindowsOf wizardWindows(L"Quillin.exe", managed);
        testing_util::ScratchDir data{L"quillin_active"};
        const std::wstring mdb = wizard_screens::TempPath(L"") + L"G_PHOTO.mdb";
        ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\G_PHOTO.mdb").c_str(), mdb.c_str(), FALSE));
        HWND shelf = CreateWindowExW(0, L"STATIC", L"本棚", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 480,
                                     nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(shelf);
        PumpFor(300);
        // The test means something only if this window really had the input before the wizard came
        // up.
        ASSERT_EQ(GetForegroundWindow(), shelf);
        // Tries the measurement on a window known to be active, so that a false result for the
        // wizard later speaks of the wizard and not of the way colours are read.
        ASSERT_TRUE(CaptionDrawnActive(shelf)) << "the caption colour is not read where it is drawn";
        std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Quillin.exe\" \"" + data.path + L"\" \"3\" \"0\"";
        STARTUPINFOW si{sizeof si};
        // Without this flag, wShowWindow is ignored.
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        HWND sheet = nullptr;
        for (int i = 0; i < 400 && !sheet; ++i) {
            // Pumps instead of sleeping: the bookshelf window belongs to this thread and must
            // answer the messages that come when it loses activation.
            PumpFor(100);
            sheet = wizard_screens::SheetOf(pi.dwProcessId);
        }
        EXPECT_TRUE(sheet);
        if (sheet) {
            PumpFor(1000);
            // The size member must be filled in, or GetGUIThreadInfo fails.
            GUITHREADINFO input{sizeof input};
            EXPECT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(sheet, nullptr), &input));
            // The active window is kept per thread and the foreground window for the whole
            // desktop; the wizard has to be both.
            EXPECT_EQ(input.hwndActive, sheet);
            EXPECT_EQ(GetForegroundWindow(), sheet);
            EXPECT_TRUE(CaptionDrawnActive(sheet)) << "the wizard's caption is drawn inactive";
            // Cancel is enough here, as only the start is tested. If the program has not ended
            // within 20 seconds, it is terminated so that the second pass starts with no wizard
            // left over.
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
        if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 9);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        DestroyWindow(shelf);
        DeleteFileW(mdb.c_str());
    }
}
