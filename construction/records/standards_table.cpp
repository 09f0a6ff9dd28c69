#include "construction/records/standards_table.h"
#include "construction/records/xml_text.h"
#include <cwchar>
#include <cstdlib>

// Position is interface: callers list the editions by walking it from 0.
constexpr STANDARD_NAME_ENTRY StandardNameTable[kStandardCount] = {
    {1, L" 国土交通省 土木設計業務等の電子納品要領（案）(H13.8版)", L"［国交省 設計 H13.8］"},
    {11, L" 国土交通省 土木設計業務等の電子納品要領（案）(H16.6版)", L"［国交省 設計 H16.6］"},
    {16, L" 国土交通省 土木設計業務等の電子納品要領（案）(H20.5版)", L"［国交省 設計 H20.5］"},
    {511, L" 国土交通省 土木設計業務等の電子納品要領(H28.3版)", L"［国交省 設計 H28.3］"},
    {12, L" 国土交通省 土木設計業務等の電子納品要領（案）電気通信設備編(H16.6版)", L"［国交省 設計 電気 H16.6］"},
    {17, L" 国土交通省 土木設計業務等の電子納品要領 電気通信設備編(H22.9版)", L"［国交省 設計 電気 H22.9］"},
    {521, L" 国土交通省 土木設計業務等の電子納品要領 電気通信設備編(H28.3版)", L"［国交省 設計 電気 H28.3］"},
    {13, L" 国土交通省 土木設計業務等の電子納品要領（案）機械設備工事編(H16.3版)", L"［国交省 設計 機械 H16.3］"},
    {14, L" 国土交通省 土木設計業務等の電子納品要領（案）機械設備工事編(H18.3版)", L"［国交省 設計 機械 H18.3］"},
    {18, L" 国土交通省 土木設計業務等の電子納品要領（案）機械設備工事編(H24.12版)", L"［国交省 設計 機械 H24.12］"},
    {531, L" 国土交通省 土木設計業務等の電子納品要領 機械設備工事編(H28.3版)", L"［国交省 設計 機械 H28.3］"},
    {2, L" 国土交通省 工事完成図書の電子納品要領（案）(H13.8版)", L"［国交省 工事 H13.8］"},
    {21, L" 国土交通省 工事完成図書の電子納品要領（案）(H16.6版)", L"［国交省 工事 H16.6］"},
    {25, L" 国土交通省 工事完成図書の電子納品要領（案）(H20.5版)", L"［国交省 工事 H20.5］"},
    {26, L" 国土交通省 工事完成図書の電子納品等要領 (H22.9版)", L"［国交省 工事 H22.9］"},
    {561, L" 国土交通省 工事完成図書の電子納品等要領(H28.3版)", L"［国交省 工事 H28.3］"},
    {22, L" 国土交通省 工事完成図書の電子納品要領（案）電気通信設備編(H16.6版)", L"［国交省 工事 電気 H16.6］"},
    {27, L" 国土交通省 工事完成図書の電子納品等要領 電気通信設備編(H22.9版)", L"［国交省 工事 電気 H22.9］"},
    {571, L" 国土交通省 工事完成図書の電子納品等要領 電気通信設備編(H28.3版)", L"［国交省 工事 電気 H28.3］"},
    {23, L" 国土交通省 工事完成図書の電子納品要領（案）機械設備工事編(H16.3版)", L"［国交省 工事 機械 H16.3］"},
    {24, L" 国土交通省 工事完成図書の電子納品要領（案）機械設備工事編(H18.3版)", L"［国交省 工事 機械 H18.3］"},
    {29, L" 国土交通省 工事完成図書の電子納品等要領（案）機械設備工事編(H24.12版)", L"［国交省 工事 機械 H24.12］"},
    {581, L" 国土交通省 工事完成図書の電子納品等要領 機械設備工事編(H28.3版)", L"［国交省 工事 機械 H28.3］"},
    {3, L" 国土交通省 デジタル写真管理情報基準（案）(H14.7版)", L"［国交省 写真 H14.7］"},
    {4, L" 国土交通省 営繕工事電子納品要領（案）(H14.11版)", L"［国交省 営繕 H14.11］"},
    {28, L" 国土交通省 営繕工事写真撮影要領(H24版)", L"［国交省 営繕 H24］"},
    {31, L" 国土交通省 営繕工事写真撮影要領(H28版)", L"［国交省 営繕 H28］"},
    {5, L" 農林水産省 設計業務等の電子納品要領（案）(H15.4版)", L"［農水省 設計 H15.4］"},
    {70, L" 農林水産省 設計業務等の電子納品要領（案）(H17.4版)", L"［農水省 設計 H17.4］"},
    {80, L" 農林水産省 設計業務等の電子納品要領（案）(H23.3版)", L"［農水省 設計 H23.3］"},
    {51, L" 農林水産省 設計業務等の電子納品要領（案）電気通信設備編(H16.4版)", L"［農水省 設計 電気 H16.4］"},
    {71, L" 農林水産省 設計業務等の電子納品要領（案）電気通信設備編(H17.4版)", L"［農水省 設計 電気 H17.4］"},
    {82, L" 農林水産省 設計業務等の電子納品要領（案）電気通信設備編(H25.3版)", L"［農水省 設計 電気 H25.3］"},
    {72, L" 農林水産省 設計業務等の電子納品要領（案）機械設備工事編(H17.4版)", L"［農水省 設計 機械 H17.4］"},
    {15, L" 農林水産省 設計業務等の電子納品要領（案）機械設備工事編(H19.4版)", L"［農水省 設計 機械 H19.4］"},
    {83, L" 農林水産省 設計業務等の電子納品要領（案）機械設備工事編(H26.3版)", L"［農水省 設計 機械 H26.3］"},
    {6, L" 農林水産省 工事完成図書の電子納品要領（案）(H15.4版)", L"［農水省 工事 H15.4］"},
    {73, L" 農林水産省 工事完成図書の電子納品要領（案）(H17.4版)", L"［農水省 工事 H17.4］"},
    {81, L" 農林水産省 工事完成図書の電子納品要領（案）(H23.3版)", L"［農水省 工事 H23.3］"},
    {61, L" 農林水産省 工事完成図書の電子納品要領（案）電気通信設備編(H16.4版)", L"［農水省 工事 電気 H16.4］"},
    {74, L" 農林水産省 工事完成図書の電子納品要領（案）電気通信設備編(H17.4版)", L"［農水省 工事 電気 H17.4］"},
    {75, L" 農林水産省 工事完成図書の電子納品要領（案）機械設備工事編(H17.4版)", L"［農水省 工事 機械 H17.4］"},
    {62, L" 農林水産省 工事完成図書の電子納品要領（案）機械設備工事編(H19.4版)", L"［農水省 工事 機械 H19.4］"},
    {7, L" 農林水産省 電子化写真データの作成要領（案）(H15.4版)", L"［農水省 写真 H15.4］"},
    {301, L" 首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木調査設計業務", L"［首都高 設計 H23.3］"},
    {302, L" 首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備設計業務", L"［首都高 設計 電気 H23.3］"},
    {303, L" 首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事設計業務", L"［首都高 設計 機械 H23.3］"},
    {304, L" 首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木建設工事", L"［首都高 工事 H23.3］"},
    {305, L" 首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備工事", L"［首都高 工事 電気 H23.3］"},
    {306, L" 首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事", L"［首都高 工事 機械 H23.3］"},
    {8, L" NEXCO 工事記録写真等撮影要領(H18.7版)", L"［NEXCO H18.7］"},
    {90, L" NEXCO 工事記録写真等撮影要領(H24.7版)", L"［NEXCO H24.7］"},
    {801, L" NEXCO 工事記録写真等撮影要領(H28.7版)", L"［NEXCO H28.7］"},
    {802, L" NEXCO 工事記録写真等撮影要領(H29.7版)", L"［NEXCO H29.7］"},
    {9, L" 一般土木工事", L"［一般土木］"},
    {76, L" 一般建築工事", L"［一般建築］"},
};

namespace {

using B = ItemBuilder;
constexpr bool G = true, F = false;

// Every plan flag that has items: builder and group, grouped reader group, flat reader
// group, always grouped. 19 and 30 have items although no table row; 111 has none.
constexpr EditionGroups kEditionGroups[] = {
    {1, B::DesignWork, 1, 1, 1, F},
    {5, B::DesignWork, 2, 2, 2, F},
    {51, B::DesignWork, 2, 2, 2, F},
    {13, B::DesignWork, 3, 3, 4, F},
    {72, B::DesignWork, 3, 3, 0, G},
    {11, B::DesignWork, 4, 4, 3, F},
    {12, B::DesignWork, 4, 4, 3, F},
    {16, B::DesignWork, 4, 4, 0, G},
    {17, B::DesignWork, 4, 4, 0, G},
    {19, B::DesignWork, 4, 4, 0, G},
    {70, B::DesignWork, 4, 4, 0, G},
    {71, B::DesignWork, 4, 4, 0, G},
    {80, B::DesignWork, 4, 4, 0, G},
    {82, B::DesignWork, 4, 4, 0, G},
    {511, B::DesignWork, 4, 4, 0, G},
    {521, B::DesignWork, 4, 4, 0, G},
    {531, B::DesignWork, 4, 4, 0, G},
    {14, B::DesignWork, 5, 4, 0, G},
    {15, B::DesignWork, 5, 4, 0, G},
    {18, B::DesignWork, 5, 4, 0, G},
    {83, B::DesignWork, 5, 4, 0, G},
    {301, B::DesignWork, 6, 4, 0, G},
    {302, B::DesignWork, 6, 4, 0, G},
    {303, B::DesignWork, 7, 4, 0, G},
    {2, B::Construction, 1, 7, 9, F},
    {6, B::Construction, 2, 5, 5, F},
    {61, B::Construction, 2, 5, 5, F},
    {8, B::Construction, 3, 7, 9, F},
    {21, B::Construction, 4, 8, 6, F},
    {22, B::Construction, 4, 8, 6, F},
    {73, B::Construction, 4, 8, 0, G},
    {74, B::Construction, 4, 8, 0, G},
    {23, B::Construction, 5, 6, 7, F},
    {75, B::Construction, 5, 6, 0, G},
    {24, B::Construction, 6, 8, 0, G},
    {62, B::Construction, 6, 8, 0, G},
    {25, B::Construction, 7, 8, 0, G},
    {81, B::Construction, 7, 8, 0, G},
    {26, B::Construction, 8, 8, 0, G},
    {27, B::Construction, 8, 8, 0, G},
    {30, B::Construction, 8, 8, 0, G},
    {561, B::Construction, 8, 8, 0, G},
    {571, B::Construction, 8, 8, 0, G},
    {29, B::Construction, 9, 8, 0, G},
    {581, B::Construction, 9, 8, 0, G},
    {90, B::Construction, 10, 7, 9, F},
    {801, B::Construction, 10, 7, 9, F},
    {802, B::Construction, 10, 7, 9, F},
    {304, B::Construction, 11, 8, 0, G},
    {305, B::Construction, 12, 8, 0, G},
    {306, B::Construction, 13, 8, 0, G},
    {3, B::PhotoStandard, 0, 10, 8, F},
    {7, B::PhotoStandard, 0, 10, 8, F},
    {4, B::BuildingWork, 0, 9, 0, G},
    {9, B::BuildingWork, 0, 9, 0, G},
    {28, B::BuildingWork, 0, 9, 0, G},
    {31, B::BuildingWork, 0, 9, 0, G},
    {76, B::BuildingWork, 0, 9, 0, G},
};

} // namespace

EditionGroups FindEditionGroups(int nPlanFlag)
{
    for (const auto &row : kEditionGroups)
        if (row.nPlanFlag == nPlanFlag) return row;
    return EditionGroups{nPlanFlag, ItemBuilder::None, 0, 0, 0, false};
}

const STANDARD_NAME_ENTRY *FindStandard(int nPlanFlag)
{
    for (const auto &row : StandardNameTable)
        if (row.nPlanFlag == nPlanFlag) return &row;
    return nullptr;
}

CALDRIX_API int ExchangeBaseName(int nMode, int nKey, int nNameKind, wchar_t *pszName)
{
    if (nMode) {
        if (nKey < 0 || nKey >= kStandardCount) return -1;
        const STANDARD_NAME_ENTRY &row = StandardNameTable[nKey];
        if (pszName) wcscpy(pszName, nNameKind ? row.szShortName : row.szLongName);
        return row.nPlanFlag;
    }
    if (pszName) wcscpy(pszName, L"［要領不明］");
    for (int pos = 0; pos < kStandardCount; ++pos) {
        const STANDARD_NAME_ENTRY &row = StandardNameTable[pos];
        if (row.nPlanFlag != nKey) continue;
        if (pszName) wcscpy(pszName, nNameKind ? row.szShortName : row.szLongName);
        return pos;
    }
    return 0;
}

CALDRIX_API int KCheckStandard(const wchar_t *pszFolder)
{
    if (!pszFolder) return 0;
    std::wstring path = std::wstring(pszFolder) + L"\\VURUD.XML";
    if (path.size() >= MAX_PATH) return 0;
    std::wstring text;
    if (!LoadXmlFileText(path.c_str(), XmlTextMode::Automatic, 0, text)) return 0;
    wchar_t *values[10] = {};
    uint16_t n = 0;
    GetXmlTagValues(text.c_str(), L"電子納品基準案", values, 10, &n);
    int result = 0;
    if (n == 1) {
        int flag = int(wcstol(values[0], nullptr, 10));
        if (FindStandard(flag)) result = flag == 28 ? 31 : flag;
    }
    FreeStringArray(values, n);
    return result;
}
