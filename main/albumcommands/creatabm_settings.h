// The defaults of new albums: CREATABM_INFO, mirrored in [CreatAbm] of "Profile.dat", and the
// album display settings recorded in [CreatAbm] of the open bookshelf's "BKSPROF.DAT".
#pragma once
#include <windows.h>

struct ABM_WND;

struct CREATABM_INFO {
    int SetType;  // 1: new albums take the saved defaults; 0: the factory values
    int AbmSfc, HideSldr, HidePgNum, HideCurl, Play1Snd, ftc, ndbktn, ndselr, tc, ndbktxt, ndtai, stdwdt, hidekm,
        hidelam, hidelm, jpegq, j2kq, YokoTitle, PgngOrdr, Opening, ThumbType, TagDisp, DspIco;
    LOGFONTW AbmTxtF, AbmBkTtlF;
    int FixThumb, XmlView, AbmNum, PageNum;
    wchar_t AbmTitle[MAX_PATH];
    int llistgroup;
    wchar_t llistfile[MAX_PATH];
    int covertype;               // 0 built-in cover, 1 a cover of the catalogue
    wchar_t coverfile[MAX_PATH]; // "1".."6", or the catalogue's front-cover file
};

extern CREATABM_INFO g_creatAbm;

void LoadCreatAbmSettings();
// Writes the record; SetType 0 first puts the factory values into it.
void SaveCreatAbmSettings();
void SetCreatAbmSetType(int nType);
int GetCreatAbmSetType();
void GetCreatAbmTitle(wchar_t *out);                   // MAX_PATH characters
void GetCreatAbmLayoutFile(int *pGroup, wchar_t *path); // MAX_PATH characters
void SetCreatAbmLayoutFile(int nGroup, wchar_t *path);
void GetCreatAbmTxtFont(LOGFONTW *lf);
int GetCreatAbmSfc();
int IsCreatingNewAlbum();
void SetCreatingNewAlbum(int bOn);

// The default layout list "LList\000\__def000.gll" of the program folder.
void GetDefaultLayoutListPath(wchar_t *out);

// Re-reads the defaults and copies them into a new album (page count, album count and cover
// are album creation's).
void SetCreatAbmDefaults(ABM_WND *abm_w);
void SaveAbmSettingsToBksProf(const ABM_WND *abm_w);
// The display settings, title, fonts and layout type of one album given to another, with its
// cover files and page configuration; XmlView stays.
void CopyAbmDisplaySettings(const ABM_WND *src, ABM_WND *dst);
