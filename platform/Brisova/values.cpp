// Values between callers, variants and the engine: binding, reading, and the conversion of
// text to the type of the column it is written to.
#include "platform/Brisova/internal.h"
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace JETDAO {
namespace {

// Carries values between VARIANTs and SQLite, with CDaoParam as the middle form: a kind tag and
// one integer, real, text or blob. On the way in, a VARIANT becomes a CDaoParam, ConvertForColumn
// fits it to a declared column type, and Bind puts it on a statement. On the way out, ReadColumn
// copies a column of the current row and ToVariant turns it into a variant. Dates are stored as
// text with fixed-width parts, year first, so comparing the texts also compares the times. A value
// that cannot be converted ends in Throw with errTypeConversion.
std::wstring FormatDate(double oleDate)
{
    SYSTEMTIME st{};
    if (!VariantTimeToSystemTime(oleDate, &st)) detail::Throw(errTypeConversion);
    wchar_t buf[32];
    swprintf(buf, 32, L"%04u/%02u/%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return buf;
}

} // namespace

// Integers of all widths become one 64-bit kind, so the later steps need a single integer case.
// VT_EMPTY and VT_NULL leave the members at their defaults.
CDaoParam::CDaoParam(const VARIANT &v)
{
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_I1: kind = kInt; i = v.cVal; break;
    case VT_UI1: kind = kInt; i = v.bVal; break;
    case VT_I2: kind = kInt; i = v.iVal; break;
    case VT_UI2: kind = kInt; i = v.uiVal; break;
    case VT_I4: kind = kInt; i = v.lVal; break;
    case VT_UI4: kind = kInt; i = v.ulVal; break;
    case VT_INT: kind = kInt; i = v.intVal; break;
    case VT_UINT: kind = kInt; i = v.uintVal; break;
    case VT_I8: kind = kInt; i = v.llVal; break;
    case VT_UI8: kind = kInt; i = static_cast<long long>(v.ullVal); break;
    case VT_BOOL: kind = kInt; i = v.boolVal ? -1 : 0; break; // the stored form of "true"
    case VT_R4: kind = kReal; r = v.fltVal; break;
    case VT_R8: kind = kReal; r = v.dblVal; break;
    // Currency is an integer scaled by 10,000: an int64 of 12345 becomes 1.2345.
    case VT_CY: kind = kReal; r = double(v.cyVal.int64) / 10000.0; break;
    case VT_DECIMAL: kind = kReal; VarR8FromDec(const_cast<DECIMAL *>(&v.decVal), &r); break;
    case VT_DATE: kind = kText; text = FormatDate(v.date); break;
    // A null BSTR counts as an empty string, and SysStringLen keeps characters after an embedded
    // null.
    case VT_BSTR: kind = kText; if (v.bstrVal) text.assign(v.bstrVal, SysStringLen(v.bstrVal)); break;
    case VT_ARRAY | VT_UI1: {
        kind = kBlob;
        SAFEARRAY *sa = v.parray;
        if (sa && SafeArrayGetDim(sa) == 1) {
            // These start values describe an empty range. Both bounds are inclusive, so lo 0 and
            // hi 3 give 4 bytes.
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(sa, 1, &lo);
            SafeArrayGetUBound(sa, 1, &hi);
            void *data = nullptr;
            if (hi >= lo && SUCCEEDED(SafeArrayAccessData(sa, &data))) {
                const unsigned char *p = static_cast<const unsigned char *>(data);
                blob.assign(p, p + (hi - lo + 1));
                SafeArrayUnaccessData(sa);
            }
        }
        break;
    }
    default:
        // A by-reference value is first copied into a plain variant and then converted by this
        // same constructor. A copy still marked VT_BYREF is refused, so the recursion ends after
        // one step.
        if (v.vt & VT_BYREF) {
            VARIANT plain;
            VariantInit(&plain);
            if (SUCCEEDED(VariantCopyInd(&plain, const_cast<VARIANT *>(&v))) && !(plain.vt & VT_BYREF)) {
                try {
                    *this = CDaoParam(plain);
                } catch (...) {
                    // The inner conversion throws for an unsupported type, and plain may own a
                    // string or array by then, so it is cleared on this path too.
                    VariantClear(&plain);
                    throw;
                }
                VariantClear(&plain);
                return;
            }
            VariantClear(&plain);
        }
        detail::Throw(errTypeConversion);
    }
}

namespace detail {

// Parameter indexes count from 1, as SQLite has it. SQLITE_TRANSIENT makes SQLite copy text and
// blobs at once, so v may go away before the statement is stepped.
void Bind(sqlite3 *db, sqlite3_stmt *st, int index, const CDaoParam &v)
{
    int rc = SQLITE_OK;
    switch (v.kind) {
    case CDaoParam::kNull: rc = sqlite3_bind_null(st, index); break;
    case CDaoParam::kInt: rc = sqlite3_bind_int64(st, index, v.i); break;
    case CDaoParam::kReal: rc = sqlite3_bind_double(st, index, v.r); break;
    case CDaoParam::kText:
        // The length is in bytes, not characters: with the 2-byte wchar_t of Windows, three
        // characters pass 6.
        rc = sqlite3_bind_text16(st, index, v.text.c_str(), int(v.text.size() * sizeof(wchar_t)), SQLITE_TRANSIENT);
        break;
    case CDaoParam::kBlob:
        // Binding a null pointer as a blob would store NULL, and data() of an empty vector may be
        // null. A zeroblob of length 0 keeps an empty blob distinct from a null.
        rc = v.blob.empty() ? sqlite3_bind_zeroblob(st, index, 0)
                            : sqlite3_bind_blob(st, index, v.blob.data(), int(v.blob.size()), SQLITE_TRANSIENT);
        break;
    }
    Check(db, rc);
}

// Goes by the type of the value in the current row, not by the column's declared type. The
// pointers SQLite returns last only until the next step or conversion, so the contents are copied
// here.
CDaoParam ReadColumn(sqlite3_stmt *st, int col)
{
    CDaoParam v;
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: v.kind = CDaoParam::kInt; v.i = sqlite3_column_int64(st, col); break;
    case SQLITE_FLOAT: v.kind = CDaoParam::kReal; v.r = sqlite3_column_double(st, col); break;
    case SQLITE_TEXT: {
        v.kind = CDaoParam::kText;
        const wchar_t *p = static_cast<const wchar_t *>(sqlite3_column_text16(st, col));
        // The byte count must be asked after sqlite3_column_text16, which first brings the value
        // into UTF-16.
        size_t n = size_t(sqlite3_column_bytes16(st, col)) / sizeof(wchar_t);
        if (p) v.text.assign(p, n);
        break;
    }
    case SQLITE_BLOB: {
        v.kind = CDaoParam::kBlob;
        const unsigned char *p = static_cast<const unsigned char *>(sqlite3_column_blob(st, col));
        int n = sqlite3_column_bytes(st, col);
        if (p && n > 0) v.blob.assign(p, p + n);
        break;
    }
    default: break;
    }
    return v;
}

// Null and empty text both come back as an empty BSTR, so a caller cannot tell them apart from the
// result.
CDaoVariant ToVariant(const CDaoParam &v)
{
    CDaoVariant out;
    switch (v.kind) {
    case CDaoParam::kNull:
        // A null value reads as empty text, whatever the column's type.
        out.bstrVal = SysAllocStringLen(L"", 0);
        if (!out.bstrVal) Throw(errEngine, L"out of memory");
        out.vt = VT_BSTR;
        break;
    case CDaoParam::kInt:
        // The variant type follows the value, not the column: 2147483647 gives VT_I4 and
        // 2147483648 gives VT_I8.
        if (v.i >= INT32_MIN && v.i <= INT32_MAX) { out.vt = VT_I4; out.lVal = LONG(v.i); }
        else { out.vt = VT_I8; out.llVal = v.i; }
        break;
    case CDaoParam::kReal: out.vt = VT_R8; out.dblVal = v.r; break;
    case CDaoParam::kText:
        // vt is set only once the allocation has succeeded, so out never claims a string it does
        // not have.
        out.bstrVal = SysAllocStringLen(v.text.data(), UINT(v.text.size()));
        if (!out.bstrVal) Throw(errEngine, L"out of memory");
        out.vt = VT_BSTR;
        break;
    case CDaoParam::kBlob: {
        SAFEARRAY *sa = SafeArrayCreateVector(VT_UI1, 0, ULONG(v.blob.size()));
        if (!sa) Throw(errEngine, L"out of memory");
        void *data = nullptr;
        if (!v.blob.empty() && SUCCEEDED(SafeArrayAccessData(sa, &data))) {
            memcpy(data, v.blob.data(), v.blob.size());
            SafeArrayUnaccessData(sa);
        }
        out.vt = VT_ARRAY | VT_UI1;
        out.parray = sa;
        break;
    }
    }
    return out;
}

namespace {

// Number and Date values are converted or refused by ConvertForColumn; Text and Other values pass
// through unchanged.
enum class ColumnKind { Text, Number, Date, Other };

bool Contains(const std::wstring &upper, const wchar_t *part) { return upper.find(part) != std::wstring::npos; }

// The engine's own affinity rules, with date columns told apart.
ColumnKind KindOfDecl(const std::wstring &declType)
{
    // The order of the tests decides. Dates come first, since DATETIME would otherwise end as a
    // Number, and INT comes before the text names, so a type holding both counts as a number.
    std::wstring u = FoldName(declType);
    if (Contains(u, L"DATE") || Contains(u, L"TIME")) return ColumnKind::Date;
    if (Contains(u, L"INT")) return ColumnKind::Number;
    if (Contains(u, L"CHAR") || Contains(u, L"CLOB") || Contains(u, L"TEXT")) return ColumnKind::Text;
    if (u.empty() || Contains(u, L"BLOB")) return ColumnKind::Other;
    return ColumnKind::Number; // REAL, FLOAT, DOUBLE, NUMERIC, CURRENCY, BOOLEAN, ...
}

// U+3000, the ideographic space, is named besides iswspace so that it is cut whatever the locale.
// Text of blanks alone gives an empty result, which ConvertForColumn stores as null in number and
// date columns.
std::wstring Trimmed(const std::wstring &s)
{
    size_t b = 0, e = s.size();
    while (b < e && (iswspace(s[b]) || s[b] == 0x3000)) ++b;
    while (e > b && (iswspace(s[e - 1]) || s[e - 1] == 0x3000)) --e;
    return s.substr(b, e - b);
}

// Decimal text, full-width digits allowed: [+-] digits [. digits] [e [+-] digits].
bool ParseNumber(const std::wstring &raw, CDaoParam &out)
{
    std::wstring s = FoldName(Trimmed(raw));
    size_t p = 0, n = s.size();
    if (p < n && (s[p] == L'+' || s[p] == L'-')) ++p;
    size_t intDigits = 0, fracDigits = 0;
    while (p < n && iswdigit(s[p])) { ++p; ++intDigits; }
    bool real = false;
    if (p < n && s[p] == L'.') {
        real = true;
        ++p;
        while (p < n && iswdigit(s[p])) { ++p; ++fracDigits; }
    }
    // A digit on one side of the point is enough: "5." and ".5" pass, while "." and "+" fail.
    if (intDigits + fracDigits == 0) return false;
    if (p < n && s[p] == L'E') {
        real = true;
        ++p;
        if (p < n && (s[p] == L'+' || s[p] == L'-')) ++p;
        size_t expDigits = 0;
        while (p < n && iswdigit(s[p])) { ++p; ++expDigits; }
        if (!expDigits) return false;
    }
    // The whole text has to be used up: "12abc" stops at p = 2 of n = 5 and is refused, where
    // wcstoll alone would return 12.
    if (p != n) return false;
    if (!real) {
        // wcstoll sets errno only on failure, so an old value must be cleared first. An integer
        // beyond 64 bits, such as 9223372036854775808, falls through to wcstod and becomes a real.
        errno = 0;
        long long v = wcstoll(s.c_str(), nullptr, 10);
        if (errno != ERANGE) {
            out = CDaoParam(v);
            return true;
        }
    }
    out = CDaoParam(wcstod(s.c_str(), nullptr));
    return true;
}

// In the pattern d stands for an ASCII digit and other characters for themselves. "2024/01/05
// 09:30:00" matches; "2024/1/5" fails the length test and is left to VarDateFromStr.
bool IsStoredDateForm(const std::wstring &s)
{
    static constexpr wchar_t kPattern[] = L"dddd/dd/dd dd:dd:dd";
    if (s.size() != 19) return false;
    for (size_t k = 0; k < 19; ++k)
        if (kPattern[k] == L'd' ? !(s[k] >= L'0' && s[k] <= L'9') : s[k] != kPattern[k]) return false;
    return true;
}

} // namespace

// Null is accepted for every column. For number and date columns blank text becomes null, while a
// blob or text that does not parse throws.
CDaoParam ConvertForColumn(CDaoParam v, const std::wstring &declType)
{
    ColumnKind kind = KindOfDecl(declType);
    if (v.kind == CDaoParam::kNull) return v;
    if (kind == ColumnKind::Number) {
        if (v.kind == CDaoParam::kInt || v.kind == CDaoParam::kReal) return v;
        if (v.kind == CDaoParam::kText) {
            if (Trimmed(v.text).empty()) return CDaoParam();
            CDaoParam num;
            if (ParseNumber(v.text, num)) return num;
        }
        Throw(errTypeConversion, L"'" + v.text + L"'");
    }
    if (kind == ColumnKind::Date) {
        // A number is taken as an OLE date, counted in days from 1899/12/30: 1 becomes "1899/12/31
        // 00:00:00".
        if (v.kind == CDaoParam::kInt) return CDaoParam(FormatDate(double(v.i)));
        if (v.kind == CDaoParam::kReal) return CDaoParam(FormatDate(v.r));
        if (v.kind == CDaoParam::kText) {
            std::wstring s = Trimmed(v.text);
            if (s.empty()) return CDaoParam();
            if (IsStoredDateForm(s)) return CDaoParam(s);
            DATE d = 0;
            BSTR b = SysAllocStringLen(s.data(), UINT(s.size()));
            // Other date texts are read by Japanese rules whatever the user's own locale, so
            // "2024/1/5" is stored as "2024/01/05 00:00:00". A failed allocation takes the same
            // way to the throw below, as SysFreeString accepts null.
            HRESULT hr = b ? VarDateFromStr(b, MAKELCID(0x0411, SORT_DEFAULT), 0, &d) : E_OUTOFMEMORY;
            SysFreeString(b);
            if (SUCCEEDED(hr)) return CDaoParam(FormatDate(d));
        }
        Throw(errTypeConversion, L"'" + v.text + L"'");
    }
    return v; // text columns take the engine's own conversion
}

} // namespace detail
} // namespace JETDAO
