// Temporary bodies until the balloon help window is built (PENDING.md).
#include "main/startup/balloon_help.h"

void TrackBalloonHelp(const MSG *) {}
void CloseBalloonHelp() {}
void CreateBalloonHelpTimerWindow() {}
void DestroyBalloonHelpTimerWindow() {}
