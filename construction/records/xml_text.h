// Parser-less XML text helpers of the library. Elements are found by their literal start
// and end tags (no attributes), the first occurrence counts and values are the raw text
// between the tags. Every XML reader of the library and its callers rely on exactly these
// results, so none of this is to be replaced by a real parser.
#pragma once
#include "shared/caldrix/zedir.h"
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

enum class XmlTextMode {
    Automatic,  // FF FE: UTF-16 LE after the mark; anything else: ANSI code page
    Utf8,       // the whole file from UTF-8
    Utf16,      // first two bytes skipped whatever they are, the rest UTF-16 LE
};

// Reads a whole file into text. The text ends at its first zero unit (as the C-string
// searches of the readers see it). False when the file cannot be opened or read.
// `shareMode` is the CreateFile share mode (0: the file is held without sharing).
// A file's bytes, read whole (below 1 GB); false when it cannot be opened or read. The one
// whole-file reader of the library.
bool ReadFileBytes(const wchar_t *pszPath, DWORD shareMode, std::vector<uint8_t> &bytes);
bool LoadXmlFileText(const wchar_t *pszPath, XmlTextMode mode, DWORD shareMode, std::wstring &text);

// Decodes bytes already read as LoadXmlFileText does.
void DecodeXmlBytes(const uint8_t *pBytes, size_t nBytes, XmlTextMode mode, std::wstring &text);
// Decodes as the Automatic mode does and tells whether the text took the whole of the bytes:
// false when a zero unit (or, in the code page, a zero byte) ended it early.
bool DecodeWholeXmlBytes(const uint8_t *pBytes, size_t nBytes, std::wstring &text);
// Reads the whole of an open file (below 1 GB) and decodes it as DecodeXmlBytes does; false when
// the file cannot be read.
bool ReadXmlHandleText(HANDLE h, XmlTextMode mode, std::wstring &text);

// Newly allocated text (free with FreeXmlText), or null when the file cannot be opened.
// Opens with read sharing.
wchar_t *ReadXmlFileText(const wchar_t *pszPath, XmlTextMode mode);
void FreeXmlText(wchar_t *pszText);

// 1 when the file begins with the bytes FF FE, else 0 (also for a missing or short file).
int HasUtf16Bom(const wchar_t *pszPath);

// Every element `pszTag` of the text, in document order, into ppValues[0..*pnCount-1]
// (at most nCapacity). Each value is a separately allocated copy; release them with
// FreeStringArray. True when at least one element was found (an empty one counts).
bool GetXmlTagValues(const wchar_t *pszText, const wchar_t *pszTag, wchar_t **ppValues, uint16_t nCapacity,
                     uint16_t *pnCount);
// Only the first element: false (count 0) when it is missing or empty.
bool GetXmlTagFirstValue(const wchar_t *pszText, const wchar_t *pszTag, wchar_t **ppValues, uint16_t *pnCount);
void FreeStringArray(wchar_t **ppValues, uint16_t nCount);
void ClearPointerArray(wchar_t **ppValues, uint16_t nCount);

// Convenience over GetXmlTagValues: the first value of `pszTag`; false when missing.
bool GetXmlFirstValue(const wchar_t *pszText, const wchar_t *pszTag, std::wstring &value);
// Number of elements of `pszTag` (capped at nCapacity).
int CountXmlTag(const wchar_t *pszText, const wchar_t *pszTag, uint16_t nCapacity = 256);

// The five predefined entities, one pass; the result cut to nCapacity - 1 characters.
bool DecodeXmlEntities(const wchar_t *pszSrc, wchar_t *pszDst, size_t nCapacity);
// & " ' < > to entities, CR LF and LF to a blank, CR removed.
bool EncodeXmlText(const wchar_t *pszSrc, wchar_t *pszDst, size_t nCapacity);

// Removes the first element `pszTag` (start tag to the first end tag). False, with `out`
// equal to the text, when the start tag is missing, the end tag is missing or the end tag
// stands before the start tag; `out` is empty when the text is null.
bool RemoveXmlElement(const wchar_t *pszText, const wchar_t *pszTag, std::wstring &out);
// Removes every element `pszTag` (start tag to its end tag), so that an edit of a duplicated
// item leaves no older value behind for the first-value readers. False, with the text as it
// was, when the tags do not pair up (a start without its end, an end without its start, or
// a start tag before the end of the one before): the file is damaged and stays as it is.
bool RemoveAllXmlItems(std::wstring &text, const wchar_t *pszTag);
// Every start tag of the element meets its own end tag before the next start tag, and no end
// tag stands without its start (the rule RemoveAllXmlItems cuts by).
bool ElementTagsPairUp(const std::wstring &text, const wchar_t *pszTag);

// "<tag>value</tag>" CR LF, the value unchanged.
std::wstring FormatXmlElement(const wchar_t *pszTag, const wchar_t *pszValue);

// Copiers of the basic and software items of a delivered file.
void ReadSoftwareInfoItems(const wchar_t *pszText, DELIVERY_BASIC_INF *pBasic);
void ReadBasicInfoItems(const wchar_t *pszText, DELIVERY_BASIC_INF *pBasic);

// First character of the extension, or the terminating zero.
const wchar_t *FindFileExtension(const wchar_t *pszPath);
void SetPathExtension(wchar_t *pszPath, size_t nCapacity, const wchar_t *pszExt);
int IsPathUnderFolder(const wchar_t *pszFolder, const wchar_t *pszPath);

// Guarded global memory: zero-filled fixed blocks, null at 2^31 bytes or more.
void *GlobalAllocChecked(SIZE_T nBytes);
SIZE_T GlobalSizeChecked(void *pBlock);
void GlobalFreeChecked(void **ppBlock);
