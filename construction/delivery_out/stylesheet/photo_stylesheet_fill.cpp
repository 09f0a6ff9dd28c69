// KXCopyPhotoStyleSheet: the shipped photo stylesheets hold "@@@@@" where the path to the
// construction or design-work name of the medium's index file belongs.
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/delivery_tree.h"
#include <string>

namespace {

constexpr wchar_t kFillD[] = L"('..\\INDEX_D.XML')/gyomudata/業務件名等/業務名称";
constexpr wchar_t kFillEd[] = L"('..\\INDEX_ED.XML')/gyomudata/業務件名等/業務名称";
constexpr wchar_t kFillMd[] = L"('..\\INDEX_MD.XML')/gyomudata/業務件名等/業務名称";
constexpr wchar_t kFillC[] = L"('..\\INDEX_C.XML')/constdata/工事件名等/工事名称";
constexpr wchar_t kFillEc[] = L"('..\\INDEX_EC.XML')/constdata/工事件名等/工事名称";
constexpr wchar_t kFillMc[] = L"('..\\INDEX_MC.XML')/constdata/工事件名等/工事名称";

struct STYLESHEET_FILL {
    int nPlanFlag;
    const wchar_t *pszText;  // follows the function name document in the stylesheet's XPath
};
constexpr STYLESHEET_FILL kStylesheetFills[] = {
    {11, kFillD},   {16, kFillD},   {19, kFillD},   {70, kFillD},   {80, kFillD},   {301, kFillD},  {511, kFillD},
    {12, kFillEd},  {17, kFillEd},  {71, kFillEd},  {82, kFillEd},  {302, kFillEd}, {521, kFillEd},
    {14, kFillMd},  {15, kFillMd},  {18, kFillMd},  {83, kFillMd},  {303, kFillMd}, {531, kFillMd},
    {21, kFillC},   {25, kFillC},   {26, kFillC},   {30, kFillC},   {73, kFillC},   {81, kFillC},   {304, kFillC},
    {561, kFillC},  {22, kFillEc},  {27, kFillEc},  {74, kFillEc},  {305, kFillEc}, {571, kFillEc},
    {24, kFillMc},  {29, kFillMc},  {62, kFillMc},  {306, kFillMc}, {581, kFillMc},
};

const wchar_t *StylesheetFillText(int nPlanFlag)
{
    for (const STYLESHEET_FILL &f : kStylesheetFills)
        if (f.nPlanFlag == nPlanFlag) return f.pszText;
    return nullptr;
}

std::string ShiftJis(const wchar_t *text)
{
    int n = WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 1), '\0');
    if (n > 0) WideCharToMultiByte(932, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

} // namespace

CALDRIX_API bool KXCopyPhotoStyleSheet(const wchar_t *pszSrcPath, const wchar_t *pszDstPath, int nPlanFlag)
{
    const wchar_t *fill = StylesheetFillText(nPlanFlag);
    if (!fill) return true;
    if (!pszSrcPath || !pszDstPath) return false;
    DWORD cb = 0;
    void *data = LoadFile(pszSrcPath, &cb);
    if (!data) return false;
    // The whole file, zero bytes included: nothing after a stray zero is dropped.
    std::string text(static_cast<const char *>(data), cb);
    FreePtr(&data);

    static constexpr char kPlaceholder[] = "@@@@@";
    const std::string replacement = ShiftJis(fill);
    std::string out;
    out.reserve(text.size() + replacement.size());
    size_t pos = 0;
    for (size_t hit; (hit = text.find(kPlaceholder, pos)) != std::string::npos; pos = hit + 5) {
        out.append(text, pos, hit - pos);
        out += replacement;
    }
    out.append(text, pos, std::string::npos);
    // Source and target are usually the same file: it is replaced only once fully written.
    return SaveFile(pszDstPath, out.data(), DWORD(out.size()), nullptr, nullptr) != FALSE;
}
