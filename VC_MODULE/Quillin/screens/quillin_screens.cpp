// The import wizard page by page: the built program as the main program starts it, walked
// through building-repair folder data to Finish (exit code 1), and the pages of a standard
// delivery already read, on a sheet of this program.
#include <commctrl.h>
#include <prsht.h>
#include <cstdio>
#include "VC_MODULE/Tremmel/screens/wizard_screens.h"
#include "VC_MODULE/Quillin/quillin_pages.h"
#include "VC_MODULE/Quillin/tests/quillin_fixture.h"

namespace {

using namespace wizard_screens;

// Drives the built program from outside through the five pages of the repair route and returns the
// number of failures, 0 when all went well.
int RepairWalk(const std::wstring &data)
{
    const std::wstring root = data + L"\\新庁舎改修";
    CreateDirectoryW(root.c_str(), nullptr);
    quillin_test::MakeRepairTree(root);
    const std::wstring temp = TempPath(L"");
    CopyFileW((orvtest::ProgramFolder() + L"\\G_PHOTO.mdb").c_str(), (temp + L"G_PHOTO.mdb").c_str(), FALSE);
    // Removes the file of an earlier run; otherwise the check after the walk could pass without
    // this run having written one.
    DeleteFileW((temp + L"G_INPUTXML.dat").c_str());
    const std::wstring args = L"\"" + data + L"\" \"2\" \"0\"";
    HANDLE process = orvtest::StartProgram(L"Quillin.exe", args.c_str());
    if (!process) return 1;
    HWND sheet = WaitForSheet(process, L"quillin_screens");
    if (!sheet) {
        orvtest::EndProgram(process, 1000);
        return 1;
    }
    const wchar_t *shots[] = {L"quillin_root", L"quillin_repair_notice", L"quillin_target_tree", L"quillin_folder",
                              L"quillin_summary_repair"};
    // Only the first page needs input; the others are left at their defaults. The five shots
    // follow the order 137, 142, 138, 133, 141.
    int failures = WalkAndFinish(process, sheet, L"quillin_screens", shots, 5, [&](int i, HWND page) {
        if (i == 0) SetDlgItemTextW(page, IDC_PATH_EDIT, root.c_str());
    });
    if (GetFileAttributesW((temp + L"G_INPUTXML.dat").c_str()) == INVALID_FILE_ATTRIBUTES) {
        orvtest::Log(L"quillin_screens: no G_INPUTXML.dat\n");
        ++failures;
    }
    orvtest::EndProgram(process, 1000);
    return failures;
}

// Works on a sheet within this process, so it can set the state directly and ask for the active
// page index. The state is declared before the sheet, whose pages refer to it.
int StandardPages(const std::wstring &data)
{
    testing_util::ScratchDir temp{L"quillin_screens_tmp"};
    QuillinState st;
    st.m_strDataDir = data;
    st.m_nBookshelfNumber = 2;
    st.m_strTempDir = temp.path + L"\\";
    st.m_strProgramDir = orvtest::ProgramFolder() + L"\\";
    const std::wstring del = quillin_test::MakeReadDelivery(data, st.m_strTempDir, st.m_strProgramDir,
                                                            L"土木工事等の情報共有システム活用ガイドライン");
    if (del.empty()) return 1;
    InitCommonControls();
    CWizSheet sheet(st);
    if (!sheet.Create()) return 1;
    orvtest::PumpFor(500);
    SetDlgItemTextW(sheet.GetActivePage()->m_hWnd, IDC_PATH_EDIT, del.c_str());
    // Set after the path: writing the text sends EN_CHANGE at once, so the page's OnChange has
    // already run by now.
    st.m_bDeliveryRead = true;
    int failures = 0;
    const wchar_t *shots[] = {L"quillin_construction", L"quillin_photos", L"quillin_division", L"quillin_summary_standard"};
    // Indexes in the sheet, one for each shot. 6, the bookshelf folder page, has no shot and is
    // passed with an extra Next.
    const int pages[] = {3, 4, 5, 7};
    for (int i = 0; i < 4; ++i) {
        sheet.PressButton(PSBTN_NEXT);
        // Waits at most 100 times 50 ms, 5 seconds, and pumps messages meanwhile, as the sheet
        // lives on this thread.
        for (int t = 0; t < 100 && sheet.GetActiveIndex() != pages[i]; ++t) orvtest::PumpFor(50);
        if (i == 3 && sheet.GetActiveIndex() == 6) { // 133 on the way to the summary
            sheet.PressButton(PSBTN_NEXT);
            for (int t = 0; t < 100 && sheet.GetActiveIndex() != 7; ++t) orvtest::PumpFor(50);
        }
        if (sheet.GetActiveIndex() != pages[i]) {
            orvtest::Log(L"quillin_screens: page %d not reached\n", pages[i]);
            ++failures;
            // The later pages can only be reached through this one, so one failure is logged
            // instead of a row of them.
            break;
        }
        if (!orvtest::SaveWindowPng(sheet.m_hWnd, shots[i])) ++failures;
    }
    sheet.PressButton(PSBTN_CANCEL);
    for (int t = 0; t < 100 && !sheet.IsDone(); ++t) orvtest::PumpFor(50);
    return failures;
}

} // namespace

int wmain()
{
    testing_util::ScratchDir data{L"quillin_screens"};
    return RepairWalk(data.path) + StandardPages(data.path);
}
