// Validators of the location items: the four location fields by location kind and the
// boundary coordinates.
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/kjwiz_lists.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"
#include <array>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>
#include "shared/caldrix/records_util.h"

namespace {

ZEDIR_INF_EX &X() { return KjWizZedirInfEx; }

struct POSITION {
    const wchar_t *pszStation, *pszPost, *pszCoord;
    wchar_t *(*station)(), *(*post)(), *(*coord)();
    bool bN;  // the n part (four station digits)
    const wchar_t *pszLong;
};

const POSITION kPositions[4] = {
    {L"起点側測点-n", L"起点側距離標-n", L"西側境界座標経度", [] { return X().起点側測点_n; },
     [] { return X().起点側距離標_n; }, [] { return X().西側境界座標経度; }, true,
     L"西側境界座標経度は、半角数字 7桁[度(3桁)分(2桁)秒(2桁)]を入力して下さい。\n対象領域が西経の場合は頭文字に「-」を入力してください。\n該当がない場合は「99999999」を入力してください。"},
    {L"起点側測点-m", L"起点側距離標-m", L"東側境界座標経度", [] { return X().起点側測点_m; },
     [] { return X().起点側距離標_m; }, [] { return X().東側境界座標経度; }, false,
     L"東側境界座標経度は、半角数字 7桁[度(3桁)分(2桁)秒(2桁)]を入力して下さい。\n対象領域が西経の場合は頭文字に「-」を入力してください。\n該当がない場合は「99999999」を入力してください。"},
    {L"終点側測点-n", L"終点側距離標-n", L"北側境界座標緯度", [] { return X().終点側測点_n; },
     [] { return X().終点側距離標_n; }, [] { return X().北側境界座標緯度; }, true,
     L"北側境界座標緯度は、半角数字 7桁[度(3桁)分(2桁)秒(2桁)]を入力して下さい。\n対象領域が南緯の場合は頭文字に「-」を入力してください。\n該当がない場合は「99999999」を入力してください。"},
    {L"終点側測点-m", L"終点側距離標-m", L"南側境界座標緯度", [] { return X().終点側測点_m; },
     [] { return X().終点側距離標_m; }, [] { return X().南側境界座標緯度; }, false,
     L"南側境界座標緯度は、半角数字 7桁[度(3桁)分(2桁)秒(2桁)]を入力して下さい。\n対象領域が南緯の場合は頭文字に「-」を入力してください。\n該当がない場合は「99999999」を入力してください。"},
};

int FocusReject(HWND hwnd, int ctrl, const wchar_t *fmt, const wchar_t *arg = nullptr)
{
    if (HWND c = GetDlgItem(hwnd, ctrl)) SetFocus(c);
    return arg ? WizReject(hwnd, fmt, arg) : WizReject(hwnd, L"%ls", fmt);
}

// A boundary-coordinate field (366..369) and, for a station or distance-post kind, the
// location field at the same position.
int BoundaryField(HWND hwnd, int i)
{
    const POSITION &p = kPositions[i];
    wchar_t kind = X().場所情報;
    if (kind == L'1' || kind == L'2') {
        int loc = 318 + i;
        std::wstring t = ReadWizCtrl(hwnd, loc, 260);
        int most = kind == L'1' && p.bN ? 4 : 3;
        if (!IsDigitsOnly(t.c_str()) || (int)t.size() > most) {
            const wchar_t *name = kind == L'1' ? p.pszStation : p.pszPost;
            return FocusReject(hwnd, loc, most == 4 ? L"%lsは、半角数字4桁を入力して下さい。" : L"%lsは、半角数字3桁を入力して下さい。",
                               name);
        }
        CopyWizField(kind == L'1' ? p.station() : p.post(), 8, t);
    }
    int ctrl = 366 + i;
    std::wstring t = ReadWizCtrl(hwnd, ctrl, 260);
    if (!IsCoordinateText(t.c_str()) || t.size() > 8) return FocusReject(hwnd, ctrl, p.pszLong);
    CopyWizField(p.coord(), 9, t);
    return 1;
}

// A location field (318..321) by the location kind.
int LocationField(HWND hwnd, int i, int pf)
{
    const POSITION &p = kPositions[i];
    int ctrl = 318 + i;
    wchar_t kind = X().場所情報;
    // Plan flag 111 is the expressway edition of plan flag 8 in every respect.
    bool nexco = PfIn(pf, PlanSet(L"8,111", kGroupNexcoModern));
    if (kind == L'1' || kind == L'2') {
        const wchar_t *name = kind == L'1' ? p.pszStation : p.pszPost;
        wchar_t *dest = kind == L'1' ? p.station() : p.post();
        if (nexco) {
            int k = p.bN ? 4 : 3;
            std::wstring b;
            int r = SubstituteWizText(ReadWizCtrl(hwnd, ctrl, 260), 2560, 1, b);
            if (r == -1 && !WizSubstitutionTableReadable()) return FocusReject(hwnd, ctrl, kWizNoSubstitutionTable, name);
            if (r == -1)
                return FocusReject(hwnd, ctrl, k == 4 ? L"%lsは、半角英数字4桁を入力して下さい" : L"%lsは、半角英数字3桁を入力して下さい", name);
            if (r == 1) {
                wchar_t msg[512];
                _snwprintf(msg, 511, L"%lsに%lsは入力できません", name, b.c_str());
                msg[511] = 0;
                return FocusReject(hwnd, ctrl, msg);
            }
            if (!CheckWizProhibited(hwnd, b, name, 2560, 0)) return 0;
            if (!IsAlnumHyphen(b.c_str()) || (int)b.size() > k)
                return FocusReject(hwnd, ctrl, k == 4 ? L"%lsは、半角英数字4桁を入力して下さい。" : L"%lsは、半角英数字3桁を入力して下さい。",
                                   name);
            SetDlgItemTextW(hwnd, ctrl, b.c_str());
            CopyWizField(dest, 5, b);
            return 1;
        }
        std::wstring t = ReadWizCtrl(hwnd, ctrl, 260);
        int most = kind == L'1' && p.bN ? 4 : 3;
        // Station m parts take letters (the start's message says so); the end's follows the start's.
        bool letters = kind == L'1' && !p.bN;
        bool ok = (letters ? IsAlnumHyphen(t.c_str()) : IsDigitsOnly(t.c_str())) && (int)t.size() <= most;
        if (!ok) {
            const wchar_t *fmt = letters ? L"%lsは、半角英数字3桁を入力して下さい。"
                                 : most == 4 ? L"%lsは、半角数字4桁を入力して下さい。"
                                             : L"%lsは、半角数字3桁を入力して下さい。";
            return FocusReject(hwnd, ctrl, fmt, name);
        }
        CopyWizField(dest, most + 1, t);
        return 1;
    }
    if (kind != L'3') return 1;
    std::wstring t = ReadWizCtrl(hwnd, ctrl, 260);
    if (PfIn(pf, L"13,23,72,75")) {
        if (!IsCoordinateText(t.c_str()) || t.size() > 8) return FocusReject(hwnd, ctrl, p.pszLong);
        CopyWizField(p.coord(), 9, t);
        return 1;
    }
    if (nexco) {
        std::wstring b;
        int r = SubstituteWizText(t, 2560, 1, b);
        if (r == -1 && !WizSubstitutionTableReadable()) return FocusReject(hwnd, ctrl, kWizNoSubstitutionTable, p.pszCoord);
        if (r == -1) return FocusReject(hwnd, ctrl, L"%lsは、半角英数字7桁を入力して下さい", p.pszCoord);
        if (r == 1) {
            wchar_t msg[512];
            _snwprintf(msg, 511, L"%lsに%lsは入力できません", p.pszCoord, b.c_str());
            msg[511] = 0;
            return FocusReject(hwnd, ctrl, msg);
        }
        if (!CheckWizProhibited(hwnd, b, p.pszCoord, 2560, 0)) return 0;
        if (!IsAlnumHyphen(b.c_str()) || b.size() > 7)
            return FocusReject(hwnd, ctrl, L"%lsは、半角英数字7桁を入力して下さい。", p.pszCoord);
        SetDlgItemTextW(hwnd, ctrl, b.c_str());
        CopyWizField(p.coord(), 8, b);
        return 1;
    }
    if (!IsDigitsOnly(t.c_str()) || t.size() > 7)
        return FocusReject(hwnd, ctrl, L"%lsは、半角数字7桁を入力して下さい。", p.pszCoord);
    CopyWizField(p.coord(), 8, t);
    return 1;
}

}  // namespace

int ValidateStartN(HWND hwnd, int, int pf) { return LocationField(hwnd, 0, pf); }
int ValidateStartM(HWND hwnd, int, int pf) { return LocationField(hwnd, 1, pf); }
int ValidateEndN(HWND hwnd, int, int pf) { return LocationField(hwnd, 2, pf); }
int ValidateEndM(HWND hwnd, int, int pf) { return LocationField(hwnd, 3, pf); }

// The location kind from the record, and its radio button.
void CheckWizLocationRadio(HWND hwnd, int nPage)
{
    ZEDIR_INF_EX &x = X();
    auto any = [](std::initializer_list<const wchar_t *> l) {
        for (const wchar_t *s : l)
            if (s[0]) return true;
        return false;
    };
    wchar_t kind = any({x.起点側測点_n, x.起点側測点_m, x.終点側測点_n, x.終点側測点_m})           ? L'1'
                   : any({x.起点側距離標_n, x.起点側距離標_m, x.終点側距離標_n, x.終点側距離標_m}) ? L'2'
                   : any({x.西側境界座標経度, x.東側境界座標経度, x.北側境界座標緯度, x.南側境界座標緯度}) ? L'3'
                                                                                                       : L'1';
    x.場所情報 = kind;
    // The pages with only the station and distance-marker buttons keep a kind of "3" in the
    // record and show the station button.
    if (nPage == 114 || nPage == 124) CheckRadioButton(hwnd, 350, 351, kind == L'2' ? 351 : 350);
    else CheckRadioButton(hwnd, 350, 352, 350 + (kind - L'1'));
}

// The four location fields show the values of the current kind.
void ShowWizLocationValues(HWND hwnd)
{
    wchar_t kind = X().場所情報;
    for (int i = 0; i < 4; i++) {
        const POSITION &p = kPositions[i];
        const wchar_t *v = kind == L'2' ? p.post() : kind == L'3' ? p.coord() : p.station();
        SetDlgItemTextW(hwnd, 318 + i, v);
    }
}

// A click on a location radio button: the values move to the new kind.
void KjWizLocationKind(HWND hwnd, int nCtrlId, int pf)
{
    ZEDIR_INF_EX &x = X();
    // Plan flag 111 is the expressway edition of plan flag 8 in every respect.
    bool nexco = PfIn(pf, PlanSet(L"8,111", kGroupNexcoModern));
    static const wchar_t *kB = L"11,12,14,16,18,21,22,24,25,29,70,71,73,74,82,304-306";
    wchar_t old = x.場所情報;
    std::wstring cur[4];
    for (int i = 0; i < 4; i++) cur[i] = ReadWizCtrl(hwnd, 318 + i, 260);
    if (IsDlgButtonChecked(hwnd, nCtrlId) == BST_CHECKED) {
        static const int nCut13[4] = {4, 3, 4, 3}, nCutOther[4] = {3, 3, 3, 3};
        if (nCtrlId == 350) {
            // Distance posts move whole (a value too long stays for the check on Next to refuse);
            // only coordinates are cut to the station lengths.
            for (int i = 0; i < 4; i++)
                if (old == L'2') CopyWizField(kPositions[i].station(), 8, cur[i]);
                else if (old == L'3') CopyWizField(kPositions[i].station(), 8, cur[i].substr(0, nCut13[i]));
            for (int i = 0; i < 4; i++) kPositions[i].post()[0] = 0;
            x.場所情報 = L'1';
        } else if (nCtrlId == 351) {
            for (int i = 0; i < 4; i++) {
                int cut = old == L'1' ? (nexco || !kPositions[i].bN ? 8 : 3) : nexco ? nCut13[i] : nCutOther[i];
                if (old == L'1' || old == L'3') CopyWizField(kPositions[i].post(), 8, cur[i].substr(0, cut));
            }
            for (int i = 0; i < 4; i++) kPositions[i].station()[0] = 0;
            x.場所情報 = L'2';
        } else {
            for (int i = 0; i < 4; i++)
                if (old == L'1' || old == L'2') CopyWizField(kPositions[i].coord(), 9, cur[i]);
            for (int i = 0; i < 4; i++) kPositions[i].station()[0] = kPositions[i].post()[0] = 0;
            x.場所情報 = L'3';
        }
        int limits[4];
        for (int i = 0; i < 4; i++)
            limits[i] = x.場所情報 == L'3' ? (PfIn(pf, L"13,23,72,75") ? 8 : 7)
                        : x.場所情報 == L'2' && !nexco ? 3
                                                       : nCut13[i];
        for (int i = 0; i < 4; i++) SendDlgItemMessageW(hwnd, 318 + i, EM_LIMITTEXT, limits[i], 0);
    }
    ShowWizLocationValues(hwnd);
    // The guidance tells which kinds the edition's pages offer.
    if (!PfIn(pf, kB)) {
        ShowWizGuideString(33331);
        if (nCtrlId != 352)
            for (int i = 0; i < 4; i++) kPositions[i].coord()[0] = 0;
    } else {
        ShowWizGuideString(33332);
    }
}

int ValidateWest(HWND hwnd, int, int) { return BoundaryField(hwnd, 0); }
int ValidateEast(HWND hwnd, int, int) { return BoundaryField(hwnd, 1); }
int ValidateNorth(HWND hwnd, int, int) { return BoundaryField(hwnd, 2); }
int ValidateSouth(HWND hwnd, int, int) { return BoundaryField(hwnd, 3); }

// The station and distance-post list 503: every row has a kind and at least one value, the
// values digits; then "SHOUKTEN_SEC" is written again from the rows. A value that cannot be
// substituted (no substitution table, a delivery element tag) refuses the list: left out, it
// would drop the user's stations with the stored rows already cleared.
int ValidateStationList(HWND hwnd, int, int pf)
{
    static const wchar_t kKindMsg[] = L"[測点・距離標情報の区分]は「測点」または「距離標」の文字でなければいけません。";
    int mode = WizStrictMode(pf), n = GetWizListRowCount(hwnd, 503);
    std::vector<std::array<std::wstring, 4>> values(n);
    for (int r = 0; r < n; r++) {
        std::wstring kind = GetWizListCell(hwnd, 503, r, 0, 511);
        bool any = false;
        for (int i = 1; i <= 4; i++) any = any || !GetWizListCell(hwnd, 503, r, i, 511).empty();
        if (kind.empty()) {
            if (any) return WizReject(hwnd, L"%ls", kKindMsg);
            continue;
        }
        bool station = kind == L"測点";
        if (!station && kind != L"距離標") return WizReject(hwnd, L"%ls", kKindMsg);
        for (int i = 0; i < 4; i++) {
            std::wstring &b = values[r][i];
            const wchar_t *name = station ? kPositions[i].pszStation : kPositions[i].pszPost;
            if (!CheckWizSubstituted(hwnd, GetWizListCell(hwnd, 503, r, i + 1, 511), name, 512, mode, WIZRES_TAG, false, b))
                return 0;
            int most = station && kPositions[i].bN ? 4 : 3;
            if (!IsDigitsOnly(b.c_str()) || (int)b.size() > most)
                return WizReject(hwnd, L"%lsは、半角数字%d桁を入力して下さい。", name, most);
        }
        if (!any) return WizReject(hwnd, L"[測点・距離標情報]を入力してください。");
    }
    return StoreWizHistory(hwnd, L"測点・距離標情報", [&] {
        int count = 0;
        if (!KMSetKojiInfo(L"SHOUKTEN_SEC", 0, nullptr, &count)) return false;
        for (int r = 0; r < n; r++) {
            std::wstring kind = GetWizListCell(hwnd, 503, r, 0, 511);
            if (kind.empty()) continue;
            ZEDIR_HISTORY_ENTRY e = {};
            CopyWizField(e.szField[0], 256, kind);
            bool any = false;
            for (int i = 0; i < 4; i++) {
                const std::wstring &b = values[r][i];
                SetWizListItemText(hwnd, 503, b.c_str(), r, i + 1);
                CopyWizField(e.szField[i + 1], 256, b);
                any = any || !b.empty();
            }
            if (any && !KMSetKojiInfo(L"SHOUKTEN_SEC", count + 1, &e, &count)) return false;
        }
        return true;
    });
}
