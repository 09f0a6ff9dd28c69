// Temporary bodies until the program settings are built (PENDING.md).
#include "main/menus/settings.h"

void LoadSettings() {}
void SaveSettings() {}
