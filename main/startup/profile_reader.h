// Many keys of a settings file read in a row: each section is read from the file once and its
// keys answered from memory, as GetPrivateProfileIntW and GetPrivateProfileStringW answer them.
// Every private-profile call opens and checks the file again (round trips to the Wine server),
// which cost start-up tens of milliseconds over its few hundred keys. A reader answers from the
// file as it was when it first read the section: what is written after that is not in it.
#pragma once
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

class ProfileReader {
  public:
    explicit ProfileReader(const wchar_t *file) : m_file(file ? file : L"") {}
    UINT Int(const wchar_t *section, const wchar_t *key, INT def);
    // The length copied into `out` (of `chars` units, cut to fit).
    DWORD String(const wchar_t *section, const wchar_t *key, const wchar_t *def, wchar_t *out, DWORD chars);

  private:
    struct Entry {
        std::wstring key, value;
        bool hasValue;  // a line without "=" names a key with no value
    };
    using Section = std::vector<Entry>;
    const Section &Read(const wchar_t *section);
    // The value of the key's first line, without one pair of enclosing quotes; null for none.
    const std::wstring *Value(const wchar_t *section, const wchar_t *key, std::wstring &unquoted);

    std::wstring m_file;
    std::vector<std::pair<std::wstring, Section>> m_sections;
};
