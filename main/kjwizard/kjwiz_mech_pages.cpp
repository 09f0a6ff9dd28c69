// The machinery-installation pages of the 2004/2005 editions: design work 116, 118, 117 and
// 119 (plan flags 13 and 72) and construction works 126, 128, 127 and 129 (plan flags 23
// and 75).
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include <iterator>

namespace {

#define INF(f) WIZ_FIELD(KjWizZedirInf.f)
#define EX(f) WIZ_FIELD(KjWizZedirInfEx.f)

// Some labels are narrower than the common 140 so that they end before their field.
const KJWIZ_ROW kDesignBasicRows[] = {
    {485, ROW_LABEL, L"年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 230, 135, 40, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"TECRISバージョン番号", 30, 165, 195, 22},
    {360, ROW_EDIT, nullptr, 230, 165, 116, 22, 12, 0, nullptr, INF(工事実績システムバージョン番号)},
    {487, ROW_LABEL, L"TECRIS登録番号", 30, 195, 140, 22},
    {317, ROW_EDIT, nullptr, 230, 195, 107, 22, 11, 0, nullptr, EX(工事実績システム登録番号)},
    {488, ROW_LABEL, L"設計書コード", 30, 225, 140, 22},
    {302, ROW_EDIT, nullptr, 180, 225, 250, 22, 0, 0, nullptr, INF(工事番号)},
    {465, ROW_CHECK, L"日本語入力可", 440, 225, 120, 22},
    {489, ROW_LABEL, L"業務名称", 30, 255, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 255, 565, 22, 127, 0, nullptr, INF(工事名称)},
    {490, ROW_LABEL, L"住所情報", 30, 285, 140, 22},
    {473, ROW_LIST, nullptr, 60, 315, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 405, 70, 22},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

constexpr const wchar_t *kMaff = L"72";  // the agriculture edition: no selection dialogs for the lists

const KJWIZ_ROW kDesignContentRows[] = {
    {485, ROW_LABEL, L"履行期間-着手", 30, 135, 140, 22},
    {314, ROW_DATE, nullptr, 180, 135, 115, 22},
    {486, ROW_LABEL, L"～", 300, 135, 20, 22},
    {487, ROW_LABEL, L"履行期間-完了", 350, 135, 110, 22},
    {315, ROW_DATE, nullptr, 470, 135, 115, 22},
    {488, ROW_LABEL, L"主な業務の内容", 30, 165, 140, 22},
    {338, ROW_FIXED, L"1|2|3|4", 180, 165, 35, 222, 0, 0, L"!72"},
    {338, ROW_FIXED, L"1|2|3|4|5|6|7|8", 180, 165, 35, 222, 0, 0, kMaff},
    {489, ROW_LABEL, L"業務分野・業務キーワード情報", 30, 195, 290, 22},
    {479, ROW_LIST, nullptr, 60, 225, 240, 73},
    {469, ROW_BUTTON, L"追加", 310, 275, 70, 22, 0, 0, L"!72"},
    {469, ROW_BUTTON, L"追加", 310, 275, 70, 22, 0, ROWF_HIDE, kMaff},
    {476, ROW_LIST, nullptr, 400, 225, 240, 110},
    {470, ROW_BUTTON, L"追加", 650, 315, 70, 22, 0, 0, L"!72"},
    {470, ROW_BUTTON, L"追加", 650, 315, 70, 22, 0, ROWF_HIDE, kMaff},
    {490, ROW_LABEL, L"業務概要", 30, 345, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 345, 565, 62, 600, 0, nullptr, EX(工事内容)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

const KJWIZ_ROW kDesignLocationRows[] = {
    {485, ROW_LABEL, L"測地系", 30, 135, 150, 22},
    {362, ROW_FIXED, L"00|01", 190, 135, 41, 222},
    {486, ROW_LABEL, L"水系・路線情報", 30, 165, 150, 22},
    {482, ROW_LIST, nullptr, 60, 195, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 283, 70, 22, 0, 0, L"!72"},
    {484, ROW_BUTTON, L"追加", 670, 283, 70, 22, 0, ROWF_HIDE, kMaff},
    {487, ROW_LABEL, L"場所情報", 30, 315, 140, 22},
    {350, ROW_RADIO, L"測点", 190, 315, 70, 22, 0, ROWF_FIRST},
    {351, ROW_RADIO, L"距離標", 275, 315, 70, 22},
    {352, ROW_RADIO, L"境界座標", 360, 315, 140, 22},
    {488, ROW_LABEL, L"起点側-n/西側経度", 30, 347, 140, 22},
    {318, ROW_EDIT, nullptr, 190, 345, 80, 22, 0, ROWF_FIRST},
    {489, ROW_LABEL, L"起点側-m/東側経度", 280, 347, 140, 22},
    {319, ROW_EDIT, nullptr, 440, 345, 80, 22},
    {490, ROW_LABEL, L"終点側-n/北側緯度", 30, 377, 140, 22},
    {320, ROW_EDIT, nullptr, 190, 375, 80, 22},
    {491, ROW_LABEL, L"終点側-m/南側緯度", 280, 377, 140, 22},
    {321, ROW_EDIT, nullptr, 440, 375, 80, 22},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

const KJWIZ_ROW kDesignPartiesRows[] = {
    {485, ROW_LABEL, L"施設名称", 30, 135, 150, 22},
    {474, ROW_LIST, nullptr, 60, 165, 340, 110},
    {486, ROW_LABEL, L"発注者機関コード", 30, 285, 140, 22},
    {330, ROW_HISTORY, L"KINF11", 180, 285, 93, 222, 8, ROWF_NUMERIC, nullptr, INF(発注者コード)},
    {487, ROW_LABEL, L"発注者機関事務所名", 30, 315, 150, 22},
    {334, ROW_HISTORY, L"KINF12", 180, 315, 565, 222, 60, 0, nullptr, INF(発注者_小分類)},
    {488, ROW_LABEL, L"受注者名", 30, 345, 140, 22},
    {335, ROW_HISTORY, L"KINFO5", 180, 345, 565, 222, 0, 0, nullptr, INF(請負者名)},
    {489, ROW_LABEL, L"受注者コード", 30, 375, 140, 22},
    {336, ROW_HISTORY, L"KINFO6", 180, 375, 116, 222, 0, 0, nullptr, INF(請負者コード)},
    {490, ROW_LABEL, L"予備", 30, 405, 140, 22},
    {342, ROW_MULTI, nullptr, 180, 405, 550, 62, 0, 0, nullptr, EX(予備)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

const KJWIZ_ROW kWorksBasicRows[] = {
    {485, ROW_LABEL, L"発注年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 40, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"工事番号", 260, 135, 70, 22},
    {302, ROW_EDIT, nullptr, 330, 135, 275, 22, 127, 0, nullptr, INF(工事番号)},
    {465, ROW_CHECK, L"日本語入力可", 630, 135, 130, 22},
    {487, ROW_LABEL, L"路線水系名等", 30, 165, 140, 22},
    {304, ROW_EDIT, nullptr, 180, 165, 565, 22, 128, 0, nullptr, INF(河川_路線名等)},
    {488, ROW_LABEL, L"工事名称", 30, 195, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 195, 565, 22, 254, 0, nullptr, INF(工事名称)},
    {489, ROW_LABEL, L"施工金額", 30, 225, 140, 22},
    {311, ROW_NUMBER, nullptr, 180, 225, 152, 22, 16, 0, nullptr, INF(施工金額)},
    {490, ROW_LABEL, L"CORINSバージョン番号", 350, 225, 180, 22},
    {360, ROW_EDIT, nullptr, 550, 225, 116, 22, 12, 0, nullptr, INF(工事実績システムバージョン番号)},
    {491, ROW_LABEL, L"工事分野", 30, 255, 140, 22},
    {307, ROW_EDIT, nullptr, 180, 255, 296, 22, 32, 0, nullptr, EX(工事分野)},
    {469, ROW_BUTTON, L"選択", 505, 255, 70, 22},
    {492, ROW_LABEL, L"工事業種", 30, 285, 140, 22},
    {308, ROW_EDIT, nullptr, 180, 285, 296, 22, 32, 0, nullptr, EX(工事業種)},
    {470, ROW_BUTTON, L"選択", 505, 285, 70, 22},
    {493, ROW_LABEL, L"工種・工法型式", 30, 315, 340, 22},
    {472, ROW_LIST, nullptr, 60, 355, 250, 110},
    {471, ROW_BUTTON, L"追加", 320, 440, 70, 22},
    {501, ROW_LIST, nullptr, 400, 355, 250, 110},
    {502, ROW_BUTTON, L"追加", 660, 440, 70, 22},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

const KJWIZ_ROW kWorksContentRows[] = {
    {488, ROW_LABEL, L"住所情報", 30, 135, 140, 22},
    {473, ROW_LIST, nullptr, 60, 165, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 253, 70, 22},
    {485, ROW_LABEL, L"工期開始日", 30, 285, 140, 22},
    {486, ROW_LABEL, L"～", 300, 285, 40, 22},
    {487, ROW_LABEL, L"工期終了日", 350, 285, 90, 22},
    {314, ROW_DATE, nullptr, 180, 285, 115, 22},
    {315, ROW_DATE, nullptr, 470, 285, 115, 22},
    {489, ROW_LABEL, L"工事内容", 30, 315, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 315, 565, 66, 254, 0, nullptr, EX(工事内容)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

const KJWIZ_ROW kWorksLocationRows[] = {
    {485, ROW_LABEL, L"測地系", 30, 135, 150, 22},
    {362, ROW_FIXED, L"00|01", 190, 135, 41, 222},
    {492, ROW_LABEL, L"測点・距離標情報", 30, 165, 150, 22},
    {503, ROW_LIST, nullptr, 60, 195, 500, 93},
    {486, ROW_LABEL, L"境界座標", 30, 295, 140, 22},
    {487, ROW_LABEL, L"西側経度", 180, 295, 70, 22},
    {366, ROW_GROUP, nullptr, 250, 295, 80, 22, 8, 0, nullptr, EX(西側境界座標経度)},
    {488, ROW_LABEL, L"東側経度", 420, 295, 80, 22},
    {367, ROW_EDIT, nullptr, 500, 295, 80, 22, 8, 0, nullptr, EX(東側境界座標経度)},
    {489, ROW_LABEL, L"北側緯度", 180, 325, 70, 22},
    {368, ROW_EDIT, nullptr, 250, 325, 80, 22, 8, 0, nullptr, EX(北側境界座標緯度)},
    {490, ROW_LABEL, L"南側緯度", 420, 325, 80, 22},
    {369, ROW_EDIT, nullptr, 500, 325, 80, 22, 8, 0, nullptr, EX(南側境界座標緯度)},
    {491, ROW_LABEL, L"施設情報", 30, 355, 140, 22},
    {483, ROW_LIST, nullptr, 60, 385, 540, 110},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

void SelectOldGeodetic(int pf) { SelectWizGeodetic(pf, nullptr); }

}  // namespace

int CreateMechDesignBasicPage(int pf)
{
    return BuildWizPage(116, kDesignBasicRows, (int)std::size(kDesignBasicRows), pf, 301);
}
int CreateMechDesignContentPage(int pf)
{
    return BuildWizPage(118, kDesignContentRows, (int)std::size(kDesignContentRows), pf, 314,
                        [](int) { SelectWizMainKind(true); });
}
int CreateMechDesignLocationPage(int pf)
{
    return BuildWizPage(117, kDesignLocationRows, (int)std::size(kDesignLocationRows), pf, 362, [](int f) {
        SelectOldGeodetic(f);
        ShowWizLocationFields(117, f);
    });
}
int CreateMechDesignPartiesPage(int pf)
{
    return BuildWizPage(119, kDesignPartiesRows, (int)std::size(kDesignPartiesRows), pf, 474);
}
int CreateMechWorksBasicPage(int pf) { return BuildWizPage(126, kWorksBasicRows, (int)std::size(kWorksBasicRows), pf, 301); }
int CreateMechWorksContentPage(int pf)
{
    return BuildWizPage(128, kWorksContentRows, (int)std::size(kWorksContentRows), pf, 314);
}
int CreateMechWorksLocationPage(int pf)
{
    return BuildWizPage(127, kWorksLocationRows, (int)std::size(kWorksLocationRows), pf, 362, [](int f) {
        SelectOldGeodetic(f);
        // The station list is a heading and four rows high, each scaled on its own.
        if (HWND list = GetDlgItem(lpKjWiz->hWnd, 503)) {
            RECT r;
            GetWindowRect(list, &r);
            SetWindowPos(list, nullptr, 0, 0, r.right - r.left, KjWizScale(5) + 4 * KjWizScale(22),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    });
}
// The orderer and contractor page is the older works editions' one.
int CreateMechWorksPartiesPage(int pf) { return BuildOldWorksPartiesPage(129, pf); }
