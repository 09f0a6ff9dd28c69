// Temporary body until the album identity for Velmora books is built (PENDING.md).
#include "main/storage/album_identity.h"

void GetPublisherCode() {}
