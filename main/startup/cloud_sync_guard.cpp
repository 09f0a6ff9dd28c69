// The sync guard: before a command reads or changes a cloud-synchronised bookshelf, a marker
// file goes into the synchronised folder and the guard waits until the client's journal has
// changed after it, so that the client is known to run and to have caught up.
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/message_boxes.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/ui_hooks.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <wininet.h>
#include <cstdio>
#include <string>

namespace {

int s_nWaitMs = 1000;

struct CLIENT_TEXTS {
    const wchar_t *name;    // as the messages name the client
    const wchar_t *m8;
};

const CLIENT_TEXTS &Texts(int type)
{
    static const CLIENT_TEXTS kDropbox = {
        L"Dropbox", L"Dropboxの同期が一時停止されていないか確認してください。\r\n一時停止されている場合は、開始してからやり直してください。\r\n一時停止していない場合は、しばらくたってからやり直してください。"};
    static const CLIENT_TEXTS kBoxSync = {
        L"box sync", L"box syncの同期が一時停止されていないか確認してください。\r\n一時停止されている場合は、開始してからやり直してください。\r\n一時停止していない場合は、しばらくたってからやり直してください。"};
    static const CLIENT_TEXTS kBoxDrive = {
        L"box drive", L"box driveの同期が停止されていないか確認してください。\r\n停止されている場合は、開始してからやり直してください。\r\n停止していない場合は、しばらくたってからやり直してください。"};
    return type == BKS_SYNC_DROPBOX ? kDropbox : type == BKS_SYNC_BOXSYNC ? kBoxSync : kBoxDrive;
}

void Say(const std::wstring &text) { KZMessage(text.c_str()); }
void SayFailed(int type, int n) { Say(std::wstring(Texts(type).name) + L"の同期に失敗しました。(" + std::to_wstring(n) + L")"); }
bool AskWait(int type)
{
    std::wstring q = std::wstring(Texts(type).name) + L"の同期を待ちますか？";
    return MessageBoxW(BoxOwner(nullptr), q.c_str(), L"同期確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::wstring Join(const std::wstring &a, const wchar_t *b)
{
    return a.empty() || a.back() == L'\\' ? a + b : a + L"\\" + b;
}

bool ClientRuns(int type)
{
    if (type == BKS_SYNC_DROPBOX) return CountDropboxProcesses() > 0;
    if (type == BKS_SYNC_BOXSYNC) return IsBoxSyncRunning();
    return IsBoxDriveRunning();
}

// The folder that receives the marker; empty when none is known.
std::wstring MarkerFolder(int type)
{
    wchar_t folder[MAX_PATH] = L"";
    if (type == BKS_SYNC_DROPBOX) {
        wchar_t local[MAX_PATH];
        GetCloudLocalAppData(local);
        ReadDropboxInfoPath(Join(local, L"Dropbox\\info.json").c_str(), folder);
        return folder;
    }
    if (type == BKS_SYNC_BOXSYNC) return g.szBoxSyncDir;
    GetCloudProfileFolder(folder);
    return Join(folder, L"box");
}

std::wstring Journal(int type)
{
    wchar_t local[MAX_PATH];
    GetCloudLocalAppData(local);
    if (type == BKS_SYNC_DROPBOX) return Join(local, L"Dropbox\\instance1\\filecache.dbx-wal");
    if (type == BKS_SYNC_BOXSYNC) return Join(local, L"Box Sync\\sync.db-wal");
    return Join(local, L"Box\\Box\\data\\sync.db-wal");
}

void EndGuardModal() { EndModal(GetProgramMainWindow()); }

void DeleteMarker(const std::wstring &marker, bool pumping)
{
    for (int i = 0; i < 601; i++) {
        if (pumping) KDoEvents();
        if (DeleteFileW(marker.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
        Sleep(500);
    }
}

// One failed try: a wait, or after `series` - 1 of them the question; a Yes starts the next
// series at `restart`. false when the user declined to wait more.
bool WaitOrAsk(int *waits, int type, int series, int restart)
{
    if (++*waits < series) {
        Sleep(DWORD(s_nWaitMs));
        return true;
    }
    if (!AskWait(type)) return false;
    *waits = restart;
    return true;
}

bool FileTimeOf(const std::wstring &path, FILETIME *ft)
{
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileTime(h, nullptr, nullptr, ft) != 0;
    CloseHandle(h);
    return ok;
}

} // namespace

void SetCloudSyncWaitForTests(int ms) { s_nWaitMs = ms > 0 ? ms : 1000; }
int GetCloudSyncCount() { return g.nCloudSyncCnt; }

bool IsCloudClientUsable(int type)
{
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) && ClientRuns(type);
}

int CheckCloudSyncRunning()
{
    DWORD flags = 0;
    if (!InternetGetConnectedState(&flags, 0)) {
        Say(L"ネットワークに接続できないため、この本棚の操作を行うことはできません。");
        return 0;
    }
    const int type = g.bks.nSyncType;
    if (type != BKS_SYNC_DROPBOX && type != BKS_SYNC_BOXSYNC && type != BKS_SYNC_BOXDRIVE) return 0;
    if (!ClientRuns(type)) {
        Say(std::wstring(Texts(type).name) + L"が停止されているため、\r\nこの本棚の操作を行うことはできません。");
        return 0;
    }
    std::wstring folder = MarkerFolder(type);
    BeginModal();
    if (folder.empty()) {
        SayFailed(type, 1);
        EndGuardModal();
        return 0;
    }
    std::wstring marker = Join(folder, g.szComputerId);

    HANDLE h;
    for (int waits = 0;;) {
        h = CreateFileW(marker.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) break;
        if (!WaitOrAsk(&waits, type, 11, 1)) {
            SayFailed(type, 1);
            EndGuardModal();
            return 0;
        }
    }
    char text[64];
    int len = snprintf(text, sizeof text, "nSyncType=%d CloudSyncCnt=%d", type, g.nCloudSyncCnt);
    g.nCloudSyncCnt++;
    DWORD done = 0;
    WriteFile(h, text, DWORD(len), &done, nullptr);
    CloseHandle(h);
    Sleep(50);

    FILETIME markerTime = {};
    for (int waits = 0;;) {
        KDoEvents();
        if (FileTimeOf(marker, &markerTime)) break;
        if (CheckFileExistence(marker.c_str()) == 0) {
            SayFailed(type, 2);
            EndGuardModal();
            return 0;
        }
        if (!WaitOrAsk(&waits, type, 11, 1)) {
            SayFailed(type, 3);
            DeleteMarker(marker, false);
            EndGuardModal();
            return 0;
        }
    }

    std::wstring journal = Journal(type);
    for (int passes = 0;;) {
        KDoEvents();
        FILETIME journalTime;
        bool opened = FileTimeOf(journal, &journalTime);
        if (opened && CompareFileTime(&markerTime, &journalTime) < 0) break;
        if (!WaitOrAsk(&passes, type, 10, 0)) {
            if (opened) Say(Texts(type).m8);
            else SayFailed(type, 4);
            DeleteMarker(marker, false);
            EndGuardModal();
            return 0;
        }
    }
    DeleteMarker(marker, true);
    EndGuardModal();
    return 1;
}
