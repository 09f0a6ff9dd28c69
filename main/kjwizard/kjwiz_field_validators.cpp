// Validators of the single entry fields, their names and limits by edition.
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

namespace {

ZEDIR_INF &I() { return KjWizZedirInf; }
ZEDIR_INF_EX &X() { return KjWizZedirInfEx; }

constexpr PlanSet kDesign = PlanSet(L"1,5,11-19,51,70-72,80,82,83", kGroupDesign2016 | kGroupMetroDesign);

WIZ_FIELD_RULE Rule(int ctrl, const wchar_t *name, int read, int mode, int cls, int limit, bool fw, wchar_t *dest,
                    int cch, int reserved = WIZRES_CONVERTED)
{
    WIZ_FIELD_RULE r = {};
    r.nCtrl = ctrl;
    r.pszName = name;
    r.nRead = read;
    r.bConvert = true;
    r.bProhibited = true;
    r.nCapacity = 2560;
    r.nMode = mode;
    r.nClass = cls;
    r.nLimit = limit;
    r.bFullWidth = fw;
    r.nReserved = reserved;
    r.pDest = dest;
    r.nDestCch = cch;
    r.bWriteBack = true;
    return r;
}

// Plan flags 9 and 76 take some items as typed.
void AsTyped(WIZ_FIELD_RULE &r, int pf)
{
    if (PfIn(pf, L"9,76")) r.bConvert = r.bProhibited = false;
}

}  // namespace

#define FIELD(name) int name(HWND hwnd, int page, int pf)

FIELD(ValidateAmount)
{
    (void)page;
    return RunWizFieldRule(hwnd, Rule(311, L"施工金額", 128, 0, WIZCLS_DIGITS, 16, false, I().施工金額, 17, WIZRES_A), pf);
}

FIELD(ValidateGeodetic)
{
    (void)page;
    // A stored code the edition does not offer is shown as an added item; it stays stored as it
    // is until the user picks an item.
    if (WizListKeepsStored(GetDlgItem(hwnd, 362))) return 1;
    return RunWizFieldRule(hwnd, Rule(362, L"測地系", 128, 0, WIZCLS_DIGITS, 2, false, X().測地系, 3, WIZRES_A), pf);
}

FIELD(ValidateSystemVersion)
{
    (void)page;
    const wchar_t *name = PfIn(pf, PlanSet(L"11,12,14-19,70,71,80,82,83", kGroupDesign2016 | kGroupMetroDesign)) ? L"業務実績システムバージョン番号"
                          : PfIn(pf, L"13,72")                                          ? L"TECRISバージョン番号"
                          : PfIn(pf, L"21,22,24,25,62,73,74,81,304-306")                 ? L"工事実績システムバージョン番号"
                          : PfIn(pf, L"23,75")                                          ? L"CORINSバージョン番号"
                                                                                        : L"";
    WIZ_FIELD_RULE r = Rule(360, name, 128, 0, WIZCLS_DIGITSDOT, 12, false, I().工事実績システムバージョン番号, 13, WIZRES_A);
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateMainContent)
{
    (void)page;
    std::wstring raw = ReadWizCtrl(hwnd, 338, 64), b;
    std::wstring a = ConvertWizText(raw.c_str());
    const int mode = WizStrictMode(pf);
    // Its reserved-word text is its own (a blank first, the item named without "の"), with
    // the element tag that matched.
    const int sub = SubstituteWizText(a, 2560, mode, b);
    if (sub == -1 && !WizSubstitutionTableReadable()) return WizReject(hwnd, kWizNoSubstitutionTable, L"主な業務の内容");
    if (sub == -1) return WizReject(hwnd, L"主な業務の内容への入力文字数が長すぎます。");
    if (sub == 1) return WizReject(hwnd, L" 主な業務内容に%lsは入力できません。", b.c_str());
    if (!CheckWizProhibited(hwnd, b, L"主な業務の内容", 2560, mode)) return 0;
    if (!IsDigitsOnly(b.c_str())) return WizReject(hwnd, L"主な業務の内容は半角数字で入力してください。");
    if (b.size() > 1) return WizReject(hwnd, L"主な業務の内容への入力が %d文字多すぎます。", (int)b.size() - 1);
    // The text goes back into the field; a fixed list shows it by selecting its item.
    HWND field = GetDlgItem(hwnd, 338);
    wchar_t cls[16] = L"";
    GetClassNameW(field, cls, 16);
    const LRESULT item = _wcsicmp(cls, L"ComboBox") ? CB_ERR : SendMessageW(field, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(b.c_str()));
    if (item != CB_ERR) SendMessageW(field, CB_SETCURSEL, WPARAM(item), 0);
    else SetWindowTextW(field, b.c_str());
    X().主な業務の内容 = b.empty() ? 0 : b[0];
    return 1;
}

// The free texts measured in full-width units.
static int FreeText(HWND hwnd, int ctrl, const wchar_t *name, int read, int limit, wchar_t *dest, int cch, int pf,
                    int cap = 2560)
{
    WIZ_FIELD_RULE r = Rule(ctrl, name, read, WizStrictMode(pf), WIZCLS_NONE, limit, true, dest, cch);
    r.nCapacity = cap;
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateContractorNote) { (void)page; return FreeText(hwnd, 337, L"請負者備考", 512, 127, I().請負者備考, 256, pf); }
FIELD(ValidatePlace) { (void)page; return FreeText(hwnd, 306, L"工事箇所", 512, 64, I().工事箇所, 129, pf); }
FIELD(ValidateContent)
{
    (void)page;
    if (PfIn(pf, PlanSet(L"1,5,11-19,51,70-72,80,82,83", kGroupDesign2016 | kGroupMetroDesign)))
        return FreeText(hwnd, 316, L"業務概要", 1024, 300, X().工事内容, 601, pf, 5120);
    return FreeText(hwnd, 316, L"工事内容", 512, 127, X().工事内容, 601, pf);
}
FIELD(ValidateOrdererMiddle)
{
    (void)page;
    return FreeText(hwnd, 333, L"発注者-中分類", 256, PfIn(pf, L"3,7") ? 16 : 32, I().発注者_中分類, 65, pf);
}
FIELD(ValidateOrdererLarge) { (void)page; return FreeText(hwnd, 332, L"発注者-大分類", 256, 16, I().発注者_大分類, 33, pf); }
FIELD(ValidateWorkIndustry) { (void)page; return FreeText(hwnd, 308, L"工事業種", 128, 16, X().工事業種, 33, pf); }
FIELD(ValidateWorkField) { (void)page; return FreeText(hwnd, 307, L"工事分野", 128, 16, X().工事分野, 33, pf); }

FIELD(ValidateOrdererName)
{
    (void)page;
    WIZ_FIELD_RULE r = Rule(331, L"発注者名称", 512, WizStrictMode(pf), WIZCLS_NONE, 127, true, I().発注者名称, 256);
    AsTyped(r, pf);
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateContractNumber)
{
    (void)page;
    WIZ_FIELD_RULE r = Rule(343, L"契約番号", 128, 0, WIZCLS_NONE, 127, true, I().契約番号, 256);
    r.pszExcessTail = L"\n\n契約番号は 127文字以内で入力してください。";
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateYear)
{
    (void)page;
    const wchar_t *name = PfIn(pf, kDesign) ? L"年度" : L"発注年度";
    std::wstring raw = ReadWizCtrl(hwnd, 301, 128), b;
    std::wstring a = ConvertWizText(raw.c_str());
    const int mode = WizStrictMode(pf);
    int r = SubstituteWizText(a, 5, mode, b);
    if (r == -1 && !WizSubstitutionTableReadable()) return WizReject(hwnd, kWizNoSubstitutionTable, name);
    if (r == -1) return WizReject(hwnd, L"%lsへの入力文字数が長すぎます。", name);
    if (r == 1) return WizReject(hwnd, L"%lsに%lsは入力できません。", name, a.c_str());
    if (!CheckWizProhibited(hwnd, b, name, 2560, mode)) return 0;
    if (b.size() != 4) return WizReject(hwnd, L"%lsは、半角数字4桁を入力して下さい。", name);
    if (!IsDigitsOnly(b.c_str())) return WizReject(hwnd, L"%lsは半角数字で入力してください。", name);
    SetDlgItemTextW(hwnd, 301, b.c_str());
    CopyWizField(I().発注年度, 5, b);
    return 1;
}

FIELD(ValidateNumber)
{
    (void)page;
    bool jp = KjWizJapaneseInput() != 0;
    std::wstring raw = ReadWizCtrl(hwnd, 302, 512);
    if (PfIn(pf, L"9,76")) {
        if (raw.size() > 127) return WizReject(hwnd, L"工事番号への入力が %dバイト多すぎます。", (int)raw.size() - 127);
        SetDlgItemTextW(hwnd, 302, raw.c_str());
        CopyWizField(I().工事番号, 128, raw);
        return 1;
    }
    const wchar_t *name = L"工事番号";
    int limit = jp ? 63 : 127, mode = WizStrictMode(pf);
    bool classBeforeSubst = false, inChars = !jp, shun = false;
    if (PfIn(pf, PlanSet(L"1,11-19,70-72,80,82,83", kGroupDesign2016))) name = L"設計書コード", limit = pf == 83 ? 13 : 30, mode = 0;
    else if (pf == 3) limit = jp ? 63 : 64, mode = 0;
    else if (PfIn(pf, L"5,51")) name = L"案件番号", limit = 20, mode = 0;
    else if (PfIn(pf, L"6,7,61")) name = L"案件番号", limit = 20, mode = 0, classBeforeSubst = true;
    else if (PfIn(pf, L"301-306")) name = L"しゅん功図書整理番号", limit = 10, mode = 0, shun = true, inChars = true;
    bool classTest = shun || !jp;
    std::wstring a = ConvertWizText(raw.c_str()), b;
    const wchar_t *classMsg = shun ? L"しゅん功図書整理番号には半角英数字で入力してください。" : nullptr;
    if (classTest && classBeforeSubst && !IsAlnumHyphen(a.c_str()))
        return classMsg ? WizReject(hwnd, classMsg) : WizReject(hwnd, L"%lsは半角英数字で入力してください。", name);
    int r = SubstituteWizText(a, 2560, mode, b);
    if (classTest && !classBeforeSubst && !IsAlnumHyphen(b.c_str()))
        return classMsg ? WizReject(hwnd, classMsg) : WizReject(hwnd, L"%lsは半角英数字で入力してください。", name);
    if (r == -1 && !WizSubstitutionTableReadable()) return WizReject(hwnd, kWizNoSubstitutionTable, name);
    if (r == -1)
        return shun ? WizReject(hwnd, L"しゅん功図書整理番号にへの入力文字数が長すぎます。")
                    : WizReject(hwnd, L"%lsへの入力文字数が長すぎます。", name);
    if (r == 1)
        return shun ? WizReject(hwnd, L"しゅん功図書整理番号にに%lsは入力できません。", b.c_str())
                    : WizReject(hwnd, L"%lsに%lsは入力できません。", name, b.c_str());
    if (!shun && !CheckWizProhibited(hwnd, b, name, 2560, mode)) return 0;
    int len = inChars ? (int)b.size() : WizFullWidth(b.c_str(), pf);
    if (pf == 80 && !jp && len != 0 && len != 13)
        return WizReject(hwnd, L"設計書コードは、半角英数字13文字で入力してください。");
    if (len > limit) return WizReject(hwnd, L"%lsへの入力が %d文字多すぎます。", name, len - limit);
    SetDlgItemTextW(hwnd, 302, b.c_str());
    CopyWizField(I().工事番号, 128, b);
    return 1;
}

FIELD(ValidateRouteName)
{
    (void)page;
    const wchar_t *name = pf == 3 ? L"河川-路線名等" : L"路線水系名等";
    int limit = pf == 3 ? 64 : PfIn(pf, PlanSet(kGroupNexcoModern)) ? 127 : PfIn(pf, L"21,22,24,29") ? 0 : 64;
    WIZ_FIELD_RULE r = Rule(304, name, 512, WizStrictMode(pf), WIZCLS_NONE, limit, true, I().河川_路線名等, 255);
    // Without a limit of its own the text still has to fit its field.
    if (!limit) r.nLimit = 254, r.bFullWidth = false;
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateName)
{
    (void)page;
    bool design = PfIn(pf, PlanSet(L"1,5,11-19,51,70-72,80,82,83", kGroupDesign2016));
    const wchar_t *name = design ? L"業務名称" : L"工事名称";
    int limit = design && PfIn(pf, L"1,5,13,51,72") ? 45 : 127;
    std::wstring raw = GetDlgItem(hwnd, 305) ? ReadWizCtrl(hwnd, 305, 512) : std::wstring(szKjWizNameCopy);
    bool typed = !design && PfIn(pf, L"9,76");
    std::wstring a = typed ? raw : ConvertWizText(raw.c_str()), b;
    if (!CheckWizSubstituted(hwnd, a, name, 2560, WizStrictMode(pf), WIZRES_CONVERTED, !typed, b)) return 0;
    if (!CheckWizNameChars(b.c_str())) return WizReject(hwnd, L"%lsに%lsは入力できません。", name, a.c_str());
    int len = WizFullWidth(b.c_str(), pf);
    if (len > limit) {
        if (design) return WizReject(hwnd, L"業務名称への入力が %d文字多すぎます。", len - limit);
        return WizReject(hwnd, L"工事名称への入力が %d文字多すぎます。\n\n工事名称は 127文字以内で入力してください。",
                         len - limit);
    }
    SetDlgItemTextW(hwnd, 305, b.c_str());
    CopyWizField(I().工事名称, 256, b);
    return 1;
}

FIELD(ValidateRegistration)
{
    const wchar_t *sys = pf == 1 ? L"TECRIS" : PfIn(pf, L"5,51") ? L"AGRIS" : PfIn(pf, L"13,72") ? L"TECRIS"
                         : PfIn(pf, PlanSet(L"11,12,14-19,70,71,80,82,83", kGroupDesign2016 | kGroupMetroDesign)) ? L"業務実績システム"
                                                                                        : L"工事実績システム";
    int limit = pf == 1 ? 10 : 11;
    wchar_t name[64];
    _snwprintf(name, 63, L"%ls登録番号", sys);
    name[63] = 0;
    WIZ_FIELD_RULE r = Rule(317, name, 128, 0, WIZCLS_ALNUM, limit, false,
                            page == 111 ? X().AGRIS登録番号 : X().工事実績システム登録番号, 12, WIZRES_TAG);
    r.bWriteBack = false;
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateOrdererCode)
{
    (void)page;
    const wchar_t *name = PfIn(pf, PlanSet(L"1,5,11-19,51,70-72,80,82,83", kGroupDesign2016 | kGroupMetroDesign)) ? L"発注者機関コード"
                                                                                         : L"発注者コード";
    int cls = PfIn(pf, PlanSet(L"1,5,11-14,16-18,51,72,2,6,8,21-25,61,75,111", kGroupNexcoModern | kGroupDesign2016 | kGroupMetroDesign | kGroupMetroConstruction | kGroupBuilding))
                  ? WIZCLS_DIGITS
                  : WIZCLS_ALNUM;
    int limit = pf == 19 || pf == 30 ? 12 : PfIn(pf, L"26,27,29") ? 127 : 8;
    WIZ_FIELD_RULE r = Rule(330, name, 256, WizStrictMode(pf), cls, limit, false, I().発注者コード, 128);
    AsTyped(r, pf);
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateContractorCode)
{
    (void)page;
    const wchar_t *name = L"受注者コード";
    int cls = WIZCLS_DIGITS, limit = 127;
    if (pf == 1) cls = WIZCLS_ALNUM, limit = 8;
    else if (PfIn(pf, PlanSet(L"5,11-19,51,70-72,80,82,83", kGroupDesign2016 | kGroupMetroDesign))) cls = WIZCLS_ALNUM, limit = 10;
    else if (PfIn(pf, L"3,7")) name = L"請負者コード", cls = WIZCLS_ALNUM, limit = 64;
    else if (PfIn(pf, L"9,76")) name = L"請負者コード", cls = WIZCLS_ALNUM;
    else if (PfIn(pf, L"23,75")) name = L"請負者コード", limit = 32;
    else if (PfIn(pf, L"2,4,6,8,21,22,24,25,61,62,73,74,81,111,304-306")) name = L"請負者コード";
    WIZ_FIELD_RULE r = Rule(336, name, 256, WizStrictMode(pf), cls, limit, false, I().請負者コード, 128);
    AsTyped(r, pf);
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateContractorName)
{
    (void)page;
    const wchar_t *name = PfIn(pf, L"1,5,51") ? L"受注者名"
                          : PfIn(pf, L"2-4,6-9,21-25,61,62,73-76,81,111,304-306") ? L"請負者名"
                          : PfIn(pf, L"28,31") ? L"受注者名称"
                                               : L"受注者名";
    int limit = PfIn(pf, L"1,5,51") ? 30 : 127;
    WIZ_FIELD_RULE r = Rule(335, name, 512, WizStrictMode(pf), WIZCLS_NONE, limit, true, I().請負者名, 256);
    AsTyped(r, pf);
    return RunWizFieldRule(hwnd, r, pf);
}

FIELD(ValidateOrdererSmall)
{
    (void)page;
    const wchar_t *name = PfIn(pf, PlanSet(L"1,5,11-19,51,70-72,80,82,83", kGroupDesign2016 | kGroupMetroDesign)) ? L"発注者機関事務所名"
                                                                                         : L"発注者-小分類";
    int limit = PfIn(pf, L"1,5,13,51,72") ? 30 : PfIn(pf, PlanSet(L"11,12,14-19,70,71,80,82,83", kGroupDesign2016 | kGroupMetroDesign)) ? 127
                : PfIn(pf, L"2,3,6-8,23,61,75,111")                                                     ? 16
                                                                                                          : 30;
    return RunWizFieldRule(hwnd, Rule(334, name, 512, WizStrictMode(pf), WIZCLS_NONE, limit, true, I().発注者_小分類, 255),
                           pf);
}

FIELD(ValidateFacilityName)
{
    (void)page;
    int limit = PfIn(pf, PlanSet(L"11,12,16,17,19,21,22,25-27,30,70,71,73,74,80-82,301,302,304,305,561,571", kGroupNexcoModern | kGroupDesign2016))
                    ? 127
                    : 64;
    return RunWizFieldRule(hwnd, Rule(341, L"施設名称", 512, WizStrictMode(pf), WIZCLS_NONE, limit, true, X().施設名称, 255),
                           pf);
}

FIELD(ValidateSpare)
{
    (void)page;
    HWND c = GetDlgItem(hwnd, 342);
    int len = c ? GetWindowTextLengthW(c) : 0;
    std::wstring raw = ReadWizCtrl(hwnd, 342, len < 255 ? 512 : len + 1), b;
    std::wstring a = ConvertWizText(raw.c_str());
    int cap = len < 255 ? 2560 : 5 * (len + 1);
    if (!CheckWizSubstituted(hwnd, a, L"予備", cap, WizStrictMode(pf), WIZRES_CONVERTED, true, b)) return 0;
    // A long text lives in the entries of "YOBI", 127 characters each, the record holding the
    // first of them; a short one in the record alone. The entries are written whole or not at
    // all, or the page would show and keep only what the record holds.
    if (!StoreWizHistory(hwnd, L"予備", [&] {
            int count = 0;
            if (!KMSetKojiInfo(L"YOBI", 0, nullptr, &count)) return false;
            if (len < 255) return true;
            for (size_t at = 0; at < b.size(); at += 127) {
                ZEDIR_HISTORY_ENTRY e = {};
                CopyWizField(e.szField[0], 256, b.substr(at, 127));
                KMGetKojiInfo(L"YOBI", 0, nullptr, &count);
                if (!KMSetKojiInfo(L"YOBI", count + 1, &e, &count)) return false;
            }
            return true;
        }))
        return 0;
    if (len < 255) {
        if (c) SetDlgItemTextW(hwnd, 342, b.c_str());
        CopyWizField(X().予備, 255, b);
        return 1;
    }
    CopyWizField(X().予備, 128, b.substr(0, 127));
    return 1;
}
