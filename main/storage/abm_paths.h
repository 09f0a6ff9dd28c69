// Album folders and the fixed names inside them: the album folder is the bookshelf's album
// data folder + "\" + the album's index; every file of a frame is found from the frame's
// picture name. Out buffers hold at least MAX_PATH characters.
#pragma once
#include <windows.h>
#include "main/storage/abm_wnd.h"

#define ABM_PASSWORD_NAME L"Password"
#define ABM_PAGECFG_NAME L"PageCfg"
#define ABM_BGM_DIR L"_BGM_"
#define ABM_DRA_DIR L"_DRA_"
#define ABM_HTML_DIR L"_HTML_"
#define ABM_BGM_DAT L"BGM.DAT"
#define ABM_FRONT_COVER L"@FrCvr@"
#define ABM_SPINE_COVER L"@SpCvr@"
#define ABM_BACK_COVER L"@BkCvr@"
#define ABM_KPHOTOINF_INI L"kphotoInf.ini"
#define TEXT_MASTER_NAME L"MASTER.TXT"

// The album folder; -1 (buffer untouched) when the album is not in the album array.
int GetAbmDir(const ABM_WND *abm_w, wchar_t *out);
// Album folder + "\" + name, in place of the name. 0 when the album is not in the array.
int GetAbmFilePath(const ABM_WND *abm_w, wchar_t *inoutName);
// g.bks.szDataDir + "\" + index + "\" + name, for albums not yet in the array.
int MakeAbmFilePathByNum(int nAbm, wchar_t *inoutName);
int GetAbmBgmDir(const ABM_WND *abm_w, wchar_t *out);
int GetAbmDraDir(const ABM_WND *abm_w, wchar_t *out);
int GetAbmHtmlDir(const ABM_WND *abm_w, wchar_t *out);
int GetAbmPasswordPath(const ABM_WND *abm_w, wchar_t *out);
int GetAbmPageCfgPath(const ABM_WND *abm_w, wchar_t *out);
int GetAbmProfilePath(const ABM_WND *abm_w, wchar_t *out);

// Full path of the frame's picture; 0 and an empty buffer for an index outside the album or
// an empty frame. Frames of a closed album are looked up in its profile.
int GetFrameFilePath(const ABM_WND *abm_w, int nFrame, wchar_t *out);
// Memo text, sound, photo information and reference-drawing names of the frame; 0 and an
// empty buffer when the frame has no picture path.
int GetFrameTxtPath(const ABM_WND *abm_w, int nFrame, wchar_t *out);
int GetFrameWavPath(const ABM_WND *abm_w, int nFrame, wchar_t *out);
int GetFrameXmlPath(const ABM_WND *abm_w, int nFrame, wchar_t *out);
// The page a local web-link file of the album points to, inside the album's "_HTML_" folder
// (1 when that file exists), and the folder that holds it. 0 and an empty buffer otherwise; a
// target that would leave "_HTML_" is refused.
int GetHtmlLinkTarget(const ABM_WND *abm_w, const wchar_t *linkFile, wchar_t *out);
int GetHtmlLinkDir(const ABM_WND *abm_w, const wchar_t *linkFile, wchar_t *out);
int GetFrameDrawLinkPath(const ABM_WND *abm_w, int nFrame, wchar_t *out);
// 1 when the path with "XLS", else with "NSD", exists; the path keeps the last extension tried.
int ExistDrawLinkFile(wchar_t *inoutPath);

// Memo rectangle of the frame placed beside its frame rectangle (right, left, below, above).
void PlaceFrameMemoRect(ABM_FRAME *f);
// Hides or shows a memo rectangle by complementing its four values.
void InvertSrect(SRECT *r);
int HasFrameMemoRect(const ABM_WND *abm_w, int nFrame);
// The memo file's text in a new block (a "txt" file without its byte-order mark, terminated);
// none when it cannot be read. Free with FreePtr.
void *LoadFrameText(const wchar_t *path);

// [BGM] of "_BGM_\BGM.DAT": page number -> bare music file name inside "_BGM_".
int SetAbmPageBgm(const ABM_WND *abm_w, const wchar_t *musicPath, int nPage);
int GetAbmPageBgm(const ABM_WND *abm_w, wchar_t *out, int nPage);

// "MASTER.TXT" of the data folder, the master text for memos.
int ExistTextMaster();
int OpenTextMaster(HWND owner, const ABM_WND *abm_w);

// Album folders follow the album array: moves folder a to the name of b.
int RenameAbmFolder(int a, int b);
// Deletes folder a with everything in it and moves the folders of the albums after it down by
// one. 0, with nothing moved, when folder a (some file of it) could not be removed or a later
// folder could not be moved down (those moved before it are moved back).
int RemoveAbmFolder(int a);
