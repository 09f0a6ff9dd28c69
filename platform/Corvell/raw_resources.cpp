// Raw-data resources taken as bytes: the built-in covers a program writes as files, and the
// members a total design pack carries.
#include "platform/Corvell/corvell.h"

namespace {

const void *ResourceBytes(HINSTANCE hInst, const wchar_t *name, DWORD *pcb)
{
    *pcb = 0;
    if (!name) return nullptr;
    HRSRC res = FindResourceW(hInst, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL mem = res ? LoadResource(hInst, res) : nullptr;
    const void *p = mem ? LockResource(mem) : nullptr;
    if (p) *pcb = SizeofResource(hInst, res);
    return *pcb ? p : nullptr;
}

} // namespace

CORVELL_API void *LoadRawResData(HINSTANCE hInst, const wchar_t *pszName, DWORD *pdwLen)
{
    if (pdwLen) *pdwLen = 0;
    DWORD cb = 0;
    const void *p = ResourceBytes(hInst, pszName, &cb);
    void *block = p ? AllocPtr(cb) : nullptr;
    if (!block) return nullptr;
    memcpy(block, p, cb);
    if (pdwLen) *pdwLen = cb;
    return block;
}

CORVELL_API BOOL SaveRawResData(HINSTANCE hInst, const wchar_t *pszName, const wchar_t *pszPath)
{
    DWORD cb = 0;
    const void *p = ResourceBytes(hInst, pszName, &cb);
    return p && pszPath && SaveFile(pszPath, p, cb, nullptr, nullptr);
}
