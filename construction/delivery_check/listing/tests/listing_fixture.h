// Fixtures of the delivery check tests: the program folder's data files beside the test
// program (where the character check looks for them) and the repository seen from Wine.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

namespace check_fixture {

using testing_util::CharacterListAside;
using testing_util::PlaceCharacterList;
using testing_util::ProgramDir;
using testing_util::TestExeFolder;
using testing_util::WinPath;

// Wine stores non-ASCII file names only when the host locale it runs under exists.
inline bool JapaneseFileNamesWork()
{
    testing_util::ScratchDir dir(L"namecheck");
    testing_util::WriteString(dir / L"工種.txt", "x");
    return testing_util::ReadString(dir / L"工種.txt") == "x";
}

} // namespace check_fixture
