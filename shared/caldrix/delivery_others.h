// Exports of CALDRIX.DLL: the other (non-photo) deliverables.
#pragma once
#include "shared/export.h"

// Results of KXOtherFileCopy.
constexpr int KXOTHERCOPY_MEDIUM_FULL = 0;  // call again with the next medium folder
constexpr int KXOTHERCOPY_DONE = 1;         // the run is complete (also: no support-tool database)
constexpr int KXOTHERCOPY_TOO_LARGE = 2;    // a file is larger than a medium can take
constexpr int KXOTHERCOPY_FAILED = -1;      // a registered file is missing, refused or could not be written
constexpr int KXOTHERCOPY_DB_ERROR = -2;    // the support-tool database could not be read
// Copies the other deliverables of the support-tool database onto one medium folder, going on
// where the previous call of the same delivery output stopped; every file lands on the medium
// that KXMediaCountEx of the same output counted it on. nFolder is not used.
CALDRIX_API int KXOtherFileCopy(const wchar_t *pszCalsMdb, const wchar_t *pszMediumFolder, const wchar_t *pszDtdFolder,
                                const wchar_t *pszXslFolder, int nFolder, const wchar_t *pszChoice, int nPlanFlag);

// Media count of a delivery whose other deliverables come first on the media: the number of
// the last medium, -1 when a file does not fit on a medium, 0 when the photo database fails.
// Without a support-tool database, KXMediaCount's result.
CALDRIX_API int KXMediaCountEx(int nMediaSizeMB, int nPlanFlag, int nOutputType, const wchar_t *pszCalsMdb);

// 1 when the support-tool database holds registrations (table XML has a row), else 0.
CALDRIX_API int CheckOthersData(const wchar_t *pszCalsMdb);
// Writes the documents the support tool stored in table XML into the temporary folder; 0 when
// there is no database, 1 when every row was written, -1 when the database or a file failed.
CALDRIX_API int KXOtherXmlCreate(const wchar_t *pszCalsMdb);
