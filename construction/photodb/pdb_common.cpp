// Small steps shared by the photo-database writers: error rows, character checks, file
// information and the delivery names.
#include "construction/photodb/pdb_internal.h"
#include "construction/photodb/pdb_read_ahead.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>
#include <cwctype>

void AddPdbErrorRow(const PDB_ERROR_CTX &ctx, const wchar_t *pszFile, const std::wstring &message,
                    const wchar_t *pszShow)
{
    std::wstring label = ctx.pszBksLabel ? ctx.pszBksLabel : L"";
    JETDAO::CDaoRecordset *rs = ctx.pErrors;
    rs->AddNew();
    rs->SetFieldValue(L"写真ファイル日本語名", pszFile ? pszFile : L"");
    rs->SetFieldValue(L"詳細", message.c_str());
    rs->SetFieldValue(L"ALBUMNAME", ctx.pszAlbumName ? ctx.pszAlbumName : L"");
    rs->SetFieldValue(L"ALBUMPATH", ctx.pszAlbumPath ? ctx.pszAlbumPath : L"");
    if (pszShow) rs->SetFieldValue(L"表示", pszShow);
    rs->SetFieldValue(L"BKSNO", label.substr(0, 6).c_str());
    rs->SetFieldValue(L"BKSNAME", label.size() > 6 ? label.substr(6).c_str() : L"");
    rs->Update();
}

int FindProhibitedChars(const wchar_t *pszText, int nPlanFlag, std::wstring &found)
{
    found.clear();
    if (!pszText || !*pszText) return PDB_CHARS_NO_TEXT;
    size_t n = wcslen(pszText);
    std::wstring buf(n + 2, L'\0');
    int r = GetProhibitionCharacter(pszText, buf.data(), int(buf.size()), nPlanFlag == 8 ? 1 : 0);
    // Without the allowed-character list nothing was checked: that is no clean text.
    if (r < 0) return PDB_CHARS_UNCHECKED;
    if (r == 0) return PDB_CHARS_NO_TEXT;
    found = buf.c_str();
    return found.empty() ? PDB_CHARS_CLEAN : PDB_CHARS_FOUND;
}

bool AddCharCheckRow(const PDB_ERROR_CTX &ctx, const wchar_t *pszFile, const wchar_t *pszFormat, int nResult,
                     const std::wstring &found)
{
    if (nResult == PDB_CHARS_FOUND) {
        AddPdbErrorRow(ctx, pszFile, FormatCharMessage(pszFormat, found));
        return true;
    }
    if (nResult != PDB_CHARS_UNCHECKED) return false;
    // The item is what the format names before "に禁則文字".
    std::wstring item = pszFormat;
    size_t at = item.find(L"に禁則文字");
    item = at == std::wstring::npos ? std::wstring() : item.substr(0, at) + L"：";
    AddPdbErrorRow(ctx, pszFile, item + kCharListUnreadableText);
    return true;
}

void AddUncheckedNameRow(const PDB_ERROR_CTX &ctx, const wchar_t *pszName)
{
    AddPdbErrorRow(ctx, pszName, std::wstring(L"日本語ファイル名：") + kCharListUnreadableText, L"1");
}

std::wstring FormatCharMessage(const wchar_t *pszFormat, const std::wstring &chars)
{
    std::wstring s = pszFormat;
    size_t at = s.find(L"%s");
    if (at != std::wstring::npos) s.replace(at, 2, chars);
    return s;
}

void SetTextIfGiven(JETDAO::CDaoRecordset *rs, const wchar_t *pszColumn, const wchar_t *pszText)
{
    if (pszText && *pszText) rs->SetFieldValue(pszColumn, pszText);
}

void OpenAppendSet(JETDAO::CDaoRecordset &rs, const wchar_t *pszTable)
{
    // No rows are read: the writers only add, and a table read per photo would make a fill
    // grow with the square of its photos.
    std::wstring sql = L"SELECT * FROM \"" + std::wstring(pszTable) + L"\" WHERE 0 = 1";
    rs.Open(JETDAO::dbOpenDynaset, sql.c_str(), JETDAO::dbConsistent);
}

bool ReadPhotoFileInfo(const wchar_t *pszPath, wchar_t *pszFullPath, wchar_t *pszTime, wchar_t *pszSize,
                       size_t nSizeUnits, bool *pbTimeFault)
{
    if (pbTimeFault) *pbTimeFault = false;
    if (!pszPath || !*pszPath) return false;
    // The file must open for reading: one that is there but cannot be read is recorded without
    // its facts. Others may keep it open meanwhile.
    HANDLE h = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION bh{};
    const bool status = GetFileInformationByHandle(h, &bh) != 0;
    CloseHandle(h);
    if (!status) return false;
    WIN32_FILE_ATTRIBUTE_DATA fi{};
    fi.dwFileAttributes = bh.dwFileAttributes;
    fi.ftCreationTime = bh.ftCreationTime;
    fi.ftLastAccessTime = bh.ftLastAccessTime;
    fi.ftLastWriteTime = bh.ftLastWriteTime;
    fi.nFileSizeHigh = bh.nFileSizeHigh;
    fi.nFileSizeLow = bh.nFileSizeLow;
    return PhotoFileInfoFrom(pszPath, fi, pszFullPath, pszTime, pszSize, nSizeUnits, pbTimeFault);
}

bool PhotoFileInfoFrom(const wchar_t *pszPath, const WIN32_FILE_ATTRIBUTE_DATA &fi, wchar_t *pszFullPath,
                       wchar_t *pszTime, wchar_t *pszSize, size_t nSizeUnits, bool *pbTimeFault)
{
    if (pbTimeFault) *pbTimeFault = false;
    if (!pszPath || !*pszPath || (fi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    wchar_t full[MAX_PATH];
    DWORD n = GetFullPathNameW(pszPath, MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) return false;
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&fi.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &st)) {
        if (pbTimeFault) *pbTimeFault = true;
        return false;
    }
    // The size column is read back as a 32-bit number and the text has 9 digits: a file that
    // does not fit is refused rather than recorded with a wrong size.
    uint64_t size = (uint64_t(fi.nFileSizeHigh) << 32) | fi.nFileSizeLow;
    wchar_t sizeText[32];
    swprintf(sizeText, 32, L"%llu", static_cast<unsigned long long>(size));
    if (size > 0x7FFFFFFFull || wcslen(sizeText) + 1 > nSizeUnits) return false;
    wcscpy(pszFullPath, full);
    swprintf(pszTime, PDB_FILE_TIME_UNITS, L"%04u/%02u/%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour,
             st.wMinute, st.wSecond);
    wcscpy(pszSize, sizeText);
    return true;
}

void SetFileInfoColumns(JETDAO::CDaoRecordset *rs, const wchar_t *pszPath, wchar_t *pReserveField)
{
    wchar_t *path = pReserveField + PDB_FILE_PATH_AT;
    wchar_t *time = pReserveField + PDB_FILE_TIME_AT;
    wchar_t *size = pReserveField + PDB_FILE_SIZE_AT;
    bool timeFault = false;
    if (ReadPhotoFileInfoKept(pszPath, path, time, size, PDB_FILE_SIZE_UNITS, &timeFault)) {
        SetTextIfGiven(rs, L"FILEPATH", path);
        SetTextIfGiven(rs, L"FILEDATE", time);
        SetTextIfGiven(rs, L"FILESIZE", size);
    } else {
        path[0] = time[0] = size[0] = 0;
        // A time the system cannot convert is told at once, with the file. A missing file has
        // its own error row; any other that is there is stored without its facts and named in
        // the fill's notice.
        if (timeFault) {
            std::wstring text = L"ファイル情報の読込みでOLE例外が発生しました。 " + std::wstring(pszPath);
            KZMessage(text.c_str());
        } else if (pszPath && *pszPath && GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES) {
            NoteUnreadFileFacts(pszPath);
        }
    }
}

namespace {

// The innermost scope of each thread that runs a fill, found by the thread's id: a plain list
// under a lock. A thread-local pointer here left a program that had run fills on worker
// threads hanging in its exit under Wine, about one run in two.
SRWLOCK g_unreadLock = SRWLOCK_INIT;
struct UNREAD_SCOPE {
    DWORD thread;
    PdbUnreadFileFacts *scope;
};
std::vector<UNREAD_SCOPE> g_unreadScopes;

PdbUnreadFileFacts *InnermostUnreadScope(DWORD thread)
{
    for (auto it = g_unreadScopes.rbegin(); it != g_unreadScopes.rend(); ++it)
        if (it->thread == thread) return it->scope;
    return nullptr;
}

} // namespace

PdbUnreadFileFacts::PdbUnreadFileFacts() : m_prev(nullptr)
{
    AcquireSRWLockExclusive(&g_unreadLock);
    m_prev = InnermostUnreadScope(GetCurrentThreadId());
    g_unreadScopes.push_back({GetCurrentThreadId(), this});
    ReleaseSRWLockExclusive(&g_unreadLock);
}

PdbUnreadFileFacts::~PdbUnreadFileFacts()
{
    AcquireSRWLockExclusive(&g_unreadLock);
    for (auto it = g_unreadScopes.rbegin(); it != g_unreadScopes.rend(); ++it)
        if (it->scope == this) {
            g_unreadScopes.erase(std::next(it).base());
            break;
        }
    ReleaseSRWLockExclusive(&g_unreadLock);
}

void NoteUnreadFileFacts(const wchar_t *pszPath)
{
    if (!pszPath) return;
    AcquireSRWLockExclusive(&g_unreadLock);
    if (PdbUnreadFileFacts *scope = InnermostUnreadScope(GetCurrentThreadId())) {
        std::vector<std::wstring> &files = scope->m_files;
        if (std::find(files.begin(), files.end(), pszPath) == files.end()) files.push_back(pszPath);
    }
    ReleaseSRWLockExclusive(&g_unreadLock);
}

void PdbUnreadFileFacts::Tell()
{
    if (m_files.empty()) return;
    constexpr size_t kNamed = 10;
    std::wstring text = L"次のファイルの更新日時またはサイズを読み込めなかったため、それらを登録せずに処理しました。\r\n";
    for (size_t i = 0; i < m_files.size() && i < kNamed; ++i) text += L"\r\n" + m_files[i];
    if (m_files.size() > kNamed) text += L"\r\nほか " + std::to_wstring(m_files.size() - kNamed) + L" 件";
    KZMessage(text.c_str());
    m_files.clear();
}

std::wstring SerialText(uint32_t nSerial)
{
    wchar_t buf[16];
    swprintf(buf, 16, L"%07lu", static_cast<unsigned long>(nSerial));
    return buf;
}

std::wstring PhotoDeliveryName(const wchar_t *pszSerial, const wchar_t *pszFileName)
{
    std::wstring name = pszFileName ? pszFileName : L"";
    size_t slash = name.find_last_of(L"\\/");
    size_t dot = name.find_last_of(L'.');
    std::wstring ext = (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) ? name.substr(dot)
                                                                                                     : std::wstring();
    std::wstring out = std::wstring(L"P") + pszSerial;
    if (!ext.empty() && (_wcsicmp(ext.c_str(), L".jpg") == 0 || _wcsicmp(ext.c_str(), L".jpeg") == 0))
        return out + L".JPG";
    out += ext;
    for (wchar_t &c : out) c = wchar_t(towupper(c));
    return out;
}
