// What the hierarchy tool takes from its command line and works out at start; read by the
// whole tool and never changed afterwards.
#pragma once
#include "shared/computer_id/computer_id.h"
#include <string>
#include <vector>

constexpr wchar_t KAISOU_REFUSAL_TEXT[] = L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。";

struct DarideState {
    std::wstring shelfText;
    int shelf = 0;
    std::wstring dataFolder, dataRoot, shelfRoot;
    int planFlag = 0, editLock = 0, slots = 0, shared = 0;
    std::wstring masterFolder, classMaster, workMaster, buildingMaster, exchangeFile, zedirXml, sheetCopy;
    std::wstring netProf;
    bool sharedDataDir = false;
    std::wstring standardName;
    std::wstring albumFolder;   // where the albums "0", "1", ... lie
};

// False when the count is not exactly eight.
bool ParseDarideArgs(const std::vector<std::wstring> &args, DarideState &s);
// "［" and "］" taken off the end and then the start of the standard's short name.
std::wstring StripStandardBrackets(std::wstring name);
// The non-empty [USED] entries of a shared-use profile, keys "0" up to max(2 × slots, 256).
std::vector<std::wstring> UsedComputers(const std::wstring &netProf, int slots);
