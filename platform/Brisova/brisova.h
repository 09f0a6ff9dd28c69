// Brisova: the database bridge. Every ".mdb" file of the system is an SQLite database reached
// through these classes; callers never talk to SQLite themselves.
//
// Usage in short:
//   JETDAO::CDaoDatabase db;
//   db.Open(path, FALSE, FALSE, L"");                  // throws when the file is missing
//   JETDAO::CDaoRecordset rs(&db);
//   rs.Open(JETDAO::dbOpenDynaset, L"select * from T where 名称 = ?", JETDAO::dbReadOnly, {name});
//   for (; !rs.IsEOF(); rs.MoveNext()) { JETDAO::CDaoVariant v = rs.GetFieldValue(L"項目ID"); ... }
//   catch (JETDAO::CDaoException *e) { e->ReportError(0, 0); e->Delete(); }
//
// - Every value that comes from outside is bound to a "?" placeholder, never pasted into SQL.
// - A recordset reads its whole result when it is opened, so GetRecordCount is exact at once and
//   any number of recordsets may be open on one database.
// - Column names match regardless of case and character width ("項目ID" is "項目ＩＤ").
// - A recordset over one table writes rows by rowid; over a view it writes through the view, so
//   the view's own INSTEAD OF triggers decide what changes.
// - Text written to a number column must be a decimal number (empty text stores null); text
//   written to a date column is stored as "%Y/%m/%d %H:%M:%S". Dates read back as that text.
// - Transactions nest: each BeginTrans opens one level, Rollback undoes everything since the
//   matching BeginTrans, including levels committed inside it.
// - CDaoDatabase::Open only opens files that exist; CDaoDatabase::Create makes a new, empty file.
// - A link database holds links to tables of other database files: a CDaoTableDef created
//   with a source table and the connect text ";database=<full path>" and appended. Open makes
//   each linked table reachable by its name. Links are read, written through, and never
//   dropped or redesigned in their source by DeleteTableDef or CreateField. Where the links
//   are kept inside the file is the bridge's own affair.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace JETDAO {

// Recordset open types and options, database execute options.
constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;
constexpr int dbReadOnly = 4;
constexpr int dbAppendOnly = 8;
constexpr int dbConsistent = 32;
constexpr int dbFailOnError = 128;

// Field types and attributes of table definitions.
constexpr short dbBoolean = 1;
constexpr short dbByte = 2;
constexpr short dbInteger = 3;
constexpr short dbLong = 4;
constexpr short dbCurrency = 5;
constexpr short dbSingle = 6;
constexpr short dbDouble = 7;
constexpr short dbDate = 8;
constexpr short dbText = 10;
constexpr short dbLongBinary = 11;
constexpr short dbMemo = 12;
constexpr long dbFixedField = 0x1;
constexpr long dbVariableField = 0x2;
constexpr long dbAutoIncrField = 0x10;
constexpr long dbUpdatableField = 0x20;
// Table definition attributes.
constexpr long dbSystemObject = 0x80000002;   // the engine's own tables and the link table
constexpr long dbAttachedTable = 0x40000000;  // a link of a link database

// Error codes carried by CDaoException.
constexpr int errEngine = 3000;            // the engine refused; the text is the engine's
constexpr int errBadArgument = 3001;
constexpr int errNotInEditMode = 3020;
constexpr int errNoCurrentRecord = 3021;
constexpr int errFileNotFound = 3024;
constexpr int errReadOnly = 3027;
constexpr int errNoTransaction = 3034;
constexpr int errParameterCount = 3061;
constexpr int errRecordDeleted = 3167;
constexpr int errRowChanged = 3197;
constexpr int errAlreadyExists = 3204;
constexpr int errItemNotFound = 3265;
constexpr int errNotOpen = 3420;
constexpr int errTypeConversion = 3421;
constexpr int errTransactionLost = 3422;

class CDaoDatabase;
class CDaoRecordset;
class CDaoTableDef;
struct DatabaseState;
struct RecordsetState;
struct TableDefState;

// A variant that frees what it holds (a BSTR, an array) when it goes. Its value bits start
// zeroed, so an empty variant also reads as a null bstrVal.
struct CDaoVariant : VARIANT {
    CDaoVariant() { Zero(this); }
    CDaoVariant(const CDaoVariant &o) { Zero(this); VariantCopy(this, const_cast<CDaoVariant *>(&o)); }
    CDaoVariant(CDaoVariant &&o) noexcept { *static_cast<VARIANT *>(this) = o; Zero(&o); }
    CDaoVariant &operator=(const CDaoVariant &o) { if (this != &o) VariantCopy(this, const_cast<CDaoVariant *>(&o)); return *this; }
    CDaoVariant &operator=(CDaoVariant &&o) noexcept
    {
        if (this != &o) { VariantClear(this); *static_cast<VARIANT *>(this) = o; Zero(&o); }
        return *this;
    }
    ~CDaoVariant() { VariantClear(this); }

private:
    static void Zero(VARIANT *v) { memset(v, 0, sizeof *v); }
};

// A field value that holds nothing: empty text (what a null value reads as) or no value at all.
inline bool IsEmptyText(const VARIANT &v)
{
    return v.vt == VT_EMPTY || v.vt == VT_NULL || (v.vt == VT_BSTR && SysStringLen(v.bstrVal) == 0);
}

// One value bound to a "?" placeholder, or one value written to a field.
struct CDaoParam {
    enum Kind { kNull, kInt, kReal, kText, kBlob };
    Kind kind = kNull;
    long long i = 0;
    double r = 0;
    std::wstring text;
    std::vector<unsigned char> blob;

    CDaoParam() = default;
    CDaoParam(std::nullptr_t) {}
    CDaoParam(const wchar_t *s) : kind(s ? kText : kNull), text(s ? s : L"") {}
    CDaoParam(const std::wstring &s) : kind(kText), text(s) {}
    CDaoParam(int v) : kind(kInt), i(v) {}
    CDaoParam(long v) : kind(kInt), i(v) {}
    CDaoParam(long long v) : kind(kInt), i(v) {}
    CDaoParam(unsigned v) : kind(kInt), i(v) {}
    CDaoParam(unsigned long v) : kind(kInt), i(v) {}
    CDaoParam(unsigned long long v) : kind(kInt), i(static_cast<long long>(v)) {}
    CDaoParam(double v) : kind(kReal), r(v) {}
    CDaoParam(const VARIANT &v); // throws CDaoException* for a variant type it cannot store
};
using CDaoParams = std::vector<CDaoParam>;

// Thrown as a pointer (throw new CDaoException); the catcher calls Delete.
class CDaoException {
public:
    CDaoException(int code, std::wstring text, int engineCode = 0);
    int GetErrorCode() const { return m_nErrorCode; }
    int GetEngineCode() const { return m_nEngineCode; } // the engine's result code, 0 for the bridge's own errors
    const wchar_t *GetErrorText() const { return m_strText.c_str(); }
    // Shows the error text in a message box with an OK button (nType 0 means MB_OK).
    int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);
    // Copies the error text into buf (cut to maxChars - 1 units, always terminated).
    BOOL GetErrorMessage(LPWSTR buf, UINT maxChars, PUINT pnHelpContext = nullptr) const;
    void Delete() { delete this; }

    int m_nErrorCode;
    int m_nEngineCode;
    std::wstring m_strText;
};

// Transactions of one database. Nested BeginTrans calls open nested levels.
class CDaoWorkspace {
public:
    CDaoWorkspace() = default;
    CDaoWorkspace(const CDaoWorkspace &) = delete;
    CDaoWorkspace &operator=(const CDaoWorkspace &) = delete;
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // Writes a compacted copy of src to the new file dst (an existing dst throws); locale and
    // options are accepted for the callers' sake and not used.
    static void CompactDatabase(const wchar_t *src, const wchar_t *dst, const wchar_t *locale = nullptr, int options = 0);

private:
    friend class CDaoDatabase;
    DatabaseState *m_db = nullptr; // set while its database is open
};

// Name and attributes of one table definition of a database.
struct CDaoTableDefInfo {
    std::wstring m_strName;
    long m_lAttributes = 0;
};

class CDaoDatabase {
public:
    CDaoDatabase();
    ~CDaoDatabase(); // closes as Close does
    CDaoDatabase(const CDaoDatabase &) = delete;
    CDaoDatabase &operator=(const CDaoDatabase &) = delete;

    // Opens an existing database file; a missing or unreadable file throws. Only an empty
    // connect text is accepted.
    void Open(const wchar_t *path, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE, const wchar_t *connect = L"");
    // Makes a new, empty database file and leaves it open for writing; an existing file throws.
    void Create(const wchar_t *path);
    // Closes the recordsets and table definitions still open on it; an open transaction is rolled back.
    void Close();
    BOOL IsOpen() const;

    // Runs one statement; errors always throw.
    void Execute(const wchar_t *sql, int nOptions = dbFailOnError);
    void Execute(const wchar_t *sql, int nOptions, const CDaoParams &params);
    // Drops a table; a missing table throws.
    void DeleteTableDef(const wchar_t *name);
    // The table definitions: the file's own tables in creation order (the engine's own with
    // dbSystemObject), then its links (dbAttachedTable). Views are not table definitions.
    short GetTableDefCount();
    // An index out of range throws errItemNotFound.
    void GetTableDefInfo(int index, CDaoTableDefInfo &info);

    CDaoWorkspace *m_pWorkspace;

private:
    friend class CDaoRecordset;
    friend class CDaoTableDef;
    friend class CDaoWorkspace;
    CDaoWorkspace m_workspace;
    std::unique_ptr<DatabaseState> m_state;
};

class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase *db);
    ~CDaoRecordset(); // closes as Close does
    CDaoRecordset(const CDaoRecordset &) = delete;
    CDaoRecordset &operator=(const CDaoRecordset &) = delete;

    // nOpenType dbOpenDynaset or dbOpenSnapshot; nOptions dbReadOnly for lookups, else writable
    // when the statement reads one table or view. Positioned on the first row.
    void Open(int nOpenType, const wchar_t *sql, int nOptions = 0);
    void Open(int nOpenType, const wchar_t *sql, int nOptions, const CDaoParams &params);
    void Close();
    BOOL IsOpen() const;

    BOOL IsEOF() const;
    void MoveNext();
    void MoveFirst(); // on an empty result it stays at the end
    void MoveLast();
    void MovePrev();          // before the first row IsBOF is true and there is no current row
    void Move(long nRows);    // from the current row; past either end leaves EOF or BOF
    BOOL IsBOF() const;
    long GetRecordCount() const; // every row of the result, less the deleted ones

    // VT_BSTR for text and for a null value (empty text), VT_I4 for integers (VT_I8 beyond
    // 32 bits), VT_R8.
    CDaoVariant GetFieldValue(const wchar_t *name) const;
    CDaoVariant GetFieldValue(int index) const;

    void AddNew();
    void Edit();
    void SetFieldValue(const wchar_t *name, const wchar_t *text);
    void SetFieldValue(const wchar_t *name, const VARIANT &value);
    void SetFieldValueNull(const wchar_t *name);
    void Update();
    void CancelUpdate();
    void Delete(); // the current row; MoveNext then reaches the row after it

private:
    CDaoDatabase *m_pDatabase;
    std::unique_ptr<RecordsetState> m_state;
    friend class CDaoDatabase;
};

// The description of one field for CDaoTableDef::CreateField.
struct CDaoFieldInfo {
    std::wstring m_strName;
    short m_nType = dbText;
    long m_lSize = 0;
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = FALSE;
    long m_lCollatingOrder = 0;
    std::wstring m_strDefaultValue;
};

class CDaoTableDef {
public:
    explicit CDaoTableDef(CDaoDatabase *db);
    ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef &) = delete;
    CDaoTableDef &operator=(const CDaoTableDef &) = delete;

    // Starts a new table; it exists once Append has run. With a source table and the connect
    // text ";database=<full path of a database file>" it starts a link to that table instead,
    // which takes no fields; Append then fails when the name is taken or the table cannot be
    // reached.
    void Create(const wchar_t *name, long lAttributes = 0, const wchar_t *sourceTable = nullptr, const wchar_t *connect = nullptr);
    // On a new table the field joins the definition; on an opened table it is added at once.
    void CreateField(const wchar_t *name, short nType, long lSize, long lAttributes = 0);
    void CreateField(const CDaoFieldInfo &info);
    void Append();
    // Throws unless an appended link (or an opened table) answers through the bridge.
    void RefreshLink();
    void Open(const wchar_t *name); // an existing table; a missing one throws
    short GetFieldCount() const;
    void Close();
    BOOL IsOpen() const;

private:
    CDaoDatabase *m_pDatabase;
    std::unique_ptr<TableDefState> m_state;
    friend class CDaoDatabase;
};

} // namespace JETDAO
