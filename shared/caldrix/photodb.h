// Exports of CALDRIX.DLL for photos: the per-photo information files and the photo database.
// Each family has its own section below; add new declarations at the end of your section.
#pragma once
#include "shared/export.h"
#include "shared/photo_inf.h"
#include <cstddef>
#include <cstdint>

// ---- Per-photo information files, reference drawings, classification -----------------------
#include "shared/caldrix/zedir.h"

// A list of strings handed out by the library: n pointers, each null (item absent) or a
// zero-filled fixed string; the array and every string are fixed blocks of the global heap,
// freed by the caller with GlobalFree (strings first).
typedef wchar_t **GLOBAL_STRING_ARRAY;
constexpr size_t SANKOU_NAME_UNITS = 260;
constexpr size_t SANKOU_TITLE_UNITS = 256;
constexpr size_t SANKOU_RESERVE_UNITS = 512;

// Reading a photo information file (the photo's name with the extension "XML").
CALDRIX_API int KXPhotoInfGet(const wchar_t *pszPath, PHOTO_INF *pInf);
CALDRIX_API int KXPLinkSListGet(const wchar_t *pszPath, TAG_VALUE_LIST *pList);
// Each out buffer holds 255 units; longer values are cut.
CALDRIX_API int SikiriInfGet(const wchar_t *pszPath, wchar_t *psz大分類, wchar_t *psz写真区分, wchar_t *psz工種,
                             wchar_t *psz種別, wchar_t *psz細別);
CALDRIX_API int KXSanKouFileInfoGet(const wchar_t *pszPath, GLOBAL_STRING_ARRAY *ppNames, GLOBAL_STRING_ARRAY *ppTitles,
                                    GLOBAL_STRING_ARRAY *ppReserves);
CALDRIX_API int KXXmlDel(const wchar_t *pszPath);

// Writing items; marks take 32 for "leave alone".
CALDRIX_API int KXPhotoInfSetJacic(const wchar_t *pszPath, const wchar_t *psz大分類, const wchar_t *psz写真区分,
                                   const wchar_t *psz工種, const wchar_t *psz種別, const wchar_t *psz細別,
                                   const wchar_t *pszTitle, const wchar_t *psz工種区分予備, const wchar_t *psz撮影箇所,
                                   const wchar_t *psz撮影年月日, const wchar_t *psz施工管理値,
                                   const wchar_t *psz請負者説明文, uint16_t n代表写真, uint16_t n提出頻度写真);
CALDRIX_API int KXPhotoInfSet(const wchar_t *pszPath, const wchar_t *psz大分類, const wchar_t *psz写真区分,
                              const wchar_t *psz工種, const wchar_t *psz種別, const wchar_t *psz細別);
CALDRIX_API int KXPhotoInfSetNew(const wchar_t *pszPath, int nMode);
CALDRIX_API int KXPhotoInfCnv(const wchar_t *pszPath);

// Single items.
CALDRIX_API bool KXPhotoTitleSet(const wchar_t *pszPath, const wchar_t *pszTitle);
CALDRIX_API bool KXPhotoDateSet(const wchar_t *pszPath, const wchar_t *pszDate);
CALDRIX_API void KXPhotoInfoRename(const wchar_t *pszPath, const wchar_t *pszNewName);
CALDRIX_API int KXCreateXmlInfo(const wchar_t *pszPath, const wchar_t *pszPhotoName);

// Reference-drawing blocks; a drawing is named "_DRA_/" + its file name.
CALDRIX_API int KXSanKouFileInfoSet(const wchar_t *pszPath, const wchar_t *pszName, const wchar_t *pszTitle,
                                    const wchar_t *pszReserve);
CALDRIX_API int KXSanKouFileInfoDel(const wchar_t *pszPath, const wchar_t *pszName);
CALDRIX_API int KXModifySanKouXmlInfo(const wchar_t *pszPath, const wchar_t *pszOldName, const wchar_t *pszNewName);
CALDRIX_API void DeleteAllNewSanKouZuInfo(const wchar_t *pszPath, int bDeleteFiles);


// Classification groups of the photo database "G_PHOTO.mdb" in the user's temporary folder.
// Every array is one fixed, zero-filled global-heap block owned by the caller (GlobalFree:
// drawings, then photos, then groups). The pointers make these records differ from the
// 32-bit layout; they only pass between our own running deliverables.
struct BUNRUI_SANKOUZU {
    wchar_t 参考図ファイル名[81];
    wchar_t 参考図ファイル日本語名[255];
};
struct BUNRUI_PHOTO {
    wchar_t 写真ファイル名[81];
    wchar_t 写真ファイル日本語名[255];
    int32_t nSankouzuCount;
    BUNRUI_SANKOUZU *pSankouzuList;
};
struct BUNRUI_INF {
    wchar_t 写真_大分類[255];
    wchar_t 写真区分[255];
    wchar_t 工種[255];
    wchar_t 種別[255];
    wchar_t 細別[255];
    int32_t nCount;  // list: the record's position; medium: the group's photo count
    int32_t nWork;   // the caller's own use
    BUNRUI_PHOTO *pPhotoList;
};
static_assert(sizeof(BUNRUI_SANKOUZU) == 672);
static_assert(sizeof(BUNRUI_PHOTO) == 672 + 4 + 4 + sizeof(void *));
static_assert(offsetof(BUNRUI_INF, nCount) == 2552 && offsetof(BUNRUI_INF, pPhotoList) == 2560);

// Level 1..4: 写真-大分類 and 写真区分, then 工種, 種別, 細別 as well; level 5: 工種 alone.
CALDRIX_API int KXGetBunruiList(int nLevel, BUNRUI_INF **ppList);
CALDRIX_API int KXGetBunruiInfo(int nLevel, int nMediaNo, BUNRUI_INF **ppList);

// The old album database "PHOT.MDB": photo information files rebuilt from it, and its rows.
CALDRIX_API void KMdbToXml1(const wchar_t *pszDatabase, const wchar_t *pszTarget, const wchar_t *pszPhotoName);
// True when every photo of the database got its file (none when the database cannot be read).
CALDRIX_API bool KMdbToXml2(const wchar_t *pszDatabase, const wchar_t *pszAlbumFolder);
// As KMdbToXml1 for files that were renamed on their way in: the row of pszRowName, links that
// name the photo as pszPhotoName, and drawings named as pszRenames says ("old\0new\0...\0",
// names compared without case; null: none renamed). pfnBeforeWrite (may be null) is called with
// the path of every file before it is written or changed; a file it returns 0 for is left alone.
typedef int (*KMDB_BEFORE_WRITE)(const wchar_t *pszPath, void *pContext);
CALDRIX_API void KMdbToXml1Renamed(const wchar_t *pszDatabase, const wchar_t *pszTarget, const wchar_t *pszRowName,
                                   const wchar_t *pszPhotoName, const wchar_t *pszRenames,
                                   KMDB_BEFORE_WRITE pfnBeforeWrite, void *pContext);
CALDRIX_API bool KMAlbumDefGet(const wchar_t *pszDatabase, int nAlbumNo, const wchar_t *pszIniPath);
CALDRIX_API bool KMPhotNameChange(const wchar_t *pszDatabase, int nUnused, const wchar_t *pszOldName,
                                  const wchar_t *pszNewName);
// An empty name empties the photo table.
CALDRIX_API bool KMPhotDel(const wchar_t *pszDatabase, const wchar_t *pszName);

// ---- Photo database "G_PHOTO.mdb" -----------------------------------------------------------
// Fills one album into "G_PHOTO.mdb" of the temporary folder; returns the serial count after
// the album (nSerial plus the photos written), 0 after a database error. pszAlbumItem (260
// units) receives the album's name; hProgress is the caller's progress-bar control or null.
CALDRIX_API int KMPhotomdb(const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem, int bLocked, int nReserved,
                           int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress);

// Reference-drawing information files (the drawing's path with the extension "xml") and the
// two-way links: <参考図> elements in the photo's file, <写真ファイル名> elements in the
// drawing's. The title, reserve and memo getters fill buffers of SANKOU_INF_VALUE_UNITS units
// (a longer value is cut): every caller hands buffers of that size.
constexpr size_t SANKOU_INF_VALUE_UNITS = 2560;
CALDRIX_API bool KXSankouzuSet(const wchar_t *pszPhotoInf, const wchar_t *pszPhotoName, const wchar_t *pszDrawInf,
                               const wchar_t *pszDrawName);
CALDRIX_API bool KXSankouzuDel(const wchar_t *pszPhotoInf, const wchar_t *pszDrawName);
CALDRIX_API bool KXSLinkPListDel(const wchar_t *pszDrawInf, const wchar_t *pszPhotoName);
// The same, but the drawing's file stays, with its title and reserve, when no photo is left
// (a drawing moved away from the photos it was linked with).
CALDRIX_API bool KXSLinkPListRemove(const wchar_t *pszDrawInf, const wchar_t *pszPhotoName);
CALDRIX_API int KXSLinkPCount(const wchar_t *pszDrawInf);
CALDRIX_API bool KXSLinkPListGet(const wchar_t *pszDrawInf, TAG_VALUE_LIST *pList);
CALDRIX_API int KXSankouzuInfGet(const wchar_t *pszDrawInf, wchar_t *pszTitle, wchar_t *pszReserve);
CALDRIX_API int KXSankouzuInfGet1(const wchar_t *pszDrawInf, wchar_t *pszMemo1, wchar_t *pszMemo2);
CALDRIX_API int KXSankouzuInfSet(const wchar_t *pszDrawInf, const wchar_t *pszTitle, const wchar_t *pszReserve);
CALDRIX_API int KXSankouzuInfSet1(const wchar_t *pszDrawInf, const wchar_t *pszMemo1, const wchar_t *pszMemo2);
// The building-repair fill (plan flags 4 and 31): every frame without a photo information
// file becomes a photo whose メディア番号 is the hierarchy item chosen by the album's
// classification or the last classified frame before it. Same arguments and result as
// KMPhotomdb; 0 when the bookshelf's "ZEVEZEDARAZ.MDB" cannot be copied.
CALDRIX_API int KMPhotomdb4(const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem, int bLocked, int nReserved,
                            int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress);

// The reference-drawing master "PICM.mdb" (full path given). Lists are the caller's arrays
// of entries of PICM_ENTRY_UNITS units, filled from entry 0, at most as many entries as the
// caller's array of that list holds: main classifications, work types of one classification,
// drawings of one classification and work type. The counters count every row.
constexpr size_t PICM_ENTRY_UNITS = 260;
constexpr int PICM_BUNRUI_ENTRIES = 256;
constexpr int PICM_KOUSYU_ENTRIES = 32;
constexpr int PICM_DRAWING_ENTRIES = 16;
CALDRIX_API int KMDBunruiCount(const wchar_t *pszPath);
CALDRIX_API bool KMDBunruiListGet(const wchar_t *pszPath, wchar_t (*pList)[PICM_ENTRY_UNITS]);
CALDRIX_API int KMDKousyuCount(const wchar_t *pszPath, const wchar_t *pszBunrui);
CALDRIX_API bool KMDKousyuListGet(const wchar_t *pszPath, const wchar_t *pszBunrui, wchar_t (*pList)[PICM_ENTRY_UNITS]);
CALDRIX_API int KMDraCount(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu, wchar_t *pszFirst,
                           int nFirstSize);
CALDRIX_API bool KMDraListGet(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu,
                              wchar_t (*pList)[PICM_ENTRY_UNITS]);
CALDRIX_API bool KMDraSet(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu,
                          const wchar_t *pszFile);
CALDRIX_API bool KMDraDel(const wchar_t *pszPath, const wchar_t *pszBunrui, const wchar_t *pszKousyu,
                          const wchar_t *pszFile);

// ---- Photo count listing of an album --------------------------------------------------------
// Writes (creates or empties) a text listing at pszListPath of the album's frames grouped by
// classification: per line the five levels and a count, TAB-separated, CR LF, system code
// page. A profile that cannot be opened leaves the listing empty.
CALDRIX_API void KMGetZedirPhotoNum(const wchar_t *pszAlbumDir, const wchar_t *pszListPath);
