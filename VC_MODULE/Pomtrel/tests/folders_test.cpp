#include <gtest/gtest.h>
#include <shlobj.h>
#include "VC_MODULE/Pomtrel/folders.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

using testing_util::ScratchDir;

namespace {

bool IsFolder(const std::wstring &p)
{
    DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeFolders(const ScratchDir &dir, std::initializer_list<const wchar_t *> names)
{
    for (const wchar_t *n : names) CreateDirectoryW((dir / n).c_str(), nullptr);
}

void WriteKey(const std::wstring &file, const wchar_t *key, const wchar_t *value)
{
    WritePrivateProfileStringW(L"COMMON", key, value, file.c_str());
}

} // namespace

TEST(PomtrelFolders, InstallFolderComesFromTheCommandLine)
{
    struct Case { const wchar_t *line, *folder; };
    const Case cases[] = {
        {LR"("C:\Program Files\Tavrelon\POMTREL.EXE")", LR"(C:\Program Files\Tavrelon)"},
        {LR"("C:\Program Files\Tavrelon\pomtrel.exe" ignored)", LR"(C:\Program Files\Tavrelon)"},
        {LR"(D:\Tool\Pomtrel.Exe)", LR"(D:\Tool)"},
        {LR"(D:\POMTREL.EXE)", LR"(D:\)"},
    };
    for (const Case &c : cases) EXPECT_EQ(FindInstallFolder(c.line), c.folder) << c.line;
}

TEST(PomtrelFolders, RenumberingClosesGapsInOrder)
{
    ScratchDir dir(L"pomtrel_renumber");
    MakeFolders(dir, {L"data", L"data2", L"data5"});
    testing_util::WriteBytes(dir / L"data5\\mark.txt", "5", 1);
    EXPECT_EQ(RenumberBookshelfFolders(dir.path), 3);
    EXPECT_TRUE(IsFolder(dir / L"data") && IsFolder(dir / L"data1") && IsFolder(dir / L"data2"));
    EXPECT_FALSE(IsFolder(dir / L"data5"));
    EXPECT_EQ(testing_util::ReadBytes(dir / L"data2\\mark.txt").size(), 1u); // data5 became data2

    // Already gap-free: nothing moves.
    EXPECT_EQ(RenumberBookshelfFolders(dir.path), 3);
    EXPECT_TRUE(IsFolder(dir / L"data2"));
}

TEST(PomtrelFolders, UnnumberedDataFoldersOnlyRaiseTheSearch)
{
    ScratchDir dir(L"pomtrel_renumber");
    MakeFolders(dir, {L"data", L"data1", L"data_old"});
    testing_util::WriteBytes(dir / L"data3", "x", 1); // a file, not a bookshelf
    EXPECT_EQ(RenumberBookshelfFolders(dir.path), 2);
    EXPECT_TRUE(IsFolder(dir / L"data_old"));
    EXPECT_FALSE(IsFolder(dir / L"data2"));
    EXPECT_EQ(testing_util::ReadBytes(dir / L"data3").size(), 1u);

    ScratchDir empty(L"pomtrel_renumber");
    EXPECT_EQ(RenumberBookshelfFolders(empty.path), 0);
}

TEST(PomtrelFolders, DataFolderByProfileKeys)
{
    ScratchDir install(L"pomtrel_install");
    POMTREL_STATE state;
    state.installFolder = install.path;
    const std::wstring profile = install / L"Profile.dat";

    WriteKey(profile, L"bViewerForPOMTREL", L"1");
    EXPECT_TRUE(FindDataFolder(state));
    EXPECT_EQ(state.dataFolder, install.path.substr(0, install.path.rfind(L'\\')));

    WriteKey(profile, L"bViewerForPOMTREL", L"0");
    WriteKey(profile, L"Checked", L"1");
    EXPECT_TRUE(FindDataFolder(state));
    EXPECT_EQ(state.dataFolder, install.path);
}

TEST(PomtrelFolders, PerUserDataFolderAndItsRoot)
{
    ScratchDir install(L"pomtrel_install");
    POMTREL_STATE state;
    state.installFolder = install.path;
    wchar_t appData[MAX_PATH];
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData)));
    const std::wstring candidate = std::wstring(appData) + L"\\Istrelco\\TOLVAR\\" + InstanceNameOf(install.path);
    EXPECT_EQ(InstanceNameOf(install.path).find_first_of(L"\\:"), std::wstring::npos);
    // The main program's per-user data folder is this one: the report finds what it keeps.
    {
        wchar_t mine[MAX_PATH] = L"";
        ASSERT_TRUE(GetMyDataDir(install.path.c_str(), mine));
        EXPECT_EQ(std::wstring(mine), candidate);
        RemoveDirectoryW(mine);  // made by the call; gone again for what follows
    }

    // The per-user folder is gone: no data folder, and nothing is created.
    EXPECT_FALSE(FindDataFolder(state));
    EXPECT_EQ(state.dataFolder, L"");
    EXPECT_FALSE(IsFolder(candidate));

    ASSERT_EQ(SHCreateDirectoryExW(nullptr, candidate.c_str(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(FindDataFolder(state));
    EXPECT_EQ(state.dataFolder, candidate);

    // A root named in the per-user profile is the data folder, made when missing.
    ScratchDir root(L"pomtrel_root");
    const std::wstring rootData = root / L"shelves";
    WriteKey(candidate + L"\\Profile.dat", L"RootDir", rootData.c_str());
    EXPECT_TRUE(FindDataFolder(state));
    EXPECT_EQ(state.dataFolder, rootData);
    EXPECT_TRUE(IsFolder(rootData));
    testing_util::RemoveTree(candidate);
}

// The program folder as the build makes it names the product, which the report shows.
TEST(PomtrelFolders, TheProgramFolderNamesTheProduct)
{
    EXPECT_EQ(ReadProgramName(testing_util::ProgramDir()), L"Seldarin 工事写真管理");
}
