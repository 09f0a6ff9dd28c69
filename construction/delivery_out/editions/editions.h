// The delivery-standard editions the library writes: one row per plan flag, from which every
// edition lookup (file names, DTDs, stylesheets, document headers, issuer folders) is derived.
#pragma once
#include <cstddef>
#include <cstdint>

enum class DeliveryIssuer : uint8_t { None, Mlit, Maff, Jh, Metro };

// Which layout of the photo and index writers an edition uses.
enum class EditionKind : uint8_t {
    PhotoOnly,   // 3, 7: PHOTO.XML with a construction block, no index file
    Older,       // 1, 2, 5, 6, 51, 61
    Expressway,  // 8, 90, 111, 801, 802: "Photo_JH.xml" in the place of an index file
    Current,     // 11..30, 62, 70..83, 301..306
    Edition2016, // 511..581
};

enum class IndexRoot : uint8_t { None, Gyomu, Const };  // "gyomudata" (design) / "constdata"

// How the photo file's document type and DTD_version are chosen.
enum class PhotoHeaderKind : uint8_t {
    None,        // declaration only
    Photo02,     // PHOTO02.DTD, "02"
    Photo02N,    // PHOTO02N.DTD, "02_200304"
    Photo03,     // PHOTO03.DTD, "03"
    Photo04,     // PHOTO04.DTD, "04"
    ByInfoEdition,  // by the photo-information edition the caller passes
    Photo05If20,    // 2016 editions: PHOTO05.DTD, "05" when the edition argument is 20
};

// Per-edition choices of the writers that the columns above do not carry.
enum EditionTrait : uint32_t {
    kTraitReadsFolder     = 1u << 0,   // [OPTION] folder is read
    kTraitReadsOthrsData  = 1u << 1,   // othrsData, xml, othrsDataCreateFlag are read
    kTraitReadsCalsMdb    = 1u << 2,   // the support-tool database names the other folders
    kTraitDotFolders      = 1u << 3,   // "./PIC" and "./DRA" in PHOTO.XML
    kTraitJhModern        = 1u << 4,   // 90, 801, 802: contact line, no MIME, 受注者説明文
    kTraitRepPhotoZero    = 1u << 5,   // an empty 代表写真 is written "0"
    kTraitSubmitFreqValue = 1u << 6,   // 提出頻度写真: the stored value or "0"
    kTraitSubmitFreqZero  = 1u << 7,   // 提出頻度写真: always "0"
    kTraitIndexXslByFile  = 1u << 8,   // index stylesheet named after the index file, not its DTD
    kTraitAltPhotoXsl     = 1u << 9,   // photo stylesheets "_4".."_6" instead of "_1".."_3"
    kTraitNoStylesheets   = 1u << 10,  // no stylesheet is delivered (plan flag 8)
    kTraitXsltNoIssuer    = 1u << 11,  // stylesheets directly in P\XSLT (8, 111)
    kTraitDtdTable        = 1u << 12,  // the edition's DTD and stylesheet files are located
                                       // (GetIndexFileAndDtdName and friends answer)
};

enum class EditionEncoding : uint8_t { ShiftJis, Utf8 };

struct DeliveryEdition {
    int nPlanFlag;
    EditionKind kind;
    DeliveryIssuer issuer;
    const wchar_t *pszIndexFile;     // "INDEX_C.XML"; null: no index file
    const wchar_t *pszTempIndexFile; // as the writer creates it in %TEMP%: "index_c.xml"
    const wchar_t *pszIndexDtd;      // named in the index file; located only with kTraitDtdTable
    const wchar_t *pszIndexDtdVersion;  // DTD_version of the index root
    IndexRoot indexRoot;
    const wchar_t *pszPhotoDtd;      // fixed photo DTD of the edition (null: by edition argument)
    PhotoHeaderKind photoHeader;
    EditionEncoding encoding;
    const wchar_t *pszPhotoStandardTag;   // "適用基準", "適用要領", "適用要領基準", or null
    const wchar_t *pszPhotoStandardText;  // the photo file's standard text
    const wchar_t *pszIndexStandardText;  // the index file's 適用要領基準 text (null: none)
    uint32_t traits;
};

// The row of a plan flag, or null for a plan flag the writers do not know (0, 4, 9, 28,
// 31, 76, ...).
const DeliveryEdition *FindDeliveryEdition(int nPlanFlag);
bool EditionHas(int nPlanFlag, uint32_t trait);
// The plan flag's edition is of that kind (false for a plan flag without a row).
bool EditionIsKind(int nPlanFlag, EditionKind kind);

// Every row, in plan-flag order (for tests and for the data files that ship per edition).
const DeliveryEdition *DeliveryEditionRows(size_t *pnCount);

const wchar_t *DeliveryIssuerFolder(DeliveryIssuer issuer);  // "MLIT", ...; L"" for None
const wchar_t *IndexRootElement(IndexRoot root);                 // "gyomudata", "constdata", L""

// Photo DTD and DTD_version the photo file names, from the plan flag and the photo-information
// edition argument; false (both null) when the header carries no document type.
bool GetPhotoHeaderDtd(int nPlanFlag, int nPhotoInfoEdition, const wchar_t **ppszDtd,
                       const wchar_t **ppszVersion);

// All output buffers hold 260 characters and are emptied first.
int GetIndexFileAndDtdName(int nPlanFlag, wchar_t *pszIndexFile, wchar_t *pszIndexDtd);
int GetPhotoDtdName(int nPlanFlag, wchar_t *pszPhotoDtd);
// Index stylesheet file name ("INDE_C05.XSL", "INDEX_EC.XSL"); 0 when there is none.
int GetIndexStylesheetName(int nPlanFlag, wchar_t *pszName);
// Photo stylesheet file name for stylesheet choice 1..3 ("PHOTO05_5.XSL"); 0 otherwise.
int GetPhotoStylesheetName(int nPlanFlag, int nSheet, wchar_t *pszName);

// The edition's DTD and stylesheet paths below the program folder and the temporary index
// file; the stylesheet choice is [OPTION] sheet of the hand-off file.
int GetEditionDtdPaths(int nPlanFlag, wchar_t *pszIndexDtdPath, wchar_t *pszTempIndexFilePath,
                       wchar_t *pszIndexStylesheetPath, wchar_t *pszPhotoDtdPath,
                       wchar_t *pszPhotoStylesheetPath);
// The same with the folders and the choice given (tests, and callers that already hold them).
int GetEditionDtdPathsIn(int nPlanFlag, const wchar_t *pszProgramFolder, const wchar_t *pszTempFolder,
                         int nSheet, wchar_t *pszIndexDtdPath, wchar_t *pszTempIndexFilePath,
                         wchar_t *pszIndexStylesheetPath, wchar_t *pszPhotoDtdPath,
                         wchar_t *pszPhotoStylesheetPath);

constexpr size_t kEditionNameCapacity = 260;
