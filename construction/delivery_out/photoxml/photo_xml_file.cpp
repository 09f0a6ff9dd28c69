/*
 * Writes a document through one handle and an ok flag that stays false after the first failure, so
 * a caller may write piece by piece and check only the result of the close.
 */
#include "construction/delivery_out/photoxml/photo_xml_file.h"

bool OpenUtf16Document(Utf16DocumentFile &f, const std::wstring &path)
{
    f.h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    f.ok = f.h != INVALID_HANDLE_VALUE;
    if (!f.ok) return false;
    static const unsigned char kBom[2] = {0xFF, 0xFE};
    DWORD written = 0;
    f.ok = WriteFile(f.h, kBom, 2, &written, nullptr) && written == 2;
    return f.ok;
}

bool WriteUtf16Document(Utf16DocumentFile &f, std::wstring &text)
{
    if (f.ok && !text.empty()) {
        DWORD bytes = DWORD(text.size() * sizeof(wchar_t)), written = 0;
        f.ok = WriteFile(f.h, text.data(), bytes, &written, nullptr) && written == bytes;
    }
    // The text is dropped after a failure too, so a reused buffer never carries old pieces along.
    text.clear();
    return f.ok;
}

bool CloseUtf16Document(Utf16DocumentFile &f)
{
    if (f.h != INVALID_HANDLE_VALUE) {
        if (!CloseHandle(f.h)) f.ok = false;
        f.h = INVALID_HANDLE_VALUE;
    }
    return f.ok;
}
