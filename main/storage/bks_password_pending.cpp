// Temporary bodies until the bookshelf password is built (PENDING.md): no bookshelf has one.
#include "main/storage/bks_password.h"

int GetBksPassword(int, wchar_t *out)
{
    if (out) out[0] = 0;
    return 0;
}
int DecodeBksPassword(wchar_t *text)
{
    if (text) text[0] = 0;
    return 0;
}
