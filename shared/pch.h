// Precompiled header for every target: the Windows API and the common C++ library.
#pragma once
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
#endif
