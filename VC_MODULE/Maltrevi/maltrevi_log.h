// The library's debug log: lines "time,mark,function,number,message", the mark telling the
// level, written only while the switch is on. Nothing in the system turns it on.
#pragma once
#include <string>

namespace maltrevi {

extern bool g_bLogOn;
// Level 1: failures and diagnostics; level 2: the statements of the master-code queries.
void WriteLog(int level, const wchar_t *function, const wchar_t *message, int number = 0);
// The log file: "MALTREVI.log" in the user's temporary folder.
std::wstring LogFilePath();

} // namespace maltrevi
