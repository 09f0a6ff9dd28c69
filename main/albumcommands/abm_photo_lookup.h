// Albums found by the construction photo information of a photo: the album whose
// classification matches a blackboard photo, and the album of photos that matched none.
#pragma once
#include <windows.h>

struct PHOTO_INF;
struct ABM_WND;

// The album of photos that no album's classification matches.
constexpr wchar_t kUnsortedAlbumTitle[] = L"振り分けできない写真";
BOOL IsUnsortedAlbum(const ABM_WND *abm_w);
// Index of the first such album of the open bookshelf, -1 none.
int FindUnsortedAlbum();
// Index of the first album whose five [ALBUMXML] keys of "kphotoInf.ini" equal the photo's
// 写真-大分類, 写真区分, 工種, 種別 and 細別 (blackboard photo information read through the
// metadata reader); -1 without the reader, without the information, when all five are empty
// and when no album matches. The record is left filled.
int FindAlbumByPhotoInf(const wchar_t *path, PHOTO_INF *inf);
