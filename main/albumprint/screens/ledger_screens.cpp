// The photo ledger's windows as a user sees them: the preview with its settings dialogs and the
// print dialog, the layout list, and the first printed page of each ledger form as the PDF
// printer wrote it.
#include "main/albumprint/tests/ledger_fixture.h"
#include "main/albumprint/layout_list.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumprint/page_layout.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include <atomic>
#include <cstdio>
#include <thread>

using namespace ledgertest;

namespace {

std::atomic<int> s_failures;

void Fail(const wchar_t *what)
{
    orvtest::Log(L"ledger_screens: %ls\n", what);
    s_failures++;
}

// A visible, enabled dialog of this process showing control `id`; none when there is none.
HWND FindDialog(int id)
{
    std::pair<int, HWND> p{id, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto *q = reinterpret_cast<std::pair<int, HWND> *>(lp);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            // A control of zero height is one of the preview's hidden settings holders.
            HWND c = GetDlgItem(hwnd, q->first);
            RECT r{};
            if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && c &&
                GetWindowRect(c, &r) && r.bottom > r.top)
                q->second = hwnd;
            return TRUE;
        },
        LPARAM(&p));
    return p.second;
}

HWND WaitFor(int id)
{
    for (int k = 0; k < 400; ++k) {
        if (HWND h = FindDialog(id)) return h;
        Sleep(50);
    }
    return nullptr;
}

void Save(HWND hwnd, const wchar_t *name)
{
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) Fail(name);
}

// Opens a dialog from the preview, saves it and cancels it.
void SaveChild(HWND preview, int command, int idPresent, const wchar_t *name)
{
    PostMessageW(preview, WM_COMMAND, command, 0);
    HWND d = WaitFor(idPresent);
    Sleep(400);
    Save(d, name);
    if (d) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    for (int k = 0; k < 100 && !FindDialog(12234); ++k) Sleep(50);
}

void PreviewAndDialogs(LedgerShelf &shelf)
{
    std::thread actor([] {
        HWND preview = WaitFor(12234);
        if (!preview) {
            Fail(L"no preview");
            return;
        }
        Sleep(800);
        Save(preview, L"ledger_preview");
        // Zoomed by a right click on the page: the view and its scroll bars.
        RECT view{};
        if (GetLedgerPreviewView(&view)) {
            SendMessageW(preview, WM_RBUTTONDOWN, 0, MAKELPARAM((view.left + view.right) / 2, view.top + 40));
            Sleep(800);
            Save(preview, L"ledger_preview_zoomed");
            for (int i = 0; i < 2; ++i) {  // 400 %, then 100 % again
                GetLedgerPreviewView(&view);
                SendMessageW(preview, WM_RBUTTONDOWN, 0, MAKELPARAM(view.left + 5, view.top + 5));
            }
            Sleep(300);
        }
        SaveChild(preview, 31543, 13760, L"ledger_settings");
        // Choosing the layout ledger on the toolbar opens its settings, as a user sees it.
        SaveChild(preview, 31540, 10351, L"ledger_layout_settings");
        SaveChild(preview, 13076, 13064, L"ledger_print_dialog");
        PostMessageW(preview, WM_COMMAND, IDCANCEL, 0);
    });
    Ledger().pc.bLayoutPrint = 1;
    PrintPhotoLedgerCmdProc(nullptr, &shelf[0]);
    actor.join();
}

void LayoutList(LedgerShelf &shelf)
{
    wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
    std::thread actor([] {
        HWND d = WaitFor(10265);
        for (int k = 0; k < 100 && GetLayoutListScrollRange() < 0; ++k) Sleep(50);
        Sleep(800);
        Save(d, L"ledger_layout_list");
        if (d) PostMessageW(d, WM_COMMAND, 10268, 0);
    });
    wchar_t path[MAX_PATH] = L"";
    SelectLayoutFile(&shelf[0], path);
    actor.join();
}

void PrintedPages(LedgerShelf &shelf)
{
    if (!orvtest::HasPdfPrinter()) {
        Fail(L"no PDF printer: no printed pages");
        return;
    }
    struct Form {
        int layout, page;
        const wchar_t *name;
    } forms[] = {{1, 0, L"ledger_printed_grid"}, {0, 1, L"ledger_printed_pages"}, {0, 0, L"ledger_printed_spreads"}};
    for (const Form &f : forms) {
        OpenLedger ledger(&shelf[0]);
        if (!ledger.ok) {
            Fail(L"no printer");
            return;
        }
        LEDGER_STATE &L = Ledger();
        L.pc.bLayoutPrint = f.layout;
        L.pc.bPagePrint = f.page;
        L.pao.bHeader = L.pao.bFooter = 1;
        wcscpy(L.pc.szHeaderL, L"&[アルバム名]");
        wcscpy(L.pc.szHeaderR, L"&[出力日付]");
        wcscpy(L.pc.szFooterC, L"県道改良工事");
        orvtest::PdfOutput out;
        if (ledger.Print() != 1) {
            Fail(f.name);
            continue;
        }
        const std::wstring pdf = out.WaitForNew();
        std::vector<std::wstring> pngs;
        if (pdf.empty() || orvtest::RenderPdf(pdf, 60, &pngs).empty() || pngs.empty()) {
            Fail(f.name);
            continue;
        }
        const std::wstring target = orvtest::ScreensDir() + L"\\" + f.name + L".png";
        if (!CopyFileW(pngs[0].c_str(), target.c_str(), FALSE)) Fail(f.name);
    }
}

} // namespace

int wmain()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CreateDirectoryW(orvtest::ScreensDir().c_str(), nullptr);
    {
        LedgerShelf shelf(9);
        PreviewAndDialogs(shelf);
        LayoutList(shelf);
        PrintedPages(shelf);
    }
    return s_failures ? 1 : 0;
}
