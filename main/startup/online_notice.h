// Online notices and the updater, through the service client Mirelon.dll.
#pragma once
#include <windows.h>
#include "shared/mirelon.h"

// The main window's timer that makes the notice button blink once notices came in; its first
// tick is posted by the notice check's completion.
constexpr UINT_PTR NOTICE_BLINK_TIMER = 22;

// Fills the service client's record for this run (product code, version, edition).
void InitPraxlibParam();
// Starts the background notice check; 1 when it was started.
int StartInformationCheck(HWND owner);
// 1 once a notice check has succeeded and started the blink timer.
int IsNoticeBlinkStarted();
const ONLINE_CLIENT_PARAM *GetOnlineClientParam();

// The service client's operations, replaceable by tests.
struct ONLINE_CLIENT_CALLS {
    int (*getInformationAsync)(ONLINE_CLIENT_PARAM *);
    void (*openInformation)(ONLINE_CLIENT_PARAM *);
    int (*getUpdater)(ONLINE_CLIENT_PARAM *);
};
void SetOnlineClientCallsForTests(const ONLINE_CLIENT_CALLS *calls);  // null: the library's own
// The notice check's completion, as the library calls it.
void OnNoticeCheckDone(int nResult);
