#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include <cstdarg>
#include <cstdio>

namespace {

const wchar_t kTraceKey[] = L"SOFTWARE\\Istrelco\\SELDARIN";
const wchar_t kLogName[] = L"TOLVAR.log";

int s_bTraceLooked;
int s_bTraceOn;
wchar_t s_szTraceFile[128];

void LookUpTraceFile()
{
    s_bTraceLooked = 1;
    s_bTraceOn = 0;
    s_szTraceFile[0] = 0;
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kTraceKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    DWORD type = 0, bytes = sizeof s_szTraceFile - sizeof(wchar_t);
    LONG r = RegQueryValueExW(key, L"DEBUG", nullptr, &type, reinterpret_cast<BYTE *>(s_szTraceFile), &bytes);
    RegCloseKey(key);
    s_szTraceFile[bytes / sizeof(wchar_t)] = 0;
    if (r == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) s_bTraceOn = 1;
}

std::string ToAnsi(const std::wstring &w)
{
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

wchar_t LevelMark(int level)
{
    switch (level) {
    case APPLOG_DEBUG: return L'△';
    case APPLOG_ERROR: return L'●';
    case APPLOG_USER: return L'○';
    }
    return L'★';
}

constexpr size_t kMaxLogText = 447;
constexpr size_t kMaxLogSource = 63;
constexpr size_t kMaxLogLine = 499;

} // namespace

std::string FormatTraceLine(const SYSTEMTIME &t, const wchar_t *label, const wchar_t *text)
{
    wchar_t head[32];
    swprintf(head, 32, L"%2d:%2d:%2d.%3d ", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    std::wstring line = head;
    line += label ? label : L"";
    line += L'\t';
    line += text ? text : L"";
    line += L'\n';
    return ToAnsi(line);
}

void ResetDebugTrace()
{
    s_bTraceLooked = 0;
    s_bTraceOn = 0;
}

void WriteDebugTrace(const wchar_t *label, const wchar_t *text)
{
    if (!s_bTraceLooked) LookUpTraceFile();
    if (!s_bTraceOn) return;
    SYSTEMTIME t;
    GetLocalTime(&t);
    std::string line = FormatTraceLine(t, label, text);
    if (FILE *f = _wfopen(s_szTraceFile, L"at")) {
        fputs(line.c_str(), f);
        fclose(f);
    }
}

std::wstring AppLogPath()
{
    wchar_t path[MAX_PATH * 2];
    swprintf(path, std::size(path), L"%ls\\LOG\\%ls", g.szInstallDir, kLogName);
    return path;
}

std::wstring AppLogRotatedPath(const SYSTEMTIME &t)
{
    wchar_t stamp[32], path[MAX_PATH * 2];
    swprintf(stamp, 32, L"%04d%02d%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
    swprintf(path, std::size(path), L"%ls\\LOG\\%ls_%ls", g.szInstallDir, kLogName, stamp);
    return path;
}

std::wstring FormatAppLogLine(const SYSTEMTIME &t, int level, const wchar_t *source, int line, const wchar_t *text)
{
    wchar_t time[32];
    swprintf(time, 32, L"%04d/%02d/%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    const wchar_t *name = source ? source : L"";
    if (const wchar_t *slash = wcsrchr(name, L'\\')) name = slash + 1;
    std::wstring src(name, std::min(wcslen(name), kMaxLogSource));
    std::wstring body(text ? text : L"");
    if (body.size() > kMaxLogText) body.resize(kMaxLogText);
    wchar_t mark[2] = {LevelMark(level), 0};
    wchar_t num[16];
    swprintf(num, 16, L"%4d", line);
    std::wstring out = std::wstring(time) + L"," + mark + L"," + src + L"," + num + L"," + body;
    // An over-long entry is cut, but it still ends its line.
    if (out.size() > kMaxLogLine - 1) out.resize(kMaxLogLine - 1);
    out += L'\n';
    return out;
}

namespace {

// Appends entries made at `t` to the log in one write, the log moved aside first when it has
// grown past its size.
void AppendAppLog(const SYSTEMTIME &t, const std::wstring &entries)
{
    std::wstring path = AppLogPath();
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &fa) &&
        !(fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fa.nFileSizeLow > g.log.dwLogSize)
        MoveFileW(path.c_str(), AppLogRotatedPath(t).c_str());  // a clash keeps the old file

    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD done;
    WriteFile(h, entries.data(), DWORD(entries.size() * sizeof(wchar_t)), &done, nullptr);
    CloseHandle(h);
}

std::wstring AppLogEntry(const SYSTEMTIME &t, int level, const wchar_t *source, int line, const wchar_t *text)
{
    std::wstring entry = FormatAppLogLine(t, level, source, line, text);
    if (g.log.nDebugFlg == 1) fputws(entry.c_str(), stdout);
    return entry;
}

} // namespace

void WriteAppLogUnchecked(int level, const wchar_t *source, int line, const wchar_t *format, ...)
{
    if (g.log.nDebugFlg == 0 && level == APPLOG_DEBUG) return;
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t text[kMaxLogText + 1] = L"";
    va_list args;
    va_start(args, format);
    if (format) _vsnwprintf(text, kMaxLogText, format, args);
    va_end(args);
    text[kMaxLogText] = 0;
    AppendAppLog(t, AppLogEntry(t, level, source, line, text));
}

void LoadAppLogSettings()
{
    wchar_t ini[MAX_PATH * 2];
    swprintf(ini, std::size(ini), L"%ls\\KJLOG.ini", g.szInstallDir);
    g.log.nDebugFlg = int(GetPrivateProfileIntW(L"LOG_SEC", L"DEBUG_FLG", 0, ini));
    g.log.dwLogSize = GetPrivateProfileIntW(L"LOG_SEC", L"LOG_SIZE", 10240, ini);
}

void WriteAppLogLegend()
{
    // Written at every start: its lines go in with one open of the log.
    SYSTEMTIME t;
    GetLocalTime(&t);
    std::wstring lines = AppLogEntry(t, APPLOG_USER, L"WINMAIN.C", 302, L"プログラムが起動されました");
    lines += AppLogEntry(t, APPLOG_USER, L"WINMAIN.C", 304, L"ユーザ操作ログラベル");
    if (g.log.nDebugFlg != 0)
        lines += AppLogEntry(t, APPLOG_DEBUG, L"WINMAIN.C", 306,
                             L"ユーザディバッグログラベル ディバッグ情報書き込むフラグ 0:ディバッグ情報を出力しない 1:ディバッグ情報を出力する");
    lines += AppLogEntry(t, APPLOG_ERROR, L"WINMAIN.C", 308, L"エラーメッセージログラベル");
    AppendAppLog(t, lines);
}

void WriteDebugTraceFUnchecked(const wchar_t *label, const wchar_t *format, ...)
{
    wchar_t text[2048];
    va_list args;
    va_start(args, format);
    _vsnwprintf(text, 2047, format, args);
    va_end(args);
    text[2047] = 0;
    WriteDebugTrace(label, text);
}
