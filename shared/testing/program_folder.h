// The program folder of the build seen from Wine, and the data files the checks look for
// beside the running test program.
#pragma once
#include <windows.h>
#include <string>

namespace testing_util {

// A host path as Wine's Z: drive shows it.
inline std::wstring WinPath(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

#ifdef ORV_PROGRAM_DIR
// Holds the program's data files, "Code.mdb" built from the repository's master data among them.
inline std::wstring ProgramDir() { return WinPath(ORV_PROGRAM_DIR); }
#endif

// The folder of the running test program, with its trailing backslash.
inline std::wstring TestExeFolder()
{
    wchar_t buf[MAX_PATH];
    GetModuleFileNameW(nullptr, buf, MAX_PATH);
    std::wstring s = buf;
    return s.substr(0, s.find_last_of(L'\\') + 1);
}

#ifdef ORV_PROGRAM_DIR
// The allowed-character list lies beside the running program.
inline void PlaceCharacterList()
{
    CopyFileW((ProgramDir() + L"\\unicode_list.dat").c_str(), (TestExeFolder() + L"unicode_list.dat").c_str(), FALSE);
}
#endif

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

} // namespace testing_util
