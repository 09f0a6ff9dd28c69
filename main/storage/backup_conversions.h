// What a restored backup file still needs: the older construction and photo databases turned
// into the present files, version-up marks for the bookshelf window, and the backup date.
#pragma once

enum : int {
    BACKUP_CONVERT_NONE = 0,
    BACKUP_CONVERT_OLD_DB = 1,   // the backup carried "data\VURUD.MDB"
    BACKUP_CONVERT_XML = 2,      // the backup carried "data\VURUD.XML"
};

// Clears every restored bookshelf's [common] DataDir and its "NetProf.dat", then runs the
// conversion the backup's content (`selected`) or layout (`nType`) asks for.
void ConvertRestoredBookshelves(int selected, int nType);
// Today's date as the construction date of every restored bookshelf: it counts as backed up.
void StampRestoredBookshelves();
