// The reminder of bookshelves whose backup is missing or old ("BACKUPLISTDLG").
#pragma once
#include <windows.h>

// "Profile.dat" [common] AllBackupSet, BKSBackupSetYuse, BackupWarnDay.
struct BACKUP_REMINDER_SETTINGS {
    int nAllBackupSet;
    int nBksBackupSetYuse;
    int nBackupWarnDay;
};

// Whether a bookshelf with its "BKSPROF.DAT" [common] BKSBackupSetFlag is to be reminded.
int IsBackupReminded(const BACKUP_REMINDER_SETTINGS &s, int nBksFlag);
// Whether a backup dated "YYYY/MM/DD" ("0000/00/00": never) is older than the warning days.
int IsBackupDue(const wchar_t *date, int nWarnDays, const SYSTEMTIME &now);
INT_PTR CALLBACK BackupListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
