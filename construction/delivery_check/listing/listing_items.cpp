// The listing state of one report and the item check every listing applies.
#include "construction/delivery_check/listing/listing.h"
#include "construction/records/mastercheck_codes.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"

namespace {

constexpr wchar_t kCrLf[] = L"\r\n";

LISTING_STATE g_listingState;

void AddFinding(std::wstring &listing, const wchar_t *marker, const std::wstring &message, const wchar_t *errorLabel)
{
    LISTING_STATE &st = g_listingState;
    listing += marker;
    listing += message;
    listing += kCrLf;
    st.strErrors += errorLabel;
    st.strErrors += message;
    st.strErrors += kCrLf;
    st.bErrorFound = 1;
}

bool AllDigits(std::wstring_view s)
{
    if (s.empty()) return false;
    for (wchar_t c : s)
        if (c < L'0' || c > L'9') return false;
    return true;
}

} // namespace

LISTING_STATE &CurrentListingState() { return g_listingState; }

void ResetListingState() { g_listingState = LISTING_STATE{}; }

bool LoadZedirXmlText(const wchar_t *path)
{
    LISTING_STATE &st = g_listingState;
    st.zedirXmlStorage.clear();
    bool ok = path && LoadXmlFileText(path, XmlTextMode::Automatic, FILE_SHARE_READ, st.zedirXmlStorage);
    if (!ok) st.zedirXmlStorage.clear();
    st.pszZedirXmlText = st.zedirXmlStorage.c_str();
    return ok;
}

void FreeZedirXmlText()
{
    LISTING_STATE &st = g_listingState;
    st.zedirXmlStorage = std::wstring();
    st.pszZedirXmlText = nullptr;
}

std::wstring FormatListingMessage(const wchar_t *format, std::wstring_view text)
{
    std::wstring out = format;
    size_t at = out.find(L"%s");
    if (at != std::wstring::npos) out.replace(at, 2, text);
    if (out.size() > size_t(kListingMessageChars - 1)) out.resize(kListingMessageChars - 1);
    return out;
}

void AppendCheckedItem(std::wstring &listing, const wchar_t *label, const wchar_t *errorLabel,
                       std::wstring_view value, ItemKind kind, int charMode, int masterType,
                       const wchar_t *codeFolder, const wchar_t *missingErrorLabel)
{
    LISTING_STATE &st = g_listingState;
    const wchar_t *errLabel = errorLabel ? errorLabel : label;
    std::wstring v(value.substr(0, value.find(L'\0')));
    if (v.empty()) {
        if (kind == ItemKind::ShownWhenFilled) return;
        listing += label;
        if (kind == ItemKind::Required)
            AddFinding(listing, kMarkerRequired, kRequiredText, missingErrorLabel ? missingErrorLabel : errLabel);
        else
            listing += kCrLf;
        return;
    }

    listing += label;
    if (masterType != kNoMasterCheck && MasterCheckReadsCodeTable(masterType)) st.bCodeTableNeeded = true;
    st.szBadChars[0] = 0;
    int checked = GetProhibitionCharacter(v.c_str(), st.szBadChars, kListingMessageChars, charMode);
    if (checked < 0) {
        // Without the allowed-character list the value was not checked at all; the report's
        // head names the list once.
        st.bCharListUnreadable = true;
        AddFinding(listing, kMarkerProhibited, kCharsUncheckedText, errLabel);
        return;
    }
    if (checked == 0) {
        listing += kCrLf;
        return;
    }
    if (st.szBadChars[0]) {
        std::wstring message = FormatListingMessage(kProhibitedFormat, st.szBadChars);
        wcsncpy(st.szMessage, message.c_str(), kListingMessageChars - 1);
        st.szMessage[kListingMessageChars - 1] = 0;
        AddFinding(listing, kMarkerProhibited, st.szMessage, errLabel);
        return;
    }
    if (masterType != kNoMasterCheck) {
        st.szBadChars[0] = 0;
        int valid = MasterCheck(masterType, v.c_str(), st.szBadChars, codeFolder);
        if (valid == 1) {
            listing += v;
            listing += kCrLf;
        } else if (st.szBadChars[0]) {
            AddFinding(listing, kMarkerMaster, st.szBadChars, errLabel);
        } else {
            listing += kCrLf;
        }
        return;
    }
    listing += v;
    listing += kCrLf;
}

std::wstring NormalizeListingDate(std::wstring_view value)
{
    value = value.substr(0, value.find(L'\0'));
    std::wstring digits;
    for (wchar_t c : value)
        if (c != L'/' && c != L'-') digits += c;

    // A year, month and day with separators keep their meaning when month or day has one digit.
    std::wstring_view parts[3];
    int n = 0;
    size_t start = 0;
    for (size_t i = 0; i <= value.size() && n <= 3; ++i) {
        if (i == value.size() || value[i] == L'/' || value[i] == L'-') {
            if (n < 3) parts[n] = value.substr(start, i - start);
            ++n;
            start = i + 1;
        }
    }
    if (n == 3 && parts[0].size() == 4 && AllDigits(parts[0]) && AllDigits(parts[1]) && AllDigits(parts[2]) &&
        parts[1].size() <= 2 && parts[2].size() <= 2) {
        digits = std::wstring(parts[0]);
        for (int i = 1; i < 3; ++i) {
            if (parts[i].size() == 1) digits += L'0';
            digits += parts[i];
        }
    }

    digits.insert(std::min<size_t>(6, digits.size()), 1, L'-');
    digits.insert(std::min<size_t>(4, digits.size()), 1, L'-');
    return digits;
}

void AppendCheckedDate(std::wstring &listing, const wchar_t *label, const wchar_t *errorLabel,
                       std::wstring_view value, ItemKind kind, int charMode, const wchar_t *codeFolder,
                       const wchar_t *missingErrorLabel)
{
    std::wstring_view stored = value.substr(0, value.find(L'\0'));
    if (stored.empty()) {
        AppendCheckedItem(listing, label, errorLabel, stored, kind, charMode, kNoMasterCheck, codeFolder,
                          missingErrorLabel);
        return;
    }
    AppendCheckedItem(listing, label, errorLabel, NormalizeListingDate(stored), kind, charMode, kNoMasterCheck,
                      codeFolder, missingErrorLabel);
}

void RemoveAllOccurrences(std::wstring &text, std::wstring_view piece)
{
    if (piece.empty()) return;
    size_t at = 0;
    while ((at = text.find(piece, at)) != std::wstring::npos) text.erase(at, piece.size());
}
