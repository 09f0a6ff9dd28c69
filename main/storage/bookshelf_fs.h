// Small file-system helpers of the bookshelf storage, on std::wstring paths.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace bksfs {

struct Entry {
    std::wstring name;
    bool isDir;
};

std::wstring Join(const std::wstring &dir, const std::wstring &name);
std::wstring Parent(const std::wstring &path);
std::wstring LastName(const std::wstring &path);
bool Exists(const std::wstring &path);
bool IsDir(const std::wstring &path);
bool SameText(const std::wstring &a, const std::wstring &b);   // ignoring case
// Entries of `dir` matching `pattern` (no "." and ".."), in the order the system lists them.
std::vector<Entry> List(const std::wstring &dir, const wchar_t *pattern);
// Clears the read-only attribute, then moves.
bool Move(const std::wstring &from, const std::wstring &to);
void Copy(wchar_t *dst, size_t chars, const std::wstring &src);

} // namespace bksfs
