// The first occurrence of an anchor in the cached photo file. The main program asks once per
// delivered photo, so a text searched again and again gets an index of its three-character
// windows, and a search then only checks the places of the needle's rarest window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace media_out {

struct AnchorIndex {
    std::vector<uint32_t> bucketStart;  // 65,537 offsets into positions; empty while not built
    std::vector<uint32_t> positions;    // window starts, ascending within each bucket
};

// Indexes every three-character window of the text (replacing what the index held).
void BuildAnchorIndex(const std::wstring &text, AnchorIndex &index);
// The first position of the needle in the text, npos when absent (0 for an empty needle).
// With a built index of this same text it is used; the result is the same either way.
size_t FindFirstAnchor(const std::wstring &text, const AnchorIndex &index, const wchar_t *pszNeedle);

} // namespace media_out
