// The folders of one delivery medium with the index file, PHOTO.XML, their DTDs and
// stylesheets, the edition's file-name tables, and the reduced copies of large photos.
#pragma once
#include <windows.h>

// Index file and index DTD of an edition (260 units each); 0 for an edition without one.
int GetIndexXmlNames(int nPlanFlag, wchar_t *indexFile, wchar_t *indexDtd);
// "PHOTO.XML" and its DTD; 0 for an edition without a photo list.
int GetPhotoXmlNames(int nPlanFlag, wchar_t *photoFile, wchar_t *photoDtd);
// The empty folders of the other deliverables inside a medium folder.
int CreateOtherDataFolders(int nPlanFlag, int bWithOthers, const wchar_t *mediumFolder);
// The DTD issuer's folder name of an edition, or null.
const wchar_t *GetDtdIssuer(int nPlanFlag);
// Prepares one medium: output kind 1 folder (DISK<media + index> below `folder`), 2 the root
// of a removable medium. 0 when it could not be prepared; a message was shown unless the
// edition cannot be delivered at all.
BOOL DoCreateDirectory(int nKind, const wchar_t *folder, int nMediaIndex, int nPlanFlag, int nMediaTotal);
// Makes a JPEG copy of the photo that keeps within `limitKB` (or, when even the strongest
// compression does not, the most compressed copy) and records it in the photo database copy;
// 1 when nothing was needed or the copy was made, 0 when the picture could not be read,
// resized or saved.
BOOL ReducedPhotoSize(HWND owner, int limitKB, const wchar_t *photo, BOOL bXmlOnly);
