// Edition of a finished delivery from its DTD copies, their version comments and the index
// file's applicable standard.
#include "shared/caldrix/delivery_import.h"
#include "construction/delivery_in/import_text.h"
#include "construction/records/xml_text.h"
#include "shared/editions/editions.h"
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>

using namespace delivery_in;

namespace {

// Works out the plan flag of a delivery folder by looking up the names of its entries in a table
// of DTD files. A table row either fixes the flag or names the evidence to read: the applicable
// standard in an index file, a version comment in a DTD copy, or both in turn. GetPlanFlag walks
// the folder, PlanFlagOfRow weighs the evidence of a row and PlanFlagFromComment scans the DTD
// bytes. Zero means undecided throughout, and a folder without a known index file gives zero
// whatever its DTD files say.
struct PlanText {
    const wchar_t *text;
    int planFlag;
};

enum class Evidence : uint8_t {
    None,           // the DTD name alone decides
    Comment,        // version comment in the DTD copy
    IndexStandard,  // the index file's applicable standard, else the comment when the row has one
};

// The evidence kind tells which fields count; the others are null or 0. The standards and comments
// are pointers into the constant arrays below, each followed by its count.
struct DtdRow {
    const wchar_t *dtd;             // entry name in the delivery folder
    Evidence evidence;
    int fixedFlag;                  // Evidence::None
    const wchar_t *indexFile;       // Evidence::IndexStandard
    const int *standards;           // plan flags told by their index standard (the edition table's text)
    size_t nStandards;
    int otherStandard;              // plan flag for any other or missing standard (0 none)
    const wchar_t *commentFile;     // DTD read for the comment
    const PlanText *comments;
    size_t nComments;
};

// These texts are searched for exactly, blanks and letter case included, so the differing blanks
// before the closing marks in the tables below matter.
constexpr PlanText kD03[] = {{L"<!-- INDE_D03.DTD / 2004/06 -->", 11}, {L"<!-- INDE_D03.DTD / 2005/04 -->", 70}};
constexpr int kD04Std[] = {301, 19, 511};
constexpr PlanText kD04[] = {{L"INDE_D04.DTD / 2008/05", 16}, {L"INDE_D04.DTD / 2011/03", 80}};
constexpr int kC04Std[] = {304};
constexpr PlanText kC04[] = {{L"INDE_C04.DTD / 2008/05", 25}, {L"INDE_C04.DTD / 2011/03", 81}};
constexpr int kED03Std[] = {302};
// Flag 302 can be reached by the index standard or, when that does not match, by the third
// comment.
constexpr PlanText kED03[] = {{L"<!-- IND_ED03.DTD / 2004/06 -->", 12},
                              {L"<!-- IND_ED03.DTD / 2005/04 -->", 71},
                              {L"<!-- IND_ED03.DTD / 2009/04 -->", 302}};
constexpr PlanText kMD01[] = {{L"<!-- IND_MD01.DTD / 2004/03-->", 13}, {L"<!-- IND_MD01.DTD / 2005/04-->", 72}};
constexpr PlanText kC03[] = {{L"<!--INDE_C03.DTD / 2004/06 -->", 21}, {L"<!--INDE_C03.DTD / 2005/04 -->", 73}};
constexpr int kEC03Std[] = {305};
constexpr PlanText kEC03[] = {{L"<!--IND_EC03.DTD / 2004/06 -->", 22}, {L"<!--IND_EC03.DTD / 2005/04 -->", 74}};
constexpr PlanText kMC01[] = {{L"<!--IND_MC01.DTD / 2004/03-->", 23}, {L"<!--IND_MC01.DTD / 2005/04-->", 75}};
constexpr int kMD02Std[] = {303};
constexpr PlanText kMD02[] = {{L"<!-- IND_MD02.DTD / 2006/03 -->", 14},
                              {L"<!-- IND_MD02.DTD / 2007/04 -->", 15},
                              {L"<!-- IND_MD02.DTD / 2009/04 -->", 303}};
constexpr int kMC02Std[] = {306};
constexpr PlanText kMC02[] = {{L"<!--IND_MC02.DTD / 2006/03 -->", 24}, {L"<!--IND_MC02.DTD / 2007/04 -->", 62}};
constexpr int kC05Std[] = {26, 30, 561};
constexpr int kEC05Std[] = {27, 571};
constexpr int kED04Std[] = {521};
constexpr PlanText kED04[] = {{L"<!-- IND_ED04.DTD / 2010/09 -->", 17}, {L"<!-- IND_ED04.DTD / 2013/03 -->", 82}};
constexpr int kMD03Std[] = {83, 531};
constexpr int kMC03Std[] = {29, 581};
constexpr int kJH4Std[] = {90, 801, 802};

// Expands to two initializers, the array and its length, and so fills a pointer field and the
// count field after it.
#define TEXTS(a) a, sizeof(a) / sizeof(a[0])
// FindDtdRow returns the first row with a matching name, so a DTD name should appear once. Rows
// with neither comments nor a fallback flag, such as INDE_C05.DTD, stay undecided when the index
// standard is not recognized. IND_MD03.DTD gives 18 in that case.
constexpr DtdRow kDtdRows[] = {
    {L"INDE_D02.DTD", Evidence::None, 1, nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
    {L"INDE_C02.DTD", Evidence::None, 2, nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
    {L"INDED02N.DTD", Evidence::None, 5, nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
    {L"INDEC02N.DTD", Evidence::None, 6, nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
    {L"PHOT_JH1.DTD", Evidence::None, 8, nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
    {L"INDEC01N.DTD", Evidence::None, 61, nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
    {L"INDE_D03.DTD", Evidence::Comment, 0, nullptr, nullptr, 0, 0, L"INDE_D03.DTD", TEXTS(kD03)},
    {L"INDE_D04.DTD", Evidence::IndexStandard, 0, L"INDEX_D.XML", TEXTS(kD04Std), 0, L"INDE_D04.DTD", TEXTS(kD04)},
    {L"INDE_C04.DTD", Evidence::IndexStandard, 0, L"INDEX_C.XML", TEXTS(kC04Std), 0, L"INDE_C04.DTD", TEXTS(kC04)},
    {L"IND_ED03.DTD", Evidence::IndexStandard, 0, L"INDEX_ED.XML", TEXTS(kED03Std), 0, L"IND_ED03.DTD", TEXTS(kED03)},
    {L"IND_MD01.DTD", Evidence::Comment, 0, nullptr, nullptr, 0, 0, L"IND_MD01.DTD", TEXTS(kMD01)},
    {L"INDE_C03.DTD", Evidence::Comment, 0, nullptr, nullptr, 0, 0, L"INDE_C03.DTD", TEXTS(kC03)},
    {L"IND_EC03.DTD", Evidence::IndexStandard, 0, L"INDEX_EC.XML", TEXTS(kEC03Std), 0, L"IND_EC03.DTD", TEXTS(kEC03)},
    {L"INDE_C01.DTD", Evidence::IndexStandard, 0, L"INDEX_EC.XML", TEXTS(kEC03Std), 0, L"IND_EC03.DTD", TEXTS(kEC03)},
    {L"IND_MC01.DTD", Evidence::Comment, 0, nullptr, nullptr, 0, 0, L"IND_MC01.DTD", TEXTS(kMC01)},
    {L"IND_MD02.DTD", Evidence::IndexStandard, 0, L"INDEX_MD.XML", TEXTS(kMD02Std), 0, L"IND_MD02.DTD", TEXTS(kMD02)},
    {L"IND_MC02.DTD", Evidence::IndexStandard, 0, L"INDEX_MC.XML", TEXTS(kMC02Std), 0, L"IND_MC02.DTD", TEXTS(kMC02)},
    {L"INDE_C05.DTD", Evidence::IndexStandard, 0, L"INDEX_C.XML", TEXTS(kC05Std), 0, nullptr, nullptr, 0},
    {L"IND_EC05.DTD", Evidence::IndexStandard, 0, L"INDEX_EC.XML", TEXTS(kEC05Std), 0, nullptr, nullptr, 0},
    {L"IND_ED04.DTD", Evidence::IndexStandard, 0, L"INDEX_ED.XML", TEXTS(kED04Std), 0, L"IND_ED04.DTD", TEXTS(kED04)},
    {L"IND_MD03.DTD", Evidence::IndexStandard, 0, L"INDEX_MD.XML", TEXTS(kMD03Std), 18, nullptr, nullptr, 0},
    {L"IND_MC03.DTD", Evidence::IndexStandard, 0, L"INDEX_MC.XML", TEXTS(kMC03Std), 0, nullptr, nullptr, 0},
    {L"PHOT_JH4.DTD", Evidence::IndexStandard, 0, L"PHOTO_JH.XML", TEXTS(kJH4Std), 0, nullptr, nullptr, 0},
};
#undef TEXTS

// Finding one of these names is what makes GetPlanFlag accept the folder. The comparison ignores
// case, so the mixed spelling here has no effect.
constexpr const wchar_t *kIndexFileNames[] = {L"index_d.xml", L"index_ed.xml", L"index_md.xml", L"index_c.xml",
                                              L"index_ec.xml", L"index_mc.xml", L"PHOTO_JH.XML"};
// The longest fixed name a detection opens in the folder.
constexpr size_t kLongestFixedName = 12;

// Ignores case, as Windows file names do. The result points into the constant table and is null
// for a name that is not a known DTD.
const DtdRow *FindDtdRow(const wchar_t *name)
{
    for (const DtdRow &r : kDtdRows)
        if (_wcsicmp(r.dtd, name) == 0) return &r;
    return nullptr;
}

bool IsIndexFileName(const wchar_t *name)
{
    for (const wchar_t *n : kIndexFileNames)
        if (_wcsicmp(n, name) == 0) return true;
    return false;
}

// Returns the flag of the first listed comment that occurs in the DTD, or 0 when the row has no
// comment file, the file cannot be opened or no comment is found.
int PlanFlagFromComment(const std::wstring &folder, const DtdRow &row)
{
    if (!row.commentFile) return 0;
    std::wstring path = DeliveryPath(folder, row.commentFile);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    std::string bytes;
    LARGE_INTEGER size{};
    // The bound of 268435456 bytes keeps the size within the DWORD that ReadFile takes. A file of
    // that size or more is left unread and ends as 0.
    if (GetFileSizeEx(h, &size) && size.QuadPart < (1LL << 28)) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        if (!bytes.empty() && !ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr)) got = 0;
        // Shrinks the buffer to what was really read, so a failed read leaves no bytes and finds
        // no comment.
        bytes.resize(got);
    }
    CloseHandle(h);
    // The bytes FF FE at the start mark little-endian UTF-16. Without them the file is searched
    // byte by byte.
    const bool utf16 = bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE;
    std::wstring wide;
    // Joins two bytes with the low one first, from behind the mark: 3C 00 becomes 003C, the
    // character that opens a comment. An odd byte at the end is dropped.
    if (utf16)
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) wide += wchar_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    // Table order decides when a file holds more than one of the comments.
    for (size_t i = 0; i < row.nComments; ++i) {
        const wchar_t *c = row.comments[i].text;
        bool found;
        if (utf16) {
            found = wide.find(c) != std::wstring::npos;
        } else {
            // Narrowing lets the comment be found in a file of any coding that keeps ASCII
            // characters as single bytes.
            std::string narrow;
            for (const wchar_t *p = c; *p; ++p) narrow += char(*p);  // the comments are plain ASCII
            found = bytes.find(narrow) != std::string::npos;
        }
        if (found) return row.comments[i].planFlag;
    }
    return 0;
}

// For index evidence the order is the listed standards, then the fixed fallback flag, then the DTD
// comment. The first that gives a flag wins.
int PlanFlagOfRow(const std::wstring &folder, const DtdRow &row)
{
    switch (row.evidence) {
    case Evidence::None: return row.fixedFlag;
    case Evidence::Comment: return PlanFlagFromComment(folder, row);
    case Evidence::IndexStandard: break;
    }
    // PHOTO_JH.XML differs from the other index files in two ways: it is read as UTF-8, and its
    // standard stands in 適用要領 instead of 適用要領基準.
    const bool expressway = _wcsicmp(row.indexFile, L"PHOTO_JH.XML") == 0;
    std::wstring text, standard;
    if (ReadDeliveryText(DeliveryPath(folder, row.indexFile),
                         expressway ? DeliveryCoding::Utf8 : DeliveryCoding::Automatic, text) == DeliveryRead::Ok &&
        GetXmlFirstValue(text.c_str(), expressway ? L"適用要領" : L"適用要領基準", standard)) {
        for (size_t i = 0; i < row.nStandards; ++i) {
            // The whole text has to match, not a part of it. A flag for which the edition table
            // gives no text is passed over.
            const wchar_t *text = IndexStandardText(row.standards[i]);
            if (text && standard == text) return row.standards[i];
        }
    }
    // A fallback flag ends the search here, so a row that has one does not reach the comment scan.
    if (row.otherStandard) return row.otherStandard;
    return PlanFlagFromComment(folder, row);
}

} // namespace

// Returns 0 for a null or empty folder, a folder that cannot be listed, one without a known index
// file, or one whose DTD files decide nothing. The buffer behind indexName may be null; otherwise
// it must hold 260 characters, and it is written just when an index file was seen, even if the
// flag is 0.
CALDRIX_API int GetPlanFlag(const wchar_t *deliveryFolder, wchar_t *indexName)
{
    if (!deliveryFolder || !*deliveryFolder) return 0;
    // The longest folder that passes the check below has 246 characters: 246 + 1 for the separator
    // + 12 for the file name is 259, the Windows limit without the closing zero.
    const std::wstring folder = deliveryFolder;
    // Every file of the detection must be reachable by its complete path.
    if (folder.size() + 1 + kLongestFixedName > 259) return 0;

    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    int planFlag = 0;
    bool sawIndex = false;
    std::wstring lastIndex;
    // The loop runs through the whole folder, since index and DTD files can come in any order. A
    // later DTD that gives a flag replaces an earlier one, while one that gives 0 leaves it: 1
    // followed by 0 stays 1, and 1 followed by 16 becomes 16.
    do {
        if (IsIndexFileName(fd.cFileName)) {
            // Keeps the spelling found on disk, not that of the table. With several index files
            // the last one listed is reported.
            lastIndex = fd.cFileName;
            sawIndex = true;
        }
        if (const DtdRow *row = FindDtdRow(fd.cFileName))
            if (int f = PlanFlagOfRow(folder, *row)) planFlag = f;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    if (!sawIndex) return 0;
    // With _TRUNCATE a name that is too long is cut and still ended by a zero.
    if (indexName) wcsncpy_s(indexName, 260, lastIndex.c_str(), _TRUNCATE);
    return planFlag;
}
