// A stand-in for the outside Box transfer program: it appends its command line to
// "calls.txt" beside it and ends with the exit code of line k of "results.txt" for its k-th
// run (the last line again once they are used up; 0 without the file).
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>

int wmain()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir = dir.substr(0, dir.rfind(L'\\'));
    int runs = 0;
    if (FILE *f = _wfopen((dir + L"\\calls.txt").c_str(), L"r")) {
        for (int c; (c = fgetc(f)) != EOF;)
            if (c == '\n') ++runs;
        fclose(f);
    }
    if (FILE *f = _wfopen((dir + L"\\calls.txt").c_str(), L"a, ccs=UTF-8")) {
        fwprintf(f, L"%ls\n", GetCommandLineW());
        fclose(f);
    }
    std::vector<int> results;
    if (FILE *f = _wfopen((dir + L"\\results.txt").c_str(), L"r")) {
        for (int v; fscanf(f, "%d", &v) == 1;) results.push_back(v);
        fclose(f);
    }
    if (results.empty()) return 0;
    return results[size_t(runs) < results.size() ? size_t(runs) : results.size() - 1];
}
