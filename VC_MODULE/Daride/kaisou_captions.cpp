#include "VC_MODULE/Daride/kaisou_captions.h"
#include <iterator>

namespace {

struct CaptionTable {
    KaisouCaptions kind;
    const wchar_t *const *captions;
    int count;
};

constexpr const wchar_t *kHierarchy[] = {L"  工事名称", L"写真‐大分類", L"  写真区分", L"   工  種", L"   種  別", L"   細  別"};
constexpr const wchar_t *kRepairHierarchy[] = {L"工事名称", L"工事種目", L"施工状況", L"詳　　細"};
constexpr const wchar_t *kClassMaster[] = {L" マスタ区分", L"  写真分類", L"  写真区分", L"  工事区分",
                                           L"   工  種",   L"   種  別",  L"   細  別"};
constexpr const wchar_t *kBuildingMaster[] = {L" マスタ区分", L"写真‐大分類", L"  写真区分", L"   工  種", L"   種  別", L"   細  別"};
constexpr const wchar_t *kRepairMaster[] = {L"マスタ区分", L"　工事種目", L"　施工状況", L"　詳　　細"};
constexpr const wchar_t *kWorkTypeMaster[] = {L"   工  種", L"   種  別", L"   細  別"};

constexpr CaptionTable kTables[] = {
    {KaisouCaptions::Hierarchy, kHierarchy, int(std::size(kHierarchy))},
    {KaisouCaptions::RepairHierarchy, kRepairHierarchy, int(std::size(kRepairHierarchy))},
    {KaisouCaptions::ClassMaster, kClassMaster, int(std::size(kClassMaster))},
    {KaisouCaptions::BuildingMaster, kBuildingMaster, int(std::size(kBuildingMaster))},
    {KaisouCaptions::RepairMaster, kRepairMaster, int(std::size(kRepairMaster))},
    {KaisouCaptions::WorkTypeMaster, kWorkTypeMaster, int(std::size(kWorkTypeMaster))},
};

} // namespace

std::wstring KaisouLevelCaption(KaisouCaptions table, int level)
{
    for (const CaptionTable &t : kTables)
        if (t.kind == table) return level >= 0 && level < t.count ? t.captions[level] : L"";
    return L"";
}

KaisouCaptions HierarchyCaptionsFor(int planFlag, int level)
{
    return planFlag == 31 && level < 5 ? KaisouCaptions::RepairHierarchy : KaisouCaptions::Hierarchy;
}

std::wstring OtherConstructionsCaption(int planFlag, int level, bool repairBlank)
{
    const KaisouCaptions table = HierarchyCaptionsFor(planFlag, level);
    std::wstring caption = KaisouLevelCaption(table, level);
    if (repairBlank && table == KaisouCaptions::RepairHierarchy && !caption.empty()) caption.insert(0, L" ");
    return caption;
}
