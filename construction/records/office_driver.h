// What the document exports need of a spreadsheet and a word processor. The driver in use
// works the installed programs through their automation objects.
#pragma once
#include <windows.h>
#include <string>

struct OfficeDriver {
    // Starts the spreadsheet program visible and on top and opens the workbook; its main
    // window comes back in *mainWindow. False when the program or the workbook cannot be opened.
    bool (*openWorkbook)(const wchar_t *path, HWND *mainWindow);
    // Starts the word processor visible with the document. False when it cannot be started.
    bool (*openDocument)(const wchar_t *path);
};

const OfficeDriver &CurrentOfficeDriver();
// Tests put their own driver in place; null restores the automation driver.
void SetOfficeDriver(const OfficeDriver *driver);

// A registry value as text: REG_SZ, the first string of REG_MULTI_SZ, REG_DWORD in decimal.
bool ReadRegistryString(std::wstring &out, HKEY root, const wchar_t *subkey, const wchar_t *valueName);
// The number before the first full stop of a product version ("16.0.4266.1001" gives 16).
int ProductMajorVersion(const wchar_t *version);
