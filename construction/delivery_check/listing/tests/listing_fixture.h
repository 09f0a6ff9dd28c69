// Fixtures of the delivery check tests: the program folder's data files beside the test
// program (where the character check looks for them) and the repository seen from Wine.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "shared/testing/scratch.h"

namespace check_fixture {

inline std::wstring WinPath(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

inline std::wstring ProgramDir() { return WinPath(ORV_PROGRAM_DIR); }

inline std::wstring TestExeFolder()
{
    wchar_t buf[MAX_PATH];
    GetModuleFileNameW(nullptr, buf, MAX_PATH);
    std::wstring s = buf;
    return s.substr(0, s.find_last_of(L'\\') + 1);
}

// The allowed-character list lies beside the running program.
inline void PlaceCharacterList()
{
    CopyFileW((ProgramDir() + L"\\unicode_list.dat").c_str(), (TestExeFolder() + L"unicode_list.dat").c_str(), FALSE);
}

// Moves the allowed-character list aside for the lifetime of the object.
struct CharacterListAside {
    std::wstring list = TestExeFolder() + L"unicode_list.dat";
    std::wstring aside = list + L".aside";
    bool moved = MoveFileExW(list.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    ~CharacterListAside()
    {
        if (moved) MoveFileExW(aside.c_str(), list.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
};

// Wine stores non-ASCII file names only when the host locale it runs under exists.
inline bool JapaneseFileNamesWork()
{
    testing_util::ScratchDir dir(L"namecheck");
    testing_util::WriteString(dir / L"工種.txt", "x");
    return testing_util::ReadString(dir / L"工種.txt") == "x";
}

} // namespace check_fixture
