// What a balloon says for the window and point under the cursor: one short line (what a click
// or drag does there), label/value lines (photo information, photo-organisation information),
// or nothing; and whether the window's commands are offered as the menu sheet instead.
#pragma once
#include <windows.h>

void BuildBalloonHelpText();
