// Saving the report: the file holds the report (CRs removed, then every LF written as CR LF)
// followed by the process section, as UTF-16 with the mark FF FE.
#pragma once
#include <windows.h>
#include <string>

enum class SaveOutcome { Saved, FolderNotWritable, AccessDenied, NotSaved };

// Writes the file and tells what happened; shows no message.
SaveOutcome WriteReportFile(const std::wstring &path, const std::wstring &report);
// Writes the file and shows the message of the outcome, with the path as the caption.
void SaveReportWithMessages(HWND owner, const std::wstring &path, const std::wstring &report);
// The save-file dialog; empty when the user cancels.
std::wstring AskReportFileName(HWND owner, const std::wstring &documentsFolder);
