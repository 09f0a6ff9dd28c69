// The album import command's file choice: the program's backup dialog (its title and filter
// from the string table, centred, the program modal while it is up), the 20-file limit, the
// folder it starts in and the folders it remembers.
#include <gtest/gtest.h>
#include <commdlg.h>
#include <dlgs.h>
#include <string>
#include <vector>

#include "main/albumcommands/abm_transfer_commands.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/startup/modal.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/abm_export.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "shared/album_profile/album_profile.h"

using namespace abmcmdtest;

namespace {

const wchar_t kTitle[] = L"アルバムのバックアップを読み込み";

std::wstring LongPath(const std::wstring &p)
{
    wchar_t out[MAX_PATH];
    DWORD n = GetLongPathNameW(p.c_str(), out, MAX_PATH);
    return n && n < MAX_PATH ? out : p;
}

std::wstring Profile(const wchar_t *key)
{
    wchar_t v[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", key, L"", v, MAX_PATH, g.szProfile);
    return v;
}

// What the dialog showed while it was up.
struct Seen {
    std::wstring folder, filter;
    bool modal = false, centred = false;
    RECT rc = {}, work = {};
};

Seen Look(HWND dlg)
{
    Seen s;
    wchar_t f[MAX_PATH] = L"";
    SendMessageW(dlg, CDM_GETFOLDERPATH, MAX_PATH, LPARAM(f));
    s.folder = LongPath(f);
    wchar_t text[128] = L"";
    GetDlgItemTextW(dlg, cmb1, text, 128);
    s.filter = text;
    s.modal = GetModalCount() > 0;
    RECT rc, work;
    GetWindowRect(dlg, &rc);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    s.rc = rc;
    s.work = work;
    // Centred when it opened; the system's dialog grows a little afterwards.
    s.centred = abs((rc.left + rc.right) - (work.left + work.right)) <= 32 &&
                abs((rc.top + rc.bottom) - (work.top + work.bottom)) <= 32;
    return s;
}

// Types the quoted names into the dialog's file name box and presses OK.
void Choose(HWND dlg, const std::wstring &names)
{
    SendMessageW(dlg, CDM_SETCONTROLTEXT, edt1, LPARAM(names.c_str()));
    SetDlgItemTextW(dlg, cmb13, names.c_str());
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
}

} // namespace

// The import asks through the backup dialog of the file dialogs: centred, modal, filtered to
// album backups, starting in the folder of the last import (or the documents when that is
// gone); the chosen "abm" files become albums, other names are passed over, and the folder is
// remembered both as the import's and as the open dialogs'. More than 20 backups are refused
// with the message and import nothing; a cancel imports nothing either.
TEST(AbmImportCommand, ChoosesThroughTheBackupDialogWithItsLimitAndFolders)
{
    Shelf s;
    const int src = s.AddAlbum(L"護岸工", 6);
    ASSERT_GE(src, 0);
    WritePicture(s.Folder(src) + L"\\P001.JPG");
    wcscpy(Shelf::Album(src).lpFrame[0].szFile, L"P001.JPG");
    Shelf::Album(src).lpFrame[0].nKind = 1;
    const std::wstring backups = LongPath(s.root / L"backups"), docs = LongPath(s.root / L"docs");
    CreateDirectoryW(backups.c_str(), nullptr);
    CreateDirectoryW(docs.c_str(), nullptr);
    wcscpy(g.szMyDocuments, docs.c_str());
    wchar_t path[MAX_PATH];
    wcscpy(path, (backups + L"\\first.abm").c_str());
    ASSERT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(src), 0, 0, 0), 1);
    std::wstring names;
    for (int i = 1; i <= 21; ++i) {
        const std::wstring name = L"backup" + std::to_wstring(i) + L".abm";
        ASSERT_TRUE(CopyFileW(path, (backups + L"\\" + name).c_str(), FALSE));
        if (i <= 2) names += L"\"" + name + L"\" ";
    }
    WriteFile(backups + L"\\memo.txt", "memo");
    std::wstring all21;
    for (int i = 1; i <= 21; ++i) all21 += L"\"backup" + std::to_wstring(i) + L".abm\" ";
    const int before = g.nAbm;

    // A remembered import folder that is gone: the dialog starts in the documents.
    WritePrivateProfileStringW(L"common", L"LoadAbmDir", (s.root / L"gone").c_str(), g.szProfile);
    Seen seen;
    {
        DialogSteps steps({{kTitle, [&](HWND dlg) {
                                seen = Look(dlg);
                                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                            }}});
        EXPECT_EQ(ImportAlbumCmdProc(nullptr, nullptr), 0) << "a cancel";
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(seen.folder, docs);
    EXPECT_NE(seen.filter.find(L"ABM(アルバムのバックアップ)"), std::wstring::npos) << seen.filter.c_str();
    EXPECT_TRUE(seen.modal) << "the program is modal while the dialog is up";
    EXPECT_TRUE(seen.centred) << seen.rc.left << "," << seen.rc.top << "," << seen.rc.right << "," << seen.rc.bottom
                              << " in " << seen.work.right << "x" << seen.work.bottom;
    EXPECT_EQ(GetModalCount(), 0);
    EXPECT_EQ(g.nAbm, before);

    // Two backups and a memo: two albums; both folders remembered.
    WritePrivateProfileStringW(L"common", L"LoadAbmDir", backups.c_str(), g.szProfile);
    {
        DialogSteps steps({{kTitle, [&](HWND dlg) {
                                seen = Look(dlg);
                                Choose(dlg, names + L"\"memo.txt\"");
                            }}});
        EXPECT_EQ(ImportAlbumCmdProc(nullptr, nullptr), 1);
    }
    EXPECT_EQ(seen.folder, backups) << "starts in the folder of the last import";
    EXPECT_EQ(g.nAbm, before + 2);
    EXPECT_EQ(LongPath(Profile(L"LoadAbmDir")), backups);
    EXPECT_EQ(LongPath(Profile(L"OpenIniDir")), backups);
    EXPECT_EQ(g.lpAbmBackupList, nullptr) << "the chosen list is freed";
    EXPECT_EQ(g.nAbmBackupList, 0);

    // One backup: the folder kept is the one it lies in.
    WritePrivateProfileStringW(L"common", L"LoadAbmDir", docs.c_str(), g.szProfile);
    {
        DialogSteps steps({{kTitle, [&](HWND dlg) { Choose(dlg, backups + L"\\backup3.abm"); }}});
        EXPECT_EQ(ImportAlbumCmdProc(nullptr, nullptr), 1);
    }
    EXPECT_EQ(g.nAbm, before + 3);
    EXPECT_EQ(LongPath(Profile(L"LoadAbmDir")), backups);

    // Twenty-one backups: the message, and nothing imported.
    std::wstring message;
    {
        DialogSteps steps({{kTitle, [&](HWND dlg) { Choose(dlg, all21); }},
                           {L"#box", [&](HWND box) {
                                message = BoxText(box);
                                PostMessageW(box, WM_COMMAND, IDOK, 0);
                            }}});
        EXPECT_EQ(ImportAlbumCmdProc(nullptr, nullptr), 0);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    EXPECT_EQ(message, L"アルバムのバックアップの選択は、20個までです。\n選択し直してください。");
    EXPECT_EQ(g.nAbm, before + 3);
    EXPECT_EQ(g.lpAbmBackupList, nullptr);
    EXPECT_EQ(GetModalCount(), 0);
}

// An import for an album of an open BOX puts its new album at the end of that BOX, unless a
// BOX is the shelf's current drop target: then the file gets an album of its own at the end of
// the shelf and the BOXes keep their albums.
TEST(AbmImportCommand, TheNewAlbumGoesIntoTheOpenBoxUnlessABoxIsTheDropTarget)
{
    struct Case {
        int nHoverBox;
        int nAt;        // where the imported album lands
        int nBoxCount;  // the BOX's albums afterwards
    } const cases[] = {{0, 2, 3}, {1, 3, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nHoverBox);
        Shelf s;
        for (const wchar_t *t : {L"A0", L"A1", L"A2"}) {
            const int i = s.AddAlbum(t, 6);
            SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
        }
        wchar_t prof[MAX_PATH];
        ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
        ASSERT_GT(InsertBox(prof, L"BOX", 0, 0, 2, TRUE), 0);
        wcscpy(Shelf::Album(2).szName, L"取込元");
        wchar_t path[MAX_PATH];
        wcscpy(path, (s.root / L"in.abm").c_str());
        ASSERT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(2), 0, 0, 0), 1);
        wcscpy(Shelf::Album(2).szName, L"A2");

        g_shelf.nHoverBox = c.nHoverBox;
        const int result = ImportAbmFiles(nullptr, 0, {path});
        g_shelf.nHoverBox = 0;
        EXPECT_EQ(result, 1);
        ASSERT_EQ(g.nAbm, 4);
        for (int i = 0; i < g.nAbm; ++i) EXPECT_EQ(wcscmp(Shelf::Album(i).szName, L"取込元") == 0, i == c.nAt) << i;
        int first = 0, count = 0;
        ASSERT_TRUE(GetBoxAbmRange(prof, 1, &first, &count));
        EXPECT_EQ(first, 0);
        EXPECT_EQ(count, c.nBoxCount);
    }
}
