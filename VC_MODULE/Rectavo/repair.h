// The repair of every bookshelf's hierarchy database: back up, compact into a new file, and put
// the compacted file in place of the old one.
#pragma once
#include <functional>
#include <string>

// Shows one message to the user (a message box with OK in the program; recorded in tests).
using RepairMessageSink = std::function<void(const std::wstring &text)>;

// The folder of the program profile, with a trailing backslash: the program folder when the
// system has no per-user folders or its "Profile.dat" says [common] Checked, else the per-user one.
std::wstring FindRectavoDataFolder(const std::wstring &programFolder);
// The data-management root, with a trailing backslash: [COMMON] RootDir of the data folder's
// "Profile.dat", or the data folder itself.
std::wstring FindRectavoRoot(const std::wstring &dataFolder);
// Repairs the bookshelves "data", "data1", ... under the root up to the first missing one.
// True when all were handled (the completion message was shown); a failure message ends the run.
bool RepairBookshelfDatabases(const std::wstring &root, const RepairMessageSink &show);
