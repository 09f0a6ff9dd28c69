// A camera's memory card through the system's TWAIN manager and source: the camera library's
// mass-storage camera serves the card that camera_card.sh mounted, the manager's selection dialog
// and the source's own window are answered as a user answers them, and the card's pictures come
// into the album one per frame.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "platform/Devices/devices.h"

using namespace abmcmdtest;

namespace {

// The card's folder as the programs see it.
std::wstring CardFolder()
{
    const char *card = getenv("ORV_CAMERA_CARD");
    if (!card || !*card) return L"";
    std::wstring out = L"Z:";
    for (const char *p = card; *p; ++p) out += *p == '/' ? L'\\' : wchar_t(static_cast<unsigned char>(*p));
    return out;
}

// The sources the system's manager lists.
int CountSources()
{
    DSMENTRYPROC entry = DevLoadTwainManager();
    if (!entry) return 0;
    TW_IDENTITY app = {};
    app.ProtocolMajor = 2;
    app.SupportedGroups = DG_CONTROL | DG_IMAGE;
    strcpy(app.ProductName, "camera test");
    HWND parent = GetDesktopWindow();
    int n = 0;
    if (entry(&app, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent) == TWRC_SUCCESS) {
        TW_IDENTITY src = {};
        for (TW_UINT16 msg = 0x0004; entry(&app, nullptr, DG_CONTROL, DAT_IDENTITY, msg, &src) == TWRC_SUCCESS; msg = 0x0005)
            ++n;
        entry(&app, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent);
    }
    DevUnloadTwainManager();
    return n;
}

// Answers the dialogs of this process as a user would: the manager's choice of source with the
// first source, the camera source's window with its button that takes every picture, and any
// message box with OK (its text kept).
struct DialogAnswerer {
    std::atomic<bool> stop{false};
    std::vector<std::wstring> boxes;
    int sourceWindows = 0, choices = 0;
    std::thread t;
    DialogAnswerer()
        : t([this] {
              std::vector<HWND> seen;
              DWORD firstSeen = 0;
              while (!stop) {
                  for (HWND h = nullptr; (h = FindWindowExW(nullptr, h, L"#32770", nullptr));) {
                      DWORD pid = 0;
                      GetWindowThreadProcessId(h, &pid);
                      if (pid != GetCurrentProcessId() || !IsWindowVisible(h) ||
                          std::find(seen.begin(), seen.end(), h) != seen.end())
                          continue;
                      HWND list = FindWindowExW(h, nullptr, L"SysListView32", nullptr);
                      // The camera source reads the card after its window shows and lists nothing
                      // a test could wait for; its button that takes every picture is pressed once
                      // a user could have seen them.
                      if (list) {
                          if (!firstSeen) firstSeen = GetTickCount();
                          if (GetTickCount() - firstSeen < 5000) continue;
                      }
                      seen.push_back(h);
                      if (list) {
                          ++sourceWindows;
                          PostMessageW(h, WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), LPARAM(GetDlgItem(h, 1002)));
                      } else if (HWND sources = FindWindowExW(h, nullptr, L"ListBox", nullptr)) {
                          ++choices;
                          SendMessageW(sources, LB_SETCURSEL, 0, 0);
                          PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(h, IDOK)));
                      } else if (!GetDlgItem(h, 0xFFFF)) {
                          PostMessageW(h, WM_COMMAND, IDOK, 0);   // the album's name: as it stands
                      } else {
                          wchar_t text[512] = L"", title[256] = L"";
                          GetWindowTextW(GetDlgItem(h, 0xFFFF), text, 512);
                          GetWindowTextW(h, title, 256);
                          boxes.push_back(std::wstring(title) + L": " + text);
                          PostMessageW(h, WM_COMMAND, IDOK, 0);
                      }
                  }
                  Sleep(30);
              }
          })
    {
    }
    ~DialogAnswerer()
    {
        stop = true;
        t.join();
    }
};

} // namespace

TEST(CameraIntake, TheCardsPicturesComeInThroughTheSystemsSource)
{
    const std::wstring card = CardFolder();
    if (card.empty()) GTEST_SKIP() << "no memory card: camera_card.sh could not make a mount namespace";
    if (!DevHasSystemTwainManager()) GTEST_SKIP() << "the system has no TWAIN manager";
    if (CountSources() == 0) GTEST_SKIP() << "the TWAIN manager lists no source for the card";

    Shelf shelf;
    const int a = shelf.AddAlbum(L"カメラ");
    shelf.PutPicture(a, 0, L"KEEP.JPG");
    SaveAlbumProfile(&Shelf::Album(a), 1, 0, 1);
    int result = 0;
    {
        DialogAnswerer answer;
        result = AcquireTwainCmdProc(nullptr, &Shelf::Album(a), 1);
        EXPECT_EQ(answer.choices, 1) << "the manager lets the user choose the source";
        EXPECT_EQ(answer.sourceWindows, 1) << "the source showed its own window";
        for (const std::wstring &box : answer.boxes) ADD_FAILURE() << "a message: " << testing::PrintToString(box);
    }
    EXPECT_EQ(result, 1);
    // The first picture opened the album's window; closing it writes the album.
    ASSERT_TRUE(Shelf::Album(a).hWnd) << "the pictures came in without the album's window";
    SendMessageW(Shelf::Album(a).hWnd, WM_CLOSE, 0, 0);
    ASSERT_FALSE(Shelf::Album(a).hWnd);
    std::vector<std::wstring> got = ProfileNames(shelf.Folder(a));
    ASSERT_EQ(got.size(), 4u) << "one frame per picture of the card after the album's own";
    EXPECT_EQ(got[0], L"KEEP.JPG");
    got.erase(got.begin());
    for (const std::wstring &name : got) {
        int w = 0, h = 0;
        EXPECT_TRUE(GetImageSize((shelf.Folder(a) + L"\\" + name).c_str(), &w, &h)) << name;
        EXPECT_EQ(w, 64) << name;
        EXPECT_EQ(h, 48) << name;
    }
}
