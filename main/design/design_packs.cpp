// The design pack family: one table of kinds, one resolver, and the single-pack operations of
// every kind (test, choice, installed twin, loading as data, installation).
#include "main/design/design_packs.h"
#include "main/design/album_covers.h"
#include "main/design/album_skin.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/startup/design_files.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "shared/confined_path/confined_path.h"
#include <cwchar>
#include <iterator>
#include <string>

namespace {

// Rows are picked by using the kind as index. A null column switches off the step that needs it:
// without a key nothing is resolved or saved, without a program pattern nothing is enumerated or
// searched for a twin, and without a fixed name an installation needs a target name from its
// caller.
constexpr DESIGN_FAMILY kFamily[] = {
    {DESIGN_WIZARD, {"WizResourceMarkerProc", nullptr}, L"wizres", L"RESWIZ.GPT", L"reswiz*.gpt", L"RESWIZ*.*", false,
     L"WIZDESIGN"},
    {DESIGN_PC, {"PcResourceMarkerProc", nullptr}, L"pcres", L"RESPC.GPT", L"respc*.gpt", L"RESPC*.*", true,
     L"PCDESIGN"},
    {DESIGN_ALBUM, {"AlbumResourceMarkerProc", nullptr}, L"abmres", L"RESABM.GPT", L"resabm*.gpt", L"RESABM*.*", false,
     nullptr},
    {DESIGN_MS, {"MsResourceMarkerProc", nullptr}, L"msres", L"RESMS.GPT", L"resms*.gpt", L"RESMS*.*", true, L"MSBACK"},
    {DESIGN_BOOKSHELF, {"BookshelfResourceMarkerProc", "GetBookshelfResourceFileName"}, L"bksres", L"RESBKS.GPT",
     L"resbks*.gpt", L"RESBKS*.*", false, nullptr},
    {DESIGN_BOOKEND, {nullptr, nullptr}, L"BkEnd", nullptr, L"bookend*.*", L"BOOKEND*.*", false, nullptr},
    {DESIGN_KJWIZARD, {nullptr, nullptr}, L"kjwizres", L"RESKJWIZ.GPT", L"reskjwiz*.gpt", L"RESKJWIZ*.*", false, nullptr},
    {DESIGN_TOTAL, {"TolvarTotalDesignMarkerProc", nullptr}, nullptr, nullptr, nullptr, nullptr, false, nullptr},
};
static_assert(std::size(kFamily) == DESIGN_KIND_COUNT, "one row per kind");
// The count alone would not notice two swapped rows, which would give one kind the key and
// patterns of another.
static_assert(kFamily[DESIGN_WIZARD].kind == DESIGN_WIZARD && kFamily[DESIGN_PC].kind == DESIGN_PC &&
                  kFamily[DESIGN_ALBUM].kind == DESIGN_ALBUM && kFamily[DESIGN_MS].kind == DESIGN_MS &&
                  kFamily[DESIGN_BOOKSHELF].kind == DESIGN_BOOKSHELF && kFamily[DESIGN_BOOKEND].kind == DESIGN_BOOKEND &&
                  kFamily[DESIGN_KJWIZARD].kind == DESIGN_KJWIZARD && kFamily[DESIGN_TOTAL].kind == DESIGN_TOTAL,
              "rows in the order of the kinds");

// An empty path counts as missing, so the resolver can pass a candidate it never filled.
bool Exists(const wchar_t *path) { return path[0] && CheckFileExistence(path) == 1; }

// `name` may be a file name or a search pattern. The result is cut at MAX_PATH - 1 characters and
// terminated by hand, as _snwprintf leaves a full buffer open.
void InProgramFolder(const wchar_t *name, wchar_t *out)
{
    _snwprintf(out, MAX_PATH - 1, L"%ls\\%ls", g.szInstallDir, name);
    out[MAX_PATH - 1] = 0;
}

// The kind's member in the default design folder; false (out empty) when there is none.
bool DefaultDesignMember(const DESIGN_FAMILY &f, wchar_t *out)
{
    wchar_t folder[MAX_PATH];
    if (!GetTotalDesignFolder(0, folder) || !FindFirstFileIn(folder, f.defaultPattern, out)) {
        out[0] = 0;
        return false;
    }
    return true;
}

} // namespace

// A value outside the enumeration gets the total design row; its null key and patterns make the
// resolver, the saving and the twin search do nothing.
const DESIGN_FAMILY &GetDesignFamily(DESIGN_KIND kind)
{
    return kFamily[kind >= 0 && kind < DESIGN_KIND_COUNT ? kind : DESIGN_TOTAL];
}

BOOL GetTotalDesignFolder(int n, wchar_t *out)
{
    int len = _snwprintf(out, MAX_PATH, L"%ls\\DEFDESIGN\\%d", g.szInstallDir, n);
    // _snwprintf returns a negative number for a text that is too long and exactly MAX_PATH for
    // one that leaves no room for the terminator. Both fail, as a shortened path could name
    // another folder.
    if (len < 0 || len >= MAX_PATH) {
        out[0] = 0;
        return FALSE;
    }
    return TRUE;
}

// Bookends branch off before the extension test because they are not "gpt" files. A row without
// markers, the registration wizard's, passes on its extension alone; the bookshelf row has two
// markers and hands over a count of 2, the others 1.
BOOL IsDesignPackFile(DESIGN_KIND kind, const wchar_t *path)
{
    if (!path || !path[0]) return FALSE;
    if (kind == DESIGN_BOOKEND) return IsBookendFile(path);
    if (_wcsicmp(GetFileExtension(path), L"gpt") != 0) return FALSE;
    const DESIGN_FAMILY &f = GetDesignFamily(kind);
    if (!f.marker[0]) return TRUE;
    return FileExportsAnyOf(path, f.marker, f.marker[1] ? 2 : 1);
}

// Tries in order the stored choice, the default design's member, the fixed name in the program
// folder, and the first file there that fits the pattern. Only existence is checked here, not
// whether the file is a pack of the kind.
BOOL ResolveDesignFile(DESIGN_KIND kind, wchar_t *out)
{
    out[0] = 0;
    const DESIGN_FAMILY &f = GetDesignFamily(kind);
    if (!f.key) return FALSE;
    wchar_t value[MAX_PATH] = L"", candidate[MAX_PATH] = L"";
    if (g.szBksProf[0]) GetPrivateProfileStringW(L"common", f.key, L"", value, MAX_PATH, g.szBksProf);
    if (value[0]) {
        // A choice that leaves the program folder names no pack of ours: it has gone missing.
        std::wstring full;
        // A refused or overlong value leaves the candidate empty while `value` stays set, so it is
        // treated as a choice whose file is missing. The size test keeps room for the terminator
        // that wcscpy adds.
        if (ConfinePath(g.szInstallDir, value, &full) && full.size() < MAX_PATH) wcscpy(candidate, full.c_str());
    }
    // With nothing stored, every kind asks the default design. With a stored pack that is missing,
    // only the composer and the command sheet do; a missing bookshelf pack goes straight on to
    // RESBKS.GPT in the program folder.
    if (!value[0] || (f.bKeyOrMissing && !Exists(candidate))) DefaultDesignMember(f, candidate);
    // Returning here leaves the profile untouched, so a pack taken from the default design is not
    // recorded as a choice.
    if (Exists(candidate)) {
        wcscpy(out, candidate);
        return TRUE;
    }
    bool found = false;
    if (f.fixedName) {
        InProgramFolder(f.fixedName, candidate);
        found = Exists(candidate);
    }
    if (!found && !FindFirstFileIn(g.szInstallDir, f.programPattern, candidate)) return FALSE;
    wcscpy(out, candidate);
    // The file lies directly in the program folder, so its bare name is the relative path the next
    // call expects to read.
    if (g.szBksProf[0]) SetProfileString(L"common", f.key, GetFileName(out), g.szBksProf);
    return TRUE;
}

// Stores what follows the program folder and its backslash. With the folder "C:\Prog" (n = 7),
// "C:\Prog\RESPC2.GPT" is kept as "RESPC2.GPT", while "C:\Program2\RESPC2.GPT" is dropped because
// its character 7 is no backslash. The length test comes first so that path[n] exists and the
// stored name is never empty.
void SaveDesignChoice(DESIGN_KIND kind, const wchar_t *path)
{
    const DESIGN_FAMILY &f = GetDesignFamily(kind);
    const size_t n = wcslen(g.szInstallDir);
    if (!f.key || !path || !g.szBksProf[0] || wcslen(path) <= n + 1 || _wcsnicmp(path, g.szInstallDir, n) != 0 ||
        path[n] != L'\\')
        return;
    SetProfileString(L"common", f.key, path + n + 1, g.szBksProf);
}

// Compares the file with each one that fits the kind's pattern and stops at the first equal one,
// so a twin is found under another name too. `out` is emptied before the search and stays empty on
// FALSE.
BOOL FindInstalledDesign(DESIGN_KIND kind, const wchar_t *path, wchar_t *out)
{
    const DESIGN_FAMILY &f = GetDesignFamily(kind);
    if (out) out[0] = 0;
    if (!f.programPattern || !path) return FALSE;
    wchar_t spec[MAX_PATH];
    InProgramFolder(f.programPattern, spec);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(spec, &fd);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    BOOL found = FALSE;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        wchar_t candidate[MAX_PATH];
        InProgramFolder(fd.cFileName, candidate);
        if (EqualFile(candidate, path)) {
            if (out) wcscpy(out, candidate);
            found = TRUE;
        }
    } while (!found && FindNextFileW(h, &fd));
    FindClose(h);
    return found;
}

// Mapped as data, a library does not run its DllMain and GetProcAddress cannot be used on it; the
// kind has to be tested on the file with IsDesignPackFile.
HMODULE LoadDesignPackFile(const wchar_t *path)
{
    if (!path || !path[0]) return nullptr;
    return LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

// Resolves the choice again at every call, so a new choice takes effect at the next load, and a
// fallback may be written to the profile on the way. Each handle needs its own FreeDesignPack.
HMODULE LoadDesignPack(DESIGN_KIND kind)
{
    wchar_t path[MAX_PATH];
    return ResolveDesignFile(kind, path) ? LoadDesignPackFile(path) : nullptr;
}

void FreeDesignPack(HMODULE pack)
{
    if (pack) FreeLibrary(pack);
}

// All tests come before the copy, so a refused file leaves the program folder unchanged. The
// restricted-user error follows the kind and twin tests and therefore appears only for a new pack
// of the right kind.
int InstallDesignPack(DESIGN_KIND kind, HWND owner, const wchar_t *path, const wchar_t *targetName,
                      BOOL (*select)(const wchar_t *))
{
    const DESIGN_FAMILY &f = GetDesignFamily(kind);
    if (!targetName) targetName = f.fixedName;
    if (!g.bDataWritable || !targetName || !IsDesignPackFile(kind, path) || FindInstalledDesign(kind, path, nullptr))
        return 0;
    if (IsRestrictedUser()) {
        ShowErrorMessage(owner, 1622);
        return 0;
    }
    // A pack cut short or holding a picture that does not decode would be chosen and then
    // show nothing: like a file that does not load, it is no pack. (A bookend is a picture
    // file, tested as one.)
    if (kind != DESIGN_BOOKEND && !IsWholeDesignPack(path)) return 0;
    wchar_t target[MAX_PATH];
    InProgramFolder(targetName, target);
    // The target is made unique first because CopyFileW with FALSE overwrites an existing file.
    if (!GetUniqueFileName(target) || !CopyFileW(path, target, FALSE)) return 0;
    // `select` gets the full path of the copy, not of the dropped file: SaveDesignChoice keeps
    // only paths inside the program folder. Its result does not change the return value, as the
    // pack is installed by then.
    if (select) select(target);
    ShowInformation(owner, 1206);
    return 1;
}

// ---------------------------------------------------------------------------------------
// The wizard, print composer and album kinds.

BOOL IsWizardDesignFile(const wchar_t *path) { return IsDesignPackFile(DESIGN_WIZARD, path); }
BOOL GetWizardDesignFileName(wchar_t *out) { return ResolveDesignFile(DESIGN_WIZARD, out); }
void SaveWizardDesignChoice(const wchar_t *path) { SaveDesignChoice(DESIGN_WIZARD, path); }
// TRUE says that the file passed the test; SaveDesignChoice gives no report when it ignores a
// path.
BOOL SetWizardDesignFile(const wchar_t *path)
{
    if (!IsWizardDesignFile(path)) return FALSE;
    SaveWizardDesignChoice(path);
    return TRUE;
}
HMODULE LoadWizardDesign() { return LoadDesignPack(DESIGN_WIZARD); }
void FreeResourceLibrary(HMODULE pack) { FreeDesignPack(pack); }
BOOL FindInstalledWizardDesign(const wchar_t *path, wchar_t *out) { return FindInstalledDesign(DESIGN_WIZARD, path, out); }
// The null name makes the copy a unique form of RESWIZ.GPT.
int InstallWizardDesignFile(HWND owner, const wchar_t *path)
{
    return InstallDesignPack(DESIGN_WIZARD, owner, path, nullptr, SetWizardDesignFile);
}

BOOL IsPcResourceFile(const wchar_t *path) { return IsDesignPackFile(DESIGN_PC, path); }
BOOL GetPcResourceFile(wchar_t *out) { return ResolveDesignFile(DESIGN_PC, out); }
void SavePcResourceChoice(const wchar_t *path) { SaveDesignChoice(DESIGN_PC, path); }
// Has the signature InstallDesignPack expects of `select`, which is how InstallPcResourceFile uses
// it.
BOOL SetPcResourceFile(const wchar_t *path)
{
    if (!IsPcResourceFile(path)) return FALSE;
    SavePcResourceChoice(path);
    return TRUE;
}
HMODULE LoadPcResource() { return LoadDesignPack(DESIGN_PC); }
void FreePcResource(HMODULE pack) { FreeDesignPack(pack); }
BOOL FindInstalledPcResource(const wchar_t *path, wchar_t *out) { return FindInstalledDesign(DESIGN_PC, path, out); }
int InstallPcResourceFile(HWND owner, const wchar_t *path)
{
    return InstallDesignPack(DESIGN_PC, owner, path, nullptr, SetPcResourceFile);
}

BOOL IsAlbumDesignFile(const wchar_t *path) { return IsDesignPackFile(DESIGN_ALBUM, path); }
BOOL GetAlbumDesignFileName(wchar_t *out) { return ResolveDesignFile(DESIGN_ALBUM, out); }
void SaveAlbumDesignChoice(const wchar_t *path) { SaveDesignChoice(DESIGN_ALBUM, path); }
// Keeps one module between calls and reloads only when the resolved path changes, compared without
// case. The handle stays owned here: callers must not free it, nor hold it across a change of
// choice, which unloads it.
HMODULE LoadAbmDesignModule()
{
    static HMODULE s_hModule;
    static wchar_t s_szName[MAX_PATH];
    wchar_t name[MAX_PATH];
    if (!GetAlbumDesignFileName(name)) return nullptr;
    if (s_hModule && _wcsicmp(name, s_szName) == 0) return s_hModule;
    if (s_hModule) FreeLibrary(s_hModule);
    // A design pack holds pictures and texts only: mapped as a resource file, none of its
    // code ever runs.
    s_hModule = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A failed load leaves a null handle and an empty name, so the next call tries again.
    wcscpy(s_szName, s_hModule ? name : L"");
    return s_hModule;
}

// The choice is saved before the skin is freed and loaded, so that a load going through the
// resolver finds the new pack. The albums drop their pictures only after the new skin is in place;
// slots without a window are skipped.
BOOL SelectAlbumDesignFile(const wchar_t *path)
{
    if (!IsAlbumDesignFile(path) || wcslen(path) <= wcslen(g.szInstallDir)) return FALSE;
    SaveAlbumDesignChoice(path);
    FreeAlbumDesign();
    if (!LoadAlbumDesign()) return FALSE;
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; albums && i < g.nAbm; ++i)
        if (albums[i].hWnd) DropAlbumCoverPictures(&albums[i], 1);
    return TRUE;
}
BOOL FindInstalledAlbumDesign(const wchar_t *path, wchar_t *out) { return FindInstalledDesign(DESIGN_ALBUM, path, out); }
// With SelectAlbumDesignFile as `select`, the skin is already rebuilt when the information message
// appears.
int InstallAlbumDesignFile(HWND owner, const wchar_t *path)
{
    return InstallDesignPack(DESIGN_ALBUM, owner, path, nullptr, SelectAlbumDesignFile);
}
