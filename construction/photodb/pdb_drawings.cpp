// The reference-drawing rows of a photo: one 付加情報 row per <参考図> link and per
// <参考図情報> block of its information file, with the drawing's delivery name "D" + seven
// digits + extension and the drawing's error rows.
#include "construction/photodb/pdb_internal.h"
#include "construction/photodb/errlist_rows.h"
#include "construction/photodb/photoinf_file.h"
#include "construction/records/xml_text.h"
#include "platform/Corvell/image_checks.h"
#include <cwchar>
#include <cwctype>

namespace {

// Editions whose general writer also takes drawing blocks that are neither JPEG nor TIFF.
constexpr int kAnyBlockFormat[] = {16, 17, 19, 25, 26, 27, 30, 80, 81, 301, 304};

// Asked only for drawing blocks of the general writer; links are not filtered by format.
bool TakesAnyBlockFormat(int flag)
{
    for (int f : kAnyBlockFormat)
        if (f == flag) return true;
    return false;
}

// The extension comes without its dot, in the case it was written. A dot in a folder name does not
// count: "zu.1\plan" has no extension, "zu.1\plan.tif" gives "tif".
std::wstring ExtensionOf(const std::wstring &path)
{
    size_t slash = path.find_last_of(L"\\/");
    size_t dot = path.find_last_of(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
    return path.substr(dot + 1);
}

std::wstring Upper(std::wstring s)
{
    for (wchar_t &c : s) c = wchar_t(towupper(c));
    return s;
}

// A NULL column comes out as empty text. The MAX query below depends on it, since over an empty
// table it still returns one row, holding NULL.
std::wstring TextOf(const VARIANT &v) { return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal) : L""; }

// Runs a one-value query on the shared spare recordset, leaving the drawing row being added in the
// other set alone. The set is closed before and after use, and the value is copied out before the
// close. No row and an empty value look the same to the caller.
std::wstring QueryText(JETDAO::CDaoRecordset *spare, const wchar_t *sql, const JETDAO::CDaoParams &params)
{
    if (spare->IsOpen()) spare->Close();
    spare->Open(JETDAO::dbOpenSnapshot, sql, JETDAO::dbReadOnly, params);
    std::wstring s = spare->IsEOF() ? L"" : TextOf(spare->GetFieldValue(0));
    spare->Close();
    return s;
}

// The drawing's delivery name from the names stored so far in this database.
std::wstring DrawingDeliveryName(JETDAO::CDaoRecordset *spare, const wchar_t *pszFilePath, bool bBlock)
{
    std::wstring filePath = pszFilePath;
    // The greatest text is also the greatest number because the digits are padded to seven:
    // D0000009.TIF sorts before D0000010.JPG.
    std::wstring largest = QueryText(spare, L"SELECT MAX(\"参考図ファイル名\") FROM \"付加情報\"", {});
    std::wstring name;
    if (largest.empty()) {
        name = L"D0000001";
        if (!filePath.empty()) name += L"." + ExtensionOf(filePath);
    } else {
        // A file already recorded under the same full path keeps its delivery name, so photos that
        // share a drawing refer to one delivered file. Drawings without a path skip the lookup and
        // take a number each.
        if (!filePath.empty())
            name = QueryText(spare, L"SELECT \"参考図ファイル名\" FROM \"付加情報\" WHERE \"FILEPATH\" = ?", {filePath});
        if (name.empty()) {
            // The digits behind the D are counted on: "D0000012.TIF" gives 12 and so
            // "D0000013.JPG". The .JPG is provisional and is replaced below when the file is
            // known.
            unsigned long number = wcstoul(largest.substr(1, 7).c_str(), nullptr, 10);
            wchar_t buf[32];
            swprintf(buf, 32, L"D%07lu.JPG", number + 1);
            name = buf;
        }
    }
    if (!filePath.empty()) {
        // The real file decides the extension: for plan.tiff, "D0000013.JPG" is cut to its first
        // eight characters and becomes "D0000013.TIF". A file without an extension leaves the bare
        // number.
        std::wstring ext = Upper(ExtensionOf(filePath)).substr(0, 9);
        if (ext == L"JPEG") ext = L"JPG";
        if (ext == L"TIFF") ext = L"TIF";
        name = name.substr(0, 8);
        if (!ext.empty()) name += L"." + ext;
    } else if (bBlock) {
        // A block whose file was not found keeps no extension, because the .JPG from the numbering
        // step says nothing about it.
        name = name.substr(0, 8);
    }
    return name;
}

std::wstring BareName(const std::wstring &path)
{
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // kept. Cutting at both kinds of slash in turn makes "a/b\c.tif" into "c.tif".
    std::wstring s = path.substr(path.find_last_of(L'\\') + 1);
    return s.substr(s.find_last_of(L'/') + 1);
}

// What stays the same for all drawings of one photo. It owns nothing: the sets and the texts
// belong to the caller of WriteDrawingRows and have to outlive it.
struct DRAWING_STEP {
    const PDB_PHOTO_SETS &sets;
    PDB_ERROR_CTX err;
    const wchar_t *pszPhotoFolder;
    const wchar_t *pszPhotoName;
    int nPlanFlag;
    const wchar_t *pszSerial;
    PdbWriterKind kind;
};

// Adds the row's name columns and file information; returns FILEPATH.
std::wstring StartDrawingRow(const DRAWING_STEP &d, int id, const std::wstring &name, const std::wstring &relPath,
                             bool bBlock, bool &inside)
{
    // The row is only begun here. Each caller adds its own columns and has to finish with Update,
    // or the drawing is not stored.
    JETDAO::CDaoRecordset *rs = d.sets.pDrawings;
    rs->AddNew();
    rs->SetFieldValue(L"シリアル番号", d.pszSerial);
    rs->SetFieldValue(L"id", std::to_wstring(id).c_str());
    std::wstring found;
    // Only the general writer passes its edition on; other kinds check with 0. A name with
    // prohibited characters is stored empty, and one that could not be checked leaves the column
    // unset, each with its own error row.
    switch (FindProhibitedChars(name.c_str(), d.kind == PdbWriterKind::General ? d.nPlanFlag : 0, found)) {
    case PDB_CHARS_FOUND:
        AddPdbErrorRow(d.err, name.c_str(), L"使用禁止文字が含まれているため、日本語ファイル名を出力できません。", L"1");
        rs->SetFieldValue(L"参考図ファイル日本語名", L"");
        break;
    case PDB_CHARS_CLEAN: rs->SetFieldValue(L"参考図ファイル日本語名", name.c_str()); break;
    case PDB_CHARS_UNCHECKED: AddUncheckedNameRow(d.err, name.c_str()); break;
    default: break;
    }
    // Names come from information files, which may come from elsewhere: a name that leaves
    // the photo's folder is not read and counts as a missing drawing.
    inside = IsNameInsideFolder(relPath.c_str());
    // Starts zeroed so that a name outside the folder yields an empty FILEPATH, just as a failed
    // read does. Both callers take the empty path as a missing drawing.
    wchar_t info[546] = {};
    if (inside) SetFileInfoColumns(rs, JoinPdbPath(d.pszPhotoFolder, relPath).c_str(), info);
    std::wstring filePath = info + PDB_FILE_PATH_AT;
    // Needs the path found just above, both to recognise a drawing already named and to choose the
    // extension.
    rs->SetFieldValue(L"参考図ファイル名", DrawingDeliveryName(d.sets.pSpare, filePath.c_str(), bBlock).c_str());
    return filePath;
}

// Filed under the photo's name, with the drawing named only in the message, unlike the name
// check's rows, which are filed under the drawing.
void MissingDrawingRow(const DRAWING_STEP &d, const std::wstring &name)
{
    AddPdbErrorRow(d.err, d.pszPhotoName, L"参考図ファイル（" + name + L"）が存在しません");
}

void CheckDrawingFile(const DRAWING_STEP &d, const std::wstring &filePath, const std::wstring &name)
{
    // The mask holds the findings about the image file; 0 means none and adds no row.
    DWORD mask = GetPicUnstandardItem(filePath.c_str(), d.nPlanFlag, 1);
    if (mask)
        AddDrawingCheckErrors(mask, d.err.pErrors, d.pszPhotoName, d.err.pszAlbumName, d.pszPhotoFolder, d.nPlanFlag,
                              name.c_str(), d.err.pszBksLabel, filePath.c_str());
}

void CharRow(const DRAWING_STEP &d, const wchar_t *format, const std::wstring &text)
{
    std::wstring found;
    int r = FindProhibitedChars(text.c_str(), d.kind == PdbWriterKind::General ? d.nPlanFlag : 0, found);
    AddCharCheckRow(d.err, d.pszPhotoName, format, r, found);
}

// A link is only a file name, so title and reserve text come from the drawing's own information
// file beside it: "zu1.tif" is looked up as "zu1.xml".
void WriteLinkRow(const DRAWING_STEP &d, int id, const std::wstring &name)
{
    JETDAO::CDaoRecordset *rs = d.sets.pDrawings;
    bool inside = false;
    std::wstring filePath = StartDrawingRow(d, id, name, name, false, inside);
    std::wstring infoPath = name.substr(0, name.find_last_of(L'.')) + L".xml";
    std::wstring text;
    // The folder test has to come first: the information file's path is built from the same name,
    // and one that leaves the folder must not be opened either.
    if (!inside || !LoadPhotoInfText(JoinPdbPath(d.pszPhotoFolder, infoPath).c_str(), text)) {
        // Without its information file the drawing has no title to check, but a drawing
        // that is not there is still reported: the delivery would name a file it lacks.
        if (filePath.empty()) MissingDrawingRow(d, name);
        rs->Update();
        return;
    }
    std::wstring title;
    if (GetXmlFirstValue(text.c_str(), L"参考図タイトル", title)) rs->SetFieldValue(L"参考図タイトル", title.c_str());
    // The general writer in edition 31 is the one case that accepts a link without a title.
    if (title.empty() && !(d.kind == PdbWriterKind::General && d.nPlanFlag == 31))
        AddPdbErrorRow(d.err, d.pszPhotoName, L"「参考図タイトル」は必須入力項目です(" + name + L"）");
    if (filePath.empty()) MissingDrawingRow(d, name);
    CheckDrawingFile(d, filePath, name);
    std::wstring reserve;
    if (GetXmlFirstValue(text.c_str(), L"付加情報予備", reserve)) rs->SetFieldValue(L"付加情報予備", reserve.c_str());
    rs->Update();
}

// False when the block is passed over.
bool WriteBlockRow(const DRAWING_STEP &d, int id, const wchar_t *block)
{
    // The path as written serves to find the file, while the bare name goes into the name column
    // and the messages.
    std::wstring path;
    GetXmlFirstValue(block, L"参考図ファイル名", path);
    std::wstring name = BareName(path);
    if (d.kind == PdbWriterKind::General && !TakesAnyBlockFormat(d.nPlanFlag)) {
        std::wstring ext = ExtensionOf(path);
        bool image = path.find(L'.') != std::wstring::npos &&
                     (_wcsicmp(ext.c_str(), L"jpg") == 0 || _wcsicmp(ext.c_str(), L"jpeg") == 0 ||
                      _wcsicmp(ext.c_str(), L"tif") == 0 || _wcsicmp(ext.c_str(), L"tiff") == 0);
        // Leaves before a row is begun, so nothing is half added and the id stays free. In the
        // general writer, "zu.pdf" is passed over in edition 15 but written in edition 16.
        if (!image) return false;
    }
    JETDAO::CDaoRecordset *rs = d.sets.pDrawings;
    bool inside = false;
    std::wstring filePath = StartDrawingRow(d, id, name, path, true, inside);
    std::wstring title;
    if (GetXmlFirstValue(block, L"参考図タイトル", title)) rs->SetFieldValue(L"参考図タイトル", title.c_str());
    // An empty title adds nothing here, so it is reported once, by the required-item row that
    // follows.
    CharRow(d, L"参考図タイトルに禁則文字'%s'が使用されています。", title);
    if (title.empty()) AddPdbErrorRow(d.err, d.pszPhotoName, L"「参考図タイトル」は必須入力項目です(" + name + L"）");
    if (!filePath.empty()) CheckDrawingFile(d, filePath, name);
    else MissingDrawingRow(d, name);
    std::wstring reserve;
    if (GetXmlFirstValue(block, L"付加情報予備", reserve)) rs->SetFieldValue(L"付加情報予備", reserve.c_str());
    CharRow(d, L"付加情報予備に禁則文字'%s'が使用されています。", reserve);
    rs->Update();
    return true;
}

} // namespace

// Returns the number of rows stored, which is 0 when the photo's information file cannot be
// loaded. Links are written before blocks, and this order decides the ids and the new delivery
// numbers.
int WriteDrawingRows(const wchar_t *pszInfPath, const wchar_t *pszPhotoFolder, const wchar_t *pszPhotoName,
                     const wchar_t *pszAlbumName, int nPlanFlag, const wchar_t *pszBksLabel, const wchar_t *pszSerial,
                     const PDB_PHOTO_SETS &sets, PdbWriterKind kind)
{
    std::wstring text;
    if (!LoadPhotoInfText(pszInfPath, text)) return 0;
    DRAWING_STEP d{sets, {sets.pErrors, pszAlbumName, pszPhotoFolder, pszBksLabel}, pszPhotoFolder, pszPhotoName,
                   nPlanFlag, pszSerial, kind};
    // One count serves links and blocks, so the ids run on without gaps.
    int rows = 0;
    {
        XmlTagValueList links(text.c_str(), L"参考図");
        // Every link stores a row, even one without a file, so the count can go up beforehand. A
        // null entry is turned into empty text because a wstring cannot be built from null.
        for (uint16_t i = 0; i < links.count; ++i) WriteLinkRow(d, ++rows, links[i] ? links[i] : L"");
    }
    XmlTagValueList blocks(text.c_str(), L"参考図情報");
    // The count goes up only for a stored block. With two links and three blocks of which the
    // second is passed over, the blocks get ids 3 and 4.
    for (uint16_t i = 0; i < blocks.count; ++i)
        if (WriteBlockRow(d, rows + 1, blocks[i] ? blocks[i] : L"")) ++rows;
    return rows;
}
