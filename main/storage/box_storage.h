// Box web storage of a bookshelf, through the outside transfer program. Each call returns a
// negative value on failure.
#pragma once

int BoxDownloadMinimum(const wchar_t *installDir, const wchar_t *dataDir);
int BoxLockAndDownloadNetProf(const wchar_t *installDir, const wchar_t *dataDir);
int BoxUploadNetProfAndUnlock(const wchar_t *installDir, const wchar_t *dataDir);
int BoxUploadAlbum(const wchar_t *installDir, const wchar_t *albumDir, int nAbm);
// Downloads album nAbm into its local folder; the old folder is replaced only when the
// download succeeded.
int BoxDownloadAlbum(const wchar_t *installDir, const wchar_t *dataDir, int nAbm);
int BoxDownloadFolder(const wchar_t *installDir, const wchar_t *dataDir);
int BoxUploadFolder(const wchar_t *installDir, const wchar_t *dataDir);

#include <string>
// "\" turned into "/" (the terminator copied; an empty source copies nothing).
void ToForwardSlashes(const wchar_t *src, wchar_t *dst);
std::wstring BoxStoragePath(const wchar_t *path);
// "Boxアプリのアクセスに失敗しました。(code)", no owner.
void ShowBoxAccessError(int code);
