// Saving and opening composer and greeting-card files from the composer, and the file tests
// the bookshelf window asks about dropped and opened files.
#include "main/composer/composer_files.h"
#include "main/composer/pc_composer.h"
#include "main/composer/pc_file_format.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/message_boxes.h"
#include "platform/scoped_handles.h"
#include <cstring>

namespace {

constexpr UINT kFilterCard = 2515, kFilterComposer = 2503;
constexpr UINT kTitleSaveCard = 1141, kTitleSaveComposer = 1131, kTitleOpenCard = 1140, kTitleOpenComposer = 1130;
constexpr UINT kMsgNotCard = 1755, kMsgNotComposer = 1756, kMsgWriteFailed = 1609, kMsgDamaged = 1659;

PC_STATE &Pc() { return *GetPcState(); }

bool IsCard() { return Pc().nKind == PCK_GREETING; }

// The first 16 bytes of a file; false when it cannot be opened or is shorter.
bool ReadMagic(const wchar_t *path, uint8_t *magic)
{
    ScopedHandle f = OpenFileForReading(path);
    DWORD got = 0;
    return f && ReadFile(f.get(), magic, 16, &got, nullptr) && got == 16;
}

template <class T> T *ToBlock(std::vector<T> &v)
{
    if (v.empty()) return nullptr;
    auto *p = static_cast<T *>(AllocPtr(v.size() * sizeof(T)));
    if (p) std::copy(v.begin(), v.end(), p);
    return p;
}

} // namespace

int GetCptFileVersion(const wchar_t *path)
{
    uint8_t magic[16];
    bool card = false;
    if (!path || !ReadMagic(path, magic)) return 0;
    const int v = PcMagicVersion(magic, &card);
    return card ? 0 : v;
}

BOOL IsGcdFile(const wchar_t *path)
{
    uint8_t magic[16];
    bool card = false;
    if (!path || !ReadMagic(path, magic)) return 0;
    return PcMagicVersion(magic, &card) && card ? 4 : 0;
}

int SavePcFile(HWND owner)
{
    PC_STATE &pc = Pc();
    const bool card = IsCard();
    wchar_t path[MAX_PATH] = L"";
    if (!SelectSaveFile(owner, path, nullptr, card ? kFilterCard : kFilterComposer, nullptr,
                        card ? kTitleSaveCard : kTitleSaveComposer))
        return 0;
    const int r = WritePcFileContent(path, card, pc.nOrientation, pc.crPaper, pc.abLayout, pc.lpImage, pc.nImage,
                                     pc.lpText, pc.nText, pc.lpTextFx, pc.nTextFx);
    if (r == PCF_CREATE) {
        ShowFileCreateError(owner, path);
        return 0;
    }
    if (r != PCF_OK) {
        ShowErrorMessage(owner, kMsgWriteFailed);
        return 0;
    }
    return 1;
}

int LoadPcFile(HWND owner, const wchar_t *given)
{
    PC_STATE &pc = Pc();
    const bool card = IsCard();
    wchar_t path[MAX_PATH] = L"";
    if (given) {
        wcscpy_s(path, given);
    } else if (!SelectOpenFile(owner, path, nullptr, card ? kFilterCard : kFilterComposer,
                               card ? kTitleOpenCard : kTitleOpenComposer)) {
        return 0;
    }
    PC_FILE_CONTENT c;
    switch (ReadPcFileContent(path, card, &c)) {
    case PCF_OK: break;
    case PCF_NOT_CARD: ShowErrorMessage(owner, kMsgNotCard); return 0;
    case PCF_NOT_PC: ShowErrorMessage(owner, kMsgNotComposer); return 0;
    case PCF_DAMAGED:
    case PCF_MEMORY: ShowErrorMessage(owner, kMsgDamaged); return 0;
    default: return 0;  // missing or shorter than its magic
    }
    // The whole file is in memory and checked: only now does the page change.
    PC_IMAGE *images = ToBlock(c.images);
    PC_TEXT *texts = ToBlock(c.texts);
    PC_FXTEXT *fx = ToBlock(c.fxTexts);
    if ((!c.images.empty() && !images) || (!c.texts.empty() && !texts) || (!c.fxTexts.empty() && !fx)) {
        FreePtr(&images);
        FreePtr(&texts);
        FreePtr(&fx);
        ShowErrorMessage(owner, kMsgDamaged);
        return 0;
    }
    if (c.nOrientation != pc.nOrientation)
        SendMessageW(pc.hwndFrame, WM_COMMAND, c.nOrientation ? PCB_LANDSCAPE : PCB_PORTRAIT, 0);
    if (c.bHasLayout) memcpy(pc.abLayout, c.layout.data(), PC_LAYOUT_BLOCK_SIZE);
    pc.crPaper = c.crPaper;
    PcFreeObjects();
    pc.lpImage = images, pc.nImage = int(c.images.size());
    pc.lpText = texts, pc.nText = int(c.texts.size());
    pc.lpTextFx = fx, pc.nTextFx = int(c.fxTexts.size());
    // The blocks belong to the page now.
    c.images.clear();
    c.texts.clear();
    c.fxTexts.clear();
    SetRectEmpty(&pc.rcImageUndo);
    SetRectEmpty(&pc.rcTextUndo);
    if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
    return 1;
}
