#include "main/startup/data_folder.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"
#include "VC_MODULE/Nexilo/nexilo.h"
#include "shared/caldrix.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include <initializer_list>
#include <string>
#include <vector>

namespace {

bool SameFolder(const wchar_t *a, const wchar_t *b)
{
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// Every "*.dat" file of the program folder that the data folder lacks.
void CopyShippedSettings(const std::wstring &from, const std::wstring &to)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*.dat").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        CopyFileW((from + L"\\" + fd.cFileName).c_str(), (to + L"\\" + fd.cFileName).c_str(), TRUE);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// A link database of the data folder whose tables point into the program folder's master.
bool LinkMaster(const std::wstring &dataDir, const wchar_t *linkName, const wchar_t *masterName, int mode)
{
    std::wstring link = dataDir + L"\\" + linkName;
    std::wstring master = std::wstring(g.szInstallDir) + L"\\" + masterName;
    return CreateNexilo(link.c_str(), master.c_str(), mode) == 1;
}

void ArchiveOnly(const std::wstring &path) { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE); }

// Attributes, size and last write of a file; empty when it is not there.
std::wstring FileStamp(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a)) return L"";
    wchar_t text[80];
    swprintf(text, std::size(text), L"%lx:%lx.%08lx:%lx.%08lx", a.dwFileAttributes, a.nFileSizeHigh, a.nFileSizeLow,
             a.ftLastWriteTime.dwHighDateTime, a.ftLastWriteTime.dwLowDateTime);
    return text;
}

// Making the link databases again at every start costs more than the rest of the start up to
// the bookshelf: they are made again only when they or their masters changed since they were
// last made whole. The data folder's stamp file keeps one line for each link database made
// whole: its path and stamp, then the path and stamp of each master in order. A line is
// dropped before its database is touched and written once the database is whole again, so a
// start ended half-way makes it again next time.
class LinkStamps {
  public:
    explicit LinkStamps(const std::wstring &dataDir) : m_dir(dataDir), m_file(dataDir + L"\\MasterLinks.ini")
    {
        DWORD cb = 0;
        void *block = CheckFileExistence(m_file.c_str()) == 1 ? LoadFile(m_file.c_str(), &cb) : nullptr;
        if (!block) return;
        const auto *bytes = static_cast<const BYTE *>(block);
        if (cb >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
            std::wstring text(reinterpret_cast<const wchar_t *>(bytes + 2), (cb - 2) / sizeof(wchar_t));
            for (size_t at = 0; at < text.size();) {
                size_t end = text.find(L'\n', at);
                if (end == std::wstring::npos) end = text.size();
                if (end > at) m_lines.push_back(text.substr(at, end - at));
                at = end + 1;
            }
        }
        FreePtr(block);
    }

    // The line the link database would have now; the masters are the program folder's.
    std::wstring Line(const wchar_t *linkName, std::initializer_list<const wchar_t *> masters) const
    {
        const std::wstring link = m_dir + L"\\" + linkName;
        std::wstring line = link + L"\t" + FileStamp(link);
        for (const wchar_t *m : masters) {
            std::wstring path = std::wstring(g.szInstallDir) + L"\\" + m;
            line += L"\t" + path + L"\t" + FileStamp(path);
        }
        return line;
    }

    // Whole, archive attribute only, and neither it nor a master changed since it was made.
    bool Current(const wchar_t *linkName, std::initializer_list<const wchar_t *> masters) const
    {
        if (GetFileAttributesW((m_dir + L"\\" + linkName).c_str()) != FILE_ATTRIBUTE_ARCHIVE) return false;
        const std::wstring now = Line(linkName, masters);
        for (const std::wstring &l : m_lines)
            if (l == now) return true;
        return false;
    }

    void Forget(const wchar_t *linkName)
    {
        if (Drop(linkName)) Save();
    }

    void Remember(const wchar_t *linkName, std::initializer_list<const wchar_t *> masters)
    {
        Drop(linkName);
        m_lines.push_back(Line(linkName, masters));
        Save();
    }

  private:
    bool Drop(const wchar_t *linkName)
    {
        const std::wstring key = m_dir + L"\\" + linkName + L"\t";
        size_t before = m_lines.size();
        for (size_t i = m_lines.size(); i-- > 0;)
            if (m_lines[i].compare(0, key.size(), key) == 0) m_lines.erase(m_lines.begin() + long(i));
        return m_lines.size() != before;
    }

    // Written whole or not at all; a stamp that cannot be written only costs a later start the
    // time of making the database again.
    void Save() const
    {
        std::wstring text;
        for (const std::wstring &l : m_lines) text += l + L"\n";
        SaveUnicodeFile(m_file.c_str(), text.data(), DWORD(text.size() * sizeof(wchar_t)), nullptr, nullptr);
    }

    std::wstring m_dir, m_file;
    std::vector<std::wstring> m_lines;
};

} // namespace

int SetUpDataFolder()
{
    wcscpy(g.szAppDataDir, g.szInstallDir);
    if (g.bViewer) return 1;
    bool perUser = false;
    std::wstring dir = bksdata::ChooseDataFolder(g.szInstallDir, &perUser);
    if (!perUser) return 1;
    if (dir.empty() || dir.size() >= MAX_PATH || SameFolder(dir.c_str(), g.szInstallDir)) {
        ShowErrorMessage(GetFocus(), 1783);
        return 0;
    }
    wcscpy(g.szAppDataDir, dir.c_str());
    std::wstring from = g.szInstallDir, to = dir;
    CopyShippedSettings(from, to);
    const std::wstring shelf0 = L"\\" + bksdata::BookshelfFolderName(0);
    if (CheckFileExistence((from + shelf0).c_str()) == 2 && CheckFileExistence((to + shelf0).c_str()) != 2)
        RecursiveCopy((from + shelf0).c_str(), (to + shelf0).c_str(), FALSE);
    LinkStamps stamps(to);
    for (const wchar_t *name : {L"分類.mdb", L"工種.mdb", L"建築.mdb"}) {
        if (stamps.Current(name, {name})) continue;
        stamps.Forget(name);
        if (!LinkMaster(to, name, name, 1)) return 0;
        ArchiveOnly(to + L"\\" + name);
        stamps.Remember(name, {name});
    }
    return 1;
}

const wchar_t *MasterDataFolder() { return g.szSettingsDir[0] ? g.szSettingsDir : g.szAppDataDir; }

int LinkMasterDatabases(const wchar_t *dataDir, const wchar_t *programDir)
{
    (void)programDir; // the masters are the program folder's (g.szInstallDir)
    std::wstring dir = dataDir, code = dir + L"\\Code.mdb";
    LinkStamps stamps(dir);
    const auto masters = {L"CORINS.mdb", L"TECRIS1.mdb", L"TECRIS2.mdb", L"JUSHO.mdb", L"MLIT1.mdb"};
    if (stamps.Current(L"Code.mdb", masters)) return 1;
    stamps.Forget(L"Code.mdb");
    // A "Code.mdb" in use by another program stays as it is.
    if (!DeleteFileW(code.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return 1;
    // The first master makes the file anew, the others are added to it.
    int mode = 1;
    for (const wchar_t *name : masters) {
        if (!LinkMaster(dir, L"Code.mdb", name, mode)) return 0;
        mode = 0;
    }
    ArchiveOnly(code);
    stamps.Remember(L"Code.mdb", masters);
    return 1;
}

int CreateSampleBKS()
{
    const std::wstring shelf0 = bksdata::BookshelfFolderName(0);
    std::wstring sample = std::wstring(g.szInstallDir) + L"\\SMPL\\" + shelf0;
    std::wstring target = std::wstring(g.szAppDataDir) + L"\\" + shelf0;
    if (CheckFileExistence(sample.c_str()) != 2 || CheckFileExistence(target.c_str()) == 2) return 1;
    double needMB = double(GetFolderSize(sample.c_str())) / (1024.0 * 1024.0);
    if (needMB > GetFreeDiskSpace(g.szAppDataDir)) {
        ShowMessageBox(GetFocus(), LoadMyString(g.hInst, 1417), g.szTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    wchar_t trace[MAX_PATH + 32];
    swprintf(trace, std::size(trace), L"no exist:%ls ", (target + L"\\0\\MMAlbum").c_str());
    WriteDebugTrace(L"CreateSampleBKS", trace);
    RecursiveCopy(sample.c_str(), target.c_str(), FALSE);
    return 1;
}
