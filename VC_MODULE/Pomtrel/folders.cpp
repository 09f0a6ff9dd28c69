// The folders of the environment check and the gap-free renumbering of the bookshelf folders.
#include "VC_MODULE/Pomtrel/folders.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include <shlobj.h>
#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kProgramFile[] = L"POMTREL.EXE";
constexpr wchar_t kSection[] = L"COMMON";
constexpr int kRenumberLimit = 65535;
constexpr int kCountLimit = 512;

std::wstring ProfileString(const std::wstring &file, const wchar_t *key, DWORD maxChars = 260)
{
    std::vector<wchar_t> buf(maxChars + 1, L'\0');
    GetPrivateProfileStringW(kSection, key, L"", buf.data(), DWORD(buf.size()), file.c_str());
    return buf.data();
}

bool IsFolder(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsNt5OrLater()
{
    OSVERSIONINFOW vi{sizeof vi};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&vi)) return false;
#pragma GCC diagnostic pop
    return vi.dwPlatformId == VER_PLATFORM_WIN32_NT && vi.dwMajorVersion >= 5;
}

} // namespace

std::wstring FindInstallFolder(const wchar_t *commandLine)
{
    std::wstring line(commandLine ? commandLine : L"");
    if (line.size() > 259) line.resize(259);
    size_t at = 0;
    if (at < line.size() && line[at] == L'"') ++at;
    const size_t nameLen = wcslen(kProgramFile);
    std::wstring folder;
    for (; at < line.size(); ++at) {
        if (_wcsnicmp(line.c_str() + at, kProgramFile, nameLen) == 0) break;
        folder += line[at];
    }
    if (!folder.empty() && folder.back() == L'\\' && !(folder.size() >= 2 && folder[folder.size() - 2] == L':'))
        folder.pop_back();
    return folder;
}

std::wstring InstanceNameOf(const std::wstring &folder)
{
    wchar_t shortPath[MAX_PATH] = {};
    DWORD n = GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH);
    std::wstring name = (n > 0 && n < MAX_PATH) ? std::wstring(shortPath, n) : folder;
    for (wchar_t &c : name)
        if (c == L'\\' || c == L':') c = L'0';
    // CharUpperBuffW leaves surrogate halves as they are.
    if (!name.empty()) CharUpperBuffW(name.data(), DWORD(name.size()));
    return name;
}

bool FindDataFolder(POMTREL_STATE &state)
{
    const std::wstring profile = state.installFolder + L"\\Profile.dat";
    std::wstring data;
    bool perUserRuleApplied = false;
    if (ProfileString(profile, L"bViewerForPOMTREL") == L"1") {
        size_t cut = state.installFolder.rfind(L'\\');
        data = cut == std::wstring::npos ? state.installFolder : state.installFolder.substr(0, cut);
    } else if (ProfileString(profile, L"Checked") == L"1") {
        data = state.installFolder;
    } else if (IsNt5OrLater()) {
        wchar_t appData[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
            perUserRuleApplied = true;
            std::wstring candidate = std::wstring(appData) + L"\\Istrelco\\TOLVAR\\" + InstanceNameOf(state.installFolder);
            if (IsFolder(candidate)) {
                data = candidate;
                std::wstring root = bksdata::BookshelfRootSetting(candidate);
                if (!root.empty()) data = root;
            }
        }
    }
    if (data.empty() && !perUserRuleApplied) data = state.installFolder;
    state.dataFolder = data;
    if (data.empty()) return false;
    if (!IsFolder(data)) SHCreateDirectoryExW(nullptr, data.c_str(), nullptr);
    return IsFolder(data);
}

int RenumberBookshelfFolders(const std::wstring &dataFolder)
{
    int n = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dataFolder + L"\\data*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ++n;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // Only numbered folders move, and only down into a gap: the order stays, as the main
    // program keeps it.
    int placed = 0, next = 0;
    for (int k = 0; k < kRenumberLimit && placed < n; ++k) {
        std::wstring from = dataFolder + L"\\" + bksdata::BookshelfFolderName(k);
        if (!IsFolder(from)) continue;
        if (k > next) MoveFileW(from.c_str(), (dataFolder + L"\\" + bksdata::BookshelfFolderName(next)).c_str());
        ++next;
        ++placed;
    }
    int count = 0;
    for (int l = 0; l < kCountLimit && count < n; ++l)
        if (IsFolder(dataFolder + L"\\" + bksdata::BookshelfFolderName(l))) ++count;
    return count;
}

std::wstring ReadProgramName(const std::wstring &installFolder)
{
    return ProfileString(installFolder + L"\\Profile.dat", L"ProgramName", 260);
}

void ReadProgramVersion(const std::wstring &installFolder, DWORD &ms, DWORD &ls)
{
    ms = ls = 0;
    std::wstring path = installFolder + L"\\ORVANTE.BIN";
    DWORD dummy = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &dummy);
    if (!size) return;
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return;
    VS_FIXEDFILEINFO *ffi = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&ffi), &len) || len < sizeof *ffi) return;
    ms = ffi->dwFileVersionMS;
    ls = ffi->dwFileVersionLS;
}

void CollectPomtrelState(POMTREL_STATE &state, const wchar_t *commandLine)
{
    state = POMTREL_STATE{};
    if (HMODULE k32 = GetModuleHandleW(L"kernel32.dll")) {
        state.pIsWow64Process = reinterpret_cast<IsWow64ProcessProc>(reinterpret_cast<void *>(GetProcAddress(k32, "IsWow64Process")));
        state.pGetProductInfo = reinterpret_cast<GetProductInfoProc>(reinterpret_cast<void *>(GetProcAddress(k32, "GetProductInfo")));
    }
    state.installFolder = FindInstallFolder(commandLine);
    wchar_t docs[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, docs))) return;
    state.documentsFolder = docs;
    if (FindDataFolder(state)) state.bookshelfCount = RenumberBookshelfFolders(state.dataFolder);
    state.productName = ReadProgramName(state.installFolder);
    ReadProgramVersion(state.installFolder, state.versionMS, state.versionLS);
}
