// Temporary body until the clipboard transfers are built (PENDING.md).
#include "main/startup/clipboard_formats.h"

void RegisterAlbumClipboardFormats() {}
