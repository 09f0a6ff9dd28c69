// The album design pack the album window takes: the bookshelf's choice, the default design,
// then the pack in the program folder, which the choice then names.
#include <gtest/gtest.h>
#include "main/storage/album_design.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "shared/testing/scratch.h"

using testing_util::ScratchDir;

namespace {

// Makes an empty file, or empties one already there. The ASSERT leaves only this helper, so the
// calling test runs on after a failure.
void Touch(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path.size();
    CloseHandle(h);
}

// Written as the program writes its profiles.
void SetKey(const std::wstring &prof, const wchar_t *value)
{
    SetProfileString(L"common", L"abmres", value, prof.c_str());
}

// Reads the choice back; a missing key and an empty one both give an empty string.
std::wstring Key(const std::wstring &prof)
{
    wchar_t v[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"abmres", L"", v, MAX_PATH, prof.c_str());
    return v;
}

} // namespace

TEST(AlbumDesign, TheChoiceThenTheDefaultDesignThenTheProgramFolder)
{
    ScratchDir dir(L"abmdesign");
    std::wstring prog = dir.path, prof = dir.path + L"\\BKSPROF.DAT";
    // CreateDirectoryW makes one level at a time, so the parent has to come first.
    CreateDirectoryW((prog + L"\\DEFDESIGN").c_str(), nullptr);
    CreateDirectoryW((prog + L"\\DEFDESIGN\\0").c_str(), nullptr);
    CreateDirectoryW((prog + L"\\DEFDESIGN\\1").c_str(), nullptr);
    Touch(prog + L"\\DEFDESIGN\\1\\RESABM.GPT");
    Touch(prog + L"\\DEFDESIGN\\0\\RESABM_STD.GPT");
    Touch(prog + L"\\RESABM.GPT");
    Touch(prog + L"\\resabm_blue.gpt");
    // The globals are swapped for the scratch folder until the end of the test; the checks between
    // are EXPECTs, so a failed one still reaches the restoring lines.
    wchar_t savedProg[MAX_PATH], savedProf[MAX_PATH];
    wcscpy(savedProg, g.szInstallDir);
    wcscpy(savedProf, g.szBksProf);
    wcscpy(g.szInstallDir, prog.c_str());
    wcscpy(g.szBksProf, prof.c_str());
    int wasWritable = g.bDataWritable;
    g.bDataWritable = 1;
    wchar_t out[MAX_PATH];

    // The choice is stored relative to the program folder.
    SetKey(prof, L"DEFDESIGN\\1\\RESABM.GPT");
    EXPECT_EQ(GetAlbumDesignFileName(out), 1);
    EXPECT_EQ(std::wstring(out), prog + L"\\DEFDESIGN\\1\\RESABM.GPT") << "a total design's member";

    SetKey(prof, L"");
    EXPECT_EQ(GetAlbumDesignFileName(out), 1);
    EXPECT_EQ(std::wstring(out), prog + L"\\DEFDESIGN\\0\\RESABM_STD.GPT") << "no choice: the default design";
    EXPECT_EQ(Key(prof), L"") << "the default design is not written as a choice";

    // Unlike an empty choice, a stale one passes over the default design, although RESABM_STD.GPT
    // still exists, and the key is rewritten to the pack found.
    SetKey(prof, L"GONE.GPT");
    EXPECT_EQ(GetAlbumDesignFileName(out), 1);
    EXPECT_EQ(std::wstring(out), prog + L"\\RESABM.GPT") << "a chosen pack that is gone";
    EXPECT_EQ(Key(prof), L"RESABM.GPT");

    DeleteFileW((prog + L"\\RESABM.GPT").c_str());
    // The last lookup replaced the key, so the stale name is set again.
    SetKey(prof, L"GONE.GPT");
    EXPECT_EQ(GetAlbumDesignFileName(out), 1);
    EXPECT_EQ(std::wstring(out), prog + L"\\resabm_blue.gpt");
    EXPECT_EQ(Key(prof), L"resabm_blue.gpt");

    // DEFDESIGN\1\RESABM.GPT stays on disk, yet without a choice naming it the lookup fails. The
    // buffer still holds the previous path, so the last check shows that failure clears it.
    DeleteFileW((prog + L"\\resabm_blue.gpt").c_str());
    DeleteFileW((prog + L"\\DEFDESIGN\\0\\RESABM_STD.GPT").c_str());
    SetKey(prof, L"");
    EXPECT_EQ(GetAlbumDesignFileName(out), 0);
    EXPECT_STREQ(out, L"");

    wcscpy(g.szInstallDir, savedProg);
    wcscpy(g.szBksProf, savedProf);
    g.bDataWritable = wasWritable;
}
