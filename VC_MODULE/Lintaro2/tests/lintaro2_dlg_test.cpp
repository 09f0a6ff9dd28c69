// The older-generation editor for real: its main dialog with the folder-name, drive and pick
// dialogs answered as a user would, the card on a removable drive, and the program itself
// started with wrong and right command lines.
#include "VC_MODULE/Lintaro2/lintaro2_dlg.h"
#include "VC_MODULE/Lintaro2/pesk_app.h"
#include "VC_MODULE/Lintaro2/pesk_table.h"
#include "VC_MODULE/Lintaro2/sortinfo_fixed.h"
#include "VC_MODULE/Lintaro2/tests/pesk_test_helpers.h"
#include "shared/testing/screens.h"

using namespace pesktest;
using Step = Script::Step;

namespace {

struct Editor {
    CLintaro2Dlg dlg;
    explicit Editor(const Desk &desk) : dlg(desk.Folders())
    {
        ClassLib::InitCommonControlsAll();
        EXPECT_TRUE(dlg.Create());
        ShowWindow(dlg.m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~Editor()
    {
        if (dlg.m_hWnd) dlg.DestroyWindow();
    }
    HWND h() const { return dlg.m_hWnd; }
    CPeskTreeCtrl &tree() { return dlg.m_tree; }
    void Select(HTREEITEM item) { tree().SelectItem(item); }
    // Adds a folder under the item through the folder-name dialog.
    HTREEITEM Add(HTREEITEM parent, const std::wstring &name)
    {
        Select(parent);
        Script s({Script::Name(name)});
        Click(h(), IDC_PESK_ADD);
        s.Finish();
        HTREEITEM last = nullptr;
        for (HTREEITEM c = tree().GetChildItem(parent); c; c = tree().GetNextSiblingItem(c)) last = c;
        return last;
    }
};

// A hierarchy: root 1, 工事 with twelve kinds of photo, the first with three work types.
std::vector<HierarchyRow> Hierarchy()
{
    std::vector<HierarchyRow> rows = {{1, L"ROOT", 2, 0, 0}, {2, L"工事", 10, 3, 1}, {3, L"測量", 0, 4, 1},
                                      {4, std::wstring(70, L'長'), 0, 0, 1}};
    for (int i = 0; i < 12; ++i)
        rows.push_back({10 + i, L"写真" + std::to_wstring(i + 1), i == 0 ? 30 : 0, i < 11 ? 11 + i : 0, 2});
    rows.push_back({30, L"道路土工", 0, 31, 10});
    rows.push_back({31, L"舗装工", 0, 32, 10});
    rows.push_back({32, L"擁壁工", 0, 0, 10});
    return rows;
}

TEST(Lintaro2Dialog, ButtonsFollowTheSelectionAndTheLevels)
{
    Desk desk;
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    EXPECT_EQ(t.GetItemText(t.Root()).str(), L"写真振り分け情報");
    e.Select(t.Root());
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_ADD));
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_PICK));
    for (int id : {IDC_PESK_RENAME, IDC_PESK_DELETE, IDC_PESK_UP, IDC_PESK_DOWN, IDC_PESK_SAVE}) EXPECT_FALSE(Enabled(e.h(), id)) << id;

    // Four levels: the fourth takes no folders, the third does while it has room.
    HTREEITEM l1 = e.Add(t.Root(), L"工事");
    HTREEITEM l2 = e.Add(l1, L"施工状況写真");
    HTREEITEM l3 = e.Add(l2, L"道路土工");
    HTREEITEM l4 = e.Add(l3, L"掘削");
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_SAVE));
    e.Select(l4);
    EXPECT_EQ(t.Record(l4)->nCount, -1);
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_ADD));
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_PICK));
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_RENAME));
    e.Select(l3);
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_ADD));
    EXPECT_EQ(t.Record(l3)->nCount, 1);

    // Nine level-1 folders fill the root.
    for (int i = 2; i <= 9; ++i) e.Add(t.Root(), L"F" + std::to_wstring(i));
    e.Select(t.Root());
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_ADD));
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_PICK));
    // Enter does nothing; the editor stays.
    SendMessageW(e.h(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(e.h()));
}

TEST(Lintaro2Dialog, FolderNamesAreCheckedNormalisedAndTrimmedOnRename)
{
    Desk desk;
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    // Added as typed (normalised, blanks kept); renamed trimmed.
    HTREEITEM item = e.Add(t.Root(), L"　ＡＢ１ｶﾞ　");
    EXPECT_EQ(t.GetItemText(item).str(), L"　AB1ガ　");
    EXPECT_STREQ(t.Record(item)->szName, L"　AB1ガ　");
    e.Select(item);
    {
        Script s({Script::Name(L"　ＡＢ１ｶﾞ　")});
        Click(e.h(), IDC_PESK_RENAME);
        s.Finish();
    }
    EXPECT_EQ(t.GetItemText(item).str(), L"AB1ガ");

    // Refusals keep the dialog open with the message; the user then cancels.
    struct Case {
        const wchar_t *typed, *message;
    } cases[] = {
        {L"   ", L"スペースのみフォルダ名は登録できません。"},
        {L"a:b", L"フォルダ名には次の文字は使えません。\n         \\ / : * ?  \" < > | "},
        {L"x|y", L"フォルダ名には次の文字は使えません。\n         \\ / : * ?  \" < > | "},
    };
    for (const Case &c : cases) {
        e.Select(t.Root());
        Script s({{L"写真振り分け情報",
                   [&c](HWND h) {
                       SendDlgItemMessageW(h, IDC_PESK_NAME, WM_SETTEXT, 0, LPARAM(c.typed));
                       EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDOK)));  // spaces enable OK
                       PostMessageW(h, WM_COMMAND, IDOK, 0);
                   }},
                  Script::Box(L"エラー", IDOK),
                  {L"写真振り分け情報", [](HWND h) { PostMessageW(h, WM_COMMAND, IDCANCEL, 0); }}});
        Click(e.h(), IDC_PESK_ADD);
        const auto texts = s.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.message);
    }
    EXPECT_EQ(Children(t, t.Root()).size(), 1u);
    // Typing stops at 63 characters.
    e.Select(t.Root());
    Script s({{L"写真振り分け情報", [](HWND h) {
                   EXPECT_EQ(SendDlgItemMessageW(h, IDC_PESK_NAME, EM_GETLIMITTEXT, 0, 0), 63);
                   PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
               }}});
    Click(e.h(), IDC_PESK_ADD);
    s.Finish();
}

TEST(Lintaro2Dialog, DeleteAsksAndMoveKeepsTheSubtree)
{
    Desk desk;
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    HTREEITEM a = e.Add(t.Root(), L"A");
    e.Add(a, L"a1");
    e.Add(t.Root(), L"B");
    e.Add(t.Root(), L"C");
    t.Expand(a);
    e.Select(a);
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_UP));
    Click(e.h(), IDC_PESK_DOWN);
    EXPECT_EQ(Children(t, t.Root()), (std::vector<std::wstring>{L"B", L"A", L"C"}));
    HTREEITEM moved = t.GetSelectedItem();
    EXPECT_EQ(t.GetItemText(moved).str(), L"A");
    EXPECT_EQ(Children(t, moved), std::vector<std::wstring>{L"a1"});
    EXPECT_TRUE(t.IsExpanded(moved));
    Click(e.h(), IDC_PESK_UP);
    EXPECT_EQ(Children(t, t.Root()), (std::vector<std::wstring>{L"A", L"B", L"C"}));

    // No keeps the folder; Yes deletes it with its subtree.
    e.Select(t.GetChildItem(t.Root()));
    {
        Script s({Script::Box(L"確認", IDNO)});
        Click(e.h(), IDC_PESK_DELETE);
        const auto texts = s.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], L"選択した項目を削除してもよろしいですか？\n選択項目：A");
    }
    EXPECT_EQ(Children(t, t.Root()).size(), 3u);
    {
        Script s({Script::Box(L"確認", IDYES)});
        Click(e.h(), IDC_PESK_DELETE);
        s.Finish();
    }
    EXPECT_EQ(Children(t, t.Root()), (std::vector<std::wstring>{L"B", L"C"}));
    EXPECT_EQ(t.Record(t.Root())->nCount, 2);

    // The images: an expanded folder with children shows its line down; a right click selects.
    HTREEITEM b = t.GetChildItem(t.Root());
    e.Add(b, L"b1");
    EXPECT_EQ(t.ImageOf(b), PI_OPEN);
    e.Select(b);
    SendMessageW(t.m_hWnd, WM_KEYDOWN, VK_LEFT, 0);  // collapsed as the user does, with its notices
    EXPECT_FALSE(t.IsExpanded(b));
    EXPECT_EQ(t.ImageOf(b), PI_STUB);
    RECT r = {};
    memcpy(&r, &b, sizeof(HTREEITEM));  // the item goes in the rectangle
    SendMessageW(t.m_hWnd, TVM_GETITEMRECT, TRUE, LPARAM(&r));
    e.Select(t.Root());
    SendMessageW(t.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r.left + 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(t.GetSelectedItem(), b);
}

TEST(Lintaro2Dialog, SavesToTheCardAndReadsItBack)
{
    Desk desk;
    PeskNode saved;
    {
        Editor e(desk);
        CPeskTreeCtrl &t = e.tree();
        HTREEITEM a = e.Add(t.Root(), L"工事");
        HTREEITEM b = e.Add(a, L"施工状況写真");
        e.Add(b, L"道路土工");
        e.Add(t.Root(), L"測量");
        saved = t.Nodes();
        Script s({Script::Drive(desk.drive), Script::Box(L"情報", IDOK)});
        Click(e.h(), IDC_PESK_SAVE);
        const auto texts = s.Finish();
        EXPECT_EQ(texts, std::vector<std::wstring>{L"写真振り分け情報を保存しました。"});
        EXPECT_FALSE(IsWindow(e.h()));  // the editor ends after saving
        e.dlg.m_hWnd = nullptr;
    }
    const std::vector<uint8_t> onCard = testing_util::ReadBytes(desk.CardFile());
    EXPECT_EQ(onCard, WriteFixedSortFile(saved));

    // Saving again over the file: No writes nothing and the editor stays.
    {
        Editor e(desk);
        e.Add(e.tree().Root(), L"別");
        Script s({Script::Drive(desk.drive), Script::Box(L"写真振り分け情報の保存", IDNO)});
        Click(e.h(), IDC_PESK_SAVE);
        EXPECT_EQ(s.Finish(), std::vector<std::wstring>{L"指定した保存先に、写真振り分け情報ファイルが存在します。\r\n上書きしてもよろしいですか？"});
        EXPECT_TRUE(IsWindow(e.h()));
    }
    EXPECT_EQ(testing_util::ReadBytes(desk.CardFile()), onCard);

    // Opened over folders: replaced after the question, read back unchanged; level 4 counts -1.
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    e.Add(t.Root(), L"消える");
    Script s({Script::Box(L"質問", IDYES), Script::Drive(desk.drive)});
    Click(e.h(), IDC_PESK_OPEN);
    s.Finish();
    EXPECT_EQ(Children(t, t.Root()), (std::vector<std::wstring>{L"工事", L"測量"}));
    EXPECT_EQ(WriteFixedSortFile(t.Nodes()), onCard);
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_SAVE));

    // Yes, then the drive choice cancelled: the tree stays empty.
    Script cancel({Script::Box(L"質問", IDYES), Script::Drive(0)});
    Click(e.h(), IDC_PESK_OPEN);
    cancel.Finish();
    EXPECT_TRUE(Children(t, t.Root()).empty());
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_SAVE));
}

TEST(Lintaro2Dialog, CardFilesItDoesNotTakeAndMissingCards)
{
    Desk desk;
    Editor e(desk);
    // The newer generation's file and a cut file: message 320, the tree empty.
    std::vector<uint8_t> cut = WriteFixedSortFile(PeskNode{L"", {PeskNode{L"A", {}}}});
    cut.resize(cut.size() - 1);
    std::vector<uint8_t> newer(364, 0);
    newer[1] = 0x03;
    for (const auto *bytes : {&cut, &newer}) {
        testing_util::WriteBytes(desk.CardFile(), bytes->data(), bytes->size());
        Script s({Script::Drive(desk.drive), Script::Box(L"エラー", IDOK)});
        Click(e.h(), IDC_PESK_OPEN);
        EXPECT_EQ(s.Finish(), std::vector<std::wstring>{L"指定したファイルは、未対応の形式のため開けません。"});
        EXPECT_TRUE(Children(e.tree(), e.tree().Root()).empty());
        EXPECT_EQ(testing_util::ReadBytes(desk.CardFile()), *bytes);  // the card's file stays as it was
    }
    // Names the folder-name dialog would refuse open as the card holds them, unmarked, so that
    // the user can mend them; the tree writes the same file back.
    const std::vector<uint8_t> slashed = WriteFixedSortFile(PeskNode{L"", {PeskNode{L"工事", {PeskNode{L"..\\現場", {}}}}}});
    const std::vector<uint8_t> blank = WriteFixedSortFile(PeskNode{L"", {PeskNode{L"A", {}}, PeskNode{L"　 ", {}}}});
    testing_util::WriteBytes(desk.CardFile(), slashed.data(), slashed.size());
    {
        Script s({Script::Drive(desk.drive)});
        Click(e.h(), IDC_PESK_OPEN);
        s.Finish();
    }
    EXPECT_EQ(WriteFixedSortFile(e.tree().Nodes()), slashed);
    EXPECT_EQ(e.tree().m_nUnacceptable, 0);
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_SAVE));
    testing_util::WriteBytes(desk.CardFile(), blank.data(), blank.size());
    {
        Script s({Script::Box(L"質問", IDYES), Script::Drive(desk.drive)});
        Click(e.h(), IDC_PESK_OPEN);
        s.Finish();
    }
    EXPECT_EQ(Children(e.tree(), e.tree().Root()), (std::vector<std::wstring>{L"A", L"　 "}));
    EXPECT_EQ(WriteFixedSortFile(e.tree().Nodes()), blank);
    EXPECT_EQ(e.tree().m_nUnacceptable, 0);
    // Without a card: 321 for opening, 311 for saving, with the default DRIVE setting.
    desk.Unmount();
    e.Add(e.tree().Root(), L"A");
    Script s({Script::Box(L"エラー", IDOK), Script::Box(L"エラー", IDOK)});
    Click(e.h(), IDC_PESK_SAVE);
    DeleteFileW(desk.CardFile().c_str());
    Click(e.h(), IDC_PESK_OPEN);
    const auto texts = s.Finish();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"写真振り分け情報を保存するためのＳＤカードが見つかりません。\r\nＳＤカードをセットしてから実行してください。");
    EXPECT_EQ(texts[1], L"写真振り分け情報が保存されたＳＤカードが見つかりません。\r\nＳＤカードをセットしてから実行してください。");
}

TEST(Lintaro2Dialog, DriveListFollowsTheSetting)
{
    Desk desk;
    struct Case {
        int setting;
        bool card, fixedC;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        CSelDriverDlg dlg;
        dlg.nDriveSetting = c.setting;
        ASSERT_TRUE(dlg.Create());
        std::vector<std::wstring> entries;
        const int n = int(SendDlgItemMessageW(dlg.m_hWnd, IDC_SEL_DRIVES, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t text[64] = L"";
            SendDlgItemMessageW(dlg.m_hWnd, IDC_SEL_DRIVES, LB_GETTEXT, i, LPARAM(text));
            entries.push_back(text);
        }
        auto has = [&](wchar_t letter) { return std::find(entries.begin(), entries.end(), CardDriveEntry(letter)) != entries.end(); };
        EXPECT_EQ(has(desk.drive), c.card);
        EXPECT_EQ(has(L'C'), c.fixedC);  // a fixed drive is named like a removable one
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg.m_hWnd, IDOK)));
        dlg.DestroyWindow();
    }
    EXPECT_EQ(CardDriveEntry(L'F'), L"  [-F-]リムーバブルディスク");
}

// The pick dialog's tree over the hierarchy, ticked by presses on the boxes.
struct Pick {
    CTremmelDlg dlg;
    Pick(const Desk &desk, int limit, int s1, int s2, int s3) : dlg(PESK_LINTARO2, desk.data, nullptr)
    {
        dlg.m_tree.nLimit = limit;
        dlg.m_tree.bSpread1 = s1;
        dlg.m_tree.bSpread2 = s2;
        dlg.m_tree.bSpread3 = s3;
        EXPECT_TRUE(dlg.Create());
    }
    ~Pick()
    {
        if (dlg.m_hWnd) dlg.DestroyWindow();
    }
    pesk::CKaisouTree &tree() { return dlg.m_tree; }
    HTREEITEM Find(const std::wstring &name) { return FindFrom(name, tree().GetRootItem()); }
    HTREEITEM FindFrom(const std::wstring &name, HTREEITEM first)
    {
        for (HTREEITEM i = first; i; i = tree().GetNextSiblingItem(i)) {
            if (tree().GetItemText(i).str() == name) return i;
            if (HTREEITEM f = FindFrom(name, tree().GetChildItem(i))) return f;
        }
        return nullptr;
    }
    int Ticked() { return TickedFrom(tree().GetRootItem()); }
    int TickedFrom(HTREEITEM first)
    {
        int n = 0;
        for (HTREEITEM i = first; i; i = tree().GetNextSiblingItem(i)) n += tree().IsTicked(i) + TickedFrom(tree().GetChildItem(i));
        return n;
    }
};

TEST(Lintaro2Pick, TicksSpreadAsDeepAsTheTargetAllows)
{
    Desk desk(Hierarchy());
    StrayGuard guard;
    {
        // Target the root: the whole branch, nine children at most under each.
        Pick p(desk, 9, 1, 1, 1);
        EXPECT_EQ(p.tree().GetItemText(p.tree().GetSelectedItem()).str(), L"工事");
        p.tree().PressCheckBox(p.Find(L"工事"));
        EXPECT_TRUE(p.tree().IsTicked(p.Find(L"写真9")));
        EXPECT_FALSE(p.tree().IsTicked(p.Find(L"写真10")));
        EXPECT_TRUE(p.tree().IsTicked(p.Find(L"擁壁工")));
        EXPECT_EQ(p.Ticked(), 1 + 9 + 3);
        SendMessageW(p.dlg.m_hWnd, WM_COMMAND, IDOK, 0);
        PESK_ITEM *picks = p.dlg.TakePicks();
        ASSERT_NE(picks, nullptr);
        EXPECT_STREQ(picks->szName, L"工事");
        EXPECT_EQ(picks->pNext, nullptr);
        int children = 0;
        for (PESK_ITEM *c = picks->pChild; c; c = c->pNext) ++children;
        EXPECT_EQ(children, 9);
        EXPECT_STREQ(picks->pChild->pChild->szName, L"道路土工");
        EXPECT_EQ(p.dlg.bAllAcceptable, 1);
        FreePeskItemList(picks);
    }
    {
        // Target a level-3 folder with seven children: two picks at one depth, nothing deeper.
        Pick p(desk, 2, 0, 0, 0);
        p.tree().PressCheckBox(p.Find(L"写真1"));
        p.tree().PressCheckBox(p.Find(L"写真2"));
        p.tree().PressCheckBox(p.Find(L"写真3"));
        p.tree().PressCheckBox(p.Find(L"道路土工"));  // another depth
        p.tree().PressCheckBox(p.Find(L"測量"));
        EXPECT_EQ(p.Ticked(), 2);
        EXPECT_FALSE(p.tree().IsTicked(p.Find(L"写真3")));
        EXPECT_FALSE(p.tree().IsTicked(p.Find(L"道路土工")));
    }
    {
        // Target a level-2 folder: a child of a pick again after it was unticked, never a grandchild;
        // unticking the only pick frees every depth.
        Pick p(desk, 9, 1, 0, 0);
        p.tree().PressCheckBox(p.Find(L"工事"));
        EXPECT_TRUE(p.tree().IsTicked(p.Find(L"写真1")));
        EXPECT_FALSE(p.tree().IsTicked(p.Find(L"道路土工")));
        p.tree().PressCheckBox(p.Find(L"写真1"));
        EXPECT_FALSE(p.tree().IsTicked(p.Find(L"写真1")));
        p.tree().PressCheckBox(p.Find(L"写真1"));
        EXPECT_TRUE(p.tree().IsTicked(p.Find(L"写真1")));
        p.tree().PressCheckBox(p.Find(L"道路土工"));
        EXPECT_FALSE(p.tree().IsTicked(p.Find(L"道路土工")));
        p.tree().PressCheckBox(p.Find(L"工事"));
        EXPECT_EQ(p.Ticked(), 0);
        EXPECT_EQ(p.tree().nPickLevel, -1);
        p.tree().PressCheckBox(p.Find(L"道路土工"));
        EXPECT_EQ(p.tree().nPickLevel, 2);
        p.tree().PressCheckBox(p.Find(L"写真2"));  // shallower than the pick
        EXPECT_FALSE(p.tree().IsTicked(p.Find(L"写真2")));
    }
}

TEST(Lintaro2Pick, UnacceptableNamesAreMarkedAndHoldBackTheSave)
{
    Desk desk(Hierarchy());
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    const std::wstring longName(70, L'長');
    e.Select(t.Root());
    Script s({{L"写真整理情報から選択",
               [](HWND h) {
                   // The tick as the mouse gives it: a press on the item's check box.
                   HWND tree = GetDlgItem(h, IDC_TREMMEL_TREE);
                   HTREEITEM item = TreeView_GetRoot(tree);
                   while (item) {
                       wchar_t text[128] = L"";
                       TVITEMW tv = {TVIF_TEXT, item};
                       tv.pszText = text;
                       tv.cchTextMax = 128;
                       TreeView_GetItem(tree, &tv);
                       if (wcslen(text) == 70) break;
                       item = TreeView_GetNextSibling(tree, item);
                   }
                   RECT r = {};
                   memcpy(&r, &item, sizeof(HTREEITEM));  // the item goes in the rectangle
                   SendMessageW(tree, TVM_GETITEMRECT, TRUE, LPARAM(&r));
                   SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left - 8, (r.top + r.bottom) / 2));
                   SendMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(r.left - 8, (r.top + r.bottom) / 2));
                   PostMessageW(h, WM_COMMAND, IDOK, 0);
               }},
              Script::Box(L"注意", IDOK)});
    Click(e.h(), IDC_PESK_PICK);
    const auto texts = s.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(0, 12), L"登録中の状態で追加された");
    HTREEITEM marked = t.GetChildItem(t.Root());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(t.GetItemText(marked).str(), longName);
    EXPECT_EQ(t.ImageOf(marked), PI_WARNING);
    EXPECT_EQ(t.m_nUnacceptable, 1);
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_SAVE));
    // Renamed, the mark goes and the save comes back.
    e.Select(marked);
    Script rename({Script::Name(L"長い名前")});
    Click(e.h(), IDC_PESK_RENAME);
    rename.Finish();
    EXPECT_EQ(t.ImageOf(marked), PI_STUB);
    EXPECT_EQ(t.m_nUnacceptable, 0);
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_SAVE));
}

TEST(Lintaro2Pick, HierarchyComesInIdOrderWithItsParents)
{
    // Rows stored out of id order: root 1, 工事 3 under it, 写真A 7 and 写真B 12 under 工事.
    Desk desk({{12, L"写真B", 0, 0, 3}, {7, L"写真A", 0, 12, 3}, {1, L"ROOT", 3, 0, 0}, {3, L"工事", 7, 0, 1}});
    StrayGuard guard;
    CKaisouItemTable table;
    CPeskTable().LoadAll(desk.data, table);
    ASSERT_EQ(table.GetCount(), 4);
    const int ids[] = {1, 3, 7, 12}, parents[] = {0, 1, 3, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table[i].nID, ids[i]) << i;
        EXPECT_EQ(table[i].nParentID, parents[i]) << i;
    }
    ASSERT_NE(CPeskTable::Find(table, 12), nullptr);
    EXPECT_EQ(CPeskTable::Find(table, 12)->strName, L"写真B");
    EXPECT_EQ(CPeskTable::Find(table, 13), nullptr);  // past every id
    EXPECT_EQ(CPeskTable::Find(table, 0), nullptr);
    Pick p(desk, 9, 1, 1, 1);
    HTREEITEM work = p.Find(L"工事");
    ASSERT_NE(work, nullptr);
    std::vector<std::wstring> under;
    for (HTREEITEM c = p.tree().GetChildItem(work); c; c = p.tree().GetNextSiblingItem(c))
        under.push_back(p.tree().GetItemText(c).str());
    EXPECT_EQ(under, (std::vector<std::wstring>{L"写真A", L"写真B"}));
}

TEST(Lintaro2Pick, AMissingHierarchyIsReportedAndTheEditorGoesOn)
{
    Desk desk(Hierarchy());
    const std::wstring db = desk.data + L"\\ZEVEZEDARAZ.MDB";
    ASSERT_TRUE(DeleteFileW(db.c_str()));
    Editor e(desk);
    e.Select(e.tree().Root());
    int shown = -1;
    Script s({Script::Box(L"データベース エラー", IDOK), {L"写真整理情報から選択", [&shown](HWND h) {
                                                       shown = int(TreeView_GetCount(GetDlgItem(h, IDC_TREMMEL_TREE)));
                                                       PostMessageW(h, WM_COMMAND, IDOK, 0);
                                                   }}});
    Click(e.h(), IDC_PESK_PICK);
    const auto texts = s.Finish();
    ASSERT_EQ(s.Done(), 2u);
    ASSERT_GE(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"ZEVEZEDARAZ.MDB"), std::wstring::npos) << testing::PrintToString(texts[0]);
    EXPECT_EQ(shown, 0);  // an empty pick tree
    EXPECT_EQ(GetFileAttributesW(db.c_str()), INVALID_FILE_ATTRIBUTES);  // nothing made in its place
    // Nothing was added, and the editor's own commands still work.
    EXPECT_EQ(e.tree().GetChildItem(e.tree().Root()), nullptr);
    HTREEITEM added = e.Add(e.tree().Root(), L"手入力");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(e.tree().GetItemText(added).str(), L"手入力");
}

// The program itself: a defined exit code of 0 on every way out.
DWORD RunProgram(const std::wstring &args, const std::function<void(DWORD pid)> &drive)
{
    const std::wstring exe = testing_util::ProgramDir() + L"\\Lintaro2.exe";
    std::wstring cmd = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 999;
    drive(pi.dwProcessId);
    DWORD code = 998;
    if (WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 997);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

// The first visible dialog of the process whose caption is given; waited for.
HWND WindowOf(DWORD pid, const wchar_t *caption)
{
    for (int i = 0; i < 300; ++i) {
        for (HWND w : orvtest::WindowsOf(pid)) {
            wchar_t t[256] = L"";
            InternalGetWindowText(w, t, 256);
            if (!wcscmp(t, caption)) return w;
        }
        Sleep(50);
    }
    return nullptr;
}

TEST(Lintaro2Program, EndsWithZeroOnEveryWayOut)
{
    Desk desk;
    for (const wchar_t *args : {L"\"C:\\only one\"", L"a b c", L""}) {
        SCOPED_TRACE(args);
        std::wstring text;
        EXPECT_EQ(RunProgram(args,
                             [&](DWORD pid) {
                                 HWND box = WindowOf(pid, L"Lintaro2");
                                 ASSERT_NE(box, nullptr);
                                 wchar_t t[256] = L"";
                                 GetDlgItemTextW(box, 0xFFFF, t, 256);
                                 text = t;
                                 PostMessageW(box, WM_COMMAND, IDOK, 0);
                             }),
                  0u);
        EXPECT_EQ(text, PESK_REFUSAL);
    }
    // Two folders: the editor opens (with a card in its reader no warning comes) and Escape,
    // which once left its key code as the exit code, ends it with 0.
    const std::wstring args = L"\"" + desk.profile + L"\" \"" + desk.data + L"\"";
    EXPECT_EQ(RunProgram(args,
                         [](DWORD pid) {
                             HWND dlg = WindowOf(pid, L"写真振り分け情報作成(RV-6/RV-2)");
                             ASSERT_NE(dlg, nullptr);
                             PostMessageW(GetDlgItem(dlg, IDC_PESK_TREE), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                             PostMessageW(GetDlgItem(dlg, IDC_PESK_TREE), WM_KEYUP, VK_ESCAPE, 0xC0010001);
                         }),
              0u);
    // No card anywhere: the warning first, then the editor.
    desk.Unmount();
    EXPECT_EQ(RunProgram(args,
                         [](DWORD pid) {
                             HWND box = WindowOf(pid, L"注意");
                             ASSERT_NE(box, nullptr);
                             PostMessageW(box, WM_COMMAND, IDOK, 0);
                             HWND dlg = WindowOf(pid, L"写真振り分け情報作成(RV-6/RV-2)");
                             ASSERT_NE(dlg, nullptr);
                             PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                         }),
              0u);
}

} // namespace
