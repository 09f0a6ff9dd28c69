// Plug-ins "*.plg" of the program folder's "Plugin" folder.
#pragma once

void LoadPlugins();
// Gives the process its search path back as it was before the plug-ins were loaded.
void RestorePathEnv();
