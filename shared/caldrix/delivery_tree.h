// Exports of CALDRIX.DLL: the building-repair folder-tree delivery, its report and the photo stylesheets.
#pragma once
#include "shared/export.h"

// Folder-tree delivery of one medium for plan flag 4 (by the construction hierarchy) or any
// other plan flag (by the photo classification). pszOutputFolder is the chosen folder, or a
// drive ("E:") for removable media; nMediaNo counts from 1; nPhotoType 1 names the photos by
// their delivery names, anything else keeps their own names. 1 when every photo of the medium
// was delivered; 0 when a database error ended the run or something was not delivered (a
// refused or broken hierarchy, a failed copy, the root folder not renamed).
CALDRIX_API int KCreateDirectoryFileCopy(const wchar_t *pszOutputFolder, int nMediaNo, int nPhotoType,
                                         const wchar_t *pszKojiName, int nPlanFlag);

// Fills every "@@@@@" of a shipped photo stylesheet with the index-file path of the edition.
// True also when the edition has no fill (the file is then left alone).
CALDRIX_API bool KXCopyPhotoStyleSheet(const wchar_t *pszSrcPath, const wchar_t *pszDstPath, int nPlanFlag);
// Writes a photo stylesheet of the edition in page layout 1, 2 or 3 (any other: no photo
// list). True without a file for plan flag 4; false for editions without a stylesheet.
CALDRIX_API bool KXCreateStyleSheet(int nPlanFlag, int nLayout, const wchar_t *pszOutPath);

// The building-repair output report "ERROR.TXT" and the authenticity-check list
// "信憑性チェック結果.CSV" in the temporary folder. 1 when "ERROR.TXT" was written.
CALDRIX_API int KXErrInfMake4(const wchar_t *pszZedirXmlPath, int nPlanFlag);
