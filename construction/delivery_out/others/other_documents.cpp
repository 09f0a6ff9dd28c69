// The index documents of the other deliverables: DRAWINGS.XML, DRAWINGF.XML, MEET.XML,
// PLAN.XML and OTHRS.XML, built from the support-tool database. Every value is escaped, since
// the support tool's texts may hold "&" or "<".
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/others/others_internal.h"
#include "construction/records/xml_text.h"
#include <windows.h>
#include <cwchar>
#include <vector>

namespace others_out {
namespace {

using JETDAO::CDaoDatabase;
using JETDAO::CDaoRecordset;

// The buffer holds six characters for each input character plus the terminator, because the
// longest predefined XML entity, the one for a quotation mark, is six characters long. A
// three-character value therefore gets 19 places. The result is read back up to the first null
// character.
std::wstring Escaped(const std::wstring &value)
{
    std::vector<wchar_t> buf(value.size() * 6 + 1);
    EncodeXmlText(value.c_str(), buf.data(), buf.size());
    return buf.data();
}

// "%03s" / "%02s": filled with '0' on the left up to the width; a longer text stays whole.
std::wstring ZeroFilled(const std::wstring &text, size_t width)
{
    // With width 3, "7" becomes "007" and "1234" is returned unchanged. An empty text becomes
    // "000", so a caller that wants something else for a blank field must test for it first, as
    // the SAF file name does.
    return text.size() >= width ? text : std::wstring(width - text.size(), L'0') + text;
}

// 2024 and 2000 are leap years, 1900 is not: a century year counts only when 400 divides it.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A stored date ("2024/04/01", "2024-04-01", optionally with a time) as YYYY-MM-DD; empty
// for an empty or impossible date.
std::wstring DeliveryDate(const std::wstring &stored)
{
    // The scan must yield all five parts, so a date without separators gives an empty result.
    // Widths are upper limits, so "2024/4/1" is accepted and comes out as 2024-04-01. Text after
    // the day, such as a time, is left unread.
    int y = 0, m = 0, d = 0;
    wchar_t s1 = 0, s2 = 0;
    if (swscanf(stored.c_str(), L"%4d%lc%2d%lc%2d", &y, &s1, &m, &s2, &d) != 5) return L"";
    // Both separators must be the same character, so "2024/04-01" is refused.
    if (s1 != s2 || (s1 != L'/' && s1 != L'-')) return L"";
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before the next line uses it as an index into kDays.
    if (y < 1 || m < 1 || m > 12 || d < 1) return L"";
    // February gets one extra day in a leap year: 2024/02/29 passes, while 2023/02/29 exceeds 28
    // and gives an empty text.
    if (d > kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0)) return L"";
    wchar_t buf[16];
    swprintf(buf, 16, L"%04d-%02d-%02d", y, m, d);
    return buf;
}

// Collects XML as lines of text, either for a whole document or for a fragment that is later
// joined into one. Values are escaped once, on entry through Item; Line, Open, Close and Group add
// what they get unchanged. Fragments can thus be appended to each other without being escaped
// twice, but a caller of Line must escape values itself.
struct OtherDocText {
    std::wstring text;
    void Line(const std::wstring &s) { text += s + L"\r\n"; }
    void Open(const wchar_t *tag) { Line(std::wstring(L"<") + tag + L">"); }
    void Close(const wchar_t *tag) { Line(std::wstring(L"</") + tag + L">"); }
    // An empty value still writes the element, with nothing between its tags. Use ItemIf where the
    // element has to disappear instead.
    void Item(const wchar_t *tag, const std::wstring &value)
    {
        Line(std::wstring(L"<") + tag + L">" + Escaped(value) + L"</" + tag + L">");
    }
    // For optional elements. Together with Group it lets a whole optional block vanish when none
    // of its fields is filled.
    void ItemIf(const wchar_t *tag, const std::wstring &value)
    {
        if (!value.empty()) Item(tag, value);
    }
    // A group written only when something went into it.
    void Group(const wchar_t *tag, const OtherDocText &inner)
    {
        // The inner text already ends in a line break when it was built through Line, so the
        // closing tag starts on its own line.
        if (inner.text.empty()) return;
        Open(tag);
        text += inner.text;
        Close(tag);
    }
};

// Writes the prolog and leaves the root element open; each builder must add the matching closing
// tag at its end. The order is fixed by XML: the declaration has to come first, and the DOCTYPE
// has to precede the root element. The edition given by nPlanFlag decides the DTD name, the
// stylesheet name and the DTD_version value, "04" or "03".
void WriteOtherHead(OtherDocText &doc, const OtherKind &kind, int nPlanFlag, bool bSheet)
{
    const bool v04 = IsOtherVersion04(nPlanFlag);
    // The declaration names Shift_JIS while the text here is still in wide characters, so whoever
    // stores the document has to convert it to that encoding.
    doc.Line(L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
    doc.Line(std::wstring(L"<!DOCTYPE ") + kind.pszRoot + L" SYSTEM \"" + OtherDtdName(kind, nPlanFlag) + L"\">");
    if (bSheet)
        doc.Line(std::wstring(L"<?xml-stylesheet type=\"text/xsl\" href=\"") + OtherStylesheetName(kind, nPlanFlag) +
                 L"\"?>");
    doc.Line(std::wstring(L"<") + kind.pszRoot + L" DTD_version=\"" + (v04 ? L"04" : L"03") + L"\">");
}

// Every row of a query, each as its column texts; named columns are fetched alongside.
struct CalsRow {
    // Indexed by position in the SELECT * result, from 0, so the builders depend on the column
    // order of the database tables.
    std::vector<std::wstring> cols;
    // In the order of the names the caller passed: named[0] belongs to the first name.
    std::vector<std::wstring> named;
};

// Reads the whole result into memory, and the recordset is gone when the function returns.
// Builders can therefore run child queries while looping over the parent rows. nColumns may be 0
// when the caller needs named columns alone; it must not exceed the number of columns the query
// returns.
std::vector<CalsRow> ReadCalsRows(CDaoDatabase &db, const std::wstring &sql, const JETDAO::CDaoParams &params,
                                  int nColumns, std::initializer_list<const wchar_t *> names = {})
{
    std::vector<CalsRow> rows;
    CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, sql.c_str(), JETDAO::dbReadOnly, params);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CalsRow row;
        for (int i = 0; i < nColumns; ++i) row.cols.push_back(CalsColumn(rs, i));
        for (const wchar_t *n : names) row.named.push_back(CalsField(rs, n));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The parent key is passed as a query parameter and may be a number or a text, whichever the child
// table stores in ParentsID. The table name becomes part of the SQL itself, so it must come from
// the code and not from data.
std::vector<CalsRow> ChildRows(CDaoDatabase &db, const std::wstring &table, const JETDAO::CDaoParam &parent,
                               int nColumns, std::initializer_list<const wchar_t *> names = {})
{
    return ReadCalsRows(db, L"SELECT * FROM " + table + L" WHERE ParentsID = ?", {parent}, nColumns, names);
}

// Serves both DRAWINGS and DRAWINGF. The folder name doubles as the prefix of the table names, so
// with DRAWINGS the drawing rows come from DRAWINGS20 and their raster files from DRAWINGS24.
// Returns an empty string, without even a prolog, when no row of the main table holds a standard.
std::wstring BuildDrawingDocument(CDaoDatabase &db, const OtherKind &kind, int nPlanFlag, bool bSheet)
{
    const std::wstring t = kind.pszFolder;
    const bool completion = t == L"DRAWINGF";
    // Each row with a standard starts the document afresh, so the last one counts.
    std::wstring standard;
    bool any = false;
    for (const CalsRow &r : ReadCalsRows(db, L"SELECT * FROM " + t, {}, 1, {L"適用要領基準"})) {
        // DRAWINGF takes the standard from its first column, the other kind from the column of
        // that name.
        const std::wstring &v = completion ? r.cols[0] : r.named[0];
        if (!v.empty()) { standard = v; any = true; }
    }
    if (!any) return L"";

    OtherDocText doc;
    WriteOtherHead(doc, kind, nPlanFlag, bSheet);
    doc.Open(L"共通情報");
    doc.Item(L"適用要領基準", standard);
    // Only the first three characters of the stored text go out, so a value such as "001ABC" is
    // written as 001.
    for (const CalsRow &r : ReadCalsRows(db, L"SELECT * FROM " + t + L"10", {}, 0, {L"対象工種-数値"}))
        if (!r.named[0].empty()) doc.Item(L"対象工種-数値", r.named[0].substr(0, 3));
    // The added work types are gathered apart because their codes appear twice: once among the
    // plain codes, written directly to doc, and once in their own block. Appending the blocks
    // after the loop keeps the plain codes together in front of them.
    OtherDocText added;
    for (const CalsRow &r : ReadCalsRows(db, L"SELECT * FROM " + t + L"11", {}, 1, {L"追加対象工種-概要"})) {
        if (r.named[0].empty()) continue;
        doc.Item(L"対象工種-数値", r.cols[0]);
        added.Open(L"追加工種");
        added.Item(L"追加対象工種-数値", r.cols[0]);
        added.Item(L"追加対象工種-概要", r.named[0]);
        added.Close(L"追加工種");
    }
    doc.text += added.text;
    doc.Close(L"共通情報");

    const bool v04 = IsOtherVersion04(nPlanFlag);
    for (const CalsRow &d : ReadCalsRows(db, L"SELECT * FROM " + t + L"20", {}, 18,
                                         {L"InPutFile", L"SXFバージョン", L"SAFファイル名", L"ラスタファイル数"})) {
        // A drawing row with no input file gets no entry in the document.
        if (d.named[0].empty()) continue;
        // The numeric key of the drawing row, used below for tables 22, 23, 24 and 30. Table 21 is
        // looked up by drawing file name instead.
        const long long id = CalsNumber(d.cols[0]);
        doc.Open(L"図面情報");
        doc.Item(L"図面名", d.cols[1]);
        doc.Item(L"図面ファイル名", d.cols[2]);
        doc.Item(L"作成者名", d.cols[3]);
        doc.Item(L"図面ファイル作成ソフトウェア名", d.cols[4]);
        doc.Item(L"縮尺", d.cols[5]);
        doc.Item(L"図面番号", d.cols[6]);
        doc.Item(L"対象工種-数値", ZeroFilled(d.cols[7], 3));
        if (v04) {
            doc.Item(L"SXFのバージョン", ZeroFilled(d.named[1], 2));
            // A missing SAF file name is written as a single "0". It is tested first because
            // ZeroFilled would turn the empty text into "00".
            doc.Item(L"SAFファイル名", d.named[2].empty() ? L"0" : ZeroFilled(d.named[2], 2));
            doc.Open(L"ラスタファイル");
            // The number written is the stored one, not a count of the names found. With a stored
            // 0 the raster table is not queried and the block holds just the number.
            const long long rasters = CalsNumber(d.named[3]);
            doc.Item(L"ラスタファイル数", std::to_wstring(rasters));
            if (rasters != 0)
                for (const CalsRow &r : ChildRows(db, t + L"24", id, 0, {L"ラスタファイル名"}))
                    doc.Item(L"ラスタファイル名", ZeroFilled(r.named[0], 2));
            doc.Close(L"ラスタファイル");
        }
        // The group is built on the side first, so that its tags are written only if at least one
        // of the two texts is filled.
        OtherDocText kindOf;
        kindOf.ItemIf(L"追加図面種類-略語", d.cols[8]);
        kindOf.ItemIf(L"追加図面種類-概要", d.cols[9]);
        doc.Group(L"追加図面種類", kindOf);

        doc.Open(L"基準点情報");
        doc.Item(L"測地系", ZeroFilled(d.cols[10], 2));
        for (const CalsRow &r : ChildRows(db, t + L"22", id, 4)) {
            doc.Open(L"緯度経度");
            doc.Item(L"基準点情報緯度", r.cols[2]);
            doc.Item(L"基準点情報経度", r.cols[3]);
            doc.Close(L"緯度経度");
        }
        for (const CalsRow &r : ChildRows(db, t + L"23", id, 5)) {
            doc.Open(L"平面直角座標");
            doc.Item(L"基準点情報平面直角座標系番号", r.cols[2]);
            doc.Item(L"基準点情報平面直角座標X座標", r.cols[3]);
            doc.Item(L"基準点情報平面直角座標Y座標", r.cols[4]);
            doc.Close(L"平面直角座標");
        }
        doc.Close(L"基準点情報");

        OtherDocText other;
        // The parent key here is the drawing file name in d.cols[2], not the numeric id. A layer
        // is listed only when both its short name and its description are present.
        for (const CalsRow &r : ChildRows(db, t + L"21", d.cols[2], 4)) {
            if (r.cols[2].empty() || r.cols[3].empty()) continue;
            other.Open(L"新規レイヤ");
            other.Item(L"新規レイヤ-略語", r.cols[2]);
            other.Item(L"新規レイヤ-概要", r.cols[3]);
            other.Close(L"新規レイヤ");
        }
        other.ItemIf(L"受注者説明文", d.cols[16]);
        other.ItemIf(L"発注者説明文", d.cols[17]);
        for (const CalsRow &r : ChildRows(db, t + L"30", id, 3)) other.ItemIf(L"予備", r.cols[2]);
        doc.Group(L"その他", other);
        doc.Close(L"図面情報");
    }
    // Added without Line, so a DRAWINGS document ends right after the closing tag and a DRAWINGF
    // document ends with one line break. The opening root tag comes from kind.pszRoot, and this
    // literal has to match it.
    doc.text += L"</drawingdata>";
    if (completion) doc.text += L"\r\n";
    return doc.text;
}

// The photo of the album that a meeting record names: its serial number as a decimal number.
std::wstring MeetingPhotoSerial(const std::wstring &photoName, const std::wstring &album)
{
    // The photo database is opened from the temporary folder on each call, separately from the
    // database the meeting records come from.
    CDaoDatabase photos;
    photos.Open(TempFilePath(L"G_PHOTO.mdb").c_str());
    CDaoRecordset rs(&photos);
    rs.Open(JETDAO::dbOpenSnapshot, L"SELECT シリアル番号, ALBUMNAME FROM 写真ファイル情報 WHERE 写真ファイル日本語名 = ?",
            JETDAO::dbReadOnly, {photoName});
    // The same photo name can occur in several albums, so the first row whose album title matches
    // decides. Formatting through a number drops leading zeros. Without a match the result is
    // empty, and the caller leaves the photo out.
    for (; !rs.IsEOF(); rs.MoveNext())
        if (CalsField(rs, L"ALBUMNAME") == album) return std::to_wstring(CalsNumber(CalsField(rs, L"シリアル番号")));
    return L"";
}

// The child tables MEET2 and MEET3 are joined by the record's serial number as text, not by its
// first column as in the plan builder. A record without a serial number is skipped. The document
// always has its prolog and root element, even with no records.
std::wstring BuildMeetDocument(CDaoDatabase &db, const OtherKind &kind, int nPlanFlag, bool bSheet)
{
    OtherDocText doc;
    WriteOtherHead(doc, kind, nPlanFlag, bSheet);
    for (const CalsRow &m : ReadCalsRows(db, L"SELECT * FROM MEET1", {}, 14)) {
        const std::wstring &serial = m.cols[1];
        if (serial.empty()) continue;
        doc.Open(L"打合せ簿情報");
        // The start tag is assembled by hand because Item cannot write attributes. The upper and
        // lower record numbers are added when filled, and each is escaped here since Line does not
        // do it.
        std::wstring start = L"<シリアル番号";
        if (!m.cols[2].empty()) start += L" 上位打合せ簿シリアル番号=\"" + Escaped(m.cols[2]) + L"\"";
        if (!m.cols[3].empty()) start += L" 下位打合せ簿シリアル番号=\"" + Escaped(m.cols[3]) + L"\"";
        doc.Line(start + L">" + Escaped(serial) + L"</シリアル番号>");
        doc.Item(L"打合せ簿種類", m.cols[4]);
        doc.Item(L"打合せ簿名称", m.cols[5]);
        doc.Item(L"管理区分", m.cols[6]);

        // The published MEET04 lists a record's drawings before its photos, so the drawings
        // go first whatever order the support tool registered them in.
        OtherDocText related, relatedPhotos;
        for (const CalsRow &r : ChildRows(db, L"MEET2", serial, 4, {L"AlbumTitle"})) {
            if (r.cols[2].empty() || r.cols[3].empty()) continue;
            // "01" marks a drawing file name and "02" a photo name to be turned into its serial
            // number. Rows with another code are ignored.
            if (r.cols[2] == L"01") {
                related.Item(L"図面ファイル名", r.cols[3]);
            } else if (r.cols[2] == L"02") {
                std::wstring photo = MeetingPhotoSerial(r.cols[3], r.named[0]);
                if (!photo.empty()) relatedPhotos.Item(L"シリアル番号", photo);
            }
        }
        related.text += relatedPhotos.text;
        doc.Group(L"関連資料", related);
        doc.Item(L"作成者", m.cols[7]);
        doc.Item(L"提出先", m.cols[8]);
        // A date that DeliveryDate rejects becomes an empty element, because Item is used for the
        // three dates and not ItemIf.
        doc.Item(L"発行日付", DeliveryDate(m.cols[9]));
        doc.Item(L"受理日付", DeliveryDate(m.cols[10]));
        doc.Item(L"完了日付", DeliveryDate(m.cols[11]));
        for (const CalsRow &f : ChildRows(db, L"MEET3", serial, 6)) {
            doc.Open(L"オリジナルファイル情報");
            doc.Item(L"打合せ簿オリジナルファイル名", f.cols[2]);
            doc.ItemIf(L"打合せ簿オリジナルファイル日本語名", f.cols[3]);
            doc.Item(L"打合せ簿オリジナルファイル作成ソフトバージョン情報", f.cols[4]);
            doc.Item(L"オリジナルファイル内容", f.cols[5]);
            doc.Close(L"オリジナルファイル情報");
        }
        OtherDocText other;
        other.ItemIf(L"請負者説明文", m.cols[12]);
        other.ItemIf(L"発注者説明文", m.cols[13]);
        // The lookup key is the serial number plus 6: record 12 reads the MEET4 rows whose
        // ParentsID is 18.
        for (const CalsRow &r : ChildRows(db, L"MEET4", CalsNumber(serial) + 6, 3)) other.ItemIf(L"予備", r.cols[2]);
        doc.Group(L"その他", other);
        doc.Close(L"打合せ簿情報");
    }
    doc.Line(L"</meetdata>");
    return doc.text;
}

// A plan is listed only if it has a serial number, but its files and spare texts are found through
// the numeric id in the first column.
std::wstring BuildPlanDocument(CDaoDatabase &db, const OtherKind &kind, int nPlanFlag, bool bSheet)
{
    OtherDocText doc;
    WriteOtherHead(doc, kind, nPlanFlag, bSheet);
    for (const CalsRow &p : ReadCalsRows(db, L"SELECT * FROM PLAN1", {}, 5)) {
        if (p.cols[1].empty()) continue;
        const long long id = CalsNumber(p.cols[0]);
        doc.Open(L"施工計画書情報");
        doc.Item(L"シリアル番号", p.cols[1]);
        doc.Item(L"施工計画書名称", p.cols[2]);
        for (const CalsRow &f : ChildRows(db, L"PLAN2", id, 7)) {
            // A file row is left out when its seventh column is empty, although that column itself
            // is not written to the document.
            if (f.cols[6].empty()) continue;
            doc.Open(L"オリジナルファイル情報");
            doc.Item(L"施工計画書オリジナルファイル名", f.cols[2]);
            doc.ItemIf(L"施工計画書オリジナルファイル日本語名", f.cols[3]);
            doc.Item(L"施工計画書オリジナルファイル作成ソフトバージョン情報", f.cols[4]);
            doc.Item(L"オリジナルファイル内容", f.cols[5]);
            doc.Close(L"オリジナルファイル情報");
        }
        OtherDocText other;
        other.ItemIf(L"請負者説明文", p.cols[3]);
        other.ItemIf(L"発注者説明文", p.cols[4]);
        for (const CalsRow &r : ChildRows(db, L"PLAN3", id, 3)) other.ItemIf(L"予備", r.cols[2]);
        doc.Group(L"その他", other);
        doc.Close(L"施工計画書情報");
    }
    doc.Line(L"</plandata>");
    return doc.text;
}

// Files are not linked to a document directly. Documents and files hang from the same subfolder,
// and a file is given to a document by comparing the ids in their first columns.
std::wstring BuildOthrsDocument(CDaoDatabase &db, const OtherKind &kind, int nPlanFlag, bool bSheet)
{
    const bool v04 = IsOtherVersion04(nPlanFlag);
    OtherDocText doc;
    WriteOtherHead(doc, kind, nPlanFlag, bSheet);
    long long lastFile = 0;  // the last file listed so far in this document
    for (const CalsRow &s : ReadCalsRows(db, L"SELECT * FROM OTHRS1", {}, 3)) {
        const long long folderId = CalsNumber(s.cols[0]);
        doc.Open(L"サブフォルダ情報");
        doc.Item(L"その他サブフォルダ名", s.cols[1]);
        doc.ItemIf(L"その他サブフォルダ日本語名", s.cols[2]);
        // Both lists are read once per subfolder, and the file list is then scanned again for each
        // document. The id ranges below need the document rows in ascending id order.
        const std::vector<CalsRow> docs = ChildRows(db, L"OTHRS2", folderId, 5);
        const std::vector<CalsRow> files = ChildRows(db, L"OTHRS3", folderId, 7);
        for (size_t i = 0; i < docs.size(); ++i) {
            const CalsRow &d = docs[i];
            const long long lo = CalsNumber(d.cols[0]);
            const bool last = i + 1 == docs.size();
            // The next document's id closes the range. The last document has no upper limit, so hi
            // is unused for it.
            const long long hi = last ? 0 : CalsNumber(docs[i + 1].cols[0]);
            doc.Open(L"その他資料情報");
            doc.Item(L"資料名", d.cols[2]);
            for (const CalsRow &f : files) {
                const long long fileId = CalsNumber(f.cols[0]);
                // With documents 10 and 20, files 10 to 20 go to the first and files from 21 on to
                // the second. A range with a successor includes both of its ends, while the last
                // one starts above its own id.
                if (last ? fileId <= lo : (fileId < lo || fileId > hi)) continue;
                doc.Open(L"オリジナルファイル情報");
                doc.Item(L"シリアル番号", f.cols[2]);
                doc.Item(L"オリジナルファイル名", f.cols[3]);
                doc.ItemIf(L"オリジナルファイル日本語名", f.cols[4]);
                doc.Item(L"オリジナルファイル作成ソフトバージョン情報", f.cols[5]);
                doc.Item(L"オリジナルファイル内容", f.cols[6]);
                // Before version 04 the spare texts stand inside each file element. In version 04
                // they move to the block after the files.
                if (!v04)
                    for (const CalsRow &r : ChildRows(db, L"OTHRS4", fileId, 3)) doc.ItemIf(L"予備", r.cols[2]);
                doc.Close(L"オリジナルファイル情報");
                lastFile = fileId;
            }
            // The block is opened only for a filled contractor or client text; spare texts alone
            // do not open it. In version 04 they are looked up by the id in lastFile.
            if (!d.cols[3].empty() || !d.cols[4].empty()) {
                doc.Open(L"その他");
                doc.ItemIf(L"請負者説明文", d.cols[3]);
                doc.ItemIf(L"発注者説明文", d.cols[4]);
                if (v04)
                    for (const CalsRow &r : ChildRows(db, L"OTHRS4", lastFile, 3)) doc.ItemIf(L"予備", r.cols[2]);
                doc.Close(L"その他");
            }
            doc.Close(L"その他資料情報");
        }
        doc.Close(L"サブフォルダ情報");
    }
    doc.Line(L"</othrsdata>");
    return doc.text;
}

} // namespace

// Phases 1 and 4 share the drawing builder, which tells them apart by the folder name in kind. Any
// phase other than 1 to 4 is built as the OTHRS document. The result can be empty for the drawing
// kinds, so a caller has to allow for a document without content.
std::wstring BuildOtherDocument(JETDAO::CDaoDatabase &db, const OtherKind &kind, int nPlanFlag, bool bSheet)
{
    switch (kind.nPhase) {
    case 1:
    case 4: return BuildDrawingDocument(db, kind, nPlanFlag, bSheet);
    case 2: return BuildMeetDocument(db, kind, nPlanFlag, bSheet);
    case 3: return BuildPlanDocument(db, kind, nPlanFlag, bSheet);
    default: return BuildOthrsDocument(db, kind, nPlanFlag, bSheet);
    }
}

} // namespace others_out
