// Text pieces shared by the delivery documents (PHOTO.XML, the index files): one element per
// line with CR LF, the escaping of typed text, the delivery date form, the product's own
// software texts and the per-edition declaration and conversion.
#pragma once
#include <string>
#include <string_view>

// line + CR LF.
void AddDeliveryLine(std::wstring &out, std::wstring_view line);
// "<tag>value</tag>" CR LF with the value as given (an empty value gives the empty pair).
void AddDeliveryElement(std::wstring &out, std::wstring_view tag, std::wstring_view value);
// The same, only for a non-empty value.
void AddDeliveryElementIfSet(std::wstring &out, std::wstring_view tag, std::wstring_view value);

// & " ' < > as entities, line breaks as one blank (typed text of the documents).
std::wstring EscapeDeliveryText(std::wstring_view text);
// A stored date ("2004/06/01", "2004-06-01", "20040601") as "2004-06-01"; empty for an
// empty text and for anything that is not a calendar date of eight digits.
std::wstring DeliveryDateText(std::wstring_view stored);

// The product's own texts of the software blocks and the maker tag.
const wchar_t *DeliveryProductName();
const wchar_t *DeliveryProductVersion();
const wchar_t *DeliveryMakerName();
const wchar_t *DeliveryMakerContact();
const wchar_t *DeliveryMakerTag();
// The element lines of "ソフトウェア情報" (without the wrapper); the contact line only for
// the editions that carry it.
void AddSoftwareBlock(std::wstring &out, int nPlanFlag);
// "<ソフトメーカ用TAG>" maker tag "</ソフトメーカ用TAG>" CR LF.
void AddMakerTagLine(std::wstring &out);

// The declaration of the edition's documents: UTF-8 or shift_jis.
std::wstring DeliveryXmlDeclaration(int nPlanFlag);
// "<?xml-stylesheet type="text/xsl" href="NAME"?>".
std::wstring DeliveryStylesheetLine(std::wstring_view xslName);

// Converts a UTF-16 document (with FF FE) in place to the edition's encoding: UTF-8 for the
// editions the table marks so, Shift_JIS (code page 932) for every other.
bool ConvertDeliveryDocument(int nPlanFlag, const wchar_t *pszPath);
