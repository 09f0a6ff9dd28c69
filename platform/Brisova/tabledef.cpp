// Table definitions: creating tables field by field, adding fields to existing tables.
#include "platform/Brisova/internal.h"
#include <cstdio>

namespace JETDAO {

// Has two stages. While isNew is set, the definition exists only here and fields collects its
// columns; after Append or Open the database holds the design and fields is empty.
struct TableDefState {
    DatabaseState *db = nullptr;
    std::wstring name;
    bool isNew = false;                 // created, not yet appended
    bool linked = false;                // lives in a linked database: its design stays as it is
    std::wstring sourcePath, sourceTable; // of a new link
    std::vector<CDaoFieldInfo> fields;  // of a new table
};

namespace {

struct FieldTypeDecl {
    short type;
    const wchar_t *decl;
};

// Declared types chosen so that the engine gives each the affinity of the field type.
constexpr FieldTypeDecl kFieldTypes[] = {
    {dbBoolean, L"BOOLEAN"}, {dbByte, L"TINYINT"},  {dbInteger, L"SMALLINT"}, {dbLong, L"INTEGER"},
    {dbCurrency, L"CURRENCY"}, {dbSingle, L"REAL"},  {dbDouble, L"DOUBLE"},    {dbDate, L"DATETIME"},
    {dbText, L"VARCHAR"},    {dbLongBinary, L"BLOB"}, {dbMemo, L"TEXT"},
};

// Throws on a type that is not in the table, which also lets ColumnDefinition serve as a check of
// a field.
const wchar_t *DeclOf(short type)
{
    for (const FieldTypeDecl &f : kFieldTypes)
        if (f.type == type) return f.decl;
    detail::Throw(errBadArgument, L"field type " + std::to_wstring(type));
}

// A quote inside the text is doubled: it's becomes 'it''s'.
std::wstring TextLiteral(const std::wstring &s)
{
    std::wstring out = L"'";
    for (wchar_t c : s) {
        if (c == L'\'') out += L'\'';
        out += c;
    }
    return out + L"'";
}

// A default value is given as text: a number stays a number, anything else becomes a text
// literal, so the text can never change the statement.
std::wstring DefaultLiteral(const std::wstring &value)
{
    // Double quotes ask for text: "12" with its quotes gives '12', while a bare 12 goes on to the
    // number test. The length is checked because a lone quote is both first and last character.
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
        return TextLiteral(value.substr(1, value.size() - 2));
    try {
        CDaoParam num = detail::ConvertForColumn(CDaoParam(value), L"NUMERIC");
        if (num.kind == CDaoParam::kInt) return std::to_wstring(num.i);
        if (num.kind == CDaoParam::kReal) {
            wchar_t buf[40];
            // 17 significant digits are enough to get the same double back from the text.
            swprintf(buf, 40, L"%.17g", num.r);
            return buf;
        }
    } catch (CDaoException *e) {
        // Not being a number is no error here; the value goes on as text.
        e->Delete();
    }
    return TextLiteral(value);
}

std::wstring ColumnDefinition(const CDaoFieldInfo &f, bool inCreate)
{
    if (f.m_strName.empty()) detail::Throw(errBadArgument, L"field name");
    std::wstring def = detail::QuoteName(f.m_strName) + L" " + DeclOf(f.m_nType);
    // SQLite does not enforce this length; it is only kept as part of the declared type.
    if (f.m_nType == dbText && f.m_lSize > 0) def += L"(" + std::to_wstring(f.m_lSize) + L")";
    // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, the type declared for dbLong,
    // and ALTER TABLE cannot add a primary key. A field added to an existing table therefore
    // becomes a plain column.
    if (inCreate && f.m_nType == dbLong && (f.m_lAttributes & dbAutoIncrField)) def += L" PRIMARY KEY AUTOINCREMENT";
    if (f.m_bRequired) def += L" NOT NULL";
    if (!f.m_strDefaultValue.empty()) def += L" DEFAULT " + DefaultLiteral(f.m_strDefaultValue);
    return def;
}

// The file a link's connect text names: ";database=<path>" (the key in any case).
std::wstring LinkSourcePath(const wchar_t *connect)
{
    std::wstring c = connect ? connect : L"";
    const wchar_t key[] = L";database=";
    size_t n = wcslen(key);
    // The length is tested first, so that the comparison has n characters to read. A text of just
    // the key is refused too, as its path would be empty. ;DATABASE=C:\a.mdb gives C:\a.mdb.
    if (c.size() <= n || CompareStringOrdinal(c.c_str(), int(n), key, int(n), TRUE) != CSTR_EQUAL)
        detail::Throw(errBadArgument, L"connect text");
    return c.substr(n);
}

TableDefState &Live(const std::unique_ptr<TableDefState> &s)
{
    if (!s) detail::Throw(errNotOpen);
    return *s;
}

} // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase *db) : m_pDatabase(db) {}

CDaoTableDef::~CDaoTableDef()
{
    Close();
}

// Writes nothing to the database; that is left to Append.
void CDaoTableDef::Create(const wchar_t *name, long, const wchar_t *sourceTable, const wchar_t *connect)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->m_state) detail::Throw(errNotOpen);
    if (!name || !*name) detail::Throw(errBadArgument, L"table name");
    // Either argument makes it a link, and then both are needed: the source table is checked next,
    // the connect text by LinkSourcePath.
    bool link = (sourceTable && *sourceTable) || (connect && *connect);
    if (link && !(sourceTable && *sourceTable)) detail::Throw(errBadArgument, L"source table");
    // Filled as a local first, because LinkSourcePath can throw; the object then stays closed.
    auto state = std::make_unique<TableDefState>();
    if (link) {
        state->sourcePath = LinkSourcePath(connect);
        state->sourceTable = sourceTable;
        state->linked = true;
    }
    m_state = std::move(state);
    m_state->db = m_pDatabase->m_state.get();
    m_state->name = name;
    m_state->isNew = true;
    m_state->db->tabledefs.push_back(this);
}

void CDaoTableDef::CreateField(const wchar_t *name, short nType, long lSize, long lAttributes)
{
    CDaoFieldInfo f;
    // A null name becomes an empty one, which ColumnDefinition refuses.
    f.m_strName = name ? name : L"";
    f.m_nType = nType;
    f.m_lSize = lSize;
    f.m_lAttributes = lAttributes;
    CreateField(f);
}

void CDaoTableDef::CreateField(const CDaoFieldInfo &info)
{
    TableDefState &s = Live(m_state);
    if (s.isNew && s.linked) detail::Throw(errReadOnly, s.name); // a link takes its source's fields
    if (s.isNew) {
        ColumnDefinition(info, true); // refuse a bad field now rather than at Append
        s.fields.push_back(info);
        return;
    }
    if (s.linked) detail::Throw(errReadOnly, s.name);
    // An existing table is changed at once, with no Append to follow.
    detail::Run(s.db->db, L"ALTER TABLE " + detail::QuoteName(s.name) + L" ADD COLUMN " + ColumnDefinition(info, false), {});
}

void CDaoTableDef::Append()
{
    TableDefState &s = Live(m_state);
    if (!s.isNew) detail::Throw(errBadArgument, L"already appended");
    if (s.linked) {
        detail::AddLink(*s.db, s.name, s.sourcePath, s.sourceTable);
        s.isNew = false;
        return;
    }
    // SQLite cannot create a table without columns.
    if (s.fields.empty()) detail::Throw(errBadArgument, L"no fields");
    // Checked beforehand so that a name in use gives errAlreadyExists and not a general engine
    // error.
    if (!detail::ObjectType(s.db->db, s.name).empty()) detail::Throw(errAlreadyExists, s.name);
    std::wstring cols;
    for (const CDaoFieldInfo &f : s.fields) {
        if (!cols.empty()) cols += L", ";
        cols += ColumnDefinition(f, true);
    }
    detail::Run(s.db->db, L"CREATE TABLE " + detail::QuoteName(s.name) + L" (" + cols + L")", {});
    // Changed only after CREATE TABLE has succeeded, so a failed Append keeps its fields and can
    // be called again.
    s.isNew = false;
    s.fields.clear();
}

void CDaoTableDef::RefreshLink()
{
    TableDefState &s = Live(m_state);
    // Before Append there is no link in the database to check.
    if (s.isNew) detail::Throw(errItemNotFound, s.name);
    detail::CheckReachable(*s.db, s.name);
}

void CDaoTableDef::Open(const wchar_t *name)
{
    Close();
    if (!m_pDatabase || !m_pDatabase->m_state) detail::Throw(errNotOpen);
    DatabaseState *db = m_pDatabase->m_state.get();
    // A null name gives an empty ObjectInfo and is refused below like an unknown name.
    detail::ObjectInfo obj = name ? detail::FindObject(db->db, name) : detail::ObjectInfo();
    // A temporary view is a link under another name than its source table's.
    bool linkView = obj.type == L"view" && obj.schema == L"temp";
    if (obj.type != L"table" && !linkView) detail::Throw(errItemNotFound, name ? name : L"");
    m_state = std::make_unique<TableDefState>();
    m_state->db = db;
    m_state->name = name;
    // Whatever lies outside main counts as linked, the temporary views included, and CreateField
    // then refuses to change it.
    m_state->linked = obj.schema != L"main";
    db->tabledefs.push_back(this);
}

short CDaoTableDef::GetFieldCount() const
{
    const TableDefState &s = Live(m_state);
    // A new link has no fields of its own; it takes them from its source.
    if (s.isNew) return short(s.linked ? 0 : s.fields.size());
    // Read from the schema on each call, so a field just added is counted.
    return short(detail::TableColumns(s.db->db, s.name).size());
}

// A definition that was never appended is lost here, together with its fields.
void CDaoTableDef::Close()
{
    if (!m_state) return;
    auto &list = m_state->db->tabledefs;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_state.reset();
}

BOOL CDaoTableDef::IsOpen() const
{
    return m_state != nullptr;
}

} // namespace JETDAO
