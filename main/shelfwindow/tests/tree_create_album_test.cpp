// Album creation from the tree for real: the album-creation dialog answered from a thread of the
// test, the new album's place among the BOXes, its name and classification values, and cancel.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shared/testing/dialog_user.h"
#include "main/shelfwindow/tests/tree_fixture.h"
#include "main/storage/box_profile.h"
#include "VC_MODULE/Maltrevi/resource.h"

namespace {

using namespace bkstest;
using TreeCreateAlbum = shelftest::TreeFixture;

// Answers the album-creation dialog once: types the name and the five values and confirms,
// or cancels. Any other box that comes up is answered with OK and its text kept.
class CreateDialogAnswer {
public:
    CreateDialogAnswer(std::wstring name, std::vector<std::wstring> values, bool ok)
        : name_(std::move(name)), values_(std::move(values)), ok_(ok)
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~CreateDialogAnswer() { Finish(); }
    std::vector<std::wstring> Finish()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return others_;
    }
    bool Answered() const { return answered_; }

private:
    static HWND OwnDialog(const wchar_t *caption)
    {
        for (HWND h = FindWindowW(L"#32770", caption); h; h = FindWindowExW(nullptr, h, L"#32770", caption)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(h)) return h;
        }
        return nullptr;
    }
    void Run()
    {
        const int items[5] = {IDC_ABM_ITEM1, IDC_ABM_ITEM2, IDC_ABM_ITEM3, IDC_ABM_ITEM4, IDC_ABM_ITEM5};
        while (!stop_) {
            HWND dlg = OwnDialog(L"アルバムの設定");
            HWND top = OwnDialog(nullptr);
            if (dlg && testing_util::Ready(dlg) && !answered_) {
                // The dialog fills its tree after it shows.
                testing_util::WaitUntil([dlg] { return SendDlgItemMessageW(dlg, IDC_ABM_TREE, TVM_GETCOUNT, 0, 0) > 0; });
                SendMessageW(GetDlgItem(dlg, IDC_ABM_NAME), WM_SETTEXT, 0, LPARAM(name_.c_str()));
                for (size_t i = 0; i < values_.size() && i < 5; ++i)
                    SendMessageW(GetDlgItem(dlg, items[i]), WM_SETTEXT, 0, LPARAM(values_[i].c_str()));
                answered_ = true;
                PostMessageW(dlg, WM_COMMAND, ok_ ? IDOK : IDCANCEL, 0);
                testing_util::WaitUntil([dlg] { return !testing_util::Ready(dlg); });
            } else if (dlg && testing_util::Ready(dlg)) {
                // Back after a box: the answer did not take. Cancelled, so that the test fails
                // on the box instead of waiting in the dialog.
                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                testing_util::WaitUntil([dlg] { return !testing_util::Ready(dlg); });
            } else if (top && top != dlg && answered_ && testing_util::Ready(top)) {
                wchar_t text[512] = L"";
                GetDlgItemTextW(top, 0xFFFF, text, 512);
                others_.push_back(text);
                PostMessageW(top, WM_COMMAND, IDOK, 0);
                testing_util::WaitUntil([top] { return !IsWindow(top); });
            }
            Sleep(20);
        }
    }
    std::wstring name_;
    std::vector<std::wstring> values_;
    bool ok_;
    std::atomic<bool> stop_{false}, answered_{false};
    std::vector<std::wstring> others_;
    std::thread thread_;
};

std::wstring AlbumXml(const std::wstring &folder, int key)
{
    wchar_t v[300] = L"?";
    GetPrivateProfileStringW(L"ALBUMXML", std::to_wstring(key).c_str(), L"?", v, 300,
                             Join(folder, L"kphotoInf.ini").c_str());
    return v;
}

TEST(TreeCreateAlbumText, AnswerTextsAreCutToAHundredAndTwentySevenCharacters)
{
    const std::wstring a127(127, L'あ'), a128(128, L'あ'), a200(200, L'x');
    std::wstring pair = std::wstring(126, L'い') + L"\xD842\xDFB7" + L"う";  // a pair at characters 127 and 128
    struct Case {
        std::wstring in;
        size_t kept;
    } cases[] = {{L"", 0}, {a127, 127}, {a128, 127}, {a200, 127}, {pair, 126}};
    for (const Case &c : cases) {
        wchar_t out[TV_CREATE_TEXT_CHARS];
        CutCreateAbmText(c.in.c_str(), out);
        EXPECT_EQ(std::wstring(out), c.in.substr(0, c.kept)) << c.in.size();
    }
}

TEST_F(TreeCreateAlbum, TheNewAlbumJoinsTheOpenBoxOfTheSelectionOrGoesLast)
{
    Open(5, 1, 2, true);
    g.bks.nPlanFlag = 0;
    struct Case {
        const char *what;
        int select;      // album to select; -1 the bookshelf node, -2 the BOX node
        bool boxOpen;
        int at;          // where the new album stands
        int boxCount;
    } cases[] = {
        {"the bookshelf node", -1, true, 5, 2},
        {"an album of an open BOX", 2, true, 3, 3},
        {"the open BOX node", -2, true, 4, 4},
        {"a closed BOX node", -2, false, 8, 4},
    };
    int n = 5;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OpenBoxOnShelf(1);
        TvRestoreBoxStates();
        HTREEITEM item = c.select == -1 ? TreeView_GetRoot(g_tvFrame.hwndTree)
                         : c.select == -2
                             ? TreeView_GetParent(g_tvFrame.hwndTree, TvFindItem(nullptr, g_tvFrame.nBks, 1))
                             : TvFindItem(nullptr, g_tvFrame.nBks, c.select);
        ASSERT_TRUE(item);
        TreeView_SelectItem(g_tvFrame.hwndTree, item);
        if (!c.boxOpen) {
            CloseBoxOnShelf(1);
            TvRestoreBoxStates();
            ASSERT_EQ(TreeView_GetSelection(g_tvFrame.hwndTree), item);
        }
        const std::wstring name = L"新 " + std::to_wstring(n);
        std::vector<std::wstring> others;
        {
            CreateDialogAnswer answer(name, {L"施工状況写真", L"施工中", L"", L"", L""}, true);
            SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 20076, 0);
            EXPECT_TRUE(answer.Answered());
            others = answer.Finish();
        }
        EXPECT_EQ(others, std::vector<std::wstring>{});
        ++n;
        ASSERT_EQ(g.nAbm, n);
        EXPECT_EQ(Album(c.at).szName, name);
        EXPECT_EQ(Range(1), std::make_pair(1, c.boxCount));
        EXPECT_EQ(Selected().nAbm, c.at) << "the new album is selected";
        std::wstring folder = Join(data_, std::to_wstring(c.at));
        EXPECT_EQ(AlbumXml(folder, 0), L"施工状況写真");
        EXPECT_EQ(AlbumXml(folder, 1), L"施工中");
        EXPECT_EQ(AlbumXml(folder, 4), L"") << "empty values are written";
    }

    // Cancel changes nothing.
    {
        CreateDialogAnswer answer(L"取消", {}, false);
        SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 20076, 0);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(g.nAbm, n);
}

// An open BOX that holds the bookshelf's last album: the new album made from one of its albums
// becomes the BOX's last album.
TEST_F(TreeCreateAlbum, AnOpenBoxEndingWithTheLastAlbumTakesTheNewOne)
{
    Open(3, 1, 2, true);
    g.bks.nPlanFlag = 0;
    OpenBoxOnShelf(1);
    TvRestoreBoxStates();
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    {
        CreateDialogAnswer answer(L"新", {L"施工状況写真", L"", L"", L"", L""}, true);
        SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 20076, 0);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(answer.Finish(), std::vector<std::wstring>{});
    }
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_STREQ(Album(3).szName, L"新");
    EXPECT_EQ(Range(1), std::make_pair(1, 3));
    EXPECT_EQ(Selected().nAbm, 3);
}

// An open BOX emptied meanwhile (its album moved out by another computer sharing the bookshelf)
// while its node is selected: the new album becomes its only album, at the BOX's place; the
// albums behind it move up by one.
TEST_F(TreeCreateAlbum, AnEmptyOpenBoxTakesTheNewAlbum)
{
    Open(3, 1, 1, true);
    g.bks.nPlanFlag = 0;
    OpenBoxOnShelf(1);
    TvRestoreBoxStates();
    TvSelectAlbumItem(1, TVK_BOX);
    HTREEITEM box = TreeView_GetSelection(g_tvFrame.hwndTree);
    ASSERT_TRUE(box);
    ASSERT_EQ(GetTvItemKind(box), TVK_BOX);
    WriteBox(1, L"箱", 1, 0, 1);
    InvalidateBoxCache();
    ASSERT_EQ(Range(1), std::make_pair(1, 0));
    {
        CreateDialogAnswer answer(L"新", {L"施工状況写真", L"", L"", L"", L""}, true);
        SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 20076, 0);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(answer.Finish(), std::vector<std::wstring>{});
    }
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_STREQ(Album(1).szName, L"新");
    EXPECT_STREQ(Album(2).szName, L"A1");
    EXPECT_EQ(Range(1), std::make_pair(1, 1));
    EXPECT_EQ(Selected().nAbm, 1);
}

// On a shared bookshelf the new album is shown marked as this computer's, as an album selected
// in the tree is.
TEST_F(TreeCreateAlbum, OnASharedBookshelfTheNewAlbumIsMarkedInUse)
{
    Open(2);
    g.bks.nPlanFlag = 0;
    const std::wstring netProf = Join(data_, L"NetProf.dat"), netWas = g.szNetProf;
    WriteEmptyIni(netProf);
    wcscpy(g.szNetProf, netProf.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    const int sharedWas = g.bShared;
    g.bShared = 1;
    {
        CreateDialogAnswer answer(L"共有", {L"", L"", L"", L"", L""}, true);
        SendMessageW(g_tvFrame.hwndFrame, WM_COMMAND, 20076, 0);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(answer.Finish(), std::vector<std::wstring>{});
    }
    shelftest::WaitCells();
    ASSERT_EQ(g.nAbm, 3);
    EXPECT_EQ(g_tvFrame.nSelAbm, 2);
    wchar_t v[64] = L"";
    GetPrivateProfileStringW(L"USEDABM", L"2", L"", v, 64, netProf.c_str());
    g.bShared = sharedWas;
    wcscpy(g.szNetProf, netWas.c_str());
    EXPECT_STREQ(v, L"PC-A");
}

} // namespace
