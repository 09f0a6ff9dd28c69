// The wizard's own texts by string number.
#pragma once
#include <windows.h>

// The text of a string number; an empty string for an unknown number.
const wchar_t *KjWizText(UINT uId);
