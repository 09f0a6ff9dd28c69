/*
 * Encodes the whole text in memory, writes the bytes to a ".conv" file in the target's own folder
 * and renames that over the target. The target is touched only by the last step.
 */
#include "construction/delivery_out/editions/delivery_document_file.h"
#include <string>
#include <vector>

namespace {

bool WriteWholeDeliveryFile(const std::wstring &path, const char *data, size_t n)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    // Zero bytes need no write: CREATE_ALWAYS has already made the file empty. A short write
    // counts as failure.
    bool ok = n == 0 || (WriteFile(h, data, DWORD(n), &done, nullptr) && done == n);
    if (!CloseHandle(h)) ok = false;
    return ok;
}

} // namespace

bool ReplaceDeliveryDocumentText(const wchar_t *pszPath, std::wstring_view text, UINT codePage)
{
    if (!pszPath || text.size() > 0x3FFFFFFF) return false;
    std::vector<char> bytes;
    if (!text.empty()) {
        int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
        if (n <= 0) return false;
        bytes.resize(size_t(n));
        if (WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), bytes.data(), n, nullptr, nullptr) != n)
            return false;
    }
    const std::wstring path = pszPath;
    DWORD a = GetFileAttributesW(pszPath);
    // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out first; otherwise a
    // missing target would pass for a directory.
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const std::wstring beside = path + L".conv";
    if (!WriteWholeDeliveryFile(beside, bytes.data(), bytes.size()) ||
        !MoveFileExW(beside.c_str(), pszPath, MOVEFILE_REPLACE_EXISTING)) {
        // Saved before DeleteFileW, which can overwrite the last error.
        DWORD err = GetLastError();
        DeleteFileW(beside.c_str());
        SetLastError(err);
        return false;
    }
    return true;
}
