// Temporary body until the settings reader keeps the old JPEG quality (PENDING.md).
#include "main/menus/jpeg_quality.h"

int GetOldJpegTnQuality() { return -1; }
