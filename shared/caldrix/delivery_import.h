// Exports of CALDRIX.DLL: the delivery import.
#pragma once
#include "shared/export.h"

// Plan flag of a finished delivery folder (no trailing backslash), or 0 when no edition is
// recognised; indexName (260 units) receives the name of the last index file listed.
CALDRIX_API int GetPlanFlag(const wchar_t *deliveryFolder, wchar_t *indexName);

// Import preview: "GXTemp" and "G_PHOTO.mdb" of the temporary folder; false on failure.
CALDRIX_API bool KXXmlRead(const wchar_t *deliveryFolder, int planFlag);
// Import into a work folder: the number of photo-information files, -1 on failure.
CALDRIX_API int KXXmlRead2(const wchar_t *deliveryFolder, const wchar_t *workFolder, int option, int planFlag);
