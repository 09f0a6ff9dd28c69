/*
 * Turns database fields, file attributes and document bytes into plain values for the media
 * exports, and writes edited documents back. A document passes through ReadDeliveryDocument, which
 * settles the encoding before it decodes, and the encoding it reports is what
 * WriteDeliveryDocument needs to store the text in the same form. ReplaceAllText can edit the text
 * in between. The field helpers give empty text or zero for types they do not handle, so a caller
 * cannot tell those from real empty values. The functions share no state.
 */
#include "construction/delivery_out/media/media_common.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/editions/delivery_document_file.h"
#include "construction/records/xml_text.h"
#include "platform/Corvell/corvell.h"
#include <windows.h>
#include <cmath>
#include <cwchar>
#include <vector>

namespace media_out {

namespace {

constexpr UINT kShiftJisCodePage = 932;


// The first call measures, the second fills. Zero bytes return early because MultiByteToWideChar
// treats a zero length as an error. Invalid bytes do not fail the call, as no strict flag is set.
void DecodeMultiByte(UINT codePage, const uint8_t *p, size_t n, std::wstring &text)
{
    text.clear();
    if (!n) return;
    int chars = MultiByteToWideChar(codePage, 0, reinterpret_cast<const char *>(p), int(n), nullptr, 0);
    text.resize(size_t(chars));
    MultiByteToWideChar(codePage, 0, reinterpret_cast<const char *>(p), int(n), text.data(), chars);
}

// The declaration names UTF-8 (the writers put it on the first line).
bool DeclaresUtf8(const std::vector<uint8_t> &bytes)
{
    // Stops at the first line break or after 256 bytes, so the word "encoding=" in the body of a
    // document cannot decide.
    size_t end = 0;
    while (end < bytes.size() && end < 256 && bytes[end] != '\n') ++end;
    std::string head(bytes.begin(), bytes.begin() + long(end));
    for (char &c : head) c = char(tolower(static_cast<unsigned char>(c)));
    size_t at = head.find("encoding=");
    if (at == std::string::npos) return false;
    // "encoding=" is 9 characters long, and the name with its quotes 7; either kind of quote is
    // accepted, and the case no longer matters after the lowering above.
    return head.compare(at + 9, 7, "\"utf-8\"") == 0 || head.compare(at + 9, 7, "'utf-8'") == 0;
}

} // namespace

std::wstring PhotoDbPath() { return TempFilePath(L"G_PHOTO.mdb"); }

uint64_t FileBytes(const std::wstring &path)
{
    if (path.empty()) return 0;
    WIN32_FILE_ATTRIBUTE_DATA fa;
    // Reads the attributes without opening the file for reading. A result of 0 can also mean a
    // file that is really empty.
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &fa)) return 0;
    if (fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
    // The size comes in two halves: high 1 and low 0 make 4,294,967,296 bytes.
    return (uint64_t(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
}

std::wstring FieldText(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(name);
    switch (v.vt) {
    case VT_BSTR: return v.bstrVal ? v.bstrVal : L"";
    case VT_I4: return std::to_wstring(v.lVal);
    case VT_I8: return std::to_wstring(v.llVal);
    // The fraction is cut off, not rounded: 12.9 becomes "12".
    case VT_R8: return std::to_wstring(static_cast<long long>(v.dblVal));
    default: return L"";
    }
}

long long FieldNumber(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(name);
    switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_I8: return v.llVal;
    case VT_R8: return static_cast<long long>(std::trunc(v.dblVal));
    // wcstoll stops at the first character that is no digit, so "12abc" gives 12 and "abc" gives
    // 0.
    case VT_BSTR: return v.bstrVal ? wcstoll(v.bstrVal, nullptr, 10) : 0;
    default: return 0;
    }
}

uint64_t SumBytes(JETDAO::CDaoDatabase &db, const wchar_t *sql)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, sql, JETDAO::dbReadOnly);
    // A SUM over no rows still returns a row, holding null; that matches none of the types below
    // and leaves 0.
    if (rs.IsEOF()) return 0;
    JETDAO::CDaoVariant v = rs.GetFieldValue(0);
    long long n = 0;
    if (v.vt == VT_I4) n = v.lVal;
    else if (v.vt == VT_I8) n = v.llVal;
    else if (v.vt == VT_R8) n = static_cast<long long>(std::trunc(v.dblVal));
    // A negative sum becomes 0 instead of wrapping to a huge unsigned number.
    return n > 0 ? uint64_t(n) : 0;
}

// When the file cannot be read, text and found keep what they held.
bool ReadDeliveryDocument(const std::wstring &path, const DocEncoding *known, std::wstring &text, DocEncoding &found)
{
    std::vector<uint8_t> b;
    if (!ReadFileBytes(path.c_str(), FILE_SHARE_READ, b)) return false;
    bool utf16Mark = b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    bool utf8Mark = b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
    if (known) found = *known;
    else if (utf16Mark) found = DocEncoding::Utf16;
    else if (utf8Mark || DeclaresUtf8(b)) found = DocEncoding::Utf8;
    else found = DocEncoding::ShiftJis;
    // A mark of another encoding than the expected one still tells how the bytes are written.
    if (utf16Mark) found = DocEncoding::Utf16;
    switch (found) {
    case DocEncoding::Utf16: {
        size_t skip = utf16Mark ? 2 : 0;
        // An odd byte at the end is dropped: 7 bytes with a mark give (7 - 2) / 2 = 2 characters.
        // The low byte comes first, so 42 30 becomes 0x3042.
        text.assign((b.size() - skip) / 2, L'\0');
        for (size_t i = 0; i < text.size(); ++i) text[i] = wchar_t(b[skip + 2 * i] | (b[skip + 2 * i + 1] << 8));
        break;
    }
    case DocEncoding::Utf8:
        // The three mark bytes are skipped, or they would decode to a U+FEFF in front of the
        // declaration.
        if (utf8Mark) DecodeMultiByte(CP_UTF8, b.data() + 3, b.size() - 3, text);
        else DecodeMultiByte(CP_UTF8, b.data(), b.size(), text);
        break;
    case DocEncoding::ShiftJis: DecodeMultiByte(kShiftJisCodePage, b.data(), b.size(), text); break;
    }
    return true;
}

bool WriteDeliveryDocument(const std::wstring &path, const std::wstring &text, DocEncoding encoding)
{
    if (encoding == DocEncoding::Utf8) return ReplaceDeliveryDocumentText(path.c_str(), text, CP_UTF8);
    if (encoding == DocEncoding::ShiftJis) return ReplaceDeliveryDocumentText(path.c_str(), text, kShiftJisCodePage);
    std::vector<uint8_t> b = {0xFF, 0xFE};
    b.reserve(2 + text.size() * 2);
    for (wchar_t c : text) {
        b.push_back(uint8_t(c & 0xFF));
        b.push_back(uint8_t(c >> 8));
    }
    // The text goes into a file beside the document first, so that the document is replaced
    // only by the whole text.
    const std::wstring staged = path + L".utf16";
    // CREATE_ALWAYS also overwrites a staged file left by an earlier run.
    HANDLE h = CreateFileW(staged.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    bool ok = WriteFile(h, b.data(), DWORD(b.size()), &done, nullptr) && done == b.size();
    // The handle must be closed before the move, because it was opened without sharing and would
    // block the rename.
    if (!CloseHandle(h)) ok = false;
    ok = ok && MoveFileExW(staged.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!ok) DeleteFileW(staged.c_str());
    return ok;
}

int ReplaceAllText(std::wstring &text, const std::wstring &from, const std::wstring &to)
{
    if (from.empty()) return 0;
    int count = 0;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text does not loop: "a" to "aa" turns "aba" into "aabaa" with a count of 2. An empty search
    // text would match at every position, hence the early return.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

std::wstring MediumFileName(const std::wstring &stored)
{
    // Either kind of separator counts: "x/y\c:1.jpg" leaves "c:1.jpg", which becomes "c_1.jpg".
    size_t sep = stored.find_last_of(L"\\/");
    std::wstring name = sep == std::wstring::npos ? stored : stored.substr(sep + 1);
    for (wchar_t &c : name)
        if (c < 0x20 || wcschr(L"<>:\"|?*", c)) c = L'_';
    // Also catches a path that ends in a separator, and names made only of dots and spaces.
    if (name.find_first_not_of(L". ") == std::wstring::npos) return L"";
    return name;
}

} // namespace media_out
