// The bookshelf selection tree as the export wizard and the main program show it: the export
// mode with its construction item, every bookshelf with locked, shared and protected items,
// the password dialog, and the progress dialog of the photo-database fill.
#include <commctrl.h>
#include <cstdio>
#include <thread>
#include "shared/testing/screens.h"
#include "VC_MODULE/Tremmel/tests/tremmel_fixture.h"

using namespace tremmel_test;

namespace {

} // namespace

int wmain()
{
    TremmelDll &dll = TremmelDll::Get();
    if (!dll.create) {
        orvtest::Log(L"tremmel_screens: no Tremmel.dll\n");
        return 1;
    }
    int failures = 0;
    DataRoot root;
    const std::wstring d0 = root.AddBks(0, L"東橋工事（第１期）");
    root.AddAlbum(d0, 0, L"着手前", Photos(40));
    root.AddAlbum(d0, 1, L"掘削工", Photos(40));
    root.AddAlbum(d0, 2, L"旧形式のアルバム", {}, 0, true);
    root.AddAlbum(d0, 3, L"床掘り", Photos(40));
    root.AddAlbum(d0, 4, L"完成", Photos(3));
    root.AddBox(d0, 1, L"土工", 1, 3);
    const std::wstring d1 = root.AddBks(1, L"東橋工事（第２期）");
    root.AddAlbum(d1, 0, L"橋台工", Photos(2));
    root.AddBks(2, L"鍵のかかった本棚", 16, L"K-1", L"", L"01430041");
    root.AddBks(3, nullptr);

    Host host;
    SetWindowTextW(host.hwnd, L"本棚の選択");
    if (dll.create(root.dir.path.c_str(), 0, std::vector<int32_t>{0, 4}.data(), 2, 10, 10, 500, 420, host.hwnd, 0) != 1) ++failures;
    orvtest::PumpFor(500);
    if (!orvtest::SaveWindowPng(host.hwnd, L"tremmel_export_mode")) ++failures;

    if (dll.create(root.dir.path.c_str(), 0, nullptr, 0, 10, 10, 500, 420, host.hwnd, 1) != 1) ++failures;
    HWND tree = TreeOf(host.hwnd);
    for (HTREEITEM b = TreeView_GetRoot(tree); b; b = TreeView_GetNextSibling(tree, b)) TreeView_Expand(tree, b, TVE_EXPAND);
    orvtest::PumpFor(500);
    if (!orvtest::SaveWindowPng(host.hwnd, L"tremmel_all_bookshelves")) ++failures;

    // The password dialog, from a click on the locked bookshelf's check box.
    HTREEITEM locked = TreeView_GetNextSibling(tree, TreeView_GetNextSibling(tree, TreeView_GetRoot(tree)));
    RECT rc;
    memcpy(&rc, &locked, sizeof(HTREEITEM));  // the item goes in the rectangle
    SendMessageW(tree, TVM_GETITEMRECT, TRUE, LPARAM(&rc));
    bool shot = false;
    std::thread answer([&] {
        HWND dlg = orvtest::WaitForWindow(L"#32770", L"パスワードの入力", 10000);
        if (!dlg) return;
        SetDlgItemTextW(dlg, 1011, L"abc");
        Sleep(300);
        shot = orvtest::SaveWindowPng(dlg, L"tremmel_password");
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    for (int x = rc.left - 1; x > 0; --x) {
        TVHITTESTINFO hit{{x, (rc.top + rc.bottom) / 2}};
        if (TreeView_HitTest(tree, &hit) == locked && (hit.flags & TVHT_ONITEMSTATEICON)) {
            orvtest::ClickAt(tree, x, hit.pt.y);
            break;
        }
    }
    for (int i = 0; i < 100 && !shot; ++i) orvtest::PumpFor(100);
    answer.join();
    if (!shot) ++failures;

    // The progress of the fill, caught while it reads the second album.
    if (dll.create(root.dir.path.c_str(), 0, std::vector<int32_t>{0, 1, 3, 4}.data(), 4, 10, 10, 500, 420, host.hwnd, 0) != 1)
        ++failures;
    dll.photoMdb();
    HWND prog = nullptr;
    for (int i = 0; i < 3000; ++i) {
        orvtest::PumpFor(5);
        prog = FindWindowW(L"#32770", L"処理中");
        wchar_t text[128] = L"";
        if (prog) GetDlgItemTextW(prog, 1003, text, 128);
        if (text[0]) break;
        prog = nullptr;
    }
    // The dialog lies over the tree, on top: the host's picture from the screen shows both.
    const bool saved = prog && orvtest::SaveWindowPng(host.hwnd, L"tremmel_fill_progress");
    if (!saved) {

        orvtest::Log(L"tremmel_screens: no progress dialog\n");
        ++failures;
    }
    if (host.WaitForCompletion() <= 0) {
        orvtest::Log(L"tremmel_screens: the fill wrote nothing\n");
        ++failures;
    }
    dll.destroy();
    if (failures) orvtest::Log(L"tremmel_screens: %d failures\n", failures);
    return failures;
}
