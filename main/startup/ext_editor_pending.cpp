// Temporary bodies until the image-editing add-on is built (PENDING.md).
#include "main/startup/ext_editor.h"

void LoadExtEditor() {}
void FreeExtEditor() {}
