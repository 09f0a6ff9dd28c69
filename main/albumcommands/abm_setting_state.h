// ABM_SETTING_STATE: the one state record of the album settings dialog, filled by album
// creation and the album settings change before the dialog runs; the dialog edits only it.
#pragma once
#include <windows.h>
#include "main/storage/abm_wnd.h"

constexpr int ABM_PASSWORD_CHARS = 129;
constexpr int ABM_SEIRI_VALUES = 5;

struct ABM_SETTING_STATE {
    ABM_WND work;                  // working copy of the album record
    ABM_WND *abm_w;                // the album being created or changed
    int bPassword, bEncrypt;
    int bEncryptShown;             // the encryption switch as the password page showed it at opening
    wchar_t szPassword[ABM_PASSWORD_CHARS], szConfirm[ABM_PASSWORD_CHARS];
    int bLink, bRename;
    wchar_t szRenamePrefix[256];
    wchar_t szLinkDir[MAX_PATH];
    wchar_t (*lpBgm)[MAX_PATH];    // background-music list, full paths in play order
    int nBgm;
    int bCoverChange, bLayoutChosen;
    wchar_t szLayoutFile[MAX_PATH];
    wchar_t szSeiri[ABM_SEIRI_VALUES][MAX_PATH];
};

extern ABM_SETTING_STATE g_abmSetting;
