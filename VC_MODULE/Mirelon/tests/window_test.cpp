// The notice window, the progress window and the library's buttons, as real windows.
#include <gtest/gtest.h>
#include <functional>
#include "VC_MODULE/Mirelon/hv_info_dialog.h"
#include "VC_MODULE/Mirelon/hv_progress.h"
#include "VC_MODULE/Mirelon/resource.h"
#include "VC_MODULE/Mirelon/tests/service_fixture.h"

namespace {

std::function<void(HWND)> g_check;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM lp)
{
    wchar_t cls[32] = L"";
    GetClassNameW(hwnd, cls, 32);
    if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND *>(lp) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, LPARAM(&dlg));
    if (!dlg) return;
    KillTimer(nullptr, id);
    if (g_check) g_check(dlg);
    PostMessageW(dlg, WM_CLOSE, 0, 0);
}

// Runs the modal notice window over the cache and lets `check` look at it and use it.
void WithWindow(CHvInfoRequest &req, std::function<void(HWND)> check)
{
    g_check = std::move(check);
    SetTimer(nullptr, 0, 100, OnTimer);
    CHvInfoDialog(req, false, nullptr).DoModal();
    g_check = nullptr;
}

HWND Item(HWND dlg, int id)
{
    for (HWND pane = GetWindow(dlg, GW_CHILD); pane; pane = GetWindow(pane, GW_HWNDNEXT))
        if (HWND h = GetDlgItem(pane, id)) return h;
    return nullptr;
}

std::wstring Text(HWND h)
{
    wchar_t buf[2048] = L"";
    GetWindowTextW(h, buf, 2048);
    return buf;
}

std::string Ansi(const wchar_t *w)
{
    char buf[512];
    WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

std::vector<std::string> g_opened;
void Browser(const char *url) { g_opened.push_back(url); }

// Stores notices straight into the cache, as a fetch would.
void Store(CHvInfoRequest &req, const std::string &answer)
{
    for (int i = 0; i < CHvTagReader(answer).Count("information"); ++i) req.StoreNotice(answer, i);
}

struct CacheGuard {
    explicit CacheGuard(const char *p) : pcode(p) { svc::ClearCache(pcode); }
    ~CacheGuard() { svc::ClearCache(pcode); }
    std::string pcode;
};

// How a button shows its sign: the mean brightness of what it drew over the sign's ground and
// over the sign itself, the sign's 16 x 16 picture lying at `at` of its client area. Both
// are -1 when the picture has no ground or no sign.
struct SignLook {
    int ground = -1, sign = -1;
};

SignLook LookAtSign(HWND button, UINT iconId, POINT at)
{
    SignLook look;
    HICON icon = HICON(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON, 16, 16, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return look;
    // The mask: white where the picture lets the button show through.
    BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    DWORD mask[256] = {};
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmMask, 0, 16, mask, &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DestroyIcon(icon);
    UpdateWindow(button);
    HDC dc = GetDC(button);
    long sum[2] = {0, 0}, n[2] = {0, 0};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            COLORREF c = GetPixel(dc, at.x + x, at.y + y);
            int k = (mask[y * 16 + x] & 0xFFFFFF) ? 0 : 1;
            sum[k] += (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
            ++n[k];
        }
    ReleaseDC(button, dc);
    if (n[0]) look.ground = int(sum[0] / n[0]);
    if (n[1]) look.sign = int(sum[1] / n[1]);
    return look;
}

// Where a button without text centres its sign, and where one with text puts it.
POINT SignCentred(HWND button)
{
    RECT rc;
    GetClientRect(button, &rc);
    return POINT{(rc.right - 16) / 2, (rc.bottom - 16) / 2};
}
POINT SignBeforeText(HWND button)
{
    RECT rc;
    GetClientRect(button, &rc);
    return POINT{3, (rc.bottom - 16) / 2};
}

} // namespace

TEST(NoticeWindow, WithoutNoticesShowsTheEmptyText)
{
    CacheGuard guard("TEST-WIN-EMPTY");
    CHvInfoRequest req(guard.pcode.c_str(), "18.0.0.0");
    WithWindow(req, [](HWND dlg) {
        EXPECT_EQ(Text(Item(dlg, IDC_HV_TEXT)), L"\r\n\r\n\r\n\r\n\r\n　　　　　　　新しいお知らせはありません");
        // A plain multi-line box with a client edge, made read-only when the window opens.
        const LONG_PTR style = GetWindowLongPtrW(Item(dlg, IDC_HV_TEXT), GWL_STYLE);
        EXPECT_TRUE(style & ES_MULTILINE);
        EXPECT_TRUE(style & ES_READONLY);
        EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL));
        EXPECT_TRUE(GetWindowLongPtrW(Item(dlg, IDC_HV_TEXT), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(Text(Item(dlg, IDC_HV_COUNTER)), L"");
        EXPECT_FALSE(IsWindowEnabled(Item(dlg, IDC_HV_PREV)));
        EXPECT_FALSE(IsWindowEnabled(Item(dlg, IDC_HV_NEXT)));
        EXPECT_FALSE(IsWindowEnabled(Item(dlg, IDC_HV_DETAIL)));
        // The three disabled buttons still show their signs, greyed: the sign drawn darker
        // than the button's face around it, not one grey square.
        struct {
            const char *what;
            int id;
            UINT icon;
            POINT (*at)(HWND);
        } const buttons[] = {
            {"前へ", IDC_HV_PREV, IDI_HV_PREV, SignCentred},
            {"次へ", IDC_HV_NEXT, IDI_HV_NEXT, SignCentred},
            {"詳細情報を見る", IDC_HV_DETAIL, IDI_HV_INFO, SignBeforeText},
        };
        for (const auto &b : buttons) {
            SCOPED_TRACE(b.what);
            HWND button = Item(dlg, b.id);
            ASSERT_TRUE(button);
            const SignLook look = LookAtSign(button, b.icon, b.at(button));
            ASSERT_GE(look.ground, 0) << "the sign's picture has no ground of its own";
            ASSERT_GE(look.sign, 0);
            EXPECT_GT(look.ground - look.sign, 30) << "ground " << look.ground << ", sign " << look.sign;
        }
    });
}

TEST(NoticeWindow, PagesMarksReadOpensDetailsAndTogglesTheList)
{
    CacheGuard guard("TEST-WIN");
    CHvInfoRequest req(guard.pcode.c_str(), "18.0.0.0");
    std::string sep = Ansi(L"━");
    std::string answer;
    for (int no : {1, 2, 3}) {
        std::string url = no == 2 ? "http://detail.example/2" : "";
        answer += "<information><no>" + std::to_string(no) + "</no><sdate>2026/12/0" + std::to_string(no) +
                  "</sdate><edate>2099/01/01</edate><type>" + Ansi(L"お知らせ") + "</type><comment>" + Ansi(L"本文") +
                  std::to_string(no) + "\n" + sep + "\r\n" + Ansi(L"題名") + std::to_string(no) + "\r\nbody</comment><url>" +
                  url + "</url></information>";
    }
    Store(req, answer);
    ASSERT_EQ(req.NoticeCount(), 3);
    CHvInfoRequest::SetBrowserForTests(Browser);
    g_opened.clear();
    req.SetListShown(true);
    WithWindow(req, [&](HWND dlg) {
        EXPECT_EQ(Text(Item(dlg, IDC_HV_COUNTER)), L"1/3");
        EXPECT_NE(Text(Item(dlg, IDC_HV_TEXT)).find(L"本文1\r\n"), std::wstring::npos);  // LF shown as a line end
        EXPECT_EQ(Text(dlg), L"お知らせ情報( 2026/12/01 )");
        EXPECT_FALSE(IsWindowEnabled(Item(dlg, IDC_HV_PREV)));
        EXPECT_TRUE(IsWindowEnabled(Item(dlg, IDC_HV_NEXT)));
        HWND list = Item(dlg, IDC_HV_LIST);
        ASSERT_TRUE(list);
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
        wchar_t title[64] = L"";
        SendMessageW(list, LB_GETTEXT, 2, LPARAM(title));
        EXPECT_STREQ(title, L"題名3");
        SendMessageW(Item(dlg, IDC_HV_NEXT), BM_CLICK, 0, 0);
        EXPECT_EQ(Text(Item(dlg, IDC_HV_COUNTER)), L"2/3");
        EXPECT_TRUE(IsWindowEnabled(Item(dlg, IDC_HV_DETAIL)));
        SendMessageW(Item(dlg, IDC_HV_DETAIL), BM_CLICK, 0, 0);
        RECT before, after;
        GetWindowRect(dlg, &before);
        SendMessageW(Item(dlg, IDC_HV_TOGGLE), BM_CLICK, 0, 0);
        GetWindowRect(dlg, &after);
        EXPECT_LT(after.bottom - after.top, before.bottom - before.top);
        EXPECT_EQ(after.top, before.top);
        // The list's choice selects the notice.
        SendMessageW(list, LB_SETCURSEL, 2, 0);
        SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(IDC_HV_LIST, LBN_SELCHANGE), LPARAM(list));
        EXPECT_EQ(Text(Item(dlg, IDC_HV_COUNTER)), L"3/3");
        EXPECT_FALSE(IsWindowEnabled(Item(dlg, IDC_HV_NEXT)));
        // The settings switch.
        SendMessageW(GetParent(Item(dlg, IDC_HV_SETTINGS)), WM_COMMAND, IDM_HV_AUTO_OPEN, 0);
    });
    CHvInfoRequest::SetBrowserForTests(nullptr);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], "http://detail.example/2");
    EXPECT_FALSE(req.IsListShown());  // kept when the window closed
    EXPECT_TRUE(req.IsAutoOpen());
    // All three were read (1 and 3 by being shown, 2 by its detail page): gone at the next opening.
    CHvInfoRequest again(guard.pcode.c_str(), "18.0.0.0");
    EXPECT_EQ(again.NoticeCount(), 0);
}

TEST(NoticeWindow, OpensNoAddressThatAnotherWindowSends)
{
    CacheGuard guard("TEST-WIN-MSG");
    CHvInfoRequest req(guard.pcode.c_str(), "18.0.0.0");
    // A notice with a detail page stays unread until that page is opened.
    Store(req, "<information><no>5</no><sdate>2026/12/01</sdate><edate>2099/01/01</edate><type>t</type>"
               "<comment>c</comment><url>http://detail.example/5</url></information>");
    ASSERT_EQ(req.NoticeCount(), 1);
    CHvInfoRequest::SetBrowserForTests(Browser);
    g_opened.clear();
    static const char elsewhere[] = "http://elsewhere.example/";
    WithWindow(req, [&](HWND dlg) {
        // What the movie pane once passed on: any window of the desktop can send it.
        for (HWND to : {dlg, GetWindow(dlg, GW_CHILD), GetWindow(GetWindow(dlg, GW_CHILD), GW_HWNDNEXT)}) {
            SendMessageW(to, WM_USER + 100, WPARAM(elsewhere), 0);
            SendMessageW(to, WM_USER + 101, WPARAM(elsewhere), 0);
        }
    });
    CHvInfoRequest::SetBrowserForTests(nullptr);
    EXPECT_TRUE(g_opened.empty()) << (g_opened.empty() ? "" : g_opened[0]);
    long read = -1;
    EXPECT_TRUE(HvRegReadInt(req.CacheKey() + "\\5", nullptr, read));
    EXPECT_EQ(read, 0);
}

TEST(ProgressWindow, BarStepsAndStopGestures)
{
    HWND w = ProgressOpen(nullptr, 10, true);
    ASSERT_TRUE(w);
    EXPECT_FALSE(IsWindowVisible(w));
    ProgressShow(true);
    EXPECT_EQ(ProgressStep(25, "状態"), 1);
    EXPECT_EQ(ProgressView().position, 10u);  // beyond the total: a full bar
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 256, 76);
    SelectObject(dc, bmp);
    ProgressPaint(dc);
    EXPECT_EQ(GetPixel(dc, 240, 38), RGB(154, 154, 255));
    ProgressSetRange(0, true);
    ProgressPaint(dc);
    EXPECT_EQ(GetPixel(dc, 20, 38), RGB(214, 214, 255));  // no total: only the ground
    // A large download three quarters done: the bar ends at 7 + 178, whatever the byte counts.
    for (unsigned total : {40000000u, 4000000000u}) {
        ProgressSetRange(total, true);
        ProgressStep(total / 4 * 3, nullptr);
        ProgressPaint(dc);
        EXPECT_EQ(GetPixel(dc, 184, 38), RGB(154, 154, 255)) << total;
        EXPECT_EQ(GetPixel(dc, 186, 38), RGB(214, 214, 255)) << total;
    }
    DeleteDC(dc);
    DeleteObject(bmp);
    ReleaseDC(nullptr, screen);
    ProgressSetRange(100, false);
    // Another key is dropped; without stop by click a left press is no stop either.
    PostMessageW(w, WM_KEYDOWN, 'A', 0);
    ProgressStep(1, nullptr);
    EXPECT_FALSE(ProgressStopRequested());
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, w, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ProgressStep(2, nullptr);
    PeekMessageW(&m, w, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    EXPECT_FALSE(ProgressStopRequested());
    PostMessageW(w, WM_KEYDOWN, VK_ESCAPE, 0);
    ProgressStep(3, nullptr);
    EXPECT_TRUE(ProgressStopRequested());
    ProgressClearStop();
    EXPECT_FALSE(ProgressStopRequested());
    ProgressClose();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_TRUE(ProgressStopRequested());  // no window: stop
    EXPECT_EQ(ProgressStep(1, nullptr), 0);
}

TEST(HvButtons, ColoursIconsAndTexture)
{
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND check = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 5, 5, 16, 20, parent,
                                 HMENU(1126), nullptr, nullptr);
    HWND push = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 30, 5, 40, 28, parent, HMENU(1085), nullptr,
                                nullptr);
    {
        CHvButton toggle;
        toggle.Subclass(check);
        EXPECT_TRUE(toggle.IsCheckBoxMode());
        EXPECT_EQ(GetWindowLongPtrW(check, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        toggle.SetIcon(IDI_HV_UP, IDI_HV_DOWN);
        EXPECT_EQ(toggle.SetColor(4, RGB(1, 2, 3)), 3);
        toggle.SetCheck(false);
        HICON unchecked = toggle.CurrentIcon(false);
        toggle.SetCheck(true);
        HICON checked = toggle.CurrentIcon(true);
        EXPECT_TRUE(unchecked && checked);
        EXPECT_NE(unchecked, checked);  // 1047 while unchecked, 1048 while checked
        CHvTextureButton next;
        next.Subclass(push);
        next.SetFlat(false);
        next.MakeTexture(4, 8, 20, 5, RGB(55, 55, 255));
        const CHvDib &t = next.BaseTexture();
        ASSERT_EQ(t.Width(), 40);
        ASSERT_EQ(t.Height(), 28);
        // Dark at the bottom, light at the top.
        EXPECT_LT(int(t.Pixel(20, 27)), int(t.Pixel(20, 0)));
        EXPECT_FALSE(next.IsMouseOver());  // a 3-D button never shows the mouse-over look
    }
    DestroyWindow(parent);
}
