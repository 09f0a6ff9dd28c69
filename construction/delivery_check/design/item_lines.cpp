// The item lines of the design-work and construction listings beyond the common item check.
#include "construction/delivery_check/design/item_lines.h"
#include "construction/records/mastercheck_codes.h"

namespace checklines {

namespace {

void AddListingFinding(ListingRun &run, const std::wstring &errorLabel, const wchar_t *marker,
                       const std::wstring &message)
{
    LISTING_STATE &st = CurrentListingState();
    run.text += marker;
    run.text += message;
    run.text += L"\r\n";
    st.strErrors += errorLabel;
    st.strErrors += message;
    st.strErrors += L"\r\n";
    st.bErrorFound = 1;
}

// 1 clean, 0 prohibited characters found, -1 the test could not run.
int CharTest(const std::wstring &value, int mode)
{
    LISTING_STATE &st = CurrentListingState();
    st.szBadChars[0] = 0;
    if (GetProhibitionCharacter(value.c_str(), st.szBadChars, kListingMessageChars, mode) != 1) return -1;
    return st.szBadChars[0] ? 0 : 1;
}

}  // namespace

void PutChecked(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel, const std::wstring &value,
                bool required, int mode, int masterType)
{
    AppendCheckedItem(run.text, label.c_str(), errorLabel.c_str(), value,
                      required ? ItemKind::Required : ItemKind::Optional, mode, masterType, run.codeFolder);
}

void PutItem(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel, const std::wstring &value,
             ItemKind kind, int mode, int masterType, const std::wstring *missingErrorLabel)
{
    AppendCheckedItem(run.text, label.c_str(), errorLabel.c_str(), value, kind, mode, masterType, run.codeFolder,
                      missingErrorLabel ? missingErrorLabel->c_str() : nullptr);
}

void PutMasterOnly(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel,
                   const std::wstring &value, int masterType)
{
    if (value.empty()) {
        PutMissing(run, label, errorLabel);
        return;
    }
    LISTING_STATE &st = CurrentListingState();
    run.text += label;
    if (MasterCheckReadsCodeTable(masterType)) st.bCodeTableNeeded = true;
    st.szBadChars[0] = 0;
    if (MasterCheck(masterType, value.c_str(), st.szBadChars, run.codeFolder) == 1)
        run.text += value + L"\r\n";
    else if (st.szBadChars[0])
        AddListingFinding(run, errorLabel, kMarkerMaster, st.szBadChars);
    else
        run.text += L"\r\n";
}

void PutSplitErrorLabels(ListingRun &run, const std::wstring &label, const std::wstring &charErrorLabel,
                         const std::wstring &masterErrorLabel, const std::wstring &value, int mode, int masterType)
{
    // Only a clean value reaches the master check, so the test tells which label a finding gets.
    if (masterType == kNoMaster || CharTest(value, mode) != 1)
        PutChecked(run, label, charErrorLabel, value, false, mode, kNoMaster);
    else
        PutChecked(run, label, masterErrorLabel, value, false, mode, masterType);
}

void PutSpare(ListingRun &run, const std::wstring &label, const std::wstring &errorLabel, const std::wstring &value,
              int mode)
{
    // The test runs on the value as stored (a CR LF pair passes where a lone CR would not).
    if (value.empty() || CharTest(value, mode) != 1) {
        PutChecked(run, label, errorLabel, value, false, mode, kNoMaster);
        return;
    }
    std::wstring shown = value;
    RemoveAllOccurrences(shown, L"\n");
    run.text += label + shown + L"\r\n";
}

}  // namespace checklines
