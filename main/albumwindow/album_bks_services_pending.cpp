// Temporary body until the album window is built (PENDING.md).
#include "main/albumwindow/album_bks_services.h"

void RebuildThumbs(ABM_WND *, int) {}
