// The steps album creation and the album settings change share: the background-music list and
// the photo-organising values read into the dialog state and written back, the display
// settings of the working copy given to the album, and the chosen cover.
#pragma once
#include <windows.h>
#include "main/albumcommands/abm_setting_state.h"

struct BKCVR_CATALOG;

// The album's list from [BGM] of "_BGM_\BGM.DAT", key "0" upward to the first key that is
// missing or names a missing file.
void ReadAbmBgmList(const ABM_WND *abm_w, ABM_SETTING_STATE *st);
// Puts the state's list into the album's "_BGM_" folder and "BGM.DAT" and frees the list.
void ApplyAbmBgmList(HWND owner, ABM_WND *abm_w, ABM_SETTING_STATE *st);
void FreeAbmBgmList(ABM_SETTING_STATE *st);

// [ALBUMXML] "0"-"4" of the album's "kphotoInf.ini", trimmed of half- and full-width spaces.
void ReadAbmSeiriValues(const ABM_WND *abm_w, ABM_SETTING_STATE *st);
void WriteAbmSeiriValues(const ABM_WND *abm_w, ABM_SETTING_STATE *st);
// Leading and trailing U+0020 and U+3000 removed in place.
void TrimSeiriValue(wchar_t *text);

// The display settings the dialog pages edit, from the working copy into the album. With
// bCreating the layout type and XmlView are copied as they are; otherwise they are left to the
// caller, and a changed text font is also given to every loaded frame.
void CopyWorkDisplaySettings(HWND owner, ABM_WND *abm_w, const ABM_WND *work, int bCreating);

// The cell chosen on the cover page (when the change flag is set and the cell is not marked
// removed): 1 when there is a choice to apply, with the built-in cover or the front-cover file.
int GetCoverChoice(const ABM_SETTING_STATE *st, const BKCVR_CATALOG *cat, int *pnBuiltin, wchar_t *frontCover);
// Gives the album the chosen cover; a catalogue cover whose file is gone is ignored.
void ApplyCoverChoice(ABM_WND *abm_w, int nBuiltin, const wchar_t *frontCover);

// The cover catalogue record of the dialog run (allocated zero-filled before the dialog).
extern BKCVR_CATALOG *g_lpCoverCatalog;
void AllocCoverCatalog();
void FreeCoverCatalog();
