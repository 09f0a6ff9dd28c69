// Debug trace (machines with the registry value "DEBUG") and the application log "TOLVAR.log".
#pragma once
#include <windows.h>
#include <string>
#include "shared/wide_printf_check.h"

// Appends "label<TAB>text" with the time to the trace file named by the registry, if any.
void WriteDebugTrace(const wchar_t *label, const wchar_t *text);
// The same with a printf-style text (at most 2047 characters; the runtime's conventions, "%s"
// wide); a literal format is checked while compiling.
void WriteDebugTraceFUnchecked(const wchar_t *label, const wchar_t *format, ...);
template <class... A>
void WriteDebugTraceF(const wchar_t *label, SnwprintfFormat<A...> format, A... args)
{
    WriteDebugTraceFUnchecked(label, format.text, args...);
}
// Forgets the registry lookup so that the next trace looks again (the lookup is once per run).
void ResetDebugTrace();
// The trace line "%2d:%2d:%2d.%3d %s\t%s\n" in the 8-bit system code page.
std::string FormatTraceLine(const SYSTEMTIME &t, const wchar_t *label, const wchar_t *text);

enum { APPLOG_DEBUG = 0, APPLOG_ERROR = 1, APPLOG_USER = 2 };
// Appends one entry to "LOG\TOLVAR.log" of the program folder, moving an over-sized log aside first.
// The text is printf-style as WriteDebugTraceF's.
void WriteAppLogUnchecked(int level, const wchar_t *source, int line, const wchar_t *format, ...);
template <class... A>
void WriteAppLog(int level, const wchar_t *source, int line, SnwprintfFormat<A...> format, A... args)
{
    WriteAppLogUnchecked(level, source, line, format.text, args...);
}
// The log line "%s,%s,%s,%4d,%s\n" for an already formatted text.
std::wstring FormatAppLogLine(const SYSTEMTIME &t, int level, const wchar_t *source, int line, const wchar_t *text);
// "TOLVAR.log" and its rotated name "TOLVAR.log_YYYYMMDDhhmm" under the program folder's "LOG".
std::wstring AppLogPath();
std::wstring AppLogRotatedPath(const SYSTEMTIME &t);

// Reads [LOG_SEC] of "KJLOG.ini" in the program folder into g.log.
void LoadAppLogSettings();
// The four legend lines written at every start.
void WriteAppLogLegend();
