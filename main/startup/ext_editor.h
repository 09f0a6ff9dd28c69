// The optional image-editing add-on "TAVREDIT.DLL".
#pragma once

void LoadExtEditor();
void FreeExtEditor();
