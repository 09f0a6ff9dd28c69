// What a path names, asked without the system's critical-error boxes.
#pragma once

constexpr int kPathMissing = 0;
constexpr int kPathFile = 1;
constexpr int kPathFolder = 2;  // also a bare drive root

int GetPathKind(const wchar_t *pszPath);
