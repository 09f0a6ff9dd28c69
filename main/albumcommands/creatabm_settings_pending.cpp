// Temporary body until the album commands are built (PENDING.md).
#include "main/albumcommands/creatabm_settings.h"

void LoadCreatAbmSettings() {}
