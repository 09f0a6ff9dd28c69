// Media kinds and playback.
#pragma once

// Checks the installed media player's version once, at the first start.
void CheckMediaPlayerVersion();
