// Temporary body until subsystem 2 lands (PENDING.md): nothing is deleted.
#include "main/storage/album_orphans.h"

int DeleteOrphanSankouzuXml(const wchar_t *) { return 0; }
