// Temporary body until the photo-information texts land (PENDING.md): the title and the
// classification items, in a fixed order, without the edition's choices.
#include "main/photoinfo/photo_info_text.h"

#include <memory>
#include <string>

#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/photo_inf.h"

namespace {

constexpr size_t kTextUnits = 12058;

} // namespace

wchar_t *MakePhotoInfoText(const wchar_t *xmlPath, int noLabels, int, int isDrawing)
{
    auto *out = static_cast<wchar_t *>(AllocPtr(kTextUnits * sizeof(wchar_t)));
    if (!out) return nullptr;
    out[0] = 0;
    std::wstring text;
    auto add = [&](const wchar_t *label, const wchar_t *value) {
        if (!value || !value[0]) return;
        if (!noLabels) text += std::wstring(L"【") + label + L"】";
        text += value;
        text += L"\r\n";
    };
    if (isDrawing) {
        wchar_t title[512] = L"", reserve[1024] = L"";
        if (KXSankouzuInfGet(xmlPath, title, reserve)) add(L"参考図タイトル", title);
    } else {
        auto inf = std::make_unique<PHOTO_INF>();
        *inf = PHOTO_INF{};
        if (KXPhotoInfGet(xmlPath, inf.get())) {
            add(L"写真タイトル", inf->写真タイトル);
            add(L"写真-大分類", inf->写真_大分類);
            add(L"写真区分", inf->写真区分);
            add(L"工種", inf->工種);
            add(L"種別", inf->種別);
            add(L"細別", inf->細別);
            add(L"撮影箇所", inf->撮影箇所);
            add(L"撮影年月日", inf->撮影年月日);
        }
    }
    lstrcpynW(out, text.c_str(), int(kTextUnits));
    return out;
}
