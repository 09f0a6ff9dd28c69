#include "main/startup/folder_serialize.h"
#include "platform/Corvell/corvell.h"
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

bool WriteAll(HANDLE h, const void *data, DWORD cb)
{
    DWORD done = 0;
    return cb == 0 || (WriteFile(h, data, cb, &done, nullptr) && done == cb);
}

bool ReadAll(HANDLE h, void *data, DWORD cb)
{
    DWORD done = 0;
    return cb == 0 || (ReadFile(h, data, cb, &done, nullptr) && done == cb);
}

void NoteFailure(HANDLE list, const wchar_t *name)
{
    std::wstring line = std::wstring(name) + L"\r\n";
    DWORD done = 0;
    WriteFile(list, line.data(), DWORD(line.size() * sizeof(wchar_t)), &done, nullptr);
}

// Creates the folders of a relative path below the root.
void MakeParents(const std::wstring &root, const std::wstring &rel)
{
    for (size_t p = rel.find(L'\\'); p != std::wstring::npos; p = rel.find(L'\\', p + 1))
        CreateDirectoryW((root + L"\\" + rel.substr(0, p)).c_str(), nullptr);
}

} // namespace

bool IsSafeUnitPath(const wchar_t *path)
{
    if (!path || !path[0] || path[0] == L'\\' || path[0] == L'/') return false;
    if (wcschr(path, L':')) return false;
    std::wstring s(path);
    for (wchar_t &c : s)
        if (c == L'/') c = L'\\';
    size_t start = 0;
    for (;;) {
        size_t end = s.find(L'\\', start);
        std::wstring part = s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (part.empty() || part == L"." || part == L"..") return false;
        if (end == std::wstring::npos) return true;
        start = end + 1;
    }
}

int SerializeFolder(HANDLE hContainer, const wchar_t *root, const wchar_t *folder, DWORD *pdwSum, HANDLE hFailList)
{
    std::wstring pattern = std::wstring(folder) + L"\\*.*";
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(pattern.c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return 1;
    const size_t rootLen = wcslen(root);
    int result = 1;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        std::wstring path = std::wstring(folder) + L"\\" + fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (SerializeFolder(hContainer, root, path.c_str(), pdwSum, hFailList)) continue;
            result = 0;
            if (!hFailList) break;
            continue;
        }
        SERIALIZEDFILEUNITHDR hdr;
        InitSerializedFileUnitHdr(&hdr);
        GetFileFileTime(path.c_str(), &hdr.ftTime1, &hdr.ftTime2);
        const wchar_t *rel = path.c_str() + rootLen;
        if (*rel == L'\\') rel++;
        wcsncpy(hdr.szPath, rel, 259);
        DWORD size = 0;
        void *data = nullptr;
        bool ok;
        if (fd.nFileSizeHigh == 0 && fd.nFileSizeLow == 0) {
            // An empty file has no block to read; it still has to be readable.
            HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   0, nullptr);
            ok = h != INVALID_HANDLE_VALUE;
            if (ok) CloseHandle(h);
        } else {
            data = LoadFile(path.c_str(), &size);
            ok = data != nullptr;
        }
        uint8_t bytes[kSerializedUnitHdrSize];
        if (ok) {
            hdr.dwSize = size;
            SerializedFileUnitHdrToBytes(&hdr, bytes);
            // A unit that could not be written whole goes again: a header without all its data
            // would put every later unit at the wrong place for the reader.
            LARGE_INTEGER zero = {}, start = {};
            const bool placed = SetFilePointerEx(hContainer, zero, &start, FILE_CURRENT);
            ok = WriteAll(hContainer, bytes, sizeof bytes) && WriteAll(hContainer, data, size);
            if (!ok && placed && SetFilePointerEx(hContainer, start, nullptr, FILE_BEGIN)) SetEndOfFile(hContainer);
        }
        if (ok && pdwSum) *pdwSum += CalcCheckSum(bytes, sizeof bytes) + (size ? CalcCheckSum(data, size) : 0);
        if (data) FreePtr(&data);
        if (ok) continue;
        result = 0;
        if (!hFailList) break;
        NoteFailure(hFailList, fd.cFileName);
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return result;
}

int RestoreSerializedUnit(HANDLE hContainer, const wchar_t *destRoot, DWORD *pdwSum)
{
    SERIALIZEDFILEUNITHDR hdr;
    if (!ReadSerializedFileUnitHdr(hContainer, &hdr)) return UNIT_NONE;
    if (!IsSafeUnitPath(hdr.szPath)) return UNIT_BAD_PATH;
    // The size is checked against what the container holds before any memory is taken for it.
    LARGE_INTEGER size = {}, zero = {}, pos = {};
    if (!GetFileSizeEx(hContainer, &size) || !SetFilePointerEx(hContainer, zero, &pos, FILE_CURRENT) ||
        size.QuadPart - pos.QuadPart < LONGLONG(hdr.dwSize))
        return UNIT_SHORT;
    std::vector<uint8_t> data(hdr.dwSize);
    if (!ReadAll(hContainer, data.data(), hdr.dwSize)) return UNIT_SHORT;
    std::wstring rel(hdr.szPath);
    MakeParents(destRoot, rel);
    std::wstring target = std::wstring(destRoot) + L"\\" + rel;
    if (!SaveFile(target.c_str(), data.data(), hdr.dwSize, &hdr.ftTime1, &hdr.ftTime2)) return UNIT_WRITE_FAILED;
    if (pdwSum) {
        uint8_t bytes[kSerializedUnitHdrSize];
        SerializedFileUnitHdrToBytes(&hdr, bytes);
        *pdwSum += CalcCheckSum(bytes, sizeof bytes) + (hdr.dwSize ? CalcCheckSum(data.data(), hdr.dwSize) : 0);
    }
    return UNIT_RESTORED;
}
