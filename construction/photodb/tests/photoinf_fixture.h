// Photo information files built in code from the format: declaration, root, items.
#pragma once
#include "construction/records/tests/fileutil_fixture.h"
#include "shared/caldrix/photodb.h"
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>

inline const std::wstring kDeclU = L"<?xml version=\"1.0\" encoding=\"unicode\"?>";
inline const std::wstring kDeclS = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>";

inline std::wstring E(const std::wstring &tag, const std::wstring &value)
{
    return L"<" + tag + L">" + value + L"</" + tag + L">";
}

// Declaration, root and the given items, as the library's writers make a file.
inline std::wstring Doc(const std::wstring &items, const std::wstring &decl = kDeclU)
{
    return decl + L"<写真情報>" + items + L"</写真情報>";
}

inline std::wstring Block(const std::wstring &name, const std::wstring &title = L"", const std::wstring &reserve = L"")
{
    std::wstring s = L"<参考図情報>\r\n" + E(L"参考図ファイル名", name) + L"\r\n";
    if (!title.empty()) s += E(L"参考図タイトル", title) + L"\r\n";
    if (!reserve.empty()) s += E(L"付加情報予備", reserve) + L"\r\n";
    return s + L"</参考図情報>\r\n";
}

inline void WriteInf(const std::wstring &path, const std::wstring &text, bool bom = true)
{
    WriteBytes(path, Utf16Bytes(text, bom));
}

// The file's text when it is FF FE and UTF-16 LE; "<no mark>" otherwise.
inline std::wstring ReadInf(const std::wstring &path)
{
    std::string b = ReadBytes(path);
    if (b.size() < 2 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xFE) return L"<no mark>";
    std::wstring s;
    for (size_t i = 2; i + 1 < b.size(); i += 2) s.push_back(wchar_t(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8)));
    return s;
}

inline bool FileExists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A scratch album folder with one information file "P0001.XML".
struct InfFolder : ::testing::Test {
    ScratchDir dir{L"photoinf"};
    std::wstring inf = dir / L"P0001.XML";
    const wchar_t *Path() const { return inf.c_str(); }
};

// Holds a file open without sharing while it lives, as another program would.
struct HeldFile {
    HANDLE h;
    explicit HeldFile(const std::wstring &path)
        : h(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { CloseHandle(h); }
};
