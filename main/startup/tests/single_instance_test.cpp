/*
 * Checks how a second start passes its command line to a running copy, and the parsing and naming
 * that this rests on. The fixture opens a plain window whose class is the instance name plus a
 * suffix, which is how the hand-over finds its target. Text travels as global atoms in the message
 * parameters, because a pointer would mean nothing in another process. The window belongs to the
 * test's thread, so a test opens it, hands over, then takes the message from its own queue and
 * deletes the atoms.
 */
#include "main/entry/single_instance.h"
#include "main/entry/command_file.h"
#include "main/startup/globals.h"
#include "main/entry/init_app.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>

namespace {

// An atom that cannot be read leaves the buffer empty, so a wrong parameter shows up as a text
// mismatch.
std::wstring AtomText(ATOM atom)
{
    wchar_t buf[512] = L"";
    GlobalGetAtomNameW(atom, buf, 512);
    return buf;
}

struct HandOverTest : ::testing::Test {
    // Member initialisers run before SetUp, so this copy is taken before g is changed.
    GLOBAL_DATA saved = g;
    HWND running = nullptr;
    std::wstring dir = MakeTestDir(L"handover");
    void SetUp() override
    {
        wcscpy(g.szInstanceName, L"C00ORVTEST0HANDOVER");
        g.bDataWritable = 0;  // a second start has no data folder yet
        wcscpy(g.szTempDir, dir.c_str());
    }
    void Open(const wchar_t *suffix)
    {
        std::wstring cls = std::wstring(g.szInstanceName) + suffix;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = cls.c_str();
        // The class stays registered after its window is destroyed. When a later test repeats a
        // suffix, this call fails but the window can still be created from the earlier
        // registration.
        RegisterClassW(&wc);
        running = CreateWindowW(cls.c_str(), L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(running);
        // The file list is kept in g, so it has to be freed before the saved copy overwrites it.
        FreeCommandLineFiles();
        g = saved;
    }
    // The one hand-over message waiting for the running window, 0 when none.
    MSG Received()
    {
        // The loop empties the range and keeps the last message; the zeroed start makes message 0
        // mean that nothing came.
        MSG m = {}, got = {};
        while (PeekMessageW(&m, running, 29700, 29710, PM_REMOVE)) got = m;
        return got;
    }
};

} // namespace

TEST(InstanceName, PathSeparatorsBecomeZerosAndLettersUpperCase)
{
    struct {
        const wchar_t *path, *name;
    } cases[] = {
        {L"C:\\PROGRA~2\\TOLVAR", L"C00PROGRA~20TOLVAR"},
        {L"d:\\tools\\orv\\データ", L"D00TOOLS0ORV0データ"},
        {L"z:\\a\xD842\xDFB7z", L"Z00A\xD842\xDFB7Z"},
    };
    for (auto &c : cases) {
        wchar_t buf[512];
        wcscpy(buf, c.path);
        EXPECT_STREQ(MakeInstanceName(buf, 512), c.name);
    }
}

TEST(InstanceName, ClassNamesFollowTheInstanceName)
{
    GLOBAL_DATA saved = g;
    wcscpy(g.szInstallDir, L"C:\\windows");
    MakeWindowClassNames();
    EXPECT_STREQ(g.szInstanceName, L"C00WINDOWS");
    // Only the folder part is upper-cased; the suffix keeps its lower case.
    EXPECT_STREQ(g.szClsItiran, L"C00WINDOWS_itiran");
    EXPECT_STREQ(g.szClsTv, L"C00WINDOWS_tv");
    EXPECT_STREQ(g.szClsAlbum, L"C00WINDOWS_album");
    EXPECT_STREQ(g.szClsPhoto, L"C00WINDOWS_photo");
    EXPECT_STREQ(g.szClsGazo, L"C00WINDOWS_gazo");
    EXPECT_STREQ(g.szClsAbmList, L"C00WINDOWS_abmlist");
    g = saved;
}

TEST(StillImage, DeviceAndEventIdentifiersAreCutAfterTheirBrace)
{
    struct {
        const wchar_t *line, *device, *event;
    } cases[] = {
        {L"/StiDevice:{D}\\0001 /StiEvent:{E}", L"{D}", L"{E}"},
        {L"/StiDevice:{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}\\0000", L"{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}", L""},
        {L"/StiDevice:nobrace /StiEvent:{x}tail", L"nobrace /StiEvent:{x}", L"{x}"},
        {L"/stidevice:{D} /StiEvent:{E}", L"", L""},
        {L"C:\\a.jpg /StiDevice:{D}", L"", L""},
    };
    for (auto &c : cases) {
        ParseStillImageCommandLine(c.line);
        EXPECT_STREQ(g.szStiDevice, c.device) << c.line;
        EXPECT_STREQ(g.szStiEvent, c.event) << c.line;
    }
    g.szStiDevice[0] = g.szStiEvent[0] = 0;
}

TEST_F(HandOverTest, StillImageEventsPostBothAtoms)
{
    Open(L"_itiran");
    const wchar_t *line = L"/StiDevice:{D}\\0001 /StiEvent:{E}";
    ParseStillImageCommandLine(line);
    EXPECT_EQ(HandOverToRunningInstance(line), 0);
    MSG m = Received();
    ASSERT_EQ(m.message, WM_HANDOVER_STILLIMAGE);
    EXPECT_EQ(AtomText(ATOM(m.wParam)), L"{D}");
    EXPECT_EQ(AtomText(ATOM(m.lParam)), L"{E}");
    // Global atoms are system-wide and counted, so the receiving side has to delete them.
    GlobalDeleteAtom(ATOM(m.wParam));
    GlobalDeleteAtom(ATOM(m.lParam));
    g.szStiDevice[0] = g.szStiEvent[0] = 0;
}

TEST_F(HandOverTest, ACommandFileGoesAsItsPath)
{
    Open(L"_tv");  // the tree-view frame is found when there is no bookshelf window
    std::wstring cmd = dir + L"\\CMDFILE";
    WriteBytes(cmd, "\xFF\xFE", 2);
    EXPECT_EQ(HandOverToRunningInstance((L"\"" + cmd + L"\"").c_str()), 0);
    MSG m = Received();
    ASSERT_EQ(m.message, WM_HANDOVER_CMDFILE);
    EXPECT_EQ(AtomText(ATOM(m.wParam)), cmd);
    GlobalDeleteAtom(ATOM(m.wParam));
}

TEST_F(HandOverTest, OnlyTheFirstFileIsHandedOverAndABusyCopyTakesNothing)
{
    Open(L"_itiran");
    std::wstring a = dir + L"\\a.jpg", b = dir + L"\\b.jpg", c = dir + L"\\c.jpg";
    for (auto *p : {&a, &b, &c}) WriteBytes(*p, "x", 1);
    std::wstring line = a + L" " + b + L" " + c;
    EXPECT_EQ(HandOverToRunningInstance(line.c_str()), 0);
    MSG m = Received();
    ASSERT_EQ(m.message, WM_HANDOVER_FILE);
    EXPECT_EQ(AtomText(ATOM(m.wParam)), a);
    GlobalDeleteAtom(ATOM(m.wParam));
    // The other two files are dropped, not kept for this process to open.
    EXPECT_EQ(g.nFileList, 0);

    EnableWindow(running, FALSE);  // the running copy shows a modal dialog
    // The result is 0 here as well as after a successful hand-over, so only the queue tells the
    // two apart.
    EXPECT_EQ(HandOverToRunningInstance(line.c_str()), 0);
    EXPECT_EQ(Received().message, 0u);
    EnableWindow(running, TRUE);
    EXPECT_EQ(HandOverToRunningInstance(L""), 0);
    EXPECT_EQ(Received().message, 0u);
}

TEST(StartupBookshelf, BksnoGivesTheBookshelfToOpen)
{
    struct {
        // -1 means that no bookshelf was asked for, including "bksno=" with nothing after it.
        // Other text after the sign gives 0, and so does "07" with its leading zero.
        const wchar_t *line;
        int bks;
    } cases[] = {{L"bksno=3 more text", 3}, {L"bksno=0", 0}, {L"BKSNO=12", 12}, {L"bksno=abc", 0},
                 {L"bksno=", -1},           {L"xbksno=3", -1}, {L"", -1},       {L"bksno=07", 0}};
    for (auto &c : cases) EXPECT_EQ(ParseStartupBookshelf(c.line), c.bks) << c.line;
}
