// A removable drive letter of a test program, made onto a host folder through Wine's mount
// manager the way the prefix's drive configuration makes drives (a DOS device name alone does
// not reach files under Wine). An empty folder takes the letter away again.
#pragma once
#include <windows.h>
#include <winioctl.h>
#include <cstring>
#include <string>
#include <vector>

namespace testing_util {

struct MOUNTMGR_UNIX_DRIVE_REQUEST {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    USHORT mountPoint;
    USHORT device;
    USHORT label;
};
constexpr DWORD kMountMgrDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

// The drive of another kind (DRIVE_CDROM, ...); an empty folder takes the letter away again.
inline bool MountTestDrive(wchar_t letter, const std::wstring &folder, UINT type)
{
    std::string unixPath;
    if (!folder.empty()) {
        using UnixName = char *(CDECL *)(const wchar_t *);
        auto unixName =
            reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
        char *path = unixName ? unixName(folder.c_str()) : nullptr;
        if (!path) return false;
        unixPath = path;
        HeapFree(GetProcessHeap(), 0, path);
    }
    std::vector<char> buf(sizeof(MOUNTMGR_UNIX_DRIVE_REQUEST) + unixPath.size() + 1);
    auto *req = reinterpret_cast<MOUNTMGR_UNIX_DRIVE_REQUEST *>(buf.data());
    req->size = ULONG(buf.size());
    req->type = unixPath.empty() ? DRIVE_NO_ROOT_DIR : type;
    req->letter = letter;
    req->mountPoint = unixPath.empty() ? 0 : USHORT(sizeof(MOUNTMGR_UNIX_DRIVE_REQUEST));
    memcpy(buf.data() + sizeof(MOUNTMGR_UNIX_DRIVE_REQUEST), unixPath.c_str(), unixPath.size() + 1);
    HANDLE mgr = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    if (mgr == INVALID_HANDLE_VALUE) return false;
    DWORD got = 0;
    BOOL ok = DeviceIoControl(mgr, kMountMgrDefineUnixDrive, buf.data(), DWORD(buf.size()), nullptr, 0, &got, nullptr);
    CloseHandle(mgr);
    return ok != FALSE;
}

inline bool MountRemovableDrive(wchar_t letter, const std::wstring &folder)
{
    return MountTestDrive(letter, folder, DRIVE_REMOVABLE);
}

} // namespace testing_util
