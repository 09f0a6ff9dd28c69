// Replacing the n-th element of a tag inside a text, shared by the photo tag names and the
// single-element setters of "VURUD.XML", and the whole-file writer of this family of files.
#pragma once
#include <cstdint>
#include <string>

// Replaces the content of element number nIndex (from 1) and tells whether it did. The count
// tells how many elements were passed: nIndex when replaced, else the number found. An element
// whose end tag stands before its start tag is not replaced and stops the search; it is not
// counted, so that the count never reaches nIndex without a replacement.
bool ReplaceXmlElementText(std::wstring &text, const wchar_t *pszTag, int nIndex, const wchar_t *pszValue,
                           uint16_t *pnCount);

// Writes FF FE and the text into a new file beside `pszTarget` and puts it in the target's
// place only when it is whole, so that a write failing part-way (a full disk, a share that
// drops) leaves the old file as it was. With `replace` false an existing target makes the call
// fail untouched; a read-only target always does. No handle on the target may be open.
bool WriteUtf16FileWhole(const wchar_t *pszTarget, const std::wstring &text, bool replace);

// For tests: every later write of WriteUtf16FileWhole stops after nBytes bytes and fails, as
// on a full disk; a negative value writes as usual again.
void LimitUtf16WritesForTests(long long nBytes);
