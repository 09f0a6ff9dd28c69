// Media kinds of files, as frames store them.
#pragma once

// The media kind of the file: the common library's image-kind code, 0 for a missing file or
// one that is no media.
unsigned GetMediaFileType(const wchar_t *path);
