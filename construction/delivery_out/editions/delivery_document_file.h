// Delivery documents replaced by their converted text. The output is made again from the
// bookshelf whenever it is rerun, so a document goes through a file beside it and a rename,
// without waiting for the disk: a flush here waits for the photo data being copied.
#pragma once
#include <windows.h>
#include <string_view>

// The text in code page 932 or CP_UTF8 (no mark), over the file at pszPath; the file is replaced
// only by the complete conversion. False leaves it as it was.
bool ReplaceDeliveryDocumentText(const wchar_t *pszPath, std::wstring_view text, UINT codePage);
