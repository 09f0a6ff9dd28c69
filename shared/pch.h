// Precompiled header for every target: the Windows API and the common C++ library.
#pragma once
// The C library's wide-memory helpers as calls, not inline: inlined from a precompiled header,
// GCC 12 takes their copies for out-of-bounds ones wherever a std::wstring is made from a
// one-character literal such as L"" (a false warning, once per such use). string.h comes
// first, as the other headers expect; wchar.h keeps this first reading.
#include <string.h>
#define __CRT__NO_INLINE
#include <wchar.h>
#undef __CRT__NO_INLINE
#ifdef __cplusplus
#include <windows.h>
#include <commctrl.h>
#include <shlwapi.h>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include <memory>
#include <algorithm>
// Last: the wide printf family's formats are checked at every call that follows.
#include "shared/wide_printf_check.h"
#endif
