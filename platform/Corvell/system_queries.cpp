// Small system queries and reader switches of the common library.
#include "platform/Corvell/corvell.h"

namespace {
int s_pcdSize;
}

// Photo CD pictures are not read by this library; the size is only kept.
CORVELL_API void SetPcdSize(int nSize) { s_pcdSize = nSize; }
CORVELL_API int GetPcdSize(void) { return s_pcdSize; }

CORVELL_API BOOL IsAdministrator(void)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID group = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &group))
        return FALSE;
    BOOL member = FALSE;
    BOOL ok = CheckTokenMembership(nullptr, group, &member);
    FreeSid(group);
    return ok && member;
}
