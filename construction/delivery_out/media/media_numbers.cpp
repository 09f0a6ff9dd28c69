// Medium numbers in the index files and the photo file.
#include "shared/caldrix/delivery_media.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "shared/editions/editions.h"
#include "construction/delivery_out/media/anchor_search.h"
#include "construction/delivery_out/media/media_common.h"
#include "construction/records/xml_text.h"
#include "shared/phase_clock.h"
#include <windows.h>
#include <cwchar>
#include <string>

using namespace media_out;

namespace {

const wchar_t kMediaNoOpen[] = L"<メディア番号>";
const wchar_t kMediaNoClose[] = L"</メディア番号>";
const wchar_t kMediaTotalOpen[] = L"<メディア総枚数>";
const wchar_t kMediaTotalClose[] = L"</メディア総枚数>";

std::wstring MediaNoElement(long n) { return kMediaNoOpen + std::to_wstring(n) + kMediaNoClose; }
std::wstring MediaTotalElement(long n) { return kMediaTotalOpen + std::to_wstring(n) + kMediaTotalClose; }

// The index file of a plan flag as the writer leaves it in the temporary folder, and its
// encoding; false for an edition without one.
bool IndexFileOf(int nPlanFlag, const wchar_t **ppszName, DocEncoding *pEncoding)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    if (!e || !e->pszTempIndexFile || !*e->pszTempIndexFile) return false;
    *ppszName = e->pszTempIndexFile;
    *pEncoding = e->encoding == EditionEncoding::Utf8 ? DocEncoding::Utf8 : DocEncoding::ShiftJis;
    return true;
}

bool OpensForUpdate(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

// Reads an index file in its edition's encoding, lets `edit` change the text and writes it
// back the same way; false when the file is missing or cannot be read or written.
template <typename Edit>
bool EditIndexFile(const std::wstring &path, DocEncoding encoding, Edit edit)
{
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES || !OpensForUpdate(path)) return false;
    std::wstring text;
    DocEncoding found;
    if (!ReadDeliveryDocument(path, &encoding, text, found)) return false;
    edit(text);
    return WriteDeliveryDocument(path, text, found);
}

} // namespace

CALDRIX_API int KXmlIndexMediaKaisiNoSet() { return ReadOutputInt(L"OPTION", L"media", 1); }

CALDRIX_API bool KXmlIndexMediaNoSet(int nOrdinal, int nTotal, int nPlanFlag)
{
    const wchar_t *name;
    DocEncoding encoding;
    if (!IndexFileOf(nPlanFlag, &name, &encoding)) return false;
    PhaseClock clock("index file numbers");
    const long first = ReadOutputInt(L"OPTION", L"media", 1);
    const long number = first - 1 + nOrdinal;
    // The file carries 1 as written, later the number the previous medium put in.
    const long carried = number == first ? 1 : number - 1;
    return EditIndexFile(TempFilePath(name), encoding, [&](std::wstring &text) {
        ReplaceAllText(text, MediaNoElement(carried), MediaNoElement(number));
        ReplaceAllText(text, MediaTotalElement(1), MediaTotalElement(nTotal));
    });
}

CALDRIX_API void KXmlIndexMediaTotalNoSet(const wchar_t *pszMediumFolder, int nUsedTotal, int nPlannedTotal,
                                          int nPlanFlag)
{
    const wchar_t *name;
    DocEncoding encoding;
    if (!pszMediumFolder || !IndexFileOf(nPlanFlag, &name, &encoding)) return;
    std::wstring path = std::wstring(pszMediumFolder);
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    EditIndexFile(path + name, encoding, [&](std::wstring &text) {
        ReplaceAllText(text, MediaTotalElement(nPlannedTotal), MediaTotalElement(nUsedTotal));
    });
}

namespace {

// The main program fixes the number of every delivered photo in one photo file, one call per
// photo; the decoded text is kept while the file stays as this library last saw it.
struct PhotoFileCache {
    std::wstring path;
    uint64_t size = 0;
    FILETIME written{};
    std::wstring text;
    DocEncoding encoding = DocEncoding::ShiftJis;
    bool valid = false;
    // Built once the same text has been searched a few times: a file rewritten on every call
    // would pay for an index it never uses.
    AnchorIndex index;
    int searches = 0;
};
constexpr int kSearchesBeforeIndex = 4;
PhotoFileCache g_photoFile;

bool FileStamp(const wchar_t *path, uint64_t *size, FILETIME *written)
{
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &fa)) return false;
    *size = (uint64_t(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
    *written = fa.ftLastWriteTime;
    return true;
}

bool CacheHolds(const wchar_t *path, uint64_t size, const FILETIME &written)
{
    return g_photoFile.valid && _wcsicmp(g_photoFile.path.c_str(), path) == 0 && g_photoFile.size == size &&
           CompareFileTime(&g_photoFile.written, &written) == 0;
}

void Remember(const wchar_t *path, std::wstring &&text, DocEncoding encoding)
{
    g_photoFile.valid = FileStamp(path, &g_photoFile.size, &g_photoFile.written);
    g_photoFile.path = path;
    g_photoFile.text = std::move(text);
    g_photoFile.encoding = encoding;
    g_photoFile.index = AnchorIndex();
    g_photoFile.searches = 0;
}

} // namespace

CALDRIX_API void KXXmlReplace(const wchar_t *pszXmlFile, const wchar_t *pszAnchor, const wchar_t *pszMediaNo)
{
    if (!pszXmlFile) return;
    uint64_t size = 0;
    FILETIME written{};
    PhaseClock stamp("numbers: photo file checked");
    const bool held = FileStamp(pszXmlFile, &size, &written) && CacheHolds(pszXmlFile, size, written);
    stamp.Stop();
    if (!held) {
        PhaseClock reading("numbers: photo file read");
        std::wstring text;
        DocEncoding found;
        g_photoFile.valid = false;
        if (!ReadDeliveryDocument(pszXmlFile, nullptr, text, found)) return;
        Remember(pszXmlFile, std::move(text), found);
    }
    if (!pszAnchor || !*pszAnchor) return;
    std::wstring &text = g_photoFile.text;
    PhaseClock search("numbers: search");
    if (++g_photoFile.searches == kSearchesBeforeIndex) BuildAnchorIndex(text, g_photoFile.index);
    size_t anchor = FindFirstAnchor(text, g_photoFile.index, pszAnchor);
    if (anchor == std::wstring::npos) return;
    size_t open = text.find(kMediaNoOpen, anchor);
    if (open == std::wstring::npos) return;
    size_t valueAt = open + wcslen(kMediaNoOpen);
    size_t close = text.find(kMediaNoClose, valueAt);
    if (close == std::wstring::npos) return;
    std::wstring value = pszMediaNo ? pszMediaNo : L"";
    if (text.compare(valueAt, close - valueAt, value) == 0) return;  // already right: leave the file alone
    search.Stop();
    PhaseClock writing("numbers: photo file written");
    // Only a file that may be opened for writing is changed (asked only when a number differs).
    if (!OpensForUpdate(pszXmlFile)) return;
    std::wstring changed = text;
    changed.replace(valueAt, close - valueAt, value);
    g_photoFile.valid = false;
    if (WriteDeliveryDocument(pszXmlFile, changed, g_photoFile.encoding))
        Remember(pszXmlFile, std::move(changed), g_photoFile.encoding);
}

namespace {

bool FirstMediaNo(const wchar_t *pszIndexFile, XmlTextMode mode, wchar_t *pszMediaNo)
{
    if (!pszIndexFile || !pszMediaNo) return false;
    std::wstring text;
    if (!LoadXmlFileText(pszIndexFile, mode, FILE_SHARE_READ, text)) return false;
    wchar_t *values[15] = {};
    uint16_t count = 0;
    if (!GetXmlTagValues(text.c_str(), L"メディア番号", values, 15, &count) || count == 0) {
        FreeStringArray(values, count);
        return false;
    }
    wcsncpy(pszMediaNo, values[0] ? values[0] : L"", MAX_PATH - 1);
    pszMediaNo[MAX_PATH - 1] = 0;
    FreeStringArray(values, count);
    return true;
}

} // namespace

CALDRIX_API bool KXGetMediaNo(const wchar_t *pszIndexFile, wchar_t *pszMediaNo)
{
    return FirstMediaNo(pszIndexFile, XmlTextMode::Automatic, pszMediaNo);
}

CALDRIX_API bool KXGetMediaNo2407(const wchar_t *pszIndexFile, wchar_t *pszMediaNo)
{
    return FirstMediaNo(pszIndexFile, XmlTextMode::Utf8, pszMediaNo);
}
