// Box web storage of a bookshelf: every transfer is a run of the outside program
// "Cloventa.exe" of the program folder with a verb, the bookshelf's GUID and a path; a
// negative exit code is a failure, and so is a program that could not be started.
#include "main/storage/box_storage.h"

#include <cwchar>
#include <string>

#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/message_boxes.h"
#include "main/storage/bookshelf_profile.h"
#include "platform/Corvell/corvell.h"

namespace {

std::wstring Guid()
{
    wchar_t guid[33] = L"";
    GetPrivateProfileStringW(BKSPROF_COMMON, L"GUID", L"", guid, 33, g.szBksProf);
    return guid;
}

std::wstring Quoted(const std::wstring &s) { return L" \"" + s + L"\""; }

// Runs one command; a negative code is shown and returned.
int Run(const wchar_t *installDir, const wchar_t *verb, const std::wstring &args)
{
    std::wstring cmd = L"\"" + std::wstring(installDir) + L"\\Cloventa.exe\" " + verb + args;
    int code = RunCommandGetExitCode(cmd.c_str());
    if (code < 0) ShowBoxAccessError(code);
    return code;
}

// A download replaces a local folder only once it has succeeded: the old folder waits
// beside it under another name and comes back when the download fails.
int DownloadReplacing(const wchar_t *installDir, const std::wstring &local, const std::wstring &args)
{
    // Whatever already has the aside name stays: a folder there is an earlier old folder that
    // could not be put back, the only good copy of its album, and a file is not ours. A free name
    // beside it is taken instead.
    std::wstring aside = local + L".boxold";
    for (int k = 1; CheckFileExistence(aside.c_str()) != 0 && k < 1000; ++k)
        aside = local + L".boxold" + std::to_wstring(k);
    const bool had = CheckFileExistence(local.c_str()) == 2;
    if (had) {
        if (CheckFileExistence(aside.c_str()) != 0 || !MoveFileW(local.c_str(), aside.c_str())) {
            // Nothing was fetched and the folder stays as it was: a failure all the same.
            ShowBoxAccessError(LAUNCH_FAILED);
            return LAUNCH_FAILED;
        }
        CreateDirectoryW(local.c_str(), nullptr);
    }
    int code = Run(installDir, L"/download", args);
    if (had) {
        if (code < 0) {
            DeleteAllFilesUnderDir(local.c_str());
            if (!MoveFileW(aside.c_str(), local.c_str())) {
                std::wstring text = L"以前のデータを元の場所に戻せませんでした。\n以前のデータは次のフォルダにあります。\n" + aside;
                ShowMessageBox(nullptr, text.c_str(), L"エラー", MB_OK | MB_ICONEXCLAMATION);
            }
        } else {
            DeleteAllFilesUnderDir(aside.c_str());
        }
    }
    return code;
}

} // namespace

void ToForwardSlashes(const wchar_t *src, wchar_t *dst)
{
    if (!src || !src[0]) return;
    for (; *src; ++src, ++dst) *dst = *src == L'\\' ? L'/' : *src;
    *dst = 0;
}

std::wstring BoxStoragePath(const wchar_t *path)
{
    std::wstring s = path ? path : L"";
    for (wchar_t &c : s)
        if (c == L'\\') c = L'/';
    return s;
}

void ShowBoxAccessError(int code)
{
    wchar_t text[128];
    swprintf(text, 128, L"Boxアプリのアクセスに失敗しました。(%d)", code);
    ShowMessageBox(nullptr, text, L"エラー", MB_OK);
}

int BoxUploadAlbum(const wchar_t *installDir, const wchar_t *albumDir, int nAbm)
{
    return Run(installDir, L"/upload",
               Quoted(Guid()) + Quoted(BoxStoragePath(albumDir)) + Quoted(L"/" + std::to_wstring(nAbm)));
}

int BoxUploadFolder(const wchar_t *installDir, const wchar_t *dataDir)
{
    return Run(installDir, L"/upload", Quoted(Guid()) + Quoted(BoxStoragePath(dataDir) + L"/") + L" ");
}

int BoxDownloadAlbum(const wchar_t *installDir, const wchar_t *dataDir, int nAbm)
{
    std::wstring local = std::wstring(dataDir) + L"\\" + std::to_wstring(nAbm);
    return DownloadReplacing(installDir, local,
                             Quoted(Guid()) + Quoted(BoxStoragePath(dataDir) + L"/") +
                                 Quoted(L"/" + std::to_wstring(nAbm)));
}

int BoxDownloadMinimum(const wchar_t *installDir, const wchar_t *dataDir)
{
    return DownloadReplacing(installDir, dataDir,
                             Quoted(Guid()) + Quoted(BoxStoragePath(dataDir) + L"/") + Quoted(L"$minimum"));
}

int BoxDownloadFolder(const wchar_t *installDir, const wchar_t *dataDir)
{
    return Run(installDir, L"/download", Quoted(Guid()) + Quoted(BoxStoragePath(dataDir) + L"/") + L" ");
}

int BoxUploadNetProfAndUnlock(const wchar_t *installDir, const wchar_t *dataDir)
{
    const std::wstring guid = Guid();
    int code = Run(installDir, L"/upload", Quoted(guid) + Quoted(BoxStoragePath(dataDir) + L"/NetProf.dat"));
    if (code < 0) return code;
    return Run(installDir, L"/unlock", Quoted(guid));
}

int BoxLockAndDownloadNetProf(const wchar_t *installDir, const wchar_t *dataDir)
{
    const std::wstring guid = Guid();
    int code = Run(installDir, L"/lock", Quoted(guid) + L" ");
    if (code < 0) return code;
    return Run(installDir, L"/download",
               Quoted(guid) + Quoted(BoxStoragePath(dataDir) + L"/") + Quoted(L"/NetProf.dat") + L" ");
}
