// The DTD and stylesheet files of an edition: their names and where they lie below the
// program folder. The edition table itself is shared/editions.
#pragma once
#include "shared/editions/editions.h"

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
