/*
 * Tells what kind of information file a frame has, keeps the frame's sound and drawing flags in
 * step with the files on disk, and finds file names not yet in use. The kind tests go through
 * FrameXml for a path, then ask KXxmCheck or the lists of linked and registered drawings. Some of
 * them answer 0 while g_bEditingPhotoInfo is set; HasFrameSankouzuInfo and CheckFrameSankouzu do
 * not look at it. The functions that set or clear a flag do their file work first and touch the
 * flag last.
 */
#include "main/storage/frame_attachments.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_sound.h"
#include "main/storage/photo_info_lists.h"
#include "main/storage/abm_facts.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/media_files.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"

extern int g_bEditingPhotoInfo;

namespace {

constexpr UINT IDS_WRITE_FAILED = 1609;
constexpr int FRMFLAG_SANKOUZU = 23;

// Must be true before lpFrame[k] is touched: an album whose frames are not loaded has a null
// lpFrame, whatever nNum says.
bool InFrames(const ABM_WND *a, int k) { return a && a->lpFrame && k >= 0 && k < a->nNum; }

// The frame's photo-information file when the frame has a picture and the file exists.
bool FrameXml(ABM_WND *a, int k, wchar_t *xml)
{
    return InFrames(a, k) && HasFrameImage(a, k) && GetFrameXmlPath(a, k, xml) && CheckFileExistence(xml) == 1;
}

// 0 stands for no usable file as well, so the tests for kind 1 and kind 2 need no existence check
// of their own.
int XmlKind(ABM_WND *a, int k)
{
    wchar_t xml[MAX_PATH];
    return FrameXml(a, k, xml) ? KXxmCheck(xml) : 0;
}

// "RIFF", 50, "WAVE", a PCM "fmt " chunk (1 channel, 11,025 Hz, 8 bits), "fact" 0, "data" 0.
bool WritePlaceholderSound(const wchar_t *path)
{
    // The RIFF size 50 is the 58 bytes less the 8 taken by the tag and the size itself. Numbers
    // are stored low byte first: 0x11, 0x2B is 0x2B11, or 11,025.
    static const BYTE wav[58] = {'R', 'I', 'F', 'F', 50, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 18, 0, 0, 0,
                                 1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0, 0, 0, 'f', 'a', 'c', 't',
                                 4, 0, 0, 0, 0, 0, 0, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
    return SaveFile(path, wav, sizeof wav, nullptr, nullptr) != 0;
}

// A track of an audio CD: a ".cda" file on a CD drive. Its number comes from the file, the
// drive's own description of the track ("RIFF", "CDDA", then a "fmt " chunk whose second u16 is
// the track), or, when that cannot be read, from the digits of its name ("Track05.cda").
bool CdAudioTrack(const wchar_t *source, wchar_t *device, int *track)
{
    const wchar_t *ext = GetFileExtension(source);
    // The path must start with a drive letter, so a network path fails at its first backslash, and
    // an empty one before source[1] is read.
    if (!ext || lstrcmpiW(ext, L"cda") != 0 || !iswalpha(source[0]) || source[1] != L':') return false;
    const wchar_t root[4] = {source[0], L':', L'\\', 0};
    if (MyGetDriveType(root) != DRIVE_CDROM) return false;
    int n = 0;
    HANDLE h = CreateFileW(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        BYTE head[24] = {};
        DWORD got = 0;
        // Fewer than 24 bytes, or other tags, leave n at 0, which sends the search on to the file
        // name.
        if (ReadFile(h, head, sizeof head, &got, nullptr) && got == sizeof head && !memcmp(head, "RIFF", 4) &&
            !memcmp(head + 8, "CDDAfmt ", 8))
            n = head[22] | head[23] << 8;
        CloseHandle(h);
    }
    if (n < 1 || n > 99) {
        n = 0;
        // "Track05.cda" gives 0, then 5. The n < 1000 test lets n reach 9999 at most, so a long
        // row of digits cannot overflow it; the range check below then refuses it.
        for (const wchar_t *c = GetFileName(source); *c && *c != L'.'; ++c)
            if (iswdigit(*c) && n < 1000) n = n * 10 + (*c - L'0');
    }
    if (n < 1 || n > 99) return false;
    // `device` needs room for three characters, such as "D:" and its terminator. It and `track`
    // are written only when the answer is true.
    device[0] = source[0];
    device[1] = L':';
    device[2] = 0;
    *track = n;
    return true;
}

std::wstring Folder(int nAbm)
{
    wchar_t d[MAX_PATH];
    swprintf(d, MAX_PATH, L"%ls\\%d", g.bks.szDataDir, nAbm);
    return d;
}

} // namespace

std::vector<std::wstring> RegisteredDrawings(const wchar_t *xml)
{
    std::vector<std::wstring> out;
    GLOBAL_STRING_ARRAY names = nullptr;
    const int n = KXSanKouFileInfoGet(xml, &names, nullptr, nullptr);
    for (int i = 0; names && i < n; ++i) {
        if (!names[i]) continue;
        const wchar_t *name = names[i];
        if (!_wcsnicmp(name, L"_DRA_/", 6) || !_wcsnicmp(name, L"_DRA_\\", 6)) name += 6;
        // Callers append the name to a folder path, so it must not lead elsewhere: "_DRA_/a.jpg"
        // is kept as "a.jpg", while "_DRA_/../a.jpg" is left as "../a.jpg" and dropped.
        if (name[0] && !wcschr(name, L'\\') && !wcschr(name, L'/') && wcscmp(name, L"..") && wcscmp(name, L"."))
            out.push_back(name);
        // The strings and the array holding them are freed here. `name` may point six characters
        // into the string, so the free takes names[i], and only after push_back has copied the
        // text.
        GlobalFree(names[i]);
    }
    if (names) GlobalFree(names);
    return out;
}

void DeleteFrameXml(ABM_WND *a, int k)
{
    if (!InFrames(a, k)) return;
    wchar_t xml[MAX_PATH];
    if (GetFrameXmlPath(a, k, xml)) {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(xml, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(xml);
    }
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_PHOTOXML, FALSE);
}

int IsFrameXmlPhoto(ABM_WND *a, int k) { return !g_bEditingPhotoInfo && XmlKind(a, k) == 1; }

int IsFrameXmlSankouzu(ABM_WND *a, int k) { return !g_bEditingPhotoInfo && XmlKind(a, k) == 2; }

int IsFrameSankouzu(ABM_WND *a, int k)
{
    if (g_bEditingPhotoInfo || !InFrames(a, k)) return 0;
    // The frame's own information file decides first; the drawing link file is consulted only when
    // that one is absent or of another kind.
    if (XmlKind(a, k) == 2) return 1;
    wchar_t link[MAX_PATH];
    return GetFrameDrawLinkPath(a, k, link) && CheckFileExistence(link) == 1 && KXxmCheck(link) == 2 ? 1 : 0;
}

int HasFrameSankouzuLink(ABM_WND *a, int k)
{
    wchar_t xml[MAX_PATH];
    return !g_bEditingPhotoInfo && FrameXml(a, k, xml) && !LinkedDrawingNames(xml).empty();
}

int HasFrameSankouzuInfo(ABM_WND *a, int k)
{
    wchar_t xml[MAX_PATH];
    return FrameXml(a, k, xml) && (!LinkedDrawingNames(xml).empty() || !RegisteredDrawings(xml).empty());
}

int CheckFrameSankouzu(ABM_WND *a, int k)
{
    if (!InFrames(a, k)) return 0;
    bool present = false;
    wchar_t xml[MAX_PATH], dra[MAX_PATH], dir[MAX_PATH];
    if (FrameXml(a, k, xml) && GetAbmDraDir(a, dra) && GetAbmDir(a, dir)) {
        for (const std::wstring &n : RegisteredDrawings(xml))
            if (CheckFileExistence((std::wstring(dra) + L"\\" + n).c_str()) == 1) present = true;
        for (const std::wstring &n : LinkedDrawingNames(xml)) {
            // A linked name may carry a folder; only its last part is looked for, and in the album
            // folder itself, while registered names are looked for in the folder from
            // GetAbmDraDir.
            const wchar_t *bare = GetFileName(n.c_str());
            if (bare && bare[0] && CheckFileExistence((std::wstring(dir) + L"\\" + bare).c_str()) == 1) present = true;
        }
    }
    // The bit is written both ways, so a frame whose drawings or information file have gone loses
    // it here.
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_SANKOUZU, present);
    return present ? 1 : 0;
}

int SetFrameWav(HWND owner, ABM_WND *a, int k, const wchar_t *source)
{
    if (!InFrames(a, k)) return 0;
    wchar_t wav[MAX_PATH], had[MAX_PATH] = L"";
    if (!GetFrameWavPath(a, k, wav)) return 0;
    if (CheckFileExistence(wav) == 1) {
        // `had` keeps the old path because `wav` may get another extension below. Clearing
        // read-only lets the old file be overwritten or deleted.
        lstrcpynW(had, wav, MAX_PATH);
        SetFileAttributesW(had, FILE_ATTRIBUTE_NORMAL);
    }
    // The new sound is written first; the old one goes only once the new one is there.
    bool ok;
    wchar_t device[4];
    int track = 0;
    if (source && source[0] && g.nVariant == 2 && CdAudioTrack(source, device, &track)) {
        // A track of an audio CD is kept as a link to it, named as a sound so that the frame's
        // sound is found; the disc is told by its media id.
        ChangeFileExtension(wav, L"wav");
        ok = CreateCDDAtrackLinkFile(wav, device, track, -1, GetMediaId2(source)) != 0;
    } else if (source && source[0]) {
        const wchar_t *ext = GetFileExtension(source);
        if (ext && ext[0]) ChangeFileExtension(wav, ext);
        ok = CopyFileW(source, wav, FALSE) != 0;
        // CopyFileW carries the attributes along, so a read-only source would otherwise leave a
        // read-only sound.
        if (ok) SetFileAttributesW(wav, FILE_ATTRIBUTE_NORMAL);
    } else {
        ChangeFileExtension(wav, L"wav");
        ok = WritePlaceholderSound(wav);
    }
    if (!ok) {
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    // With the same name, the new sound has already overwritten the old, and deleting would remove
    // it. An old "P1.mp3" goes when "P1.wav" was written, but stays when the source was an mp3
    // too.
    if (had[0] && lstrcmpiW(had, wav)) DeleteFileW(had);
    SetFrameFlag(&a->lpFrame[k], FRMFLAG_SOUND, TRUE);
    return 1;
}

bool FileStemTaken(const std::wstring &folder, const std::wstring &stem)
{
    auto baseOf = [](const wchar_t *name) {
        std::wstring s = name;
        // Cuts at the last dot: the search "P1.*" also finds "P1.a.jpg", whose base "P1.a" does
        // not take the stem "P1".
        const size_t dot = s.find_last_of(L'.');
        return dot == std::wstring::npos ? s : s.substr(0, dot);
    };
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\" + stem + L".*").c_str(), &fd);
    bool taken = false;
    if (h != INVALID_HANDLE_VALUE) {
        // A file found through its short name counts under that name too.
        do taken = taken || !_wcsicmp(baseOf(fd.cFileName).c_str(), stem.c_str()) ||
                   (fd.cAlternateFileName[0] && !_wcsicmp(baseOf(fd.cAlternateFileName).c_str(), stem.c_str()));
        while (!taken && FindNextFileW(h, &fd));
        FindClose(h);
    }
    return taken || CheckFileExistence((folder + L"\\" + stem).c_str()) != 0;
}

bool MakeFileStemFree(wchar_t *path)
{
    wchar_t *name = GetFileName(path);
    if (!name || !name[0]) return false;
    // Leaves out the backslash before the name: in "C:\A\P1.JPG" the name starts at 5, so the
    // folder is the first 4 characters. A path with no folder gives length 0 instead of wrapping
    // below zero.
    const std::wstring folder(path, size_t(name - path) - (name > path ? 1 : 0));
    // The stem as the extension changes make it: a name starting with its only dot has an
    // empty stem, so that the parts saved beside it (".txt", ".xml") are tested too.
    const wchar_t *dot = wcsrchr(name, L'.');
    const std::wstring stem(name, size_t((dot ? dot : name + wcslen(name)) - name));
    const std::wstring ext = dot ? std::wstring(dot) : std::wstring();
    if (!FileStemTaken(folder, stem)) return true;
    for (int i = 2; i < 100000; ++i) {
        // The number is added to the original stem, so after "P1(2)" comes "P1(3)", not
        // "P1(2)(3)".
        const std::wstring cand = stem + L"(" + std::to_wstring(i) + L")";
        // `path` must be a buffer of MAX_PATH characters. Later candidates are no shorter, so the
        // first one too long ends the search, with `path` unchanged.
        if (size_t(name - path) + cand.size() + ext.size() + 5 >= MAX_PATH) return false;
        if (FileStemTaken(folder, cand)) continue;
        wcscpy(name, (cand + ext).c_str());
        return true;
    }
    return false;
}

void GetUniqueNameInTwoAbms(int nAbmA, int nAbmB, wchar_t *path)
{
    std::wstring name = GetFileName(path);
    const std::wstring folders[2] = {Folder(nAbmA), Folder(nAbmB)};
    wchar_t trial[MAX_PATH];
    // A name made free in the second folder may be taken in the first, so both are tried again
    // until a whole round changes nothing; 1000 rounds is the limit.
    for (int round = 0; round < 1000; ++round) {
        bool changed = false;
        for (const std::wstring &f : folders) {
            swprintf(trial, MAX_PATH, L"%ls\\%ls", f.c_str(), name.c_str());
            GetUniqueFileName(trial);
            const std::wstring got = GetFileName(trial);
            if (got != name) {
                name = got;
                changed = true;
            }
        }
        if (!changed) break;
    }
    wchar_t *bare = GetFileName(path);
    // A name that would not fit in MAX_PATH with its terminator is not written, and `path` stays
    // as it came.
    if (bare && size_t(bare - path) + name.size() < MAX_PATH) wcscpy(bare, name.c_str());
}
