// The report files of a delivery check in the user's temporary folder: the screen listing
// "GXTemp", the error report "ERROR.TXT" and the authenticity report "信憑性チェック結果.CSV".
// All are UTF-16 LE after FF FE, without a terminating zero, written in one piece.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

inline constexpr wchar_t kListingFileName[] = L"GXTemp";
inline constexpr wchar_t kErrorReportFileName[] = L"ERROR.TXT";
inline constexpr wchar_t kAuthenticityReportFileName[] = L"信憑性チェック結果.CSV";

// The temporary folder with its trailing "\" followed by the name.
std::wstring ReportFilePath(const wchar_t *name);

// Creates or empties the file and writes FF FE and the text; false when any of it failed.
bool WriteReportFile(const std::wstring &path, const std::wstring &text);
// Removes "ERROR.TXT" and "信憑性チェック結果.CSV" of an earlier run; false when one exists
// and could not be removed.
bool RemoveEarlierReportFiles();

// The five-line header of "ERROR.TXT" (authenticity false) or of the authenticity report,
// without a line end after its fifth line. `standardLine` is the whole fifth line
// ("準拠する要領：　" + the standard's long name, or the building-repair writer's own).
std::wstring ReportHeaderText(bool authenticity, const SYSTEMTIME &localDate, const std::wstring &constructionNo,
                              const std::wstring &constructionName, const std::wstring &standardLine);
// "準拠する要領：　" + the long name of the plan flag's standard ("［要領不明］" when none).
std::wstring StandardHeaderLine(int nPlanFlag);

std::wstring ErrorReportText(const std::wstring &header, const std::wstring &errorSummary);
// `checkedCount` photos checked in all, `editedCount` of them found edited, listed in
// `editedList` (one line each).
std::wstring AuthenticityReportText(const std::wstring &header, uint32_t checkedCount, uint32_t editedCount,
                                    const std::wstring &editedList);

// Writes the authenticity report, then "ERROR.TXT" when the error summary is not empty, after
// removing both old files. False when a file could not be removed or written.
bool WriteCheckReportFiles(const std::wstring &errorHeader, const std::wstring &authenticityHeader,
                           const std::wstring &errorSummary, uint32_t checkedCount, uint32_t editedCount,
                           const std::wstring &editedList);
