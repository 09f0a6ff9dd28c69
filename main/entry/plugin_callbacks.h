// The callbacks a plug-in finds in its parameter block; each works on the one block of the call.
#pragma once
#include "shared/plugin/plugin_param.h"

PLUGIN_PARAM *GetPluginParam();

void WINAPI LoadPluginImage();
void WINAPI ShowPluginImage();
void WINAPI CollectPluginBgmFiles();
void WINAPI LoadPluginCovers();
wchar_t *WINAPI ExportPluginAlbumFile();
// "WORKLIST.CSV" of the temporary folder: the bookshelves whose construction information has
// boundary coordinates; removed when none has.
void WINAPI WriteWorkListCsv();
