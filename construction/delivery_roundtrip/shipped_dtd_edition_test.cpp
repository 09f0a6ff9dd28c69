// The index DTD each edition ships, copied beside an index file with the edition's standard
// text, is recognised as that edition again: several editions share a DTD name and are told
// apart only by the version comment of the copy their issuer ships.
#include <gtest/gtest.h>
#include "construction/delivery_out/editions/edition_files.h"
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

// Every edition with an index file, also those the media counts do not locate, by the copy in
// its issuer's DTD folder. Plan flags 51 and 111 share every name with 5 and 8 and come back as
// those.
TEST(ShippedIndexDtd, EveryEditionIsRecognisedFromItsOwnDtdCopy)
{
    const std::wstring program = testing_util::ProgramDir();
    size_t n = 0;
    const DeliveryEdition *rows = DeliveryEditionRows(&n);
    int checked = 0;
    for (size_t i = 0; i < n; ++i) {
        const DeliveryEdition &e = rows[i];
        if (!e.pszIndexFile) continue;
        const std::wstring dtd =
            program + L"\\DTD\\" + DeliveryIssuerFolder(e.issuer) + L"\\" + e.pszIndexDtd;
        if (e.traits & kTraitDtdTable) {
            wchar_t located[kEditionNameCapacity], tempIndex[kEditionNameCapacity], indexXsl[kEditionNameCapacity],
                photoDtd[kEditionNameCapacity], photoXsl[kEditionNameCapacity];
            GetEditionDtdPathsIn(e.nPlanFlag, (program + L"\\").c_str(), L"T:\\", 1, located, tempIndex, indexXsl,
                                 photoDtd, photoXsl);
            EXPECT_EQ(std::wstring(located), dtd) << e.nPlanFlag;
        }

        ScratchDir delivery{L"shipped_dtd"};
        ASSERT_TRUE(CopyFileW(dtd.c_str(), (delivery.path + L"\\" + e.pszIndexDtd).c_str(), FALSE))
            << e.nPlanFlag << " has no shipped DTD";
        ASSERT_TRUE(testing_util::WriteString(delivery.path + L"\\" + e.pszIndexFile, IndexFileBytes(e)));
        wchar_t indexName[260] = {};
        EXPECT_EQ(GetPlanFlag(delivery.path.c_str(), indexName),
                  e.nPlanFlag == 111 ? 8 : e.nPlanFlag == 51 ? 5 : e.nPlanFlag)
            << "the " << DeliveryIssuerFolder(e.issuer) << " copy of " << e.pszIndexDtd;
        ++checked;
    }
    EXPECT_EQ(checked, 52);  // every row but the photo-only editions 3 and 7
}

} // namespace
