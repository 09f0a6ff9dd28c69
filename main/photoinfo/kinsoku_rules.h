// The user's conversion rules for prohibited characters ("kinsoku.dat"): each rule replaces
// one character that the delivery standards do not admit by an allowed text.
#pragma once
#include <windows.h>

struct KINSOKU_RULE {
    wchar_t szSource[3];       // one character: one unit or a surrogate pair
    wchar_t szReplacement[6];  // one to five units
};
constexpr int KINSOKU_RULE_MAX = 100;

// Reads a rule file into the caller's array of KINSOKU_RULE_MAX rules; the number read. With
// `validate` the lines that break the rules (a source the character list admits, a
// replacement it refuses, a source met before) are refused and counted in *errors.
int LoadKinsokuRules(const wchar_t *path, KINSOKU_RULE *rules, int *errors, int validate);
// Creates or replaces the file with the first `count` rules.
void SaveKinsokuRules(const wchar_t *path, const KINSOKU_RULE *rules, int count);
// Ascending by source in code-unit order.
void SortKinsokuRules(KINSOKU_RULE *rules, int count);
// Rewrites `text` by the rules of the data folder's kinsoku.dat into `out`, which holds five
// units per text unit and the terminator. 1 when converted, 0 for a missing text or buffer
// (nothing written) or an empty text (an empty result).
int ConvertProhibitionChars(const wchar_t *text, wchar_t *out);
// The same with a rule table already read and sorted.
void ConvertWithKinsokuRules(const wchar_t *text, wchar_t *out, const KINSOKU_RULE *rules, int count);
