// Exports of CALDRIX.DLL: the photo and index XML writers.
#pragma once
#include "shared/export.h"

// Writes "Photo.xml" and the edition's index file into the user's temporary folder from the
// bookshelf's "VURUD.XML" (full path), "G_PHOTO.mdb" in the temporary folder and the hand-off
// settings. The previous run's two files are removed first. True when both documents were
// written and converted; false (and neither file left behind) when VURUD.XML cannot be read,
// the plan flag has no photo document, the photo database cannot be read or a file cannot be
// created, written or converted. [OPTION] uiSerialNo receives the count of delivered photos
// and extra drawings.
CALDRIX_API bool KXPhotoXmlCreate(const wchar_t *pszZedirXmlPath, int nPlanFlag, int nPhotoInfoEdition);
