// The code-selection dialogs, each with a path chosen down to its last list; the water-system
// and route dialog with an entry of the history; the album-creation dialog over a bookshelf.
#include "dialog_driver.h"
#include "maltrevi.h"
#include "resource.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/records_util.h"
#include "shared/testing/screens.h"
#include <commctrl.h>
#include <cstring>
#include <string>
#include <cstdio>
#include <vector>

namespace {

using namespace maltrevi_test;

// Raised when a picture or tip cannot be had and when an album tree lacks its entries. A failure
// does not stop the later pictures; wmain turns a nonzero count into exit code 1.
int g_failures = 0;

// One row of the table in wmain. The prefix at position k of path is chosen in control IDC_LIST1 +
// k, so the list ids must be consecutive; an empty path takes the dialog as it opens.
struct Shot {
    const wchar_t *caption;
    const wchar_t *name;
    std::vector<const wchar_t *> path; // one prefix per list, from the left
    // A plain function pointer, so the lambdas in the table can capture nothing and write to the
    // buffers at namespace scope instead.
    int (*call)(const wchar_t *folder);
    int tipItem = -1;  // an entry rested on for its tip
    int tipList = -1;  // of this list (from the left), or the last of the path
};

// The pointer resting on an entry cut at its list's right edge: the tip shows it whole.
bool TipShot(HWND dlg, int listId, int item, const wchar_t *name)
{
    HWND list = GetDlgItem(dlg, listId);
    RECT r;
    SendMessageW(list, LB_GETITEMRECT, item, LPARAM(&r));
    // p stays in the list's client coordinates for the mouse message, while its copy is turned
    // into screen coordinates for the cursor.
    POINT p = {r.left + 20, (r.top + r.bottom) / 2}, at = p;
    ClientToScreen(list, &at);
    SetCursorPos(at.x, at.y);
    // Sent, not posted: the list has handled the move before the wait for the tip begins.
    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    Sleep(300);
    RECT area, tip{};
    GetWindowRect(dlg, &area);
    // A tip is a top-level window and not a child of the dialog, so the search walks the desktop's
    // tooltip windows and keeps the visible one that this dialog owns.
    for (HWND w = FindWindowW(TOOLTIPS_CLASSW, nullptr); w; w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr))
        if (GetWindow(w, GW_OWNER) == dlg && IsWindowVisible(w)) GetWindowRect(w, &tip);
    // The rectangle was zeroed, so it is still empty when no window matched.
    if (IsRectEmpty(&tip)) {
        orvtest::Log(L"maltrevi_screens: no tip over the cut entry\n");
        return false;
    }
    // The tip may reach past the dialog's edge, so the picture covers the smallest rectangle that
    // holds both.
    UnionRect(&area, &area, &tip);
    return orvtest::SaveScreenAreaPng(area, (std::wstring(name) + L"_tip").c_str());
}

// Output buffers of 256 characters for the selection calls. Nothing here reads them back, since
// the dialogs are cancelled once the picture is taken.
wchar_t b1[256], b2[256], b3[256], b4[256];

// The first lambda works on the open dialog and the second makes the call that opens it. saved
// starts as false, so a dialog that never reaches the first lambda counts as a failure.
void Run(const Shot &s, const std::wstring &folder)
{
    bool saved = false;
    WithDialog(s.caption, [&](HWND dlg) {
        // Goes from left to right because the content of a list depends on the choices before it.
        for (size_t k = 0; k < s.path.size(); ++k) Choose(dlg, IDC_LIST1 + int(k), s.path[k]);
        saved = orvtest::SaveWindowPng(dlg, s.name);
        // The business field shot rests on list 0 although its path has four steps; without
        // tipList the formula would give 4 - 1 = 3, the last list.
        const int tipList = s.tipList >= 0 ? s.tipList : int(s.path.size()) - 1;
        // TipShot stands left of the && so that it runs even when the first picture failed, and
        // saved then needs both.
        if (s.tipItem >= 0) saved = TipShot(dlg, IDC_LIST1 + tipList, s.tipItem, s.name) && saved;
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return s.call(folder.c_str()); });
    if (!saved) {
        orvtest::Log(L"maltrevi_screens: %ls not saved\n", s.name);
        ++g_failures;
    }
}

// Adds one entry at the end of a section. Fields not passed stay empty because the entry is
// zeroed, and the list must not be longer than szField.
void Append(const wchar_t *section, std::initializer_list<const wchar_t *> fields)
{
    ZEDIR_HISTORY_ENTRY e{};
    int f = 0, n = 0;
    for (const wchar_t *v : fields) wcsncpy(e.szField[f++], v, 255);
    // Row 0 without an entry is asked only for the count: with one row present n becomes 1, and
    // the new entry goes to row 2.
    KMGetKojiInfo(section, 0, nullptr, &n);
    KMSetKojiInfo(section, n + 1, &e, &n);
}

void SaveOrCount(HWND dlg, const wchar_t *name)
{
    if (!orvtest::SaveWindowPng(dlg, name)) {
        orvtest::Log(L"maltrevi_screens: %ls not saved\n", name);
        ++g_failures;
    }
}

// An entry with river codes, a bank row and a station row, opened for editing.
void RosenShot(const std::wstring &folder)
{
    // The calls below name their entries by row, 1 and 2, which holds only if the section starts
    // empty.
    KMInitKojiInfo();
    Append(L"WATERINFOM_SEC", {L"11004", L"利根川水系", L"1"});
    ZEDIR_HISTORY_ENTRY e{};
    int n = 0;
    // Three fields were written; fields 3 to 5, read back here, serve as the names of the sections
    // for the river, bank and station rows.
    KMGetKojiInfo(L"WATERINFOM_SEC", 1, &e, &n);
    Append(e.szField[3], {L"8303040001"});
    Append(e.szField[4], {L"01", L"左岸"});
    Append(e.szField[5], {L"測点", L"12", L"5", L"20", L"0"});
    int row = 1;
    WithDialog(L"水系・路線情報登録", [&](HWND dlg) {
        SetFocus(nullptr);
        // The focus notice is sent by hand, so the dialog reacts as if the name box had been
        // entered, whichever window really has the focus.
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_RJ_NAME, EN_SETFOCUS), LPARAM(GetDlgItem(dlg, IDC_RJ_NAME)));
        SaveOrCount(dlg, L"maltrevi_rosenjyouhou");
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, folder.c_str(), 0); });
    // Row 0 asks for a new entry, and the type code 22 passed last is one of those that take a
    // single river code in a box.
    row = 0;
    WithDialog(L"水系・路線情報登録", [&](HWND dlg) {
        SaveOrCount(dlg, L"maltrevi_rosenjyouhou_new_river_box");
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, folder.c_str(), 22); });
    // Read-only, an entry without a name: the box it lacks on light yellow all the same.
    Append(L"WATERINFOM_SEC", {L"11009", L"", L""});
    row = 2;
    WithDialog(L"水系・路線情報登録", [&](HWND dlg) {
        SaveOrCount(dlg, L"maltrevi_rosenjyouhou_read_only");
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 1, folder.c_str(), 0); });
}

// Bookshelf 0 of a scratch data root: its hierarchy made through the table template.
void AbmCreateShot(const std::wstring &program, int planFlag, const wchar_t *name)
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    // The plan flag is part of the folder name, so the three runs do not share data; flag 31 works
    // in maltrevi_screens_31.
    std::wstring root = std::wstring(tmp) + L"maltrevi_screens_" + std::to_wstring(planFlag);
    std::wstring data = root + L"\\data";
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW(data.c_str(), nullptr);
    std::wstring db = data + L"\\ZEVEZEDARAZ.MDB";
    // FALSE lets the copy replace the database of an earlier run, whose folder may still be there.
    CopyFileW((program + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE);
    struct Row {
        int id;
        const wchar_t *name;
        int child, next, parent;
    };
    // The links are first child, next sibling and parent, with 0 for none. Entry 2 has child 3,
    // then 3 leads to 4 and 4 to 6, which ends the chain; all three name 2 as parent. A changed
    // row must keep these links in agreement.
    const Row rows[] = {{1, L"ROOT", 2, 0, 0},          {2, L"施工状況写真", 3, 7, 1}, {3, L"着手前", 0, 4, 2},
                        {4, L"施工中", 5, 6, 2},       {5, L"道路土工", 0, 0, 4},     {6, L"完成", 0, 0, 2},
                        {7, L"品質管理写真", 8, 0, 1}, {8, L"舗装工", 0, 0, 7}};
    try {
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str());
        d.Execute(L"DELETE FROM ZEVEZEDARAZ");
        for (const Row &r : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?, ?, ?, ?, 0)", JETDAO::dbFailOnError,
                      {r.id, r.name, r.child, r.next, r.parent});
        d.Close();
    } catch (JETDAO::CDaoException *e) {
        // A database error is only logged here; if it leaves the tree without its entries, filled
        // counts it at the end.
        orvtest::Log(L"maltrevi_screens: %ls\n", e->GetErrorText());
        // The exception is caught by pointer, so the handler has to release it.
        e->Delete();
    }
    // Starts with the UTF-16 byte order mark; the characters are written as they lie in memory,
    // two bytes each, hence the size times 2.
    const std::wstring xml = L"\xFEFF<工事情報><工事名称>国道16号改良工事</工事名称></工事情報>";
    if (HANDLE h = CreateFileW((data + L"\\VURUD.XML").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        h != INVALID_HANDLE_VALUE) {
        DWORD w = 0;
        WriteFile(h, xml.data(), DWORD(xml.size() * 2), &w, nullptr);
        CloseHandle(h);
    }
    std::wstring album = data + L"\\0";
    CreateDirectoryW(album.c_str(), nullptr);
    // The full path matters: given a bare file name, this function would write in the Windows
    // directory. The two names repeat entries 2 and 4 of the table.
    WritePrivateProfileStringW(L"ALBUMXML", L"0", L"施工状況写真", (album + L"\\kphotoInf.ini").c_str());
    WritePrivateProfileStringW(L"ALBUMXML", L"1", L"施工中", (album + L"\\kphotoInf.ini").c_str());
    ABM_CREATE_PARAM p{};
    wcscpy(p.szParam[0], L"");
    wcscpy(p.szParam[1], L"0");
    wcscpy(p.szParam[2], data.c_str());
    wcscpy(p.szParam[3], root.c_str());
    wcscpy(p.szParam[4], std::to_wstring(planFlag).c_str());
    ABM_CREATE_RESULT res{};
    bool filled = false;
    WithDialog(L"アルバムの設定", [&](HWND dlg) {
        HWND tree = GetDlgItem(dlg, IDC_ABM_TREE);
        // Waits at most 100 times 30 ms, about three seconds, for the tree to fill, then goes on
        // regardless.
        for (int i = 0; i < 100 && SendMessageW(tree, TVM_GETCOUNT, 0, 0) == 0; ++i) Sleep(30);
        HTREEITEM r = TreeView_GetRoot(tree);
        HTREEITEM cls = r ? TreeView_GetChild(tree, r) : nullptr;
        HTREEITEM sub = cls ? TreeView_GetChild(tree, cls) : nullptr;
        if (sub) SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(sub));
        Press(dlg, IDC_ABM_SET);
        // True only if the tree has two levels below its root. The picture is taken either way, so
        // one run can add two failures.
        filled = sub != nullptr;
        SaveOrCount(dlg, name);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return CallAbmCreateDlg(&p, &res); });
    if (!filled) ++g_failures;
}

} // namespace

int wmain()
{
    std::wstring folder = orvtest::ProgramFolder();
    if (folder.empty()) folder = L".";
    // Two dialogs share a caption, which works because the shots run one after another.
    // KMSGyoumuKey appears twice: with 0 it is given four choices, with 521 only two.
    const Shot shots[] = {
        {L"工種の選択", L"maltrevi_kousyu", {L"004"}, [](const wchar_t *f) { return KMSKousyu(b1, 256, b2, 256, f); }},
        {L"工事分野コードの選択", L"maltrevi_koujibunya", {L"04"},
         [](const wchar_t *f) { return KMSZedirBunya(b1, 256, b2, 256, f); }},
        {L"工事業種コードの選択", L"maltrevi_koujigyousyu", {L"05"},
         [](const wchar_t *f) { return KMSZedirGyoumu(b1, 256, b2, 256, f); }},
        {L"工種、工法・型式の選択", L"maltrevi_kouhou", {L"002", L"0020002"},
         [](const wchar_t *f) { return KMSKouhou(b1, 256, b2, 256, b3, 256, b4, 256, f); }},
        {L"住所選択", L"maltrevi_jyusyo", {L"14", L"205"}, [](const wchar_t *f) { return KMSJyusyo(b1, 256, b2, 256, f); }},
        // The first department's name is wider than its list: the tip shows it whole.
        {L"業務分野コードの選択", L"maltrevi_gyoumubunya", {L"01：", L"01：", L"02：", L"03："},
         [](const wchar_t *f) { return KMSGyoumuBunya(b1, 256, f, 0); }, 0, 0},
        {L"業務分野コードの選択", L"maltrevi_gyoumukey", {L"02：", L"02：", L"01：", L"0220102："},
         [](const wchar_t *f) { return KMSGyoumuKey(b1, 256, b2, 256, f, 0); }},
        {L"業務キーワードの選択", L"maltrevi_gyoumukeyword", {L"道路", L"交差点"},
         [](const wchar_t *f) { return KMSGyoumuKey(b1, 256, b2, 256, f, 521); }},
        {L"発注者機関コードの選択", L"maltrevi_haxtutyuusya", {L"1：", L"01：", L"01：", L"004："},
         [](const wchar_t *f) { return KMSHaxTutyusya(b1, 256, b2, 256, b3, 256, b4, 256, f); }},
        {L"対象水系路線の選択", L"maltrevi_taisixyousuikei", {L"2：", L"1：", L"016："},
         [](const wchar_t *f) { return KMSTaisixyousuikei(b1, 256, b2, 256, f); }},
        {L"MALTREVI", L"maltrevi_test_dialog", {}, [](const wchar_t *f) { return KMSTest(f); }},
    };
    for (const Shot &s : shots) Run(s, folder);
    RosenShot(folder);
    AbmCreateShot(folder, 0, L"maltrevi_abm_create");
    AbmCreateShot(folder, 31, L"maltrevi_abm_create_plan31");
    AbmCreateShot(folder, 4, L"maltrevi_abm_create_plan4");
    return g_failures ? 1 : 0;
}
