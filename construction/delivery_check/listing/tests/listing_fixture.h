// Fixtures of the delivery check tests: the program folder's data files beside the test
// program (where the character check looks for them) and the repository seen from Wine.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include "shared/testing/wide_fields.h"
#include "shared/caldrix/zedir.h"

namespace check_fixture {

using testing_util::CharacterListAside;
using testing_util::PlaceCharacterList;
using testing_util::ProgramDir;
using testing_util::TestExeFolder;
using testing_util::WinPath;

// The construction items the listing and report tests start from.
inline ZEDIR_INF SampleConstructionInf()
{
    using testing_util::PutField;
    ZEDIR_INF z{};
    PutField(z.発注年度, L"2018");
    PutField(z.工事番号, L"K-0012");
    PutField(z.河川_路線名等, L"一般国道1号");
    PutField(z.工事名称, L"橋梁補修工事");
    PutField(z.工事箇所, L"東京都千代田区");
    PutField(z.工期開始日, L"2018/01/24");
    PutField(z.工期終了日, L"2018/03/31");
    PutField(z.発注者_大分類, L"国土交通省");
    PutField(z.発注者_中分類, L"関東地方整備局");
    PutField(z.発注者_小分類, L"東京国道事務所");
    PutField(z.発注者コード, L"10101001");
    PutField(z.請負者名, L"株式会社見本建設");
    PutField(z.請負者コード, L"123456");
    return z;
}

// Wine stores non-ASCII file names only when the host locale it runs under exists.
inline bool JapaneseFileNamesWork()
{
    testing_util::ScratchDir dir(L"namecheck");
    testing_util::WriteString(dir / L"工種.txt", "x");
    return testing_util::ReadString(dir / L"工種.txt") == "x";
}

} // namespace check_fixture
