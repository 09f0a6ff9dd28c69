// Small tests the menus and the bookshelf button bar share.
#pragma once
#include <windows.h>

BOOL IsChecklistStandard(int planFlag);  // not one of the older standards editions
BOOL IsImageEditStandard();              // the open bookshelf's plan allows editing pictures
BOOL HasNonAnsiUserName();               // the user name or profile path does not fit the ANSI code page
