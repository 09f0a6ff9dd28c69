// Writing the report files of a delivery check.
#include "construction/delivery_check/report/report_files.h"
#include "construction/delivery_check/report/report_texts.h"
#include "construction/delivery_out/editions/delivery_texts.h"
#include "construction/records/fileutil_paths.h"
#include "shared/caldrix/zedir.h"
#include <cstdio>

namespace {

bool RemoveIfPresent(const std::wstring &path)
{
    if (DeleteFileW(path.c_str())) return true;
    DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

} // namespace

std::wstring ReportFilePath(const wchar_t *name)
{
    std::wstring folder = TempFolder();
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder + name;
}

bool WriteReportFile(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    std::string bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (wchar_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char((c >> 8) & 0xFF);
    }
    DWORD done = 0;
    BOOL ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &done, nullptr);
    ok = CloseHandle(h) && ok;
    return ok && done == bytes.size();
}

bool RemoveEarlierReportFiles()
{
    bool errorGone = RemoveIfPresent(ReportFilePath(kErrorReportFileName));
    bool csvGone = RemoveIfPresent(ReportFilePath(kAuthenticityReportFileName));
    return errorGone && csvGone;
}

std::wstring ReportHeaderText(bool authenticity, const SYSTEMTIME &localDate, const std::wstring &constructionNo,
                              const std::wstring &constructionName, const std::wstring &standardLine)
{
    // The authenticity form renames the title and the date label only; the construction's own
    // texts stay as they are even when they hold those words.
    wchar_t date[32];
    swprintf(date, 32, L"%04d/%02d/%02d", localDate.wYear, localDate.wMonth, localDate.wDay);
    // The major version: the version text after "Ver" up to its first full stop.
    std::wstring version = DeliveryProductVersion();
    version = version.size() > 3 ? version.substr(3, version.find(L'.', 3) - 3) : std::wstring();
    std::wstring text = DeliveryProductName();
    text += version;
    text += authenticity ? L"　信憑性チェック" : L"　電子納品データ出力結果";
    text += authenticity ? L"\r\nチェック日時：　" : L"\r\n処理日時：　";
    text += date;
    text += L"\r\n工事番号：　" + constructionNo;
    text += L"\r\n工事名称：　" + constructionName;
    text += L"\r\n" + standardLine;
    return text;
}

std::wstring StandardHeaderLine(int nPlanFlag)
{
    wchar_t name[260] = L"";
    ExchangeBaseName(0, nPlanFlag, 0, name);
    return std::wstring(L"準拠する要領：　") + name;
}

std::wstring ErrorReportText(const std::wstring &header, const std::wstring &errorSummary)
{
    return header + L"\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n" + errorSummary;
}

std::wstring AuthenticityReportText(const std::wstring &header, uint32_t checkedCount, uint32_t editedCount,
                                    const std::wstring &editedList)
{
    std::wstring text = header + L"\r\n\r\n＊＊＊＊＊信憑性チェック＊＊＊＊＊\r\n\r\n";
    text += L"信頼性チェック対象写真枚数：　" + std::to_wstring(checkedCount) + L"枚\r\n";
    if (editedCount) {
        text += L"信憑性チェックエラー：　" + std::to_wstring(editedCount) + L"枚\r\n\r\n信憑性チェックエラーが検出された写真\r\n";
        text += editedList;
    } else if (checkedCount == 0) {
        text += L"信憑性チェック対処写真はありません。\r\n";
    } else {
        text += L"信憑性チェックエラーはありません。\r\n";
    }
    return text;
}

bool WriteCheckReportFiles(const std::wstring &errorHeader, const std::wstring &authenticityHeader,
                           const std::wstring &errorSummary, uint32_t checkedCount, uint32_t editedCount,
                           const std::wstring &editedList)
{
    if (!RemoveEarlierReportFiles()) return false;
    if (!WriteReportFile(ReportFilePath(kAuthenticityReportFileName),
                         AuthenticityReportText(authenticityHeader, checkedCount, editedCount, editedList)))
        return false;
    if (errorSummary.empty()) return true;
    return WriteReportFile(ReportFilePath(kErrorReportFileName), ErrorReportText(errorHeader, errorSummary));
}
