#include "construction/delivery_check/design/design_sections.h"

namespace design_sections {

using namespace checklines;

namespace {

constexpr wchar_t kRiverSection[] = L"水系\u2010路線情報";
constexpr wchar_t kStationEntry[] = L"測点距離標情報";
constexpr wchar_t kStationKind[] = L"測点距離標区分";

struct StationBlock {
    const wchar_t *kind;     // the exact value of 測点距離標区分
    const wchar_t *heading;
    const wchar_t *tags[4];  // as VURUD.XML stores them
    uint8_t width;           // listing label width
    uint8_t errorWidth;
};

constexpr StationBlock kStationBlocks[] = {
    {L"測点", L"      測点\r\n", {L"p起点側測点-n", L"p起点側測点-m", L"p終点側測点-n", L"p終点側測点-m"}, 23, 19},
    {L"距離標", L"      距離標\r\n", {L"p起点側距離標-n", L"p起点側距離標-m", L"p終点側距離標-n", L"p終点側距離標-m"}, 24, 20},
};


}  // namespace

void PutStationBlocks(ListingRun &run, const std::wstring &river)
{
    std::vector<std::wstring> entries = XmlElements(river.c_str(), kStationEntry, kSectionChars);
    for (const StationBlock &block : kStationBlocks) {
        for (const std::wstring &entry : entries) {
            std::wstring kind;
            if (!XmlFirstChild(entry, kStationKind, kind) || kind != block.kind) continue;
            run.text += block.heading;
            for (const wchar_t *tag : block.tags) {
                std::wstring v = XmlFirstChildText(entry, tag);
                if (v.empty()) continue;
                const wchar_t *name = tag + 1;  // the label drops the leading "p"
                PutChecked(run, LabelText({8, name, block.width}), LabelText({4, name, block.errorWidth}), v, false, 0,
                           kNoMaster);
            }
        }
    }
}

void PutRequiredAddresses(ListingRun &run, const wchar_t *xmlText, int codeMaster)
{
    std::vector<std::wstring> entries = XmlElements(xmlText, L"住所情報タグ", kSectionChars);
    const std::wstring codeError = LabelText({4, L"住所コード", 19});
    const std::wstring address = LabelText({6, L"住所", 32}), addressError = LabelText({4, L"住所", 22});
    if (entries.empty()) {
        PutMissing(run, LabelText({6, L"住所コード", 35}), codeError);
        PutMissing(run, address, addressError);
        return;
    }
    int listed = 0;
    for (const std::wstring &entry : entries) {
        std::wstring v = XmlFirstChildText(entry, L"住所コード");
        if (v.empty()) continue;
        PutChecked(run, LabelText({6, L"住所コード", 29}), codeError, v, false, 0, codeMaster);
        ++listed;
    }
    if (!listed) PutMissing(run, LabelText({6, L"住所コード", 29}), codeError);
    listed = 0;
    for (const std::wstring &entry : entries) {
        std::wstring v = XmlFirstChildText(entry, L"住所");
        if (v.empty()) continue;
        PutChecked(run, address, addressError, v, false, 0, kNoMaster);
        ++listed;
    }
    if (!listed) PutMissing(run, address, addressError);
}

void PutRiverSections(ListingRun &run, const wchar_t *xmlText, const RiverChecks &checks)
{
    for (const std::wstring &river : XmlElements(xmlText, kRiverSection, kSectionChars)) {
        std::wstring code = XmlFirstChildText(river, L"対象水系路線コード");
        if (!code.empty()) {
            if (checks.secondNames) {
                std::wstring label = LabelPair({6, L"対象水系路線コード", 23}, {6, L"*路線分類コード", 25});
                PutChecked(run, label, label, code, false, 0, kNoMaster);
            } else {
                std::wstring label = LabelText({6, L"対象水系路線コード", 23});
                PutSplitErrorLabels(run, label, label, LabelText({4, L"対象水系路線コード", 15}), code, 0,
                                    checks.codeMaster);
            }
        }
        std::wstring name = XmlFirstChildText(river, L"対象水系路線名");
        if (!name.empty()) {
            if (checks.secondNames)
                PutChecked(run, LabelPair({6, L"対象水系路線名", 19}, {6, L"*路線名", 23}),
                           LabelPair({4, L"対象水系路線名", 17}, {4, L"*路線名", 21}), name, false, 0, kNoMaster);
            else
                PutChecked(run, LabelText({6, L"対象水系路線名", 19}), LabelText({4, L"対象水系路線名", 17}), name,
                           false, 0, kNoMaster);
        }
        std::wstring roadKind = XmlFirstChildText(river, L"現道-旧道区分");
        if (!roadKind.empty())
            PutChecked(run, LabelText({6, L"現道-旧道区分", 20}), LabelText({4, L"現道-旧道区分", 18}), roadKind, false,
                       0, checks.roadKindMaster);
        for (const std::wstring &v : XmlElements(river.c_str(), L"対象河川コード", kValueChars))
            if (!v.empty())
                PutChecked(run, LabelText({6, L"対象河川コード", 19}), LabelText({4, L"対象河川コード", 17}), v, false,
                           0, kNoMaster);
        for (const std::wstring &v : XmlElements(river.c_str(), L"左右岸上下線コード", kValueChars))
            if (!v.empty())
                PutChecked(run, LabelText({6, L"左右岸上下線コード", 17}), LabelText({4, L"左右岸上下線コード", 15}),
                           v, false, 0, checks.bankMaster);
        PutStationBlocks(run, river);
    }
}

void PutWorkFieldEntries(ListingRun &run, const wchar_t *xmlText, const wchar_t *section, const wchar_t *child,
                         ListingLabel label, ListingLabel errorLabel, int masterType)
{
    std::vector<std::wstring> entries = XmlElements(xmlText, section, kSectionChars);
    const std::wstring l = LabelText(label), e = LabelText(errorLabel);
    if (entries.empty()) {
        PutMissing(run, l, e);
        return;
    }
    for (const std::wstring &entry : entries) {
        std::wstring v = XmlFirstChildText(entry, child);
        if (v.empty()) PutMissing(run, l, e);
        else PutChecked(run, l, e, v, true, 0, masterType);
    }
}

void PutSpares(ListingRun &run, const wchar_t *xmlText, ListingLabel label, ListingLabel errorLabel, int mode,
               const std::wstring &recordSpare, int recordMode)
{
    const std::wstring l = LabelText(label), e = LabelText(errorLabel);
    int listed = 0;
    for (const std::wstring &v : XmlElements(xmlText, L"予備", kValueChars)) {
        if (v.empty()) continue;
        PutSpare(run, l, e, v, mode);
        ++listed;
    }
    if (!listed && !recordSpare.empty()) PutSpare(run, l, e, recordSpare, recordMode);
}

}  // namespace design_sections
