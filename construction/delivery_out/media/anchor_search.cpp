#include "construction/delivery_out/media/anchor_search.h"
#include <cwchar>

namespace media_out {

namespace {

constexpr size_t kWindow = 3;
constexpr size_t kBuckets = 65536;

uint32_t WindowBucket(const wchar_t *p)
{
    uint32_t h = uint32_t(uint16_t(p[0])) * 0x9E3779B1u ^ uint32_t(uint16_t(p[1])) * 0x85EBCA77u ^
                 uint32_t(uint16_t(p[2])) * 0xC2B2AE3Du;
    return (h ^ (h >> 16)) & (kBuckets - 1);
}

// A search that skips by the last character of each window (units sharing a low byte share
// the smallest skip, which keeps it exact).
size_t ScanFirst(const std::wstring &text, const wchar_t *pszNeedle, size_t m)
{
    const size_t n = text.size();
    size_t skip[256];
    for (size_t &k : skip) k = m;
    for (size_t i = 0; i + 1 < m; ++i) skip[pszNeedle[i] & 0xFF] = m - 1 - i;
    const wchar_t *t = text.data();
    for (size_t at = 0; at + m <= n; at += skip[t[at + m - 1] & 0xFF])
        if (t[at + m - 1] == pszNeedle[m - 1] && wmemcmp(t + at, pszNeedle, m) == 0) return at;
    return std::wstring::npos;
}

} // namespace

void BuildAnchorIndex(const std::wstring &text, AnchorIndex &index)
{
    index.bucketStart.assign(kBuckets + 1, 0);
    index.positions.clear();
    if (text.size() < kWindow || text.size() > 0xFFFFFFF0u) return;
    const size_t windows = text.size() - kWindow + 1;
    const wchar_t *t = text.data();
    for (size_t i = 0; i < windows; ++i) ++index.bucketStart[WindowBucket(t + i) + 1];
    for (size_t b = 0; b < kBuckets; ++b) index.bucketStart[b + 1] += index.bucketStart[b];
    index.positions.resize(windows);
    std::vector<uint32_t> fill(index.bucketStart.begin(), index.bucketStart.end() - 1);
    for (size_t i = 0; i < windows; ++i) index.positions[fill[WindowBucket(t + i)]++] = uint32_t(i);
}

size_t FindFirstAnchor(const std::wstring &text, const AnchorIndex &index, const wchar_t *pszNeedle)
{
    const size_t m = wcslen(pszNeedle), n = text.size();
    if (m == 0) return 0;
    if (m > n) return std::wstring::npos;
    const bool built = index.bucketStart.size() == kBuckets + 1 && index.positions.size() + kWindow - 1 == n;
    if (!built || m < kWindow) return ScanFirst(text, pszNeedle, m);
    // The needle's window with the fewest places; its places in order give the needle's
    // possible starts in order, so the first that matches is the first occurrence.
    size_t best = 0, bestCount = SIZE_MAX;
    for (size_t k = 0; k + kWindow <= m; ++k) {
        uint32_t b = WindowBucket(pszNeedle + k);
        size_t count = index.bucketStart[b + 1] - index.bucketStart[b];
        if (count < bestCount) best = k, bestCount = count;
    }
    const uint32_t b = WindowBucket(pszNeedle + best);
    const wchar_t *t = text.data();
    for (uint32_t j = index.bucketStart[b]; j < index.bucketStart[b + 1]; ++j) {
        const size_t p = index.positions[j];
        if (p < best) continue;
        const size_t at = p - best;
        if (at + m <= n && wmemcmp(t + at, pszNeedle, m) == 0) return at;
    }
    return std::wstring::npos;
}

} // namespace media_out
