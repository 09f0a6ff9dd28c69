// Cloud-synchronised folders (Dropbox, Box Sync, Box Drive).
#pragma once

// The client's synchronised folder into `out` (MAX_PATH characters); empty when none.
void GetDropboxFolder(wchar_t *out);
void GetBoxSyncFolder(wchar_t *out);
void GetBoxDriveFolder(wchar_t *out);
