// The newer-generation editor for real: its fixed groups and their limits, the flat pick in the
// order of ticking, and the grouped card file saved and read back.
#include "VC_MODULE/Lintaro2/tests/pesk_test_helpers.h"
#include "VC_MODULE/Lintaro3/lintaro3_dlg.h"
#include "VC_MODULE/Lintaro3/sortinfo_group.h"
#include "VC_MODULE/Lintaro2/sortinfo_fixed.h"

using namespace pesktest;

namespace {

// Opens the real editor window on a test desk and works it as a user would: select a node in the
// tree, click a button, then compare the tree, the button states and the bytes on the card. Editor
// makes the window and closes it at the end of its scope. A click that brings up further windows
// needs its Script made beforehand, with the expected windows in order, and Finish called after
// it. Fill goes round the dialogs and puts records straight into the tree, which brings a group to
// its limit without a click for each name.
struct Editor {
    CLintaro3Dlg dlg;
    explicit Editor(const Desk &desk) : dlg(desk.Folders())
    {
        ClassLib::InitCommonControlsAll();
        // An EXPECT, because the fatal ASSERT macros return from the function and do not compile
        // in a constructor.
        EXPECT_TRUE(dlg.Create());
        ShowWindow(dlg.m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~Editor()
    {
        // Skipped when the handle is null, which the saving test sets once the editor has closed
        // itself.
        if (dlg.m_hWnd) dlg.DestroyWindow();
    }
    HWND h() const { return dlg.m_hWnd; }
    CPeskTreeCtrl &tree() { return dlg.m_tree; }
    HTREEITEM Add(HTREEITEM group, const std::wstring &name)
    {
        tree().SelectItem(group);
        Script s({Script::Name(name)});
        Click(h(), IDC_PESK_ADD);
        s.Finish();
        HTREEITEM last = nullptr;
        // The new name is taken to be the group's last child, found by walking the siblings; a
        // group that is still empty gives nullptr.
        for (HTREEITEM c = tree().GetChildItem(group); c; c = tree().GetNextSiblingItem(c)) last = c;
        return last;
    }
    // Names straight into a group, as a card file would bring them.
    void Fill(HTREEITEM group, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *r = new PESK_ITEM;
            wcscpy(r->szName, (L"n" + std::to_wstring(i)).c_str());
            tree().AppendItem(group, r);
            // Raised by hand next to the append, so that the group's record agrees with the
            // children under it.
            ++tree().Record(group)->nCount;
        }
    }
};

TEST(Lintaro3Dialog, FixedGroupsAndTheirLimits)
{
    Desk desk;
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    EXPECT_EQ(t.GetItemText(t.Root()).str(), L"RV-9 Draskel");
    EXPECT_EQ(Children(t, t.Root()),
              (std::vector<std::wstring>{L"写真振り分け情報1", L"写真振り分け情報2", L"写真振り分け情報3", L"写真振り分け情報4",
                                         L"写真振り分け情報5", L"写真振り分け情報6", L"その他の写真情報"}));
    EXPECT_EQ(t.Record(t.Root())->nCount, 7);
    t.SelectItem(t.Root());
    // The loop counts through the ids, so the button ids from Add to Save have to be consecutive.
    for (int id = IDC_PESK_ADD; id <= IDC_PESK_SAVE; ++id) EXPECT_FALSE(Enabled(e.h(), id)) << id;

    t.SelectItem(t.Group(0));
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_ADD));
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_RENAME));
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_DELETE));
    e.Fill(t.Group(2), 30);
    // Index 6 is the other-names node, full at 24 where a group is full at 30.
    e.Fill(t.Group(6), 24);
    for (int g : {2, 6}) {
        t.SelectItem(t.Group(g));
        EXPECT_FALSE(Enabled(e.h(), IDC_PESK_ADD)) << g;
        EXPECT_FALSE(Enabled(e.h(), IDC_PESK_PICK)) << g;
    }
    // A name: no names under it, moves only within its group.
    HTREEITEM first = t.GetChildItem(t.Group(2));
    t.SelectItem(first);
    EXPECT_EQ(t.Record(first)->nCount, -1);
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_ADD));
    // The first of 30 names has none above it and 29 below, so it can move down but not up.
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_UP));
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_DOWN));
    EXPECT_TRUE(Enabled(e.h(), IDC_PESK_SAVE));
}

TEST(Lintaro3Dialog, DeletingTheLastNameGoesBackToAdd)
{
    Desk desk;
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    e.Add(t.Group(1), L"A");
    HTREEITEM b = e.Add(t.Group(1), L"B");
    t.SelectItem(b);
    Script s({Script::Box(L"確認", IDYES)});
    Click(e.h(), IDC_PESK_DELETE);
    s.Finish();
    EXPECT_EQ(Children(t, t.Group(1)), std::vector<std::wstring>{L"A"});
    // The message returns the default button's id in its low word and a flag in the high word,
    // hence LOWORD.
    EXPECT_EQ(LOWORD(SendMessageW(e.h(), DM_GETDEFID, 0, 0)), IDC_PESK_ADD);
}

TEST(Lintaro3Pick, NamesComeBackFlatInTheOrderOfTicking)
{
    // The numbers link the folders: own number, name, first child, next sibling, parent. A (2) has
    // the child A1 (5) and is followed by B (3), then C (4).
    Desk desk({{1, L"ROOT", 2, 0, 0}, {2, L"A", 5, 3, 1}, {3, L"B", 0, 4, 1}, {4, L"C", 0, 0, 1}, {5, L"A1", 0, 0, 2}});
    Editor e(desk);
    CPeskTreeCtrl &t = e.tree();
    // 28 of 30 places taken: two of the three names ticked below can still go in.
    e.Fill(t.Group(0), 28);
    t.SelectItem(t.Group(0));
    Script s({{L"写真整理情報から選択", [](HWND h) {
                   HWND tree = GetDlgItem(h, IDC_TREMMEL_TREE);
                   auto press = [tree](const wchar_t *name) {
                       for (HTREEITEM i = TreeView_GetRoot(tree); i; i = TreeView_GetNextSibling(tree, i)) {
                           wchar_t text[64] = L"";
                           TVITEMW tv = {TVIF_TEXT, i};
                           tv.pszText = text;
                           tv.cchTextMax = 64;
                           TreeView_GetItem(tree, &tv);
                           if (wcscmp(text, name)) continue;
                           RECT r = {};
                           memcpy(&r, &i, sizeof(HTREEITEM));  // the item goes in the rectangle
                           SendMessageW(tree, TVM_GETITEMRECT, TRUE, LPARAM(&r));
                           // TRUE above asks for the rectangle of the text alone, so 8 pixels to
                           // its left is the tick box. A text at left 40, top 16, bottom 32 is
                           // pressed at (32, 24).
                           SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left - 8, (r.top + r.bottom) / 2));
                       }
                   };
                   // C before A is the reverse of the tree's order, so the result tells ticking
                   // order from tree order.
                   press(L"C");
                   press(L"A");
                   press(L"B");  // past the two places left
                   // The space key ticks nothing.
                   SendMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
                   // Posted and not sent, so that OK is handled after this function has returned
                   // to the dialog's message loop.
                   PostMessageW(h, WM_COMMAND, IDOK, 0);
               }}});
    Click(e.h(), IDC_PESK_PICK);
    s.Finish();
    const std::vector<std::wstring> names = Children(t, t.Group(0));
    // Fatal on a mismatch, as the indexes 28 and 29 below need all 30 names.
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names[28], L"C");
    EXPECT_EQ(names[29], L"A");
    t.SelectItem(t.Group(0));
    EXPECT_FALSE(Enabled(e.h(), IDC_PESK_PICK));
}

TEST(Lintaro3Dialog, SavesTheGroupedFileAndRefusesTheOlderOne)
{
    Desk desk;
    PeskNode saved;
    {
        Editor e(desk);
        CPeskTreeCtrl &t = e.tree();
        e.Add(t.Group(0), L"工事");
        e.Add(t.Group(0), L"測量");
        e.Add(t.Group(5), L"六");
        e.Add(t.Group(6), L"他");
        // Taken before the save, because saving closes the editor and its tree goes with it.
        saved = t.Nodes();
        Script s({Script::Drive(desk.drive), Script::Box(L"情報", IDOK)});
        Click(e.h(), IDC_PESK_SAVE);
        s.Finish();
        EXPECT_FALSE(IsWindow(e.h()));
        // The window is gone already; a null handle keeps the destructor from destroying it again.
        e.dlg.m_hWnd = nullptr;
    }
    const std::vector<uint8_t> onCard = testing_util::ReadBytes(desk.CardFile());
    EXPECT_EQ(onCard, WriteGroupSortFile(saved));
    // 232 bytes before the names, 4 names of 128 bytes and the 4-byte check value: 748 bytes.
    EXPECT_EQ(onCard.size(), 236u + 4 * 128);
    {
        Editor e(desk);
        Script s({Script::Drive(desk.drive)});
        Click(e.h(), IDC_PESK_OPEN);
        s.Finish();
        EXPECT_EQ(Children(e.tree(), e.tree().Group(0)), (std::vector<std::wstring>{L"工事", L"測量"}));
        EXPECT_EQ(e.tree().Record(e.tree().Group(0))->nCount, 2);
        EXPECT_EQ(WriteGroupSortFile(e.tree().Nodes()), onCard);
    }
    // The older generation's file on the card: message 320, the groups stay empty and the card's
    // file as it was.
    std::vector<uint8_t> older = WriteFixedSortFile(PeskNode{L"", {PeskNode{L"A", {}}}});
    Editor e(desk);
    testing_util::WriteBytes(desk.CardFile(), older.data(), older.size());
    {
        Script s({Script::Drive(desk.drive), Script::Box(L"エラー", IDOK)});
        Click(e.h(), IDC_PESK_OPEN);
        EXPECT_EQ(s.Finish(), std::vector<std::wstring>{L"指定したファイルは、未対応の形式のため開けません。"});
        for (int g = 0; g < PESK_GROUP_ITEMS; ++g) EXPECT_EQ(e.tree().GetChildItem(e.tree().Group(g)), nullptr);
        EXPECT_EQ(testing_util::ReadBytes(desk.CardFile()), older);
    }
    // A file whose check value no longer adds up, and one with a name the folder-name dialog would
    // refuse: opened as the card holds them, unmarked.
    std::vector<uint8_t> damaged = onCard;
    damaged[232 + 2] ^= 0x01;  // the second character of 工事 becomes another one
    PeskNode colon = saved;
    // The second name of the first group. The file is made by the writer, so its check value fits
    // and the colon is the one odd thing in it.
    colon.children[0].children[1].name = L"測量:1";
    const std::vector<uint8_t> colonFile = WriteGroupSortFile(colon);
    testing_util::WriteBytes(desk.CardFile(), damaged.data(), damaged.size());
    {
        Script s({Script::Drive(desk.drive)});
        Click(e.h(), IDC_PESK_OPEN);
        s.Finish();
    }
    std::wstring changed = L"工事";
    // The same flip as in the file: the low byte comes first there, so changing byte 234 changes
    // the lowest bit of the second character.
    changed[1] = wchar_t(changed[1] ^ 0x01);
    EXPECT_EQ(Children(e.tree(), e.tree().Group(0)), (std::vector<std::wstring>{changed, L"測量"}));
    testing_util::WriteBytes(desk.CardFile(), colonFile.data(), colonFile.size());
    {
        // The groups hold names by now, and a question comes before the choice of drive; the
        // opening above, into empty groups, met none.
        Script s({Script::Box(L"質問", IDYES), Script::Drive(desk.drive)});
        Click(e.h(), IDC_PESK_OPEN);
        s.Finish();
    }
    EXPECT_EQ(Children(e.tree(), e.tree().Group(0)), (std::vector<std::wstring>{L"工事", L"測量:1"}));
    EXPECT_EQ(WriteGroupSortFile(e.tree().Nodes()), colonFile);
    EXPECT_EQ(e.tree().m_nUnacceptable, 0);
}

} // namespace
