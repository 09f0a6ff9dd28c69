// Exports of CALDRIX.DLL: delivery size, media counts, photo copy and media numbers.
#pragma once
#include "shared/export.h"
#include <cstdint>

// ---- Size of a delivery and the media count -----------------------------------------------

// Size of the whole delivery in megabytes, rounded up. Appends "\CALS.mdb" to the folder
// buffer (capacity in characters), which the caller then uses as the support-tool database.
CALDRIX_API unsigned int KMDFileSizeGet(wchar_t *pszFolder, int nCapacity);

// Results of KXMediaCount below 1.
constexpr int KXMEDIACOUNT_DB_ERROR = 0;
constexpr int KXMEDIACOUNT_TOO_LARGE = -1;  // one photo with its drawings exceeds an empty medium
// Output types.
constexpr int KXMEDIA_OUTPUT_FOLDER = 1;
constexpr int KXMEDIA_OUTPUT_REMOVABLE = 2;

// Stores a medium number in every photo row of "G_PHOTO.mdb"; result the number of the last
// medium folder, or a result above.
CALDRIX_API int KXMediaCount(int nMediaSizeMB, int nPlanFlag, int nOutputType);

// ---- Photo and drawing copy to one medium -------------------------------------------------

// Results of KXmlFileCopy.
constexpr int KXFILECOPY_FINISHED = 1;      // the copy list is done
constexpr int KXFILECOPY_NEXT_MEDIUM = 0;   // this medium is finished; call again for the next one
constexpr int KXFILECOPY_TOO_LARGE = 2;     // a photo with its drawings exceeds a medium
constexpr int KXFILECOPY_COPY_FAILED = -1;  // a file could not be delivered; its photo is not counted
constexpr int KXFILECOPY_DB_ERROR = -2;     // the photo database could not be read

// Copies the photos and drawings of one medium; *pnRowsDone is the running row count of the
// delivery (start at 0). nProgressTarget is not used.
CALDRIX_API int KXmlFileCopy(int nProgressTarget, int nMediaSizeMB, const wchar_t *pszMediumFolder,
                             const wchar_t *pszPhotoFolder, int nPhotoType, int *pnRowsDone);

// ---- Media numbers in the index files -----------------------------------------------------

CALDRIX_API int KXmlIndexMediaKaisiNoSet();
CALDRIX_API bool KXmlIndexMediaNoSet(int nOrdinal, int nTotal, int nPlanFlag);
CALDRIX_API void KXmlIndexMediaTotalNoSet(const wchar_t *pszMediumFolder, int nUsedTotal, int nPlannedTotal,
                                          int nPlanFlag);
// Replaces the medium number after the anchor text; the file keeps its own encoding.
CALDRIX_API void KXXmlReplace(const wchar_t *pszXmlFile, const wchar_t *pszAnchor, const wchar_t *pszMediaNo);
// The first <メディア番号> of a delivered index file; the buffer holds 260 characters.
CALDRIX_API bool KXGetMediaNo(const wchar_t *pszIndexFile, wchar_t *pszMediaNo);
CALDRIX_API bool KXGetMediaNo2407(const wchar_t *pszIndexFile, wchar_t *pszMediaNo);

// ---- Media of a delivery being imported ---------------------------------------------------

struct MEDIA_ENTRY {
    int32_t nMediaNo;  // never 0
    int32_t bDone;     // set by the caller once that medium is imported
};
static_assert(sizeof(MEDIA_ENTRY) == 8);
// The list is one block of MEDIA_ENTRY records of the common library (free it with FreePtr).
typedef MEDIA_ENTRY MEDIA_LIST;

CALDRIX_API int KXGetMediaList(MEDIA_LIST **ppList);
// The buffer holds 260 characters.
CALDRIX_API bool KXGetMediaNoFromPIC(const wchar_t *pszPicFolder, wchar_t *pszMediaNo);
CALDRIX_API int KXGetPhotoCount(int nMediaNo);
// Buffers hold 260 characters.
CALDRIX_API unsigned int KXXmlRead3(unsigned int *pnSerial, wchar_t *pszPhotoFile, int nMediaNo,
                                    wchar_t *pszPhotoJapaneseName);
CALDRIX_API int KXXmlRead4(unsigned int nSerial);
