// The drawing master registration and the unlinking of drawings, with the dialogs answered
// on the test's thread through a timer.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "dialog_script.h"
#include "main/albumcommands/tests/box_answerer.h"
#include "main/photoinfo/sankouzu_commands.h"
#include "main/photoinfo/sankouzu_info_dialog.h"
#include "main/startup/globals.h"
#include "shared/caldrix.h"
#include "shared/testing/program_folder.h"
#include "platform/Corvell/picture_ops.h"
#include <functional>
#include <memory>

using namespace photoinfotest;

namespace {

std::function<void(HWND)> g_fill;
const wchar_t *g_caption = L"";

// Fills the dialog of caption g_caption once it shows and presses OK.
void CALLBACK FillAndOk(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        wchar_t caption[64] = {};
        GetWindowTextW(h, caption, 64);
        if (pid == GetCurrentProcessId() && IsWindowVisible(h) && !wcscmp(caption, g_caption)) dlg = h;
    }
    if (!dlg) return;
    KillTimer(nullptr, id);
    g_fill(dlg);
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
}

// Cancels the dialog of caption g_caption once the boxes answered reach g_boxesBefore.
abmcmdtest::BoxAnswerer *g_boxes = nullptr;
int g_boxesBefore = 0;
void CALLBACK CancelAfterBoxes(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        wchar_t caption[64] = {};
        GetWindowTextW(h, caption, 64);
        if (pid == GetCurrentProcessId() && IsWindowVisible(h) && IsWindowEnabled(h) && !wcscmp(caption, g_caption)) dlg = h;
    }
    if (!dlg || !g_boxes || g_boxes->Count() < g_boxesBefore) return;
    KillTimer(nullptr, id);
    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
}

struct DrawingShelf : PhotoShelf {
    DrawingShelf() : PhotoShelf(16)
    {
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
        WritePicture(Folder(album) + L"\\D1.JPG");
        wcscpy(A().lpFrame[1].szFile, L"D1.JPG");
        A().lpFrame[1].nKind = 1;
    }
};

TEST(SankouzuCommands, OnlyEditableDrawingsGoIntoTheMaster)
{
    DrawingShelf shelf;
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(AddSankouzuMasterCmdProc(nullptr, &shelf.A(), 1), 1);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"参考図マスタへ登録できるのは、作図ツールで編集可能な画像だけです。");
    }
    std::wstring master = testing_util::ProgramDir() + L"\\MAMEZU";
    if (!Exists(master + L"\\PICM.mdb")) GTEST_SKIP() << "no drawing master beside the tests";
    abmcmdtest::WriteFile(shelf.Folder(shelf.album) + L"\\D1.nsd", "nsd");
    g_caption = L"参考図マスタへ登録";
    g_fill = [](HWND dlg) {
        SetDlgItemTextW(dlg, 31471, L"土工");
        SetDlgItemTextW(dlg, 31472, L"掘削");
    };
    SetTimer(nullptr, 0, 50, FillAndOk);
    {
        // The registration dialog is filled and closed by the timer, not by the answerer.
        abmcmdtest::BoxAnswerer boxes(IDOK, L"参考図マスタへ登録");
        EXPECT_EQ(AddSankouzuMasterCmdProc(nullptr, &shelf.A(), 1), 1);
        ASSERT_GE(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(boxes.Count() - 1), L"参考図マスタへの登録を完了しました。");
    }
    EXPECT_TRUE(Exists(master + L"\\D1.JPG"));
    EXPECT_TRUE(Exists(master + L"\\D1.nsd"));
    // The same drawing again under the same classification and work type: the master refuses
    // it, the dialog stays for another try, and nothing is added.
    SetTimer(nullptr, 0, 50, FillAndOk);
    const UINT_PTR cancel = SetTimer(nullptr, 0, 80, CancelAfterBoxes);
    {
        abmcmdtest::BoxAnswerer boxes(IDOK, L"参考図マスタへ登録");
        g_boxes = &boxes;
        g_boxesBefore = 2;
        EXPECT_EQ(AddSankouzuMasterCmdProc(nullptr, &shelf.A(), 1), 1);
        g_boxes = nullptr;
        KillTimer(nullptr, cancel);
        ASSERT_EQ(boxes.Count(), 2);
        EXPECT_EQ(boxes.Text(0), L"指定された大分類、工種、ファイル名は既に登録されているため登録できません。");
        EXPECT_EQ(boxes.Text(1), L"参考図マスタへの登録に失敗しました。やり直してください。");
    }
    {
        wchar_t first[PICM_ENTRY_UNITS] = {};
        EXPECT_EQ(KMDraCount((master + L"\\PICM.mdb").c_str(), L"土工", L"掘削", first, int(PICM_ENTRY_UNITS)), 1);
        EXPECT_STREQ(first, L"D1.JPG");
    }
    // The same drawing name under another work type gets files of its own; the first entry's
    // files stay as they were.
    abmcmdtest::WriteFile(master + L"\\D1.nsd", "first");
    g_fill = [](HWND dlg) {
        SetDlgItemTextW(dlg, 31471, L"土工");
        SetDlgItemTextW(dlg, 31472, L"盛土");
    };
    SetTimer(nullptr, 0, 50, FillAndOk);
    {
        abmcmdtest::BoxAnswerer boxes(IDOK, L"参考図マスタへ登録");
        EXPECT_EQ(AddSankouzuMasterCmdProc(nullptr, &shelf.A(), 1), 1);
        ASSERT_GE(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(boxes.Count() - 1), L"参考図マスタへの登録を完了しました。");
    }
    EXPECT_EQ(testing_util::ReadBytes(master + L"\\D1.nsd").size(), 5u) << "the first entry's source is not overwritten";
    wchar_t first[PICM_ENTRY_UNITS] = {};
    ASSERT_EQ(KMDraCount((master + L"\\PICM.mdb").c_str(), L"土工", L"盛土", first, int(PICM_ENTRY_UNITS)), 1);
    const std::wstring second = first;
    EXPECT_NE(second, L"D1.JPG");
    EXPECT_TRUE(Exists(master + L"\\" + second));
    KMDraDel((master + L"\\PICM.mdb").c_str(), L"土工", L"掘削", L"D1.JPG");
    KMDraDel((master + L"\\PICM.mdb").c_str(), L"土工", L"盛土", second.c_str());
    for (const std::wstring &n : {std::wstring(L"D1.JPG"), std::wstring(L"D1.nsd"), second})
        DeleteFileW((master + L"\\" + n).c_str());
    wchar_t nsd[MAX_PATH];
    lstrcpynW(nsd, (master + L"\\" + second).c_str(), MAX_PATH);
    ChangeFileExtension(nsd, L"nsd");
    DeleteFileW(nsd);
}

TEST(SankouzuCommands, TickedDrawingsAreUnlinkedBothWays)
{
    DrawingShelf shelf;
    std::wstring photo = shelf.Info(L"P0.XML"), drawing = shelf.Info(L"D1.XML");
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P0.JPG"));
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P0.JPG", drawing.c_str(), L"D1.JPG"));
    auto links = std::make_unique<TAG_VALUE_LIST>();
    ASSERT_EQ(KXPLinkSListGet(photo.c_str(), links.get()), 1);
    g_caption = L"参考図の削除";
    g_fill = [](HWND dlg) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, 31461)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, 31462))) << "an empty row cannot be ticked";
        wchar_t name[64] = {};
        GetDlgItemTextW(dlg, 31464, name, 64);
        EXPECT_STREQ(name, L"D1.JPG");
        SendDlgItemMessageW(dlg, 31461, BM_CLICK, 0, 0);
    };
    SetTimer(nullptr, 0, 50, FillAndOk);
    EXPECT_EQ(DeleteSankouzuCmdProc(nullptr, &shelf.A(), 0), 1);
    EXPECT_EQ(KXPLinkSListGet(photo.c_str(), links.get()), 0);
    EXPECT_EQ(KXSLinkPCount(drawing.c_str()), 0);
}

// Files of the folder whose names end in `ext`.
int CountFiles(const std::wstring &folder, const wchar_t *pattern)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\" + pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    int n = 0;
    do ++n;
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

TEST(SankouzuCommands, ANewDrawingFollowsThePhotoAsJpegLinkedWithItsSourceBeside)
{
    PhotoShelf shelf(16);
    // Folder names with spaces: the tool and the drawing reach it quoted.
    testing_util::ScratchDir install(L"drawing tool");
    CreateDirectoryW((install / L"MAMEZU").c_str(), nullptr);
    abmcmdtest::WriteFile(install / L"MAMEZU\\dummy.nsd", "blank");
    ASSERT_TRUE(CopyFileW((testing_util::TestExeFolder() + L"plexor5.exe").c_str(), (install / L"plexor5.exe").c_str(), FALSE));
    wcscpy(g.szInstallDir, install.path.c_str());
    const std::wstring work = shelf.root / L"work folder";
    CreateDirectoryW(work.c_str(), nullptr);
    wcscpy(g.szTempDir, work.c_str());
    const std::wstring photo = shelf.Info();
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P0.JPG"));
    // The conversion takes the program's JPEG quality, not the album's.
    const int programQuality = g.set.JpegQuality;
    g.set.JpegQuality = 10;
    shelf.A().jpegq = 100;
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(DrawNewSankouzuCmdProc(nullptr, &shelf.A(), 0), 1);
        EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Text(0) : L"");
    }
    g.set.JpegQuality = programQuality;
    const std::wstring name = shelf.A().lpFrame[1].szFile, drawing = shelf.Folder(shelf.album) + L"\\" + name;
    ASSERT_GT(name.size(), 4u);
    EXPECT_EQ(name.substr(name.size() - 4), L".JPG") << name;
    EXPECT_TRUE(IsJpegFormat(IsImage(drawing.c_str()))) << "the tool's bitmap is converted";
    {
        // The first entry of the first quantisation table: 80 at quality 10, 1 at quality 100.
        const std::string bytes = testing_util::ReadString(drawing);
        const size_t dqt = bytes.find("\xFF\xDB");
        ASSERT_NE(dqt, std::string::npos);
        ASSERT_GT(bytes.size(), dqt + 5);
        EXPECT_EQ(static_cast<unsigned char>(bytes[dqt + 5]), 80u);
    }
    std::wstring stem = drawing.substr(0, drawing.size() - 4);
    EXPECT_FALSE(Exists(stem + L".bmp"));
    EXPECT_EQ(testing_util::ReadString(stem + L".nsd"), "blank drawn") << "the edited source beside the drawing";
    auto links = std::make_unique<TAG_VALUE_LIST>();
    ASSERT_EQ(KXPLinkSListGet(photo.c_str(), links.get()), 1);
    EXPECT_EQ(std::wstring(links->szValue[0]), name);
    EXPECT_EQ(KXSLinkPCount((stem + L".xml").c_str()), 1) << "the drawing links the photo back";
    EXPECT_EQ(CountFiles(g.szTempDir, L"*.nsd") + CountFiles(g.szTempDir, L"*.bmp"), 0) << "no working copies left";

    // A tool that does not start and a template that cannot be copied leave the album alone.
    DeleteFileW((install / L"plexor5.exe").c_str());
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(DrawNewSankouzuCmdProc(nullptr, &shelf.A(), 0), 0);
    }
    EXPECT_EQ(CountFiles(g.szTempDir, L"*.nsd") + CountFiles(g.szTempDir, L"*.bmp"), 0);
    DeleteFileW((install / L"MAMEZU\\dummy.nsd").c_str());
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(DrawNewSankouzuCmdProc(nullptr, &shelf.A(), 0), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
    }
    EXPECT_STREQ(shelf.A().lpFrame[1].szFile, name.c_str());
    EXPECT_EQ(shelf.A().lpFrame[2].szFile[0], 0) << "nothing inserted";
    // Without a master there is nothing to start from.
    {
        abmcmdtest::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(DrawSankouzuFromMasterCmdProc(nullptr, &shelf.A(), 0), 1);
        ASSERT_GE(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(boxes.Count() - 1), L"参照できる参考図がありません");
    }
}

TEST(SankouzuCommands, ADrawingChosenInTheMasterBrowserIsDrawnFromItsSource)
{
    const std::wstring picm = testing_util::ProgramDir() + L"\\MAMEZU\\PICM.mdb";
    if (!Exists(picm)) GTEST_SKIP() << "no drawing master beside the tests";
    PhotoShelf shelf(16);
    testing_util::ScratchDir install(L"drawing_master");
    const std::wstring master = install / L"MAMEZU", db = master + L"\\PICM.mdb";
    CreateDirectoryW(master.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(picm.c_str(), db.c_str(), FALSE));
    SetFileAttributesW(db.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const wchar_t *m : {L"M1", L"M2"}) {
        ASSERT_TRUE(KMDraSet(db.c_str(), L"土工", L"掘削", (std::wstring(m) + L".JPG").c_str()));
        WritePicture(master + L"\\" + m + L".JPG");
        abmcmdtest::WriteFile(master + L"\\" + m + L".nsd", m == std::wstring(L"M1") ? "m1" : "m2");
    }
    wcscpy(g.szInstallDir, install.path.c_str());
    const std::wstring photo = shelf.Info();
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P0.JPG"));
    std::wstring counters;
    bool prevAtFirst = true, nextAtLast = true;
    {
        DialogScript script({{[&](HWND dlg) {
            auto counter = [&] {
                wchar_t t[16] = {};
                GetDlgItemTextW(dlg, 31225, t, 16);
                counters += std::wstring(t) + L" ";
            };
            counter();
            prevAtFirst = IsWindowEnabled(GetDlgItem(dlg, 31223));
            SendMessageW(dlg, WM_COMMAND, 31224, LPARAM(GetDlgItem(dlg, 31224)));
            counter();
            nextAtLast = IsWindowEnabled(GetDlgItem(dlg, 31224));
            // Merely dropping the 大分類 list down takes its selection again and starts from the first drawing.
            SendDlgItemMessageW(dlg, 31221, CB_SHOWDROPDOWN, TRUE, 0);
            counter();
            SendDlgItemMessageW(dlg, 31221, CB_SHOWDROPDOWN, FALSE, 0);
            SendMessageW(dlg, WM_COMMAND, 31224, LPARAM(GetDlgItem(dlg, 31224)));
            counter();
            DialogScript::Press(dlg, IDOK);
        }}});
        EXPECT_EQ(DrawSankouzuFromMasterCmdProc(nullptr, &shelf.A(), 0), 1);
    }
    EXPECT_EQ(counters, L"1/2 2/2 1/2 2/2 ");
    EXPECT_FALSE(prevAtFirst);
    EXPECT_FALSE(nextAtLast);
    const std::wstring name = shelf.A().lpFrame[1].szFile;
    ASSERT_FALSE(name.empty()) << "the drawing follows the photo";
    const std::wstring drawing = shelf.Folder(shelf.album) + L"\\" + name;
    EXPECT_EQ(testing_util::ReadString(drawing.substr(0, drawing.size() - 4) + L".nsd"), "m2 drawn")
        << "the tool worked on a copy of the chosen drawing's source";
    EXPECT_EQ(testing_util::ReadString(master + L"\\M2.nsd"), "m2") << "the master keeps its own";
    auto links = std::make_unique<TAG_VALUE_LIST>();
    ASSERT_EQ(KXPLinkSListGet(photo.c_str(), links.get()), 1);
    EXPECT_EQ(std::wstring(links->szValue[0]), name);
}

TEST(SankouzuCommands, TheDrawingInformationDialogWritesTheFileAfterItsChecks)
{
    DrawingShelf shelf;
    std::wstring photo = shelf.Info(L"P0.XML"), drawing = shelf.Info(L"D1.XML");
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P0.JPG"));
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P0.JPG", drawing.c_str(), L"D1.JPG"));
    ASSERT_TRUE(KXSankouzuInfSet(drawing.c_str(), L"旧図面", L"予備"));
    g.bks.nPlanFlag = 2;
    std::wstring shown, refusal;
    {
        DialogScript script({{[&](HWND dlg) {
                                 wchar_t t[64] = {};
                                 GetDlgItemTextW(dlg, 31473, t, 64);
                                 shown = t;
                                 DialogScript::SetText(dlg, 31473, std::wstring(41, L'図').c_str());
                                 DialogScript::Press(dlg, IDOK);
                             }},
                             {[&](HWND box) {
                                 wchar_t t[256] = {};
                                 GetDlgItemTextW(box, 0xFFFF, t, 256);
                                 refusal = t;
                                 DialogScript::Press(box, IDOK);
                             }},
                             {[](HWND dlg) {
                                 DialogScript::SetText(dlg, 31473, std::wstring(40, L'図').c_str());
                                 DialogScript::Press(dlg, IDOK);
                             }}});
        EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    EXPECT_EQ(shown, L"旧図面");
    EXPECT_EQ(refusal, L"参考図タイトルへの入力文字数が長すぎます。(全角で41文字)");
    wchar_t title[2560] = {}, reserve[2560] = {};
    KXSankouzuInfGet(drawing.c_str(), title, reserve);
    EXPECT_EQ(std::wstring(title), std::wstring(40, L'図'));
    EXPECT_STREQ(reserve, L"予備");

    // Cancel writes nothing.
    {
        DialogScript script({{[](HWND dlg) {
            DialogScript::SetText(dlg, 31473, L"別");
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    KXSankouzuInfGet(drawing.c_str(), title, reserve);
    EXPECT_EQ(std::wstring(title), std::wstring(40, L'図'));

    // In viewer mode OK only closes the dialog.
    g.bViewer = 1;
    {
        DialogScript script({{[](HWND dlg) {
            DialogScript::SetText(dlg, 31473, L"見るだけ");
            DialogScript::Press(dlg, IDOK);
        }}});
        EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    g.bViewer = 0;
    KXSankouzuInfGet(drawing.c_str(), title, reserve);
    EXPECT_EQ(std::wstring(title), std::wstring(40, L'図'));

    // A drawing whose information file is gone is refused with a message, not an empty dialog.
    ASSERT_TRUE(DeleteFileW(drawing.c_str()));
    std::wstring missing;
    {
        DialogScript script({{[&](HWND box) {
            wchar_t t[256] = {};
            GetDlgItemTextW(box, 0xFFFF, t, 256);
            missing = t;
            DialogScript::Press(box, IDOK);
        }}});
        EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    EXPECT_EQ(missing, L"この参考図の情報ファイルが見つからないため、参考図情報を編集できません。");
    EXPECT_FALSE(Exists(drawing));
}

} // namespace

namespace {

// The album's drawing information dialog by edition: the help line and limit of the title, the
// order of the checks, the memo messages of plan 31, and the help line gone while a button has
// the focus.
TEST(SankouzuCommands, TheDrawingInformationDialogByEdition)
{
    DrawingShelf shelf;
    std::wstring photo = shelf.Info(L"P0.XML"), drawing = shelf.Info(L"D1.XML");
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P0.JPG"));
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P0.JPG", drawing.c_str(), L"D1.JPG"));
    ASSERT_TRUE(KXSankouzuInfSet(drawing.c_str(), L"旧図面", L"予備"));
    auto help = [](HWND dlg) {
        wchar_t t[512] = {};
        GetDlgItemTextW(dlg, 31011, t, 512);
        return std::wstring(t);
    };
    auto focus = [](HWND dlg, int id) { SendMessageW(dlg, WM_NEXTDLGCTL, WPARAM(GetDlgItem(dlg, id)), TRUE); };
    auto refusal = [](std::wstring *text) {
        return DialogStep{[text](HWND box) {
            wchar_t t[256] = {};
            GetDlgItemTextW(box, 0xFFFF, t, 256);
            *text = t;
            DialogScript::Press(box, IDOK);
        }};
    };
    const DialogStep cancel{[](HWND dlg) { DialogScript::Press(dlg, IDCANCEL); }};

    // An edition outside the title's table: no help of its own (the line stays as it was), no
    // limit of its own.
    for (int plan : {18, 82}) {
        SCOPED_TRACE(plan);
        g.bks.nPlanFlag = plan;
        std::wstring reserveHelp, titleHelp, onButton = L"?";
        LRESULT limit = 0;
        {
            DialogScript script({{[&](HWND dlg) {
                focus(dlg, 31474);
                reserveHelp = help(dlg);
                focus(dlg, 31473);
                titleHelp = help(dlg);
                limit = SendDlgItemMessageW(dlg, 31473, EM_GETLIMITTEXT, 0, 0);
                focus(dlg, IDOK);
                testing_util::WaitUntil([&] { return help(dlg).empty(); }, 2000);
                onButton = help(dlg);
                DialogScript::Press(dlg, IDCANCEL);
            }}});
            EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
        }
        EXPECT_EQ(reserveHelp.rfind(L"全角文字/半角英数字　127文字以内　任意入力", 0), 0u) << testing::PrintToString(reserveHelp);
        EXPECT_EQ(titleHelp, reserveHelp);
        EXPECT_NE(limit, 254);
        EXPECT_EQ(onButton, L"");
    }

    // A prohibited character is told before a forbidden string.
    g.bks.nPlanFlag = 2;
    std::wstring both;
    {
        DialogScript script({{[](HWND dlg) {
                                 DialogScript::SetText(dlg, 31473, L"②<工種>");
                                 DialogScript::Press(dlg, IDOK);
                             }},
                             refusal(&both), cancel});
        EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    EXPECT_EQ(both, L"参考図タイトルに禁則文字'②'が使用されています。");

    // A long list of prohibited characters is cut to the message's 127 characters.
    std::wstring many, longList;
    for (wchar_t c = 0x2460; c < 0x2460 + 120; ++c) many += c;
    {
        DialogScript script({{[&](HWND dlg) {
                                 DialogScript::SetText(dlg, 31473, many.c_str());
                                 DialogScript::Press(dlg, IDOK);
                             }},
                             refusal(&longList), cancel});
        EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    EXPECT_EQ(longList, (L"参考図タイトルに禁則文字'" + many).substr(0, 127));

    // Plan 31: the memos' own messages.
    g.bks.nPlanFlag = 31;
    std::wstring memo1, memo2;
    {
        DialogScript script({{[](HWND dlg) {
                                 DialogScript::SetText(dlg, 31473, std::wstring(128, L'メ').c_str());
                                 DialogScript::Press(dlg, IDOK);
                             }},
                             refusal(&memo1),
                             {[](HWND dlg) {
                                 DialogScript::SetText(dlg, 31473, std::wstring(127, L'メ').c_str());
                                 DialogScript::SetText(dlg, 31474, std::wstring(128, L'モ').c_str());
                                 DialogScript::Press(dlg, IDOK);
                             }},
                             refusal(&memo2), cancel});
        EXPECT_EQ(EditSankouzuInfoCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    EXPECT_EQ(memo1, L"メモ1への入力文字数が長すぎます。(全角で128文字)");
    EXPECT_EQ(memo2, L"メモ2への入力文字数が長すぎます。(全角で128文字)");
    wchar_t title[2560] = {}, reserve[2560] = {};
    KXSankouzuInfGet(drawing.c_str(), title, reserve);
    EXPECT_STREQ(title, L"旧図面") << "nothing written on a refusal or cancel";
}

} // namespace
