// Temporary bodies until the program settings are read into g.set (PENDING.md).
#include "main/albumwindow/album_open.h"

int AbmLayoutSettingOn() { return 0; }
int TrashAbmSettingOn() { return 1; }
