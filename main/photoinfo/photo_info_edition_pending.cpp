// Temporary body until subsystem 11 lands (PENDING.md): every plan flag is taken for a group
// with the submission-frequency item.
#include "main/photoinfo/photo_info_edition.h"

int GetPhotoInfoEdition(int) { return 0; }
