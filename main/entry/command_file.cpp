#include "main/entry/command_file.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/viewer/slideshow_settings.h"
#include "platform/Corvell/corvell.h"
#include <string>

CMDFILE_STATE g_cmdFile;

namespace {

const wchar_t kFunctionPrefix[] = L"function=";
constexpr size_t kFunctionPrefixLen = 9;
const wchar_t kCmdFileName[] = L"CMDFILE";

bool StartsWithNoCase(const wchar_t *s, const wchar_t *prefix, size_t n)
{
    return wcslen(s) >= n && CompareStringOrdinal(s, int(n), prefix, int(n), TRUE) == CSTR_EQUAL;
}

bool EqualsNoCase(const wchar_t *a, const wchar_t *b)
{
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// The hand-over folder in the temporary folder; empty while the temporary folder setting is empty
// (a bare "\\CMDTEMP" would be a folder at the root of the drive, perhaps one of the user's own).
std::wstring CmdTempDir()
{
    if (!g.szTempDir[0]) return L"";
    return std::wstring(g.szTempDir) + L"\\CMDTEMP";
}

// The text, or what lies between a leading and a trailing double quote.
std::wstring Unquoted(const std::wstring &s)
{
    if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') return s.substr(1, s.size() - 2);
    return s;
}

// Appends one MAX_PATH entry to a list block; false when memory runs out.
bool AppendEntry(wchar_t *&list, int &count, const wchar_t *path)
{
    void *grown = ReAllocPtr(list, size_t(count + 1) * MAX_PATH * sizeof(wchar_t));
    if (!grown) return false;
    list = static_cast<wchar_t *>(grown);
    wchar_t *entry = list + size_t(count) * MAX_PATH;
    wcsncpy(entry, path, MAX_PATH - 1);
    entry[MAX_PATH - 1] = 0;
    ++count;
    return true;
}

int ReadInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file)
{
    return int(GetPrivateProfileIntW(section, key, def, file));
}

void ReadAlbumSettings(const wchar_t *file)
{
    CMDFILE_ALBUM &a = g_cmdFile.album;
    a = {};
    const wchar_t *s = L"album";
    wchar_t name[260] = L"";
    GetPrivateProfileStringW(s, L"name", L"", name, 260, file);
    wcscpy(a.szName, name);
    a.nSpine = ReadInt(s, L"spine", 0, file);
    a.nType = ReadInt(s, L"type", 0, file);
    a.nSfc = ReadInt(s, L"sfc", 3, file);
    a.nMag = ReadInt(s, L"mag", 125, file);
    a.nThumbType = ReadInt(s, L"thumbtype", 1, file);
    a.bHideSldr = !ReadInt(s, L"slider", 1, file);
    a.bHidePgNum = !ReadInt(s, L"pagenum", 1, file);
    a.nPagingDir = ReadInt(s, L"pagingdir", 0, file);
    a.bHideCurl = !ReadInt(s, L"pagecurl", 1, file);
    a.nDblClk = ReadInt(s, L"dblclk", 0, file);
    a.bHideCvrImgTxt = !ReadInt(s, L"dspcvrimgtxt", 1, file);
    a.nCoverImg = ReadInt(s, L"coverimg", 0, file);
    a.bHideSpineTxt = !ReadInt(s, L"dspspinetxt", 1, file);
    a.bYokoTitle = ReadInt(s, L"yokotitle", 0, file);
    a.bHideSpineIcn = !ReadInt(s, L"dspspineicn", 1, file);
    a.nSpineIcn = ReadInt(s, L"spineicn", 0, file);
    a.bFixFreeImg = ReadInt(s, L"fixfreeimg", 1, file);
    a.bHideFreeSel = !ReadInt(s, L"dspfreesel", 1, file);
}

COLORREF ReadColor(const wchar_t *prefix, int r, int gr, int b, const wchar_t *file)
{
    std::wstring p = prefix;
    return RGB(ReadInt(L"SLDSHOW", (p + L"R").c_str(), r, file), ReadInt(L"SLDSHOW", (p + L"G").c_str(), gr, file),
               ReadInt(L"SLDSHOW", (p + L"B").c_str(), b, file));
}

// The [SLDSHOW] keys over the stored slide-show settings; what no key names keeps its value.
// The stored settings are read as the slide show reads them, older forms included, so that a
// profile still holding an older form keeps what the keys do not name.
void ApplySlideShowSettings(const wchar_t *file)
{
    SLIDESHOW_SETTINGS st;
    ReadSlideShowProfile(g.szProfile, st, false);

    const wchar_t *s = L"SLDSHOW";
    LOGFONTW lf = {};
    GetDefFont(&lf, 16);
    st.lfFont = lf;
    st.nTime = ReadInt(s, L"TIME", 10, file);
    st.bRepeat = ReadInt(s, L"REPEAT", 0, file);
    st.bEffect = ReadInt(s, L"EFFECT", 1, file);
    st.bResizeBig = ReadInt(s, L"RESIZE_BIG", 1, file);
    st.bTiling = ReadInt(s, L"TILING", 0, file);
    st.bRandom = ReadInt(s, L"RANDOM", 0, file);
    st.lfFont.lfHeight = ReadInt(s, L"FONT_SIZE", lf.lfHeight, file);
    st.lfFont.lfWeight = ReadInt(s, L"FONT_BOLD", 0, file) ? FW_BOLD : FW_NORMAL;
    st.lfFont.lfItalic = BYTE(ReadInt(s, L"FONT_ITARIC", 0, file));
    st.lfFont.lfUnderline = BYTE(ReadInt(s, L"FONT_UNDERLINE", 0, file));
    st.lfFont.lfStrikeOut = BYTE(ReadInt(s, L"FONT_DELLINE", 0, file));
    GetPrivateProfileStringW(s, L"FONT", lf.lfFaceName, st.lfFont.lfFaceName, LF_FACESIZE, file);
    st.clrBack = ReadColor(L"BACK_COLOR_", 0, 0, 0, file);
    st.clrFont = ReadColor(L"FONT_COLOR_", 255, 255, 255, file);
    st.bText = ReadInt(s, L"TEXT", 1, file);

    int nBgm = std::clamp(ReadInt(s, L"BGM_MAX_T(", 0, file), 0, SLIDESHOW_BGM_MAX);
    int bRead = 0;
    for (int i = 0; i < SLIDESHOW_BGM_MAX; ++i) {
        g_cmdFile.szBgm[i][0] = 0;
        if (i >= nBgm) continue;
        wchar_t key[16];
        swprintf(key, 16, L"BGM_SRC%d", i);
        if (GetPrivateProfileStringW(s, key, L"", g_cmdFile.szBgm[i], MAX_PATH, file)) bRead = 1;
    }
    if (bRead) st.bBgm = 1;
    st.bHideCtrlPanel = !ReadInt(s, L"CTRL_PANEL", 0, file);
    st.bResizeSmall = ReadInt(s, L"RESIZE_SMALL", 0, file);
    st.bVoice = ReadInt(s, L"VOICE", 1, file);
    uint8_t block[SLIDESHOW_SETTINGS_BYTES];
    SlideShowSettingsToBytes(block, st);
    SetProfileStruct(L"SlideShow", L"Data1", block, sizeof block, g.szProfile);
}

} // namespace

int MakeCommandFile(wchar_t *text)
{
    if (!text || !*text) return 0;
    if (EqualsNoCase(GetFileName(text), kCmdFileName) && CheckFileExistence(text) == 1) return 1;
    size_t len = wcslen(text);
    if (len <= kFunctionPrefixLen || !StartsWithNoCase(text, kFunctionPrefix, kFunctionPrefixLen)) return 0;

    const wchar_t *op = text + kFunctionPrefixLen;
    const wchar_t *blank = wcschr(op, L' ');
    if (!blank || blank == op || blank - op > 63) return 0;
    std::wstring operation(op, blank);
    const wchar_t *rest = blank;
    while (*rest == L' ') ++rest;
    if (!*rest) return 0;
    std::wstring file = rest;
    if (file.front() == L'"' && text[len - 1] == L'"') file = file.size() >= 2 ? file.substr(1, file.size() - 2) : L"";
    if (file.empty() || file.size() > MAX_PATH - 1 || CheckFileExistence(file.c_str()) != 1) return 0;

    std::wstring dir = CmdTempDir();
    if (dir.empty()) return 0;
    // A folder left from an earlier hand-over is as good as a new one.
    if (!CreateDir(dir.c_str()) && CheckFileExistence(dir.c_str()) != 2) return 0;
    std::wstring cmdFile = dir + L"\\" + kCmdFileName;
    std::wstring copy = dir + L"\\" + GetFileName(file.c_str());
    if (copy.size() < MAX_PATH && cmdFile.size() < MAX_PATH &&
        SetProfileString(L"operation", L"function", operation.c_str(), cmdFile.c_str()) &&
        SetProfileString(L"file", L"src0", copy.c_str(), cmdFile.c_str()) &&
        CopyFileW(file.c_str(), copy.c_str(), FALSE)) {
        wcscpy(text, cmdFile.c_str());
        return 1;
    }
    DeleteAllFilesUnderDir(dir.c_str());
    return 0;
}

int LoadCommandFile(const wchar_t *path)
{
    if (g.bModal) {
        ShowErrorMessage(GetFocus(), 1752);
        ClearCommandFile();
        return -1;
    }
    if (!path || !*path) return -1;

    for (int i = 0;; ++i) {
        wchar_t key[16], src[MAX_PATH] = L"";
        swprintf(key, 16, L"src%d", i);
        if (!GetPrivateProfileStringW(L"file", key, L"", src, MAX_PATH, path) || CheckFileExistence(src) != 1) break;
        if (!AppendEntry(g_cmdFile.lpPhotoList, g_cmdFile.nPhotoList, src)) break;
    }
    ReadAlbumSettings(path);

    wchar_t function[64] = L"";
    GetPrivateProfileStringW(L"operation", L"function", L"", function, 64, path);
    if (EqualsNoCase(function, L"SLIDESHOW")) {
        g_cmdFile.nCommand = CMDFILE_CMD_SLIDESHOW;
        ApplySlideShowSettings(path);
    }
    return 0;
}

void FreeCommandLineFiles()
{
    FreePtr(&g.lpFileList);
    g.nFileList = 0;
}

int ParseCommandLineFiles(const wchar_t *cmdLine)
{
    std::wstring line = cmdLine ? cmdLine : L"";
    if (g.nFileList == 0 && line.empty()) return 0;
    if (line.size() < 512) {
        wchar_t work[512];
        wcscpy(work, Unquoted(line).c_str());
        if (MakeCommandFile(work)) return LoadCommandFile(work);
    }
    FreeCommandLineFiles();
    bool ok = true;
    if (line.size() < MAX_PATH && !line.empty() && CheckFileExistence(line.c_str()) != 0) {
        ok = AppendEntry(g.lpFileList, g.nFileList, line.c_str());
    } else {
        size_t pos = 0;
        bool first = true;
        while (ok && pos < line.size()) {
            size_t end = line.find(L' ', pos);
            if (end == std::wstring::npos) end = line.size();
            std::wstring part = line.substr(pos, end - pos);
            pos = end + 1;
            if (part.empty()) continue;
            if (part.size() < MAX_PATH && CheckFileExistence(part.c_str()) != 0) {
                ok = AppendEntry(g.lpFileList, g.nFileList, part.c_str());
            } else if (first && line.size() >= MAX_PATH && CheckFileExistence(line.c_str()) == 1) {
                // Too long for an entry: the short form of its folder and the long file name.
                size_t slash = line.find_last_of(L'\\');
                wchar_t folder[MAX_PATH * 2];
                std::wstring dir = slash == std::wstring::npos ? L"" : line.substr(0, slash);
                DWORD n = GetShortPathNameW(dir.c_str(), folder, DWORD(std::size(folder)));
                std::wstring shortened = std::wstring(folder, n) + L"\\" + line.substr(slash + 1);
                if (n && shortened.size() < MAX_PATH) ok = AppendEntry(g.lpFileList, g.nFileList, shortened.c_str());
            }
            first = false;
        }
    }
    if (!ok || g.nFileList == 0) FreeCommandLineFiles();
    return 0;
}

void ClearCommandFile()
{
    FreePtr(&g_cmdFile.lpPhotoList);
    g_cmdFile.nPhotoList = 0;
    std::wstring dir = CmdTempDir();
    if (!dir.empty() && CheckFileExistence(dir.c_str()) == 2) DeleteAllFilesUnderDir(dir.c_str());
    g_cmdFile.nCommand = 0;
    for (HANDLE *h : {&g_cmdFile.hMutex, &g_cmdFile.hMutexGlobal})
        if (*h) {
            CloseHandle(*h);
            *h = nullptr;
        }
}

void CreateCommandFileMutexes()
{
    if (!g_cmdFile.hMutex) g_cmdFile.hMutex = CreateMutexW(nullptr, FALSE, L"TavrelonIsWorkingNow");
    if (!g_cmdFile.hMutexGlobal && IsWin2KorXP())
        g_cmdFile.hMutexGlobal = CreateMutexW(nullptr, FALSE, L"Global\\TavrelonIsWorkingNow");
}
