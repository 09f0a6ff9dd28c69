// The environment report: one UTF-16 text of sections, read by the maker's support, so its
// wording, label widths and number formats are fixed. Lines end with CR LF except where a lone
// LF is part of the text.
#pragma once
#include "VC_MODULE/Pomtrel/pomtrel_state.h"

std::wstring BuildEnvironmentReport(const POMTREL_STATE &state);
std::wstring BuildSystemSection(const POMTREL_STATE &state);
std::wstring FormatBookshelfBlock(const POMTREL_STATE &state, int shelf);
std::wstring BuildOsSection(const POMTREL_STATE &state);
std::wstring BuildDiskSection();
std::wstring BuildHardwareSection();
std::wstring BuildExcelSection();
// The process section of the saved file (LF line ends; the file's text mode adds the CRs).
void AppendProcessList(std::wstring &fileText);

// Construction name and delivery-standard code of a construction file ("VURUD.XML").
struct CONSTRUCTION_FACTS {
    std::wstring name;
    int standardCode = 0;
};
bool ReadConstructionFacts(const std::wstring &path, CONSTRUCTION_FACTS &facts);
// "<long name> [<code>]", or "要領 不明 [<code>]" for a code without a row.
std::wstring StandardText(int code);
// The long form of a path (components as the file system spells them); empty when it does not exist.
std::wstring LongPathOf(const std::wstring &path);

// Names of the NT line by version, and editions by product type.
const wchar_t *NtProductName(DWORD major, DWORD minor);
const wchar_t *EditionOfProductType(DWORD major, DWORD minor, DWORD productType);
// "Excel 2016（16.0.1）\r\n" and so on for a product version string.
std::wstring ExcelVersionLine(const std::wstring &productVersion);
// Label of a drive root in the disk section: "　　　　　　　　Ｃ：＼　".
std::wstring DriveLabel(const std::wstring &root);
