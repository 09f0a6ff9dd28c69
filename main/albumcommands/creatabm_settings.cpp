// [CreatAbm] of "Profile.dat" and of the bookshelf profile: one table of the display settings
// says which key, which CREATABM_INFO member, which album member and which factory value.
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/abm_setting_state.h"
#include "main/albumcommands/abm_strings.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

// Holds the defaults of new albums in one global record and carries them between the profile, the
// album record and the bookshelf profile. One table of member pointers drives the factory fill,
// the load, most of the save and the copy into an album. Loading puts the factory values in first
// and reads the profile over them only when SetType is 1. SetCreatAbmDefaults loads for itself,
// while the getters of the font, AbmSfc and the layout path return what the record holds, so a
// load must come before them.
CREATABM_INFO g_creatAbm;
ABM_SETTING_STATE g_abmSetting;
static int s_bCreatingNewAlbum;

namespace {

constexpr const wchar_t *kSection = L"CreatAbm";

// A display setting kept both in CREATABM_INFO and in the album record. bBksProf: recorded
// in the bookshelf profile too.
struct DisplaySettingRow {
    const wchar_t *key;
    int CREATABM_INFO::*info;
    // Loops that copy into an album test this for null and carry tc on its own, with a cast
    // between int and COLORREF.
    int ABM_WND::*abm;  // none for tc (a COLORREF in the album record)
    int factory;
    bool bBksProf;
};

// Row order is the order in which the save writes these keys. A new row with bBksProf true also
// needs its key in kBksProfOrder, or the bookshelf profile does not get it; one with false needs
// its own write in SaveCreatAbmSettings, as FixThumb and XmlView have.
constexpr DisplaySettingRow kDisplaySettings[] = {
    {L"AbmSfc", &CREATABM_INFO::AbmSfc, &ABM_WND::AbmSfc, 3, true},
    {L"HideSldr", &CREATABM_INFO::HideSldr, &ABM_WND::HideSldr, 0, true},
    {L"HidePgNum", &CREATABM_INFO::HidePgNum, &ABM_WND::HidePgNum, 0, true},
    {L"HideCurl", &CREATABM_INFO::HideCurl, &ABM_WND::HideCurl, 0, true},
    {L"Play1Snd", &CREATABM_INFO::Play1Snd, &ABM_WND::Play1Snd, 0, true},
    {L"ndbktn", &CREATABM_INFO::ndbktn, &ABM_WND::ndbktn, 0, true},
    {L"ndselr", &CREATABM_INFO::ndselr, &ABM_WND::ndselr, 0, true},
    {L"ftc", &CREATABM_INFO::ftc, &ABM_WND::ftc, 0, true},
    {L"tc", &CREATABM_INFO::tc, nullptr, 0, true},
    {L"ndbktxt", &CREATABM_INFO::ndbktxt, &ABM_WND::ndbktxt, 0, true},
    {L"ndtai", &CREATABM_INFO::ndtai, &ABM_WND::ndtai, 0, true},
    {L"stdwdt", &CREATABM_INFO::stdwdt, &ABM_WND::stdwdt, 0, true},
    {L"hidekm", &CREATABM_INFO::hidekm, &ABM_WND::hidekm, 0, true},
    {L"hidelam", &CREATABM_INFO::hidelam, &ABM_WND::hidelam, 0, true},
    {L"hidelm", &CREATABM_INFO::hidelm, &ABM_WND::hidelm, 0, true},
    {L"jpegq", &CREATABM_INFO::jpegq, &ABM_WND::jpegq, 0, true},
    {L"j2kq", &CREATABM_INFO::j2kq, &ABM_WND::j2kq, 0, true},
    {L"YokoTitle", &CREATABM_INFO::YokoTitle, &ABM_WND::YokoTitle, 0, true},
    {L"TagDisp", &CREATABM_INFO::TagDisp, &ABM_WND::TagDisp, 0, true},
    {L"DspIco", &CREATABM_INFO::DspIco, &ABM_WND::DspIco, 1, true},
    {L"PgngOrdr", &CREATABM_INFO::PgngOrdr, &ABM_WND::PgngOrdr, 0, true},
    {L"Opening", &CREATABM_INFO::Opening, &ABM_WND::Opening, 0, true},
    {L"ThumbType", &CREATABM_INFO::ThumbType, &ABM_WND::ThumbType, 1, true},
    {L"FixThumb", &CREATABM_INFO::FixThumb, &ABM_WND::FixThumb, 1, false},
    {L"XmlView", &CREATABM_INFO::XmlView, &ABM_WND::XmlView, 1, false},
};

// Creation counts and choices of CREATABM_INFO alone.
struct CountRow {
    const wchar_t *key;
    int CREATABM_INFO::*info;
    int factory;
};
// These rows serve the factory fill and the load. The save writes the four keys one by one, so a
// new row needs its own write there.
constexpr CountRow kCreationValues[] = {
    {L"PageNum", &CREATABM_INFO::PageNum, 6},
    {L"AbmNum", &CREATABM_INFO::AbmNum, 1},
    {L"llistgroup", &CREATABM_INFO::llistgroup, 0},
    {L"covertype", &CREATABM_INFO::covertype, 0},
};

int ReadInt(const wchar_t *key, int def) { return int(GetPrivateProfileIntW(kSection, key, def, g.szProfile)); }

void ReadText(const wchar_t *key, const wchar_t *def, wchar_t *out)
{
    GetPrivateProfileStringW(kSection, key, def, out, MAX_PATH, g.szProfile);
}

void PutFactoryValues(CREATABM_INFO *c)
{
    // The reset below clears the whole record, so the SetType that the caller has settled is
    // carried across it.
    int setType = c->SetType;
    *c = CREATABM_INFO{};
    c->SetType = setType;
    for (const DisplaySettingRow &r : kDisplaySettings) c->*r.info = r.factory;
    for (const CountRow &r : kCreationValues) c->*r.info = r.factory;
    GetDefAbmTxtFont(&c->AbmTxtF);
    GetDefAbmBkTitleFont(&c->AbmBkTtlF);
    lstrcpynW(c->AbmTitle, LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE), MAX_PATH);
    GetDefaultLayoutListPath(c->llistfile);
    lstrcpyW(c->coverfile, L"1");
}

int ReadFont(const wchar_t *section, const wchar_t *key, LOGFONTW *lf)
{
    // Reading goes into a local, so an entry that cannot be read leaves the caller's font as it
    // was; the load relies on this to keep the factory font.
    LOGFONTW read{};
    if (!GetPrivateProfileStructW(section, key, &read, sizeof read, g.szProfile)) return 0;
    *lf = read;
    return 1;
}

} // namespace

void GetDefaultLayoutListPath(wchar_t *out)
{
    lstrcpynW(out, g.szInstallDir, MAX_PATH);
    if (!CatPath(out, L"LList\\000\\__def000.gll")) out[0] = 0;
}

void LoadCreatAbmSettings()
{
    CREATABM_INFO &c = g_creatAbm;
    // Anything but 1 counts as 0: a stored 2 loads as 0 and the factory values stay.
    c.SetType = ReadInt(L"SetType", 0) == 1 ? 1 : 0;
    PutFactoryValues(&c);
    if (!c.SetType) return;
    for (const DisplaySettingRow &r : kDisplaySettings) c.*r.info = ReadInt(r.key, r.factory);
    for (const CountRow &r : kCreationValues) c.*r.info = ReadInt(r.key, r.factory);
    if (!ReadFont(kSection, L"AbmTxtF", &c.AbmTxtF)) ReadFont(L"common", L"AbmTxtF", &c.AbmTxtF);
    ReadFont(kSection, L"AbmBkTtlF", &c.AbmBkTtlF);
    ReadText(L"AbmTitle", LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE), c.AbmTitle);
    // A missing key gives "1", which takes the same test as a stored path. When the test fails,
    // group and path are reset together so that they still match.
    ReadText(L"llistfile", L"1", c.llistfile);
    if (CheckFileExistence(c.llistfile) != 1) {
        c.llistgroup = 0;
        GetDefaultLayoutListPath(c.llistfile);
    }
    ReadText(L"coverfile", L"1", c.coverfile);
    // With covertype 0 coverfile holds a number such as "1" and no path, so the file test is kept
    // to the catalogue kind.
    if (c.covertype != 0 && CheckFileExistence(c.coverfile) != 1) {
        c.covertype = 0;
        lstrcpyW(c.coverfile, L"1");
    }
}

void SaveCreatAbmSettings()
{
    CREATABM_INFO &c = g_creatAbm;
    // With SetType 0 the save also replaces earlier choices: an AbmSfc of 5 in the record becomes
    // 3 here, and 3 is written.
    if (!c.SetType) PutFactoryValues(&c);
    const wchar_t *file = g.szProfile;
    SetProfileInt(kSection, L"SetType", c.SetType, file);
    for (const DisplaySettingRow &r : kDisplaySettings)
        if (r.bBksProf) SetProfileInt(kSection, r.key, c.*r.info, file);
    SetProfileStruct(kSection, L"AbmTxtF", &c.AbmTxtF, sizeof c.AbmTxtF, file);
    SetProfileStruct(kSection, L"AbmBkTtlF", &c.AbmBkTtlF, sizeof c.AbmBkTtlF, file);
    SetProfileString(kSection, L"AbmTitle", c.AbmTitle, file);
    SetProfileInt(kSection, L"llistgroup", c.llistgroup, file);
    SetProfileString(kSection, L"llistfile", c.llistfile, file);
    SetProfileInt(kSection, L"covertype", c.covertype, file);
    SetProfileString(kSection, L"coverfile", c.coverfile, file);
    SetProfileInt(kSection, L"FixThumb", c.FixThumb, file);
    SetProfileInt(kSection, L"XmlView", c.XmlView, file);
    SetProfileInt(kSection, L"PageNum", c.PageNum, file);
    SetProfileInt(kSection, L"AbmNum", c.AbmNum, file);
}

void SetCreatAbmSetType(int nType) { g_creatAbm.SetType = nType; }
int GetCreatAbmSetType() { return g_creatAbm.SetType; }

void GetCreatAbmTitle(wchar_t *out)
{
    CREATABM_INFO &c = g_creatAbm;
    // SetType is read anew from the profile, so a value given to SetCreatAbmSetType counts here
    // only once it has been saved.
    c.SetType = ReadInt(L"SetType", 0);
    if (c.SetType == 1) ReadText(L"AbmTitle", LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE), c.AbmTitle);
    else lstrcpynW(c.AbmTitle, LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE), MAX_PATH);
    lstrcpynW(out, c.AbmTitle, MAX_PATH);
}

void GetCreatAbmLayoutFile(int *pGroup, wchar_t *path)
{
    CREATABM_INFO &c = g_creatAbm;
    c.SetType = ReadInt(L"SetType", 0);
    if (c.SetType == 1) {
        // pGroup may be null. It is written only when SetType is 1, so the caller sets its own
        // starting value.
        if (pGroup) *pGroup = c.llistgroup;
        lstrcpynW(path, c.llistfile, MAX_PATH);
        if (CheckFileExistence(path) == 1) return;
    }
    GetDefaultLayoutListPath(path);
}

void SetCreatAbmLayoutFile(int nGroup, wchar_t *path)
{
    lstrcpynW(g_creatAbm.llistfile, path, MAX_PATH);
    g_creatAbm.llistgroup = nGroup;
    // The record keeps the path as given; the caller's buffer is what turns into the default, so
    // it must be writable and hold MAX_PATH characters.
    if (CheckFileExistence(path) != 1) GetDefaultLayoutListPath(path);
}

void GetCreatAbmTxtFont(LOGFONTW *lf) { *lf = g_creatAbm.AbmTxtF; }
int GetCreatAbmSfc() { return g_creatAbm.AbmSfc; }
int IsCreatingNewAlbum() { return s_bCreatingNewAlbum; }
void SetCreatingNewAlbum(int bOn) { s_bCreatingNewAlbum = bOn; }

void SetCreatAbmDefaults(ABM_WND *abm_w)
{
    // The reload replaces unsaved changes in g_creatAbm, so they must be saved before an album is
    // set up.
    LoadCreatAbmSettings();
    const CREATABM_INFO &c = g_creatAbm;
    abm_w->nLayout = 7;
    lstrcpynW(abm_w->szName, c.AbmTitle, ARRAYSIZE(abm_w->szName));
    for (const DisplaySettingRow &r : kDisplaySettings)
        if (r.abm) abm_w->*r.abm = c.*r.info;
    abm_w->tc = COLORREF(c.tc);
    abm_w->AbmTxtF = c.AbmTxtF;
    abm_w->AbmBkTtlF = c.AbmBkTtlF;
    lstrcpynW(g_abmSetting.szLayoutFile, c.llistfile, MAX_PATH);
    // Has to follow the table loop, which has just copied XmlView from the defaults.
    if (g.bks.nPlanFlag == 4) abm_w->XmlView = 0;
}

void SaveAbmSettingsToBksProf(const ABM_WND *abm_w)
{
    // The bookshelf profile takes the page-turning and opening keys before the bookmark and icon
    // ones (the order "Profile.dat" has them in differs).
    static const wchar_t *const kBksProfOrder[] = {
        L"AbmSfc", L"HideSldr", L"HidePgNum", L"HideCurl", L"Play1Snd", L"ndbktn", L"ndselr", L"ftc", L"tc",
        L"ndbktxt", L"ndtai", L"stdwdt", L"hidekm", L"hidelam", L"hidelm", L"jpegq", L"j2kq", L"YokoTitle",
        L"PgngOrdr", L"Opening", L"ThumbType", L"TagDisp", L"DspIco"};
    const wchar_t *file = g.szBksProf;
    // The outer loop sets the order and the inner one finds the row; a key without a row is passed
    // over silently.
    for (const wchar_t *key : kBksProfOrder)
        for (const DisplaySettingRow &r : kDisplaySettings)
            if (r.bBksProf && !wcscmp(r.key, key)) SetProfileInt(kSection, r.key, r.abm ? abm_w->*r.abm : int(abm_w->tc), file);
    SetProfileStruct(kSection, L"AbmTxtF", &abm_w->AbmTxtF, sizeof abm_w->AbmTxtF, file);
    SetProfileStruct(kSection, L"AbmBkTtlF", &abm_w->AbmBkTtlF, sizeof abm_w->AbmBkTtlF, file);
}

void CopyAbmDisplaySettings(const ABM_WND *src, ABM_WND *dst)
{
    // The table loop copies XmlView too, so the target's own value is kept here and put back after
    // it.
    int xmlView = dst->XmlView;
    dst->nLayout = src->nLayout;
    for (const DisplaySettingRow &r : kDisplaySettings)
        if (r.abm) dst->*r.abm = src->*r.abm;
    dst->XmlView = xmlView;
    dst->tc = src->tc;
    dst->bBgmOnOpen = src->bBgmOnOpen;
    lstrcpynW(dst->szName, src->szName, ARRAYSIZE(dst->szName));
    dst->AbmTxtF = src->AbmTxtF;
    dst->AbmBkTtlF = src->AbmBkTtlF;
    // Each name becomes a full path in its own buffer. A file found in the source album overwrites
    // the target's; one that is not found there leaves the target's file in place.
    for (const wchar_t *name : {ABM_FRONT_COVER, ABM_SPINE_COVER, ABM_BACK_COVER, ABM_PAGECFG_NAME}) {
        wchar_t from[MAX_PATH], to[MAX_PATH];
        lstrcpyW(from, name);
        lstrcpyW(to, name);
        if (!GetAbmFilePath(src, from) || !GetAbmFilePath(dst, to)) continue;
        if (CheckFileExistence(from) == 1) CopyFileW(from, to, FALSE);
    }
}
