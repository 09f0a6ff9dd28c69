// The bookshelf's printing and search commands for real: continuous ledger printing over the
// shelf or the selection with its questions, and the dialogs of the searches and rules.
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/albumcommands/abm_strings.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "shared/testing/message_boxes.h"

namespace {

using namespace bkstest;

// What the ledger printing says of each of the test's albums, which hold no pictures.
const std::wstring kNoPictures = L"このアルバムには利用できる画像が1枚もありません。";

class ShelfOutputs : public shelftest::ShelfFixture {
protected:
    HWND Open(int n) { return OpenShelf(n, 4); }
    std::vector<std::wstring> Print(HWND hwnd, std::vector<int> answers)
    {
        testing_util::BoxAnswerer boxes(std::move(answers));
        PrintLedgerContinuously(hwnd);
        return boxes.Finish();
    }
    static std::wstring Between(int printed, int total)
    {
        return L"連続印刷中（" + std::to_wstring(printed) + L"／" + std::to_wstring(total) + L"冊）の処理を終了しました。";
    }
    void Select(std::vector<int> albums)
    {
        FreePtr(&g_shelf.pAbmSelect);
        g_shelf.pAbmSelect = static_cast<int *>(AllocPtr(albums.size() * sizeof(int)));
        for (size_t i = 0; i < albums.size(); ++i) g_shelf.pAbmSelect[i] = albums[i];
        g_shelf.nAbmSelect = int(albums.size());
    }
};

// The box texts begin with the message; the second text of the between-albums question follows.
bool Begins(const std::wstring &text, const std::wstring &start) { return text.compare(0, start.size(), start) == 0; }

TEST_F(ShelfOutputs, TheWholeShelfIsPrintedAlbumByAlbumAfterItsQuestions)
{
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    g.bks.nFocusAbm = 1;
    std::vector<std::wstring> seen = Print(hwnd, {IDYES});
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_TRUE(Begins(seen[0], L"本棚の全アルバム（3冊）を連続印刷します。"));
    EXPECT_EQ(seen[1], kNoPictures);
    EXPECT_TRUE(Begins(seen[2], Between(1, 3)));
    EXPECT_NE(seen[2].find(L"次のアルバムを印刷します。"), std::wstring::npos);
    EXPECT_EQ(seen[3], kNoPictures);
    EXPECT_TRUE(Begins(seen[4], Between(2, 3)));
    EXPECT_EQ(seen[5], kNoPictures);
    EXPECT_TRUE(Begins(seen[6], L"3冊の印刷処理が終了しました。"));

    // No to the start prints nothing; no after the second album ends there.
    seen = Print(hwnd, {IDNO});
    EXPECT_EQ(seen.size(), 1u);
    seen = Print(hwnd, {IDYES, IDOK, IDYES, IDOK, IDNO});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(Begins(seen[4], Between(2, 3)));
}

TEST_F(ShelfOutputs, TheSelectionIsPrintedWithoutTheDeletedImagesAlbum)
{
    g.set.TrashAbm = 1;
    HWND hwnd = Open(4);
    ASSERT_TRUE(hwnd);
    const std::wstring trash = LoadMyString(g.hInst, IDS_TRASH_ALBUM_TITLE);
    ASSERT_FALSE(trash.empty());
    wcscpy(Album(2).szName, trash.c_str());
    // Albums 0 and 2 selected besides the focused album 3: the deleted-images album is not
    // counted, so the last album printed ends with the closing message.
    g.bks.nFocusAbm = 3;
    Select({0, 2});
    std::vector<std::wstring> seen = Print(hwnd, {IDYES});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(Begins(seen[0], L"選択した2冊のアルバムを連続印刷します。"));
    EXPECT_TRUE(Begins(seen[2], Between(1, 2)));
    EXPECT_TRUE(Begins(seen[4], L"2冊の印刷処理が終了しました。"));

    // A shelf whose only album is the deleted-images one has nothing to print.
    Select({});
    for (int i = 0; i < g.nAbm; ++i) wcscpy(Album(i).szName, trash.c_str());
    seen = Print(hwnd, {IDOK});
    EXPECT_EQ(seen, std::vector<std::wstring>{L"本棚に印刷対象のアルバムが存在しません。"});
}

// The scope dialog of the searches: cancel ends the command before any search; a search runs
// over the album as chosen and, finding nothing against the standard, says so.
TEST_F(ShelfOutputs, TheSearchAsksItsScopeFirst)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    for (int button : {IDCANCEL, 11820}) {
        SCOPED_TRACE(button);
        std::atomic<bool> stop{false};
        std::atomic<int> answered{0};
        std::wstring caption;
        bool thisAlbumEnabled = false;
        std::thread answer([&] {
            while (!stop) {
                HWND dlg = FindWindowW(L"#32770", L"要領・基準に準拠しない画像を検索");
                if (dlg && IsWindowVisible(dlg)) {
                    Sleep(100);
                    thisAlbumEnabled = IsWindowEnabled(GetDlgItem(dlg, 11550)) &&
                                       IsDlgButtonChecked(dlg, 11550) == BST_CHECKED;
                    ++answered;
                    PostMessageW(dlg, WM_COMMAND, button, 0);
                    for (int i = 0; i < 200 && IsWindow(dlg); ++i) Sleep(10);
                }
                HWND box = FindWindowW(L"#32770", nullptr);
                if (box && box != dlg && IsWindowVisible(box) && GetDlgItem(box, 0xFFFF)) {
                    Sleep(100);
                    wchar_t text[256] = L"";
                    GetDlgItemTextW(box, 0xFFFF, text, 256);
                    caption = text;
                    PostMessageW(box, WM_COMMAND, IDOK, 0);
                    for (int i = 0; i < 200 && IsWindow(box); ++i) Sleep(10);
                }
                Sleep(10);
            }
        });
        const int r = SearchEditedImagesCmdProc(hwnd, &Album(0), 20711);
        stop = true;
        answer.join();
        EXPECT_EQ(answered, 1);
        EXPECT_TRUE(thisAlbumEnabled) << "with an album the search starts on it";
        EXPECT_EQ(r, button == IDCANCEL ? 0 : 1);
        EXPECT_EQ(caption, button == IDCANCEL ? L"" : L"全ての画像は要領・基準に準拠しています。");
    }
}

// The template outputs on a program folder of our own that holds the templates.
class OfficeOutputs : public ShelfOutputs {
protected:
    HWND OpenWithTemplates(int n)
    {
        HWND hwnd = Open(n);
        program_ = Join(root_, L"program");
        for (const wchar_t *d : {L"", L"EXTEMPLATE", L"WDTEMPLATE", L"DEFDESIGN", L"DEFDESIGN\\0"}) MakeDir(Join(program_, d));
        // The bookshelf window's design, which it may load again while a message shows.
        for (const wchar_t *f : {L"RESBKS.GPT", L"DEFDESIGN\\0\\BOOKEND.BMP"})
            CopyFileW(Join(g.szInstallDir, f).c_str(), Join(program_, f).c_str(), FALSE);
        for (const wchar_t *f : {L"EXTEMPLATE\\EXLTEMPLATE", L"EXTEMPLATE\\EXLTEMPLATE4", L"EXTEMPLATE\\EXLTEMPLATE6",
                                 L"EXTEMPLATE\\EXLTEMPLATE7", L"EXTEMPLATE\\EXLTEMPLATE8", L"EXTEMPLATE\\EXLTEMPLATE2",
                                 L"WDTEMPLATE\\WRDTEMPLATE", L"Horavin.dll", L"PHOTOSUM.MDB", L"CALS.MDB"}) {
            WriteText(Join(program_, f), "template");
        }
        WriteText(Join(root_, L"kinsoku.dat"), "rules");
        wcscpy(g.szInstallDir, program_.c_str());
        return hwnd;
    }
    std::vector<std::wstring> Run(HWND hwnd, int id)
    {
        testing_util::BoxAnswerer boxes(IDYES);
        RunOfficeOutputCmdProc(hwnd, id);
        return boxes.Finish();
    }
    std::string List()
    {
        std::string out;
        HANDLE h = CreateFileW(Join(data_, L"Select_abm.csv").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return "(none)";
        char buf[256];
        DWORD n = 0;
        if (ReadFile(h, buf, sizeof buf, &n, nullptr)) out.assign(buf, n);
        CloseHandle(h);
        return out;
    }
    bool InShelf(const wchar_t *name) { return Exists(Join(data_, name)); }
    std::wstring program_;
};

TEST_F(OfficeOutputs, TheListNamesTheAlbumsWithTheCommandsPrefix)
{
    HWND hwnd = OpenWithTemplates(5);
    ASSERT_TRUE(hwnd);
    struct Case {
        int id;
        const char *list;
        const wchar_t *copy;
    } cases[] = {
        {30515, "v,2", L"Template.xls"}, {30516, "v,2", L"Template7.xls"}, {30511, "2", L"Template4.xls"},
        {30210, "e,2", L"Template.xls"}, {30212, "e,2", L"Template7.xls"},
    };
    g.bks.nFocusAbm = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        DeleteFileW(Join(data_, c.copy).c_str());
        std::vector<std::wstring> seen = Run(hwnd, c.id);
        EXPECT_EQ(List(), c.list);
        // No program opens spreadsheets here: the copy stays for the user.
        EXPECT_TRUE(InShelf(c.copy));
        EXPECT_EQ(seen.size(), c.id == 30212 ? 1u : 0u) << "only the text registration asks first";
    }
    EXPECT_TRUE(InShelf(L"kinsoku.dat"));
    EXPECT_TRUE(InShelf(L"Horavin.dll"));

    // The focused album and the selection in shelf order; a closed BOX whose first album is
    // selected brings its albums, which leave the selection afterwards.
    Select({0, 4});
    Run(hwnd, 30515);
    EXPECT_EQ(List(), "v,0,2,4");
    Select({});
    WriteBox(1, L"基礎工", 1, 3, 1);
    InvalidateBoxCache();
    CloseBoxOnShelf(1);
    g.bks.nFocusAbm = 1;
    Run(hwnd, 30515);
    EXPECT_EQ(List(), "v,1,2,3");
    EXPECT_EQ(g_shelf.nAbmSelect, 0);

    // A template that is not there: the command's message, and the list goes.
    DeleteFileW(Join(program_, L"EXTEMPLATE\\EXLTEMPLATE4").c_str());
    std::vector<std::wstring> seen = Run(hwnd, 30511);
    EXPECT_EQ(seen, std::vector<std::wstring>{L"動作環境に問題があるため工事写真一覧の出力が行えません。"});
    EXPECT_FALSE(InShelf(L"Select_abm.csv"));
}

TEST_F(OfficeOutputs, OnASharedBookshelfTheAlbumsAreMarkedOnlyWhileTheTemplateRuns)
{
    HWND hwnd = OpenWithTemplates(4);
    ASSERT_TRUE(hwnd);
    std::wstring net = Join(data_, L"NetProf.dat");
    WriteEmptyIni(net);
    wcscpy(g.szNetProf, net.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    g_shelf.bBksShared = 1;
    auto mark = [&](int i) {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"USEDABM", std::to_wstring(i).c_str(), L"", v, 64, net.c_str());
        return std::wstring(v);
    };
    // One of the albums is open on another computer: nothing is written or marked.
    WritePrivateProfileStringW(L"USEDABM", L"3", L"PC-B", net.c_str());
    g.bks.nFocusAbm = 1;
    Select({3});
    std::vector<std::wstring> seen = Run(hwnd, 30515);
    EXPECT_EQ(seen, std::vector<std::wstring>{L"このアルバムは他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。"});
    EXPECT_FALSE(InShelf(L"Select_abm.csv"));
    EXPECT_EQ(mark(1), L"");
    // All free: the list is written, and no album stays marked once the command is over, also
    // without a program for the template.
    WritePrivateProfileStringW(L"USEDABM", L"3", nullptr, net.c_str());
    seen = Run(hwnd, 30515);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(List(), "v,1,3");
    EXPECT_EQ(mark(1), L"");
    EXPECT_EQ(mark(3), L"");
    g_shelf.bBksShared = 0;
}

TEST_F(OfficeOutputs, TheRegistrationStatusAndTheToolsCleanUpWhatTheyMade)
{
    HWND hwnd = OpenWithTemplates(3);
    ASSERT_TRUE(hwnd);
    // Without a selection the registration status covers every album.
    g.bks.nFocusAbm = 1;
    g.bks.nRClickAbm = -1;
    EXPECT_TRUE(Run(hwnd, 30213).empty());
    EXPECT_EQ(List(), "0,1,2");
    // From the menu opened over an album: that album alone.
    g.bks.nRClickAbm = 1;
    EXPECT_TRUE(Run(hwnd, 30213).empty());
    EXPECT_EQ(List(), "1");
    g.bks.nRClickAbm = -1;
    EXPECT_TRUE(InShelf(L"Template8.xls") && InShelf(L"PHOTOSUM.MDB") && InShelf(L"Horavin.dll"));
    // A copy that fails names its step and takes back what was made before it.
    DeleteFileW(Join(program_, L"PHOTOSUM.MDB").c_str());
    DeleteFileW(Join(data_, L"PHOTOSUM.MDB").c_str());
    std::vector<std::wstring> seen = Run(hwnd, 30213);
    EXPECT_EQ(seen, std::vector<std::wstring>{L"動作環境に問題があるため工事写真登録状況確認を実行できません。(4)"});
    EXPECT_FALSE(InShelf(L"Select_abm.csv"));
    EXPECT_FALSE(InShelf(L"Template8.xls"));

    // The support tool: its settings file and database stay, its template and rules go.
    EXPECT_TRUE(Run(hwnd, 30211).empty());
    wchar_t work[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"OPTION", L"workPath", L"", work, MAX_PATH, Join(data_, L"CALS.dat").c_str());
    EXPECT_EQ(std::wstring(work), program_);
    EXPECT_TRUE(InShelf(L"CALS.MDB"));
    EXPECT_FALSE(InShelf(L"Template6.xls"));
    EXPECT_FALSE(InShelf(L"kinsoku.dat"));

    // The covers and the delivery note: a missing template is taken for a copy still open.
    EXPECT_TRUE(Run(hwnd, 30512).empty());
    EXPECT_TRUE(InShelf(L"Template2.xls"));
    seen = Run(hwnd, 30517);
    EXPECT_EQ(seen, std::vector<std::wstring>{L"既に起動されている為、起動できません。"});
    EXPECT_TRUE(Run(hwnd, 30518).empty());
    EXPECT_TRUE(InShelf(L"Template.doc"));
}

} // namespace
