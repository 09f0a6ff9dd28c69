// The code-selection dialogs, each with a path chosen down to its last list.
#include "dialog_driver.h"
#include "maltrevi.h"
#include "resource.h"
#include "shared/testing/screens.h"
#include <cstdio>
#include <vector>

namespace {

using namespace maltrevi_test;

int g_failures = 0;

struct Shot {
    const wchar_t *caption;
    const wchar_t *name;
    std::vector<const wchar_t *> path; // one prefix per list, from the left
    int (*call)(const wchar_t *folder);
};

wchar_t b1[256], b2[256], b3[256], b4[256];

void Run(const Shot &s, const std::wstring &folder)
{
    bool saved = false;
    WithDialog(s.caption, [&](HWND dlg) {
        for (size_t k = 0; k < s.path.size(); ++k) Choose(dlg, IDC_LIST1 + int(k), s.path[k]);
        saved = orvtest::SaveWindowPng(dlg, s.name);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return s.call(folder.c_str()); });
    if (!saved) {
        fwprintf(stderr, L"maltrevi_screens: %ls not saved\n", s.name);
        ++g_failures;
    }
}

} // namespace

int wmain()
{
    std::wstring folder = orvtest::ProgramFolder();
    if (folder.empty()) folder = L".";
    const Shot shots[] = {
        {L"工種の選択", L"maltrevi_kousyu", {L"004"}, [](const wchar_t *f) { return KMSKousyu(b1, 256, b2, 256, f); }},
        {L"工事分野コードの選択", L"maltrevi_koujibunya", {L"04"},
         [](const wchar_t *f) { return KMSZedirBunya(b1, 256, b2, 256, f); }},
        {L"工事業種コードの選択", L"maltrevi_koujigyousyu", {L"05"},
         [](const wchar_t *f) { return KMSZedirGyoumu(b1, 256, b2, 256, f); }},
        {L"工種、工法・型式の選択", L"maltrevi_kouhou", {L"002", L"0020002"},
         [](const wchar_t *f) { return KMSKouhou(b1, 256, b2, 256, b3, 256, b4, 256, f); }},
        {L"住所選択", L"maltrevi_jyusyo", {L"14", L"205"}, [](const wchar_t *f) { return KMSJyusyo(b1, 256, b2, 256, f); }},
        {L"業務分野コードの選択", L"maltrevi_gyoumubunya", {L"01：", L"01：", L"02：", L"03："},
         [](const wchar_t *f) { return KMSGyoumuBunya(b1, 256, f, 0); }},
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
    return g_failures ? 1 : 0;
}
