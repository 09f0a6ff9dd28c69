// The process section of the saved file: each running process with its program file.
#include "VC_MODULE/Pomtrel/report.h"
#include "platform/ClassLib/cstring.h"
#include <psapi.h>
#include <vector>

using ClassLib::CString;

void AppendProcessList(std::wstring &fileText)
{
    std::vector<DWORD> ids(4096);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), DWORD(ids.size() * sizeof(DWORD)), &bytes)) return;
    ids.resize(bytes / sizeof(DWORD));
    fileText += L"\n実行中プロセス\n";
    for (DWORD id : ids) {
        HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
        if (!h) continue;
        HMODULE first = nullptr;
        DWORD needed = 0;
        if (EnumProcessModules(h, &first, sizeof first, &needed) && first) {
            wchar_t base[MAX_PATH] = {}, full[MAX_PATH] = {};
            GetModuleBaseNameW(h, first, base, MAX_PATH);
            GetModuleFileNameExW(h, first, full, MAX_PATH);
            fileText += CString::Formatted(L"　%s(%s)\n", base, full).str();
        }
        CloseHandle(h);
    }
}
