// Whether an album is locked by a password.
#include "main/storage/bks_commands.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/corvell.h"

BOOL ExistAbmPassword(const ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    return abm_w && GetAbmPasswordPath(abm_w, path) > 0 && CheckFileExistence(path) == 1;
}
