// The album import command on a cut-off transfer file, as a user goes through it: the file
// typed into the open dialog, each box answered with Enter. The import fails and leaves
// nothing behind: no new album on the shelf, no album folder.
#include <gtest/gtest.h>
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/albumcommands/abm_transfer_commands.h"
#include "main/storage/abm_export.h"
#include "main/storage/tests/progress_watcher.h"
#include "platform/PROG/prog.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/real_input.h"
#include <vector>

using namespace abmcmdtest;
using namespace testing_util;

namespace {

int AlbumFolders(const std::wstring &data)
{
    int n = 0;
    for (int i = 0; i < 64; ++i)
        if (GetFileAttributesW((data + L"\\" + std::to_wstring(i)).c_str()) != INVALID_FILE_ATTRIBUTES) ++n;
    return n;
}

HWND TopBoxOrDialog(const wchar_t *caption)
{
    for (HWND h = FindWindowW(L"#32770", caption); h; h = FindWindowExW(nullptr, h, L"#32770", caption))
        if (Ready(h)) return h;
    return nullptr;
}

TEST(AbmImportRefused, ACutOffFileLeavesNoNewAlbumBehind)
{
    Shelf s;
    const int idx = s.AddAlbum(L"着手前", 6);
    WritePicture(s.Folder(idx) + L"\\P1.BMP");
    wcscpy(Shelf::Album(idx).lpFrame[0].szFile, L"P1.BMP");
    Shelf::Album(idx).lpFrame[0].nKind = 1;
    wchar_t path[MAX_PATH];
    wcscpy(path, (s.root / L"cut.abm").c_str());
    ASSERT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(idx), 0, 0, 0), 1);
    std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 200u);
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(WriteBytes(path, bytes));
    const int albums = g.nAbm, folders = AlbumFolders(s.data);

    std::vector<std::wstring> boxes;
    int result = -1;
    const bool closedByUser = RunDriven([&] { result = ImportAlbumCmdProc(nullptr, nullptr); },
                                        [&] {
                                            HWND open = WaitForWindow([] { return TopBoxOrDialog(L"アルバムのバックアップを読み込み"); });
                                            if (!open) return;
                                            // The file name box has the focus when the dialog opens.
                                            BringToFront(open);
                                            Sleep(300);
                                            RealType(path);
                                            RealKey(VK_RETURN);
                                            WaitGone(open, 10000);
                                            for (int i = 0; i < 3; ++i) {
                                                HWND box = WaitForWindow(
                                                    [] {
                                                        HWND h = TopBoxOrDialog(nullptr);
                                                        return h && GetDlgItem(h, 0xFFFF) ? h : HWND(nullptr);
                                                    },
                                                    i < 2 ? 10000 : 1500);
                                                if (!box) break;
                                                wchar_t text[512] = L"";
                                                GetDlgItemTextW(box, 0xFFFF, text, 512);
                                                boxes.push_back(text);
                                                BringToFront(box);
                                                RealKey(VK_RETURN);
                                                WaitGone(box, 5000);
                                            }
                                        });
    EXPECT_TRUE(closedByUser) << "a dialog was left open";
    EXPECT_EQ(result, 0);
    // Asked whether to go on with the damaged file (Enter: yes), the read fails and is told,
    // then the command tells that it stops.
    ASSERT_EQ(boxes.size(), 3u) << "the refusal is told";
    EXPECT_EQ(boxes[0].find(L"このアルバムのバックアップはどこかに壊れている部分があります。"), 0u) << boxes[0];
    EXPECT_NE(boxes[1].find(L"アルバムのバックアップが壊れているか"), std::wstring::npos) << boxes[1];
    EXPECT_EQ(g.nAbm, albums) << "a refused import left an album on the shelf";
    EXPECT_EQ(AlbumFolders(s.data), folders) << "a refused import left an album folder";
    EXPECT_STREQ(Shelf::Album(idx).szName, L"着手前");
}

// The user stops the import in its progress window: the import is undone, the new album goes
// again, the files after it are not read, and no box calls the stop a failure.
TEST(AbmImportRefused, AnImportTheUserStopsIsNotToldAsAFailure)
{
    Shelf s;
    const int idx = s.AddAlbum(L"着手前", 1200);
    ASSERT_GE(idx, 0);
    for (int k = 0; k < Shelf::Album(idx).nNum; ++k) {
        const std::wstring name = L"P" + std::to_wstring(k) + L".BMP";
        WritePicture(s.Folder(idx) + L"\\" + name);
        wcscpy(Shelf::Album(idx).lpFrame[k].szFile, name.c_str());
        Shelf::Album(idx).lpFrame[k].nKind = 1;
    }
    wchar_t path[MAX_PATH];
    wcscpy(path, (s.root / L"many.abm").c_str());
    ASSERT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(idx), 0, 0, 0), 1);
    const int albums = g.nAbm, folders = AlbumFolders(s.data);

    int result = -1;
    std::vector<std::wstring> told;
    {
        // 中止 is clicked as a user clicks it, from the watcher's thread while the import runs.
        storagetest::ProgressWatcher watcher([](HWND w) { testing_util::RealClick(GetDlgItem(w, IDC_PROG_ABORT)); });
        testing_util::BoxAnswerer boxes(IDOK);
        result = ImportAbmFiles(nullptr, -1, {path, path});
        ASSERT_TRUE(watcher.Finish()) << "the progress window was shown";
        told = boxes.Finish();
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
    EXPECT_EQ(g.nAbm, albums) << "the stopped import left an album on the shelf";
    EXPECT_EQ(AlbumFolders(s.data), folders) << "the stopped import left an album folder";
}

} // namespace
