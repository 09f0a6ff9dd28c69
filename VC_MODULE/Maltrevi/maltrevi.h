// Maltrevi.dll: the code-selection dialogs over the master-code database "Code.mdb" and the
// album-creation dialog. Every selection export runs one modal dialog on the caller's thread:
// 1 when the user confirmed (the chosen texts are in the buffers), 0 when the dialog was
// cancelled (every buffer as the caller passed it), -1 for a null buffer. The caller calls
// KMSFinish after each of them.
#pragma once
#include <windows.h>

#ifdef MALTREVI_BUILD
#define MALTREVI_API extern "C" __declspec(dllexport)
#else
#define MALTREVI_API extern "C" __declspec(dllimport)
#endif

// Capacities are the buffers' sizes in characters, the terminating zero included; a longer
// text is cut to capacity - 1 characters. folder: the folder that holds "Code.mdb".
MALTREVI_API int KMSKousyu(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder);
MALTREVI_API int KMSZedirBunya(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder);
MALTREVI_API int KMSZedirGyoumu(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder);
MALTREVI_API int KMSKouhou(wchar_t *kousyuCode, int kousyuCodeCap, wchar_t *kousyuName, int kousyuNameCap,
                           wchar_t *kouhouCode, int kouhouCodeCap, wchar_t *kouhouName, int kouhouNameCap,
                           const wchar_t *folder);
MALTREVI_API int KMSJyusyo(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder);
MALTREVI_API int KMSGyoumuBunya(wchar_t *code, int codeCap, const wchar_t *folder, int planFlag);
// Plan flags 511, 521, 531: the keyword alone into name, code left as it was.
MALTREVI_API int KMSGyoumuKey(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder,
                              int planFlag);
MALTREVI_API int KMSHaxTutyusya(wchar_t *middleName, int middleCap, wchar_t *smallName, int smallCap,
                                wchar_t *detailName, int detailCap, wchar_t *organCode, int organCap,
                                const wchar_t *folder);
MALTREVI_API int KMSTaisixyousuikei(wchar_t *code, int codeCap, wchar_t *name, int nameCap, const wchar_t *folder);
// Edits entry *row of the history section "WATERINFOM_SEC" (a new one when *row <= 0); on 1
// *row is the entry's number. shared != 0 opens it read-only.
MALTREVI_API int KMSSuikeiJyouhou(int *row, int unused, int shared, const wchar_t *folder, int typeCode);
MALTREVI_API int KMSFinish(const wchar_t *folder);
MALTREVI_API int KMSTest(const wchar_t *folder);

// The album-creation dialog.
struct ABM_CREATE_PARAM {
    wchar_t szParam[5][512]; // album name, bookshelf number, data folder, data root, plan flag
};
struct ABM_CREATE_RESULT {
    wchar_t szResult[6][255]; // album name, items 1 to 5
};
static_assert(sizeof(ABM_CREATE_PARAM) == 5120);
static_assert(sizeof(ABM_CREATE_RESULT) == 3060);
// 0..5: confirmed, the last filled slot of the run from slot 0; -1: confirmed without a name
// or not shown; -2: cancelled (the result left as it was).
MALTREVI_API int CallAbmCreateDlg(const ABM_CREATE_PARAM *param, ABM_CREATE_RESULT *result);
