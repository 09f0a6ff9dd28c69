// The album design pack the album window draws covers and mounts from.
#pragma once

// The design pack's file name (MAX_PATH characters); nonzero when one was found.
int GetAlbumDesignFileName(wchar_t *out);
