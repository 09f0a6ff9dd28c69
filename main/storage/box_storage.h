// Box web storage of a bookshelf, through the outside transfer program. Each call returns a
// negative value on failure.
#pragma once

int BoxDownloadMinimum(const wchar_t *installDir, const wchar_t *dataDir);
int BoxLockAndDownloadNetProf(const wchar_t *installDir, const wchar_t *dataDir);
int BoxUploadNetProfAndUnlock(const wchar_t *installDir, const wchar_t *dataDir);
int BoxUploadAlbum(const wchar_t *installDir, const wchar_t *albumDir, int nAbm);
// Deletes the local album folder, then downloads album nAbm.
int BoxDownloadAlbum(const wchar_t *installDir, const wchar_t *dataDir, int nAbm);
int BoxDownloadFolder(const wchar_t *installDir, const wchar_t *dataDir);
int BoxUploadFolder(const wchar_t *installDir, const wchar_t *dataDir);
