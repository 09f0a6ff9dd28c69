#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "shared/testing/program_folder.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

LRESULT TestMsgUser(HWND, UINT, WPARAM wp, LPARAM) { return LRESULT(wp * 2); }
LRESULT TestMsgSetText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Handled, but hands on to the default so the text is still stored.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 7);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

const MSG_HANDLER s_testHandlers[] = {
    {WM_USER + 5, TestMsgUser},
    {WM_SETTEXT, TestMsgSetText},
    {0, nullptr},
};

} // namespace

TEST(TableWndProc, CallsTheHandlerOfTheMessageElseTheDefault)
{
    WNDCLASSEXW wc = {};
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TAVRELON_TABLE_TEST";
    ASSERT_NE(RegisterTableClass(wc, s_testHandlers), 0);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 21, 0), 42);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 6, 21, 0), 0);  // not in the table
    SetWindowTextW(hwnd, L"本棚");
    wchar_t text[16] = L"";
    GetWindowTextW(hwnd, text, 16);
    EXPECT_STREQ(text, L"本棚");
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), 7);
    DestroyWindow(hwnd);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

// Windows of a class registered, unregistered and registered again (as every test fixture does)
// keep their one slot: a class registered after a hundred such rounds is still walked.
TEST(TableWndProc, AClassRegisteredAgainKeepsItsSlot)
{
    WNDCLASSEXW wc = {};
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TAVRELON_TABLE_AGAIN_TEST";
    for (int round = 0; round < 100; ++round) {
        ASSERT_NE(RegisterTableClass(wc, s_testHandlers), 0) << "round " << round;
        ASSERT_TRUE(UnregisterClassW(wc.lpszClassName, wc.hInstance));
    }
    wc.lpszClassName = L"TAVRELON_TABLE_AFTER_TEST";
    ASSERT_NE(RegisterTableClass(wc, s_testHandlers), 0);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 21, 0), 42);
    DestroyWindow(hwnd);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

namespace {

bool HoldUser7(UINT msg) { return msg == WM_USER + 7; }
bool AnswerUser9(HWND, UINT msg, WPARAM wp, LPARAM, LRESULT *pResult)
{
    if (msg != WM_USER + 9) return false;
    *pResult = LRESULT(wp + 1);
    return true;
}
const MSG_HANDLER s_holdHandlers[] = {
    {WM_USER + 5, TestMsgUser},
    {WM_USER + 7, TestMsgUser},
    {0, nullptr},
};

} // namespace

// A class's held-back messages reach neither its table nor its fallback; the fallback answers
// what the table has no handler for. Held messages go to the default procedure or get 0.
TEST(TableWndProc, HoldsBackWhatTheClassHoldsAndAsksTheFallbackAfterTheTable)
{
    for (bool toDefault : {true, false}) {
        WNDCLASSEXW wc = {};
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TAVRELON_TABLE_HOLD_TEST";
        ASSERT_NE(RegisterTableClass(wc, TABLE_CLASS{s_holdHandlers, HoldUser7, toDefault, AnswerUser9}), 0);
        HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 21, 0), 42);
        EXPECT_EQ(SendMessageW(hwnd, WM_USER + 7, 21, 0), 0);  // held back
        EXPECT_EQ(SendMessageW(hwnd, WM_USER + 9, 21, 0), 22);  // the fallback's
        EXPECT_EQ(SendMessageW(hwnd, WM_USER + 8, 21, 0), 0);
        DestroyWindow(hwnd);
        UnregisterClassW(wc.lpszClassName, wc.hInstance);
    }
}

// The mouse is held back exactly while a command-sheet command is on its way.
TEST(TableWndProc, MouseIsHeldWhileASheetCommandIsPending)
{
    const int saved = g.bMenuSheetCmdPending;
    struct Restore {
        int v;
        ~Restore() { g.bMenuSheetCmdPending = v; }
    } restore{saved};
    g.bMenuSheetCmdPending = 1;
    EXPECT_TRUE(MouseWhileSheetCommandPending(WM_MOUSEMOVE));
    EXPECT_TRUE(MouseWhileSheetCommandPending(WM_LBUTTONDOWN));
    EXPECT_TRUE(MouseWhileSheetCommandPending(WM_MOUSEWHEEL));
    EXPECT_FALSE(MouseWhileSheetCommandPending(WM_KEYDOWN));
    EXPECT_FALSE(MouseWhileSheetCommandPending(WM_COMMAND));
    g.bMenuSheetCmdPending = 0;
    EXPECT_FALSE(MouseWhileSheetCommandPending(WM_MOUSEMOVE));
}

TEST(BlackboardReader, TheStartUpsReaderLibraryIsLoadedWhenFirstAskedFor)
{
    const GLOBAL_DATA saved = g;
    g.hLumetra = nullptr;
    g.pfnLumetra = nullptr;
    g.bLumetraPending = 0;
    EXPECT_EQ(BlackboardReader(), nullptr);  // nothing was left to load
    EXPECT_EQ(g.hLumetra, nullptr);
    g.bLumetraPending = 1;
    const LUMETRA_PROC reader = BlackboardReader();
    ASSERT_NE(g.hLumetra, nullptr) << "Lumetra.dll was not loaded";
    EXPECT_EQ(reinterpret_cast<FARPROC>(reader), GetProcAddress(g.hLumetra, "Lumetra"));
    EXPECT_NE(reader, nullptr);
    EXPECT_EQ(g.bLumetraPending, 0);
    const HMODULE loaded = g.hLumetra;
    EXPECT_EQ(BlackboardReader(), reader);
    EXPECT_EQ(g.hLumetra, loaded) << "loaded again";
    FreeLibrary(loaded);
    g = saved;
}

// The program's cursors are read from its resources when first asked for, once; one set by hand
// is kept; the viewer's move cursors are its copy cursors.
TEST(ProgramCursor, IsReadOnFirstUseFromTheProgramsResources)
{
    HMODULE program = LoadLibraryExW((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    const HINSTANCE keptInst = g.hInst;
    const int keptViewer = g.bViewer;
    HCURSOR kept[CUR_COUNT];
    memcpy(kept, g.hCursor, sizeof kept);
    memset(g.hCursor, 0, sizeof g.hCursor);
    g.hInst = program;
    g.bViewer = 0;

    EXPECT_TRUE(ProgramCursorsPresent());
    for (HCURSOR c : g.hCursor) EXPECT_EQ(c, nullptr) << "nothing is read before it is used";
    const HCURSOR hand = ProgramCursor(CUR_HAND);
    EXPECT_TRUE(hand);
    EXPECT_EQ(g.hCursor[CUR_HAND], hand);
    EXPECT_EQ(ProgramCursor(CUR_HAND), hand);
    EXPECT_EQ(g.hCursor[CUR_HAND2], nullptr) << "only the one asked for";
    EXPECT_NE(ProgramCursor(CUR_DRAGMOVE), ProgramCursor(CUR_DRAGCOPY));
    EXPECT_TRUE(ProgramCursor(CUR_FLIP));
    EXPECT_EQ(ProgramCursor(CUR_COUNT), nullptr);
    EXPECT_EQ(ProgramCursor(-1), nullptr);

    memset(g.hCursor, 0, sizeof g.hCursor);
    g.bViewer = 1;
    EXPECT_EQ(ProgramCursor(CUR_DRAGMOVE), ProgramCursor(CUR_DRAGCOPY));
    EXPECT_EQ(ProgramCursor(CUR_DRAGMOVE2), ProgramCursor(CUR_DRAGCOPY2));
    const HCURSOR own = LoadCursorW(nullptr, IDC_HELP);
    g.hCursor[CUR_ZOOM0] = own;
    EXPECT_EQ(ProgramCursor(CUR_ZOOM0), own) << "one set by hand is kept";

    // The test program itself holds none of them.
    g.hInst = GetModuleHandleW(nullptr);
    EXPECT_FALSE(ProgramCursorsPresent());

    memcpy(g.hCursor, kept, sizeof kept);
    g.hInst = keptInst;
    g.bViewer = keptViewer;
    FreeLibrary(program);
}
