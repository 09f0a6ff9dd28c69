// Saving the report to a text file for the maker's support.
#include "VC_MODULE/Pomtrel/report_save.h"
#include "VC_MODULE/Pomtrel/report.h"
#include "platform/ClassLib/files.h"
#include <commdlg.h>
#include <algorithm>

SaveOutcome WriteReportFile(const std::wstring &path, const std::wstring &report)
{
    std::wstring text = report;
    text.erase(std::remove(text.begin(), text.end(), L'\r'), text.end());
    AppendProcessList(text);
    if (ClassLib::WriteUtf16TextFile(path.c_str(), text, true)) return SaveOutcome::Saved;

    // Tell a folder that cannot be written from a file that just cannot be replaced now.
    std::wstring probe = path + L"text.txt";
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED ? SaveOutcome::AccessDenied : SaveOutcome::FolderNotWritable;
    CloseHandle(h);
    DeleteFileW(probe.c_str());
    return SaveOutcome::NotSaved;
}

void SaveReportWithMessages(HWND owner, const std::wstring &path, const std::wstring &report)
{
    switch (WriteReportFile(path, report)) {
    case SaveOutcome::Saved:
        MessageBoxW(owner, L"Tavrelonシステム情報ファイルを出力しました。", path.c_str(), MB_OK);
        break;
    case SaveOutcome::AccessDenied:
        MessageBoxW(owner, L"出力ファイルが不正です。", path.c_str(), MB_OK);
        break;
    case SaveOutcome::FolderNotWritable:
        MessageBoxW(owner,
                    L"選択されたフォルダへの書き込みはできません。\nフォルダへの書き込み権限がないか、パス名に環境依存文字(JIS X "
                    L"0208以外の文字)が使用されている可能性があります。",
                    path.c_str(), MB_OK);
        break;
    case SaveOutcome::NotSaved:
        break;
    }
}

std::wstring AskReportFileName(HWND owner, const std::wstring &documentsFolder)
{
    wchar_t file[MAX_PATH] = L"Tavrelon.txt";
    static const wchar_t kFilter[] = L"テキスト文書(*.txt)\0*.txt\0すべてのファイル(*.*)\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = documentsFolder.c_str();
    ofn.lpstrTitle = L"保存先ファイルを指定";
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT;
    if (!GetSaveFileNameW(&ofn)) return std::wstring();
    return file;
}
