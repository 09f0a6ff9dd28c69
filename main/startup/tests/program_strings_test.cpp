// Every text of the program's string tables reaches ORVANTE.BIN as written. The resource
// scripts of the subsystems are compiled one by one and their string blocks of 16 numbers are
// merged by the linker; a block the linker does not merge loses its texts without a word.
#include <gtest/gtest.h>
#include "shared/testing/program_folder.h"
#include <string>
#include <vector>

namespace {

struct RC_TEXT {
    std::wstring file;
    UINT id;
    std::wstring text;
};

std::wstring ReadUtf8(const std::wstring &path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return L"";
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) bytes.append(buf, got);
    CloseHandle(h);
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), w.data(), n);
    return w;
}

// The text between the quotes of a string-table line, its escapes decoded.
std::wstring Decode(const std::wstring &quoted)
{
    std::wstring out;
    for (size_t i = 0; i < quoted.size(); ++i) {
        wchar_t c = quoted[i];
        if (c == L'"' && i + 1 < quoted.size() && quoted[i + 1] == L'"') {
            out += L'"';
            ++i;
        } else if (c == L'\\' && i + 1 < quoted.size()) {
            wchar_t e = quoted[++i];
            out += e == L'n' ? L'\n' : e == L'r' ? L'\r' : e == L't' ? L'\t' : e == L'0' ? L'\0' : e;
        } else {
            out += c;
        }
    }
    return out;
}

// The numbered texts of a script's STRINGTABLE blocks.
void ReadStringTables(const std::wstring &file, std::vector<RC_TEXT> &out)
{
    std::wstring s = ReadUtf8(file);
    ASSERT_FALSE(s.empty()) << "cannot read the script";
    size_t at = 0;
    while ((at = s.find(L"STRINGTABLE", at)) != std::wstring::npos) {
        size_t begin = s.find(L"BEGIN", at), end = begin == std::wstring::npos ? begin : s.find(L"\nEND", begin);
        if (end == std::wstring::npos) break;
        std::wstring body = s.substr(begin + 5, end - begin - 5);
        at = end;
        size_t p = 0;
        while (p < body.size()) {
            size_t e = body.find(L'\n', p);
            std::wstring line = body.substr(p, e == std::wstring::npos ? std::wstring::npos : e - p);
            p = e == std::wstring::npos ? body.size() : e + 1;
            size_t k = line.find_first_not_of(L" \t");
            if (k == std::wstring::npos || !iswdigit(line[k])) continue;  // a named id or a comment
            UINT id = 0;
            while (k < line.size() && iswdigit(line[k])) id = id * 10 + UINT(line[k++] - L'0');
            size_t q1 = line.find(L'"', k), q2 = line.find_last_of(L'"');
            if (q1 == std::wstring::npos || q2 <= q1) continue;
            out.push_back({file, id, Decode(line.substr(q1 + 1, q2 - q1 - 1))});
        }
    }
}

std::wstring Shown(const std::wstring &s)
{
    std::wstring out;
    for (wchar_t c : s) out += c == L'\0' ? std::wstring(L"\\0") : c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
    return out;
}

} // namespace

TEST(ProgramStrings, EveryTextOfTheResourceScriptsLoadsFromTheProgramAsWritten)
{
    std::vector<RC_TEXT> texts;
    std::wstring list = testing_util::WinPath(ORV_PROGRAM_RC);
    for (size_t p = 0; p <= list.size();) {
        size_t e = list.find(L'|', p);
        std::wstring file = list.substr(p, e == std::wstring::npos ? std::wstring::npos : e - p);
        p = e == std::wstring::npos ? list.size() + 1 : e + 1;
        // Every path after the first lost its drive in the one conversion of the joined list.
        if (file.rfind(L"Z:", 0) != 0) file = L"Z:" + file;
        ASSERT_NO_FATAL_FAILURE(ReadStringTables(file, texts)) << file;
    }
    ASSERT_GT(texts.size(), 500u) << "the scripts' texts were not found";
    HMODULE program = LoadLibraryExW((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    std::vector<std::wstring> wrong;
    for (const RC_TEXT &t : texts) {
        const wchar_t *p = nullptr;
        int n = LoadStringW(program, t.id, reinterpret_cast<LPWSTR>(&p), 0);
        std::wstring loaded = n > 0 && p ? std::wstring(p, size_t(n)) : std::wstring();
        if (loaded != t.text)
            wrong.push_back(std::to_wstring(t.id) + L" of " + t.file.substr(t.file.find_last_of(L'\\') + 1) + L": \"" +
                            Shown(loaded) + L"\"");
    }
    FreeLibrary(program);
    std::wstring all;
    for (size_t i = 0; i < wrong.size() && i < 20; ++i) all += wrong[i] + L"\n";
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " texts differ:\n" << testing::PrintToString(all);
}
