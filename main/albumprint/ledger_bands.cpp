// Header, footer and page-number bands: the field codes, the band heights and the fonts.
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include <cwchar>
#include <string>

namespace {

// The two buffers back the pointers returned by ExpandHeaderFooterFields and ReplaceFirstText. A
// later call of the same function overwrites its buffer, so a caller that needs the text longer
// must copy it. Both hold at most 511 characters and the terminator.
wchar_t s_expanded[512];
wchar_t s_replaced[512];

// Gives an empty string when no ini path is set or the key is absent; a value longer than 255
// characters is cut.
std::wstring AlbumXmlValue(const wchar_t *key)
{
    wchar_t v[256] = L"";
    if (Ledger().szPhotoInfIni[0]) GetPrivateProfileStringW(L"ALBUMXML", key, L"", v, 256, Ledger().szPhotoInfIni);
    return v;
}

std::wstring DateText(const SYSTEMTIME &t, bool time)
{
    wchar_t buf[128] = L"";
    if (time)
        GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT | TIME_NOSECONDS | LOCALE_NOUSEROVERRIDE, &t, nullptr, buf, 128);
    else
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE | LOCALE_NOUSEROVERRIDE, &t, nullptr, buf, 128);
    return buf;
}

// The height grows with the square of the size: for areaH 3100, size 10 gives 103.33 * 0.68 = 70
// and size 20 gives 74.
int BandOf(int areaH, int size) { return int(areaH / 30.0 * (size * size / 7500.0 + 2.0 / 3.0)); }

int MeasureEight(HDC dc, const LOGFONTW &lf)
{
    HFONT f = CreateFontIndirectW(&lf);
    if (!f) return -1;
    HGDIOBJ old = SelectObject(dc, f);
    SIZE sz{};
    GetTextExtentPoint32W(dc, L"8", 1, &sz);
    // The font must leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(f);
    return sz.cy;
}

// The font grows from height 1 while its "8" stays too small, then steps back by one.
void FitFont(HDC dc, LOGFONTW &lf, bool (*tooSmall)(int h, int limit, int lines), int limit, int lines)
{
    lf.lfHeight = 1;
    // Both rules turn false as the height grows; the guard ends the loop if the measured height
    // stops growing. With 4 lines and a limit of 100, a measured height of 25 ends it, so 24 is
    // kept.
    for (int guard = 0; guard < 4000; ++guard) {
        const int h = MeasureEight(dc, lf);
        if (h < 0 || !tooSmall(h, limit, lines)) break;
        ++lf.lfHeight;
    }
    --lf.lfHeight;
    // GDI reads a height of 0 as "default size", so 1 is the smallest result.
    if (lf.lfHeight == 0) lf.lfHeight = 1;
}

bool Any(const wchar_t *a, const wchar_t *b, const wchar_t *c) { return a[0] || b[0] || c[0]; }

} // namespace

const wchar_t *ReplaceFirstText(const wchar_t *text, const wchar_t *code, const wchar_t *value)
{
    const wchar_t *at = wcsstr(text, code);
    // Without a match the caller gets its own pointer back, not the static buffer.
    if (!at) return text;
    std::wstring r(text, size_t(at - text));
    r += value;
    r += at + wcslen(code);
    lstrcpynW(s_replaced, r.c_str(), 512);
    return s_replaced;
}

const wchar_t *ExpandHeaderFooterFields(const wchar_t *text, int mode)
{
    LEDGER_STATE &L = Ledger();
    std::wstring t = text ? std::wstring(text).substr(0, 511) : std::wstring();
    const int n = L.pc.nFieldPageNo;
    wchar_t page[64];
    // For page 5, mode 1 writes "5-6", mode 2 writes "6" and other modes "5".
    if (mode == 1) swprintf(page, 64, L"%d-%d", n, n + 1);
    else swprintf(page, 64, L"%d", mode == 2 ? n + 1 : n);
    // Values and codes are paired by index. The total is the last page's number: 12 pages starting
    // at 5 give 16.
    const std::wstring values[] = {
        page,
        std::to_wstring(L.pc.nPageCount + L.pc.nStartPageNo - 1),
        L.abm_w ? L.abm_w->szName : L"",
        g.bks.szName,
        AlbumXmlValue(L"1"),
        AlbumXmlValue(L"2"),
        DateText(L.pc.tmPrint, false),
        DateText(L.pc.tmPrint, true),
    };
    const wchar_t *codes[] = {L"&[ページ番号]", L"&[総ページ数]", L"&[アルバム名]", L"&[工事名]",
                              L"&[写真区分]",   L"&[工種]",       L"&[出力日付]",   L"&[出力時間]"};
    for (size_t i = 0; i < std::size(codes); ++i) {
        size_t at = t.find(codes[i]);
        if (at != std::wstring::npos) t.replace(at, wcslen(codes[i]), values[i]);
    }
    lstrcpynW(s_expanded, t.c_str(), 512);
    return s_expanded;
}

// A header or footer whose three texts are empty takes no height even when switched on.
void UpdatePrintBands()
{
    LEDGER_STATE &L = Ledger();
    PRINT_CONTEXT &pc = L.pc;
    const PRNTABM_OPTION &o = L.pao;
    const int H = L.ps.nAreaH;
    pc.nHeaderBand = o.bHeader && Any(pc.szHeaderL, pc.szHeaderC, pc.szHeaderR) ? BandOf(H, o.nHeaderSize) : 0;
    pc.nPageNoBand = o.bPageNo ? BandOf(H, o.nPageNoSize) : 0;
    pc.nFooterBand = o.bFooter && Any(pc.szFooterL, pc.szFooterC, pc.szFooterR) ? BandOf(H, o.nFooterSize) : 0;
    int top = pc.nHeaderBand, bottom = pc.nFooterBand;
    // The page number shares its edge with the header (positions below 3) or the footer, so the
    // taller band counts, not the sum: header 70, number 60 and H 3000 leave 2930 for the cells.
    if (o.nPageNoPos < 3) top = pc.nPageNoBand > top ? pc.nPageNoBand : top;
    else bottom = pc.nPageNoBand > bottom ? pc.nPageNoBand : bottom;
    pc.nCellAreaW = L.ps.nAreaW;
    pc.nCellAreaH = H - top - bottom;
}

void FitPrintFonts(HDC dc, int textBoxH, int pageNoBand, int headerBand, int footerBand)
{
    LEDGER_STATE &L = Ledger();
    PRNTABM_OPTION &o = L.pao;
    const PRINT_CONTEXT &pc = L.pc;
    auto lines = [](int h, int limit, int n) { return h * n < limit; };
    // Half the character height is left as spare room: a band of 60 stops at 40 and keeps 39.
    auto band = [](int h, int limit, int) { return h * 3 / 2 < limit; };
    if (o.bPrintText && textBoxH) FitFont(dc, o.lfText, lines, textBoxH, o.nTextLines);
    if (Any(pc.szHeaderL, pc.szHeaderC, pc.szHeaderR) && o.bHeader && headerBand) FitFont(dc, o.lfHeader, band, headerBand, 0);
    if (o.bPageNo && pageNoBand) FitFont(dc, o.lfPageNo, band, pageNoBand, 0);
    if (Any(pc.szFooterL, pc.szFooterC, pc.szFooterR) && o.bFooter && footerBand) FitFont(dc, o.lfFooter, band, footerBand, 0);
}
