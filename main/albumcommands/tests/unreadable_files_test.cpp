// Files that cannot be read, added to an album through the file dialog: the user is told which
// ones, in one box, and the album takes the others.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/album_profile_ops.h"
#include "shared/testing/real_input.h"
#include "shared/testing/utf8_text.h"
#include <commdlg.h>
#include <dlgs.h>
#include <atomic>

using namespace abmcmdtest;

namespace {

// The texts of the message boxes that come up until none has come for a while, each answered
// with a click on its first button.
std::vector<std::wstring> ClickBoxes(int quietMs)
{
    std::vector<std::wstring> texts;
    for (;;) {
        HWND box = testing_util::WaitForWindow([] {
            HWND h = testing_util::FindOurDialog(nullptr);
            return testing_util::Ready(h) && GetDlgItem(h, 0xFFFF) ? h : HWND(nullptr);
        }, quietMs);
        if (!box) return texts;
        Sleep(100);
        wchar_t text[2048] = L"";
        GetDlgItemTextW(box, 0xFFFF, text, 2048);
        texts.push_back(text);
        HWND button = GetDlgItem(box, IDOK) ? GetDlgItem(box, IDOK) : GetDlgItem(box, IDYES);
        if (button) testing_util::RealClick(button);
        testing_util::WaitGone(box, 10000);
    }
}

} // namespace

// Two photos held open by another program and one that can be read, chosen together in the
// dialog of 画像ファイルを読み込み: one box says that files cannot be read and names both, and
// the readable photo goes into the album.
TEST(UnreadableFiles, FilesThatCannotBeReadAreNamedTogetherInOneBox)
{
    Shelf shelf;
    wcscpy(g.szClsAlbum, L"C00TEST_unreadable");
    wcscpy(g.szClsAbmList, L"C00TEST_unreadablelist");
    const int i = shelf.AddAlbum(L"工事写真", 6);
    CopyFileW(Photo(L"camera.jpg").c_str(), (shelf.Folder(i) + L"\\P0.JPG").c_str(), FALSE);
    wcscpy(Shelf::Album(i).lpFrame[0].szFile, L"P0.JPG");
    Shelf::Album(i).lpFrame[0].nKind = 1;
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &Shelf::Album(i), 1), 1);
    HWND hwnd = Shelf::Album(i).hWnd;
    const std::wstring src = shelf.root / L"写真";
    CreateDirectoryW(src.c_str(), nullptr);
    for (const wchar_t *n : {L"A.JPG", L"B.JPG", L"C.JPG"}) CopyFileW(Photo(L"camera.jpg").c_str(), (src + L"\\" + n).c_str(), FALSE);
    // Held by another program that lets nobody read them.
    HANDLE held[2];
    for (int k = 0; k < 2; ++k) {
        held[k] = CreateFileW((src + (k ? L"\\B.JPG" : L"\\A.JPG")).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held[k], INVALID_HANDLE_VALUE);
    }
    wcscpy(g.szMyDocuments, src.c_str());
    std::vector<std::wstring> boxes;
    bool dialogSeen = false;
    std::atomic<bool> driven{false};
    testing_util::RunDriven(
        [&] {
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20022, 0), 0);
            // The insertion goes on by the album window's timer.
            for (DWORD t = GetTickCount(); !driven && GetTickCount() - t < 30000;) {
                MSG m;
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&m);
                    DispatchMessageW(&m);
                }
                Sleep(10);
            }
        },
        [&] {
            struct Done {
                std::atomic<bool> &flag;
                ~Done() { flag = true; }
            } done{driven};
            HWND d = testing_util::WaitForDialog(L"画像ファイルを読み込み", 20000);
            if (!d) return;
            dialogSeen = true;
            const wchar_t *names = L"\"A.JPG\" \"B.JPG\" \"C.JPG\"";
            SendMessageW(d, CDM_SETCONTROLTEXT, edt1, LPARAM(names));
            SetDlgItemTextW(d, cmb13, names);
            testing_util::RealClick(GetDlgItem(d, IDOK));
            boxes = ClickBoxes(3000);
        });
    for (HANDLE h : held) CloseHandle(h);
    ASSERT_TRUE(dialogSeen);
    ASSERT_FALSE(boxes.empty()) << "nothing was said of the files that cannot be read";
    const std::wstring &first = boxes[0];
    const std::string said = testing_util::Utf8Of(first);
    EXPECT_NE(first.find(L"読み込めないファイルが存在します。"), std::wstring::npos) << said;
    EXPECT_NE(first.find(src + L"\\A.JPG"), std::wstring::npos) << said;
    EXPECT_NE(first.find(src + L"\\B.JPG"), std::wstring::npos) << said;
    EXPECT_EQ(first.find(L"C.JPG"), std::wstring::npos) << "a readable file named: " << said;
    for (size_t k = 1; k < boxes.size(); ++k)
        EXPECT_EQ(boxes[k].find(L"読み込めないファイル"), std::wstring::npos) << "a second box of the same: " << testing_util::Utf8Of(boxes[k]);
    int pictures = 0;
    for (int k = 0; k < Shelf::Album(i).nNum; ++k) pictures += Shelf::Album(i).lpFrame[k].szFile[0] != 0;
    EXPECT_EQ(pictures, 2) << "the readable photo went into the album beside the one it had";
    DestroyWindow(hwnd);
}
