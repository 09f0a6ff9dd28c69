// Checks of code texts and the conversion of prohibited characters by the rules of kinsoku.dat.
#pragma once
#include <cstddef>

// True when every character is a digit (an empty text too).
bool IsAllDigits(const wchar_t *text);
// True when every character is a digit, an ASCII letter or "-" (an empty text too).
bool IsAllCodeChars(const wchar_t *text);

struct KINSOKU_RULE {
    wchar_t szSource[3];      // one or two characters
    wchar_t szReplacement[6]; // up to five characters
};
static_assert(sizeof(KINSOKU_RULE) == 18);
constexpr int kMaxKinsokuRules = 100;

// Reads the rules of a UTF-16 file ("source,replacement" lines after the byte-order mark) into
// rules (room for kMaxKinsokuRules); the number read, 0 for a missing or unmarked file.
int LoadKinsokuRules(const wchar_t *path, KINSOKU_RULE *rules);
// Sorts by source text in code-unit order.
void SortKinsokuRules(KINSOKU_RULE *rules, int count);
// Converts input by the rules of kinsoku.dat beside the host program into out, which holds
// capacity characters; the result is always terminated and cut at capacity - 1 characters.
// 1 when converted, 0 for a missing argument or an empty input (out then empty).
int ConvertProhibitionChars(const wchar_t *input, wchar_t *out, size_t capacity);
// The same with the rules given.
int ConvertWithRules(const wchar_t *input, wchar_t *out, size_t capacity, const KINSOKU_RULE *rules, int count);
