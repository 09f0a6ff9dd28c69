#include "construction/delivery_out/indexfile/index_sections.h"
#include "construction/records/fileutil_paths.h"
#include "construction/delivery_out/common/cals_file.h"
#include "construction/delivery_out/indexfile/index_content.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/zedir.h"

namespace {
constexpr int kSectionChars = 16384;
constexpr int kValueChars = 4096;

std::vector<std::wstring> ReadAll(const wchar_t *pszText, const wchar_t *pszTag, int nChars, int nMax)
{
    std::vector<std::wstring> out;
    if (!pszText) return out;
    std::vector<wchar_t> buf(nChars);
    uint16_t count = 0;
    for (int i = 1; i <= nMax; ++i) {
        buf[0] = 0;
        if (!GetXmlStrEx(pszText, pszTag, i, buf.data(), nChars, &count)) break;
        out.emplace_back(buf.data());
        if (i >= count) break;
    }
    return out;
}

std::wstring FieldText(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(name);
    if (v.vt == VT_BSTR) return v.bstrVal ? v.bstrVal : L"";
    if (v.vt == VT_NULL || v.vt == VT_EMPTY) return {};
    JETDAO::CDaoVariant t;
    if (FAILED(VariantChangeType(&t, &v, 0, VT_BSTR)) || !t.bstrVal) return {};
    return t.bstrVal;
}

bool FlagOn(const wchar_t *flags, int position)
{
    for (int i = 0; i < position; ++i)
        if (!flags || !flags[i]) return false;
    return flags[position] == L'1';
}

std::wstring Elem(const wchar_t *tag, const std::wstring &value)
{
    return std::wstring(L"<") + tag + L">" + value + L"</" + tag + L">\r\n";
}

// The sub-folder as the other-deliverable copy names it on the medium: characters a file name
// cannot hold become "_" there, so the index file must say the same.
std::wstring MediumSubFolderName(const std::wstring &stored) { return FileNameSafeText(stored); }

// "<その他オリジナルフォルダ情報>" per named sub-folder of OTHRS1. The names come from the
// support tool's database, so they are escaped like every other value of the document.
void AddOtherSubFolders(JETDAO::CDaoDatabase &db, std::wstring &out)
{
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot,
            L"SELECT その他サブフォルダ名,その他サブフォルダ日本語名 FROM OTHRS1 WHERE その他サブフォルダ名 <> '' "
            L"ORDER BY その他サブフォルダ名",
            JETDAO::dbReadOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::wstring name = FieldText(rs, L"その他サブフォルダ名");
        if (name.empty()) continue;
        out += L"<その他オリジナルフォルダ情報>\r\n";
        out += Elem(L"その他オリジナルファイルフォルダ名", L"OTHRS/" + EscapeIndexText(MediumSubFolderName(name).c_str()));
        out += Elem(L"その他オリジナルファイルフォルダ日本語名",
                    EscapeIndexText(FieldText(rs, L"その他サブフォルダ日本語名").c_str()));
        out += L"</その他オリジナルフォルダ情報>\r\n";
    }
}
}  // namespace

std::vector<std::wstring> IndexSections(const wchar_t *pszText, const wchar_t *pszName)
{
    return ReadAll(pszText, pszName, kSectionChars, 256);
}

std::vector<std::wstring> IndexSectionValues(const wchar_t *pszText, const wchar_t *pszTag, int nMax)
{
    return ReadAll(pszText, pszTag, kValueChars, nMax);
}

std::wstring BuildRegisteredFolderElements(const wchar_t *pszCalsMdb, const wchar_t *pszCreateFlag)
{
    // A missing path, a folder or the support tool's own file (which cannot be read here)
    // registers nothing; the engine is never asked to open them.
    if (ProbeCalsFile(pszCalsMdb) != CalsFile::Database) return {};
    // The index DTDs list the folders in one fixed order, each at most once, whatever order
    // the support tool keeps its registrations in; so the kinds are gathered first.
    bool order = false, meet = false, plan = false, finals = false, photo = false, others = false;
    std::wstring subFolders;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszCalsMdb, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"SELECT * FROM XML", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::wstring type = FieldText(rs, L"ResultType"), output = FieldText(rs, L"OutPutFile");
            if (output == L"0" && type == L"40") {
                photo = true;
                continue;
            }
            if (output != L"1") continue;
            if (type == L"10" && FlagOn(pszCreateFlag, 0)) {
                order = true;
            } else if (type == L"20" && FlagOn(pszCreateFlag, 1)) {
                meet = true;
            } else if (type == L"30" && FlagOn(pszCreateFlag, 2)) {
                plan = true;
            } else if (type == L"40") {
                finals = finals || FlagOn(pszCreateFlag, 3);
                photo = true;
            } else if (type == L"90" && FlagOn(pszCreateFlag, 4) && !others) {
                others = true;
                AddOtherSubFolders(db, subFolders);
            }
        }
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
    std::wstring out;
    if (order)
        out += Elem(L"発注図フォルダ名", L"DRAWINGS") +
               Elem(L"特記仕様書オリジナルファイルフォルダ名", L"DRAWINGS/SPEC");
    if (meet) out += Elem(L"打合せ簿フォルダ名", L"MEET") + Elem(L"打合せ簿オリジナルファイルフォルダ名", L"MEET/ORG");
    if (plan)
        out += Elem(L"施工計画書フォルダ名", L"PLAN") + Elem(L"施工計画書オリジナルファイルフォルダ名", L"PLAN/ORG");
    if (finals) out += Elem(L"完成図フォルダ名", L"DRAWINGF");
    if (photo) out += Elem(L"写真フォルダ名", L"PHOTO");
    if (others) out += Elem(L"その他フォルダ名", L"OTHRS") + subFolders;
    return out;
}
