// The catalogue: an album's pictures in a grid over as many pages as they need, each cell with
// the frame's memo on ruled lines beside or below the picture, and its options.
#include "main/composer/pc_composer.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include "shared/le_bytes.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMaxCells = 48, kMaxLines = 48;

PC_STATE &Pc() { return *GetPcState(); }

int Round(double v) { return int(std::floor(v + 0.5)); }

bool MultiSelected(const ABM_WND *a) { return a && HasAbmMultiSelection(a); }

// The catalogue's frames: the selected ones when there is a multi-selection, else every frame.
std::vector<int> Items(const ABM_WND *a)
{
    std::vector<int> items;
    if (!a || !a->lpFrame) return items;
    if (MultiSelected(a)) {
        const int n = a->nSelFrame + 1;
        for (int i = 0; i < n; ++i) items.push_back(GetAbmSelectedFrame(a, i));
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
    } else {
        for (int k = 0; k < a->nNum; ++k) items.push_back(k);
    }
    return items;
}

bool HasPicture(const ABM_WND *a, int k)
{
    if (!HasFrameImage(a, k)) return false;
    wchar_t path[MAX_PATH];
    return GetFrameFilePath(a, k, path) && CheckFileExistence(path) == 1;
}

void InvalidateButtons(int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (HWND b = Pc().button[id - PC_BUTTON_FIRST_ID].hwnd) InvalidateRect(b, nullptr, FALSE);
}

int LimitOption(int v, int lo, int hi) { return v < lo || v > hi ? (v > 0 ? hi : lo) : v; }

void ShowPageFields()
{
    PC_STATE &pc = Pc();
    SetPcFieldValue(PCF_PAGE, pc.nPage + 1);
    SetPcFieldValue(PCF_ROWS, pc.clg.nRows);
    SetPcFieldValue(PCF_COLUMNS, pc.clg.nColumns);
    InvalidateRect(pc.hwndFrame, nullptr, FALSE);
}

// The memo drawn at m times the size of its rectangle over what the target shows there, and
// reduced again: small memo lines keep their shapes on the screen.
void *MagnifiedMemo(HDC hdc, const RECT &rc, int frame, int m)
{
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    OffScreenDC big(hdc, w * m, h * m);
    if (!big.ok()) return nullptr;
    SetStretchBltMode(big, COLORONCOLOR);
    StretchBlt(big, 0, 0, w * m, h * m, hdc, rc.left, rc.top, w, h, SRCCOPY);
    DrawCatalogMemo(big, RECT{0, 0, w * m, h * m}, frame);
    GdiFlush();
    MemBlock dib(DibFromBitmap(big.bitmap(), nullptr, 24));
    return dib ? GetJustifyedDib(dib.get(), w, h, 1, 1, 0) : nullptr;
}

} // namespace

CLG_OPTION DefaultClgOption()
{
    CLG_OPTION o = {};
    o.nColumns = 4;
    o.nRows = 4;
    o.nGap = 1;
    o.nTextWidth = 90;
    o.nTextHeight = 90;
    o.nTextLines = 10;
    o.n132 = o.n136 = 1;
    return o;
}

void CLG_OPTION_ToBytes(uint8_t *out, const CLG_OPTION &o)
{
    memset(out, 0, CLG_OPTION_SIZE);
    const int v[] = {o.nColumns, o.nRows, o.nGap, o.nTextWidth, o.nTextHeight, o.nTextLines, o.nType, o.bBlank, o.bRepeat};
    for (size_t i = 0; i < std::size(v); ++i) le::PutI32(out + 4 * i, v[i]);
    le::PutI32(out + 132, o.n132);
    le::PutI32(out + 136, o.n136);
}

void CLG_OPTION_FromBytes(CLG_OPTION &o, const uint8_t *in)
{
    int *v[] = {&o.nColumns, &o.nRows, &o.nGap, &o.nTextWidth, &o.nTextHeight, &o.nTextLines, &o.nType, &o.bBlank, &o.bRepeat};
    for (size_t i = 0; i < std::size(v); ++i) *v[i] = le::I32(in + 4 * i);
    o.n132 = le::I32(in + 132);
    o.n136 = le::I32(in + 136);
}

void ClampClgOption(CLG_OPTION &o)
{
    o.nColumns = std::clamp(o.nColumns, 1, kMaxCells);
    o.nRows = std::clamp(o.nRows, 1, kMaxCells);
    o.nGap = std::clamp(o.nGap, 0, 100);
    o.nTextWidth = std::clamp(o.nTextWidth, 1, 100);
    o.nTextHeight = std::clamp(o.nTextHeight, 1, 100);
    o.nTextLines = std::clamp(o.nTextLines, 1, kMaxLines);
    o.nType = std::clamp(o.nType, 0, 4);
    o.bBlank = o.bBlank ? 1 : 0;
    o.bRepeat = o.bRepeat ? 1 : 0;
}

void LoadClgOption()
{
    PC_STATE &pc = Pc();
    uint8_t bytes[CLG_OPTION_SIZE] = {};
    if (GetPrivateProfileStructW(L"Clg", L"Option", bytes, CLG_OPTION_SIZE, g.szProfile)) {
        CLG_OPTION_FromBytes(pc.clg, bytes);
        // A stored value outside its range (a zero line count would divide by zero) is brought
        // back into it.
        ClampClgOption(pc.clg);
    } else {
        pc.clg = DefaultClgOption();
    }
    // The photo-ledger print settings of the bookshelf profile stay where they are.
    CreatePcPageControls();
    const int fields[][2] = {{PCF_ROWS, PCF_ROWS_SPIN},   {PCF_COLUMNS, PCF_COLUMNS_SPIN}, {PCF_GAP, PCF_GAP_SPIN},
                             {PCF_LINES, PCF_LINES_SPIN}, {PCF_WIDTH, PCF_WIDTH_SPIN},     {PCF_HEIGHT, PCF_HEIGHT_SPIN}};
    for (const auto &f : fields) CreatePcNumberField(f[0], f[1]);
    pc.rcCatalog = RECT{10, 10, 990, 990};
}

void SaveClgOption()
{
    uint8_t bytes[CLG_OPTION_SIZE];
    CLG_OPTION_ToBytes(bytes, Pc().clg);
    SetProfileStruct(L"Clg", L"Option", bytes, CLG_OPTION_SIZE, g.szProfile);
}

BOOL CalcCatalogPages(int *pages, int *page, int *columns, int *rows)
{
    PC_STATE &pc = Pc();
    const ABM_WND *a = pc.lpAbm;
    const int before[4] = {*pages, *page, *columns, *rows};
    const bool multi = MultiSelected(a);
    if (multi) pc.clg.bBlank = 0;
    *columns = std::clamp(*columns, 1, kMaxCells);
    *rows = std::clamp(*rows, 1, kMaxCells);
    *page = std::max(*page, 0);
    const std::vector<int> items = Items(a);
    int pictured = 0;
    for (int k : items)
        if (HasPicture(a, k)) ++pictured;
    const int frames = a ? a->nNum : 0;
    if (!pc.clg.bRepeat) {
        pc.nClgItems = pc.clg.bBlank ? frames : multi ? int(items.size()) : pictured;
        const int cells = *columns * *rows;
        *pages = (pc.nClgItems + cells - 1) / cells;
    } else {
        *pages = multi ? int(items.size()) : pc.clg.bBlank ? frames : pictured;
    }
    *page = std::max(std::min(*page, *pages - 1), 0);
    return before[0] != *pages || before[1] != *page || before[2] != *columns || before[3] != *rows;
}

void PcCatalogCommand(int id)
{
    PC_STATE &pc = Pc();
    CLG_OPTION &o = pc.clg;
    if (id >= PCB_CLG_TYPE0 && id <= PCB_CLG_TYPE4) {
        if (o.nType != id - PCB_CLG_TYPE0) {
            o.nType = id - PCB_CLG_TYPE0;
            InvalidateButtons(PCB_CLG_TYPE0, PCB_CLG_TYPE4);
        }
        return;
    }
    int *flag = id == PCB_CLG_STIFF || id == PCB_CLG_LOOSE ? &o.bBlank : &o.bRepeat;
    int want = id == PCB_CLG_LOOSE || id == PCB_CLG_ORDER1 ? 1 : 0;
    if (flag == &o.bBlank && MultiSelected(pc.lpAbm)) want = 0;
    if (*flag == want) return;
    *flag = want;
    FillPcFromSources(1);
    InvalidateButtons(flag == &o.bBlank ? PCB_CLG_STIFF : PCB_CLG_ORDER0, flag == &o.bBlank ? PCB_CLG_LOOSE : PCB_CLG_ORDER1);
    ShowPageFields();
}

void ApplyClgField(int id)
{
    PC_STATE &pc = Pc();
    CLG_OPTION &o = pc.clg;
    int v = 0;
    switch (id) {
    case PCF_PAGE:
    case PCF_ROWS:
    case PCF_COLUMNS: {
        if (GetPcFieldValue(PCF_PAGE, &v)) pc.nPage = v - 1;
        if (GetPcFieldValue(PCF_ROWS, &v)) o.nRows = v;
        if (GetPcFieldValue(PCF_COLUMNS, &v)) o.nColumns = v;
        CalcCatalogPages(&pc.nPages, &pc.nPage, &o.nColumns, &o.nRows);
        ShowPageFields();
        break;
    }
    case PCF_GAP:
        if (GetPcFieldValue(id, &v)) o.nGap = std::clamp(v, 0, 100);
        break;
    case PCF_LINES:
        if (GetPcFieldValue(id, &v)) SetPcFieldValue(id, o.nTextLines = LimitOption(v, 1, kMaxLines));
        break;
    case PCF_WIDTH:
        if (GetPcFieldValue(id, &v)) SetPcFieldValue(id, o.nTextWidth = LimitOption(v, 1, 100));
        break;
    case PCF_HEIGHT:
        if (GetPcFieldValue(id, &v)) SetPcFieldValue(id, o.nTextHeight = LimitOption(v, 1, 100));
        break;
    }
}

void SpinClgField(int id, int delta)
{
    PC_STATE &pc = Pc();
    CLG_OPTION &o = pc.clg;
    switch (id) {
    case PCF_PAGE: pc.nPage += delta; break;
    case PCF_ROWS: o.nRows += delta; break;
    case PCF_COLUMNS: o.nColumns += delta; break;
    case PCF_GAP: SetPcFieldValue(id, o.nGap = std::clamp(o.nGap + delta, 0, 100)); return;
    case PCF_LINES: SetPcFieldValue(id, o.nTextLines = std::clamp(o.nTextLines + delta, 1, kMaxLines)); return;
    case PCF_WIDTH: SetPcFieldValue(id, o.nTextWidth = std::clamp(o.nTextWidth + delta, 1, 100)); return;
    case PCF_HEIGHT: SetPcFieldValue(id, o.nTextHeight = std::clamp(o.nTextHeight + delta, 1, 100)); return;
    default: return;
    }
    CalcCatalogPages(&pc.nPages, &pc.nPage, &o.nColumns, &o.nRows);
    ShowPageFields();
    if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
}

void DrawCatalogMemo(HDC hdc, const RECT &rc, int frame)
{
    PC_STATE &pc = Pc();
    ABM_WND *a = pc.lpAbm;
    const int lines = std::max(pc.clg.nTextLines, 1);
    const int lineH = (rc.bottom - rc.top) / lines;
    MemBlock memo;
    wchar_t path[MAX_PATH];
    if (a && a->lpFrame && GetFrameTxtPath(a, frame, path) && CheckFileExistence(path) == 1)
        memo.reset(LoadFrameText(path));
    LOGFONTW lf = a && a->lpFrame ? a->lpFrame[frame].lfMemo : LOGFONTW{};
    if (!lf.lfFaceName[0]) GetDefAbmTxtFont(&lf);  // as the album window draws such a memo
    lf.lfHeight = lineH;
    lf.lfWidth = 0;
    ScopedFont font(memo && lineH > 0 ? CreateFontIndirectW(&lf) : nullptr);
    ScopedSelect sel(hdc, font.get());
    std::vector<wchar_t *> split(size_t(lines) + 1, nullptr);
    std::vector<wchar_t> buffer;
    int nSplit = 0;
    if (font.get()) {
        SetTextColor(hdc, a->lpFrame[frame].crMemo);
        SetBkMode(hdc, TRANSPARENT);
        const wchar_t *text = memo.as<wchar_t>();
        buffer.resize(2 * wcslen(text) + 2);
        GetTextArray(hdc, rc.right - rc.left, text, split.data(), &nSplit, lines + 1, buffer.data());
    }
    for (int k = 0; k < lines; ++k) {
        const int y = rc.top + (k + 1) * lineH - 1;
        DrawRect(hdc, rc.left, y, rc.right - rc.left, 1, RGB(0, 0, 0));
        if (k < nSplit && split[size_t(k)])
            TextOutW(hdc, rc.left, rc.top + k * lineH, split[size_t(k)], int(wcslen(split[size_t(k)])));
    }
}

void RenderCatalog(HDC hdc, const RECT *target, int mode)
{
    PC_STATE &pc = Pc();
    ABM_WND *a = pc.lpAbm;
    const RECT area = PerMilleRectToPlace(pc.rcCatalog, *target);
    const CLG_OPTION &o = pc.clg;
    if (a && a->lpFrame && o.nColumns > 0 && o.nRows > 0) {
        const double cw = double(area.right - area.left) / o.nColumns, ch = double(area.bottom - area.top) / o.nRows;
        const double mx = (100.0 - o.nTextWidth) / 200, my = (100.0 - o.nTextHeight) / 200;
        PhaseClock listing("catalogue: frames listed");
        const std::vector<int> items = Items(a);
        const int total = int(items.size());
        std::vector<bool> pictured(items.size());
        for (int i = 0; i < total; ++i) pictured[size_t(i)] = HasPicture(a, items[size_t(i)]);
        listing.Stop();
        const int cells = o.nColumns * o.nRows;
        int k = total;
        if (o.bRepeat) {
            for (int i = 0, seen = 0; i < total; ++i)
                if (pictured[size_t(i)] && seen++ == pc.nPage) {
                    k = i;
                    break;
                }
        } else if (o.bBlank) {
            k = cells * pc.nPage;
        } else {
            for (int i = 0, seen = 0; i < total; ++i)
                if (pictured[size_t(i)] && seen++ == pc.nPage * cells) {
                    k = i;
                    break;
                }
        }
        const int limit = o.bBlank && !o.bRepeat ? std::min(cells * (pc.nPage + 1), total) : total;
        MemBlock repeatPicture, repeatMemo;
        int repeatTransparent = -1;
        bool done = k >= total;
        for (int c = 0; c < o.nColumns && !done; ++c)
            for (int r = 0; r < o.nRows && !done; ++r) {
                if (!o.bBlank && !o.bRepeat)
                    while (k < total && !pictured[size_t(k)]) ++k;
                if (k >= limit) {
                    done = true;
                    break;
                }
                const int frame = items[size_t(k)];
                const double x = area.left + c * cw + cw * o.nGap / 200, y = area.top + r * ch + ch * o.nGap / 200;
                const double w = cw - cw * o.nGap / 100, h = ch - ch * o.nGap / 100;
                // The picture's part of the cell and the memo's, by the layout type.
                double px = x, py = y, pw = w, ph = h;
                RECT text = {};
                switch (o.nType) {
                case 1:
                    pw = w / 2;
                    text = {Round(x + (mx + 1) * w / 2), Round(y + my * h), Round(x + w - mx * w / 2), Round(y + h - my * h)};
                    break;
                case 2:
                    px = x + w / 2, pw = w / 2;
                    text = {Round(x + mx * w / 2), Round(y + my * h), Round(x + w / 2 - mx * w / 2), Round(y + h - my * h)};
                    break;
                case 3:
                    ph = h / 2;
                    text = {Round(x + mx * w), Round(y + (my + 1) * h / 2), Round(x + w - mx * w), Round(y + h - my * h / 2)};
                    break;
                case 4:
                    py = y + h / 2, ph = h / 2;
                    text = {Round(x + mx * w), Round(y + my * h / 2), Round(x + w - mx * w), Round(y + (1 - my) * h / 2)};
                    break;
                default: break;
                }
                const RECT box = {Round(px), Round(py), Round(px + pw), Round(py + ph)};
                if (pictured[size_t(k)] && box.right > box.left && box.bottom > box.top) {
                    const SIZE want = {box.right - box.left, box.bottom - box.top};
                    int transparent = -1;
                    MemBlock own;
                    void *pic = nullptr;
                    if (o.bRepeat && repeatPicture) {
                        pic = repeatPicture.get();
                        transparent = repeatTransparent;
                    } else {
                        PhaseClock decoding("catalogue: pictures decoded at their cell's size");
                        own.reset(GetFrameFullDib(pc.hwndFrame, a, frame, nullptr, &want, &transparent, 0));
                        decoding.Stop();
                        pic = own.get();
                        if (o.bRepeat && pic) {
                            repeatPicture = std::move(own);
                            repeatTransparent = transparent;
                        }
                    }
                    if (pic) {
                        PhaseClock drawing("catalogue: pictures drawn");
                        int sw = 0, sh = 0;
                        GetDibSize(pic, &sw, &sh);
                        RECT fit = {0, 0, sw, sh};
                        GetJustifyedRect(&fit, want.cx, want.cy, 1);
                        const int fx = box.left + (want.cx - fit.right) / 2, fy = box.top + (want.cy - fit.bottom) / 2;
                        MyDibBlt2(hdc, fx, fy, fit.right, fit.bottom, pic, 0, 0, sw, sh, transparent);
                    }
                }
                if (o.nType && text.right > text.left && text.bottom > text.top) {
                    PhaseClock memos("catalogue: memos read and drawn");
                    const int th = text.bottom - text.top;
                    if (mode == PCR_PRINTER || th / std::max(o.nTextLines, 1) > 7) {
                        DrawCatalogMemo(hdc, text, frame);
                    } else {
                        const int m = std::min(8, o.nTextLines * 8 / std::max(th, 1) + 1);
                        MemBlock memo;
                        void *reduced = nullptr;
                        if (o.bRepeat && repeatMemo) {
                            reduced = repeatMemo.get();
                        } else {
                            memo.reset(MagnifiedMemo(hdc, text, frame, m));
                            reduced = memo.get();
                            if (o.bRepeat && reduced) repeatMemo = std::move(memo);
                        }
                        if (reduced) DibBlt(hdc, text.left, text.top, text.right - text.left, th, reduced, 0, 0);
                    }
                }
                if (!o.bRepeat) ++k;
            }
    }
    if (mode == PCR_SCREEN) DrawPcAreaMarks(hdc, area);
}
