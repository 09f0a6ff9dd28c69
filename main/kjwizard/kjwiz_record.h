// The construction record the wizard edits and the values of one run around it.
#pragma once
#include <windows.h>
#include "shared/caldrix/zedir.h"

extern DELIVERY_BASIC_INF KjWizBasicInf;
extern ZEDIR_INF KjWizZedirInf;
extern ZEDIR_INF_EX KjWizZedirInfEx;
extern wchar_t szKjWizNameCopy[512];   // the name field's text, renewed on every change
extern wchar_t szKojiGuid[40];         // made by the latest Next
extern int bKjWizPhotoSort;            // page 200: register photo-sorting information
extern int nKjWizPrevIssuer;           // issuing-body choice of the last Back to page 101

// Empties the record and the entry-history file.
void ClearKojiRecord();
// Fills the record from a bookshelf's "VURUD.XML"; 0 when there is none to read.
int LoadKojiRecord(const wchar_t *pszXmlPath, int nPlanFlag);
// LoadKojiRecord for the wizard of a stored bookshelf. A file there that cannot be read is
// copied beside as "VURUD.xml.bad" (or a free numbered name) and the user told so, before
// the wizard can write a new one over it; 0 when even the copy cannot be made, and the
// wizard is not to be opened.
int LoadStoredKojiRecord(HWND owner, const wchar_t *pszXmlPath, int nPlanFlag);
// The Japanese-input flag of the run (1: Japanese allowed in the number field).
int KjWizJapaneseInput();
void SetKjWizJapaneseInput(int bOn);
