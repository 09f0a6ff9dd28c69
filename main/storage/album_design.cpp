// The album design pack: the bookshelf's "abmres" choice, else the default design's, else the
// pack installed in the program folder.
#include "main/storage/album_design.h"
#include "main/startup/design_files.h"

int GetAlbumDesignFileName(wchar_t *out)
{
    out[0] = 0;
    return ResolveDesignFileByKey(L"abmres", L"RESABM.GPT", L"resabm*.gpt", L"RESABM*.*", out) ? 1 : 0;
}
