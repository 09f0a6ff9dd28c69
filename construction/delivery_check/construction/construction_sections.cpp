#include "construction/delivery_check/construction/construction_sections.h"
#include "construction/delivery_check/design/design_sections.h"

namespace construction_sections {

using namespace checklines;

namespace {

void PutPairPass(ListingRun &run, const std::vector<std::wstring> &sections, const RepeatedItem &item, int mode)
{
    const std::wstring label = LabelText(item.listing), summary = LabelText(item.summary);
    int listed = 0;
    for (const std::wstring &section : sections) {
        std::wstring v = XmlFirstChildText(section, item.tag);
        if (v.empty()) continue;
        PutItem(run, label, summary, v, ItemKind::ShownWhenFilled, mode, item.masterType);
        ++listed;
    }
    if (!listed) PutMissing(run, label, summary);
}

void PutShown(ListingRun &run, ListingLabel label, ListingLabel summary, const std::wstring &value, int master)
{
    PutItem(run, LabelText(label), LabelText(summary), value, ItemKind::ShownWhenFilled, 0, master);
}

}  // namespace

void PutRepeatedPair(ListingRun &run, const wchar_t *xmlText, const wchar_t *section, const RepeatedItem &first,
                     const RepeatedItem &second, int mode)
{
    std::vector<std::wstring> sections = XmlElements(xmlText, section, kSectionChars);
    if (sections.empty()) {
        PutMissing(run, LabelText(first.listing), LabelText(first.summary));
        PutMissing(run, LabelText(second.listing), LabelText(second.summary));
        return;
    }
    PutPairPass(run, sections, first, mode);
    PutPairPass(run, sections, second, mode);
}

void PutRiverSectionsShown(ListingRun &run, const wchar_t *xmlText, int bankMaster)
{
    for (const std::wstring &river : XmlElements(xmlText, L"水系\u2010路線情報", kSectionChars)) {
        PutShown(run, LeadTrail(6, L"対象水系路線名", 6), LeadTrail(4, L"対象水系路線名", 6),
                 XmlFirstChildText(river, L"対象水系路線名"), kNoMaster);
        PutShown(run, LeadTrail(6, L"現道-旧道区分", 7), LeadTrail(4, L"現道-旧道区分", 7),
                 XmlFirstChildText(river, L"現道-旧道区分"), 17);
        for (const std::wstring &v : XmlElements(river.c_str(), L"対象河川コード", kSectionChars))
            PutShown(run, LeadTrail(6, L"対象河川コード", 6), LeadTrail(4, L"対象河川コード", 6), v, kNoMaster);
        for (const std::wstring &v : XmlElements(river.c_str(), L"左右岸上下線コード", kSectionChars))
            PutShown(run, LeadTrail(6, L"左右岸上下線コード", 2), LeadTrail(4, L"左右岸上下線コード", 2), v, bankMaster);
        design_sections::PutStationBlocks(run, river);
    }
}

}  // namespace construction_sections
