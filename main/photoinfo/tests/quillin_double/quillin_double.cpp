// A stand-in for the import wizard in the delivery import tests: what the wizard leaves for
// the main program, as the test asks for it in "quillin_double.ini" of the temporary folder
// ([ANSWER]): the photo database filled from the delivery folder (fill=1), the hierarchy
// database, and "G_INPUTXML.dat" written anew in UTF-16 with the [XMLIN] keys of [ANSWER]
// (the import wizard's format). It records its command line under [SEEN] and exits with [ANSWER]
// exit (default 1).
#include <windows.h>
#include <shellapi.h>
#include <string>
#include "shared/caldrix.h"
#include "../wizard_double_files.h"

namespace {

using wizard_double::Temp;

std::wstring Answer(const wchar_t *key, const wchar_t *def) { return wizard_double::Answer(L"quillin_double.ini", key, def); }

} // namespace

int wmain()
{
    const std::wstring ini = Temp(L"quillin_double.ini");
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    WritePrivateProfileStringW(L"SEEN", L"argc", std::to_wstring(argc).c_str(), ini.c_str());
    for (int i = 1; i < argc; ++i) WritePrivateProfileStringW(L"SEEN", std::to_wstring(i).c_str(), argv[i], ini.c_str());
    const int exitCode = _wtoi(Answer(L"exit", L"1").c_str());
    if (exitCode != 1) return exitCode;
    const std::wstring folder = Answer(L"folder", L"");
    // The hand-off file, created anew, in the order the import wizard writes it.
    const std::wstring dat = Temp(L"G_INPUTXML.dat");
    HANDLE h = CreateFileW(dat.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        DWORD put = 0;
        WriteFile(h, "\xFF\xFE", 2, &put, nullptr);
        CloseHandle(h);
    }
    for (const wchar_t *key : {L"importmode", L"bsfolder", L"folder", L"type", L"size", L"filename", L"photonum"}) {
        std::wstring v = Answer(key, L"\x1");
        if (v != L"\x1") WritePrivateProfileStringW(L"XMLIN", key, v.c_str(), dat.c_str());
    }
    if (Answer(L"fill", L"0") == L"1") {
        wchar_t index[MAX_PATH] = {};
        int plan = GetPlanFlag(folder.c_str(), index);
        KXXmlRead(folder.c_str(), plan);
    }
    HANDLE z = CreateFileW(Temp(L"ZEVEZEDARAZ.MDB").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (z != INVALID_HANDLE_VALUE) CloseHandle(z);
    return 1;
}
