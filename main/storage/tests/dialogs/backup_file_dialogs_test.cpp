// The file dialogs of the bookshelf backup and the album backup, run for real: the program's
// own question before an earlier backup is replaced.
#include <gtest/gtest.h>

#include <commdlg.h>
#include <dlgs.h>
#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bks_file.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/scratch.h"

using testing_util::ScratchDir;

namespace {

// Drives the real backup and restore commands through scripted windows, on a scratch bookshelf
// with one small album. DialogShelf points the global state at that bookshelf for the length of a
// test, and each DialogSteps script names the windows it expects in order and what to do in each.
// The command under test blocks in its modal dialog while the steps run, so a script has to be in
// place before the command is called. Results are judged by the return value, the steps done, the
// captured texts and the bytes on disk.
std::string ReadAll(const std::wstring &p) { return testing_util::ReadString(p); }
void WriteAll(const std::wstring &p, const std::string &b) { testing_util::WriteString(p, b); }

// Bookshelf 0 of a scratch data-management root with one album's files.
struct DialogShelf {
    // Members are initialised in the order they are declared: g is copied before the constructor
    // body changes it, and root exists before apps is built from it.
    GLOBAL_DATA saved = g;
    ScratchDir root{L"bkdlg"};
    std::wstring apps = root / L"apps";
    // Raw storage for a single ABM_WND; g.lpAbm points into it, so the pointer is good only while
    // this object lives.
    std::vector<uint8_t> abm = std::vector<uint8_t>(sizeof(ABM_WND));
    DialogShelf()
    {
        CreateDirectoryW(apps.c_str(), nullptr);
        g.hInst = GetModuleHandleW(nullptr);
        wcscpy(g.szAppDataDir, apps.c_str());
        wcscpy(g.szProfile, (apps + L"\\Profile.dat").c_str());
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.hwndMain = nullptr;
        g.bks = BKS_INFO{};
        g.bks.nNum = 1;
        // The order matters from here: this call fills g.szDataMngDir, which is then created,
        // copied as the shelf's data folder and used to derive the profile path.
        GetBksDataMngDir(0, g.szDataMngDir);
        CreateDirectoryW(g.szDataMngDir, nullptr);
        wcscpy(g.bks.szDataDir, g.szDataMngDir);
        GetBksProfPath(g.szDataMngDir, g.szBksProf);
        // With only a UTF-16 byte order mark in it, the file makes the Windows profile functions
        // store Unicode text; without the mark they would write in the ANSI code page.
        WriteAll(g.szBksProf, std::string("\xFF\xFE", 2));
        wcscpy(g.bks.szName, L"試験本棚");
        CreateDirectoryW((std::wstring(g.bks.szDataDir) + L"\\0").c_str(), nullptr);
        // 300 bytes of 0x11 are a pattern the restore test compares against to show the album was
        // not touched.
        WriteAll(std::wstring(g.bks.szDataDir) + L"\\0\\MMalbum", std::string(300, '\x11'));
        memset(abm.data(), 0, abm.size());
        g.lpAbm = abm.data();
        g.nAbm = 1;
        SetMessageBoxCaption(L"Orvante");
    }
    ~DialogShelf()
    {
        // The caption is set through a call and is not covered by the copy of g, so it is cleared
        // separately. g is put back before the members are destroyed, so it no longer points into
        // abm when that is freed.
        SetMessageBoxCaption(L"");
        g = saved;
    }
};

// The name is put in by three routes because the file name box may be an edit control or a combo
// box, depending on the dialog's style; setting a control that is absent does nothing. OK is
// posted, not sent, so the step can return before the dialog handles it and opens a question that
// a later step must answer.
void Choose(HWND dlg, const std::wstring &name)
{
    SendMessageW(dlg, CDM_SETCONTROLTEXT, edt1, LPARAM(name.c_str()));
    SetDlgItemTextW(dlg, edt1, name.c_str());
    SetDlgItemTextW(dlg, cmb13, name.c_str());
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
}

// Fits Yes/No boxes as well as OK/Cancel ones: a refusal posts IDNO where that button exists and
// IDCANCEL otherwise.
void Answer(HWND box, bool yes)
{
    const int id = yes ? (GetDlgItem(box, IDYES) ? IDYES : IDOK) : (GetDlgItem(box, IDNO) ? IDNO : IDCANCEL);
    PostMessageW(box, WM_COMMAND, id, 0);
}

} // namespace

// Choosing the name of an earlier backup asks the program's question; No goes back to the
// dialog and leaves the file, Yes writes the new backup in its place.
TEST(BackupFileDialogs, ReplacingAnEarlierBookshelfBackupIsAsked)
{
    DialogShelf s;
    const std::wstring out = s.root / L"earlier.BKS";
    WriteAll(out, "an earlier backup");
    std::wstring question;
    {
        DialogSteps steps({{L"本棚のバックアップを作成", [&](HWND dlg) { Choose(dlg, out); }},
                           {L"#box", [&](HWND box) {
                                question = BoxText(box);
                                Answer(box, false);
                            }},
                           {L"本棚のバックアップを作成",
                            [&](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); }}});
        // 0 is the result of the cancelled dialog. Three steps done proves that No brought the
        // save dialog up again, since the third step waits for it.
        EXPECT_EQ(WriteBksFile(nullptr, L"", 1), 0);
        EXPECT_EQ(DialogSteps::Done(), 3);
    }
    EXPECT_NE(question.find(L"に上書きしますか。"), std::wstring::npos) << "the program's own question";
    EXPECT_NE(question.find(L"earlier.BKS"), std::wstring::npos);
    EXPECT_EQ(ReadAll(out), "an earlier backup");

    std::vector<std::wstring> boxes;
    {
        // The same name is chosen again, now with three boxes to accept: the overwrite question,
        // the confirmation before writing and the notice of completion.
        DialogSteps steps({{L"本棚のバックアップを作成", [&](HWND dlg) { Choose(dlg, out); }},
                           {L"#box", [&](HWND box) { boxes.push_back(BoxText(box)), Answer(box, true); }},
                           {L"#box", [&](HWND box) { boxes.push_back(BoxText(box)), Answer(box, true); }},
                           {L"#box", [&](HWND box) { boxes.push_back(BoxText(box)), Answer(box, true); }}});
        EXPECT_EQ(WriteBksFile(nullptr, L"", 1), 1);
    }
    // Has to stop the test on a mismatch, because boxes[1] and boxes[2] are read next.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[1].find(L"本棚のバックアップを作成します。"), std::wstring::npos);
    EXPECT_NE(boxes[2].find(L"本棚のバックアップを作成しました。"), std::wstring::npos);
    // The expected header is 26 characters long, so the comparison covers it whole and shows the
    // old text was replaced.
    EXPECT_EQ(ReadAll(out).substr(0, 26), "Tolvar_BookshelfFileHeadG9");
}

// The album backup's save dialog asks the same question before an earlier file is replaced.
TEST(BackupFileDialogs, ReplacingAnEarlierAlbumBackupIsAsked)
{
    DialogShelf s;
    wcscpy(g.szMyDocuments, s.root.path.c_str());
    // The buffer behind g.lpAbm is zeroed, so the album has no content but the name given here.
    ABM_WND *a = static_cast<ABM_WND *>(g.lpAbm);
    wcscpy(a->szName, L"写真帳");
    const std::wstring out = s.root / L"earlier.abm";
    WriteAll(out, "an earlier album backup");
    std::wstring question;
    {
        DialogSteps steps({{L"アルバムのバックアップを作成", [&](HWND dlg) { Choose(dlg, out); }},
                           {L"#box", [&](HWND box) {
                                question = BoxText(box);
                                Answer(box, false);
                            }},
                           {L"アルバムのバックアップを作成",
                            [&](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); }}});
        wchar_t path[MAX_PATH] = L"";
        EXPECT_EQ(ExportAlbumToFile(nullptr, path, a, 1, 0, 0), 0);
        EXPECT_EQ(DialogSteps::Done(), 3);
    }
    EXPECT_NE(question.find(L"に上書きしますか。"), std::wstring::npos) << "the program's own question";
    EXPECT_EQ(ReadAll(out), "an earlier album backup");
}

// The restore of a whole backup file chooses it in the program's open dialog: its title and
// filter from the program's strings, and the chosen file's folder remembered for the next open.
TEST(BackupFileDialogs, TheRestoreChoosesItsFileInTheProgramsOpenDialog)
{
    DialogShelf s;
    // A folder of its own below the scratch root, so the remembered folder can be told from the
    // root.
    const std::wstring folder = s.root / L"chosen", file = folder + L"\\all.gbk";
    CreateDirectoryW(folder.c_str(), nullptr);
    // Header text alone is enough, as the run ends at the declined question.
    WriteAll(file, "Dorvik_BackupFileHeadG9");
    std::wstring filter, question;
    {
        DialogSteps steps({{L"バックアップファイルを読み込み",
                            [&](HWND dlg) {
                                // The file type box is read before Choose, while the dialog is
                                // still open.
                                wchar_t f[128] = L"";
                                GetDlgItemTextW(dlg, cmb1, f, 128);
                                filter = f;
                                Choose(dlg, file);
                            }},
                           {L"#box", [&](HWND box) {
                                question = BoxText(box);
                                Answer(box, false);
                            }}});
        EXPECT_EQ(RestoreAllAlbumsCmdProc(nullptr, nullptr), 0);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    EXPECT_EQ(filter, L"GBK(Tavrelonバックアップファイル)");
    EXPECT_NE(question.find(L"全てのデータが削除されます"), std::wstring::npos) << "declined at the first question";
    wchar_t remembered[MAX_PATH] = L"", longRemembered[MAX_PATH] = L"", longFolder[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"OpenIniDir", L"", remembered, MAX_PATH, g.szProfile);
    // The scratch path may contain short 8.3 names, so both sides are expanded before they are
    // compared. If nothing was remembered, the expansion fails, longRemembered stays empty and the
    // comparison fails too.
    GetLongPathNameW(remembered, longRemembered, MAX_PATH);
    GetLongPathNameW(folder.c_str(), longFolder, MAX_PATH);
    EXPECT_EQ(_wcsicmp(longRemembered, longFolder), 0) << "remembered: " << testing::PrintToString(std::wstring(remembered));
    EXPECT_EQ(ReadAll(std::wstring(g.bks.szDataDir) + L"\\0\\MMalbum"), std::string(300, '\x11')) << "nothing restored";
}
