// The layout-list dialog driven through its controls: cancelling, choosing, marking layouts for
// removal in the groups that allow it, and the catalogue's scroll range.
#include <gtest/gtest.h>
#include "ledger_fixture.h"
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumprint/layout_list.h"
#include "main/albumprint/page_layout.h"
#include "main/startup/globals.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

using namespace ledgertest;

namespace {

// A program folder with the build's layout groups, and `extra` layouts in "LList" itself.
struct LayoutFolders {
    // Declared first because `llist` is built from `root.path`, and members are initialised in the
    // order they are declared.
    testing_util::ScratchDir root{L"llist"};
    std::wstring llist = root.path + L"\\LList";
    wchar_t savedInstall[MAX_PATH];
    explicit LayoutFolders(const std::vector<std::wstring> &extra = {})
    {
        // The install folder is saved before it is overwritten; the destructor puts this copy
        // back, so a fixture must end before the next one begins.
        wcscpy(savedInstall, g.szInstallDir);
        wcscpy(g.szInstallDir, root.path.c_str());
        wcscpy(g.szAppDataDir, root.path.c_str());
        CreateDirectoryW(llist.c_str(), nullptr);
        // The target folder is made before the source is searched, so a group missing from the
        // build is still there, only empty.
        for (const wchar_t *group : {L"000", L"001"}) {
            const std::wstring from = testing_util::ProgramDir() + L"\\LList\\" + group, to = llist + L"\\" + group;
            CreateDirectoryW(to.c_str(), nullptr);
            WIN32_FIND_DATAW fd;
            HANDLE h = FindFirstFileW((from + L"\\*").c_str(), &fd);
            if (h == INVALID_HANDLE_VALUE) continue;
            // FindFirstFileW has already delivered the first entry, hence the test at the end of
            // the loop. Directories are skipped, "." and ".." among them.
            do
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    CopyFileW((from + L"\\" + fd.cFileName).c_str(), (to + L"\\" + fd.cFileName).c_str(), FALSE);
            while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        // The extras are copies of a default layout under other names, so this has to run after
        // group "000" is filled.
        for (const std::wstring &name : extra)
            CopyFileW((llist + L"\\000\\__def000.gll").c_str(), (llist + L"\\" + name).c_str(), FALSE);
    }
    ~LayoutFolders() { wcscpy(g.szInstallDir, savedInstall); }
    bool Has(const std::wstring &name) const { return GetFileAttributesW((llist + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES; }
};

// The condition of script steps that touch thumbnails. A range of 0 counts as loaded too: it is a
// list that fits without scrolling.
bool Loaded() { return GetLayoutListScrollRange() >= 0; }

// Walks the catalogue's thumbnail windows, each search starting after the previous hit. `k` counts
// from 0 and must be below the number of thumbnails: the search past the last gives null, and one
// more step would start again at the first.
HWND Thumb(HWND dlg, int k)
{
    HWND cat = FindWindowExW(dlg, nullptr, L"TAVR_LLCLG_WND", nullptr);
    HWND t = nullptr;
    for (int i = 0; i <= k; ++i) t = FindWindowExW(cat, t, L"TAVR_LLCLGTN_WND", nullptr);
    return t;
}

// `group` is the place in the combo box, not a folder name. CB_SETCURSEL sends no CBN_SELCHANGE by
// itself, so the notification is sent by hand; without it the dialog would not learn of the
// change.
void PickGroup(HWND dlg, int group)
{
    SendDlgItemMessageW(dlg, 10269, CB_SETCURSEL, WPARAM(group), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(10269, CBN_SELCHANGE), LPARAM(GetDlgItem(dlg, 10269)));
}

// Cancelling returns 1 just as choosing does, so a caller can tell the two apart only by whether
// the path changed.
TEST(LayoutList, CancellingKeepsThePathAndReportsSuccess)
{
    LedgerShelf shelf(1);
    LayoutFolders folders;
    wchar_t path[MAX_PATH] = L"C:\\mine.gll";
    DialogScript script({{10268, 10268, Loaded}});
    EXPECT_EQ(SelectLayoutFile(&shelf[0], path), 1);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_STREQ(path, L"C:\\mine.gll");
}

TEST(LayoutList, ChoosingGivesTheChosenFile)
{
    LedgerShelf shelf(1);
    LayoutFolders folders;
    wchar_t path[MAX_PATH] = L"";
    DialogScript script({{10266, 0, Loaded, [](HWND dlg) { SendMessageW(Thumb(dlg, 2), WM_LBUTTONDOWN, 0, 0); }},
                         {10266, 10266, nullptr}});
    EXPECT_EQ(SelectLayoutFile(&shelf[0], path), 1);
    EXPECT_EQ(script.Done(), 2);
    // Group 0 sorted: __def000, __def006, __def011, ...
    EXPECT_EQ(std::wstring(path), folders.llist + L"\\000\\__def011.gll");
}

TEST(LayoutList, MarkedLayoutsGoOnlyWhenTheUserAgreesAndDefaultsNever)
{
    // Each answer gets its own folders, since the IDYES pass deletes a file that the IDNO pass
    // must still find.
    for (int answer : {IDNO, IDYES}) {
        LedgerShelf shelf(1);
        LayoutFolders folders({L"__def_mine.gll", L"mine.gll", L"inuse.gll"});
        wchar_t path[MAX_PATH];
        // The path handed in is what makes "inuse" the layout in use, so it has to be set before
        // the dialog opens.
        wcscpy(path, (folders.llist + L"\\inuse.gll").c_str());
        // Groups: 000, 001, then "." (the layout folder itself): __def_mine, inuse, mine.
        DialogScript script(
            {{10267, 0, Loaded, [](HWND dlg) { PickGroup(dlg, 2); }},
             {10267, 10267, Loaded},  // item 0, "__def_mine": cannot be marked
             {10267, 0, nullptr, [](HWND dlg) { SendMessageW(Thumb(dlg, 1), WM_LBUTTONDOWN, 0, 0); }},
             {10267, 10267, nullptr},  // "inuse": the layout in use, cannot be marked
             {10267, 0, nullptr, [](HWND dlg) { SendMessageW(Thumb(dlg, 2), WM_LBUTTONDOWN, 0, 0); }},
             {10267, 10267, nullptr},  // "mine"
             {10267, 10268, nullptr}},
            answer);
        EXPECT_EQ(SelectLayoutFile(&shelf[0], path), 1);
        EXPECT_EQ(script.Done(), 7);
        ASSERT_EQ(script.boxes.size(), 1u);  // asked once
        EXPECT_TRUE(folders.Has(L"__def_mine.gll"));
        EXPECT_TRUE(folders.Has(L"inuse.gll"));
        // Both sides are booleans: after IDNO the file must still exist, after IDYES it must be
        // gone.
        EXPECT_EQ(folders.Has(L"mine.gll"), answer == IDNO);
    }
}

// The defaults of new albums choose their layout in the list's defaults mode: the group the
// layout comes from is stored with the file, so that the two agree.
TEST(LayoutList, TheNewAlbumDefaultsStoreTheChosenLayoutWithItsGroup)
{
    LedgerShelf shelf(1);
    LayoutFolders folders({L"mine.gll"});
    // The defaults start with group 0 and a file of "000", so that both the file and the group
    // have to change for the checks at the end to hold.
    g_creatAbm.SetType = 1;
    g_creatAbm.AbmNum = 1;
    g_creatAbm.PageNum = 2;
    g_creatAbm.llistgroup = 0;
    wcscpy(g_creatAbm.llistfile, (folders.llist + L"\\000\\__def000.gll").c_str());
    // The layout button sits on a page inside the settings dialog, so the dialog's direct children
    // are searched for the one that owns control 12162.
    auto pressLayout = [](HWND dlg) {
        for (HWND page = FindWindowExW(dlg, nullptr, nullptr, nullptr); page; page = FindWindowExW(dlg, page, nullptr, nullptr))
            if (HWND button = GetDlgItem(page, 12162)) {
                // Posted rather than sent, so that the step ends at once instead of waiting for
                // the handler that brings up the layout list.
                PostMessageW(page, WM_COMMAND, MAKEWPARAM(12162, BN_CLICKED), LPARAM(button));
                return;
            }
    };
    // Groups: 000, 001, then "." (the layout folder itself, "その他"): mine.
    DialogScript script({{13460, 0, nullptr, pressLayout},
                         {10266, 0, Loaded, [](HWND dlg) { PickGroup(dlg, 2); }},
                         {10266, 0, Loaded, [](HWND dlg) { SendMessageW(Thumb(dlg, 0), WM_LBUTTONDOWN, 0, 0); }},
                         {10266, 10266, nullptr},
                         {13460, IDOK, nullptr}});
    EXPECT_EQ(RunCreatAbmSettingDialog(nullptr), 1);
    EXPECT_EQ(script.Done(), 5);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(script.boxes.empty()) << script.boxes.front();
    EXPECT_EQ(std::wstring(g_creatAbm.llistfile), folders.llist + L"\\mine.gll");
    // The stored number is not the place in the combo box: the layout folder itself is item 2
    // there and is stored as 1.
    EXPECT_EQ(g_creatAbm.llistgroup, 1) << "the stored group is not the chosen layout's";
}

// For the defaults of new albums the row of the saved layout comes to the catalogue's top edge:
// the thumbnails move up by the row's place plus the 8-pixel margin, the first row too.
TEST(LayoutList, TheNewAlbumDefaultsShowTheSavedLayoutsRowAtTheTop)
{
    const struct {
        const wchar_t *file;
        // Items count from 0 and lie three to a row, so item 3 is the first of row 1 (3 / 3) and
        // item 0 is in row 0.
        int item, row;
    } cases[] = {{L"L13.gll", 3, 1}, {L"L10.gll", 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        LedgerShelf shelf(1);
        std::vector<std::wstring> twelve;
        // L10 to L21: with two digits throughout, the sorted order is the numeric one, so L13 is
        // item 3. Twelve files make four rows.
        for (int i = 0; i < 12; ++i) twelve.push_back(L"L" + std::to_wstring(10 + i) + L".gll");
        LayoutFolders folders(twelve);
        g_creatAbm.SetType = 1;
        g_creatAbm.AbmNum = 1;
        g_creatAbm.PageNum = 2;
        g_creatAbm.llistgroup = 1;
        wcscpy(g_creatAbm.llistfile, (folders.llist + L"\\" + c.file).c_str());
        WritePrivateProfileStringW(L"CreatAbm", L"SetType", L"1", g.szProfile);
        auto pressLayout = [](HWND dlg) {
            for (HWND page = FindWindowExW(dlg, nullptr, nullptr, nullptr); page; page = FindWindowExW(dlg, page, nullptr, nullptr))
                if (HWND button = GetDlgItem(page, 12162)) {
                    PostMessageW(page, WM_COMMAND, MAKEWPARAM(12162, BN_CLICKED), LPARAM(button));
                    return;
                }
        };
        // The two start out different, so the comparison fails if the step that measures them
        // never runs.
        int top = -100, want = -200;
        DialogScript script({{13460, 0, nullptr, pressLayout},
                             {10266, 0, Loaded,
                              [&](HWND dlg) {
                                  HWND cat = FindWindowExW(dlg, nullptr, L"TAVR_LLCLG_WND", nullptr);
                                  RECT rc, r;
                                  GetClientRect(cat, &rc);
                                  GetWindowRect(Thumb(dlg, c.item), &r);
                                  // Turns the screen rectangle into the catalogue's client
                                  // coordinates, taking the RECT as two points, so that `top` is
                                  // measured from the catalogue's upper edge.
                                  MapWindowPoints(nullptr, cat, reinterpret_cast<POINT *>(&r), 2);
                                  const int h = r.bottom - r.top, range = GetLayoutListScrollRange();
                                  top = r.top;
                                  // The list cannot scroll further than its range. With h = 90,
                                  // row 1 counts as 98 down: a range of 200 brings it to 0, a
                                  // range of 60 leaves it at 38. Row 0 gives 0 whatever the range.
                                  want = c.row * (h + 8) - std::min(range, c.row * (h + 8));
                                  PostMessageW(dlg, WM_COMMAND, 10268, 0);
                              }},
                             {13460, IDCANCEL, nullptr}});
        RunCreatAbmSettingDialog(nullptr);
        EXPECT_EQ(script.Done(), 3);
        EXPECT_EQ(top, want) << "the saved layout's row is not at the top edge";
        // A null value deletes the key, so the SetType written for this pass does not stay in the
        // profile.
        WritePrivateProfileStringW(L"CreatAbm", L"SetType", nullptr, g.szProfile);
    }
}

// Choosing a layout with others marked asks first too, and the chosen one is the answer either way.
TEST(LayoutList, ChoosingWithLayoutsMarkedAsksBeforeTheyGo)
{
    for (int answer : {IDNO, IDYES}) {
        LedgerShelf shelf(1);
        LayoutFolders folders({L"keep.gll", L"mine.gll"});
        wchar_t path[MAX_PATH] = L"";
        // Group "." (the layout folder itself): keep, mine.
        DialogScript script({{10267, 0, Loaded, [](HWND dlg) { PickGroup(dlg, 2); }},
                             {10267, 0, Loaded, [](HWND dlg) { SendMessageW(Thumb(dlg, 1), WM_LBUTTONDOWN, 0, 0); }},
                             {10267, 10267, nullptr},  // "mine" marked
                             {10267, 0, nullptr, [](HWND dlg) { SendMessageW(Thumb(dlg, 0), WM_LBUTTONDOWN, 0, 0); }},
                             {10267, 10266, nullptr}},  // "keep" chosen
                            answer);
        EXPECT_EQ(SelectLayoutFile(&shelf[0], path), 1);
        EXPECT_EQ(script.Done(), 5);
        ASSERT_EQ(script.boxes.size(), 1u) << "asked once";
        // The question asks whether the selected designs may really be deleted. It is compared
        // whole, so a change of its wording has to be made here too.
        EXPECT_EQ(script.boxes[0], L"本当に選択したデザインを削除してよろしいですか?");
        EXPECT_EQ(std::wstring(path), folders.llist + L"\\keep.gll");
        EXPECT_EQ(folders.Has(L"mine.gll"), answer == IDNO);
        EXPECT_TRUE(folders.Has(L"keep.gll"));
    }
}

TEST(LayoutList, TheFirstGroupAllowsNoRemovalAndTheCatalogueScrollsOverAllRows)
{
    LedgerShelf shelf(1);
    std::vector<std::wstring> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(L"L" + std::to_wstring(10 + i) + L".gll");
    LayoutFolders folders(twelve);
    // Starts as true, so the check for a disabled button passes only if the step has read the real
    // state.
    bool deleteEnabled = true;
    int range = -1, want = -2;
    DialogScript script({{10268, 0, Loaded,
                          [&](HWND dlg) {
                              // Read before the group changes, while the dialog still shows the
                              // group it opened with.
                              deleteEnabled = IsWindowEnabled(GetDlgItem(dlg, 10267));
                              PickGroup(dlg, 2);
                          }},
                         {10268, 0, Loaded,
                          [&](HWND dlg) {
                              HWND cat = FindWindowExW(dlg, nullptr, L"TAVR_LLCLG_WND", nullptr);
                              RECT rc;
                              GetClientRect(cat, &rc);
                              const int w = (rc.right - 48) / 3, h = w * 480 / 640;
                              // Twelve layouts in three columns are four rows, each 8 pixels apart
                              // with 8 more at the edge. For a client area of 528 x 300: w = 160,
                              // h = 120, 4 * 128 + 8 - 300 = 220. Rows that all fit give 0, not a
                              // negative range.
                              want = std::max(0, 4 * (h + 8) + 8 - int(rc.bottom));
                              range = GetLayoutListScrollRange();
                              PostMessageW(dlg, WM_COMMAND, 10268, 0);
                          }}});
    wchar_t path[MAX_PATH] = L"";
    EXPECT_EQ(SelectLayoutFile(&shelf[0], path), 1);
    EXPECT_EQ(script.Done(), 2);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(range, want);
    // Without this the comparison could hold with 0 on both sides, in a catalogue tall enough to
    // need no scrolling.
    EXPECT_GT(range, 0);
}

} // namespace
