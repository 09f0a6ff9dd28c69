// Delivery file reading and the name checks of the import.
#include "construction/delivery_in/import_text.h"
#include "shared/editions/editions.h"
#include "construction/records/xml_text.h"
#include "platform/Corvell/corvell.h"
#include "shared/confined_path/confined_path.h"
#include <windows.h>
#include <vector>

namespace delivery_in {

namespace {

// MAX_PATH is 260 and counts the terminating zero, which leaves 259 characters.
constexpr size_t kMaxPathChars = 259;

// Reads the file in one call and fails unless every byte arrived. The open shares reading only, so
// it also fails while another process holds the file open for writing.
bool ReadDeliveryBytes(const std::wstring &path, std::vector<uint8_t> &bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // The limit of 1 GiB keeps the size within the DWORD of ReadFile and the int that the code
    // page conversion takes later.
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart < (1LL << 30);
    if (ok) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        // An empty file succeeds without a read; a read that returns fewer bytes than the size
        // counts as a failure.
        ok = bytes.empty() || (ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    CloseHandle(h);
    return ok;
}

void CutAtZero(std::wstring &text)
{
    size_t z = text.find(L'\0');
    if (z != std::wstring::npos) text.resize(z);
}

// Null means that real message boxes are shown.
ImportMessageSink g_importMessageSink;

} // namespace

bool IsUtf8PlanFlag(int planFlag)
{
    // A plan flag without an edition gives null here and so counts as not UTF-8, which leads
    // CodingOfPlanFlag to Automatic.
    const DeliveryEdition *e = FindDeliveryEdition(planFlag);
    return e && e->encoding == EditionEncoding::Utf8;
}

DeliveryCoding CodingOfPlanFlag(int planFlag)
{
    return IsUtf8PlanFlag(planFlag) ? DeliveryCoding::Utf8 : DeliveryCoding::Automatic;
}

DeliveryRead ReadDeliveryText(const std::wstring &path, DeliveryCoding coding, std::wstring &text)
{
    // Cleared first, so CannotOpen and BadBytes both leave the caller with empty text.
    text.clear();
    std::vector<uint8_t> b;
    if (path.empty() || !ReadDeliveryBytes(path, b)) return DeliveryRead::CannotOpen;
    // The requested coding wins over the mark: with Utf8, a file that starts with FF FE is still
    // decoded as UTF-8.
    if (coding == DeliveryCoding::Utf8) {
        DecodeXmlBytes(b.data(), b.size(), XmlTextMode::Utf8, text);
    } else if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        DecodeXmlBytes(b.data(), b.size(), XmlTextMode::Utf16, text);
    } else if (!b.empty()) {
        // Only the part the searches see is checked: bytes after a zero byte never count.
        size_t n = 0;
        while (n < b.size() && b[n]) ++n;
        // MultiByteToWideChar fails on a length of 0, which would be taken for BadBytes. A file
        // that is empty or starts with a zero byte therefore skips the conversion and gives Ok
        // with empty text.
        if (n) {
            const char *p = reinterpret_cast<const char *>(b.data());
            // The first call only measures; with MB_ERR_INVALID_CHARS it returns 0 on an invalid
            // sequence, so text is not resized until the bytes are known to convert.
            int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, p, int(n), nullptr, 0);
            if (units <= 0) return DeliveryRead::BadBytes;
            text.resize(size_t(units));
            MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, p, int(n), text.data(), units);
        }
    }
    CutAtZero(text);
    return DeliveryRead::Ok;
}

// Callers must expect an empty result: a folder of 250 characters and a name of 8 make 259 and
// pass, a name of 9 does not. ReadDeliveryText answers an empty path with CannotOpen.
std::wstring DeliveryPath(const std::wstring &folder, const std::wstring &name)
{
    std::wstring p = folder + L"\\" + name;
    return p.size() <= kMaxPathChars ? p : std::wstring();
}

bool IsPlainFileName(const std::wstring &name)
{
    // One component only, and no trailing dot or blank: the file system drops them, so the
    // name would stand for another file.
    if (name.empty() || name.find_first_of(L"\\/") != std::wstring::npos) return false;
    // back() needs a non-empty string, so the test for an empty name has to come first.
    if (name.back() == L'.' || name.back() == L' ') return false;
    return IsConfinedName(name);
}

std::wstring NameStem(const std::wstring &name)
{
    // The last dot counts: "a.b.jpg" gives "a.b", and ".jpg" gives an empty stem.
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring CompactShootingDate(const std::wstring &date)
{
    bool separated = date.find_first_of(L"-/") != std::wstring::npos;
    std::wstring out;
    size_t start = 0;
    int part = 0;
    // The bound includes size() so that a trailing separator yields one last empty piece; substr
    // accepts that position.
    while (start <= date.size()) {
        size_t end = date.find_first_of(L"-/", start);
        std::wstring piece = date.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // The first piece is never padded. For "2016/1/5" the pieces are "2016", "01" and "05"; a
        // date without separators has one piece and comes back unchanged.
        if (separated && part > 0 && piece.size() == 1 && iswdigit(piece[0])) piece = L"0" + piece;
        out += piece;
        if (end == std::wstring::npos) break;
        start = end + 1;
        ++part;
    }
    return out;
}

// Stops at the first character that is not a digit, so "12a" is 12 and "-5" is 0. Values too large
// for 32 bits become 0xFFFFFFFF.
unsigned long ParseSerialNumber(const std::wstring &text)
{
    size_t i = 0;
    while (i < text.size() && iswspace(text[i])) ++i;
    unsigned long long v = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        v = v * 10 + unsigned(text[i] - L'0');
        // Tested after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
        // cannot overflow its 64 bits.
        if (v > 0xFFFFFFFFull) return 0xFFFFFFFFul;
    }
    return static_cast<unsigned long>(v);
}

void SetImportMessageSink(ImportMessageSink sink) { g_importMessageSink = sink; }

bool ImportMessagesRecorded() { return g_importMessageSink != nullptr; }

void ShowImportMessage(const std::wstring &text, unsigned type)
{
    // The recorder gets the type unchanged and replaces the box, so nothing waits for a user.
    if (g_importMessageSink) {
        g_importMessageSink(text.c_str(), type);
        return;
    }
    // The system's own boxes, with the caption the program set; an information box when the
    // caller asks for one, else the import's refusals are errors.
    const unsigned extra = type & ~unsigned(MB_ICONMASK);
    // The icon bits only choose between the two boxes; the remaining bits are passed on. The
    // default type 0 has no icon and so gives an error box.
    if ((type & MB_ICONMASK) == MB_ICONINFORMATION) DispInformation3(GetFocus(), nullptr, text.c_str(), nullptr, extra);
    else DispErrorMessage3(GetFocus(), nullptr, text.c_str(), nullptr, extra);
}

namespace {

size_t SkipBlanks(const std::wstring &t, size_t i)
{
    while (i < t.size() && (t[i] == L' ' || t[i] == L'\t' || t[i] == L'\r' || t[i] == L'\n' || t[i] == 0xFEFF)) ++i;
    return i;
}

} // namespace

// A quick check for one matching end tag, without pairing the elements between; ShapeOfXmlDocument
// does that. The end tag must be written exactly as "</name>", and a self-closing first element
// gives false.
bool HoldsClosedRootElement(const std::wstring &text)
{
    // Past the declaration, the document type and comments to the first element.
    size_t i = SkipBlanks(text, 0);
    for (;;) {
        // Comments come before the "<!" case, which they would match too, because a comment may
        // hold ">" before its real end. The index may equal the text size here, which compare
        // accepts.
        if (text.compare(i, 4, L"<!--") == 0) {
            size_t e = text.find(L"-->", i + 4);
            if (e == std::wstring::npos) return false;
            i = SkipBlanks(text, e + 3);
        } else if (text.compare(i, 2, L"<?") == 0 || text.compare(i, 2, L"<!") == 0) {
            size_t e = text.find(L'>', i + 2);
            if (e == std::wstring::npos) return false;
            i = SkipBlanks(text, e + 1);
        } else {
            break;
        }
    }
    if (i >= text.size() || text[i] != L'<') return false;
    size_t n = i + 1;
    while (n < text.size() && text[n] != L'>' && text[n] != L'/' && text[n] != L' ' && text[n] != L'\t' &&
           text[n] != L'\r' && text[n] != L'\n')
        ++n;
    // Rejects an empty name, as when the first tag is an end tag, and a start tag that the text
    // ends in.
    if (n == i + 1 || n >= text.size()) return false;
    const std::wstring end = L"</" + text.substr(i + 1, n - i - 1) + L">";
    const size_t at = text.rfind(end);
    return at != std::wstring::npos && at > i;
}

// Keeps a stack of open names. "<a><b></b></a>" is Whole with root "a", "<a><b></a>" is Broken at
// "</a>", and "<a><b></b>" is Cut because "a" stays open. "<a/><b/>" is Whole, but root stays
// empty.
XmlShape ShapeOfXmlDocument(const std::wstring &text, std::wstring *root)
{
    std::vector<std::wstring> open;
    bool closed = false;  // an element was closed
    int outermost = 0;    // elements begun at the top level
    std::wstring first;
    if (root) root->clear();
    const size_t n = text.size();
    for (size_t i = text.find(L'<'); i != std::wstring::npos; i = text.find(L'<', i)) {
        // Comments, sections of character data and processing instructions stand alone.
        struct Skip {
            const wchar_t *open, *close;
        };
        // These are skipped by their own end marks, since quotes, brackets or ">" inside them
        // would mislead the tag scan below.
        static constexpr Skip kSkips[] = {{L"<!--", L"-->"}, {L"<![CDATA[", L"]]>"}, {L"<?", L"?>"}};
        bool skipped = false;
        for (const Skip &k : kSkips) {
            if (text.compare(i, wcslen(k.open), k.open) != 0) continue;
            const size_t e = text.find(k.close, i + wcslen(k.open));
            if (e == std::wstring::npos) return XmlShape::Cut;
            i = e + wcslen(k.close);
            skipped = true;
            break;
        }
        if (skipped) continue;
        // A tag, or a declaration such as the document type with its internal subset; its end
        // is the first ">" outside quotes and brackets.
        size_t j = i + 1;
        wchar_t quote = 0;
        // Brackets matter for a document type such as "<!DOCTYPE a [<!ELEMENT a ANY>]>", whose
        // inner ">" is not the end. Quotes do the same for "<a t='x>y'>".
        int brackets = 0;
        for (; j < n; ++j) {
            const wchar_t c = text[j];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == L'"' || c == L'\'') {
                quote = c;
            } else if (c == L'[') {
                ++brackets;
            } else if (c == L']') {
                --brackets;
            } else if (c == L'>' && brackets <= 0) {
                break;
            }
        }
        if (j >= n) return XmlShape::Cut;
        const std::wstring tag = text.substr(i + 1, j - i - 1);
        // Moved past the tag before any continue below, so that every round makes progress.
        i = j + 1;
        if (tag.empty()) return XmlShape::Broken;
        if (tag[0] == L'!') continue;
        auto nameOf = [](const std::wstring &t, size_t from) {
            size_t e = from;
            while (e < t.size() && t[e] != L' ' && t[e] != L'\t' && t[e] != L'\r' && t[e] != L'\n' && t[e] != L'/') ++e;
            return t.substr(from, e - from);
        };
        if (tag[0] == L'/') {
            // Covers an end tag with nothing open as well as a wrong name. The name ends at a
            // blank, so "</a >" still closes "a".
            if (open.empty() || nameOf(tag, 1) != open.back()) return XmlShape::Broken;
            open.pop_back();
            closed = true;
            continue;
        }
        const std::wstring name = nameOf(tag, 0);
        if (name.empty()) return XmlShape::Broken;
        // The count rises only while nothing is open, so nested elements leave it alone and the
        // first outermost name is kept.
        if (open.empty() && outermost++ == 0) first = name;
        if (tag.back() == L'/') closed = true;
        else open.push_back(name);
    }
    // Text without any element, empty text included, also ends up here as Cut.
    if (!closed || !open.empty()) return XmlShape::Cut;
    if (root && outermost == 1) *root = first;
    return XmlShape::Whole;
}

int RefuseBrokenDocument(const std::wstring &path)
{
    ShowImportMessage(L"「" + path + L"」\n\n の内容が壊れています（タグの対応が取れていません）。処理を中止します。 ");
    return -1;
}

int RefuseForeignRoot(const std::wstring &path, const std::wstring &root)
{
    ShowImportMessage(L"「" + path + L"」\n\n の内容が索引ファイルの形ではありません（全体が <" + root +
                      L"> で囲まれていません）。処理を中止します。 ");
    return -1;
}

int RefuseCutDocument(const std::wstring &path)
{
    ShowImportMessage(L"「" + path + L"」\n\n の内容が途中で終わっています（終わりのタグがありません）。処理を中止します。 ");
    return -1;
}

} // namespace delivery_in
