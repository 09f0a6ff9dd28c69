// The program's private clipboard formats.
#pragma once

void RegisterAlbumClipboardFormats();
