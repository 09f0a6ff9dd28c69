// Which single table or view a SELECT reads. Only such a recordset can write its rows back;
// a join, a grouping or a compound query stays read-only.
#include "platform/Brisova/internal.h"
#include <cwctype>

namespace JETDAO::detail {
namespace {

struct Token {
    enum Kind { Word, Name, Text, Punct } kind;
    std::wstring text;  // a Name unquoted, a Word upper-cased (ASCII)
    size_t begin, end;  // offsets in the statement
    // Both parentheses of a pair carry the depth outside them: the tokens of (a) have depths 0, 1,
    // 0.
    int depth;          // parentheses around it
};

// Digits count too, so a number becomes a Word token, and so does a name in any non-ASCII script.
bool IsWordChar(wchar_t c) { return c == L'_' || c == L'$' || iswalnum(c) || c >= 0x80; }

// Drops comments and keeps quoted parts whole, so a keyword inside them is not taken for one: 'a
// UNION b' is a single Text.
std::vector<Token> Tokenize(const std::wstring &s)
{
    std::vector<Token> out;
    size_t p = 0, n = s.size();
    int depth = 0;
    while (p < n) {
        wchar_t c = s[p];
        if (iswspace(c) || c == 0x3000) { ++p; continue; }
        if (c == L'-' && p + 1 < n && s[p + 1] == L'-') {
            while (p < n && s[p] != L'\n') ++p;
            continue;
        }
        if (c == L'/' && p + 1 < n && s[p + 1] == L'*') {
            // A comment that is never closed runs to the end of the text.
            size_t e = s.find(L"*/", p + 2);
            p = e == std::wstring::npos ? n : e + 2;
            continue;
        }
        size_t b = p;
        if (c == L'\'' || c == L'"' || c == L'`' || c == L'[') {
            wchar_t close = c == L'[' ? L']' : c;
            std::wstring body;
            ++p;
            while (p < n) {
                if (s[p] == close) {
                    // A doubled quote stands for one: 'it''s' gives it's. A name in brackets has
                    // no such form, so its first ] ends it.
                    if (close != L']' && p + 1 < n && s[p + 1] == close) { body += close; p += 2; continue; }
                    ++p;
                    break;
                }
                body += s[p++];
            }
            // The offsets take in the quotes, the text does not.
            out.push_back({c == L'\'' ? Token::Text : Token::Name, body, b, p, depth});
            continue;
        }
        if (IsWordChar(c)) {
            while (p < n && IsWordChar(s[p])) ++p;
            std::wstring w = s.substr(b, p - b);
            for (wchar_t &ch : w)
                if (ch < 0x80) ch = wchar_t(towupper(ch));
            out.push_back({Token::Word, w, b, p, depth});
            continue;
        }
        if (c == L')') --depth;
        out.push_back({Token::Punct, std::wstring(1, c), b, p + 1, depth});
        if (c == L'(') ++depth;
        ++p;
    }
    return out;
}

bool IsWord(const Token &t, const wchar_t *w) { return t.kind == Token::Word && t.text == w; }

// Looked for outside parentheses only, so a subquery in WHERE may use them. A quoted column called
// "group" is a Name token and does not match.
constexpr const wchar_t *kNotUpdatable[] = {L"DISTINCT", L"GROUP", L"HAVING", L"UNION", L"INTERSECT",
                                            L"EXCEPT", L"JOIN", L"WINDOW", L"VALUES"};
// Without this list the WHERE in FROM t WHERE would be read as an alias of t.
constexpr const wchar_t *kAfterSource[] = {L"WHERE", L"ORDER", L"LIMIT"};

bool InList(const Token &t, const auto &list)
{
    for (const wchar_t *w : list)
        if (IsWord(t, w)) return true;
    return false;
}

} // namespace

// Accepts only the simple form and gives up at the first thing that does not fit, leaving src as
// it was created. A statement that begins with WITH is refused by the first check.
SelectSource FindSelectSource(const std::wstring &sql)
{
    SelectSource src;
    std::vector<Token> t = Tokenize(sql);
    if (t.empty() || !IsWord(t[0], L"SELECT")) return src;
    // Zero can mean not found, because token 0 is SELECT itself.
    size_t from = 0;
    for (size_t k = 1; k < t.size(); ++k) {
        if (t[k].depth != 0) continue;
        if (InList(t[k], kNotUpdatable)) return src;
        if (!from && IsWord(t[k], L"FROM")) from = k;
    }
    if (!from || from + 1 >= t.size()) return src;
    const Token &name = t[from + 1];
    // A subquery as the source begins with a parenthesis, which is Punct, and is refused here.
    if (name.kind != Token::Word && name.kind != Token::Name) return src;
    size_t k = from + 2;
    if (k < t.size() && t[k].kind == Token::Punct && t[k].text == L".") return src; // schema.table
    const Token *alias = nullptr;
    if (k < t.size() && IsWord(t[k], L"AS")) {
        if (k + 1 >= t.size()) return src;
        alias = &t[k + 1];
        k += 2;
    } else if (k < t.size() && (t[k].kind == Token::Name || (t[k].kind == Token::Word && !InList(t[k], kAfterSource)))) {
        alias = &t[k];
        ++k;
    }
    if (alias && alias->kind != Token::Word && alias->kind != Token::Name) return src;
    // A comma fails this test, so FROM a, b is not taken for a single source.
    bool endsWell = k >= t.size() || (t[k].kind == Token::Punct && t[k].text == L";") || InList(t[k], kAfterSource);
    if (!endsWell) return src;
    src.single = true;
    // The text of a Word is upper-cased, so the name is cut from the statement as it was written.
    src.name = name.kind == Token::Name ? name.text : sql.substr(name.begin, name.end - name.begin);
    const Token &q = alias ? *alias : name;
    // Cut out with its quotes, since it goes back into SQL. The alias has precedence, because
    // SQLite does not know the table by its own name once it has one.
    src.qualifier = sql.substr(q.begin, q.end - q.begin);
    src.afterSelect = t[0].end;
    return src;
}

} // namespace JETDAO::detail
