// The album-creation dialog through CallAbmCreateDlg, over a bookshelf of our own.
#include <gtest/gtest.h>
#include "dialog_driver.h"
#include "maltrevi.h"
#include "resource.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include <commctrl.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace maltrevi_test;
using testing_util::ScratchDir;

constexpr wchar_t kCaption[] = L"アルバムの設定";

// One hierarchy row. child, next and parent hold ids of other rows, 0 for none: a node's children
// are found by going to child and then along next.
struct Row {
    int id;
    const wchar_t *name;
    int child, next, parent;
};

// Bookshelf 0 of a data root: its hierarchy, construction file and albums.
struct Shelf {
    // Has to stay ahead of data, whose initializer uses it; members are initialized in the order
    // of their declaration.
    ScratchDir dir{L"abm_create"};
    std::wstring data = dir / L"data";
    // Without rows the table exists but is empty, which the tests of the root row start from.
    explicit Shelf(bool withRows = true)
    {
        CreateDirectoryW(data.c_str(), nullptr);
        std::wstring db = data + L"\\ZEVEZEDARAZ.MDB";
        EXPECT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE));
        // As a tree: ROOT holds 施工状況写真 (2) and 品質管理写真 (5); 2 holds 着手前 (3) and 施工中 (4); 4 holds
        // 道路土工 (6). The deepest path below the root therefore has three levels.
        const Row rows[] = {{1, L"ROOT", 2, 0, 0},        {2, L"施工状況写真", 3, 5, 1}, {3, L"着手前", 0, 4, 2},
                            {4, L"施工中", 6, 0, 2},     {5, L"品質管理写真", 0, 0, 1}, {6, L"道路土工", 0, 0, 4}};
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str());
        for (const Row &r : rows)
            if (withRows)
                d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?, ?, ?, ?, 0)", JETDAO::dbFailOnError,
                          {r.id, r.name, r.child, r.next, r.parent});
        d.Close();
        // The byte-order mark is the first character of the literal, and the size is doubled
        // because a wchar_t takes two bytes on Windows.
        const std::wstring xml = L"\xFEFF<工事情報><工事名称>国道改良工事</工事名称></工事情報>";
        testing_util::WriteBytes(data + L"\\VURUD.XML", xml.data(), xml.size() * 2);
    }
    // Writes the values under the keys 0, 1, 2 and so on of the section ALBUMXML, in the ini file
    // of folder n. A shorter list leaves the later keys absent. The number is the caller's choice,
    // so a test can leave a gap between folders.
    void Album(int n, std::initializer_list<const wchar_t *> values)
    {
        std::wstring folder = data + L"\\" + std::to_wstring(n);
        CreateDirectoryW(folder.c_str(), nullptr);
        int k = 0;
        for (const wchar_t *v : values)
            WritePrivateProfileStringW(L"ALBUMXML", std::to_wstring(k++).c_str(), v, (folder + L"\\kphotoInf.ini").c_str());
    }
    // Slot 0 takes the proposed album name, slot 2 the data root, slot 3 the scratch folder and
    // slot 4 the plan flag as decimal text; the other slots not filled here stay zero. wcscpy
    // checks no length, so each text has to fit its slot.
    ABM_CREATE_PARAM Param(const wchar_t *name, int planFlag) const
    {
        ABM_CREATE_PARAM p{};
        wcscpy(p.szParam[0], name);
        wcscpy(p.szParam[1], L"0");
        wcscpy(p.szParam[2], data.c_str());
        wcscpy(p.szParam[3], dir.path.c_str());
        wcscpy(p.szParam[4], std::to_wstring(planFlag).c_str());
        return p;
    }
};

HWND Tree(HWND dlg) { return GetDlgItem(dlg, IDC_ABM_TREE); }

// The tree can still be empty when the dialog appears, so the tests wait here before they look for
// nodes. One item is enough to end the wait.
bool WaitForTree(HWND dlg)
{
    return testing_util::WaitUntil([dlg] { return SendMessageW(Tree(dlg), TVM_GETCOUNT, 0, 0) > 0; });
}

// Reads at most 127 characters of a label. The buffer starts out empty, so an item that cannot be
// read gives an empty text.
std::wstring ItemText(HWND tree, HTREEITEM item)
{
    wchar_t buf[128] = L"";
    TVITEMW it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buf;
    it.cchTextMax = 128;
    SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&it));
    return buf;
}

// Searches the direct children only and compares the whole label, blanks included. Null when no
// child has that name.
HTREEITEM Child(HWND tree, HTREEITEM parent, const wchar_t *name)
{
    for (HTREEITEM c = TreeView_GetChild(tree, parent); c; c = TreeView_GetNextSibling(tree, c))
        if (ItemText(tree, c) == name) return c;
    return nullptr;
}

// Index of the item's picture in the tree's image list. The tests expect 0 for a closed item, 1
// for an expanded one and 2 for a class that has an album. A failed query also gives 0, since the
// structure starts out zeroed.
int Image(HWND tree, HTREEITEM item)
{
    TVITEMW it{};
    it.mask = TVIF_IMAGE;
    it.hItem = item;
    SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&it));
    return it.iImage;
}

// Replaces the whole text of a field with one message instead of simulating keystrokes.
void Type(HWND dlg, int id, const wchar_t *text) { SendMessageW(GetDlgItem(dlg, id), WM_SETTEXT, 0, LPARAM(text)); }

std::wstring BoxText(HWND dlg, int id)
{
    wchar_t buf[300] = L"";
    GetDlgItemTextW(dlg, id, buf, 300);
    return buf;
}

// Two runs. The first confirms the proposed name as it stands and gets 0, as no item is filled.
// The second starts without a name, takes a node from the tree and gets 3, the number of items
// filled from its path.
TEST(AbmCreate, NameAloneAndTreePath)
{
    Shelf shelf;
    // Filed two levels down: the empty values after 施工中 name no further class.
    shelf.Album(0, {L"施工状況写真", L"施工中", L"", L"", L""});
    shelf.Album(1, {L"", L"着手前"}); // an empty name in front: no mark
    shelf.Album(3, {L"品質管理写真"}); // folder 2 is missing: never looked at
    ABM_CREATE_PARAM p = shelf.Param(L"abc", 0);
    ABM_CREATE_RESULT res{};
    int r = WithDialog(kCaption, [](HWND dlg) {
        // A proposed name is enough to enable OK, while the set button needs a node selected in
        // the tree.
        EXPECT_TRUE(OkEnabled(dlg));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_ABM_SET)));
        ASSERT_TRUE(WaitForTree(dlg));
        // Posted and not sent, so the callback returns without waiting for the dialog to close.
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    }, [&] { return CallAbmCreateDlg(&p, &res); });
    EXPECT_EQ(r, 0);
    EXPECT_STREQ(res.szResult[0], L"abc");
    EXPECT_STREQ(res.szResult[1], L"");

    ABM_CREATE_PARAM empty = shelf.Param(L"", 0);
    ABM_CREATE_RESULT res2{};
    r = WithDialog(kCaption, [](HWND dlg) {
        EXPECT_FALSE(OkEnabled(dlg)); // no proposed name
        ASSERT_TRUE(WaitForTree(dlg));
        HWND tree = Tree(dlg);
        HTREEITEM root = TreeView_GetRoot(tree);
        // The root is labelled with the construction name from VURUD.XML, not with its stored name
        // ROOT.
        EXPECT_EQ(ItemText(tree, root), L"国道改良工事");
        HTREEITEM cls = Child(tree, root, L"施工状況写真");
        HTREEITEM during = Child(tree, cls, L"施工中");
        ASSERT_TRUE(during);
        EXPECT_EQ(Image(tree, during), 2);                              // album 0 is filed here
        EXPECT_NE(Image(tree, Child(tree, cls, L"着手前")), 2);          // album 1 names no class
        EXPECT_NE(Image(tree, Child(tree, root, L"品質管理写真")), 2);   // album 3 comes after a gap
        // The root stands for the construction as a whole and not for a class, so selecting it
        // must not enable the set button.
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(root));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_ABM_SET)));
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(Child(tree, during, L"道路土工")));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_ABM_SET)));
        // The chosen path fills items 1 to 3 only, so this text in item 5 has to be cleared by the
        // set button.
        Type(dlg, IDC_ABM_ITEM5, L"消える");
        Press(dlg, IDC_ABM_SET);
        // The deepest name on the path also becomes the album name, which in turn enables OK.
        EXPECT_EQ(BoxText(dlg, IDC_ABM_NAME), L"道路土工");
        EXPECT_EQ(BoxText(dlg, IDC_ABM_ITEM2), L"施工中");
        EXPECT_EQ(BoxText(dlg, IDC_ABM_ITEM5), L"");
        EXPECT_TRUE(OkEnabled(dlg));
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    }, [&] { return CallAbmCreateDlg(&empty, &res2); });
    EXPECT_EQ(r, 3);
    EXPECT_STREQ(res2.szResult[0], L"道路土工");
    EXPECT_STREQ(res2.szResult[1], L"施工状況写真");
    EXPECT_STREQ(res2.szResult[2], L"施工中");
    EXPECT_STREQ(res2.szResult[3], L"道路土工");
    EXPECT_STREQ(res2.szResult[4], L"");
}

// The labels as they are stored, blanks included; a plain item's stub opens and closes with it.
TEST(AbmCreate, LabelsAsStoredAndStubsFollowTheExpansion)
{
    Shelf shelf;
    {
        JETDAO::CDaoDatabase d;
        d.Open((shelf.data + L"\\ZEVEZEDARAZ.MDB").c_str());
        // One blank on each side of the name; Child compares exactly, so losing either of them
        // makes the lookup below fail.
        d.Execute(L"UPDATE ZEVEZEDARAZ SET 名称 = ? WHERE 項目ＩＤ = 5", JETDAO::dbFailOnError, {L" 品質管理写真 "});
        d.Close();
    }
    ABM_CREATE_PARAM p = shelf.Param(L"name", 0);
    ABM_CREATE_RESULT res{};
    WithDialog(kCaption, [](HWND dlg) {
        ASSERT_TRUE(WaitForTree(dlg));
        HWND tree = Tree(dlg);
        HTREEITEM root = TreeView_GetRoot(tree);
        EXPECT_TRUE(Child(tree, root, L" 品質管理写真 ")) << "the stored blanks were cut";
        // The library's six pictures; the last one the small photos mark on a clear ground.
        HIMAGELIST images = HIMAGELIST(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
        ASSERT_TRUE(images);
        EXPECT_EQ(ImageList_GetImageCount(images), 6);
        HDC screen = GetDC(nullptr), dc = CreateCompatibleDC(screen);
        // Made from the screen's device context: a new memory context holds a monochrome bitmap,
        // and a canvas compatible with that would lose the colours.
        HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, canvas);
        RECT all = {0, 0, 16, 16};
        // Magenta serves as the ground. Pixel (1,1) must still show it after the transparent
        // drawing, while the other two pixels must show colours of the picture itself.
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &all, magenta);
        DeleteObject(magenta);
        ImageList_Draw(images, 5, dc, 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 255));
        EXPECT_EQ(GetPixel(dc, 9, 10), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(dc, 6, 13), RGB(120, 190, 90));
        // The bitmap has to leave the device context first, as GDI does not delete one that is
        // still selected.
        SelectObject(dc, old);
        DeleteObject(canvas);
        DeleteDC(dc);
        HTREEITEM cls = Child(tree, root, L"施工状況写真");
        ASSERT_TRUE(cls);
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(cls));
        SetFocus(tree);
        // Key messages let the tree expand and collapse as it does for a user, with the
        // notifications to its parent. TVM_EXPAND would change the state without sending them.
        auto key = [&](UINT vk) {
            SendMessageW(tree, WM_KEYDOWN, vk, 0);
            SendMessageW(tree, WM_KEYUP, vk, 0);
        };
        key(VK_LEFT);  // closes the expanded item
        EXPECT_FALSE(TreeView_GetItemState(tree, cls, TVIS_EXPANDED) & TVIS_EXPANDED);
        EXPECT_EQ(Image(tree, cls), 0);
        key(VK_RIGHT);  // opens it again
        EXPECT_TRUE(TreeView_GetItemState(tree, cls, TVIS_EXPANDED) & TVIS_EXPANDED);
        EXPECT_EQ(Image(tree, cls), 1);
        // Closed a second time, to show that the picture follows later changes as well as the
        // first.
        key(VK_LEFT);
        EXPECT_EQ(Image(tree, cls), 0);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return CallAbmCreateDlg(&p, &res); });
}

// A bookshelf whose hierarchy has no row yet: the tree shows the construction alone, and its root
// row is written once, as the hierarchy tool would write it.
TEST(AbmCreate, AnEmptyHierarchyGetsItsRootRowOnce)
{
    Shelf shelf(false);
    // Reads the id and name of each row. The database is opened read-only and closed again within
    // the call, so this reader does not hold it open while the dialog runs.
    auto rows = [&] {
        std::vector<std::pair<int, std::wstring>> out;
        JETDAO::CDaoDatabase d;
        d.Open((shelf.data + L"\\ZEVEZEDARAZ.MDB").c_str(), FALSE, TRUE);
        JETDAO::CDaoRecordset rs(&d);
        rs.Open(JETDAO::dbOpenSnapshot, L"select * from ZEVEZEDARAZ", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            out.emplace_back(rs.GetFieldValue(L"項目ＩＤ").lVal, std::wstring(rs.GetFieldValue(L"名称").bstrVal));
        rs.Close();
        d.Close();
        return out;
    };
    ASSERT_TRUE(rows().empty());
    // The first pass has to write the root row, the second has to find it and add nothing; after
    // both the table holds the one row (1, ROOT).
    for (int pass = 0; pass < 2; ++pass) {
        ABM_CREATE_PARAM p = shelf.Param(L"name", 0);
        ABM_CREATE_RESULT res{};
        WithDialog(kCaption, [](HWND dlg) {
            ASSERT_TRUE(WaitForTree(dlg));
            HWND tree = Tree(dlg);
            EXPECT_EQ(ItemText(tree, TreeView_GetRoot(tree)), L"国道改良工事");
            EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 1);
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }, [&] { return CallAbmCreateDlg(&p, &res); });
        const auto now = rows();
        ASSERT_EQ(now.size(), 1u) << "pass " << pass;
        EXPECT_EQ(now[0].first, 1);
        EXPECT_EQ(now[0].second, L"ROOT");
    }
}

// A hierarchy that cannot be read whole is not an empty one: the dialog writes no second root
// row into it. The bookshelf's table here is a link to an older table without the plan column,
// which a link never gains, so its reading fails while rows could be written through.
TEST(AbmCreate, AHierarchyThatCannotBeReadGetsNoSecondRoot)
{
    Shelf shelf(false);
    const std::wstring source = shelf.dir / L"older.mdb", db = shelf.data + L"\\ZEVEZEDARAZ.MDB";
    {
        JETDAO::CDaoDatabase d;
        d.Create(source.c_str());
        // Five columns, where the table that Shelf fills takes six values per row.
        d.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 TEXT, 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER)");
        d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (1, 'ROOT', 2, 0, 0), (2, '施工状況写真', 0, 0, 1)");
    }
    // Shelf has already put a database under this name, which has to go before Create can make a
    // new one there.
    DeleteFileW(db.c_str());
    {
        JETDAO::CDaoDatabase d;
        d.Create(db.c_str());
        JETDAO::CDaoTableDef td(&d);
        // The source table name and the connect string make this a linked table: its rows stay in
        // older.mdb, and a write through the link lands there.
        td.Create(L"ZEVEZEDARAZ", 0, L"ZEVEZEDARAZ", (L";database=" + source).c_str());
        td.Append();
    }
    ABM_CREATE_PARAM p = shelf.Param(L"name", 0);
    ABM_CREATE_RESULT res{};
    std::wstring told;
    WithDialog(kCaption, [&](HWND dlg) {
        // The failed reading is reported over the dialog.
        HWND box = testing_util::WaitForWindow([&] {
            // #32770 is the window class of system dialogs, message boxes included, so the dialog
            // under test is left out by its handle. Control 0xFFFF is the text of a message box,
            // which tells the report from other dialogs.
            for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
                if (w != dlg && testing_util::OursAndVisible(w) && GetDlgItem(w, 0xFFFF)) return w;
            // Typed as HWND because all returns of a lambda with a deduced type must agree.
            return HWND(nullptr);
        });
        // If no box turns up, told stays empty for the check after the run, and the dialog is
        // still cancelled below.
        if (box) {
            wchar_t text[512] = L"";
            GetDlgItemTextW(box, 0xFFFF, text, 512);
            told = text;
            // Sent and not posted, so the box has handled its OK before the wait for the tree
            // begins.
            SendMessageW(box, WM_COMMAND, IDOK, 0);
        }
        EXPECT_TRUE(WaitForTree(dlg));
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return CallAbmCreateDlg(&p, &res); });
    EXPECT_FALSE(told.empty()) << "the failed reading is told";
    JETDAO::CDaoDatabase d;
    // Counted in the source database itself, where a second root written through the link would
    // show.
    d.Open(source.c_str(), FALSE, TRUE);
    JETDAO::CDaoRecordset rs(&d);
    rs.Open(JETDAO::dbOpenSnapshot, L"select * from ZEVEZEDARAZ where 名称 = 'ROOT'", JETDAO::dbReadOnly);
    int roots = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) ++roots;
    EXPECT_EQ(roots, 1);
}

// Item 3 stays empty between filled ones. Plan flag 0 accepts the gap and returns 2, the number of
// items in front of it. Plan flag 4 warns and keeps the dialog open, so that run ends with -2
// through the cancel.
TEST(AbmCreate, GapsByPlanFlagAndCancel)
{
    Shelf shelf;
    for (int plan : {0, 4}) {
        ABM_CREATE_PARAM p = shelf.Param(L"name", plan);
        ABM_CREATE_RESULT res{};
        std::wstring warned;
        int r = WithDialog(kCaption, [&](HWND dlg) {
            ASSERT_TRUE(WaitForTree(dlg));
            Type(dlg, IDC_ABM_ITEM1, L"a");
            Type(dlg, IDC_ABM_ITEM2, L"b");
            Type(dlg, IDC_ABM_ITEM4, L"d");
            Type(dlg, IDC_ABM_ITEM5, L"e");
            warned = ConfirmWith(dlg, L"警告");
            // With plan flag 0 the confirmation has already closed the dialog; only the refused
            // one is left to cancel.
            if (StillOpen(dlg)) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }, [&] { return CallAbmCreateDlg(&p, &res); });
        if (plan == 0) {
            EXPECT_EQ(r, 2);
            EXPECT_STREQ(res.szResult[4], L"d"); // written although the run stopped before it
        } else {
            EXPECT_EQ(warned, L"施工内容を入力してください");
            EXPECT_EQ(r, -2);
            EXPECT_STREQ(res.szResult[0], L""); // cancelled: untouched
        }
    }
}

// The slash in the proposed name is refused on confirmation: an error is shown, the dialog stays
// open, and the cancel gives -2.
TEST(AbmCreate, RefusedNamesAndThreeItemLayout)
{
    Shelf shelf;
    ABM_CREATE_PARAM p = shelf.Param(L"a/b", 31);
    ABM_CREATE_RESULT res;
    // Filled with a pattern and not with zeros, so that even empty texts written on cancel would
    // show in the memcmp below.
    memset(&res, 0x5A, sizeof res);
    ABM_CREATE_RESULT before = res;
    std::wstring error;
    int r = WithDialog(kCaption, [&](HWND dlg) {
        ASSERT_TRUE(WaitForTree(dlg));
        // Under plan flag 31 only three items are shown; one control of item 4 and one of item 5
        // stand for the hidden ones.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_ABM_ITEM4)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_ABM_LABEL5)));
        EXPECT_EQ(BoxText(dlg, IDC_ABM_LABEL1), L"工事種目");
        error = ConfirmWith(dlg, L"エラー");
        EXPECT_TRUE(StillOpen(dlg));
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return CallAbmCreateDlg(&p, &res); });
    EXPECT_EQ(r, -2);
    EXPECT_EQ(memcmp(&res, &before, sizeof res), 0);
    EXPECT_EQ(error, L"\\/:,;*?\"<>|\nなどの文字は、アルバム名に使用できません。\nまた、「.」、「..」という文字列は使用できません。");
}

// Under plan flag 76 the item labels are taken from the tag names in VURUD.XML. The file gives six
// and the dialog has five labels, so the sixth name, 区分F, appears in none of them.
TEST(AbmCreate, PlanFlag76LabelsFromThePhotoTags)
{
    Shelf shelf;
    std::wstring tags;
    for (const wchar_t *t : {L"区分A", L"区分B", L"区分C", L"区分D", L"区分E", L"区分F"})
        tags += std::wstring(L"<写真情報TAG名称>") + t + L"</写真情報TAG名称>";
    // Replaces the file Shelf wrote, which has no tag names; this has to happen before the dialog
    // is opened.
    testing_util::WriteBytes(shelf.data + L"\\VURUD.XML",
                             testing_util::Utf16Bytes(L"<工事情報><工事名称>改良工事</工事名称><写真情報TAG>" + tags +
                                                      L"</写真情報TAG></工事情報>"));
    ABM_CREATE_PARAM p = shelf.Param(L"x", 76);
    ABM_CREATE_RESULT res{};
    std::wstring labels[5];
    int r = WithDialog(kCaption, [&](HWND dlg) {
        const int ids[5] = {IDC_ABM_LABEL1, IDC_ABM_LABEL2, IDC_ABM_LABEL3, IDC_ABM_LABEL4, IDC_ABM_LABEL5};
        // Copied while the dialog is open, as its controls are gone once the call returns.
        for (int i = 0; i < 5; ++i) labels[i] = BoxText(dlg, ids[i]);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return CallAbmCreateDlg(&p, &res); });
    EXPECT_EQ(r, -2);
    EXPECT_EQ(labels[0], L"区分A");
    EXPECT_EQ(labels[4], L"区分E");
}

} // namespace
