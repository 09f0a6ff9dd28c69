/*
 * Exported lookups that load a ZEDIR file and return a few items without going through the edition
 * tables. Each call loads the text anew and searches it by element name in a fixed order of
 * preference; the results go to a ZEDIR_INF block or to caller buffers. No state is kept between
 * calls.
 */
#include "construction/records/zedir_fields.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/zedir.h"

namespace {

// Output buffers must hold at least this many characters; longer values are cut to 259 plus the
// zero.
constexpr size_t kOutChars = 260;  // the callers' buffers

// Share mode 0 makes the open fail while another handle to the file is in use.
bool LoadText(const wchar_t *pszPath, XmlTextMode mode, std::wstring &text)
{
    return LoadXmlFileText(pszPath, mode, 0, text);
}

// A null output pointer is allowed and means that the caller does not want this value.
void CopyOut(wchar_t *out, const std::wstring &value)
{
    if (out) CopyCut(out, kOutChars, value);
}

// Sources of a listed field, the design-work element first.
struct ListSource {
    FieldRef field;
    const wchar_t *elements[3];
};
constexpr ListSource kListSources[] = {
    {ZI(発注年度), {L"発注年度"}},
    {ZI(工事番号), {L"設計書コード", L"案件番号", L"工事番号"}},
    {ZI(工事名称), {L"業務名称", L"工事名称"}},
    {ZI(発注者名称), {L"発注者名称"}},
    {ZI(発注者_大分類), {L"発注者-大分類"}},
    {ZI(発注者_中分類), {L"発注者-中分類"}},
    {ZI(発注者_小分類), {L"発注者機関事務所名", L"発注者-小分類"}},
    {ZI(工期開始日), {L"履行期間-着手", L"工期開始日"}},
    {ZI(工期終了日), {L"履行期間-完了", L"工期終了日"}},
};

// Construction name first, the reverse of kListSources: a file holding both 工事番号 and 設計書コード can
// give different numbers here and in the list.
constexpr const wchar_t *kNumberElements[] = {L"工事番号", L"設計書コード", L"案件番号"};

bool GetNumber(const wchar_t *pszPath, wchar_t *pszValue, wchar_t *pszElement, XmlTextMode mode)
{
    std::wstring text, value;
    if (!LoadText(pszPath, mode, text)) return false;
    for (const wchar_t *element : kNumberElements)
        if (GetXmlFirstValue(text.c_str(), element, value)) {
            CopyOut(pszValue, value);
            CopyOut(pszElement, element);
            return true;
        }
    return false;
}

bool GetElement(const wchar_t *pszPath, wchar_t *pszValue, const wchar_t *pszTag, bool registrationDate)
{
    if (!pszTag || !*pszTag) return false;
    std::wstring tag = pszTag;  // the output may be the caller's path or tag buffer
    std::wstring text, value;
    if (!LoadText(pszPath, XmlTextMode::Utf16, text)) return false;
    if (GetXmlFirstValue(text.c_str(), tag.c_str(), value)) {
        CopyOut(pszValue, value);
        return true;
    }
    // The placeholder date is supplied only for a loaded file without the element, and the result
    // is still false.
    if (registrationDate && tag == L"工事日付") CopyOut(pszValue, L"0000/00/00");
    return false;
}

} // namespace

CALDRIX_API int KXZedirInfoGetForLoadZedir(const wchar_t *pszPath, ZEDIR_INF *pInf)
{
    std::wstring text;
    if (!pInf || !LoadText(pszPath, XmlTextMode::Automatic, text)) return 0;
    // SetField needs both blocks, but the listed fields all lie in ZEDIR_INF.
    ZEDIR_INF_EX unused{};
    ZedirBlocks b{pInf, &unused};
    for (const auto &src : kListSources) {
        std::wstring value;
        for (const wchar_t *element : src.elements) {
            if (!element) break;
            if (GetXmlFirstValue(text.c_str(), element, value) && !value.empty()) break;
            // Drops a failed try, so a field without any source is stored empty.
            value.clear();
        }
        SetField(b, src.field, value);
    }
    return 1;
}

CALDRIX_API bool KXZedirInfGet2(const wchar_t *pszPath, wchar_t *pszName)
{
    std::wstring text, value;
    if (!LoadText(pszPath, XmlTextMode::Automatic, text)) return false;
    // As in GetNumber, an empty 工事名称 ends the search.
    for (const wchar_t *element : {L"工事名称", L"業務名称"})
        if (GetXmlFirstValue(text.c_str(), element, value)) {
            CopyOut(pszName, value);
            return true;
        }
    return false;
}

CALDRIX_API bool KXZedirInfGetNum(const wchar_t *pszPath, wchar_t *pszValue, wchar_t *pszElement)
{
    return GetNumber(pszPath, pszValue, pszElement, XmlTextMode::Automatic);
}

CALDRIX_API bool KXZedirInfGetNum_UTF8(const wchar_t *pszPath, wchar_t *pszValue, wchar_t *pszElement)
{
    return GetNumber(pszPath, pszValue, pszElement, XmlTextMode::Utf8);
}

CALDRIX_API bool KXZedirInfGetDate(const wchar_t *pszPath, wchar_t *pszValue, const wchar_t *pszTag)
{
    return GetElement(pszPath, pszValue, pszTag, true);
}

CALDRIX_API bool KXZedirInfGetGuid(const wchar_t *pszPath, wchar_t *pszValue, const wchar_t *pszTag)
{
    return GetElement(pszPath, pszValue, pszTag, false);
}
