// Replacing the n-th element of a tag inside a text, shared by the photo tag names and the
// single-element setters of "VURUD.XML".
#pragma once
#include <cstdint>
#include <string>

// Replaces the content of element number nIndex (from 1); the count tells how many
// elements were passed (nIndex when replaced, else the number found).
void ReplaceXmlElementText(std::wstring &text, const wchar_t *pszTag, int nIndex, const wchar_t *pszValue,
                           uint16_t *pnCount);

// Writes FF FE and the text over the open file from its start and cuts it there.
bool RewriteUtf16File(void *hFile, const std::wstring &text);
