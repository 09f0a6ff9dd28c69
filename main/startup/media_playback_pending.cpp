// Temporary body until media playback is built (PENDING.md).
#include "main/startup/media_playback.h"

void CheckMediaPlayerVersion() {}
