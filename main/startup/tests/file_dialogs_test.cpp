// The open and save dialogs, driven through the real common dialogs: the file limits, the
// remembered folders and the default extension.
#include "main/startup/file_dialogs.h"
#include "main/startup/font_size_hook.h"
#include "main/startup/globals.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>
#include <string>
#include <vector>

namespace {

constexpr UINT kBackupFilter = 32753;
const wchar_t kBackupTitle[] = L"アルバムのバックアップを読み込み";

std::wstring LongPath(const std::wstring &p)
{
    wchar_t out[MAX_PATH];
    DWORD n = GetLongPathNameW(p.c_str(), out, MAX_PATH);
    return n && n < MAX_PATH ? out : p;
}

struct FileDialogTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::wstring dir = LongPath(MakeTestDir(L"filedlg"));
    wchar_t cwd[MAX_PATH] = L"";
    void SetUp() override
    {
        // The common dialogs move the current directory to the chosen folder.
        GetCurrentDirectoryW(MAX_PATH, cwd);
        g.hInst = GetModuleHandleW(nullptr);
        g.bDataWritable = 1;
        g.bViewer = 0;
        g.bks.szDataDir[0] = 0;
        wcscpy_s(g.szProfile, (dir + L"\\Profile.dat").c_str());
        wcscpy_s(g.szMyDocuments, dir.c_str());
        SetMessageBoxCaption(L"Orvante");
    }
    void TearDown() override
    {
        FreePtr(&g.lpAbmBackupList);
        SetMessageBoxCaption(L"");
        SetCurrentDirectoryW(cwd);
        g = saved;
        RemoveTree(dir);
    }
    std::wstring Profile(const wchar_t *key)
    {
        wchar_t v[MAX_PATH] = L"";
        GetPrivateProfileStringW(L"common", key, L"", v, MAX_PATH, g.szProfile);
        return v;
    }
    // n files "<stem>NNN.<ext>" in a folder; their names quoted for the file name box.
    std::wstring MakeFiles(const std::wstring &folder, int n, const wchar_t *stem, const wchar_t *ext)
    {
        CreateDirectoryW(folder.c_str(), nullptr);
        std::wstring typed;
        for (int i = 1; i <= n; ++i) {
            wchar_t name[64];
            swprintf(name, 64, L"%ls%03d.%ls", stem, i, ext);
            WriteBytes(folder + L"\\" + name, {'x'});
            typed += L"\"" + std::wstring(name) + L"\" ";
        }
        return typed;
    }
};

std::wstring FolderOfPath(const std::wstring &p) { return p.substr(0, p.rfind(L'\\')); }

// Types the names into the dialog's file name box and presses its OK button.
void Choose(HWND dlg, const std::wstring &names)
{
    SendMessageW(dlg, CDM_SETCONTROLTEXT, edt1, LPARAM(names.c_str()));
    SetDlgItemTextW(dlg, edt1, names.c_str());
    SetDlgItemTextW(dlg, cmb13, names.c_str());
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
}

} // namespace

TEST(FileDialogExtension, SavedNamesTakeTheFilterExtension)
{
    struct {
        const wchar_t *name, *display, *expected;
    } cases[] = {
        {L"C:\\out\\ledger", L"CSV(カンマ区切り)", L"C:\\out\\ledger.CSV"},
        {L"C:\\out\\photo.bak", L"JPG(JPEG画像)", L"C:\\out\\photo.bak.JPG"},
        {L"C:\\out\\photo.jpg", L"JPG(JPEG画像)", L"C:\\out\\photo.jpg"},
        {L"C:\\out.d\\photo", L"JPG", L"C:\\out.d\\photo.JPG"},
        {L"C:\\out\\photo", L"JPEG(画像)", L"C:\\out\\photo"},
        {L"C:\\out\\photo", L"(なし)", L"C:\\out\\photo"},
    };
    for (auto &c : cases) {
        wchar_t path[MAX_PATH];
        wcscpy_s(path, c.name);
        ApplyFilterExtension(path, c.display);
        EXPECT_STREQ(path, c.expected) << c.name << L" " << c.display;
    }
}

// Twenty backups are taken; a 21st "abm" file refuses the whole choice. Other files are
// skipped, and the folder is remembered even in viewer mode.
TEST_F(FileDialogTest, BackupChoiceStopsAtTwenty)
{
    std::wstring folder = dir + L"\\backups";
    std::wstring twenty = MakeFiles(folder, 20, L"abm", L"abm");
    std::wstring other = MakeFiles(folder, 1, L"memo", L"txt");
    g.bViewer = 1;
    {
        DialogSteps steps({{kBackupTitle, [&](HWND dlg) { Choose(dlg, twenty + other); }}});
        wchar_t chosen[MAX_PATH];
        wcscpy_s(chosen, folder.c_str());
        ASSERT_TRUE(SelectAbmBackupFiles(nullptr, chosen));
        EXPECT_EQ(LongPath(chosen), folder);
    }
    EXPECT_EQ(g.nAbmBackupList, 20);
    EXPECT_EQ(std::wstring(g.lpAbmBackupList), folder + L"\\abm001.abm");
    EXPECT_EQ(std::wstring(g.lpAbmBackupList + 19 * MAX_PATH), folder + L"\\abm020.abm");
    EXPECT_EQ(LongPath(Profile(L"OpenIniDir")), folder);

    std::wstring many = MakeFiles(folder, 21, L"abm", L"abm");
    std::wstring message;
    DialogSteps steps({{kBackupTitle, [&](HWND dlg) { Choose(dlg, many); }},
                       {L"#box", [&](HWND box) {
                            message = BoxText(box);
                            PostMessageW(box, WM_COMMAND, IDOK, 0);
                        }}});
    EXPECT_FALSE(SelectAbmBackupFiles(nullptr, nullptr));
    EXPECT_EQ(message, L"アルバムのバックアップの選択は、20個までです。\n選択し直してください。");
    EXPECT_EQ(g.lpAbmBackupList, nullptr);
    EXPECT_EQ(g.nAbmBackupList, 0);
    EXPECT_EQ(DialogSteps::Done(), 2);
}

// 252 files can be added at once; 253 are refused with the box.
TEST_F(FileDialogTest, AddingFilesStopsAt252)
{
    std::wstring folder = dir + L"\\photos";
    std::wstring all = MakeFiles(folder, 253, L"P", L"jpg");
    std::wstring first252 = all.substr(0, all.rfind(L"\"P253"));
    wchar_t *list = nullptr;
    {
        DialogSteps steps({{kBackupTitle, [&](HWND dlg) { Choose(dlg, first252); }}});
        EXPECT_EQ(SelectOpenFiles(nullptr, &list, folder.c_str(), kBackupFilter, 1025, 0), 252);
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::wstring(list + 251 * MAX_PATH), folder + L"\\P252.jpg");
    FreePtr(&list);
    EXPECT_EQ(LongPath(Profile(L"OpenIniDir")), folder);

    std::wstring message;
    DialogSteps steps({{kBackupTitle, [&](HWND dlg) { Choose(dlg, all); }},
                       {L"#box", [&](HWND box) {
                            message = BoxText(box);
                            PostMessageW(box, WM_COMMAND, IDOK, 0);
                        }}});
    EXPECT_EQ(SelectOpenFiles(nullptr, &list, folder.c_str(), kBackupFilter, 1025, 0), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(message, L"253枚以上の選択はできません。");
}

// A save proposes the remembered folder, adds the filter's extension and remembers the folder
// outside viewer mode only; an existing file is only replaced after the question.
TEST_F(FileDialogTest, SaveAddsTheExtensionAndAsksBeforeReplacing)
{
    std::wstring out = dir + L"\\out";
    CreateDirectoryW(out.c_str(), nullptr);
    wchar_t path[MAX_PATH] = L"";
    {
        DialogSteps steps({{kBackupTitle, [&](HWND dlg) { Choose(dlg, out + L"\\台帳"); }}});
        int index = 0;
        ASSERT_TRUE(SelectSaveFile(nullptr, path, nullptr, kBackupFilter, &index, 1025));
        EXPECT_EQ(index, 0);
    }
    EXPECT_EQ(LongPath(FolderOfPath(path)), out);
    std::wstring saved = path;
    EXPECT_EQ(saved.substr(saved.rfind(L'\\') + 1), L"台帳.ABM");
    EXPECT_EQ(LongPath(Profile(L"SaveIniDir")), out);

    WriteBytes(out + L"\\old.abm", {'x'});
    g.bViewer = 1;
    WritePrivateProfileStringW(L"common", L"SaveIniDir", dir.c_str(), g.szProfile);
    std::wstring question;
    DialogSteps steps({{kBackupTitle, [&](HWND dlg) { Choose(dlg, out + L"\\old.abm"); }},
                       {L"Orvante", [&](HWND box) {
                            question = BoxText(box);
                            PostMessageW(box, WM_COMMAND, IDYES, 0);
                        }}});
    ASSERT_TRUE(SelectSaveFile(nullptr, path, nullptr, kBackupFilter, nullptr, 1025));
    EXPECT_NE(question.find(L"に上書きしますか。"), std::wstring::npos);
    EXPECT_EQ(Profile(L"SaveIniDir"), dir);
}

// Before any folder is remembered, adding files starts in the documents (not in the program's
// folder); a remembered folder is taken after that, and one that is gone is passed over for the
// documents again.
TEST_F(FileDialogTest, OpenDialogsStartInTheDocumentsOrTheRememberedFolder)
{
    auto startFolder = [&] {
        std::wstring seen;
        DialogSteps steps({{kBackupTitle, [&](HWND dlg) {
                                wchar_t f[MAX_PATH] = L"";
                                SendMessageW(dlg, CDM_GETFOLDERPATH, MAX_PATH, LPARAM(f));
                                seen = f;
                                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                            }}});
        wchar_t *list = nullptr;
        EXPECT_EQ(SelectOpenFiles(nullptr, &list, nullptr, kBackupFilter, 1025, 0), 0);
        return LongPath(seen);
    };
    const std::wstring docs = dir + L"\docs";
    CreateDirectoryW(docs.c_str(), nullptr);
    wcscpy_s(g.szMyDocuments, docs.c_str());
    EXPECT_EQ(startFolder(), docs) << "nothing remembered";
    const std::wstring kept = dir + L"\kept";
    CreateDirectoryW(kept.c_str(), nullptr);
    WritePrivateProfileStringW(L"common", L"OpenIniDir", kept.c_str(), g.szProfile);
    EXPECT_EQ(startFolder(), kept);
    SetCurrentDirectoryW(cwd);  // the dialog left the current directory in it
    ASSERT_TRUE(RemoveDirectoryW(kept.c_str()));
    EXPECT_EQ(startFolder(), docs) << "the remembered folder is gone";
}

// The labels of an open dialog show their texts whole in the dialog font ("ファイルの場所(I):",
// not "ファイルの場"), and the box beside each starts after it.
TEST_F(FileDialogTest, OpenDialogLabelsShowTheirTextsWhole)
{
    struct Seen {
        std::wstring text;
        int width = 0, needed = 0, gap = 0;
    };
    std::vector<Seen> seen;
    DialogSteps steps({{kBackupTitle, [&](HWND dlg) {
                            for (auto [label, box] : {std::pair{stc4, cmb2}, std::pair{stc2, cmb1}}) {
                                HWND l = GetDlgItem(dlg, label), b = GetDlgItem(dlg, box);
                                if (!l || !b || !IsWindowVisible(l)) continue;
                                Seen s;
                                wchar_t text[128] = L"";
                                GetWindowTextW(l, text, 128);
                                s.text = text;
                                HDC dc = GetDC(l);
                                HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(l, WM_GETFONT, 0, 0)));
                                RECT need = {0, 0, 0, 0};
                                DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE);
                                SelectObject(dc, old);
                                ReleaseDC(l, dc);
                                RECT lr, br;
                                GetWindowRect(l, &lr);
                                GetWindowRect(b, &br);
                                s.width = lr.right - lr.left;
                                s.needed = need.right;
                                s.gap = br.left - lr.right;
                                seen.push_back(s);
                            }
                            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                        }}});
    wchar_t *list = nullptr;
    EXPECT_EQ(SelectOpenFiles(nullptr, &list, nullptr, kBackupFilter, 1025, 0), 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen[0].text.find(L"ファイルの場所"), std::wstring::npos) << testing::PrintToString(seen[0].text);
    for (const Seen &s : seen) {
        EXPECT_GE(s.width, s.needed) << testing::PrintToString(s.text);
        EXPECT_GE(s.gap, 0) << testing::PrintToString(s.text);
    }
}

namespace {

// The font dialog of this thread (the one with the size box) while it is up.
HWND s_fontDialog;
BOOL CALLBACK FindFontDialog(HWND hwnd, LPARAM)
{
    wchar_t cls[16] = L"";
    GetClassNameW(hwnd, cls, 16);
    if (IsWindowVisible(hwnd) && !wcscmp(cls, L"#32770") && GetDlgItem(hwnd, cmb3)) s_fontDialog = hwnd;
    return s_fontDialog == nullptr;
}

struct SizeList {
    std::vector<std::wstring> first;  // the first five sizes
    int top = -1, selected = -1, indexOfTyped = -1;
    std::wstring edit;
};
SizeList s_sizes;
std::wstring s_typed;

void CALLBACK LookAtSizes(HWND, UINT, UINT_PTR, DWORD)
{
    s_fontDialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindFontDialog, 0);
    if (!s_fontDialog || !s_sizes.first.empty()) return;
    HWND combo = GetDlgItem(s_fontDialog, cmb3);
    // The list as the system's dialog gives it on Windows, from 8 on (this one starts at 6), and
    // the size typed; the dialog paints again.
    wchar_t first[16] = L"";
    while (SendMessageW(combo, CB_GETLBTEXTLEN, 0, 0) < 16 && SendMessageW(combo, CB_GETLBTEXT, 0, LPARAM(first)) > 0 &&
           _wtoi(first) < 8)
        SendMessageW(combo, CB_DELETESTRING, 0, 0);
    SetWindowTextW(combo, s_typed.c_str());
    RedrawWindow(s_fontDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int i = 0; i < 5; ++i) {
        wchar_t t[16] = L"";
        if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 16) SendMessageW(combo, CB_GETLBTEXT, i, LPARAM(t));
        s_sizes.first.push_back(t);
    }
    wchar_t edit[32] = L"";
    GetWindowTextW(combo, edit, 32);
    s_sizes.edit = edit;
    COMBOBOXINFO info = {sizeof info};
    GetComboBoxInfo(combo, &info);
    s_sizes.top = int(SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0));
    s_sizes.selected = int(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    s_sizes.indexOfTyped = int(SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(s_typed.c_str())));
    PostMessageW(s_fontDialog, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

// The font dialog's size list with the small sizes: 4 to 7 stand above 8; a typed size among
// them is selected and shown at the top, a larger one is found in the list and shown at the top
// (at every paint of the dialog, as the user types).
TEST(FontHookSmallSizes, SmallSizesStandFirstAndTheTypedSizeIsAtTheTop)
{
    const struct {
        int size;
        const wchar_t *typed;
    } cases[] = {{6, L"6"}, {12, L"12"}, {9, L"9"}};
    for (const auto &c : cases) {
        LOGFONTW lf = {};
        wcscpy(lf.lfFaceName, L"IPAGothic");
        HDC dc = GetDC(nullptr);
        lf.lfHeight = -MulDiv(c.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(nullptr, dc);
        CHOOSEFONTW cf = {sizeof cf};
        cf.lpLogFont = &lf;
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
        cf.lpfnHook = FontHookProcSmallSizes;
        s_sizes = SizeList{};
        s_typed = c.typed;
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, LookAtSizes);
        ChooseFontW(&cf);
        KillTimer(nullptr, timer);
        ASSERT_EQ(s_sizes.first.size(), 5u) << c.size << ": no font dialog";
        EXPECT_EQ(s_sizes.first, (std::vector<std::wstring>{L"4", L"5", L"6", L"7", L"8"})) << c.size;
        EXPECT_EQ(s_sizes.edit, c.typed);
        ASSERT_GE(s_sizes.indexOfTyped, 0) << c.size;
        EXPECT_EQ(s_sizes.top, s_sizes.indexOfTyped) << c.size << ": the typed size at the top";
        if (c.size < 8) EXPECT_EQ(s_sizes.selected, s_sizes.indexOfTyped) << c.size;
    }
}
