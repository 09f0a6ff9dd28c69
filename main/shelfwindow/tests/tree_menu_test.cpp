// The tree-view frame's menu bar for real: what each selection offers, the thumbnail sizes, and
// commands with no tree item selected.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <algorithm>
#include <string>
#include <vector>

#include "main/shelfwindow/tests/tree_fixture.h"
#include "shared/testing/message_boxes.h"

namespace {

using namespace bkstest;
using TreeMenu = shelftest::TreeFixture;

// The item is read by position, so popups, which have no command id of their own, are read like
// commands. Text beyond 127 characters is cut.
std::wstring Text(HMENU menu, int i)
{
    wchar_t text[128] = L"";
    GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
    return text;
}

// A null menu gives an empty list, so a popup that is absent shows up as a failed comparison with
// its expected texts. Separators count too, as empty strings.
std::vector<std::wstring> Texts(HMENU menu)
{
    std::vector<std::wstring> out;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) out.push_back(Text(menu, i));
    return out;
}

// The whole text must match, and the first match wins. The result is null when the menu is null,
// when nothing matches or when the item opens no popup, so calls can be nested without a check
// between them.
HMENU Sub(HMENU menu, const wchar_t *text)
{
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i)
        if (Text(menu, i) == text) return GetSubMenu(menu, i);
    return nullptr;
}

bool Has(const std::vector<std::wstring> &v, const wchar_t *t) { return std::find(v.begin(), v.end(), t) != v.end(); }

// One frame serves all the blocks in turn, and each starts from the selection and album state the
// one before it left, so their order matters.
TEST_F(TreeMenu, EachSelectionOffersWhatAppliesToIt)
{
    Open(4);
    HWND frame = g_tvFrame.hwndFrame, tree = g_tvFrame.hwndTree;
    const std::vector<std::wstring> tail = {L"本棚ビューに切り替え", L"工事の切り替え", L"画像表示", L"画像管理プログラム"};
    // Asked of the frame each time, because a selection change or TvUpdateMenu may rebuild the bar
    // and make an earlier handle stale.
    auto bar = [&] { return GetMenu(frame); };
    auto barTexts = [&] {
        std::vector<std::wstring> t = Texts(bar());
        // The help entry is dropped before comparing, so the expected lists hold whether or not
        // the bar has one.
        t.erase(std::remove(t.begin(), t.end(), L"ヘルプ"), t.end());
        return t;
    };

    // The bookshelf node.
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    std::vector<std::wstring> want = {L"ファイル"};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(barTexts(), want);
    EXPECT_EQ(Texts(Sub(bar(), L"ファイル")), (std::vector<std::wstring>{L"アルバムを作成...", L"プログラムを終了"}));
    EXPECT_EQ(Texts(Sub(bar(), L"画像管理プログラム")), std::vector<std::wstring>{L"起動"});

    // An ordinary album: everything.
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 0));
    ASSERT_EQ(g_tvFrame.nSelAbm, 0);
    EXPECT_EQ(Texts(Sub(bar(), L"ファイル")),
              (std::vector<std::wstring>{L"画像を開く", L"アルバムを作成...", L"BOXを作成", L"プログラムを終了"}));
    HMENU use = Sub(bar(), L"活用");
    ASSERT_TRUE(use);
    EXPECT_EQ(Texts(Sub(use, L"アルバムの活用")), (std::vector<std::wstring>{L"スライドショウを実行...", L"工事写真台帳印刷..."}));
    EXPECT_TRUE(Has(Texts(Sub(use, L"画像の活用")), L"画像を印刷..."));
    EXPECT_TRUE(Has(Texts(Sub(use, L"画像の活用")), L"画像情報を印刷..."));

    // Protected kinds, the building-repair standard.
    struct Case {
        // albumUse is compared only where use is true; the empty list of kind 2 is just a filler.
        const char *what;
        int kind, plan;
        std::vector<std::wstring> file;
        bool use;
        std::vector<std::wstring> albumUse;
    } cases[] = {
        {"kind 1", 1, 0, {L"画像を開く", L"アルバムを作成...", L"BOXを作成", L"プログラムを終了"}, true,
         {L"スライドショウを実行..."}},
        {"kind 2", 2, 0, {L"プログラムを終了"}, false, {}},
        {"plan flag 4", 0, 4, {L"画像を開く", L"アルバムを作成...", L"プログラムを終了"}, true,
         {L"スライドショウを実行...", L"工事写真台帳印刷..."}},
    };
    // Album 0 is still selected from the step above. Kind and plan flag are written straight into
    // the live data, so the menu has to be rebuilt by hand to take them up.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Album(0).nAbmKind = c.kind;
        g.bks.nPlanFlag = c.plan;
        TvUpdateMenu(0);
        EXPECT_EQ(Texts(Sub(bar(), L"ファイル")), c.file);
        HMENU u = Sub(bar(), L"活用");
        EXPECT_EQ(u != nullptr, c.use);
        if (u) {
            EXPECT_EQ(Texts(Sub(u, L"アルバムの活用")), c.albumUse);
            // Printing pictures depends on the kind alone here: kind 1 loses it, while plan flag 4
            // with kind 0 keeps it.
            EXPECT_EQ(Has(Texts(Sub(u, L"画像の活用")), L"画像を印刷..."), c.kind == 0);
        }
    }
    // Put back before the next block, whose menu would otherwise be built with the last case's
    // plan flag.
    Album(0).nAbmKind = 0;
    g.bks.nPlanFlag = 0;

    // An album locked by its password and not opened yet.
    WriteText(Join(Join(data_, L"2"), L"Password"), "x");
    {
        // It has to stand before the selection, since the question comes up while Select is still
        // running.
        testing_util::BoxAnswerer cancel(IDCANCEL);  // the album's password question
        Select(TvFindItem(nullptr, g_tvFrame.nBks, 2));
        EXPECT_EQ(cancel.Finish().size(), 1u);
    }
    // Cancelling still moves the selection to album 2 but leaves its frames unloaded, and that
    // state reduces the file menu to the exit command.
    ASSERT_EQ(g_tvFrame.nSelAbm, 2);
    ASSERT_FALSE(Album(2).lpFrame);
    EXPECT_EQ(Texts(Sub(bar(), L"ファイル")), std::vector<std::wstring>{L"プログラムを終了"});
    EXPECT_FALSE(Sub(bar(), L"活用"));

    // The thumbnail sizes: the chosen one checked and kept in the settings.
    SendMessageW(frame, WM_COMMAND, 30954, 0);
    EXPECT_EQ(g_tvFrame.nThumbSize, 240);
    // The default of 0 makes a size that was never written fail the comparison.
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"TvThumbSize", 0, g.szProfile), 240);
    HMENU view = Sub(bar(), L"画像表示");
    EXPECT_TRUE(GetMenuState(view, 30954, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(view, 30952, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(view, 30953, MF_BYCOMMAND) & MF_CHECKED);
    TvUpdateMenu(0);
    EXPECT_TRUE(GetMenuState(Sub(bar(), L"画像表示"), 30954, MF_BYCOMMAND) & MF_CHECKED) << "kept over a rebuild";

    // With no tree item selected, frame commands do nothing.
    TreeView_SelectItem(tree, nullptr);
    ASSERT_FALSE(TreeView_GetSelection(tree));
    // 30952 is another of the size commands, so a size still at 240 shows that it was ignored.
    SendMessageW(frame, WM_COMMAND, 30952, 0);
    EXPECT_EQ(g_tvFrame.nThumbSize, 240);
}

// A BOX asked for on a Box bookshelf that another computer uses: the refusal is said, and the
// storage's lock taken to look is given back with the shared file first.
TEST_F(TreeMenu, ABoxRefusedOnABoxBookshelfInUseElsewhereGivesTheLockBack)
{
    Open(4);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring testDir = self;
    testDir.resize(testDir.rfind(L'\\'));
    const std::wstring install = Join(root_, L"install");
    MakeDir(install);
    ASSERT_TRUE(CopyFileW(Join(testDir, L"cloventa_stand_in.exe").c_str(), Join(install, L"Cloventa.exe").c_str(), FALSE));
    const std::wstring installWas = g.szInstallDir, netProfWas = g.szNetProf;
    wcscpy(g.szInstallDir, install.c_str());
    WritePrivateProfileStringW(L"common", L"GUID", L"00112233445566778899AABBCCDDEEFF", g.szBksProf);
    const int sharedWas = g.bShared;
    g.bShared = 1;
    g.bks.nSyncType = BKS_SYNC_BOXWEB;
    g.bks.nSyncFolder = 1;
    wcscpy(g.szNetProf, Join(data_, L"NetProf.dat").c_str());
    WriteEmptyIni(g.szNetProf);
    WritePrivateProfileStringW(L"USED", L"0", L"PC-A", g.szNetProf);
    // With two different names under USED, at least one belongs to a computer other than this one.
    WritePrivateProfileStringW(L"USED", L"1", L"PC-B", g.szNetProf);
    std::vector<std::wstring> seen;
    {
        testing_util::BoxAnswerer boxes;
        TvCreateBoxCmdProc(g_tvFrame.hwndFrame);
        seen = boxes.Finish();
    }
    // The globals are restored ahead of the checks, because a failing ASSERT_EQ leaves the test at
    // once and would skip anything after it.
    g.bShared = sharedWas;
    g.bks.nSyncType = 0;
    g.bks.nSyncFolder = 0;
    wcscpy(g.szInstallDir, installWas.c_str());
    wcscpy(g.szNetProf, netProfWas.c_str());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(L"この本棚は他のコンピュータで使用中"), std::wstring::npos);
    const std::string calls = ReadAll(Join(install, L"calls.txt"));
    const std::string mark = "Cloventa.exe\" ";
    std::vector<std::string> verbs;
    // Collects the first argument of each recorded call: after the mark, "/lock ..." is cut at the
    // next space to "/lock". When no space follows, the rest of the text is taken.
    for (size_t at = calls.find(mark); at != std::string::npos; at = calls.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        verbs.push_back(calls.substr(from, calls.find(' ', from) - from));
    }
    // The order matters as much as the verbs: /upload must come before /unlock, so the shared file
    // is back before the lock is released.
    EXPECT_EQ(verbs, (std::vector<std::string>{"/lock", "/download", "/upload", "/unlock"}));
}

} // namespace
