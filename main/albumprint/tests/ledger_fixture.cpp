#include "ledger_fixture.h"
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/dialog_user.h"
#include <dlgs.h>
#include "shared/testing/scratch.h"

namespace ledgertest {

namespace {
void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    testing_util::WriteString(path, bytes);
}
} // namespace

LedgerShelf::LedgerShelf(int n) : abmwtest::ScratchShelf(n, 2)
{
    prof = data.path + L"\\BKSPROF.DAT";
    WriteUtf16(prof, L"");
    wcscpy(g.szBksProf, prof.c_str());
    wcscpy(g.szProfile, (data.path + L"\\Profile.dat").c_str());
    WriteUtf16(g.szProfile, L"");
    wcscpy(g.szInstallDir, data.path.c_str());
    wcscpy(g.szAppDataDir, data.path.c_str());
    // The ledger's albums are laid out as albums without a page configuration of their own, and
    // write their memos in the frame font a new album has.
    for (int i = 0; i < 2; ++i) {
        wchar_t cfg[MAX_PATH];
        if (GetAbmPageCfgPath(&abm[size_t(i)], cfg)) DeleteFileW(cfg);
        GetDefAbmTxtFont(&abm[size_t(i)].AbmTxtF);
    }
    ABM_WND &a = abm[0];
    for (int k = 0; k < a.nNum; ++k) {
        ABM_FRAME &f = a.lpFrame[k];
        f.nPage = uint16_t(k / 4 * 2);
        const int slot = k % 4;
        // Four frames per spread, two on each page, each with its memo beside it.
        const int left = slot < 2 ? 40 : 540, top = slot % 2 ? 520 : 40, bottom = slot % 2 ? 960 : 480;
        SetSrect(&f.rcFrame, left, top, left + 280, bottom);
        SetSrect(&f.rcMemo, left + 300, top, left + 420, bottom);
        f.lfMemo = a.AbmTxtF;
        // Plain memos are UTF-16 with a byte-order mark, as the frame settings write them.
        const std::wstring text = L"工事写真 " + std::to_wstring(k + 1) + L"\r\n測点 No." + std::to_wstring(k * 10);
        std::string memo("\xFF\xFE", 2);
        memo.append(reinterpret_cast<const char *>(text.c_str()), text.size() * sizeof(wchar_t));
        std::wstring txt = Folder(0) + L"\\IMG_" + std::to_wstring(k) + L".txt";
        testing_util::WriteString(txt, memo);
        SetFrameFlag(&f, 1, TRUE);
    }
    SaveAlbumProfile(&a, 0, 0, 1);
}

LedgerShelf::~LedgerShelf() { g.szBksProf[0] = 0; }

OpenLedger::OpenLedger(ABM_WND *a)
{
    LEDGER_STATE &L = Ledger();
    L.abm_w = a;
    L.bDialogOpen = 1;
    lstrcpynW(L.ps.szDocName, a->szName, 260);
    LoadLedgerSettings(nullptr);
    ok = OpenLedgerPrinter(nullptr) != FALSE;
    if (!ok) return;
    L.pc.bCoverTarget = 0;
    UpdatePrintBands();
    UpdatePrintPageCount(nullptr);
}

OpenLedger::~OpenLedger()
{
    LEDGER_STATE &L = Ledger();
    if (ok) SaveLedgerSettings();
    CloseLedgerPrinter();
    L.bDialogOpen = 0;
    L.abm_w = nullptr;
}

int OpenLedger::Print()
{
    LEDGER_STATE &L = Ledger();
    UpdatePrintBands();
    UpdatePrintPageCount(nullptr);
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = L.ps.szDocName;
    return RunLedgerRenderer(nullptr, L.ps.hPrinterDC, L.ps.nPrintableW, L.ps.nPrintableH, &di);
}

orvtest::PdfPage OpenLedger::Preview(int page, int w, int h)
{
    LEDGER_STATE &L = Ledger();
    UpdatePrintBands();
    UpdatePrintPageCount(nullptr);
    L.pc.nCurPage = page + 1;  // 0 is the cover
    orvtest::PdfPage out;
    out.w = w;
    out.h = h;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bm);
    RECT rc{0, 0, w, h};
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RunLedgerRenderer(nullptr, mem, w, h, nullptr);
    GdiFlush();
    const auto *px = static_cast<const DWORD *>(bits);
    out.px.assign(px, px + size_t(w) * size_t(h));
    for (DWORD &p : out.px) p |= 0xFF000000u;
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

bool IsColoured(DWORD c)
{
    const int r = (c >> 16) & 255, g_ = (c >> 8) & 255, b = c & 255;
    return std::max({r, g_, b}) - std::min({r, g_, b}) > 60;
}

int ColouredIn(const orvtest::PdfPage &page, int l, int t, int r, int b)
{
    int n = 0;
    for (int y = std::max(0, t); y < std::min(b, page.h); ++y)
        for (int x = std::max(0, l); x < std::min(r, page.w); ++x) n += IsColoured(page.At(x, y)) ? 1 : 0;
    return n;
}

std::vector<double> InkMap(const orvtest::PdfPage &page, const RECT &area, int cols, int rows)
{
    std::vector<double> map(size_t(cols) * size_t(rows));
    const int W = area.right - area.left, H = area.bottom - area.top;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx) {
            const int l = area.left + cx * W / cols, r = area.left + (cx + 1) * W / cols;
            const int t = area.top + cy * H / rows, b = area.top + (cy + 1) * H / rows;
            int ink = 0, all = 0;
            for (int y = t; y < b; ++y)
                for (int x = l; x < r; ++x, ++all) ink += orvtest::PdfPage::IsWhite(page.At(x, y)) ? 0 : 1;
            map[size_t(cy) * size_t(cols) + size_t(cx)] = all ? double(ink) / all : 0;
        }
    return map;
}

DialogScript::DialogScript(std::vector<Step> steps, int boxAnswer) : steps_(std::move(steps)), boxAnswer_(boxAnswer)
{
    thread_ = std::thread([this] { Run(); });
}

DialogScript::~DialogScript()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

namespace {
struct Found {
    int id;
    HWND dlg = nullptr, box = nullptr;
};
BOOL CALLBACK HasOwnControl(HWND child, LPARAM lp)
{
    // A box's own: its buttons (IDOK ...), its text (0xFFFF) and its icon (stc1 under Wine, whose
    // boxes with a question or warning mark were taken for dialogs and never answered).
    const int id = GetDlgCtrlID(child);
    if (id >= 100 && id != 0xFFFF && id != stc1) {
        *reinterpret_cast<bool *>(lp) = true;
        return FALSE;
    }
    return TRUE;
}
// A message box: a dialog whose controls are its text, icon and the standard buttons only.
bool IsMessageBox(HWND hwnd)
{
    bool own = false;
    EnumChildWindows(hwnd, HasOwnControl, LPARAM(&own));
    return !own && GetDlgItem(hwnd, 0xFFFF);
}
// The dialog's own control of that id: the print preview holds settings controls of zero height
// with the ids of the settings dialogs' controls, and those do not make it that dialog.
bool HasRealControl(HWND dlg, int id)
{
    HWND c = GetDlgItem(dlg, id);
    RECT r{};
    return c && GetWindowRect(c, &r) && r.bottom > r.top;
}

BOOL CALLBACK FindDialogs(HWND hwnd, LPARAM lp)
{
    auto *f = reinterpret_cast<Found *>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[16] = L"";
    GetClassNameW(hwnd, cls, 16);
    if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") || !IsWindowVisible(hwnd)) return TRUE;
    if (IsMessageBox(hwnd)) f->box = hwnd;
    else if (HasRealControl(hwnd, f->id) && IsWindowEnabled(hwnd)) f->dlg = hwnd;
    return TRUE;
}
} // namespace

void DialogScript::Run()
{
    size_t next = 0;
    // After the last step the boxes still get their answers, until the script ends.
    while (!stop_) {
        Found f{next < steps_.size() ? steps_[next].idPresent : -1};
        EnumWindows(FindDialogs, LPARAM(&f));
        if (f.box) {
            Sleep(100);
            wchar_t text[512] = L"";
            GetDlgItemTextW(f.box, 0xFFFF, text, 512);
            boxes.push_back(text);
            PostMessageW(f.box, WM_COMMAND, WPARAM(boxAnswer_), 0);
            // Until the answer has been handled: a box still up a while after it would be
            // answered and counted again.
            testing_util::WaitPostedHandled(f.box);
            continue;
        }
        if (next < steps_.size() && f.dlg && (!steps_[next].ready || steps_[next].ready())) {
            Sleep(150);
            if (steps_[next].act) steps_[next].act(f.dlg);
            else PostMessageW(f.dlg, WM_COMMAND, WPARAM(steps_[next].command), 0);
            ++next;
            done_ = int(next);
            // What the step posted is handled before the next step looks for its dialog, which
            // may be this one while the press is on its way.
            testing_util::WaitPostedHandled(f.dlg);
        }
        Sleep(20);
    }
}

} // namespace ledgertest
