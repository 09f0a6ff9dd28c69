/*
 * Runs the modal dialog that edits one water-system or route entry of the history, together with
 * its river, side and station sub-lists. OnInitDialog fits the controls to the type code, lets
 * LoadHistory fill them and then clears the change marks, so that later edits alone count. Edits
 * reach OnCommand and OnNotify, which refresh the OK button from the marks; three of these are
 * globals, so two such dialogs cannot be open at once. OnOK then cancels, deletes the entry or
 * saves it, after CheckInput has passed the input. Deleting and saving run under a hold on the
 * history, which is put back when a step fails.
 */
#include "rosen_dlg.h"
#include "maltrevi_module.h"
#include "code_text.h"
#include "resource.h"
#include "select_dialogs.h"
#include "shared/caldrix/records_util.h"
#include <imm.h>
#include <algorithm>
#include <cstdio>
#include <initializer_list>

// Codes and names offered in the side list; LoadHistory also uses them to supply a missing name.
// The blank first pair offers an empty choice.
const SIDE_CODE g_aSideCode[9] = {{L"", L""},         {L"00", L"不明"},   {L"01", L"左岸"},
                                  {L"02", L"右岸"},   {L"03", L"中州"},   {L"10", L"上り線"},
                                  {L"20", L"下り線"}, {L"30", L"上下線共通"}, {L"99", L"その他"}};

namespace {

constexpr COLORREF kLightYellow = RGB(255, 255, 192);

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The hint of a box for a type code: the first row whose codes hold it, else the row with none.
struct Hint {
    int control;
    std::initializer_list<int> types; // empty: every other type code
    const wchar_t *text;
};
// Order matters: a row without types matches every type code, so it must come after the specific
// rows of its control. IDC_RJ_CODE with type 19 stops at the second row, while type 30 passes the
// first three and gets the general fourth.
const Hint kHints[] = {
    {IDC_RJ_CODE, {15, 83}, L"半角数字　5文字以内　条件付き必須入力\r\n水系・路線コードを発注者が示すコード表より選択し記入して下さい。該当が無い場合は「99999」と記入して下さい。"},
    {IDC_RJ_CODE, {19, 511, 521, 531}, L"半角数字　5文字以内\r\nテクリス入力システムの業務対象水系・路線等コードを入力して下さい。"},
    {IDC_RJ_CODE, {301, 302, 303}, L"半角英数字　2文字　条件付き必須入力\r\n路線分類の路線コードを入力して下さい。"},
    {IDC_RJ_CODE, {}, L"半角数字　5文字以内　条件付き必須入力\r\n発注者が示すコード表より記入して下さい。"},
    {IDC_RJ_NAME, {15, 83}, L"全角文字/半角英数字　127文字以内　条件付き必須入力\r\n対象水系路線名の情報があれば記入して下さい。"},
    {IDC_RJ_NAME, {19, 511, 521, 531}, L"全角文字/半角英数字　127文字以内　条件付き必須入力\r\n対象水系路線名の情報がある場合は入力して下さい。"},
    {IDC_RJ_NAME, {30, 561, 571, 581}, L"全角文字/半角英数字　127文字以内　条件付き必須入力\r\nテクリスの「路線・水系名等」に従って入力して下さい。複数の水系・路線にまたがる工事の場合、関連する水系・路線名を入力して下さい。"},
    {IDC_RJ_NAME, {301, 302, 303}, L"全角文字/半角英数字　127文字以内　条件付き必須入力\r\n路線分類の路線名を入力して下さい。"},
    {IDC_RJ_NAME, {}, L"全角文字/半角英数字　127文字以内　条件付き必須入力\r\n対象水系路線名を記入して下さい。"},
    {IDC_RJ_DIVISION, {511, 521, 531, 561, 571, 581}, L"半角数字　1文字　条件付き必須入力\r\n「現道：1」、「旧道：2」、「新道：3」、「未調査：0」のいずれかを入力して下さい。"},
    {IDC_RJ_DIVISION, {}, L"半角数字　1文字　条件付き必須入力\r\n「現道：1」、「旧道：2」、「新道：3」、「未調査：0」のいずれかを記入して下さい。"},
    {IDC_RJ_RIVER_CODE, {}, L"半角数字　10文字以内　条件付き必須入力\r\n発注者が示すコード表より記入して下さい。"},
    {IDC_LIST1, {19, 30}, L"半角数字　10文字以内　条件付き必須入力\r\n「河川コード仕様書」に準拠し発注者が指示する河川コードを記入して下さい。"},
    {IDC_LIST1, {511, 521, 531, 561, 571, 581}, L"半角数字　10文字　条件付き必須入力\r\n「河川コード仕様書」に準拠し発注者が指示する河川コードを記入して下さい。"},
    {IDC_LIST1, {}, L"半角数字　10文字以内　条件付き必須入力\r\n発注者が示すコード表より記入して下さい。"},
    {IDC_LIST2, {}, L"「00」、「01」、「02」、「03」、「10」、「20」、「30」、「99」の数字のいずれかでなければいけません。"},
    {IDC_LIST3, {}, L"「測点」「距離標」のいずれかを選択し、起点と終点を記入してください。"},
};

// Returns null for a control that has no row at all; OnFocus then leaves the previous hint
// standing.
const wchar_t *HintFor(int control, int type)
{
    for (const Hint &h : kHints)
        if (h.control == control && (h.types.size() == 0 || In(type, h.types))) return h.text;
    return nullptr;
}

// Marks column 0 of the station list, the kind, as the one filled from m_choices; the four number
// columns are not.
int StationChoiceColumn(int column) { return column == 0 ? 1 : 0; }

// Reads at most chars characters, so a small limit is enough for callers that only ask whether a
// box is empty. The buffer starts as zeros, so a failed read gives an empty text.
std::wstring Text(HWND dlg, int id, int chars)
{
    std::wstring s(size_t(chars) + 1, L'\0');
    GetDlgItemTextW(dlg, id, s.data(), chars + 1);
    s.resize(wcslen(s.c_str()));
    return s;
}

// Gives at most 256 characters of a cell; the 257th place is for the terminator. A cell that
// cannot be read comes back empty.
std::wstring ListCell(const ClassLib::CListCtrl &list, int row, int column)
{
    wchar_t buf[257] = L"";
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = buf;
    it.cchTextMax = 257;
    list.Send(LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&it));
    return buf;
}

// The field must have room for 256 characters: the text is cut to 255 and terminated. A text of
// 300 characters loses its last 45.
void PutField(wchar_t *field, const std::wstring &text)
{
    size_t n = std::min<size_t>(text.size(), 255);
    wmemcpy(field, text.data(), n);
    field[n] = 0;
}

// Puts a stored entry into row `row`, adding rows up to it: every stored entry gets a row of
// its own, also after an incomplete or empty one, which would otherwise keep the list from
// offering the next row and leave the later entries out (and out of the next save).
void PutRow(ClassLib::CListCtrl &list, int row, std::initializer_list<const wchar_t *> cells)
{
    while (list.GetItemCount() <= row) list.InsertItem(list.GetItemCount(), L"");
    // Cells fill the columns from the left; columns beyond the given cells are not touched.
    int c = 0;
    for (const wchar_t *t : cells) list.SetItemText(row, c++, t);
}

void SetupColumns(ClassLib::CListCtrl &list, std::initializer_list<const wchar_t *> headers)
{
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    int c = 0;
    for (const wchar_t *h : headers) list.InsertColumn(c++, h, 40);
}

} // namespace

// The focus is taken here, before the dialog window exists, because opening it moves the focus
// away from the caller's control. The global marks are cleared since they outlive the dialog that
// used them last.
CROSENJYOUHOUDIALOG::CROSENJYOUHOUDIALOG(HWND parent, HINSTANCE resources)
    : CDialog(IDD_ROSENJYOUHOU, parent, resources), m_hAnchor(GetFocus())
{
    g_pEditItem = nullptr;
    g_nRiverChange = g_nSideChange = g_nStationChange = 0;
}

// For these types the entry has a single river code in an edit box; for others the codes stand in
// the river list. Loading, checking for emptiness and saving must all follow the same choice.
bool CROSENJYOUHOUDIALOG::RiverInBox() const { return In(m_nTypeCode, {22, 73, 74}); }

BOOL CROSENJYOUHOUDIALOG::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowTextW(m_hWnd, L"水系・路線情報登録");
    maltrevi::PlaceBesideCaller(m_hWnd, m_hAnchor);
    EnableItem(IDOK, false);
    // Rows count from 1, so zero or less means that the entry does not exist yet. UpdateOkButton
    // judges the marks differently in that case.
    m_bNewRow = m_nRow <= 0 ? 1 : 0;
    m_hYellow = CreateSolidBrush(kLightYellow);
    m_cmbDivision.Attach(m_hWnd, IDC_RJ_DIVISION);
    m_lstRiver.Subclass(GetItem(IDC_LIST1), m_nTypeCode);
    m_lstSide.Subclass(GetItem(IDC_LIST2), m_nTypeCode);
    m_lstStation.Subclass(GetItem(IDC_LIST3), m_nTypeCode);

    if (RiverInBox()) {
        for (int id : {IDC_RJ_SELECT, IDC_RJ_CODE, IDC_RJ_CODE_LABEL, IDC_LIST1}) ShowItem(id, false);
    } else {
        ShowItem(IDC_RJ_RIVER_CODE, false);
        if (In(m_nTypeCode, {21, 30, 62, 561, 571, 581}))
            for (int id : {IDC_RJ_SELECT, IDC_RJ_CODE, IDC_RJ_CODE_LABEL}) ShowItem(id, false);
    }
    HWND code = GetItem(IDC_RJ_CODE);
    // Route classification codes may contain letters, so the digits-only style has to go and the
    // length falls from five to two.
    if (In(m_nTypeCode, {301, 302, 303})) {
        SetItemText(IDC_RJ_CODE_LABEL, L"路線分類コード");
        SetItemText(IDC_RJ_NAME_LABEL, L"路線名");
        ShowItem(IDC_RJ_SELECT, false);
        SetWindowLongW(code, GWL_STYLE, GetWindowLongW(code, GWL_STYLE) & ~ES_NUMBER);
        SendMessageW(code, EM_LIMITTEXT, 2, 0);
    } else {
        SetWindowLongW(code, GWL_STYLE, GetWindowLongW(code, GWL_STYLE) | ES_NUMBER);
        SendMessageW(code, EM_LIMITTEXT, 5, 0);
    }
    // These limits hold back typing but not text set by the program, so a longer stored value can
    // still appear in a box.
    SendItemMessage(IDC_RJ_RIVER_CODE, EM_LIMITTEXT, 10);
    SendItemMessage(IDC_RJ_NAME, EM_LIMITTEXT, 256);

    SetupColumns(m_lstRiver, {L"コード"});
    SetupColumns(m_lstSide, {L"コード", L"名称"});
    SetupColumns(m_lstStation, {L"区分", L"起点側-n", L"起点側-m", L"終点側-n", L"終点側-m"});
    m_lstStation.m_pfnIsChoiceColumn = StationChoiceColumn;
    for (const SIDE_CODE &s : g_aSideCode) {
        wchar_t entry[300];
        // The code leads each choice and a run of spaces parts it from its name.
        swprintf(entry, 300, L"%ls               %ls", s.szCode, s.szName);
        m_lstSide.m_choices.push_back(entry);
    }
    m_lstStation.m_choices = {L"", L"測点", L"距離標"};
    for (CEditListBase *l : std::initializer_list<CEditListBase *>{&m_lstRiver, &m_lstSide, &m_lstStation})
        l->NormalizeRows();

    // The choices must be in place before LoadHistory, which looks for the stored division among
    // them.
    for (const wchar_t *d : {L"", L"0", L"1", L"2", L"3"}) m_cmbDivision.AddString(d);
    LoadHistory();

    // A list without stored rows gets the same yellow as an empty box. The counts come from
    // LoadHistory, so this cannot move ahead of it.
    struct Loaded {
        CEditListBase *list;
        int rows;
    } loaded[] = {{&m_lstRiver, m_nRiverRows}, {&m_lstSide, m_nSideRows}, {&m_lstStation, m_nStationRows}};
    for (const Loaded &l : loaded)
        if (l.rows == 0) {
            l.list->Send(LVM_SETBKCOLOR, 0, kLightYellow);
            l.list->Send(LVM_SETTEXTBKCOLOR, 0, kLightYellow);
            l.list->Send(LVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
        }
    // Filling the boxes raises EN_CHANGE, which sets marks as if the user had typed. They are
    // cleared after loading; otherwise OK would be enabled for an unchanged entry.
    m_nCodeChange = m_nNameChange = m_nDivisionChange = 0;
    g_nRiverChange = g_nSideChange = g_nStationChange = 0;
    UpdateOkButton();
    // A shared entry can be looked at but not changed. The lists learn this through the global
    // flag, which WM_DESTROY clears again.
    if (m_bShared) {
        g_bListReadOnly = true;
        for (int id : {IDC_RJ_NAME, IDC_RJ_CODE, IDC_RJ_DIVISION, IDC_RJ_RIVER_CODE, IDC_RJ_HINT, IDOK, IDC_RJ_SELECT})
            EnableItem(id, false);
    } else {
        g_bListReadOnly = false;
    }
    // Repeated because the read-only flag has only now received its value for this dialog.
    for (CEditListBase *l : std::initializer_list<CEditListBase *>{&m_lstRiver, &m_lstSide, &m_lstStation})
        l->NormalizeRows();
    if (In(m_nTypeCode, {15, 70, 71, 83})) ShowItem(IDC_RJ_SELECT, false);
    return TRUE;
}

// Fields 0 to 2 hold code, name and division; fields 3 to 5 hold the names of the sections with
// the river, side and station rows. An entry that cannot be read leaves the dialog blank.
void CROSENJYOUHOUDIALOG::LoadHistory()
{
    if (m_nRow <= 0) return;
    ZEDIR_HISTORY_ENTRY e{};
    int count = 0;
    if (!KMGetKojiInfo(kWaterInfoSection, m_nRow, &e, &count)) return;
    // These flags record what the stored entry held and steer the yellow background in OnMessage.
    // They do not follow later typing.
    m_bHasCode = e.szField[0][0] != 0;
    m_bHasName = e.szField[1][0] != 0;
    m_bHasDivision = e.szField[2][0] != 0;
    SetItemText(IDC_RJ_CODE, e.szField[0]);
    SetItemText(IDC_RJ_NAME, e.szField[1]);
    int n = m_cmbDivision.GetCount();
    // Takes the first choice that begins with the stored text: "2" selects the fourth choice, and
    // an empty text matches the blank one at once. A value outside the choices selects nothing.
    for (int i = 0; i < n; ++i)
        if (std::wstring(m_cmbDivision.GetLBText(i).c_str()).rfind(e.szField[2], 0) == 0) {
            m_cmbDivision.SetCurSel(i);
            break;
        }
    // Kept even when no choice matched, as OnCommand compares new divisions with it.
    m_strInitDivision = e.szField[2];

    ZEDIR_HISTORY_ENTRY sub{};
    if (e.szField[3][0]) {
        if (RiverInBox()) {
            // Only the first row of the section fits the box, so m_nRiverRows becomes 0 or 1 here.
            if (KMGetKojiInfo(e.szField[3], 1, &sub, &count)) {
                SetItemText(IDC_RJ_RIVER_CODE, sub.szField[0]);
                m_nRiverRows = sub.szField[0][0] ? 1 : 0;
            }
        } else if (KMGetKojiInfo(e.szField[3], 0, nullptr, &m_nRiverRows)) {
            // Stored rows count from 1 and list rows from 0. A row that cannot be read is passed
            // over, but the next one keeps its own place, with a blank row in between.
            for (int i = 1; i <= m_nRiverRows; ++i)
                if (KMGetKojiInfo(e.szField[3], i, &sub, &count)) PutRow(m_lstRiver, i - 1, {sub.szField[0]});
            m_lstRiver.NormalizeRows();
        }
    }
    if (e.szField[4][0] && KMGetKojiInfo(e.szField[4], 0, nullptr, &m_nSideRows)) {
        for (int i = 1; i <= m_nSideRows; ++i)
            if (KMGetKojiInfo(e.szField[4], i, &sub, &count)) {
                const wchar_t *name = sub.szField[1];
                // An entry stored with a code alone gets its name from the table: "01" shows 左岸. A
                // code that the table lacks keeps the empty name.
                if (!*name)
                    for (const SIDE_CODE &s : g_aSideCode)
                        if (wcscmp(s.szCode, sub.szField[0]) == 0) {
                            name = s.szName;
                            break;
                        }
                PutRow(m_lstSide, i - 1, {sub.szField[0], name});
            }
        m_lstSide.NormalizeRows();
    }
    if (e.szField[5][0] && KMGetKojiInfo(e.szField[5], 0, nullptr, &m_nStationRows)) {
        for (int i = 1; i <= m_nStationRows; ++i)
            if (KMGetKojiInfo(e.szField[5], i, &sub, &count))
                PutRow(m_lstStation, i - 1,
                       {sub.szField[0], sub.szField[1], sub.szField[2], sub.szField[3], sub.szField[4]});
        m_lstStation.NormalizeRows();
    }
}

// Gathers the marks of this object and the global ones of the lists; out needs room for six. A
// mark is 0 when untouched, 1 when filled and -1 when emptied.
int CROSENJYOUHOUDIALOG::ChangeMarks(int out[6]) const
{
    int marks[6] = {m_nCodeChange, m_nNameChange, m_nDivisionChange, g_nRiverChange, g_nSideChange, g_nStationChange};
    for (int i = 0; i < 6; ++i) out[i] = marks[i];
    return 6;
}

// A new entry needs something filled in, whereas an existing one can also be changed by emptying.
// Typing a name and deleting it again leaves -1: OK goes off for a new entry but on for a stored
// one.
void CROSENJYOUHOUDIALOG::UpdateOkButton()
{
    if (m_bShared) return;
    int marks[6];
    ChangeMarks(marks);
    bool enable = false;
    for (int m : marks) enable = enable || (m_bNewRow ? m == 1 : m != 0);
    EnableItem(IDOK, enable);
}

bool CROSENJYOUHOUDIALOG::OnCommand(UINT id, UINT code, HWND control)
{
    auto mark = [&](int &m, const std::wstring &t) {
        m = t.empty() ? -1 : 1;
        UpdateOkButton();
    };
    switch (id) {
    case IDC_RJ_CODE:
    case IDC_RJ_NAME:
    case IDC_RJ_RIVER_CODE:
        if (code == EN_CHANGE) {
            // The river box shares its mark with the river list, since a type code shows one or
            // the other.
            int &m = id == IDC_RJ_CODE ? m_nCodeChange : id == IDC_RJ_NAME ? m_nNameChange : g_nRiverChange;
            mark(m, Text(m_hWnd, int(id), 256));
            return true;
        }
        if (code == EN_SETFOCUS) {
            OnFocus(int(id));
            return true;
        }
        break;
    case IDC_RJ_DIVISION:
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            // When CBN_SELCHANGE arrives, the edit part still shows the old text, so the chosen
            // item is read from the list. Without a selection the text typed into the box counts.
            int sel = m_cmbDivision.GetCurSel();
            std::wstring t = sel >= 0 ? std::wstring(m_cmbDivision.GetLBText(sel).c_str()) : Text(m_hWnd, int(id), 16);
            if (t != m_strInitDivision) m_nDivisionChange = t.empty() ? -1 : 1;
            UpdateOkButton();
            return true;
        }
        if (code == CBN_SETFOCUS) {
            OnFocus(int(id));
            return true;
        }
        break;
    case IDC_RJ_SELECT:
        if (code == BN_CLICKED) SelectRoute();
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

bool CROSENJYOUHOUDIALOG::OnNotify(NMHDR *hdr, LRESULT &result)
{
    CEditListBase *lists[] = {&m_lstRiver, &m_lstSide, &m_lstStation};
    for (CEditListBase *l : lists) {
        if (hdr->hwndFrom != l->m_hWnd) continue;
        if (hdr->code == LVN_ENDLABELEDITW) {
            // The edited text goes to the list first and the button is refreshed afterwards, so
            // that a mark changed on the way already counts. The result 0 tells the control not to
            // store the label itself.
            l->OnEndEdit(*reinterpret_cast<NMLVDISPINFOW *>(hdr));
            UpdateOkButton();
            result = 0;
            return true;
        }
        if (hdr->code == LVN_ITEMCHANGING) {
            UpdateOkButton();
            // FALSE permits the change; TRUE would block it.
            result = FALSE;
            return true;
        }
        if (hdr->code == NM_SETFOCUS) {
            OnFocus(GetDlgCtrlID(l->m_hWnd));
            result = 0;
            return true;
        }
    }
    return CDialog::OnNotify(hdr, result);
}

// Colours the controls and cleans up. For a colour message the result must be the background
// brush, and returning false leaves the control to the default colours.
bool CROSENJYOUHOUDIALOG::OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result)
{
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX || msg == WM_CTLCOLORSTATIC) {
        HWND ctl = HWND(lp);
        int id = GetDlgCtrlID(ctl);
        if (id == 0 && msg == WM_CTLCOLOREDIT) id = GetDlgCtrlID(GetParent(ctl)); // the division box's edit part
        HDC dc = HDC(wp);
        if (id == IDC_RJ_HINT) {
            SetBkColor(dc, RGB(255, 255, 255));
            // A stock brush belongs to the system and is not deleted, unlike m_hYellow.
            result = INT_PTR(GetStockObject(WHITE_BRUSH));
            return true;
        }
        bool empty = (id == IDC_RJ_CODE && !m_bHasCode) || (id == IDC_RJ_NAME && !m_bHasName) ||
                     (id == IDC_RJ_RIVER_CODE && !m_nRiverRows) || (id == IDC_RJ_DIVISION && !m_bHasDivision);
        if (empty) { // read-only too: the yellow tells which values the entry lacks
            SetBkColor(dc, kLightYellow);
            result = INT_PTR(m_hYellow);
            return true;
        }
        return false;
    }
    // The read-only flag is global and would otherwise lock the lists of the next dialog. Clearing
    // the brush handle keeps it from being deleted twice.
    if (msg == WM_DESTROY) {
        g_bListReadOnly = false;
        if (m_hYellow) DeleteObject(m_hYellow);
        m_hYellow = nullptr;
    }
    return CDialog::OnMessage(msg, wp, lp, result);
}

// Shows the hint of the focused control and turns the input method on for the name, the one field
// here that takes full-width text. For the others it is turned off, since they expect half-width
// characters. The context must be released with the window it came from.
void CROSENJYOUHOUDIALOG::OnFocus(int id)
{
    if (m_bShared) return;
    if (const wchar_t *hint = HintFor(id, m_nTypeCode)) SetItemText(IDC_RJ_HINT, hint);
    if (HIMC imc = ImmGetContext(GetItem(id))) {
        ImmSetOpenStatus(imc, id == IDC_RJ_NAME);
        ImmReleaseContext(GetItem(id), imc);
    }
}

// Passes the present code and name to the selection dialog and takes both back on OK; cancelling
// leaves the boxes as they are. Setting the texts raises EN_CHANGE, so the marks follow without
// further steps. m_pDao must have been set by then.
void CROSENJYOUHOUDIALOG::SelectRoute()
{
    CTAISIXYOUSUIKEIDIALOG dlg(m_hWnd, m_hResources);
    dlg.m_pDao = m_pDao;
    dlg.m_strSuikeiCode = Text(m_hWnd, IDC_RJ_CODE, 256);
    dlg.m_strSuikeiName = Text(m_hWnd, IDC_RJ_NAME, 256);
    if (dlg.DoModal() != IDOK) return;
    SetItemText(IDC_RJ_CODE, dlg.m_strSuikeiCode.c_str());
    SetItemText(IDC_RJ_NAME, dlg.m_strSuikeiName.c_str());
}

void CROSENJYOUHOUDIALOG::Warn(const std::wstring &text)
{
    MessageBoxW(m_hWnd, text.c_str(), L"エラー", MB_OK | MB_ICONWARNING);
}

// Stops at the first fault with one message, so the user meets them one at a time. Nothing is
// written here; OnOK goes on only when the result is true.
bool CROSENJYOUHOUDIALOG::CheckInput()
{
    std::wstring code = Text(m_hWnd, IDC_RJ_CODE, 256);
    if (In(m_nTypeCode, {301, 302, 303})) {
        if (!IsAllCodeChars(code.c_str())) {
            Warn(L"路線分類コードは、半角英数字2桁を入力して下さい。");
            return false;
        }
    } else if (!IsAllDigits(code.c_str()) || code.size() > 5) {
        Warn(L"対象水系路線コードは、半角数字5桁を入力して下さい。");
        return false;
    }

    std::wstring name = Text(m_hWnd, IDC_RJ_NAME, 512);
    if (!name.empty()) {
        std::wstring converted(1280, L'\0');
        // The check sees the converted text, so a character that the conversion replaces is not
        // reported. The box itself stays unchanged.
        ConvertProhibitionChars(name.c_str(), converted.data(), converted.size());
        std::wstring bad(1280, L'\0');
        int checked = GetProhibitionCharacter(converted.c_str(), bad.data(), int(bad.size()), 0);
        // Without the character list nothing can be said about the name, so it is refused instead
        // of passing unchecked.
        if (checked < 0) {
            Warn(kCharListUnreadableText);
            return false;
        }
        if (bad[0]) {
            wchar_t msg[512];
            swprintf(msg, 512, L"対象水系路線名に禁則文字'%ls'が使用されています。", bad.c_str());
            Warn(msg);
            return false;
        }
        std::wstring twice(1280, L'\0');
        // Without its table the second conversion cannot run; the length is then that of
        // the text as the first conversion left it.
        if (strcnv(converted.c_str(), twice.data(), int(twice.size()), 0) < 0) twice = converted;
        int length = strcnt(twice.c_str());
        // The length is the one that strcnt gives for the converted text. At 130 the message says
        // that 3 are too many.
        if (length > 127) {
            wchar_t msg[128];
            swprintf(msg, 128, L"対象水系路線名への入力が %d文字多すぎます。", length - 127);
            Warn(msg);
            return false;
        }
    }

    // The division is checked as text because a value outside the choices can reach this point
    // from the box.
    std::wstring division = Text(m_hWnd, IDC_RJ_DIVISION, 16);
    if (!(division.empty() || division == L"0" || division == L"1" || division == L"2" || division == L"3")) {
        Warn(L"[現道-旧道区分]は「0」から「3」の数字でなければいけません。");
        return false;
    }

    auto riverOk = [](const std::wstring &t) { return IsAllDigits(t.c_str()) && t.size() <= 10; };
    // Box and list are both checked without asking for the type; LoadHistory fills just one of
    // them. The loop ends at the first code that fails.
    bool rivers = riverOk(Text(m_hWnd, IDC_RJ_RIVER_CODE, 256));
    for (int r = 0; rivers && r < m_lstRiver.GetItemCount(); ++r) rivers = riverOk(ListCell(m_lstRiver, r, 0));
    if (!rivers) {
        Warn(L"対象河川コードは、半角数字10桁を入力して下さい。");
        return false;
    }

    static const wchar_t *const kStationMsgs[4] = {
        L"起点側測点-nは、半角数字4桁を入力して下さい。", L"起点側測点-mは、半角数字3桁を入力して下さい。",
        L"終点側測点-nは、半角数字4桁を入力して下さい。", L"終点側測点-mは、半角数字3桁を入力して下さい。"};
    static const wchar_t *const kMarkerMsgs[4] = {
        L"起点側距離標-nは、半角数字3桁を入力して下さい。", L"起点側距離標-mは、半角数字3桁を入力して下さい。",
        L"終点側距離標-nは、半角数字3桁を入力して下さい。", L"終点側距離標-mは、半角数字3桁を入力して下さい。"};
    // Limits of columns 1 to 4 for a station: four digits for n, three for m, at both ends. A
    // distance marker has three throughout, so "1234" as n passes for 測点 and fails for 距離標.
    static const size_t kStationLimits[4] = {4, 3, 4, 3};
    for (int r = 0; r < m_lstStation.GetItemCount(); ++r) {
        std::wstring cells[5];
        bool any = false;
        // The cell is read on the left of "||", so the copy into cells happens for all five
        // columns. With any in front, reading would stop after the first filled cell.
        for (int c = 0; c < 5; ++c) any = !(cells[c] = ListCell(m_lstStation, r, c)).empty() || any;
        // Wholly blank rows are no fault; WriteHistory leaves them out as well.
        if (!any) continue;
        bool station = cells[0] == L"測点", marker = cells[0] == L"距離標";
        // Reached with at least one filled cell, so numbers without a kind are refused here,
        // before a limit is chosen by that kind.
        if (!station && !marker) {
            Warn(L"[測点・距離標情報の区分]は「測点」または「距離標」の文字でなければいけません。");
            return false;
        }
        for (int c = 1; c <= 4; ++c) {
            size_t limit = station ? kStationLimits[c - 1] : 3;
            if (!IsAllDigits(cells[c].c_str()) || cells[c].size() > limit) {
                Warn(station ? kStationMsgs[c - 1] : kMarkerMsgs[c - 1]);
                return false;
            }
        }
    }
    return true;
}

// A list counts as empty with one row or none, going by the row count and not by the cells. The
// river code is looked for in the box or in the list, as RiverInBox says. OnOK takes a true result
// as a wish to delete the entry.
bool CROSENJYOUHOUDIALOG::IsAllEmpty()
{
    bool rest = Text(m_hWnd, IDC_RJ_NAME, 16).empty() && Text(m_hWnd, IDC_RJ_DIVISION, 16).empty() &&
                m_lstSide.GetItemCount() <= 1 && m_lstStation.GetItemCount() <= 1;
    if (RiverInBox()) return rest && Text(m_hWnd, IDC_RJ_RIVER_CODE, 16).empty();
    return rest && Text(m_hWnd, IDC_RJ_CODE, 16).empty() && m_lstRiver.GetItemCount() <= 1;
}

bool CROSENJYOUHOUDIALOG::SaveHistory()
{
    // The entry and its three sections are written whole or not at all: the history as it
    // stood is held, and any write that fails puts it back.
    void *hold = KMHoldKojiInfo();
    // Without a hold there would be nothing to go back to, so nothing is written.
    if (!hold) return false;
    const int rowBefore = m_nRow;
    if (WriteHistory()) {
        KMReleaseKojiInfo(hold, false);
        return true;
    }
    KMReleaseKojiInfo(hold, true);
    // WriteHistory may already have given a new entry its row. After the history is put back that
    // row no longer exists, so the old number returns and another OK appends again instead of
    // addressing a missing row.
    m_nRow = rowBefore;
    return false;
}

// Writes the main entry first and its sections after it. It stops midway or returns false without
// undoing anything, so it has to be called through SaveHistory, which holds the history.
bool CROSENJYOUHOUDIALOG::WriteHistory()
{
    ZEDIR_HISTORY_ENTRY e{};
    PutField(e.szField[0], Text(m_hWnd, IDC_RJ_CODE, 256));
    PutField(e.szField[1], Text(m_hWnd, IDC_RJ_NAME, 256));
    PutField(e.szField[2], Text(m_hWnd, IDC_RJ_DIVISION, 256));
    int count = 0;
    int row = m_nRow;
    if (row <= 0) {
        if (!KMGetKojiInfo(kWaterInfoSection, 0, nullptr, &count)) return false;
        // A new entry goes behind the last one: with three entries stored it becomes row 4.
        row = count + 1;
    }
    // Fields 3 to 5 of e are still blank here, yet they serve below as section names. They have to
    // come back filled from this call, so no sub-list can be stored before it.
    if (!KMSetKojiInfo(kWaterInfoSection, row, &e, &count)) return false;
    m_nRow = row;
    bool ok = true;
    auto store = [&](const wchar_t *section, std::initializer_list<std::wstring> fields) {
        ZEDIR_HISTORY_ENTRY s{};
        int f = 0;
        for (const std::wstring &t : fields) PutField(s.szField[f++], t);
        int n = 0;
        // Appends one row behind those in the section. With ok at the end, the write is attempted
        // even after an earlier failure, and one failure keeps ok false to the end.
        ok = KMGetKojiInfo(section, 0, nullptr, &n) && KMSetKojiInfo(section, n + 1, &s, &n) && ok;
    };
    int n = 0;
    // The section is emptied before its rows are added, because store only appends: otherwise each
    // save would add the rows again behind the old ones.
    ok = KMSetKojiInfo(e.szField[3], 0, nullptr, &n) && ok;
    if (RiverInBox()) {
        std::wstring river = Text(m_hWnd, IDC_RJ_RIVER_CODE, 256);
        if (!river.empty()) store(e.szField[3], {river});
    } else {
        for (int r = 0; r < m_lstRiver.GetItemCount(); ++r)
            if (std::wstring c = ListCell(m_lstRiver, r, 0); !c.empty()) store(e.szField[3], {c});
    }
    ok = KMSetKojiInfo(e.szField[4], 0, nullptr, &n) && ok;
    for (int r = 0; r < m_lstSide.GetItemCount(); ++r) {
        std::wstring c0 = ListCell(m_lstSide, r, 0), c1 = ListCell(m_lstSide, r, 1);
        // A side row is kept when either its code or its name is filled.
        if (!c0.empty() || !c1.empty()) store(e.szField[4], {c0, c1});
    }
    ok = KMSetKojiInfo(e.szField[5], 0, nullptr, &n) && ok;
    for (int r = 0; r < m_lstStation.GetItemCount(); ++r) {
        std::wstring c[5];
        bool any = false;
        // Reading comes before any here too, so that all five cells are filled for store.
        for (int k = 0; k < 5; ++k) any = !(c[k] = ListCell(m_lstStation, r, k)).empty() || any;
        if (any) store(e.szField[5], {c[0], c[1], c[2], c[3], c[4]});
    }
    return ok;
}

// Ends the dialog with IDOK only after the history has been changed. After a failed check or write
// the dialog stays open with its input, so the user can correct it or try again.
void CROSENJYOUHOUDIALOG::OnOK()
{
    int marks[6];
    ChangeMarks(marks);
    // With no mark set there is nothing to write, and the caller gets the same answer as for a
    // cancelled dialog.
    if (std::all_of(marks, marks + 6, [](int m) { return m == 0; })) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!CheckInput()) return;
    // Emptying an existing entry deletes it, while a new entry left empty was never stored and
    // counts as cancelled.
    if (IsAllEmpty()) {
        if (m_nRow > 0) {
            // The later entries move down one by one: a deletion that fails half-way is undone.
            int count = 0;
            void *hold = KMHoldKojiInfo();
            const bool deleted = hold && KMSetKojiInfo(kWaterInfoSection, m_nRow, nullptr, &count);
            // The second argument asks for the old state back, so it is true exactly when the
            // deletion failed. A hold that was obtained is released on both paths.
            if (hold) KMReleaseKojiInfo(hold, !deleted);
            if (!deleted) {
                Warn(L"水系・路線情報を削除できませんでした。");
                return;
            }
            EndDialog(IDOK);
        } else {
            EndDialog(IDCANCEL);
        }
        return;
    }
    // A history that cannot be written is no confirmed entry: the caller would read back rows
    // that were never stored.
    if (!SaveHistory()) {
        Warn(L"水系・路線情報を保存できませんでした。");
        return;
    }
    EndDialog(IDOK);
}
