// Repeated construction items live as numbered entries of "MALTREVIRUINI.INI" between
// loading and saving; one section per kind of item.
#include "construction/records/history_file.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"
#include "shared/le_bytes.h"
#include <cstdio>
#include <new>
#include <vector>

namespace {

constexpr int kReadChars = 1664;
constexpr wchar_t kLinkedSection[] = L"WATERINFOM_SEC";

bool WriteWholeFile(const wchar_t *file, const void *data, size_t size)
{
    FILE *f = _wfopen(file, L"wb");
    if (!f) return false;
    bool ok = fwrite(data, 1, size, f) == size;
    return (fclose(f) == 0) && ok;
}

// Leaves the file beginning with FF FE and holding the same text: a missing file becomes
// just the mark, an 8-bit file is converted from the ANSI code page.
bool EnsureUnicodeFile(const wchar_t *file)
{
    static const uint8_t bom[2] = {0xFF, 0xFE};
    if (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES) return WriteWholeFile(file, bom, 2);
    std::vector<uint8_t> raw;
    if (!ReadFileBytes(file, FILE_SHARE_READ | FILE_SHARE_WRITE, raw)) return false;
    const std::string bytes(raw.begin(), raw.end());
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) return true;
    int n = bytes.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::vector<uint8_t> out(2 + size_t(n) * 2);
    out[0] = 0xFF; out[1] = 0xFE;
    if (n) {
        std::wstring text(size_t(n), L'\0');
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), text.data(), n);
        for (int i = 0; i < n; ++i) le::PutU16(&out[2 + 2 * i], uint16_t(text[i]));
    }
    return WriteWholeFile(file, out.data(), out.size());
}

std::wstring DataKey(int k) { return L"DATA" + std::to_wstring(k); }

void EscapeHistoryField(const wchar_t *field, std::wstring &out)
{
    for (const wchar_t *p = field; *p; ++p) {
        switch (*p) {
        case L',': out += L"',"; break;
        case L'\'': out += L"''"; break;
        case L'\n': out += L"'n"; break;
        case L'\r': break;
        default: out += *p;
        }
    }
}

std::wstring FormatHistoryEntry(const ZEDIR_HISTORY_ENTRY &e)
{
    std::wstring s;
    for (int i = 0; i < 6; ++i) {
        if (i) s += L',';
        EscapeHistoryField(e.szField[i], s);
    }
    return s;
}

void ParseHistoryEntry(const wchar_t *value, ZEDIR_HISTORY_ENTRY &e)
{
    memset(&e, 0, sizeof e);
    int field = 0;
    size_t len = 0;
    auto add = [&](wchar_t c) {
        if (len < 255) e.szField[field][len++] = c;
    };
    for (const wchar_t *p = value; *p; ++p) {
        if (*p == L'\'') {
            if (!p[1]) break;
            ++p;
            if (*p == L'n') { add(L'\r'); add(L'\n'); }
            else add(*p);
        } else if (*p == L',') {
            if (++field == 6) break;
            len = 0;
        } else {
            add(*p);
        }
    }
}

// The highest k among the section's "DATA<k>" keys, at most `limit`: a count read from the
// file is never trusted beyond the entries the file holds.
int HighestDataKey(const wchar_t *section, const std::wstring &file, int limit)
{
    std::vector<wchar_t> names(4096);
    for (;;) {
        DWORD got = GetPrivateProfileStringW(section, nullptr, L"", names.data(), DWORD(names.size()), file.c_str());
        if (got + 2 < names.size()) break;
        if (names.size() >= (size_t(1) << 26)) break;
        names.resize(names.size() * 4);
    }
    int highest = 0;
    for (const wchar_t *k = names.data(); *k; k += wcslen(k) + 1) {
        if (_wcsnicmp(k, L"DATA", 4) != 0 || !k[4]) continue;
        long long v = 0;
        const wchar_t *d = k + 4;
        for (; *d >= L'0' && *d <= L'9' && v <= limit; ++d) v = v * 10 + (*d - L'0');
        if (*d || v < 1 || v > limit) continue;
        if (v > highest) highest = int(v);
    }
    return highest;
}

// Common start: the file must exist and be writable; the count is read into *count.
bool OpenSection(const wchar_t *section, int *count, std::wstring &file)
{
    if (!section || !count) return false;
    file = HistoryFilePath();
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    const int stated = int(GetPrivateProfileIntW(section, L"DATACNT", 0, file.c_str()));
    *count = stated > 0 ? HighestDataKey(section, file, stated) : 0;
    return true;
}

bool ReadValue(const wchar_t *section, int k, const std::wstring &file, std::wstring &value)
{
    wchar_t buf[kReadChars] = {};
    GetPrivateProfileStringW(section, DataKey(k).c_str(), L"", buf, kReadChars, file.c_str());
    value = buf;
    return !value.empty();
}

} // namespace

std::wstring HistoryFilePath() { return TempFolder() + L"MALTREVIRUINI.INI"; }

HistorySnapshot::HistorySnapshot() : path_(HistoryFilePath())
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());  // what is cached is on disk
    HANDLE h = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        missing_ = held_ = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
        return;
    }
    LARGE_INTEGER size;
    if (GetFileSizeEx(h, &size) && size.QuadPart < 0x10000000) {
        bytes_.resize(size_t(size.QuadPart));
        DWORD got = 0;
        held_ = bytes_.empty() ||
                (ReadFile(h, bytes_.data(), DWORD(bytes_.size()), &got, nullptr) && got == bytes_.size());
    }
    CloseHandle(h);
}

bool HistorySnapshot::Restore() const
{
    if (!held_) return false;
    if (missing_) return true;
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());
    std::wstring temp = path_ + L".restore~";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = (bytes_.empty() || WriteFile(h, bytes_.data(), DWORD(bytes_.size()), &written, nullptr)) &&
              written == bytes_.size() && FlushFileBuffers(h);
    CloseHandle(h);
    if (ok) ok = MoveFileExW(temp.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp.c_str());
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());  // the next read sees the file
    return ok;
}

CALDRIX_API void *KMHoldKojiInfo()
{
    auto *held = new (std::nothrow) HistorySnapshot;
    if (held && !held->Held()) {
        delete held;
        held = nullptr;
    }
    return held;
}

CALDRIX_API bool KMReleaseKojiInfo(void *hold, bool restore)
{
    auto *held = static_cast<HistorySnapshot *>(hold);
    if (!held) return false;
    const bool ok = !restore || held->Restore();
    delete held;
    return ok;
}

namespace {
int g_failSetAfter = 0;  // tests: the KMSetKojiInfo call that fails (1 the next one), 0 none
}

CALDRIX_API void KMFailKojiInfoWriteForTests(int nth) { g_failSetAfter = nth > 0 ? nth : 0; }

bool WriteUnicodeProfileString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *file)
{
    if (!file || !EnsureUnicodeFile(file)) return false;
    return WritePrivateProfileStringW(section, key, value, file) != FALSE;
}

CALDRIX_API bool KMInitKojiInfo()
{
    HANDLE h = CreateFileW(HistoryFilePath().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

CALDRIX_API bool KMGetKojiInfo(const wchar_t *section, int index, ZEDIR_HISTORY_ENTRY *entry, int *count)
{
    std::wstring file;
    if (!OpenSection(section, count, file)) return false;
    if (index < 0 || index > *count) return false;
    if (index == 0) return true;
    if (!entry) return false;
    std::wstring value;
    if (!ReadValue(section, index, file, value)) return false;
    ParseHistoryEntry(value.c_str(), *entry);
    return true;
}

static std::wstring LinkStamp()
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    Sleep(2);  // the next append gets a later stamp
    wchar_t buf[64];
    swprintf(buf, 64, L"%04d%02d%02d:%02d%02d%02d:%d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
             t.wMilliseconds);
    return buf;
}

static void CopyField(wchar_t *dst, const std::wstring &src)
{
    size_t n = std::min<size_t>(src.size(), 255);
    std::wmemcpy(dst, src.data(), n);
    dst[n] = 0;
}

CALDRIX_API bool KMSetKojiInfo(const wchar_t *section, int index, ZEDIR_HISTORY_ENTRY *entry, int *count)
{
    if (g_failSetAfter > 0 && --g_failSetAfter == 0) return false;
    std::wstring file;
    if (!OpenSection(section, count, file)) return false;
    const int n = *count;
    if (index < 0 || index > n + 1) return false;
    const bool linked = wcscmp(section, kLinkedSection) == 0;

    if (index == 0) {
        // The water-system entries name sections of their own, which go with them.
        if (linked) {
            std::wstring value;
            for (int i = 1; i <= n; ++i) {
                if (!ReadValue(section, i, file, value)) continue;
                ZEDIR_HISTORY_ENTRY e;
                ParseHistoryEntry(value.c_str(), e);
                for (int f = 3; f < 6; ++f)
                    if (e.szField[f][0]) WritePrivateProfileStringW(e.szField[f], nullptr, nullptr, file.c_str());
            }
        }
        // One write replaces the whole section: deleting entry by entry rewrote the file
        // once per entry.
        static const wchar_t kEmptySection[] = L"DATACNT=0\0";
        const bool ok = EnsureUnicodeFile(file.c_str()) &&
                        WritePrivateProfileSectionW(section, kEmptySection, file.c_str()) != FALSE;
        *count = 0;
        return ok;
    }

    if (index == n + 1) {
        if (!entry) return false;
        if (linked) {
            std::wstring stamp = LinkStamp();
            CopyField(entry->szField[3], L"T_" + stamp);
            CopyField(entry->szField[4], L"J_" + stamp);
            CopyField(entry->szField[5], L"P_" + stamp);
        }
        std::wstring value = FormatHistoryEntry(*entry);
        if (!WriteUnicodeProfileString(section, L"DATACNT", std::to_wstring(n + 1).c_str(), file.c_str())) return false;
        if (!WriteUnicodeProfileString(section, DataKey(n + 1).c_str(), value.c_str(), file.c_str())) return false;
        *count = n + 1;
        return true;
    }

    if (entry) {
        if (linked) {
            ZEDIR_HISTORY_ENTRY stored = {};
            int c = 0;
            KMGetKojiInfo(section, index, &stored, &c);
            for (int f = 3; f < 6; ++f) wcscpy(entry->szField[f], stored.szField[f]);
        }
        return WriteUnicodeProfileString(section, DataKey(index).c_str(), FormatHistoryEntry(*entry).c_str(),
                                         file.c_str());
    }

    // Delete one entry: later entries move down so the numbering stays without gaps. A key
    // missing from a damaged file moves down as missing rather than as invented text.
    bool ok = WriteUnicodeProfileString(section, L"DATACNT", std::to_wstring(n - 1).c_str(), file.c_str());
    std::wstring removed, moved;
    ReadValue(section, index, file, removed);
    for (int i = index; i <= n - 1; ++i) {
        const wchar_t *v = ReadValue(section, i + 1, file, moved) ? moved.c_str() : nullptr;
        ok = WriteUnicodeProfileString(section, DataKey(i).c_str(), v, file.c_str()) && ok;
    }
    ok = WriteUnicodeProfileString(section, DataKey(n).c_str(), nullptr, file.c_str()) && ok;
    if (linked && !removed.empty()) {
        ZEDIR_HISTORY_ENTRY e;
        ParseHistoryEntry(removed.c_str(), e);
        for (int f = 3; f < 6; ++f)
            if (e.szField[f][0]) WritePrivateProfileStringW(e.szField[f], nullptr, nullptr, file.c_str());
    }
    return ok;
}
