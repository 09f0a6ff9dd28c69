/*
 * Answers yes-or-no questions from a plan number or the Windows user's environment, without
 * changing any state.
 */
#include "main/menus/menu_predicates.h"
#include "main/startup/globals.h"

BOOL IsChecklistStandard(int planFlag)
{
    static constexpr int kOlder[] = {1, 2, 3, 5, 6, 7, 8, 11, 13, 14, 21, 23, 24, 25, 51, 61, 72, 75};
    for (int p : kOlder)
        if (p == planFlag) return FALSE;
    // A plan number missing from the list counts as standard, including one added later.
    return TRUE;
}

BOOL IsImageEditStandard()
{
    int plan = g.bks.nPlanFlag;
    return plan == 4 || plan == 9 || plan == 76;
}

BOOL HasNonAnsiUserName()
{
    char name[257] = "";
    DWORD n = sizeof name;
    // The ANSI call puts '?' for characters it cannot convert.
    if (GetUserNameA(name, &n) && strchr(name, '?')) return TRUE;
    char profile[MAX_PATH] = "";
    DWORD cb = sizeof profile;
    if (GetEnvironmentVariableA("USERPROFILE", profile, cb) && strchr(profile, '?')) return TRUE;
    return FALSE;
}
