// The start of the export wizard: the arguments and the hand-off files it needs, refused with
// a message when they are not as the main program leaves them.
#pragma once
#include <string>
#include <vector>
#include "VC_MODULE/Quillout/quillout_state.h"

// Empty when the wizard may run; else the message to show (the program then ends with 0).
std::wstring CheckStart(const std::vector<std::wstring> &args, QuilloutState &s);
