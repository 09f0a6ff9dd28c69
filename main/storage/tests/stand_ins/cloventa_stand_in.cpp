// A stand-in for the outside Box transfer program: it appends its command line to
// "calls.txt" beside it and ends with the exit code of line k of "results.txt" for its k-th
// run (the last line again once they are used up; 0 without the file). A download of an album
// ("/download" guid "data folder/" "/n") that succeeds brings the files of "store\n" beside it,
// when there is such a folder, into the album's folder: the cloud copy.
#include <windows.h>
#include <shellapi.h>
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
    const int code = results.empty() ? 0 : results[size_t(runs) < results.size() ? size_t(runs) : results.size() - 1];
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (code >= 0 && argv && argc == 5 && !wcscmp(argv[1], L"/download") && argv[4][0] == L'/') {
        std::wstring data = argv[3], album = argv[4] + 1;
        for (wchar_t &c : data)
            if (c == L'/') c = L'\\';
        const std::wstring store = dir + L"\\store\\" + album;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((store + L"\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            CreateDirectoryW((data + album).c_str(), nullptr);
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    CopyFileW((store + L"\\" + fd.cFileName).c_str(), (data + album + L"\\" + fd.cFileName).c_str(), FALSE);
            } while (FindNextFileW(h, &fd));
            FindClose(h);
        }
    }
    if (argv) LocalFree(argv);
    return code;
}
