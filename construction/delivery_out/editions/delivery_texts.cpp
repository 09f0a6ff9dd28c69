/*
 * Builds delivery documents as wide text by appending CR LF lines to one string, then re-encodes
 * the finished UTF-16 file on disk. The declaration and the conversion both take the encoding from
 * the edition row and both fall back to Shift_JIS for an unknown plan flag, so the declared and
 * the written encoding agree. Element values go in unescaped, so typed text has to pass through
 * EscapeDeliveryText first.
 */
#include "construction/delivery_out/editions/delivery_texts.h"
#include "construction/delivery_out/editions/delivery_document_file.h"
#include "shared/editions/editions.h"
#include "construction/records/xml_text.h"
#include "platform/Corvell/corvell.h"
#include "shared/product_version.h"
#include <vector>

namespace {

// The delivered documents declare Shift_JIS, so the code page is named, not the system's.
constexpr UINT kDeliveryShiftJis = 932;

} // namespace

void AddDeliveryLine(std::wstring &out, std::wstring_view line)
{
    out.append(line);
    out.append(L"\r\n");
}

void AddDeliveryElement(std::wstring &out, std::wstring_view tag, std::wstring_view value)
{
    out.push_back(L'<');
    out.append(tag);
    out.push_back(L'>');
    out.append(value);
    out.append(L"</");
    out.append(tag);
    out.append(L">\r\n");
}

void AddDeliveryElementIfSet(std::wstring &out, std::wstring_view tag, std::wstring_view value)
{
    if (!value.empty()) AddDeliveryElement(out, tag, value);
}

std::wstring EscapeDeliveryText(std::wstring_view text)
{
    if (text.empty()) return {};
    // A view need not end in a null, but EncodeXmlText is given a plain pointer, hence the copy.
    std::wstring src(text);
    // An entity is at most six units ("&quot;"), so six times the text always fits.
    std::vector<wchar_t> buf(src.size() * 6 + 1);
    EncodeXmlText(src.c_str(), buf.data(), buf.size());
    return buf.data();
}

std::wstring DeliveryDateText(std::wstring_view stored)
{
    std::wstring digits;
    for (wchar_t c : stored) {
        // Separators are dropped wherever they stand; only the digit count matters. "2004/06/01"
        // becomes "20040601", while "2004/6/1" leaves six digits and gives an empty result.
        if (c == L'/' || c == L'-') continue;
        if (c < L'0' || c > L'9') return {};
        digits.push_back(c);
    }
    if (digits.size() != 8) return {};
    int year = std::stoi(digits.substr(0, 4)), month = std::stoi(digits.substr(4, 2)),
        day = std::stoi(digits.substr(6, 2));
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. February has 29 here, so "20230229" passes
    // this line and is refused by the leap test below.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return {};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return {};
    return digits.substr(0, 4) + L"-" + digits.substr(4, 2) + L"-" + digits.substr(6, 2);
}

const wchar_t *DeliveryProductName() { return L"Tavrelon\u3000Seldarin"; }
const wchar_t *DeliveryProductVersion() { return L"Ver" ORV_VERSION_TEXT; }
const wchar_t *DeliveryMakerName() { return L"Istrelco株式会社"; }
// The maker's postal address, branch and telephone number, one line.
const wchar_t *DeliveryMakerContact()
{
    return L"〒100-0005 東京都千代田区丸の内1-1-1 Istrelco株式会社 サポートセンター TEL 03-0000-0000";
}
const wchar_t *DeliveryMakerTag() { return L"Tavrelon Seldarin" ORV_VERSION_MAJOR_TEXT L" Istrelco株式会社"; }

void AddSoftwareBlock(std::wstring &out, int nPlanFlag)
{
    AddDeliveryElement(out, L"ソフトウェア名", DeliveryProductName());
    AddDeliveryElement(out, L"バージョン情報", DeliveryProductVersion());
    AddDeliveryElement(out, L"メーカ名", DeliveryMakerName());
    // In the edition table only plans 90, 801 and 802 carry this trait.
    if (EditionHas(nPlanFlag, kTraitJhModern)) AddDeliveryElement(out, L"メーカ連絡先", DeliveryMakerContact());
}

void AddMakerTagLine(std::wstring &out)
{
    AddDeliveryElement(out, L"ソフトメーカ用TAG", DeliveryMakerTag());
}

std::wstring DeliveryXmlDeclaration(int nPlanFlag)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    if (e && e->encoding == EditionEncoding::Utf8) return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    return L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>";
}

std::wstring DeliveryStylesheetLine(std::wstring_view xslName)
{
    return L"<?xml-stylesheet type=\"text/xsl\" href=\"" + std::wstring(xslName) + L"\"?>";
}

bool ConvertDeliveryDocument(int nPlanFlag, const wchar_t *pszPath)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    const UINT codePage = e && e->encoding == EditionEncoding::Utf8 ? CP_UTF8 : kDeliveryShiftJis;
    DWORD cb = 0;
    void *data = pszPath ? LoadFile(pszPath, &cb) : nullptr;
    if (!data) return false;
    const auto *bytes = static_cast<const unsigned char *>(data);
    bool ok = false;
    // Without the FF FE mark the file is left untouched and the result is false, as for a document
    // already converted.
    if (cb >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::wstring text((cb - 2) / 2, L'\0');
        // Low byte first: 42 30 becomes 0x3042. The length (cb - 2) / 2 keeps both indexes inside
        // the loaded data.
        for (size_t i = 0; i < text.size(); ++i) text[i] = wchar_t(bytes[2 + 2 * i] | bytes[3 + 2 * i] << 8);
        ok = ReplaceDeliveryDocumentText(pszPath, text, codePage);
    }
    // Reached with or without the mark, so the loaded buffer is released on both paths.
    FreePtr(&data);
    return ok;
}
