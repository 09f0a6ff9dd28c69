// Saving an album's pictures into a chosen folder through the shell's folder browser, the
// web-page plug-in, and the slide show of an album without pictures.
#include <gtest/gtest.h>
#include <functional>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include <shlobj.h>
#include <commctrl.h>
#include <deque>

using namespace abmcmdtest;

namespace {

// Answers the folder browser with the next folder of its list (Cancel when none is left) and
// every message box with Yes, keeping the boxes' texts.
struct FolderBrowserUser {
    // Taken from the front, one per browser shown. An empty string in the list would act like
    // Cancel, since Answer tells the two cases apart only by an empty name.
    std::deque<std::wstring> folders;
    std::vector<std::wstring> texts;
    int browsers = 0;
    // Guards folders, texts and browsers, which the answering thread changes while the test may be
    // reading them; the tests lock it because that thread runs until the destructor.
    std::mutex m;
    std::atomic<bool> stop{false};
    std::thread t;
    // It is called on the answering thread without the lock held.
    std::function<void(const std::wstring &)> onText;  // runs before a message box is answered
    explicit FolderBrowserUser(std::deque<std::wstring> f, std::function<void(const std::wstring &)> before = {})
        : folders(std::move(f)), onText(std::move(before))
    {
        // Started in the body, not in the initializer list: onText is declared after t, so only
        // here are all the members the thread uses constructed.
        t = std::thread([this] {
            while (!stop) {
                // This class is shared by the dialogs of every process, so the owner's process id
                // is compared before anything is answered.
                HWND box = FindWindowW(L"#32770", nullptr);
                DWORD pid = 0;
                if (box) GetWindowThreadProcessId(box, &pid);
                if (box && pid == GetCurrentProcessId() && IsWindowVisible(box)) {
                    Sleep(50);
                    Answer(box);
                    // The answer is only posted, so the box may still be up when Answer returns.
                    // Waiting up to 5 s (500 times 10 ms) for it to go keeps the same box from
                    // being answered and counted twice.
                    for (int w = 0; w < 500 && IsWindow(box) && IsWindowVisible(box) && !stop; ++w) Sleep(10);
                }
                Sleep(10);
            }
        });
    }
    // Looks among the box's direct children first, then one level below them, and returns null
    // when neither level holds a tree.
    static HWND FindTree(HWND box)
    {
        HWND tree = FindWindowExW(box, nullptr, L"SysTreeView32", nullptr);
        for (HWND c = FindWindowExW(box, nullptr, nullptr, nullptr); !tree && c; c = FindWindowExW(box, c, nullptr, nullptr))
            tree = FindWindowExW(c, nullptr, L"SysTreeView32", nullptr);
        return tree;
    }
    void Answer(HWND box)
    {
        // The browser may show before its tree is made: a box without its text is waited for.
        HWND tree = FindTree(box);
        // Ends as soon as either a tree or the text control (id 0xFFFF) exists, or after about 2
        // s; which of the two was found decides between browser and message box below.
        for (int k = 0; !tree && !GetDlgItem(box, 0xFFFF) && k < 200 && !stop; ++k) {
            Sleep(10);
            tree = FindTree(box);
        }
        if (!tree) {
            wchar_t text[1024] = L"";
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            if (onText) onText(text);
            std::lock_guard<std::mutex> lock(m);
            texts.push_back(text);
            // A box without a Yes button gets OK. The text is stored before the answer is posted,
            // so it is already in the list when the command under test goes on.
            PostMessageW(box, WM_COMMAND, GetDlgItem(box, IDYES) ? IDYES : IDOK, 0);
            return;
        }
        std::wstring folder;
        {
            std::lock_guard<std::mutex> lock(m);
            ++browsers;
            if (!folders.empty()) folder = folders.front(), folders.pop_front();
        }
        if (folder.empty()) {
            PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // The tree shows only the last part of a path, so for a folder ending in "\出力" the
        // selected item is compared with "出力".
        std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
        // The selection is asked for again every 20 ms until the tree's selected item bears the
        // folder's name, at most 1000 times; OK before that could confirm another folder. The
        // item's text can be read into a local buffer because the tree belongs to this process.
        for (int k = 0; k < 1000 && !stop; ++k) {
            SendMessageW(box, BFFM_SETSELECTIONW, TRUE, LPARAM(folder.c_str()));
            HTREEITEM item = TreeView_GetSelection(tree);
            wchar_t text[MAX_PATH] = L"";
            TVITEMW tv = {};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = text;
            tv.cchTextMax = MAX_PATH;
            if (item && TreeView_GetItem(tree, &tv) && name == text) break;
            Sleep(20);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    ~FolderBrowserUser()
    {
        // Set before the join: the thread's outer loop and its waits all test this flag, and the
        // join would not return without it.
        stop = true;
        t.join();
    }
};

std::wstring ReadUtf8(const std::wstring &path)
{
    std::string s = testing_util::ReadString(path);
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    // An empty file, or one holding only the byte order mark, gives n = 0 and an empty string.
    if (n) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), &w[0], n);
    return w;
}

TEST(AbmOutput, PicturesAreSavedIntoTheChosenFolderNeverIntoTheBookshelfsData)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"現場");
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 3, L"P3.JPG");
    // PutPicture wrote only placeholder bytes under this name; they are replaced by a real JPEG.
    // Frames 0 and 3 are filled, so the saving also has to pass over empty frames between
    // pictures.
    WritePicture(shelf.Folder(i) + L"\\P0.JPG");
    WritePicture(shelf.Folder(i) + L"\\P3.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    std::wstring out = shelf.root / L"出力";
    CreateDirectoryW(out.c_str(), nullptr);
    // Takes the name P0.JPG in the target beforehand, which makes the album's own P0.JPG come out
    // as P0(2).JPG while P3.JPG keeps its name.
    WriteFile(out + L"\\P0.JPG", "there before");
    {
        // A folder of the bookshelf's data first: the browser simply comes again.
        FolderBrowserUser user({shelf.Folder(i), out});
        EXPECT_EQ(SaveAbmImagesCmdProc(nullptr, &Shelf::Album(i)), 1);
        std::lock_guard<std::mutex> lock(user.m);
        EXPECT_EQ(user.browsers, 2);
        // Four boxes for two browsers: the album's own folder brings up no box, and the question,
        // the renaming, the offer to hide that message and the closing word all belong to the
        // second choice. The assertion also protects the indexing below.
        ASSERT_EQ(user.texts.size(), 4u);
        EXPECT_NE(user.texts[0].find(L"保存先として"), std::wstring::npos) << user.texts[0];
        EXPECT_NE(user.texts[0].find(L"保存先として " + out + L" が選択されました。"), std::wstring::npos)
            << "the chosen folder is named in the question: " << user.texts[0];
        // The picture whose name was taken says under which name it was saved.
        EXPECT_EQ(user.texts[1], L"P0.JPG は P0(2).JPG として保存されます。");
        EXPECT_NE(user.texts[2].find(L"今後、このメッセージを表示しますか。"), std::wstring::npos);
        EXPECT_EQ(user.texts[3], L"アルバム内の画像を一括保存しました。");
    }
    EXPECT_EQ(Shelf::Album(i).lpFrame, nullptr) << "the frames read for the command are released";
    EXPECT_TRUE(Exists(out + L"\\P3.JPG"));
    EXPECT_TRUE(Exists(out + L"\\P0(2).JPG")) << "a file of the same name stays";
    wchar_t saved[MAX_PATH] = L"";
    // The accepted folder is remembered in the bookshelf's settings, not the refused one that was
    // chosen first.
    GetPrivateProfileStringW(L"common", L"SaveSelDir", L"", saved, MAX_PATH, g.szBksProf);
    EXPECT_EQ(std::wstring(saved), out);
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"SelDirFmt", -1, g.szBksProf), 0u);

    // Cancelled: nothing more is written; an album without pictures is refused at once.
    {
        // With no folder listed the browser is cancelled. The command still answers 1, so the
        // missing boxes are what tell a cancel from a finished saving.
        FolderBrowserUser user({});
        EXPECT_EQ(SaveAbmImagesCmdProc(nullptr, &Shelf::Album(i)), 1);
        std::lock_guard<std::mutex> lock(user.m);
        EXPECT_EQ(user.browsers, 1);
        EXPECT_TRUE(user.texts.empty());
    }
    int empty = shelf.AddAlbum(L"空");
    SaveAlbumProfile(&Shelf::Album(empty), 1, 0, 1);
    // 0 selects the saving command, 20110 is handed to the slide show; both must refuse the empty
    // album with the same single message.
    for (int cmd : {0, 20110}) {
        BoxAnswerer boxes;
        EXPECT_EQ(cmd ? SlideShowCmdProc(nullptr, &Shelf::Album(empty), cmd) : SaveAbmImagesCmdProc(nullptr, &Shelf::Album(empty)), 1);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"このアルバムには利用できる画像が1枚もありません。");
    }
}

// The chosen folder is gone by the time the pictures are copied: the failure is told, the
// command does not say the pictures were saved, and it answers the failure.
TEST(AbmOutput, APictureThatCannotBeSavedStopsTheSavingWithAWord)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"現場");
    shelf.PutPicture(i, 0, L"P0.JPG");
    WritePicture(shelf.Folder(i) + L"\\P0.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    const std::wstring out = shelf.root / L"消える";
    CreateDirectoryW(out.c_str(), nullptr);
    int result = -1;
    std::vector<std::wstring> texts;
    {
        // The folder is removed while the question is still open, because the callback runs before
        // Yes is posted. It was therefore valid when chosen and is gone before copying starts.
        // RemoveDirectoryW succeeds only on an empty folder, which this one is.
        FolderBrowserUser user({out}, [&](const std::wstring &text) {
            if (text.find(L"保存先として") != std::wstring::npos) RemoveDirectoryW(out.c_str());
        });
        result = SaveAbmImagesCmdProc(nullptr, &Shelf::Album(i));
        std::lock_guard<std::mutex> lock(user.m);
        // Copied out under the lock, as the list ends with user at the close of this block.
        texts = user.texts;
    }
    EXPECT_EQ(result, 0);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find(L"P0.JPG"), std::wstring::npos) << texts[1];
    EXPECT_NE(texts[1].find(L"作成に失敗しました"), std::wstring::npos) << texts[1];
    for (const auto &t : texts) EXPECT_EQ(t.find(L"一括保存しました"), std::wstring::npos) << t;
}

TEST(AbmOutput, TheWebPagePluginGetsTheAlbumAndWithoutItNothingHappens)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"ホームページ");
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 1, L"P1.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    std::wstring plugins = shelf.install + L"\\Plugin";
    CreateDirectoryW(plugins.c_str(), nullptr);
    {
        BoxAnswerer boxes;
        // The plug-in folder exists but is empty, so the answer is 0; the same call answers 1 once
        // the file is in place.
        EXPECT_EQ(ExportWebPageCmdProc(nullptr, &Shelf::Album(i)), 0);
        EXPECT_EQ(boxes.Count(), 0) << "no message without the plug-in";
    }
    // The path of the test plug-in is built from the starting folder, which is restored after each
    // call in case the command changed it.
    SetCurrentDirectoryW(here);
    ASSERT_TRUE(CopyFileW((std::wstring(here) + L"\\test_plugins\\test_plugin_0.plg").c_str(),
                          (plugins + L"\\Tressim.plg").c_str(), FALSE));
    EXPECT_EQ(ExportWebPageCmdProc(nullptr, &Shelf::Album(i)), 1);
    SetCurrentDirectoryW(here);
    std::wstring called = ReadUtf8(plugins + L"\\called.txt");
    // count=6 is the number of frames AddAlbum makes by default, not the two pictures put in.
    EXPECT_NE(called.find(L"type=1 name=ホームページ count=6 index=0 inst=1 load=1 show=1"), std::wstring::npos) << called;
    EXPECT_EQ(Shelf::Album(i).lpFrame, nullptr) << "the frames read for the plug-in are released";
}

} // namespace
