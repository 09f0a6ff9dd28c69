// The program settings: g.set and the few other values of GLOBAL_DATA kept in "Profile.dat".
// One table gives every key with its member and its default or forced value; the reader and
// the writer both walk it, the writer in the file's order.
#include "main/menus/settings.h"
#include "main/menus/jpeg_quality.h"
#include "main/menus/recent_commands.h"
#include "main/startup/globals.h"
#include "main/startup/profile_reader.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

// The kind steers both directions: LoadKeys and SaveKeys each switch on it, so a new kind needs a
// case in both or its keys are silently skipped.
enum KEY_KIND : uint8_t {
    KEY_INT,      // int member, `value` when missing
    KEY_FORCED,   // int member set to `value` whatever the file holds; written back
    KEY_STR,      // string member of MAX_PATH units
    KEY_INT_READ, // int member read with default `value`, never written
};

// One row ties a key of the file to a member. The kind must match the member's real type, because
// IntAt and StrAt cast the address without any check: a KEY_STR row on an int member would write
// up to MAX_PATH units over its neighbours. For KEY_STR `value` is unused, and a missing string
// loads as empty text.
struct SETTING_KEY {
    const wchar_t *section;
    const wchar_t *key;
    KEY_KIND kind;
    size_t offset;  // in SET_INFO
    int value;
};

#define M(member) offsetof(SET_INFO, member)
// The keys are split into four tables because LoadSettingsKeys and SaveSettings do other work
// between them. Moving a row to another table changes its place in the file and the moment at
// which its member becomes valid.
constexpr SETTING_KEY kHeadKeys[] = {
    {L"common", L"PcdSize", KEY_INT, M(PcdSize), 0},
    {L"common", L"VerifyWhileReading", KEY_INT, M(VerifyWhileReading), 0},
    {L"common", L"ShowVerifyResult", KEY_INT, M(ShowVerifyResult), 0},
};
constexpr SETTING_KEY kProgramKeys[] = {
    {L"common", L"TextEditor", KEY_STR, M(TextEditor), 0},
    {L"common", L"SoundRecorder", KEY_STR, M(SoundRecorder), 0},
    {L"common", L"PicTool", KEY_STR, M(PicTool), 0},
    {L"common", L"PicToolPara", KEY_STR, M(PicToolPara), 0},
    {L"common", L"PaintPrg", KEY_STR, M(PaintPrg), 0},
    {L"common", L"BHelp", KEY_INT, M(BHelp), 1},
    {L"common", L"FiBh", KEY_INT, M(FiBh), 1},
    {L"common", L"TiBh", KEY_INT, M(TiBh), 1},
    {L"common", L"DspMenuBtn", KEY_INT, M(DspMenuBtn), 1},
    {L"common", L"JpegQuality", KEY_INT, M(JpegQuality), 0},
    {L"common", L"j2kq", KEY_INT, M(j2kq), 0},
};
// A forced row heals old files: with UseXaudio=1 stored, the load sets the member to 0 without
// reading the key, and the next save writes 0. Key and member names may differ, as with "Menu" of
// [PESK] and PeskMenu, so look members up by the offset and not by the key text.
constexpr SETTING_KEY kDisplayKeys[] = {
    {L"common", L"ImgWndType", KEY_INT, M(ImgWndType), 0},
    {L"common", L"CntrScrn", KEY_INT, M(CntrScrn), 1},
    {L"common", L"AdjustImg", KEY_INT, M(AdjustImg), 1},
    {L"common", L"MoveToCenter", KEY_INT, M(MoveToCenter), 1},
    {L"common", L"FulType", KEY_INT, M(FulType), 0},
    {L"common", L"FulBkClr", KEY_INT, M(FulBkClr), 0xFFFFFF},
    {L"common", L"ImageSnd", KEY_INT, M(ImageSnd), 1},
    {L"common", L"Link", KEY_INT, M(Link), 0},
    {L"common", L"FastThumb", KEY_FORCED, M(FastThumb), 0},
    {L"common", L"Jpeg", KEY_INT, M(Jpeg), 0},
    {L"common", L"UseXaudio", KEY_FORCED, M(UseXaudio), 0},
    {L"common", L"pimoff", KEY_FORCED, M(pimoff), 1},
    {L"common", L"OldEdit", KEY_FORCED, M(OldEdit), 0},
    {L"common", L"OldPrnt", KEY_FORCED, M(OldPrnt), 1},
    {L"common", L"IdMedia", KEY_FORCED, M(IdMedia), 0},
    {L"common", L"TrashAbm", KEY_INT, M(TrashAbm), 1},
    {L"common", L"DspDate", KEY_INT, M(DspDate), 0},
    {L"common", L"DateFormat", KEY_INT, M(DateFormat), 1},
    {L"common", L"InhSnd", KEY_FORCED, M(InhSnd), 1},
    {L"common", L"MenuRec", KEY_INT, M(MenuRec), 4},
    {L"common", L"menutype", KEY_INT, M(menutype), 2},
    {L"common", L"easymenu", KEY_INT, M(easymenu), 0},
    {L"PESK", L"Menu", KEY_INT, M(PeskMenu), 0},
    {L"PESK", L"Message", KEY_INT, M(PeskMessage), 0},
    {L"common", L"abmexe", KEY_INT, M(abmexe), 1},
    {L"common", L"siconw", KEY_INT, M(siconw), 32},
    {L"VURUD", L"kptool", KEY_INT, M(kptool), 1},
    {L"common", L"spool", KEY_INT, M(bSpool), 0},
    {L"common", L"oldsankouzu", KEY_FORCED, M(oldsankouzu), 0},
    {L"common", L"AbmLayout", KEY_INT, M(AbmLayout), 0},
    {L"common", L"offline", KEY_INT, M(offline), 1},
    {L"common", L"RootDir", KEY_STR, M(RootDir), 0},
};
// bhlpwait is 800 when its key is absent. As it is not written back, a value entered in the file
// by hand stays there, and the default does not appear in the file by itself.
constexpr SETTING_KEY kTailKeys[] = {
    {L"common", L"AbmFrmLimit", KEY_INT, M(AbmFrmLimit), 1000},
    {L"common", L"AbmDataLimit", KEY_INT, M(AbmDataLimit), 500},
    {L"frame", L"zoom", KEY_INT, M(zoom), 0},
    {L"common", L"XMLWRN", KEY_INT, M(XMLWRN), 0},
    {L"common", L"title", KEY_INT, M(title), 0},
    {L"common", L"sort_type", KEY_INT, M(sort_type), 1},
    {L"common", L"InitScrn", KEY_INT, M(InitScrn), 0},
    {L"common", L"img_rotate", KEY_INT, M(img_rotate), 1},
    {L"common", L"bhlpwait", KEY_INT_READ, M(bhlpwait), 800},
};
#undef M

// The prefix plus a running index makes the key, for example "abm_menu0".
struct RECENT_KEY {
    const wchar_t *prefix;
    RECENT_CMDS *list;
};

const wchar_t *Profile() { return g.szProfile; }

// The result refers into g.set itself, so assigning to it changes the setting. The offset has to
// be that of an int member.
int &IntAt(size_t offset) { return *reinterpret_cast<int *>(reinterpret_cast<char *>(&g.set) + offset); }
wchar_t *StrAt(size_t offset) { return reinterpret_cast<wchar_t *>(reinterpret_cast<char *>(&g.set) + offset); }

// While the settings are loaded, their keys are read a section at a time.
ProfileReader *s_reader;

// Goes through the section reader during LoadSettings and straight to the file at other times, so
// the same helpers work in both situations.
int ReadInt(const wchar_t *section, const wchar_t *key, int def)
{
    if (s_reader) return int(s_reader->Int(section, key, def));
    return int(GetPrivateProfileIntW(section, key, def, Profile()));
}

DWORD ReadString(const wchar_t *section, const wchar_t *key, wchar_t *out, DWORD chars)
{
    if (s_reader) return s_reader->String(section, key, L"", out, chars);
    return GetPrivateProfileStringW(section, key, L"", out, chars, Profile());
}

// A missing key and an empty value look the same here. The short buffer is enough, since a longer
// value is cut but its first character still shows that it is there.
bool HasValue(const wchar_t *section, const wchar_t *key)
{
    wchar_t buf[32] = L"";
    ReadString(section, key, buf, 32);
    return buf[0] != 0;
}

template <size_t N> void LoadKeys(const SETTING_KEY (&keys)[N])
{
    for (const SETTING_KEY &k : keys) {
        switch (k.kind) {
        case KEY_INT:
        case KEY_INT_READ: IntAt(k.offset) = ReadInt(k.section, k.key, k.value); break;
        // The file is not consulted, so whatever it holds for this key has no effect.
        case KEY_FORCED: IntAt(k.offset) = k.value; break;
        case KEY_STR: ReadString(k.section, k.key, StrAt(k.offset), MAX_PATH); break;
        }
    }
}

template <size_t N> void SaveKeys(const SETTING_KEY (&keys)[N])
{
    for (const SETTING_KEY &k : keys) {
        switch (k.kind) {
        case KEY_INT:
        // A forced key is written from its member, not from the table, so the member has to have
        // been loaded before the first save.
        case KEY_FORCED: SetProfileInt(k.section, k.key, IntAt(k.offset), Profile()); break;
        case KEY_STR: SetProfileString(k.section, k.key, StrAt(k.offset), Profile()); break;
        case KEY_INT_READ: break;
        }
    }
}

// The order left, top, right, bottom must agree with RectMembers, which both the loader and the
// writer index with the same i.
constexpr const wchar_t *kBksRectKeys[4] = {L"Bookshelf_x1", L"Bookshelf_y1", L"Bookshelf_x2", L"Bookshelf_y2"};
constexpr const wchar_t *kTvRectKeys[4] = {L"tv_x1", L"tv_y1", L"tv_x2", L"tv_y2"};

LONG *RectMembers(RECT &rc, int i)
{
    LONG *m[4] = {&rc.left, &rc.top, &rc.right, &rc.bottom};
    return m[i];
}

// 96 dpi is Windows' 100 % scale and stands in until a real value is known. The result is above
// zero, which lets LoadSettingsKeys use it as a replacement divisor.
int CurrentDpi() { return g.nDpi > 0 ? g.nDpi : 96; }

// value x now / stored in signed arithmetic, truncated (positions left of a secondary screen
// are negative).
int Rescale(int value, int dpiNow, int dpiStored) { return int(int64_t(value) * dpiNow / dpiStored); }

// The bookshelf rectangle was stored in pixels of the dpi at that time: 100 stored at 96 dpi
// becomes 100 * 144 / 96 = 150 at 144 dpi. The tree view's four values are taken as they stand.
// storedDpi must not be zero, as Rescale divides by it.
void LoadWindowRects(int storedDpi)
{
    for (int i = 0; i < 4; i++)
        *RectMembers(g.rcBookshelf, i) = Rescale(ReadInt(L"common", kBksRectKeys[i], 0), CurrentDpi(), storedDpi);
    RECT &rc = g.rcBookshelf;
    // The test runs on the rescaled values and wants more than 64 pixels each way: left 100 with
    // right 164 is emptied, with right 165 it is kept. Missing keys give four zeros and so an
    // empty rectangle too.
    if (rc.left + 64 >= rc.right || rc.top + 64 >= rc.bottom || g.bViewer) SetRectEmpty(&rc);
    for (int i = 0; i < 4; i++) *RectMembers(g.rcTreeView, i) = ReadInt(L"common", kTvRectKeys[i], 0);
}

void LoadSearchConditions()
{
    // The struct call fails when the key is missing, its size differs or its checksum is wrong,
    // and then the older section gets its turn. When both fail the block is zeroed, so no
    // half-read data remains.
    if (GetPrivateProfileStructW(L"search2", L"SRCHSTRCT_0", g.abSrchStrct, SRCHSTRCT_SIZE, Profile())) return;
    if (GetPrivateProfileStructW(L"search", L"SRCHSTRCT_0", g.abSrchStrct, SRCHSTRCT_SIZE, Profile()))
        SetProfileString(L"search", L"SRCHSTRCT_0", nullptr, Profile());
    else
        memset(g.abSrchStrct, 0, SRCHSTRCT_SIZE);
}

// Reads name0/path0, name1/path1 and so on up to the first number lacking either part. With
// entries 0, 1 and 3 in the file, two are loaded and 3 is not reached. The array grows by one
// entry each round.
void LoadViewerPrograms()
{
    FreePtr(&g.set.lpViewerPrg);
    g.set.nViewerPrg = 0;
    for (int n = 0;; n++) {
        VIEWER_PRG v = {};
        wchar_t key[32];
        swprintf(key, 32, L"name%d", n);
        ReadString(L"ViewerPrg", key, v.name, MAX_PATH);
        if (!v.name[0]) break;
        swprintf(key, 32, L"path%d", n);
        ReadString(L"ViewerPrg", key, v.path, MAX_PATH);
        if (!v.path[0]) break;
        void *grown = ReAllocPtr(g.set.lpViewerPrg, (n + 1) * sizeof(VIEWER_PRG));
        // The result is tested before it replaces lpViewerPrg, so a failed allocation does not
        // overwrite the pointer with null and the count stays at the entries already stored.
        if (!grown) break;
        g.set.lpViewerPrg = static_cast<VIEWER_PRG *>(grown);
        g.set.lpViewerPrg[n] = v;
        // The count is raised after the entry is in place, so it does not cover an unfilled slot.
        g.set.nViewerPrg = n + 1;
    }
}

// Shared by load and save so that both use the same names. The caller's buffer must hold 16 units.
void KanrenKey(int n, wchar_t *key) { swprintf(key, 16, L"Kanren%d", n); }

// A one-time key: its integer value when present and not empty, then gone from the file.
int TakeOneTimeKey(const wchar_t *key)
{
    // -1 means missing or empty, which keeps it apart from a stored 0. As the key is deleted after
    // reading, the next start gets -1.
    if (!HasValue(L"common", key)) return -1;
    int v = ReadInt(L"common", key, 0);
    SetProfileString(L"common", key, nullptr, Profile());
    return v;
}

void LoadMenuFont(int storedDpi)
{
    LOGFONTW lf = {};
    // The stored font is kept as the user chose it, at the current dpi.
    if (GetPrivateProfileStructW(L"common", L"MenuFont", &lf, sizeof lf, Profile()) && lf.lfFaceName[0]) {
        // The struct is raw bytes from the file and its name may fill the whole array, so a
        // terminator is put in before the name is used as a string.
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        // lfHeight may be negative, and the signed Rescale keeps the sign: -16 stored at 96 dpi
        // becomes -24 at 144 dpi.
        lf.lfHeight = Rescale(lf.lfHeight, CurrentDpi(), storedDpi);
        g.set.MenuFont = lf;
    } else {
        g.set.MenuFont = LOGFONTW{};
        // The default height grows with the dpi: 16 at 96 dpi, 24 at 144 dpi.
        GetDefFont(&g.set.MenuFont, CurrentDpi() * 16 / 96);
    }
}

// i runs from 0 to 2. Loading and saving both come here, so a list added to this table also needs
// the loop limits of both raised.
RECENT_KEY RecentKey(int i)
{
    RECENT_KEY keys[3] = {{L"abm_menu", &g.recentAbm}, {L"bks_menu", &g.bks.recent}, {L"img_menu", &g.recentImg}};
    return keys[i];
}

void LoadRecentLists()
{
    for (int i = 0; i < 3; i++) {
        RECENT_KEY r = RecentKey(i);
        *r.list = RECENT_CMDS{};
        for (int n = 0; n < RECENT_CMDS_MAX; n++) {
            wchar_t key[32];
            swprintf(key, 32, L"%ls%d", r.prefix, n);
            r.list->nCmd[n] = ReadInt(L"Menu", key, 0);
            // The first 0 ends the list. The struct was cleared before, so the entries behind it
            // are 0 as well.
            if (!r.list->nCmd[n]) break;
        }
    }
}

// Plug-in commands are left out (their numbers belong to this run's plug-ins), and every key
// after the list is written as 0 so no earlier entry is read back as part of it.
void SaveRecentLists()
{
    for (int i = 0; i < 3; i++) {
        RECENT_KEY r = RecentKey(i);
        int out = 0;
        for (int n = 0; n < RECENT_CMDS_MAX; n++) {
            int cmd = r.list->nCmd[n];
            if (!cmd) break;
            // Skipping does not advance `out`, so the written keys stay without gaps. A list of
            // 101, a plug-in command and 205 is stored as abm_menu0=101 and abm_menu1=205, with
            // zeros after them. A gap would end the list early on the next load.
            if (IsPluginCommand(cmd)) continue;
            wchar_t key[32];
            swprintf(key, 32, L"%ls%d", r.prefix, out++);
            SetProfileInt(L"Menu", key, cmd, Profile());
        }
        for (; out < RECENT_CMDS_MAX; out++) {
            wchar_t key[32];
            swprintf(key, 32, L"%ls%d", r.prefix, out);
            SetProfileInt(L"Menu", key, 0, Profile());
        }
    }
}

void LoadSettingsKeys();

} // namespace

void LoadSettings()
{
    ProfileReader reader(Profile());
    s_reader = &reader;
    LoadSettingsKeys();
    // The reader lives on this function's stack, so the pointer must be cleared before returning;
    // otherwise a later ReadInt would use a dead object.
    s_reader = nullptr;
}

namespace {

// The dpi comes first because the rectangles and the menu font are scaled by it. Corrections such
// as those of menutype and MenuRec must follow the LoadKeys call that fills the member, or the raw
// file value would overwrite them.
void LoadSettingsKeys()
{
    // Without a stored dpi the current one is taken, which makes Rescale return its values
    // unchanged.
    int storedDpi = ReadInt(L"common", L"Dpi", CurrentDpi());
    if (storedDpi <= 0) storedDpi = CurrentDpi();
    LoadWindowRects(storedDpi);
    LoadKeys(kHeadKeys);
    SetPcdSize(g.set.PcdSize);
    LoadSearchConditions();
    for (int n = 0; n < KANREN_COUNT; n++) {
        wchar_t key[16];
        KanrenKey(n, key);
        ReadString(L"common", key, g.set.Kanren[n], MAX_PATH);
    }
    LoadViewerPrograms();
    LoadKeys(kProgramKeys);
    // These members have no row in the tables; they get fixed values on each load and SaveSettings
    // does not write them.
    g.set.bPageAnime = g.set.bD3DFlip = g.set.nD3DFlipSpeed = 0;
    g.set.nPageAnimeSteps = 1;
    g.set.bAbmFadeIn = 0, g.set.nAbmFadeSteps = 1;
    g.set.bBksFadeIn = 0, g.set.nBksFadeSteps = 1;
    g.set.bShelfGradient = 0;
    g.set.JpegTnQuality = TakeOneTimeKey(L"JpegTnQuality");
    LoadMenuFont(storedDpi);
    LoadKeys(kDisplayKeys);
    if (g.set.Jpeg == 2) g.set.Jpeg = 0;
    g.set.nFulExtra = 0;
    g.set.bOldDispPage3 = 0;
    g.set.nDeleteFlag = g.set.bAbmDeleteSwitch = 0;
    g.set.MenuRec = ClampMenuRec(g.set.MenuRec);
    g.set.JpegThumb = TakeOneTimeKey(L"JpegThumb");
    if (g.set.RootDir[0]) {
        wchar_t longPath[MAX_PATH] = L"";
        // The long form replaces the path when the conversion succeeds; otherwise the stored text
        // stays. An empty RootDir is left empty, which the settings dialog takes as the standard
        // folder.
        if (GetLongPath(g.set.RootDir, longPath)) wcscpy_s(g.set.RootDir, longPath);
    }
    g.set.szImageBackupDir[0] = 0;
    // After these two lines a stored 3 has become 2 and a stored 0 has become 1, the two values
    // for which the dialog has radio buttons.
    if (g.set.menutype == 3) g.set.menutype = 2;
    if (g.set.menutype == 0) g.set.menutype = 1;
    LoadRecentLists();
    LoadKeys(kTailKeys);
}

} // namespace

void SaveSettings()
{
    // The dpi must be written along with the rectangles and the font below, since they are in
    // pixels of the current dpi and the next load scales them from this value.
    SetProfileInt(L"common", L"Dpi", CurrentDpi(), Profile());
    for (int i = 0; i < 4; i++) SetProfileInt(L"common", kBksRectKeys[i], *RectMembers(g.rcBookshelf, i), Profile());
    for (int i = 0; i < 4; i++) SetProfileInt(L"common", kTvRectKeys[i], *RectMembers(g.rcTreeView, i), Profile());
    SetProfileInt(L"common", L"activebks", g.bks.nActive, Profile());
    SaveKeys(kHeadKeys);
    SetProfileStruct(L"search2", L"SRCHSTRCT_0", g.abSrchStrct, SRCHSTRCT_SIZE, Profile());
    for (int n = 0; n < KANREN_COUNT; n++) {
        wchar_t key[16];
        KanrenKey(n, key);
        SetProfileString(L"common", key, g.set.Kanren[n], Profile());
    }
    for (int n = 0; n < g.set.nViewerPrg; n++) {
        wchar_t key[32];
        swprintf(key, 32, L"name%d", n);
        SetProfileString(L"ViewerPrg", key, g.set.lpViewerPrg[n].name, Profile());
        swprintf(key, 32, L"path%d", n);
        SetProfileString(L"ViewerPrg", key, g.set.lpViewerPrg[n].path, Profile());
    }
    SaveKeys(kProgramKeys);
    SetProfileStruct(L"common", L"j2kopt", g.set.j2kopt, J2KOPT_SIZE, Profile());
    SetProfileStruct(L"common", L"MenuFont", &g.set.MenuFont, sizeof g.set.MenuFont, Profile());
    SaveKeys(kDisplayKeys);
    SaveRecentLists();
    SaveKeys(kTailKeys);
}

// Gives -1 unless this start found the one-time key and took it out of the file.
int GetOldJpegTnQuality() { return g.set.JpegTnQuality; }

void FreeSettings()
{
    FreePtr(&g.set.lpViewerPrg);
    // The count goes to zero with the list, so a loop over nViewerPrg does not touch freed memory.
    g.set.nViewerPrg = 0;
}

// The pointer may lead into g.set, so its text changes when the settings are loaded or replaced.
const wchar_t *PaintProgramName() { return g.set.PaintPrg[0] ? g.set.PaintPrg : L"mspaint"; }
