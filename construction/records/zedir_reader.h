// Readers of "VURUD.XML" inside the library: the flat layout of older files, the history
// entries of a flat file and the common item set read whatever the plan flag.
#pragma once
#include "shared/caldrix/zedir.h"
#include <string>

// The file as text (byte-order mark, else ANSI), held without sharing while it is read.
bool LoadZedirText(const wchar_t *pszPath, std::wstring &text);
// True when the text holds a 工事情報 element through its closing tag.
bool HoldsWholeZedirDocument(const std::wstring &text);

bool ReadFlatZedirXml(const wchar_t *pszPath, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx, int nPlanFlag);
void StoreFlatRepeatedItems(ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx);
bool ReadZedirXmlCommonItems(const wchar_t *pszPath, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx);

// Fills every field that is still empty from the other element names under which the
// editions write it (the construction, design-work and record-system names alike).
void ReadZedirItemsByAnyName(const std::wstring &text, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx);
