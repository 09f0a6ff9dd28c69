// Temporary body until the viewer's image editing is built (PENDING.md): the edited copy's
// picture is kept over the file as SaveEditedImage keeps it, and the copy is deleted.
#include "main/viewer/edited_image.h"

int ReplaceEditedImageFile(HWND owner, const wchar_t *path, const wchar_t *editedFile, const void *pDib, int nKind,
                           int nAbm, const SAVE_CHANGE_ANSWER *answer)
{
    const int ok = SaveEditedImage(owner, path, pDib, nKind, nAbm, answer);
    if (editedFile) DeleteFileW(editedFile);
    return ok;
}
