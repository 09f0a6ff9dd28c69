// The indexed anchor search finds exactly what a plain search finds.
#include "construction/delivery_out/media/anchor_search.h"
#include <gtest/gtest.h>

using namespace media_out;

namespace {

std::wstring PhotoLikeText()
{
    std::wstring t = L"<?xml version=\"1.0\"?>\r\n<photodata>\r\n";
    for (int i = 1; i <= 300; ++i) {
        std::wstring n = std::to_wstring(i);
        t += L"<写真情報><写真ファイル名>IMG_" + n + L".JPG</写真ファイル名><メディア番号>1</メディア番号>"
             L"<写真タイトル>IMG_" + std::to_wstring(i * 7 % 300) + L" 掘削</写真タイトル></写真情報>\r\n";
    }
    return t + L"</photodata>\r\nAB";
}

TEST(AnchorSearch, IndexedSearchAgreesWithAPlainSearch)
{
    const std::wstring text = PhotoLikeText();
    AnchorIndex index;
    BuildAnchorIndex(text, index);
    const AnchorIndex none;
    // Names that come first inside a title, names that are prefixes of others, the very start
    // and end, a needle shorter than a window, missing ones and one longer than the text.
    const std::wstring needles[] = {L"IMG_7.JPG", L"IMG_7", L"IMG_1.JPG", L"IMG_300.JPG", L"IMG_30.JPG", L"<?x",
                                    L"AB", L"B", L"\r\nAB", L"IMG_301.JPG", L"掘削</写真タイトル></写真情報>\r\n</photodata>",
                                    L"ZZZ", std::wstring(text.size() + 1, L'x'), L"IMG_3"};
    for (const std::wstring &n : needles) {
        const size_t expected = text.find(n);
        EXPECT_EQ(FindFirstAnchor(text, index, n.c_str()), expected) << n.size();
        EXPECT_EQ(FindFirstAnchor(text, none, n.c_str()), expected) << n.size();
    }
    EXPECT_EQ(FindFirstAnchor(text, index, L""), 0u);
    // An index of another text is not used.
    AnchorIndex other;
    BuildAnchorIndex(L"IMG_7.JPG", other);
    EXPECT_EQ(FindFirstAnchor(text, other, L"IMG_7.JPG"), text.find(L"IMG_7.JPG"));
}

} // namespace
