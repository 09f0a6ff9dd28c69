// Saving an edited picture over its file.
#pragma once
#include <windows.h>

struct SAVE_CHANGE_ANSWER;

// Saves `pDib` over the file in the file's own format (nKind, its media kind), keeping the
// file's time stamps, and refreshes the frame of album nAbm (-1: none) that shows it. `answer`
// (none: overwrite) is the save-changes dialog's choice. 1 when the picture was written; 0 when
// nothing was (cancelled, refused in viewer mode or for a protected key file, failed), so that
// the caller keeps the edits.
int SaveEditedImage(HWND owner, const wchar_t *path, const void *pDib, int nKind, int nAbm,
                     const SAVE_CHANGE_ANSWER *answer);
// 1 when an overwrite of the file keeps its shooting data: a JPEG whose Exif data the new
// picture takes over (SaveEditedImage, ReplaceEditedImageFile); 0 when it has none or loses it.
int OverwriteKeepsShootingData(const wchar_t *path);
// Puts a finished edited file (`editedFile`, whose picture is `pDib`) in place of the file at
// `path` as SaveEditedImage keeps a picture; the caller's file stays where it is for the caller
// to delete. 1 when the file was replaced.
int ReplaceEditedImageFile(HWND owner, const wchar_t *path, const wchar_t *editedFile, const void *pDib, int nKind,
                           int nAbm, const SAVE_CHANGE_ANSWER *answer);
