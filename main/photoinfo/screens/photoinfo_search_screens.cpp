// The image searches' condition and result dialogs, the image-information item choice with
// each of its pages, and the photo-information item dialogs of the text commands, as pictures.
#include "shared/testing/screens.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/photoinfo/image_info_text.h"
#include "main/photoinfo/image_search.h"
#include "main/photoinfo/info_memo_commands.h"
#include "main/photoinfo/nonconforming_search.h"
#include "main/photoinfo/sankouzu_commands.h"
#include "main/storage/album_profile_ops.h"
#include "shared/caldrix.h"
#include "shared/testing/program_folder.h"
#include "main/viewer/viewer_services.h"
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

// Opens the search, item and rule dialogs one after another over a small made-up album and saves a
// picture of each. A modal dialog keeps the main thread busy, so a worker thread finds the window,
// pictures it and posts the cancel that lets the main thread go on. The dialogs read their input
// from g, SearchSettings() and SearchState(), which are filled just before the dialog that needs
// them, so the order of the blocks matters. A dialog that does not show or a picture that is not
// saved adds to this counter, which decides the exit code.
int failures;

// Walks the top-level windows of the standard dialog class and takes the first one of this process
// that is visible and enabled. The enabled test matters with nested dialogs: a modal box disables
// its owner, so the inner box is found and not the dialog beneath it.
HWND FindOurDialog()
{
    for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(h) && IsWindowEnabled(h)) return h;
    }
    return nullptr;
}

// A null window counts as a failure too, so callers may pass on the result of a search that found
// nothing.
void Save(HWND h, const std::wstring &name)
{
    if (!h || !orvtest::SaveWindowPng(h, name.c_str())) {
        orvtest::Log(L"photoinfo_search_screens: %ls not saved\n", name.c_str());
        failures++;
    }
}

// Shows the dialog, lets `shoot` picture it (and its states), then closes it.
void Shoot(const wchar_t *tmpl, DLGPROC proc, LPARAM param, const std::function<void(HWND)> &shoot)
{
    // Capturing by reference is sound because the join below comes before the parameters go out of
    // scope.
    std::thread t([&] {
        HWND dlg = nullptr;
        // Polls for up to 500 times 10 ms, about five seconds, because the thread starts before
        // the dialog exists.
        for (int k = 0; k < 500 && !(dlg = FindOurDialog()); ++k) Sleep(10);
        if (!dlg) {
            orvtest::Log(L"photoinfo_search_screens: %ls did not show\n", tmpl);
            failures++;
            return;
        }
        Sleep(250);
        shoot(dlg);
        // Posted, not sent, so the worker does not wait for the dialog to close. The condition
        // dialogs drop their private copy on cancel, so a shot leaves SearchSettings() as it was.
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    DialogBoxParamW(g.hInst, tmpl, nullptr, proc, param);
    t.join();
}

void ShootOnce(const wchar_t *tmpl, DLGPROC proc, LPARAM param, const wchar_t *name)
{
    Shoot(tmpl, proc, param, [name](HWND dlg) { Save(dlg, name); });
}

// Puts a byte order mark in front and writes the characters as they lie in memory, two bytes each.
void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::wstring t = L"\xFEFF" + text;
    testing_util::WriteString(path, std::string(reinterpret_cast<const char *>(t.data()), t.size() * 2));
}

} // namespace

int wmain()
{
    InitCommonControls();
    abmcmdtest::Shelf shelf;
    int i = shelf.AddAlbum(L"現場写真", 6, 1);
    abmcmdtest::WritePicture(shelf.Folder(i) + L"\\P0.JPG");
    abmcmdtest::WritePicture(shelf.Folder(i) + L"\\P1.JPG");
    ABM_WND &a = abmcmdtest::Shelf::Album(i);
    // Ties frames 0 and 1 to the files P0.JPG and P1.JPG just written, so the hits made further
    // down lead to real pictures.
    for (int k = 0; k < 2; ++k) {
        swprintf(a.lpFrame[k].szFile, 260, L"P%d.JPG", k);
        a.lpFrame[k].nKind = 1;
    }
    g.set.kptool = 0;
    // Seven tag names, matching the seven captions that the search dialog fills from VURUD.XML
    // under plan 76.
    std::wstring vurud = L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<工事情報>\n";
    for (const wchar_t *n : {L"工事種目", L"施工箇所", L"施工内容", L"部位", L"材料", L"メモ１", L"メモ２"})
        vurud += std::wstring(L"<写真情報TAG名称>") + n + L"</写真情報TAG名称>\n";
    WriteUtf16(std::wstring(g.bks.szDataDir) + L"\\VURUD.XML", vurud + L"</工事情報>");
    // Seeds the key that SearchTextDlgProc reads when it opens. The line break stands in the file
    // as the literal characters \x0d\x0a.
    WriteUtf16(std::wstring(g.szProfile), L"[search2]\r\nsearchtxt=掘削\\x0d\\x0a床付\r\n");

    // The condition dialogs.
    SRCHSTRCT &s = SearchSettings();
    // SearchSettings() returns a reference to the stored record, so each change to s is what the
    // next dialog copies when it opens.
    s = SRCHSTRCT{};
    s.bDate = 1;
    s.wYearFrom = 2024, s.byMonthFrom = 4, s.byDayFrom = 1;
    s.wYearTo = 2025, s.byMonthTo = 3, s.byDayTo = 31;
    wcscpy(s.szExt, L"jpg;tif");
    // -1 means no size condition: the file dialog shows the size box unticked, with 0 and 1024 in
    // its disabled fields. The extension box comes up ticked because szExt has text, the name box
    // unticked because szName is empty.
    s.nSizeFrom = -1;
    s.nSizeTo = -1;
    g.bks.nPlanFlag = 16;
    ShootOnce(L"SRCHSAMEIMGDIALOG", SrchSameImgDlgProc, 0, L"photoinfo_search_same");
    ShootOnce(L"SRCHNOEXIFIMGDIALOG", SrchImgCheckDlgProc, 0, L"photoinfo_search_noexif");
    ShootOnce(L"SRCHCHANGEIMGDIALOG", SrchImgCheckDlgProc, 0, L"photoinfo_search_conformity");
    g.bks.nPlanFlag = 8;
    ShootOnce(L"SRCHEXILESSV21DIALOG", SrchImgCheckDlgProc, 0, L"photoinfo_search_exif21");
    // Plan 9 gives the template already pictured under plan 16 another title, the one for edited
    // pictures.
    g.bks.nPlanFlag = 9;
    ShootOnce(L"SRCHCHANGEIMGDIALOG", SrchImgCheckDlgProc, 0, L"photoinfo_search_edited");
    g.bks.nPlanFlag = 16;
    s.bDate = 1;
    ShootOnce(L"SRCHFILEDIALOG", SrchFileDlgProc, 0, L"photoinfo_search_file");
    ShootOnce(L"SEARCHTEXTDIALOG", SearchTextDlgProc, 0, L"photoinfo_search_text");
    // With the viewer flag set, the dialog hides its extract button and the note beside it. The
    // flag is put back at once so that the later dialogs keep theirs.
    g.bViewer = 1;
    ShootOnce(L"SEARCHTEXTDIALOG", SearchTextDlgProc, 0, L"photoinfo_search_text_viewer");
    g.bViewer = 0;
    s.bDate = 0;
    // The parameter is the plan number, which decides the fields shown and the captions. Plan 31
    // has templates of its own.
    ShootOnce(L"SEARCHXMLDIALOG", SearchXmlDlgProc, 16, L"photoinfo_search_xml");
    ShootOnce(L"SEARCHXMLDIALOG", SearchXmlDlgProc, 1, L"photoinfo_search_xml_plan1");
    ShootOnce(L"SEARCHXMLDIALOG", SearchXmlDlgProc, 76, L"photoinfo_search_xml_named");
    ShootOnce(L"SEARCHXMLDIALOG1", SearchXmlDlgProc, 31, L"photoinfo_search_xml_repair");
    ShootOnce(L"PRNSRCHXMLDIALOG", SearchXmlDlgProc, 16, L"photoinfo_search_xml_print");
    ShootOnce(L"PRNSRCHXMLDIALOG1", SearchXmlDlgProc, 31, L"photoinfo_search_xml_print_repair");
    Shoot(L"SEARCHXMLDIALOG", SearchXmlDlgProc, 16, [](HWND dlg) {
        // No condition has been entered, so the search button brings up the warning. It must be
        // posted: a sent message would not return until the box closed, and closing the box is
        // this thread's own job.
        PostMessageW(dlg, WM_COMMAND, IDC_SRCH_SEARCH, 0);
        Sleep(400);
        HWND box = FindOurDialog();
        Save(box, L"photoinfo_search_xml_warning");
        if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
        Sleep(200);
    });

    // The results: two identical pictures, browsed, then listed.
    auto *hits = static_cast<SEARCH_HIT *>(AllocPtr(2 * sizeof(SEARCH_HIT)));
    hits[0] = {i, 0, 1};
    hits[1] = {i, 1, 1};
    SearchState().pSrchHit = hits;
    SearchState().nSrchHit = 2;
    LoadImageInfoItems();
    Shoot(L"EXECSEARCHDIALOG", ExecSearchDlgProc, 0, [](HWND dlg) {
        Save(dlg, L"photoinfo_search_browse_first");
        // Sent, so the command has been handled before the wait and the second picture.
        SendMessageW(dlg, WM_COMMAND, 11840, 0);
        Sleep(300);
        Save(dlg, L"photoinfo_search_browse_second");
    });
    Shoot(L"EXECSEARCHSAMEIMGDIALOG", ExecSearchSameImgDlgProc, 0, [](HWND dlg) {
        // Selects the second row; the index counts from zero.
        SendDlgItemMessageW(dlg, 11843, LB_SETSEL, TRUE, 1);
        Sleep(200);
        Save(dlg, L"photoinfo_search_same_list");
    });
    // Frees the first list and clears the count before a list of another record type takes its
    // place.
    EndSearchState();
    // The conformance variant over a list as the insertion job hands it over: the reasons
    // against each picture before its image information.
    NONCONFORMING_HIT bad[2] = {};
    // One reason against the first picture and two against the second, so both a single and a
    // combined report are pictured.
    bad[0].nBadFormat = 1, bad[0].nAbm = i, bad[0].nFrame = 0, bad[0].nSeq = 1;
    bad[1].nNoExif = 1, bad[1].nBadPixels = 1, bad[1].nAbm = i, bad[1].nFrame = 1, bad[1].nSeq = 2;
    auto *check = static_cast<NONCONFORMING_HIT *>(AllocPtr(sizeof bad));
    memcpy(check, bad, sizeof bad);
    // The same pointer carries SEARCH_HIT records for the plain results and NONCONFORMING_HIT
    // records here, so the dialog procedure has to match the list.
    SearchState().pSrchHit = check;
    SearchState().nSrchHit = 2;
    Shoot(L"EXECSEARCHDIALOG", ExecSearchCheckDlgProc, 0, [](HWND dlg) {
        Save(dlg, L"photoinfo_search_check_first");
        SendMessageW(dlg, WM_COMMAND, 11840, 0);
        Sleep(300);
        Save(dlg, L"photoinfo_search_check_second");
    });
    EndSearchState();
    if (a.hWnd) DestroyWindow(a.hWnd);

    // The image-information items, every page.
    Shoot(L"IMGINFODIALOG", ImageInfoDlgProc, 0, [](HWND dlg) {
        HWND tab = GetDlgItem(dlg, 13998);
        for (int p = 0; p < 5; ++p) {
            TabCtrl_SetCurSel(tab, p);
            // Setting the current tab from code sends no change notification, so one is built by
            // hand. It may live on this thread's stack because SendMessageW returns only after the
            // dialog has handled it.
            NMHDR n{tab, 13998, UINT(TCN_SELCHANGE)};
            SendMessageW(dlg, WM_NOTIFY, 13998, LPARAM(&n));
            Sleep(150);
            Save(dlg, L"photoinfo_imageinfo_page" + std::to_wstring(p + 1));
        }
    });
    // The photo-information items: edition 8, the building-repair and the user-named items.
    ShootOnce(L"XMLINFODIALOG", XmlInfoDlgProc, 16, L"photoinfo_textitems_mlit2010");
    ShootOnce(L"XMLINFODIALOG", XmlInfoDlgProc, 1, L"photoinfo_textitems_mlit2004");
    ShootOnce(L"XMLEIZENINFODIALOG", XmlInfoDlgProc, 31, L"photoinfo_textitems_repair");
    // This dialog gets 0 as its parameter, so the plan is set in g beforehand.
    g.bks.nPlanFlag = 76;
    ShootOnce(L"XMLPEBINFODIALOG", XmlPebInfoDlgProc, 0, L"photoinfo_textitems_named");

    // The prohibited-character rules: the list, and the rule dialog its add button opens.
    wcscpy(g.szAppDataDir, shelf.root.path.c_str());
    WriteUtf16(std::wstring(g.szAppDataDir) + L"\\kinsoku.dat", L"①,(1)\r\n②,(2)\r\n㈱,(株)\r\n");
    Shoot(L"IDD_KINSOKU_DLGRULE", KinsokuRuleListDlgProc, 0, [](HWND dlg) {
        Save(dlg, L"photoinfo_kinsoku_rules");
        PostMessageW(dlg, WM_COMMAND, 16004, 0);
        HWND rule = nullptr;
        // Until the rule dialog is up and has disabled the list, the search returns the list
        // itself, so that result counts as not found yet.
        for (int k = 0; k < 500 && (!(rule = FindOurDialog()) || rule == dlg); ++k) Sleep(10);
        if (!rule || rule == dlg) {
            orvtest::Log(L"photoinfo_search_screens: the rule dialog did not show\n");
            failures++;
            return;
        }
        SetDlgItemTextW(rule, 16011, L"③");
        SetDlgItemTextW(rule, 16012, L"(3)");
        Sleep(250);
        Save(rule, L"photoinfo_kinsoku_rule_add");
        PostMessageW(rule, WM_COMMAND, IDCANCEL, 0);
        // Waits until the inner dialog is gone, so that the cancel Shoot() posts next reaches the
        // list after the inner message loop has ended.
        for (int k = 0; k < 500 && IsWindow(rule); ++k) Sleep(10);
    });

    // The drawing master's browser on a master of two drawings.
    const std::wstring master = std::wstring(g.szInstallDir) + L"\\MAMEZU", db = master + L"\\PICM.mdb";
    CreateDirectoryW(master.c_str(), nullptr);
    CoInitialize(nullptr);  // the master database is reached through COM
    if (CopyFileW((testing_util::ProgramDir() + L"\\MAMEZU\\PICM.mdb").c_str(), db.c_str(), FALSE)) {
        // A copy takes over the source's attributes, so a read-only master would stay read-only
        // and refuse the new records.
        SetFileAttributesW(db.c_str(), FILE_ATTRIBUTE_NORMAL);
        for (const wchar_t *m : {L"擁壁断面図.JPG", L"側溝詳細図.JPG"}) {
            KMDraSet(db.c_str(), L"道路土工", L"擁壁工", m);
            abmcmdtest::WritePicture(master + L"\\" + m);
        }
        // Shoot() cannot serve here because the command opens the dialog itself. If none appears,
        // Save() gets null and counts the failure.
        std::thread t([] {
            HWND dlg = nullptr;
            for (int k = 0; k < 500 && !(dlg = FindOurDialog()); ++k) Sleep(10);
            Sleep(250);
            Save(dlg, L"photoinfo_drawing_master");
            if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        // The frames may be gone once the album window was destroyed above, and the command is run
        // on this album.
        if (!a.lpFrame) LoadAlbumProfile(&a, 0, 0, 0);
        DrawSankouzuFromMasterCmdProc(nullptr, &a, 0);
        t.join();
    } else {
        orvtest::Log(L"photoinfo_search_screens: no drawing master to copy\n");
        failures++;
    }
    return failures ? 1 : 0;
}
