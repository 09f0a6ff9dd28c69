// The index DTD each edition ships, copied beside an index file with the edition's standard
// text, is recognised as that edition again: several editions share a DTD name and are told
// apart only by the version comment of the copy their issuer ships.
#include <gtest/gtest.h>
#include "construction/delivery_out/editions/editions.h"
#include "shared/caldrix/delivery_import.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include <string>

namespace {

using testing_util::ScratchDir;

// The index file as a delivery holds it: the expressway photo file in UTF-8 with 適用要領, the
// others in UTF-16 with 適用要領基準 (none when the edition writes none).
std::string IndexFileBytes(const DeliveryEdition &e)
{
    const bool expressway = e.kind == EditionKind::Expressway;
    const std::wstring tag = expressway ? L"適用要領" : L"適用要領基準";
    const std::wstring root = IndexRootElement(e.indexRoot);
    std::wstring text = L"<?xml version=\"1.0\"?>\r\n<" + root + L"><基礎情報><メディア番号>1</メディア番号>";
    if (e.pszIndexStandardText) text += L"<" + tag + L">" + e.pszIndexStandardText + L"</" + tag + L">";
    text += L"</基礎情報></" + root + L">\r\n";
    if (!expressway) return testing_util::Utf16String(text);
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), s.data(), n, nullptr, nullptr);
    return s;
}

TEST(ShippedIndexDtd, EveryLocatedEditionIsRecognisedFromItsOwnDtdCopy)
{
    const std::wstring program = testing_util::ProgramDir();
    size_t n = 0;
    const DeliveryEdition *rows = DeliveryEditionRows(&n);
    int checked = 0;
    for (size_t i = 0; i < n; ++i) {
        const DeliveryEdition &e = rows[i];
        if (!(e.traits & kTraitDtdTable) || !e.pszIndexFile) continue;
        wchar_t dtd[kEditionNameCapacity], tempIndex[kEditionNameCapacity], indexXsl[kEditionNameCapacity],
            photoDtd[kEditionNameCapacity], photoXsl[kEditionNameCapacity];
        GetEditionDtdPathsIn(e.nPlanFlag, program.c_str(), L"T:\\", 1, dtd, tempIndex, indexXsl, photoDtd, photoXsl);
        ASSERT_NE(dtd[0], 0) << e.nPlanFlag;
        const wchar_t *name = wcsrchr(dtd, L'\\');
        ASSERT_NE(name, nullptr) << e.nPlanFlag;

        ScratchDir delivery{L"shipped_dtd"};
        ASSERT_TRUE(CopyFileW(dtd, (delivery.path + name).c_str(), FALSE)) << e.nPlanFlag << " has no shipped DTD";
        ASSERT_TRUE(testing_util::WriteString(delivery.path + L"\\" + e.pszIndexFile, IndexFileBytes(e)));
        wchar_t indexName[260] = {};
        EXPECT_EQ(GetPlanFlag(delivery.path.c_str(), indexName), e.nPlanFlag)
            << "the " << DeliveryIssuerFolder(e.issuer) << " copy of " << name + 1;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
