// The export wizard as the main program starts it, page by page: the albums, the options, the
// check report, the photo list, the output folder and the summary, and its exit code.
#include <commctrl.h>
#include <prsht.h>
#include <cstdio>
#include "shared/testing/screens.h"
#include "VC_MODULE/Tremmel/screens/wizard_screens.h"
#include "VC_MODULE/Tremmel/tests/tremmel_fixture.h"

using namespace tremmel_test;

using namespace wizard_screens;

int wmain()
{
    DataRoot root;
    const std::wstring shelf = root.AddBks(0, L"河川改修工事", 16, L"K-1");
    root.AddAlbum(shelf, 0, L"着手前", Photos(3));
    // One photo without photo information: the summary names it as left out.
    std::vector<Photo> work = Photos(4);
    work[2].bunrui.clear();
    root.AddAlbum(shelf, 1, L"施工状況", work);
    root.AddAlbum(shelf, 2, L"完成", Photos(2));
    // The data folder holds the code table, as the main program links it there: the check
    // report shows the photos' findings, not a table it could not read.
    CopyFileW((orvtest::ProgramFolder() + L"\\Code.mdb").c_str(), (shelf + L"\\Code.mdb").c_str(), FALSE);
    const std::wstring list = TempPath(L"G_ALBUMLIST.dat"), out = TempPath(L"G_OUTPUTXML.dat");
    WritePrivateProfileStringW(L"COMMON", L"DataDir", root.dir.path.c_str(), list.c_str());
    WritePrivateProfileStringW(L"COMMON", L"SelectedBks", L"0", list.c_str());
    WritePrivateProfileStringW(L"COMMON", L"SelectedAbmNum", L"2", list.c_str());
    int32_t abm[2] = {0, 1};
    WritePrivateProfileStructW(L"COMMON", L"SelectedAbm", abm, sizeof abm, list.c_str());
    testing_util::WriteBytes(out, testing_util::Utf16Bytes(L"[OPTION]\r\nphototype=1\r\n"));

    const std::wstring args = L"\"" + shelf + L"\" \"0\" \"16\" \"0\" \"0\" \"\" \"\" \"" + shelf + L"\" \"" + shelf + L"\"";
    HANDLE process = orvtest::StartProgram(L"Quillout.exe", args.c_str());
    if (!process) return 1;
    HWND sheet = WaitForSheet(process, L"quillout_screens");
    if (!sheet) {
        orvtest::EndProgram(process, 1000);
        return 1;
    }
    const wchar_t *shots[] = {L"quillout_albums", L"quillout_options", L"quillout_report", L"quillout_photos",
                              L"quillout_folder", L"quillout_summary"};
    const std::wstring folder = root.dir.path + L"\\納品データ";
    const int failures = WalkAndFinish(process, sheet, L"quillout_screens", shots, 6, [&](int i, HWND page) {
        if (i == 4) SetDlgItemTextW(page, 1014, folder.c_str());
    });
    orvtest::EndProgram(process, 1000);
    return failures;
}
