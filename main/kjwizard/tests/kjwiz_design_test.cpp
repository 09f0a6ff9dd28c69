// The wizard's design pack: which file is taken, what is remembered, and the frame drawn from it.
#include <gtest/gtest.h>
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/program_folder.h"
#include <string>
#include <vector>

namespace {

std::wstring Pack() { return testing_util::ProgramDir() + L"\\RESKJWIZ.GPT"; }

struct DesignPack : ::testing::Test {
    std::wstring root, prof;
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root = std::wstring(temp) + L"kjwiz_design_root";
        Clear(root);
        CreateDirectoryW(root.c_str(), nullptr);
        CreateDirectoryW((root + L"\\DEFDESIGN").c_str(), nullptr);
        CreateDirectoryW((root + L"\\DEFDESIGN\\0").c_str(), nullptr);
        CreateDirectoryW((root + L"\\sub").c_str(), nullptr);
        prof = root + L"\\BKSPROF.DAT";
        wcscpy(g.szInstallDir, root.c_str());
        wcscpy(g.szBksProf, prof.c_str());
    }
    void TearDown() override
    {
        g.szBksProf[0] = 0;
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
    }
    static void Clear(const std::wstring &dir)
    {
        for (const wchar_t *f : {L"\\DEFDESIGN\\0\\RESKJWIZ_B.GPT", L"\\sub\\mine.gpt", L"\\RESKJWIZ.GPT",
                                 L"\\reskjwiz2.gpt", L"\\BKSPROF.DAT", L"\\..\\outside.gpt",
                                 L"\\reskjwiz9.gpt"})
            DeleteFileW((dir + f).c_str());
    }
    void Place(const wchar_t *name) { ASSERT_TRUE(CopyFileW(Pack().c_str(), (root + L"\\" + name).c_str(), FALSE)); }
    std::wstring Kept()
    {
        wchar_t b[MAX_PATH] = L"";
        GetPrivateProfileStringW(L"common", L"kjwizres", L"", b, MAX_PATH, prof.c_str());
        return b;
    }
};

TEST_F(DesignPack, TheRememberedChoiceTheDefaultFolderAndTheProgramFolderInTurn)
{
    struct Case {
        const wchar_t *kept;                  // [common] kjwizres before, null for none
        std::vector<const wchar_t *> files;   // packs present below the program folder
        const wchar_t *taken;                 // the file taken, null for none
        const wchar_t *keptAfter;             // kjwizres afterwards
    };
    const Case cases[] = {
        {L"sub\\mine.gpt", {L"sub\\mine.gpt", L"RESKJWIZ.GPT"}, L"sub\\mine.gpt", L"sub\\mine.gpt"},
        {nullptr, {L"DEFDESIGN\\0\\RESKJWIZ_B.GPT", L"RESKJWIZ.GPT"}, L"DEFDESIGN\\0\\RESKJWIZ_B.GPT", L""},
        {L"gone.gpt", {L"reskjwiz2.gpt"}, L"reskjwiz2.gpt", L"reskjwiz2.gpt"},
        {nullptr, {L"RESKJWIZ.GPT"}, L"RESKJWIZ.GPT", L"RESKJWIZ.GPT"},
        // A remembered name that leaves the program folder is not followed.
        {L"..\\outside.gpt", {L"..\\outside.gpt", L"RESKJWIZ.GPT"}, L"RESKJWIZ.GPT", L"RESKJWIZ.GPT"},
        {L"gone.gpt", {}, nullptr, L"gone.gpt"},
    };
    for (const Case &c : cases) {
        Clear(root);
        if (c.kept) WritePrivateProfileStringW(L"common", L"kjwizres", c.kept, prof.c_str());
        for (const wchar_t *f : c.files) Place(f);
        wchar_t path[MAX_PATH] = L"x";
        int found = GetKjWizResourceFile(path);
        std::wstring what = c.kept ? c.kept : L"(none)";
        if (c.taken) {
            EXPECT_EQ(found, 1) << what;
            EXPECT_EQ(_wcsicmp(path, (root + L"\\" + c.taken).c_str()), 0) << what << L" took " << path;
        } else {
            EXPECT_EQ(found, 0) << what;
            EXPECT_EQ(path[0], 0) << what;
        }
        EXPECT_EQ(Kept(), c.keptAfter) << what;
    }
}

struct Frame {
    explicit Frame(int pf = 0)
    {
        g.nDpi = 96;
        g.bDataWritable = 1;
        nKjWizPlanFlag = pf;
        lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
        lpKjWiz->hbrWhite = CreateSolidBrush(RGB(255, 255, 255));
        ok = CreateKjWizFrame(nullptr) != 0;
    }
    ~Frame()
    {
        if (lpKjWiz->hWnd) CloseKjWiz(lpKjWiz->hWnd);
        FreeKjWizResource();
        DeleteObject(lpKjWiz->hbrWhite);
        FreePtr(&lpKjWiz);
    }
    RECT Place(int id)
    {
        RECT r;
        GetWindowRect(GetDlgItem(lpKjWiz->hWnd, id), &r);
        MapWindowPoints(nullptr, lpKjWiz->hWnd, (POINT *)&r, 2);
        return r;
    }
    bool ok;
};

TEST_F(DesignPack, WithoutAPackTheWizardDoesNotOpen)
{
    Clear(root);
    Frame f;
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(lpKjWiz->hWnd);
    EXPECT_FALSE(lpKjWiz->hResModule);
}

TEST_F(DesignPack, TheFrameIsDrawnFromThePackAndAPackWithoutPicturesStillRuns)
{
    Clear(root);
    Place(L"RESKJWIZ.GPT");
    {
        Frame f;
        ASSERT_TRUE(f.ok);
        EXPECT_TRUE(lpKjWiz->pCorkDib && lpKjWiz->pAreaDib && lpKjWiz->pBackDib && lpKjWiz->pNextDib);
        EXPECT_EQ(lpKjWiz->nPageId, 101);
        EXPECT_TRUE(lpKjWiz->pShownDib) << "page 101 draws its tiles from the icon row";
        // The close button: one state of the right half of its picture, 16 from the right edge.
        RECT close = f.Place(IDC_KJWIZ_CLOSE), client;
        GetClientRect(lpKjWiz->hWnd, &client);
        EXPECT_EQ(close.right, client.right - 16);
        EXPECT_EQ(close.top, 6);
        EXPECT_EQ(close.bottom - close.top, 24);
        // Back and Next take one state of the Back picture.
        ShowKjWizPage(110);
        RECT next = f.Place(IDC_KJWIZ_NEXT), back = f.Place(IDC_KJWIZ_BACK);
        EXPECT_EQ(next.right, client.right - 8);
        EXPECT_EQ(next.bottom, client.bottom - 8);
        EXPECT_EQ(next.bottom - next.top, 32);
        EXPECT_EQ(back.right, next.left - 32);
        EXPECT_TRUE(lpKjWiz->pShownDib);
        UpdateWindow(lpKjWiz->hWnd);
    }
    // Another library without the wizard's pictures: no faces, no page area, but a working wizard.
    Clear(root);
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\kernel32.dll").c_str(), (root + L"\\reskjwiz9.gpt").c_str(), FALSE));
    Frame f;
    ASSERT_TRUE(f.ok);
    EXPECT_FALSE(lpKjWiz->pCorkDib);
    EXPECT_FALSE(lpKjWiz->pShownDib);
    UpdateWindow(lpKjWiz->hWnd);
    SendMessageW(lpKjWiz->hWnd, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_NEXT, BN_CLICKED), 0);
    EXPECT_NE(lpKjWiz->nPageId, 101);
}

// A header breaks into lines of its width and stops after 32 of them; Esc sent to the frame
// asks to close through a close request (the wizard's loop keeps Esc from getting there).
TEST_F(DesignPack, HeaderTextsStopAfter32LinesAndEscAsksToClose)
{
    Clear(root);
    Place(L"RESKJWIZ.GPT");
    Frame f;
    ASSERT_TRUE(f.ok);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 800, -1400, 1, 24, BI_RGB};
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    auto lines = [](int n) {
        std::wstring t;
        for (int i = 0; i < n; i++) t += L"工事の行\n";
        return t;
    };
    const RECT title = {30, 20, 740, 21};
    int one = PaintWizHeaderText(dc, lines(1).c_str(), title, 27, FW_NORMAL);
    ASSERT_GT(one, 0);
    EXPECT_EQ(PaintWizHeaderText(dc, lines(10).c_str(), title, 27, FW_NORMAL), 10 * one);
    EXPECT_EQ(PaintWizHeaderText(dc, lines(32).c_str(), title, 27, FW_NORMAL), 32 * one);
    EXPECT_EQ(PaintWizHeaderText(dc, lines(40).c_str(), title, 27, FW_NORMAL), 32 * one);
    // A line too long for the width goes on below; no text draws nothing.
    EXPECT_GE(PaintWizHeaderText(dc, std::wstring(120, L'工').c_str(), title, 27, FW_NORMAL), 3 * one);
    EXPECT_EQ(PaintWizHeaderText(dc, L"", title, 27, FW_NORMAL), 0);
    // A title a little longer than its note is written smaller on its one line, so that the
    // subtitle's note below does not cover a second line.
    EXPECT_EQ(PaintWizHeaderText(dc, L"首都高速道路　電子納品等運用ガイドライン　平成23年3月", title, 27, FW_NORMAL), one);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);

    HWND frame = lpKjWiz->hWnd;
    MSG m;
    while (PeekMessageW(&m, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
    }
    SendMessageW(frame, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(PeekMessageW(&m, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    SendMessageW(frame, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(PeekMessageW(&m, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_TRUE(IsWindow(frame));

    // The close request asks first; No keeps the wizard, a wizard that must be completed is not
    // asked, Yes closes it.
    static std::vector<std::wstring> asked;
    static int answer;
    asked.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
            if (!IsWindowVisible(w) || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId()) continue;
            wchar_t text[256] = L"";
            GetDlgItemTextW(w, 0xFFFF, text, 256);
            asked.push_back(text);
            PostMessageW(w, WM_COMMAND, answer, 0);
            return;
        }
    });
    answer = IDNO;
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame));
    bKjWizNoCancel = 1;
    bKjWizEditBks = 0;
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame));
    // Nor does its close button end it on a later page.
    SendMessageW(frame, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_NEXT, BN_CLICKED), 0);
    ASSERT_NE(lpKjWiz->nPageId, 101);
    SendMessageW(frame, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_CLOSE, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(frame)) << "a wizard that must be finished closed on page " << lpKjWiz->nPageId;
    bKjWizNoCancel = 0;
    EXPECT_TRUE(IsWindow(frame));
    answer = IDYES;
    SendMessageW(frame, WM_CLOSE, 0, 0);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(IsWindow(frame));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], L"終了してよろしいですか?");
}

// A button shows the same cell of its picture at every screen setting: drawn into the larger
// rectangle of 144 dots per inch, the Back button's face has the colours it has at 96.
TEST_F(DesignPack, ButtonsShowTheSameCellsAtEveryScreenSetting)
{
    Clear(root);
    Place(L"RESKJWIZ.GPT");
    Frame f;
    ASSERT_TRUE(f.ok);
    ShowKjWizPage(110);
    auto face = [&](int scale, UINT state) {
        HDC dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 70 * scale / 2, -32 * scale / 2, 1, 32, BI_RGB};
        DWORD *bits = nullptr;
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void **)&bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bmp);
        DRAWITEMSTRUCT di = {ODT_BUTTON, IDC_KJWIZ_BACK, 0, ODA_DRAWENTIRE, state, lpKjWiz->hBackBtn, dc,
                             {0, 0, 70 * scale / 2, 32 * scale / 2}, 0};
        SendMessageW(lpKjWiz->hWnd, WM_DRAWITEM, IDC_KJWIZ_BACK, (LPARAM)&di);
        GdiFlush();
        // A point of the face right of the arrow, clear of the word.
        DWORD c = bits[(3 * scale / 2) * (70 * scale / 2) + 64 * scale / 2];
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
        return c & 0xFFFFFF;
    };
    // The faces shade from top to bottom: the same row of a cell is within a few steps.
    auto alike = [](DWORD a, DWORD b) {
        for (int shift : {0, 8, 16})
            if (abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
        return true;
    };
    EXPECT_TRUE(alike(face(2, 0), face(3, 0))) << face(2, 0) << " " << face(3, 0);
    EXPECT_TRUE(alike(face(2, ODS_SELECTED), face(3, ODS_SELECTED)));
    EXPECT_FALSE(alike(face(2, 0), face(2, ODS_SELECTED))) << "the pressed cell differs";
}

}  // namespace
