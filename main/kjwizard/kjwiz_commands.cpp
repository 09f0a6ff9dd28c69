// Commands of the page controls: the name copy, the Japanese-input switch, the folder
// choice, the blackboard option and the code-selection dialogs.
#include "main/kjwizard/kjwiz_commands.h"
#include "main/kjwizard/kjwiz_finish.h"
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_lists.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"
#include "main/startup/data_folder.h"
#include "main/startup/globals.h"
#include "VC_MODULE/Maltrevi/maltrevi.h"
#include <cwchar>

// Answers the notifications of the wizard's page controls. KjWizPageCommand sorts them by control
// id and notification code, and for the selection buttons the current page in lpKjWiz decides
// which dialog a shared id opens. The dialog helpers run a KMS dialog on the master-code folder
// and call KMSFinish whatever the result. Capped lists are checked for room before the dialog
// opens. Apart from the work type that comes with a work method, a result is taken over only when
// the dialog returns 1.
const wchar_t *KjWizCodeFolder() { return MasterDataFolder(); }

namespace {

const wchar_t *CodeFolder() { return KjWizCodeFolder(); }

bool OnPage(int page, std::initializer_list<int> l)
{
    for (int p : l)
        if (p == page) return true;
    return false;
}

// Only the name reaches the field; the code from the dialog is dropped. Any result other than 1
// leaves the field as it was.
void SelectInto(HWND frame, int (*dlg)(wchar_t *, int, wchar_t *, int, const wchar_t *), int field)
{
    wchar_t code[256] = L"", name[256] = L"";
    int r = dlg(code, 256, name, 256, CodeFolder());
    KMSFinish(CodeFolder());
    if (r == 1) SetDlgItemTextW(frame, field, name);
}

// A full list says so instead of opening a dialog whose choice it could not take.
bool HasRoomOrSay(HWND frame, int id, int cap, const wchar_t *item)
{
    if (CappedWizListHasRoom(frame, id, cap)) return true;
    WizReject(frame, L"%lsへの最大入力行数が %d行です。", item, cap);
    return false;
}

void AddWorkType(HWND frame)
{
    if (!HasRoomOrSay(frame, 472, 5, L"工種")) return;
    wchar_t code[256] = L"", name[256] = L"";
    int r = KMSKousyu(code, 256, name, 256, CodeFolder());
    KMSFinish(CodeFolder());
    if (r == 1) AddToCappedWizList(frame, 472, 5, name);
}

void AddWorkMethod(HWND frame)
{
    // The dialog returns a pair: tc and tn for the work type, mc and mn for the method. Only the
    // two names are listed, the type in 472 and the method in 501.
    wchar_t tc[256] = L"", tn[256] = L"", mc[256] = L"", mn[256] = L"";
    int r = 0;
    if (!HasRoomOrSay(frame, 501, 5, L"工法型式")) return;
    r = KMSKouhou(tc, 256, tn, 256, mc, 256, mn, 256, CodeFolder());
    KMSFinish(CodeFolder());
    bool found = false;
    int n = GetWizListRowCount(frame, 472);
    // The type is looked up by name. The test of tn[0] keeps an empty name from matching an empty
    // row and passing as found.
    for (int i = 0; i < n && tn[0]; i++)
        if (GetWizListCell(frame, 472, i, 0) == tn) found = true;
    // The method goes in only with its work type listed.
    if (!found && tn[0] && (r == 1 ? HasRoomOrSay(frame, 472, 5, L"工種") : CappedWizListHasRoom(frame, 472, 5) != 0))
        found = AddToCappedWizList(frame, 472, 5, tn) != 0;
    // Needs both a confirmed dialog and a listed type. With five other types already in 472, a new
    // type is refused with the message, found stays false and the method is not added either. With
    // another result, a returned type may still have been listed above, without a message when the
    // list is full.
    if (r == 1 && found) AddToCappedWizList(frame, 501, 5, mn);
}

void AddAddress(HWND frame)
{
    // Runs before the dialog, so empty rows disappear even when the user then cancels.
    DeleteEmptyListRows(frame, 473, 0);
    wchar_t code[256] = L"", name[256] = L"";
    int r = KMSJyusyo(code, 256, name, 256, CodeFolder());
    KMSFinish(CodeFolder());
    if (r == 1) AddToWizList(frame, 473, code, name);
}

void AddWorkWaterSystem(HWND frame)
{
    wchar_t code[256] = L"", name[256] = L"";
    int r = KMSTaisixyousuikei(code, 256, name, 256, CodeFolder());
    KMSFinish(CodeFolder());
    if (r == 1) AddToWizList(frame, 482, code, name);
}

void SelectOrderer(HWND frame)
{
    wchar_t major[256] = L"", middle[256] = L"", minor[256] = L"", code[256] = L"";
    int r = KMSHaxTutyusya(major, 256, middle, 256, minor, 256, code, 256, CodeFolder());
    KMSFinish(CodeFolder());
    if (r != 1) return;
    SetDlgItemTextW(frame, 330, code);
    SetDlgItemTextW(frame, 332, major);
    SetDlgItemTextW(frame, 333, middle);
    SetDlgItemTextW(frame, 334, minor);
}

void AddBusinessField(HWND frame, int page, int pf)
{
    // Five rows on page 391 or for a plan flag in kGroupDesign2016, otherwise three. The same cap
    // goes to the check and to the add, so that the two agree.
    int cap = page == 391 || PfIn(pf, PlanSet(kGroupDesign2016)) ? 5 : 3;
    if (!HasRoomOrSay(frame, 479, cap, L"業務分野コード")) return;
    wchar_t text[256] = L"";
    int r = KMSGyoumuBunya(text, 256, CodeFolder(), pf);
    KMSFinish(CodeFolder());
    if (r == 1) AddToCappedWizList(frame, 479, cap, text);
}

void AddKeyword(HWND frame, int pf)
{
    if (!HasRoomOrSay(frame, 476, 5, L"業務キーワード")) return;
    wchar_t code[256] = L"", name[256] = L"";
    int r = KMSGyoumuKey(code, 256, name, 256, CodeFolder(), pf);
    KMSFinish(CodeFolder());
    if (r == 1) AddToCappedWizList(frame, 476, 5, name);
}

void EditWaterSystems(HWND frame, int pf, int layout)
{
    // The water-system dialog's variants: A (134), S (162 of the listed plan flags), T (162 others), R (152, 392).
    bool variantS = layout == 162 && PfIn(pf, L"21,24-27,29,30,62,73,74,81,561,571,581");
    bool variantT = layout == 162 && !variantS;
    // The dialog and the list filled again after it show what the history holds: rows that
    // could not be written open no dialog, and the history stays as it was.
    int row = 0;
    if (!StoreWizHistory(frame, L"水系・路線情報", [&] {
            bool stored = false;
            row = StoreWaterRowsForDialog(frame, layout, pf, &stored);
            return stored;
        }))
        return;
    // Layout 134 passes 21. On layout 162, plan flag 571 is passed as it is, 26 becomes 21, and a
    // flag outside the variant S list goes through unchanged, as it does on layouts 152 and 392.
    int code = layout == 134 ? 21 : variantS ? (PfIn(pf, L"30,561,571,581") ? pf : 21) : pf;
    int r = KMSSuikeiJyouhou(&row, layout, g.bks.bBrowsing ? 1 : 0, CodeFolder(), code);
    KMSFinish(CodeFolder());
    if (r == 1) {
        // Emptied entries are removed before the refill, or the list would show them again.
        // Layouts 152 and 392 skip the removal.
        if (layout == 134 || variantS || variantT) RemoveEmptyWaterInfoEntries(layout);
        RefillWizInfoList(frame, 475, pf);
    }
}

}  // namespace

int KjWizPageCommand(HWND frame, int id, int code)
{
    KJWIZ_STATE *s = lpKjWiz;
    int page = s->nPageId, pf = s->nPlanFlag;
    // Must come before the next test, whose range 301 to 369 includes these three ids and would
    // treat them as fields.
    if (id >= 350 && id <= 352) {
        if (code == BN_CLICKED) KjWizLocationKind(frame, id, pf);
        return 0;
    }
    if (id >= 301 && id <= 369) {
        // Edit codes start at 0x0100 and combo box codes are small numbers (CBN_SETFOCUS is 3), so
        // one test serves both kinds without asking for the control's class.
        bool edit = code == EN_SETFOCUS || code == EN_KILLFOCUS;
        bool combo = code == CBN_SETFOCUS || code == CBN_KILLFOCUS;
        if (edit || combo) {
            if (code == EN_KILLFOCUS || code == CBN_KILLFOCUS) {
                // Drops the selection, so an edit field that has lost the focus shows no marked
                // text.
                SendDlgItemMessageW(frame, id, EM_SETSEL, 0, 0);
                return 1;
            }
            return ShowFieldGuide(frame, id, pf);
        }
        // A choice of the user's is what the list stores from now on.
        if (code == CBN_SELCHANGE || code == CBN_SELENDOK) NoteWizUserChange(GetDlgItem(frame, id));
        // The field's colour follows its text (filled or not), so it is drawn again.
        if (code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
            if (HWND field = GetDlgItem(frame, id)) InvalidateRect(field, nullptr, TRUE);
        }
        if (id == 305 && (code == EN_UPDATE || code == EN_CHANGE)) {
            // The copy is renewed at each change of the text. The size counts the closing zero, so
            // at most 510 characters are kept.
            GetDlgItemTextW(frame, 305, szKjWizNameCopy, 511);
            if (s->hNextBtn) InvalidateRect(s->hNextBtn, nullptr, FALSE);
        }
        return 0;
    }
    switch (id) {
    case 109: return code == BN_CLICKED ? (RunHierarchyInfoTool(frame) ? 0 : -1) : 0;
    case 460:
        if (code == EN_UPDATE || code == EN_CHANGE) GetDlgItemTextW(frame, 460, szKjWizFolder, MAX_PATH - 1);
        return 0;
    case 461:
        if (code == BN_CLICKED) SelectNewBksDataFolder(frame);
        return 0;
    case 465:
        if (code == BN_SETFOCUS) return ShowButtonGuide(frame, id, page, pf);
        if (code == BN_CLICKED) SetKjWizJapaneseInput(IsDlgButtonChecked(frame, 465) == BST_CHECKED);
        return 0;
    case 550:
        if (code == BN_CLICKED) bKjWizBlackboard = IsDlgButtonChecked(frame, 550) == BST_CHECKED;
        return 0;
    }
    // From here on the ids are buttons: focus shows their guidance, and anything but a click is
    // ignored.
    if (code == BN_SETFOCUS) return ShowButtonGuide(frame, id, page, pf);
    if (code != BN_CLICKED) return 0;
    // The same button ids serve several pages. Button 469 fills field 307 on page 121, adds a
    // business field on page 114 and does nothing on a page in neither list.
    bool basic = OnPage(page, {121, 123, 126, 132, 180});
    bool content = OnPage(page, {114, 118, 151, 391});
    switch (id) {
    case 469:
        if (basic) SelectInto(frame, KMSZedirBunya, 307);
        else if (content) AddBusinessField(frame, page, pf);
        break;
    case 470:
        if (basic) SelectInto(frame, KMSZedirGyoumu, 308);
        else if (content) AddKeyword(frame, pf);
        break;
    case 471:
        if (basic) AddWorkType(frame);
        else if (page == 151) AddAddress(frame);
        break;
    case 502:
        if (basic) AddWorkMethod(frame);
        break;
    case 484:
        // No page is in two of these lists, so the order of the tests does not matter. Page 152
        // opens layout 392 when its plan flag is in kGroupMetroDesign, and layout 152 otherwise.
        if (OnPage(page, {113, 116, 124, 128, 133, 161, 181, 390})) AddAddress(frame);
        else if (OnPage(page, {122, 125, 129, 131, 135, 170, 182})) SelectOrderer(frame);
        else if (OnPage(page, {134, 162})) EditWaterSystems(frame, pf, page);
        else if (OnPage(page, {112, 117})) AddWorkWaterSystem(frame);
        else if (OnPage(page, {152, 392})) EditWaterSystems(frame, pf, page == 392 || PfIn(pf, PlanSet(kGroupMetroDesign)) ? 392 : 152);
        break;
    }
    return 0;
}
