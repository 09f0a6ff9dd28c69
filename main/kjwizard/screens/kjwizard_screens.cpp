// The registration wizard's frame on its first page and on the edition pages, as pictures.
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include "main/kjwizard/kjwiz_import.h"
#include "main/kjwizard/tests/kjwiz_picker_probe.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_lists.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Walks the real wizard frame through its pages and saves pictures of them, steering it with the
// messages a user's clicks would cause. wmain sets up the globals and the shared lpKjWiz state,
// creates the frame, then picks tiles, fills fields and moves with Next and Back, so each step
// depends on the page the previous one left open. The older editions at the end get a new frame
// each. Anything that goes wrong is logged and counted in failures without stopping the walk,
// apart from a missing first frame, and the count decides the exit code.
int failures;

void Save(const wchar_t *name)
{
    if (!orvtest::SaveWindowPng(lpKjWiz->hWnd, name)) {
        orvtest::Log(L"kjwizard_screens: %ls not saved\n", name);
        failures++;
    }
}

void PickTileAndGoOn(int nTile)
{
    const RECT &r = lpKjWiz->tiles[nTile].rc;
    // The click lands in the centre of the tile: a tile from 100 to 300 across is hit at 200. The
    // tile rectangles must therefore be filled in before this is called.
    SendMessageW(lpKjWiz->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    SendMessageW(lpKjWiz->hWnd, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_NEXT, BN_CLICKED), 0);
}

// The character tables the field checks read beside the running program.
void CopyCharacterTables()
{
    wchar_t program[MAX_PATH] = L"", exe[MAX_PATH];
    // Without the variable no tables are copied and the run goes on with whatever lies beside the
    // program.
    if (!GetEnvironmentVariableW(L"ORV_SCREENS_PROGRAM", program, MAX_PATH)) return;
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t *slash = wcsrchr(exe, L'\\');
    // Cuts the name off after the last backslash, which stays, so the target path below is joined
    // without one.
    if (slash) slash[1] = 0;
    for (const wchar_t *f : {L"unicode_list.dat", L"NeedTransformation.dat"}) {
        wchar_t from[MAX_PATH], to[MAX_PATH];
        _snwprintf(from, MAX_PATH, L"%ls\\%ls", program, f);
        _snwprintf(to, MAX_PATH, L"%ls%ls", exe, f);
        // FALSE lets the copy replace a table left from an earlier run.
        CopyFileW(from, to, FALSE);
    }
}

// A double click in the middle of a cell of a list, as the user opens its editor.
void EditCell(int list, int row, int column)
{
    HWND lv = GetDlgItem(lpKjWiz->hWnd, list);
    RECT rc = {};
    // LVM_GETSUBITEMRECT takes its input from the rectangle it fills: top holds the column and
    // left the part wanted.
    rc.top = column;
    rc.left = LVIR_BOUNDS;
    SendMessageW(lv, LVM_GETSUBITEMRECT, row, (LPARAM)&rc);
    // For column 0 the bounds cover the whole row, so the middle would fall into another column;
    // the width of the first column narrows the rectangle to the cell.
    if (column == 0) rc.right = rc.left + (int)SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0);
    SetFocus(lv);
    SendMessageW(lv, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

// A CORINS registration file of the kind the registration system hands out.
std::wstring WriteCorinsFile()
{
    const wchar_t text[] =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<コリンズ>\r\n<登録番号>1234567890</登録番号>\r\n"
        L"<件名>市道１号線舗装工事</件名>\r\n<請負金額>12000000</請負金額>\r\n"
        L"<工期><開始年月日>20240401</開始年月日><完了年月日>20250331</完了年月日></工期>\r\n"
        L"<発注機関情報><発注機関コード>10101001</発注機関コード><発注機関名>東京国道事務所</発注機関名></発注機関情報>\r\n"
        L"<請負者情報><請負者><請負者名称>株式会社登録建設</請負者名称></請負者></請負者情報>\r\n"
        L"<工事分野><公共事業の分野>道路</公共事業の分野></工事分野>\r\n"
        L"<工種_工法_型式><工種>舗装工</工種><工法_型式>アスファルト舗装工</工法_型式></工種_工法_型式>\r\n"
        L"<施工場所等><施工場所><起点_もしくは代表地点><施工場所コード>13101</施工場所コード><住所>東京都千代田区</住所>"
        L"</起点_もしくは代表地点></施工場所></施工場所等>\r\n</コリンズ>\r\n";
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + L"kjwiz_screens_corins.xml";
    // The first call only measures. With -1 as the length the count includes the terminator, which
    // is why n - 1 bytes are written to the file below.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), n, nullptr, nullptr);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), DWORD(n - 1), &written, nullptr);
    CloseHandle(h);
    return path;
}

// The import's confirmation listing, saved as a picture and taken with OK.
void CALLBACK SaveConfirmation(HWND, UINT, UINT_PTR timer, DWORD)
{
    for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
        // The class name is shared by ordinary dialogs of the whole desktop, so the visible ones
        // of this thread alone are considered.
        if (!IsWindowVisible(w) || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId()) continue;
        // Control 15060 tells the confirmation from other dialogs of this thread.
        if (!GetDlgItem(w, 15060)) continue;
        // The timer is stopped only once the dialog has been found; until then it keeps firing and
        // the search is repeated. It has no window, so the id passed to the callback is the one to
        // stop.
        KillTimer(nullptr, timer);
        if (!orvtest::SaveWindowPng(w, L"kjwizard_import_confirm")) {
            orvtest::Log(L"kjwizard_screens: kjwizard_import_confirm not saved\n");
            failures++;
        }
        // Posted, not sent: this callback returns before the dialog handles the button and closes.
        PostMessageW(w, WM_COMMAND, 15061, 0);
        return;
    }
}

// A code picker opened from its button as a user opens it, saved with the wizard behind it so
// that the field it fills shows beside it; a picker over its field or with cut texts fails.
void SaveOpenPicker(const kjwiz_test::PickerSeen &s, const wchar_t *name)
{
    RECT area, frame;
    GetWindowRect(lpKjWiz->hWnd, &frame);
    // The picture covers both windows and a margin of 8 pixels. A frame from 100 to 900 and a
    // picker from 700 to 1100 across give an area from 92 to 1108.
    UnionRect(&area, &frame, &s.rect);
    InflateRect(&area, 8, 8);
    // The picture is taken from the screen, so both windows get 200 ms to finish drawing.
    orvtest::PumpFor(200);
    if (!orvtest::SaveScreenAreaPng(area, name)) {
        orvtest::Log(L"kjwizard_screens: %ls not saved\n", name);
        failures++;
    }
    // Each fault of placement and each cut text counts by itself, so one picker can add several
    // failures.
    for (const std::wstring &p : kjwiz_test::PlacementFaults(s)) {
        orvtest::Log(L"kjwizard_screens: %ls: %ls\n", name, p.c_str());
        failures++;
    }
    for (const std::wstring &c : kjwiz_test::CutTexts(s.dlg)) {
        orvtest::Log(L"kjwizard_screens: %ls: cut %ls\n", name, c.c_str());
        failures++;
    }
}

void SavePicker(int button, int field, const wchar_t *name)
{
    // The picture is taken inside the callback, while the picker is open; a picker that does not
    // open is counted here instead.
    if (!kjwiz_test::OpenPicker(lpKjWiz->hWnd, button, field, [&](const kjwiz_test::PickerSeen &s) { SaveOpenPicker(s, name); })) {
        orvtest::Log(L"kjwizard_screens: %ls not opened\n", name);
        failures++;
    }
}

// Every picker the page offers, as "<page>_picker_<button>".
void SavePickersOfPage(const wchar_t *page)
{
    // The button id becomes part of the name, so several pickers of one page do not overwrite each
    // other's pictures: button 484 on kjwizard_nexco_parties gives
    // kjwizard_nexco_parties_picker_484.
    kjwiz_test::OpenEachPicker(lpKjWiz->hWnd, [&](int button, const kjwiz_test::PickerSeen &s) {
        wchar_t name[96];
        _snwprintf(name, 96, L"%ls_picker_%d", page, button);
        SaveOpenPicker(s, name);
    });
}

void Next() { SendMessageW(lpKjWiz->hWnd, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_NEXT, BN_CLICKED), 0); }
void Back() { SendMessageW(lpKjWiz->hWnd, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_BACK, BN_CLICKED), 0); }

}  // namespace

int wmain()
{
    // A fixed scale, set before the frame is created.
    g.nDpi = 96;
    g.bDataWritable = 1;
    CopyCharacterTables();
    nKjWizPlanFlag = 0;
    wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());  // the design pack
    wcscpy(g.szSettingsDir, g.szInstallDir);                     // the master codes
    // Replaces the message box, which would wait for a click and halt the run. A rejected entry is
    // logged here but not counted as a failure.
    pfnWizWarning = [](HWND, const wchar_t *text) { orvtest::Log(L"kjwizard_screens: %ls\n", text); };
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wcscpy(szKjWizNewBksDir, temp);
    wcscat(szKjWizNewBksDir, L"kjwiz_screens_shelf");
    // The frame and the helpers above reach their window through this state, so it has to exist,
    // brushes included, before CreateKjWizFrame.
    lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
    static const COLORREF std[4] = {RGB(251, 223, 15), RGB(1, 220, 2), RGB(12, 220, 248), RGB(244, 115, 121)};
    for (int i = 0; i < 4; i++) lpKjWiz->hbrStd[i] = CreateSolidBrush(std[i]);
    lpKjWiz->hbrWhite = CreateSolidBrush(RGB(255, 255, 255));
    lpKjWiz->hbrFieldMark = CreateSolidBrush(RGB(255, 208, 208));
    lpKjWiz->hbrFieldMark2 = CreateSolidBrush(RGB(255, 255, 192));
    if (!CreateKjWizFrame(nullptr)) {
        orvtest::Log(L"kjwizard_screens: no frame\n");
        // Without a frame there is no page to save, so this failure ends the run at once.
        return 1;
    }
    {
        // Where a user's frame stands: in the middle of the screen.
        RECT work, r;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(lpKjWiz->hWnd, &r);
        // The middle is taken from the work area, which leaves out the taskbar: a frame 800 wide
        // in an area from 0 to 1920 starts at 560.
        SetWindowPos(lpKjWiz->hWnd, nullptr, (work.left + work.right - (r.right - r.left)) / 2,
                     (work.top + work.bottom - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    orvtest::PumpFor(300);
    Save(L"kjwizard_first_page");
    PickTileAndGoOn(1);
    Save(L"kjwizard_mlit_design_edition");
    Back();
    PickTileAndGoOn(7);
    Save(L"kjwizard_maff_design_edition");
    Back();
    PickTileAndGoOn(8);
    Save(L"kjwizard_maff_works_edition");
    Back();
    PickTileAndGoOn(13);
    Save(L"kjwizard_nexco_edition");
    Back();
    // The land-ministry works edition through its input pages, filled in.
    PickTileAndGoOn(2);
    Next();
    // The handle stays valid as long as this frame lives; it is read again after each new frame
    // for the older editions.
    HWND f = lpKjWiz->hWnd;
    SetDlgItemTextW(f, 302, L"K-2024-001");
    SetDlgItemTextW(f, 305, L"国道１号線道路改良工事");
    SetDlgItemTextW(f, 307, L"道路");
    SetDlgItemTextW(f, 308, L"土木一式工事");
    SetDlgItemTextW(f, 317, L"12345678901");
    // Through the add path the pickers take, so that the lists lose the must-fill colour.
    AddToCappedWizList(f, 472, 5, L"道路改良");
    AddToCappedWizList(f, 501, 5, L"舗装工");
    SetFocus(GetDlgItem(f, 305));
    Save(L"kjwizard_works_basic");
    SavePicker(469, 307, L"kjwizard_picker_field_of_works");
    SavePicker(470, 308, L"kjwizard_picker_kind_of_works");
    SavePicker(471, 472, L"kjwizard_picker_work_type");
    SavePicker(502, 501, L"kjwizard_picker_work_method");
    // A CORINS registration taken in: its confirmation, then the page filled from it.
    SetTimer(nullptr, 0, 300, SaveConfirmation);
    // The timer is started before this call because the import brings up the confirmation, and
    // SaveConfirmation answers it from there.
    if (!ImportKojiRecordFile(f, KJWIZ_IMPORT_CORINS, WriteCorinsFile().c_str())) {
        orvtest::Log(L"kjwizard_screens: the CORINS file was not taken in\n");
        failures++;
    }
    SetFocus(GetDlgItem(f, 305));
    Save(L"kjwizard_works_imported");
    Next();
    // Row 0 of the address list: the code goes into column 0 and the address into column 1, the
    // column whose editor is opened further down.
    SetWizListItemText(f, 473, L"13101", 0, 0);
    SetWizListItemText(f, 473, L"東京都千代田区", 0, 1);
    SetDlgItemTextW(f, 316, L"道路改良 L=500m");
    Save(L"kjwizard_works_content");
    SavePicker(484, 473, L"kjwizard_picker_address");
    EditCell(473, 0, 1);
    Save(L"kjwizard_works_cell_edit");
    // Takes the focus out of the cell's editor before Next is pressed.
    SetFocus(GetDlgItem(f, 316));
    Next();
    SetDlgItemTextW(f, 366, L"1394500");
    Save(L"kjwizard_works_location");
    SavePicker(484, 475, L"kjwizard_picker_water_systems");
    Next();
    SetDlgItemTextW(f, 335, L"株式会社テスト建設");
    Save(L"kjwizard_works_parties");
    Next();
    Save(L"kjwizard_folder_page");
    Next();
    Save(L"kjwizard_photo_sort_page");
    Next();
    Save(L"kjwizard_finish_page");
    // The expressway edition's pages.
    for (int i = 0; i < 7; i++) Back();
    // With the seven of the loop these make nine Backs, against the eight Nexts sent since tile 2
    // was picked, the one inside PickTileAndGoOn included.
    Back();
    Back();
    PickTileAndGoOn(13);
    Next();
    SetDlgItemTextW(f, 305, L"東名高速道路舗装補修工事");
    SetDlgItemTextW(f, 304, L"東名高速道路");
    Save(L"kjwizard_nexco_basic");
    Next();
    CheckRadioButton(f, 350, 352, 351);
    // CheckRadioButton changes the buttons without notifying the parent, so the click is reported
    // by hand; otherwise the page would not learn of the new kind.
    SendMessageW(f, WM_COMMAND, MAKEWPARAM(351, BN_CLICKED), (LPARAM)GetDlgItem(f, 351));
    SetDlgItemTextW(f, 318, L"12");
    SetDlgItemTextW(f, 319, L"500");
    Save(L"kjwizard_nexco_content");
    Next();
    Save(L"kjwizard_nexco_parties");
    SavePickersOfPage(L"kjwizard_nexco_parties");
    // The land-ministry design edition's pages.
    for (int i = 0; i < 4; i++) Back();
    // The four Backs before this match the four Nexts of the expressway pages, one of which
    // PickTileAndGoOn sent. A page added to that walk needs one Back more.
    PickTileAndGoOn(1);
    Next();
    SetDlgItemTextW(f, 305, L"橋梁詳細設計業務");
    Save(L"kjwizard_design_basic");
    Next();
    SetWizListItemText(f, 479, L"A1234", 0, 0);
    SetWizListItemText(f, 476, L"橋梁", 0, 0);
    Save(L"kjwizard_design_content");
    SavePicker(469, 479, L"kjwizard_picker_business_field");
    SavePicker(470, 476, L"kjwizard_picker_business_keyword");
    Next();
    SetWizListItemText(f, 475, L"12345", 0, 0);
    SetWizListItemText(f, 475, L"多摩川", 0, 1);
    Save(L"kjwizard_design_location");
    SavePicker(484, 475, L"kjwizard_picker_design_water_systems");
    Next();
    Save(L"kjwizard_design_parties");
    // The metropolitan guideline choice and its works pages (304 with the registration row).
    for (int i = 0; i < 8 && lpKjWiz->nPageId != 101; i++) Back();
    // The loop above stops as soon as page 101 shows, so it does not depend on the number of pages
    // walked; eight is its upper bound.
    PickTileAndGoOn(14);
    Save(L"kjwizard_metro_edition");
    Next();
    SetDlgItemTextW(f, 305, L"首都高速道路補修工事");
    SetDlgItemTextW(f, 343, L"C-11");
    Save(L"kjwizard_metro_basic");
    Next();
    Save(L"kjwizard_metro_content");
    Next();
    Save(L"kjwizard_metro_location");
    Next();
    Save(L"kjwizard_metro_parties");
    // Its design-work pages (303 with the facility list).
    for (int i = 0; i < 8 && lpKjWiz->nPageId != 101; i++) Back();
    PickTileAndGoOn(14);
    SendDlgItemMessageW(f, 506, CB_SETCURSEL, 5, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the page is told of the choice here, before Next
    // acts on it. Index 5 is the sixth entry.
    SendMessageW(f, WM_COMMAND, MAKEWPARAM(506, CBN_SELCHANGE), (LPARAM)GetDlgItem(f, 506));
    Next();
    SetDlgItemTextW(f, 305, L"換気設備設計業務");
    Save(L"kjwizard_metro_design_basic");
    Next();
    Save(L"kjwizard_metro_design_content");
    Next();
    SetWizListItemText(f, 474, L"換気所", 0, 0);
    Save(L"kjwizard_metro_design_location");
    Next();
    Save(L"kjwizard_metro_design_parties");
    // The simple works page: building works (31) and general civil works (page 190).
    for (int i = 0; i < 8 && lpKjWiz->nPageId != 101; i++) Back();
    PickTileAndGoOn(3);
    // The field is filled without a further Next: this tile leads straight to its input page, and
    // one Back is enough to return.
    SetDlgItemTextW(f, 305, L"庁舎改修工事");
    Save(L"kjwizard_simple_building");
    Back();
    PickTileAndGoOn(5);
    Save(L"kjwizard_simple_civil");
    // The older editions, which only stored bookshelves carry: each page of each family.
    static const int kOlder[] = {1, 5, 13, 2, 23, 3, 7};
    wcscpy(szKjWizBksDir, szKjWizNewBksDir);
    for (int pf : kOlder) {
        // The previous frame is closed first because lpKjWiz holds a single window handle. The
        // edit mark and the plan flag are set before the new frame is created, since they decide
        // which page it opens with.
        CloseKjWiz(lpKjWiz->hWnd);
        bKjWizEditBks = 1;
        nKjWizPlanFlag = pf;
        if (!CreateKjWizFrame(nullptr)) {
            orvtest::Log(L"kjwizard_screens: no frame for %d\n", pf);
            failures++;
            // One edition that cannot be shown does not keep the remaining ones from being saved.
            continue;
        }
        f = lpKjWiz->hWnd;
        SetDlgItemTextW(f, 305, L"国道２０号舗装工事");
        for (int page = lpKjWiz->nPageId; page;) {
            wchar_t name[64];
            // Plan flag and page number together keep the names apart, as editions may share
            // pages: flag 5 on page 123 would give kjwizard_older_5_123.
            _snwprintf(name, 64, L"kjwizard_older_%d_%d", pf, page);
            Save(name);
            SavePickersOfPage(name);
            if (GetDlgItem(f, 503)) {  // the station list's kind, chosen from its drop-down
                EditCell(503, 0, 0);
                // EditCell leaves the focus in the cell's editor, so GetFocus is the drop-down to
                // open.
                SendMessageW(GetFocus(), CB_SHOWDROPDOWN, TRUE, 0);
                wcscat(name, L"_station_kind");
                Save(name);
                SendMessageW(GetFocus(), CB_SHOWDROPDOWN, FALSE, 0);
                // Moves the focus off the cell's editor before the page is destroyed.
                SetFocus(f);
            }
            // The pages are followed by their chain and not by Next, so they need not be filled
            // in; 0 marks the last one.
            int next = KjWizChainNext(page);
            if (!next) break;
            // The old page goes before the new one is shown, because control ids repeat from page
            // to page and GetDlgItem would otherwise find the old controls.
            DestroyWizPageById(page);
            ShowKjWizPage(next);
            page = next;
        }
    }
    // The state is freed last: closing the frame still reads the window handle from it.
    CloseKjWiz(lpKjWiz->hWnd);
    FreeKjWizResource();
    FreePtr(&lpKjWiz);
    return failures ? 1 : 0;
}
