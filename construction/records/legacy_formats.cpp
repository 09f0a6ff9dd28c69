#include "construction/records/legacy_formats.h"
#include <windows.h>
#include <cstdio>

bool ReadTextModeFile(const wchar_t *path, std::string &data)
{
    data.clear();
    FILE *f = _wfopen(path, L"rb");
    if (!f) return false;
    std::string raw;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) raw.append(buf, n);
    fclose(f);
    data.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\x1A') break;
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        data += c;
    }
    return true;
}

size_t TecrisRecordCount(const std::string &data)
{
    return (data.size() + kTecrisRecordBytes - 1) / kTecrisRecordBytes;
}

std::string_view TecrisRecord(const std::string &data, size_t k)
{
    size_t at = k * kTecrisRecordBytes;
    if (at >= data.size()) return {};
    return std::string_view(data).substr(at, kTecrisRecordBytes);
}

std::wstring ConvertAnsiField(std::string_view source, size_t n)
{
    if (n == 0) return {};
    std::string_view s = source.substr(0, std::min(source.size(), n - 1));
    s = s.substr(0, std::min(s.size(), s.find('\0')));
    // Walk the characters so that a lead byte left without its trail byte can be dropped.
    size_t len = 0;
    while (len < s.size()) {
        size_t step = IsDBCSLeadByteEx(CP_ACP, BYTE(s[len])) ? 2 : 1;
        if (len + step > s.size()) break;
        len += step;
    }
    if (!len) return {};
    int units = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, s.data(), int(len), nullptr, 0);
    std::wstring out(size_t(units), L'\0');
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, s.data(), int(len), out.data(), units);
    return out;
}

std::wstring TecrisFieldText(std::string_view record, TecrisField field)
{
    size_t textEnd = std::min(record.size(), record.find('\0'));
    if (field.offset >= textEnd) return {};
    return ConvertAnsiField(record.substr(field.offset, textEnd - field.offset), field.width + 1);
}

std::wstring TrimTrailingSpace(std::wstring s)
{
    while (!s.empty()) {
        WORD type = 0;
        wchar_t c = s.back();
        if (!GetStringTypeW(CT_CTYPE1, &c, 1, &type) || !(type & C1_SPACE)) break;
        s.pop_back();
    }
    return s;
}

std::vector<std::string> CorinsLines(const std::string &data)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < data.size()) {
        size_t end = data.find('\n', at);
        size_t take = end == std::string::npos ? data.size() - at : end - at + 1;
        if (take > kCorinsLineBytes) {
            lines.push_back(data.substr(at, kCorinsLineBytes));
            at += kCorinsLineBytes;
            continue;
        }
        std::string line = data.substr(at, take);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(std::move(line));
        at += take;
    }
    return lines;
}

int CorinsCommaCount(const std::wstring &line)
{
    return int(std::count(line.begin(), line.end(), L','));
}

std::wstring CorinsField(const std::wstring &line, int k)
{
    size_t start = 0;
    for (int i = 0; i < k; ++i) {
        size_t comma = line.find(L',', start);
        if (comma == std::wstring::npos) return {};
        start = comma + 1;
    }
    size_t end = line.find(L',', start);
    return end == std::wstring::npos ? std::wstring() : line.substr(start, end - start);
}
