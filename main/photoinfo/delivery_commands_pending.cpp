// Temporary bodies until subsystem 11 lands (PENDING.md).
#include "main/photoinfo/delivery_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"
#include "main/photoinfo/delivery_import.h"

// BOX groups of the imported albums: none yet; the albums stay ungrouped.
int CreateImportBoxes(int, int)
{
    return 1;
}
