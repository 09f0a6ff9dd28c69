// Which form the open bookshelf is shown in, the shelf or the tree view, and where on it the
// user stands. Storage steps that act differently in the tree view (no album windows, the
// tree's own selection) ask here.
#pragma once

// 1 while the bookshelf is shown as the tree view.
int IsTreeViewMode();
void SetTreeViewMode(int bOn);

// The open bookshelf's scroll position kept within 0..max, and its focused album within the
// nAlbums albums it holds.
void ClampShelfScrollPos(int max);
void ClampBksCurrentAlbum(int nAlbums);
