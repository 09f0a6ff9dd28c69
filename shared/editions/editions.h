// The delivery-standard editions of the whole system: one row per plan flag, from which every
// edition fact is derived (file names, DTDs, stylesheets, document headers, issuer folders,
// the photo-information edition, the groups the listings, the wizards and the hierarchy
// tools choose by). The construction library, the main program and the companion programs
// all ask here.
#pragma once
#include <cstddef>
#include <cstdint>

enum class DeliveryIssuer : uint8_t { None, Mlit, Maff, Jh, Metro };

// Which layout of the photo and index writers an edition uses; the last three kinds are the
// standards whose bookshelves deliver no files of ours.
enum class EditionKind : uint8_t {
    PhotoOnly,        // 3, 7: PHOTO.XML with a construction block, no index file
    Older,            // 1, 2, 5, 6, 51, 61
    Expressway,       // 8, 90, 111, 801, 802: "Photo_JH.xml" in the place of an index file
    Current,          // 11..30, 62, 70..83, 301..306
    Edition2016,      // 511..581
    Building,         // 4, 28, 31: building works, sorted by the building master
    GeneralCivil,     // 9: general civil works
    GeneralBuilding,  // 76: general building works, sorted by the general building master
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

// Per-edition choices that the columns do not carry.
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
    kTraitExportIndexPages = 1u << 13, // the export wizard offers the index-file options
    kTraitNoEditionChoice = 1u << 14,  // no edition-choice page of the registration wizard
                                       // offers it (111: only older bookshelves carry it)
    kTraitInfoGeneralMaster = 1u << 15,  // a building works standard whose first hierarchy the
                                         // hierarchy information program takes from the general
                                         // building master (28)
    kTraitNewPhotoDate    = 1u << 16,  // a photo put into an album gets its shooting date
                                       // written into its photo information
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
    int nPhotoInfoEdition;  // the PHOTO_INFO_EDITION group of the main program (0: none)
    int nWizardFirstPage;   // first input page of the registration wizard
};

// The row of a plan flag the writers deliver, or null for one they do not know (0, 4, 9, 28,
// 31, 76, ...).
const DeliveryEdition *FindDeliveryEdition(int nPlanFlag);
// The row of any plan flag the system knows, delivered or not (4, 9, 28, 31 and 76 too).
const DeliveryEdition *FindEditionRow(int nPlanFlag);
// The row of a delivered edition whose DTD and stylesheet files are located (kTraitDtdTable).
const DeliveryEdition *FindLocatedEdition(int nPlanFlag);
bool EditionHas(int nPlanFlag, uint32_t trait);
// The plan flag's edition is of that kind (false for a plan flag without a row).
bool EditionIsKind(int nPlanFlag, EditionKind kind);

// The master a hierarchy program offers beside the other constructions and searches: the
// classification and work-type masters, the building master or the general building master.
enum class SortingMaster : uint8_t { WorkTypes, Building, GeneralBuilding };
// The hierarchy tool, which sorts an existing bookshelf: by the kind of its edition.
SortingMaster HierarchyToolMaster(int nPlanFlag);
// The hierarchy information program, which makes the first hierarchy of a new bookshelf: as
// the tool, except for the standards that start from the general building master.
SortingMaster HierarchyInfoMaster(int nPlanFlag);

// Every delivered row, in plan-flag order (for tests and for the data files that ship per
// edition).
const DeliveryEdition *DeliveryEditionRows(size_t *pnCount);

const wchar_t *DeliveryIssuerFolder(DeliveryIssuer issuer);  // "MLIT", ...; L"" for None
const wchar_t *IndexRootElement(IndexRoot root);                 // "gyomudata", "constdata", L""

// Groups of plan flags that several tables of the system are keyed by, as bits: a plan flag
// is in a set of groups when it is in any of them.
enum EditionGroup : uint32_t {
    kGroupDesign           = 1u << 0,  // design work (業務): the "gyomudata" editions
    kGroupConstruction     = 1u << 1,  // construction works (工事): the "constdata" editions
    kGroupPhotoOnly        = 1u << 2,  // 3, 7
    kGroupDesign2016       = 1u << 3,  // 511, 521, 531
    kGroupConstruction2016 = 1u << 4,  // 561, 571, 581
    kGroupNexcoModern      = 1u << 5,  // 90, 801, 802
    kGroupMetroDesign      = 1u << 6,  // 301..303
    kGroupMetroConstruction = 1u << 7, // 304..306
    kGroupBuilding         = 1u << 8,  // 4, 28, 31
    kGroupGeneral          = 1u << 9,  // 9, 76
};
bool InEditionGroups(int nPlanFlag, uint32_t groups);
bool EditionInGroups(const DeliveryEdition &e, uint32_t groups);

// The photo-information edition of a plan flag (PHOTO_INFO_EDITION of the main program; 0
// for none).
int PhotoInfoEditionOf(int nPlanFlag);
// The standard texts of a plan flag's delivered files: the index file's 適用要領基準 (or the
// expressway photo rules' 適用要領) and the photo file's standard element; null for a plan flag
// without one. Every program that names a standard's text takes it from here.
const wchar_t *IndexStandardText(int nPlanFlag);
const wchar_t *PhotoStandardText(int nPlanFlag);
// The delivery standard's name as the export and the import wizard show it (one name for both);
// empty for a plan flag without one.
const wchar_t *GuidelineName(int nPlanFlag);
// The first input page of the registration wizard for a plan flag; 0 for one it does not know.
int WizardFirstPageOf(int nPlanFlag);
// The plan flags that the registration wizard's edition-choice page of an issuer and kind of
// work offers (kGroupDesign or kGroupConstruction; DeliveryIssuer::Jh and Metro take both).
bool WizardChoiceOffers(DeliveryIssuer issuer, uint32_t work, int nPlanFlag);

// Photo DTD and DTD_version the photo file names, from the plan flag and the photo-information
// edition argument; false (both null) when the header carries no document type.
bool GetPhotoHeaderDtd(int nPlanFlag, int nPhotoInfoEdition, const wchar_t **ppszDtd,
                       const wchar_t **ppszVersion);

// All output buffers hold 260 characters and are emptied first.
int GetIndexFileAndDtdName(int nPlanFlag, wchar_t *pszIndexFile, wchar_t *pszIndexDtd);
int GetPhotoDtdName(int nPlanFlag, wchar_t *pszPhotoDtd);

constexpr size_t kEditionNameCapacity = 260;
// Copies a name into a buffer of kEditionNameCapacity, cut to fit; a null name empties it.
void CopyEditionName(wchar_t *pszDst, const wchar_t *pszSrc);
