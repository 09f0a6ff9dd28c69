// Saving an edited picture over its file.
#pragma once
#include <windows.h>

struct SAVE_CHANGE_ANSWER;

// Saves `pDib` over the file in the file's own format (nKind, its media kind), keeping the
// file's time stamps, and refreshes the frame of album nAbm (-1: none) that shows it. `answer`
// (none: overwrite) is the save-changes dialog's choice. 1 when the picture was written.
int SaveEditedImage(HWND owner, const wchar_t *path, const void *pDib, int nKind, int nAbm,
                     const SAVE_CHANGE_ANSWER *answer);
// Puts an edited copy (`editedFile`, whose picture is `pDib`) in place of the file at `path`,
// as SaveEditedImage keeps a picture; the copy is gone afterwards. 1 when the file was replaced.
int ReplaceEditedImageFile(HWND owner, const wchar_t *path, const wchar_t *editedFile, const void *pDib, int nKind,
                           int nAbm, const SAVE_CHANGE_ANSWER *answer);
