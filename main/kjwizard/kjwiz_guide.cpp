// Showing the guidance of the focused control and switching its input method.
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/globals.h"
#include <imm.h>
#include <string>

namespace {

// The number field 302: guidance and text limit without and with Japanese input (0: any length).
struct NUMBER_GUIDE {
    PlanSet plans;
    UINT uText[2];
    int nLimit[2];
};
const NUMBER_GUIDE kNumberGuides[] = {
    {L"1", {33208, 33045}, {30, 60}},
    {L"2,8,23,75,111", {33210, 33050}, {127, 126}},
    {L"3", {33051, 33044}, {64, 126}},
    {L"4,28,31", {33346, 33050}, {127, 126}},
    {L"5,51", {33211, 33048}, {20, 40}},
    {L"6,61", {33212, 33048}, {20, 40}},
    {L"7", {33212, 33052}, {0, 0}},  // any length: the page's check bounds it
    {L"9,76", {33072, 33050}, {127, 126}},
    {L"11,16,17,19", {33207, 33046}, {30, 60}},
    {L"12,13,70,71,72", {33206, 33046}, {30, 60}},
    {L"14,15,18", {33207, 33053}, {30, 60}},
    {L"21,22,24-27,29", {33209, 33044}, {127, 126}},
    {L"30,561,571,581", {33411, 33421}, {127, 126}},
    {L"62,73,74,81", {34361, 33044}, {127, 126}},
    {L"80", {33354, 33046}, {13, 60}},
    {L"82", {33382, 33047}, {13, 26}},
    {L"83", {33388, 33053}, {13, 60}},
    {L"90", {33359, 33050}, {127, 126}},
    {L"301-306", {33384, 33384}, {10, 10}},
    {PlanSet(kGroupDesign2016), {33428, 33046}, {30, 60}},
    {L"801,802", {33447, 33050}, {127, 126}},
};

// The location fields 318..321 by location kind.
UINT LocationGuide(int id, int pf)
{
    int i = id - 318;
    wchar_t kind = KjWizZedirInfEx.場所情報;
    if (kind == L'3') {
        static const UINT older[4] = {33276, 33279, 33282, 33285}, nexco[4] = {33368, 33369, 33370, 33371},
                          other[4] = {33274, 33277, 33280, 33283};
        return PfIn(pf, L"13,23,70-75,82") ? older[i] : PfIn(pf, PlanSet(kGroupNexcoModern)) ? nexco[i] : other[i];
    }
    if (kind == L'2') {
        static const UINT nexco[4] = {33266, 33271, 33268, 33273}, other[4] = {33270, 33271, 33272, 33273};
        return PfIn(pf, PlanSet(L"8", kGroupNexcoModern)) ? nexco[i] : other[i];
    }
    static const UINT stations[4] = {33266, 33267, 33268, 33269};
    return stations[i];
}

}  // namespace

int ShowWizGuideString(UINT text)
{
    if (!text) return 1;
    const wchar_t *t = KjWizGuideText(text);
    if (!t) return 1;
    // The two orderer-code texts end with the address of the public code table, which is a
    // setting of the installation.
    if (text == 33435 || text == 33448) {
        wchar_t url[260] = L"";
        GetPrivateProfileStringW(L"ordercode", L"url", L"", url, 260, g.szUrlDat);
        return SetWizGuideText((std::wstring(t) + url).c_str());
    }
    return SetWizGuideText(t);
}

void SetImeOpen(HWND hwnd, int bOpen)
{
    HIMC imc = ImmGetContext(hwnd);
    if (!imc) return;
    ImmSetOpenStatus(imc, bOpen ? TRUE : FALSE);
    ImmReleaseContext(hwnd, imc);
}

int ShowDateGuide(HWND frame, int id, int pf)
{
    bool start = id == 314;
    UINT guide = PfIn(pf, PlanSet(L"1,5,11-19,51,70-72,80,82,83", kGroupDesign2016 | kGroupMetroDesign)) ? (start ? 33245 : 33246)
                 : PfIn(pf, L"4,9,28,31,76")                                    ? (start ? 33352 : 33353)
                                                                                : (start ? 33247 : 33248);
    SetImeOpen(GetDlgItem(frame, id), 0);
    return SetWizGuideText(KjWizGuideText(guide));
}

int ShowFieldGuide(HWND frame, int id, int pf)
{
    HWND c = GetDlgItem(frame, id);
    if (id == 302) {
        int jp = KjWizJapaneseInput() ? 1 : 0;
        if (c) SetImeOpen(c, jp);
        for (const NUMBER_GUIDE &n : kNumberGuides)
            if (PfIn(pf, n.plans)) {
                if (c) SendMessageW(c, EM_LIMITTEXT, n.nLimit[jp], 0);
                return ShowWizGuideString(n.uText[jp]);
            }
        return 1;
    }
    if (id >= 318 && id <= 321) {
        if (c) SetImeOpen(c, 0);
        return ShowWizGuideString(LocationGuide(id, pf));
    }
    int ime = 0;
    UINT text = KjWizFieldGuide(id, pf, &ime);
    if (c) SetImeOpen(c, ime);
    if (id == 343 && text && c) SendMessageW(c, EM_LIMITTEXT, 127, 0);
    return ShowWizGuideString(text);
}

int ShowButtonGuide(HWND, int id, int page, int pf)
{
    if (id == 465) return ShowWizGuideString(33080);
    return ShowWizGuideString(KjWizButtonGuide(id, page, pf));
}
