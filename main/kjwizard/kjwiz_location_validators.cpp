// Validators of the location items: the four location fields by location kind and the
// boundary coordinates.
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"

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
        if (!IsWizDigits(t.c_str()) || (int)t.size() > most) {
            const wchar_t *name = kind == L'1' ? p.pszStation : p.pszPost;
            return FocusReject(hwnd, loc, most == 4 ? L"%lsは、半角数字4桁を入力して下さい。" : L"%lsは、半角数字3桁を入力して下さい。",
                               name);
        }
        CopyWizField(kind == L'1' ? p.station() : p.post(), 8, t);
    }
    int ctrl = 366 + i;
    std::wstring t = ReadWizCtrl(hwnd, ctrl, 260);
    if (!IsWizCoordinate(t.c_str()) || t.size() > 8) return FocusReject(hwnd, ctrl, p.pszLong);
    CopyWizField(p.coord(), 9, t);
    return 1;
}

}  // namespace

int ValidateWest(HWND hwnd, int, int) { return BoundaryField(hwnd, 0); }
int ValidateEast(HWND hwnd, int, int) { return BoundaryField(hwnd, 1); }
int ValidateNorth(HWND hwnd, int, int) { return BoundaryField(hwnd, 2); }
int ValidateSouth(HWND hwnd, int, int) { return BoundaryField(hwnd, 3); }
