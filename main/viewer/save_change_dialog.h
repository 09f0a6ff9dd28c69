// The save-changes dialog: how an edited picture is kept.
#pragma once
#include <windows.h>

enum SAVE_CHANGE_CHOICE {
    SAVE_CHANGE_OVERWRITE = 0,   // over the picture's own file
    SAVE_CHANGE_NEW_FRAME = 1,   // as another picture of the album
    SAVE_CHANGE_NEW_FILE = 2,    // as another picture file
    SAVE_CHANGE_DONT_SAVE = 3,
};

// The answer record handed to the dialog and on to the writers.
struct SAVE_CHANGE_ANSWER {
    int nAnswer;    // SAVE_CHANGE_CHOICE
    int bInAlbum;   // the picture is an album frame
    int nExifKind;  // IsExifFile of the picture's file: 1 shooting data, 2 print data, 0 neither
    int bShootingDataKept;  // OverwriteKeepsShootingData of the picture's file: the overwrite carries it
};

INT_PTR CALLBACK SaveChangeDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// Asks how to keep the edited picture ("SAVECHANGEDIALOG2" in tree-view mode, without the album
// choice); 1 when the answer is to be saved, 0 when nothing is written.
int AskSaveChanges(HWND owner, SAVE_CHANGE_ANSWER *answer);
