// Reading the repeated sections of "VURUD.XML" and the support-tool registrations for the
// index file content.
#pragma once
#include <string>
#include <vector>

// The text of every section `pszName` of the text, in order (each cut to 16,383 characters,
// as the section reader holds it); empty for a null text or no section.
std::vector<std::wstring> IndexSections(const wchar_t *pszText, const wchar_t *pszName);
// The values of `pszTag` inside a text, in order (each cut to 4,095 characters), at most nMax.
std::vector<std::wstring> IndexSectionValues(const wchar_t *pszText, const wchar_t *pszTag, int nMax = 256);

// The folder elements of the construction editions whose other deliverables are registered in
// the support-tool database: nothing when the path names none of our databases; a database error is
// reported with the bridge's own message and ends the list. The elements come in the order the
// index DTDs give them, each once, whatever the order of the registrations. `pszCreateFlag` holds one "0"/"1"
// per kind (order drawings, meeting records, plans, completion drawings, other documents).
std::wstring BuildRegisteredFolderElements(const wchar_t *pszCalsMdb, const wchar_t *pszCreateFlag);
