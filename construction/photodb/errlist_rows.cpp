/*
 * Turns the finding bits of a photo or drawing check into rows of an error recordset that the
 * caller has opened. The plan number selects one group of rules for photos and one for drawings.
 * Photo findings are run through that group's row table, while drawing findings are tested
 * directly in code. Both paths pack the album and label texts into one context and end in the same
 * row writer, which adds and stores one record per finding. Nothing is kept between calls except
 * what goes into the recordset.
 */
#include "construction/photodb/errlist_rows.h"
#include "construction/caldrix_module.h"
#include "construction/records/xml_text.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/picture_ops.h"
#include <string>

namespace {

enum class PhotoGroup : uint8_t { None, General, Building4, Building31, Expressway };
// With None, a drawing's findings produce no rows, though the call still returns 1.
enum class DrawingGroup : uint8_t { None, General, Expressway };

struct PLAN_CHECK_GROUP {
    int nPlanFlag;
    PhotoGroup photo;
    DrawingGroup drawing;
};

constexpr PhotoGroup PG = PhotoGroup::General;
constexpr DrawingGroup DG = DrawingGroup::General, DN = DrawingGroup::None;

// Which findings each delivery standard reports, for photos and for drawings.
constexpr PLAN_CHECK_GROUP kPlanCheckGroups[] = {
    {1, PG, DG}, {2, PG, DG}, {3, PG, DG}, {5, PG, DG}, {6, PG, DG}, {7, PG, DG},
    {11, PG, DG}, {12, PG, DG}, {13, PG, DG}, {14, PG, DG}, {15, PG, DG}, {16, PG, DN}, {17, PG, DN},
    {18, PG, DG}, {19, PG, DN}, {21, PG, DG}, {22, PG, DG}, {23, PG, DG}, {24, PG, DG}, {25, PG, DN},
    {26, PG, DN}, {27, PG, DN}, {29, PG, DG}, {30, PG, DN}, {51, PG, DG}, {61, PG, DG}, {62, PG, DG},
    {70, PG, DG}, {71, PG, DG}, {72, PG, DG}, {73, PG, DG}, {74, PG, DG}, {75, PG, DG}, {80, PG, DN},
    {81, PG, DN}, {82, PG, DG}, {83, PG, DG}, {301, PG, DG}, {302, PG, DG}, {303, PG, DG}, {304, PG, DG},
    {305, PG, DG}, {306, PG, DG}, {511, PG, DN}, {521, PG, DN}, {531, PG, DN}, {561, PG, DN}, {571, PG, DN},
    {581, PG, DN},
    {4, PhotoGroup::Building4, DN}, {28, PhotoGroup::Building31, DN}, {31, PhotoGroup::Building31, DN},
    {8, PhotoGroup::Expressway, DrawingGroup::Expressway}, {90, PhotoGroup::Expressway, DrawingGroup::Expressway},
    {111, PhotoGroup::Expressway, DrawingGroup::Expressway}, {801, PhotoGroup::Expressway, DrawingGroup::Expressway},
    {802, PhotoGroup::Expressway, DrawingGroup::Expressway},
};

// Searches the whole table, so its entries need no numeric order. A number that is not listed,
// such as 20, gives null, and the callers then write nothing.
const PLAN_CHECK_GROUP *FindPlanCheckGroup(int nPlanFlag)
{
    for (const PLAN_CHECK_GROUP &g : kPlanCheckGroups)
        if (g.nPlanFlag == nPlanFlag) return &g;
    return nullptr;
}

// Decides when a table entry becomes a row. JPEG is judged by the photo's file extension, not by
// its content.
enum class RowRule : uint8_t {
    Bit,      // the bit is set
    BitJpeg,  // the bit is set and the photo is a JPEG
    Edit,     // the tamper-check row
};

// One possible row; the order within a table is the order in which rows are written. An Edit entry
// uses neither bit nor message, so both are 0 there.
struct PHOTO_ROW {
    RowRule rule;
    uint32_t bit;
    UINT nMessage;
};

// Flags 0x014 (no Exif, maybe edited) on "a.jpg" write message 203 and then 202; on "a.tif" only
// 202. A bit without an entry, such as PIC_FILE_SIZE here, writes no row.
constexpr PHOTO_ROW kGeneralRows[] = {
    {RowRule::Bit, PIC_NOT_STANDARD_FORMAT, 204}, {RowRule::BitJpeg, PIC_NO_EXIF, 203}, {RowRule::Edit, 0, 0},
    {RowRule::Bit, PIC_MAYBE_EDITED, 202},
};
constexpr PHOTO_ROW kBuilding4Rows[] = {
    {RowRule::Bit, PIC_NOT_STANDARD_FORMAT, 204}, {RowRule::Bit, PIC_PIXEL_COUNT, 209},
    {RowRule::BitJpeg, PIC_NO_EXIF, 203}, {RowRule::Edit, 0, 0}, {RowRule::Bit, PIC_MAYBE_EDITED, 202},
};
// Missing Exif is reported here whatever the extension, unlike in the other tables.
constexpr PHOTO_ROW kBuilding31Rows[] = {
    {RowRule::Bit, PIC_NOT_STANDARD_FORMAT, 204}, {RowRule::Bit, PIC_NO_EXIF, 203}, {RowRule::Edit, 0, 0},
    {RowRule::Bit, PIC_MAYBE_EDITED, 202},
};
// Only this table reports file size, old Exif and missing GPS for photos, and its pixel-count
// message differs from the one in kBuilding4Rows.
constexpr PHOTO_ROW kExpresswayRows[] = {
    {RowRule::Bit, PIC_NOT_STANDARD_FORMAT, 204}, {RowRule::Bit, PIC_FILE_SIZE, 205},
    {RowRule::Bit, PIC_PIXEL_COUNT, 210},         {RowRule::BitJpeg, PIC_NO_EXIF, 203},
    {RowRule::Bit, PIC_OLD_EXIF, 201},            {RowRule::Edit, 0, 0},
    {RowRule::Bit, PIC_MAYBE_EDITED, 202},        {RowRule::Bit, PIC_NO_GPS, 213},
};

// A text longer than 511 characters is cut. An id without a string gives empty text, and the row
// is then still written, with an empty 詳細.
std::wstring LoadMessage(UINT id)
{
    wchar_t buf[512] = {};
    LoadStringW(CaldrixModule(), id, buf, 512);
    return buf;
}

// The extension is compared without its dot and regardless of case, so "A.JPG" matches "jpg". A
// null name or one without an extension matches nothing.
bool ExtensionIs(const wchar_t *pszName, std::initializer_list<const wchar_t *> exts)
{
    const wchar_t *ext = pszName ? FindFileExtension(pszName) : nullptr;
    if (!ext) return false;
    for (const wchar_t *e : exts)
        if (!_wcsicmp(ext, e)) return true;
    return false;
}

bool IsJpegName(const wchar_t *pszName) { return ExtensionIs(pszName, {L"jpg", L"jpeg"}); }
bool IsTiffName(const wchar_t *pszName) { return ExtensionIs(pszName, {L"tif", L"tiff"}); }

// Borrowed pointers, valid only for the duration of the call. Each text may be null and is then
// written as empty; rs must not be null.
struct ROW_CONTEXT {
    JETDAO::CDaoRecordset *rs;
    const wchar_t *photo, *albumName, *albumFolder, *label;
};

void WriteRow(const ROW_CONTEXT &c, const std::wstring &message)
{
    std::wstring label = c.label ? c.label : L"";
    // The first six characters are the number and the rest the name: "000012橋脚" gives "000012" and
    // "橋脚". The length test is needed because substr(6) throws on a label shorter than six.
    std::wstring no = label.substr(0, 6), name = label.size() > 6 ? label.substr(6) : std::wstring();
    // AddNew starts the record and Update stores it; an exception in between leaves the function
    // before the row is stored.
    c.rs->AddNew();
    c.rs->SetFieldValue(L"写真ファイル日本語名", c.photo ? c.photo : L"");
    c.rs->SetFieldValue(L"詳細", message.c_str());
    c.rs->SetFieldValue(L"ALBUMNAME", c.albumName ? c.albumName : L"");
    c.rs->SetFieldValue(L"ALBUMPATH", c.albumFolder ? c.albumFolder : L"");
    c.rs->SetFieldValue(L"表示", L"0");
    c.rs->SetFieldValue(L"BKSNO", no.c_str());
    c.rs->SetFieldValue(L"BKSNAME", name.c_str());
    c.rs->Update();
}

template <size_t N> void WritePhotoRows(const ROW_CONTEXT &c, uint32_t flags, const PHOTO_ROW (&rows)[N])
{
    for (const PHOTO_ROW &r : rows) {
        if (r.rule == RowRule::Edit) {
            // If both tamper bits are set, the unedited row wins; if neither is set, this entry
            // writes nothing.
            if (flags & PIC_TAMPER_UNEDITED) WriteRow(c, L"未編集");
            else if (flags & PIC_TAMPER_EDITED) WriteRow(c, LoadMessage(208));
        } else if ((flags & r.bit) && (r.rule == RowRule::Bit || IsJpegName(c.photo))) {
            WriteRow(c, LoadMessage(r.nMessage));
        }
    }
}

} // namespace

int AddPhotoCheckErrors(uint32_t nFlags, JETDAO::CDaoRecordset *pErrors, const wchar_t *pszPhotoName,
                        const wchar_t *pszAlbumName, const wchar_t *pszAlbumFolder, int nPlanFlag,
                        const wchar_t *pszBksLabel)
{
    if (!nFlags) return 0;
    const PLAN_CHECK_GROUP *g = FindPlanCheckGroup(nPlanFlag);
    // The 1 says that there were findings, not that rows were written: an unknown plan number or a
    // null recordset also ends here.
    if (!g || !pErrors) return 1;
    ROW_CONTEXT c{pErrors, pszPhotoName, pszAlbumName, pszAlbumFolder, pszBksLabel};
    switch (g->photo) {
    case PhotoGroup::General: WritePhotoRows(c, nFlags, kGeneralRows); break;
    case PhotoGroup::Building4: WritePhotoRows(c, nFlags, kBuilding4Rows); break;
    case PhotoGroup::Building31: WritePhotoRows(c, nFlags, kBuilding31Rows); break;
    case PhotoGroup::Expressway: WritePhotoRows(c, nFlags, kExpresswayRows); break;
    case PhotoGroup::None: break;
    }
    return 1;
}

int AddDrawingCheckErrors(uint32_t nFlags, JETDAO::CDaoRecordset *pErrors, const wchar_t *pszPhotoName,
                          const wchar_t *pszAlbumName, const wchar_t *pszAlbumFolder, int nPlanFlag,
                          const wchar_t *pszDrawingName, const wchar_t *pszBksLabel, const wchar_t *pszDrawingPath)
{
    if (!nFlags) return 0;
    const PLAN_CHECK_GROUP *g = FindPlanCheckGroup(nPlanFlag);
    if (!g || !pErrors || g->drawing == DrawingGroup::None) return 1;
    ROW_CONTEXT c{pErrors, pszPhotoName, pszAlbumName, pszAlbumFolder, pszBksLabel};
    const wchar_t *drawing = pszDrawingName ? pszDrawingName : L"";
    // This is the only row that the General drawing group can get; size and resolution are
    // reported for Expressway alone.
    if (nFlags & PIC_NOT_STANDARD_FORMAT)
        WriteRow(c, std::wstring(L"参考図ファイル（") + drawing + L"）の画像形式がJPEGまたはTIFFではありません");
    if (g->drawing != DrawingGroup::Expressway) return 1;
    // The check measured the file by its content: a JPEG under another name is held to the
    // JPEG limit, and its row must say so.
    const int content = pszDrawingPath ? GetDrawingFileFormat(pszDrawingPath) : 0;
    // A JPEG stored as "plan.tif" sets jpeg and not tiff, so it gets size message 211 instead of
    // 212 and no resolution row. The name decides only when the format came back as 0 or no path
    // was given.
    bool jpeg = content ? content == CORVELL_KIND_JPEG : IsJpegName(drawing);
    bool tiff = content ? content == CORVELL_KIND_TIFF : IsTiffName(drawing);
    // The size limits are stated for JPEG and TIFF only; another format has its own format
    // row above, and a row without a message would tell the user nothing.
    if ((nFlags & PIC_FILE_SIZE) && (jpeg || tiff)) WriteRow(c, LoadMessage(jpeg ? 211 : 212));
    if (tiff && (nFlags & PIC_TIFF_RESOLUTION)) WriteRow(c, LoadMessage(206));
    return 1;
}
