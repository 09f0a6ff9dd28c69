// The open and save dialogs, driven through the real common dialogs: the file limits, the
// remembered folders and the default extension.
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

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

// Before any folder is remembered, adding files starts in the user's pictures, not in the
// documents or the program's folder; a remembered folder is taken after that.
TEST_F(FileDialogTest, OpenDialogsStartInThePicturesFirst)
{
    wchar_t pictures[MAX_PATH] = L"";
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_MYPICTURES | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, pictures)));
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
    EXPECT_EQ(startFolder(), LongPath(pictures));
    const std::wstring kept = dir + L"\\kept";
    CreateDirectoryW(kept.c_str(), nullptr);
    WritePrivateProfileStringW(L"common", L"OpenIniDir", kept.c_str(), g.szProfile);
    EXPECT_EQ(startFolder(), kept);
}
