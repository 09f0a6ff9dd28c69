// Temporary bodies until plug-ins are built (PENDING.md).
#include "main/startup/plugins.h"

void LoadPlugins() {}
void RestorePathEnv() {}
