// Temporary bodies until the Box web storage is built (PENDING.md).
#include "main/storage/box_storage.h"

// Each storage call does nothing and returns 0, which is not negative, so a caller that tests the
// sign for failure goes on as if the transfer had succeeded.
int BoxDownloadMinimum(const wchar_t *, const wchar_t *) { return 0; }
int BoxLockAndDownloadNetProf(const wchar_t *, const wchar_t *) { return 0; }
int BoxUploadNetProfAndUnlock(const wchar_t *, const wchar_t *) { return 0; }
int BoxUploadAlbum(const wchar_t *, const wchar_t *, int) { return 0; }
int BoxDownloadAlbum(const wchar_t *, const wchar_t *, int) { return 0; }
int BoxDownloadFolder(const wchar_t *, const wchar_t *) { return 0; }
int BoxUploadFolder(const wchar_t *, const wchar_t *) { return 0; }
