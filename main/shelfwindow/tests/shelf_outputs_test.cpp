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

namespace {

using namespace bkstest;

// Answers the boxes in turn with the scripted answers (the last one for any further box) and
// keeps their texts.
class ScriptedBoxes {
public:
    explicit ScriptedBoxes(std::vector<int> answers) : answers_(std::move(answers))
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~ScriptedBoxes() { Finish(); }
    std::vector<std::wstring> Finish()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    void Run()
    {
        while (!stop_) {
            HWND box = FindWindowW(L"#32770", nullptr);
            DWORD pid = 0;
            if (box) GetWindowThreadProcessId(box, &pid);
            if (box && pid == GetCurrentProcessId() && IsWindowVisible(box)) {
                Sleep(100);
                wchar_t text[512] = L"";
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                int answer;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    texts_.push_back(text);
                    answer = answers_[std::min(texts_.size(), answers_.size()) - 1];
                }
                PostMessageW(box, WM_COMMAND, WPARAM(answer), 0);
                for (int i = 0; i < 200 && IsWindow(box); ++i) Sleep(10);
            }
            Sleep(10);
        }
    }
    std::vector<int> answers_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::wstring> texts_;
    std::thread thread_;
};

const std::wstring kNotReady = L"この機能はまだ使用できません。";  // what the ledger printing says for now

class ShelfOutputs : public shelftest::ShelfFixture {
protected:
    HWND Open(int n)
    {
        for (int i = 0; i < n; ++i) MakeAlbum(i, (L"アルバム " + std::to_wstring(i + 1)).c_str(), 4);
        HWND hwnd = CreateBookshelfWindow(2);
        EXPECT_TRUE(hwnd);
        return hwnd;
    }
    std::vector<std::wstring> Print(HWND hwnd, std::vector<int> answers)
    {
        ScriptedBoxes boxes(std::move(answers));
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
    EXPECT_EQ(seen[1], kNotReady);
    EXPECT_TRUE(Begins(seen[2], Between(1, 3)));
    EXPECT_NE(seen[2].find(L"次のアルバムを印刷します。"), std::wstring::npos);
    EXPECT_EQ(seen[3], kNotReady);
    EXPECT_TRUE(Begins(seen[4], Between(2, 3)));
    EXPECT_EQ(seen[5], kNotReady);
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
// over the album or all albums as chosen (and says for now that it cannot run).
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
        EXPECT_EQ(r, 0);
        EXPECT_EQ(caption, button == IDCANCEL ? L"" : kNotReady);
    }
}

} // namespace
