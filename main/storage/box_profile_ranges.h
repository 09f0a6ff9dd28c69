// BOX ranges of "BOXPROF.DAT" that follow album changes, and the writes of BOX sections.
#pragma once
#include <windows.h>
#include <memory>
#include "main/storage/box_profile.h"

// A BOX as it goes with copied albums into another bookshelf's file.
struct BOX_INFO {
    int nState;                      // not used in the transfer
    wchar_t szName[BOX_NAME_CHARS];
    int nColor;
    int nFirst;                      // position of the BOX's first album among the copied albums
    int nCount;
};

// The next read of the BOX profile goes to the file again, unless values the file could not
// take (a data folder that cannot be written) are kept and the file has not changed since.
void InvalidateBoxCache();
// The BOX values as kept in memory now, to be put back when a change is taken back.
class BoxCacheCopy {
public:
    BoxCacheCopy();
    ~BoxCacheCopy();
    BoxCacheCopy(const BoxCacheCopy &) = delete;
    BoxCacheCopy &operator=(const BoxCacheCopy &) = delete;
    // The kept values as they were; a file changed since is read again at the next lookup.
    void Restore() const;

private:
    struct Values;
    std::unique_ptr<Values> values_;
};
// Writes one value (a null key and value delete the section) of the open bookshelf's BOX
// profile and keeps it in the read cache also when the file cannot be written. TRUE when
// the file took it.
BOOL SetBoxProfString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *path);

BOOL GetBoxAbmRange(const wchar_t *path, int nBox, int *pnFirst, int *pnCount);
BOOL GetBoxAbmCount(const wchar_t *path, int nBox, int *pnCount);
BOOL SetBoxName(const wchar_t *path, int nBox, const wchar_t *name);
BOOL SetBoxColor(const wchar_t *path, int nBox, int nColor);
// TRUE when the path names an existing file, not a folder.
BOOL ExistFileNotDir(const wchar_t *path);

// The BOX ranges after album nAbm of the open bookshelf was removed; a BOX left empty goes.
void UpdateBoxProfForRemove(int nAbm);
// One album inserted at nAbm; with bJoin it joins the BOX that holds nAbm, else that BOX
// moves up with the later ones.
BOOL UpdateBoxProfForInsert(const wchar_t *path, int nAbm, BOOL bJoin);
// One album inserted at the first place of BOX nBox, which holds none: the BOX holds it, the
// later BOXes begin one album later. FALSE when there is no such empty BOX.
BOOL UpdateBoxProfForInsertIntoEmptyBox(const wchar_t *path, int nBox);
// The album at nFrom taken out and put in at nTo; with bJoin it becomes a member of the BOX
// holding nTo. A BOX left empty goes.
BOOL UpdateBoxProfForMove(const wchar_t *path, int nFrom, int nTo, BOOL bJoin);
// Every listed album moved to nTo, the list sorted ascending in place. Only the ranges change:
// the caller moves the albums afterwards.
BOOL UpdateBoxProfForMoveList(const wchar_t *path, int *list, int count, int nTo, BOOL bJoin);
// Drops the BOXes that hold no album, moving the later sections down; the file goes with the last.
BOOL RemoveEmptyBoxes(const wchar_t *path);
// Adds a BOX section at the place of its first album, the later sections moving up with their
// open states. The new BOX number, 0 when nFirst lies beyond the open bookshelf's albums.
// The other BOXes' ranges are the caller's.
int InsertBox(const wchar_t *path, const wchar_t *name, int nFirst, int nColor, int nCount, BOOL bOpen);
// Removes BOX n, the later sections moving down with their open states; the albums stay.
// The file goes with the last BOX.
BOOL RemoveBoxSection(const wchar_t *path, int nBox);
// Appends BOX sections for albums copied to the end of the bookshelf in `folder`, whose first
// copied album is nFirstAbm. FALSE when there is nothing to write.
BOOL WriteBoxProfEntries(const BOX_INFO *info, int count, const wchar_t *folder, int nFirstAbm);
