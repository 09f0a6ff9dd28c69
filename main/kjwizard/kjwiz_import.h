// Taking a CORINS or TECRIS registration into the wizard's construction information.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "shared/caldrix/zedir.h"

constexpr int KJWIZ_IMPORT_CORINS = 1;
constexpr int KJWIZ_IMPORT_TECRIS = 0;

// A registration as read from its XML file: per field of the kind's table, its values.
struct KJWIZ_IMPORT_RECORD {
    int nKind;
    std::vector<std::wstring> values[20];
    const std::wstring &Get(int nField, int nIndex = 0) const;
};

// The contents of the outermost elements `name` of a text, in document order.
std::vector<std::wstring> FindXmlElements(const std::wstring &text, const wchar_t *pszName);
// Reads a UTF-8 file's first element `name`; false when it is missing or the file cannot be
// read or is not UTF-8.
bool ReadXmlElementFromFile(const wchar_t *pszPath, std::wstring &out, const wchar_t *pszName);
bool ParseImportXml(const wchar_t *pszPath, int nKind, KJWIZ_IMPORT_RECORD &rec);
// What the confirmation dialog lists.
std::wstring FormatImportListing(const KJWIZ_IMPORT_RECORD &rec);
void ApplyXmlRecordToWizard(const KJWIZ_IMPORT_RECORD &rec, int nKind);

// The CORINS (1) and TECRIS (0) buttons: asks for the file, then imports it.
int ImportKojiRecordCmdProc(HWND frame, int nKind);
// The import of a chosen file (steps after the file choice); 1 when the page shows the import.
int ImportKojiRecordFile(HWND frame, int nKind, const wchar_t *pszPath);
// The older fixed-layout registration files (".cfd" CORINS, ".fd" TECRIS): the record the
// user picks from the file; 1 when the page shows it.
int ImportLegacyRecordFile(HWND frame, int nKind, const wchar_t *pszPath);
// Copies the non-empty values of a record read from such a file into the wizard's record.
void ApplyLegacyRecordToWizard(const ZEDIR_INF &inf, const ZEDIR_INF_EX &ex, int nKind);
// The page on show built again from the record after an import.
void ShowImportedRecord(HWND frame);
