// Import into a work folder: one photo-information file per photo entry of the delivered
// PHOTO.XML, linked with the reference drawings it names.
#include "construction/delivery_in/delivery_import.h"
#include "construction/delivery_in/import_text.h"
#include "construction/delivery_in/index_rules.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/xml_text.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/photo_inf_tags.h"
#include <windows.h>

using namespace delivery_in;

namespace {

// Turns the photo entries of the delivered list into UTF-16 files in the work folder and connects
// them with their reference drawings. WriteImportedPhotoInfoFiles reads the list and cuts it into
// entries; ImportEntry picks the photo name, builds the text from the kPhotoLines table, writes
// the file and then makes the drawing links. LineCondHolds and LineValue apply the conditions and
// forms of the table for the edition at hand. ImportRun carries the settings and the rename
// counter through the entries. A refusal shows its message in Refuse and travels back as false,
// which ends the import with -1.
enum class LineCond : uint8_t { Always, Edition2, NotEdition7, Representative, Frequency };
// How LineValue shapes a value that was found. The form has no say in whether the line is written;
// that is up to LineCond and the presence of the source element.
enum class LineForm : uint8_t { Whole, FirstChar, Date, Frequency };

// Maps an element of the delivery to an element of the written file. In edition 2 the reserve text
// 工種区分予備 is read from 工種区分予備1 but still written as 工種区分予備.
struct PhotoLine {
    const wchar_t *element;
    const wchar_t *source;
    const wchar_t *sourceEdition2;  // the first-generation layout's name, when it differs
    LineCond cond;
    LineForm form;
};

// The order here is the order of the lines in the file. 写真ファイル名 is missing because ImportEntry
// writes it first, with the name it chose. 請負者説明文 and 受注者説明文 are two source names for the same
// written element, so readers of the file need to know just one.
constexpr PhotoLine kPhotoLines[] = {
    {L"写真整理フラグ", L"写真整理フラグ", nullptr, LineCond::Edition2, LineForm::FirstChar},
    {L"写真-大分類", L"写真-大分類", nullptr, LineCond::Always, LineForm::Whole},
    {L"写真区分", L"写真区分", nullptr, LineCond::Always, LineForm::Whole},
    {L"工種", L"工種", nullptr, LineCond::Always, LineForm::Whole},
    {L"種別", L"種別", nullptr, LineCond::Always, LineForm::Whole},
    {L"細別", L"細別", nullptr, LineCond::Always, LineForm::Whole},
    {L"写真タイトル", L"写真タイトル", nullptr, LineCond::Always, LineForm::Whole},
    {L"工種区分予備", L"工種区分予備", L"工種区分予備1", LineCond::Always, LineForm::Whole},
    {L"撮影箇所", L"撮影箇所", nullptr, LineCond::Always, LineForm::Whole},
    {L"撮影年月日", L"撮影年月日", nullptr, LineCond::Always, LineForm::Date},
    {L"フィルム番号", L"フィルム番号", nullptr, LineCond::Edition2, LineForm::Whole},
    {L"コマ番号", L"コマ番号", nullptr, LineCond::Edition2, LineForm::Whole},
    {L"撮影情報予備", L"撮影情報予備", nullptr, LineCond::Always, LineForm::Whole},
    {L"施工管理値", L"施工管理値", nullptr, LineCond::Always, LineForm::Whole},
    {L"施工管理値予備", L"施工管理値予備", nullptr, LineCond::Always, LineForm::Whole},
    {L"状況説明予備", L"状況説明予備", nullptr, LineCond::Always, LineForm::Whole},
    {L"請負者説明文", L"請負者説明文", nullptr, LineCond::Always, LineForm::Whole},
    {L"請負者説明文", L"受注者説明文", nullptr, LineCond::Always, LineForm::Whole},
    {L"発注者説明文", L"発注者説明文", nullptr, LineCond::Always, LineForm::Whole},
    {L"写真情報予備", L"写真情報予備", L"写真情報予備1", LineCond::NotEdition7, LineForm::Whole},
    {L"代表写真", L"代表写真", nullptr, LineCond::Representative, LineForm::FirstChar},
    {L"提出頻度写真", L"提出頻度写真", nullptr, LineCond::Frequency, LineForm::Frequency},
};

bool EditionIn(int edition, std::initializer_list<int> set)
{
    for (int e : set)
        if (e == edition) return true;
    return false;
}

// Editions whose files carry 参考図情報 blocks. The same set decides on the 提出頻度写真 line, so a change
// here affects both.
bool HasDrawingBlocks(int edition) { return EditionIn(edition, {7, 8, 9, 12, 20}); }

// Tests a table condition against the edition. Representative covers the drawing block editions
// and also 3, 4 and 13.
bool LineCondHolds(LineCond c, int edition)
{
    switch (c) {
    case LineCond::Always: return true;
    case LineCond::Edition2: return edition == 2;
    case LineCond::NotEdition7: return edition != 7;
    case LineCond::Representative: return EditionIn(edition, {3, 4, 7, 8, 9, 12, 13, 20});
    case LineCond::Frequency: return HasDrawingBlocks(edition);
    }
    return false;
}

// The first value of a tag as plain text: the delivery's entities are decoded here, and the
// photo and drawing information files hold that text as it stands (their readers decode
// nothing), but for a tag of those files, which is defused.
bool FirstPlainValue(const std::wstring &text, const wchar_t *tag, std::wstring &value)
{
    // When the tag is absent, value is left as it was. DrawingName relies on the false result to
    // go on to the next tag, and ImportEntry starts from empty strings.
    std::vector<std::wstring> v = IndexTagValues(text, tag, 1);
    if (v.empty()) return false;
    value = DecodeIndexValue(v[0]);
    return true;
}

// Builds one line of the file, ended by CR LF. The value passes through DefuseInfTags here, so
// text that goes into an element should be added through this function and not appended directly.
std::wstring Element(const wchar_t *tag, const std::wstring &value)
{
    return std::wstring(L"<") + tag + L">" + DefuseInfTags(value) + L"</" + tag + L">\r\n";
}

std::wstring LineValue(const PhotoLine &l, int edition, const std::wstring &value)
{
    switch (l.form) {
    case LineForm::Whole: return value;
    case LineForm::FirstChar: return value.substr(0, 1);
    case LineForm::Date: return CompactShootingDate(value);
    // Edition 9 writes 0 whatever the delivery says, though still just when the element is
    // present; for the others a value such as 1abc becomes 1.
    case LineForm::Frequency: return edition == 9 ? std::wstring(L"0") : value.substr(0, 1);
    }
    return value;
}

// Gives the folder part put before drawing names in the 参考図情報 blocks, from the settings file in
// the temporary folder. A missing importmode counts as 1 and gives the fixed prefix, as does any
// number other than 2.
std::wstring DrawingPrefix()
{
    const std::wstring ini = TempFolder() + L"G_INPUTXML.dat";
    if (GetPrivateProfileIntW(L"XMLIN", L"importmode", 1, ini.c_str()) != 2) return L"_DRA_/";
    wchar_t folder[260] = {};
    GetPrivateProfileStringW(L"XMLIN", L"folder", L"", folder, 260, ini.c_str());
    std::wstring f = folder;
    size_t cut = f.find_last_of(L"\\:");
    f = cut == std::wstring::npos ? std::wstring() : f.substr(0, cut + 1);
    return f + L"DRA\\";
}

// The drawing name of a 付加情報 element: the block line takes the Japanese name for every
// choice but 1, the links only for choice 2.
bool DrawingName(const std::wstring &extra, int fileNameChoice, bool forBlock, std::wstring &name)
{
    // With choice 2 both uses take the Japanese name and with choice 1 neither does; for another
    // value, such as 0, the block takes it and the link does not. When the Japanese element is
    // absent, both fall back to 参考図ファイル名.
    if (forBlock && fileNameChoice != 1 && FirstPlainValue(extra, L"参考図ファイル日本語名", name)) return true;
    if (!forBlock && fileNameChoice == 2 && FirstPlainValue(extra, L"参考図ファイル日本語名", name)) return true;
    return FirstPlainValue(extra, L"参考図ファイル名", name);
}

// Settings of one import plus clash, the last number used for a renamed file. The counter is not
// reset between entries, which is why the helpers that rename take the run by non-const reference.
struct ImportRun {
    std::wstring photoXmlPath;
    std::wstring work;
    int edition;
    int fileNameChoice;
    int clash = 0;
};

// Returns false in every case so that callers can show the message and fail in one statement. The
// text in what has to end so that the closing words about stopping can follow it.
bool Refuse(const ImportRun &run, const std::wstring &what)
{
    ShowImportMessage(L"「" + run.photoXmlPath + L"」\n\n の内容が不正です。\n\n " + what + L"処理を中止します。 ");
    return false;
}

// The photo-information path: the clash rule, refusing a name that would leave the folder or
// not fit.
bool PhotoInfoPath(ImportRun &run, const std::wstring &photoName, std::wstring &path)
{
    if (!IsPlainFileName(photoName))
        return Refuse(run, L"[写真ファイル名]「" + photoName + L"」はファイル名に使えません、");
    const std::wstring stem = NameStem(photoName);
    path = run.work + L"\\" + stem + L".XML";
    // If P01.XML exists, P01_変更名1.XML is tried, then P01_変更名2.XML and so on; a clash on a later
    // photo goes on from the last number. The loop also stops once the path passes 259 characters,
    // the Windows limit of 260 less the closing zero, and the check after it then refuses the
    // name.
    while (path.size() <= 259 && CheckFileExistence(path.c_str()))
        path = run.work + L"\\" + stem + L"_変更名" + std::to_wstring(++run.clash) + L".XML";
    if (path.size() > 259 || stem.empty())
        return Refuse(run, L"[写真ファイル名]「" + photoName + L"」は長すぎます、");
    return true;
}

// Unlike the photo path, this one has no clash rule: two photos that name the same drawing get the
// same drawing path.
bool DrawingInfoPath(const ImportRun &run, const std::wstring &drawingName, std::wstring &path)
{
    const std::wstring stem = NameStem(drawingName);
    if (!IsPlainFileName(drawingName) || stem.empty())
        return Refuse(run, L"[参考図ファイル名]「" + drawingName + L"」はファイル名に使えません、");
    path = run.work + L"\\" + stem + L".XML";
    if (path.size() > 259) return Refuse(run, L"[参考図ファイル名]「" + drawingName + L"」は長すぎます、");
    return true;
}

// CREATE_NEW makes the call fail when the file exists, so nothing is overwritten even if the file
// appeared after the check in PhotoInfoPath.
bool WriteUtf16File(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Byte order mark of little-endian UTF-16, the layout wchar_t text has in memory on Windows,
    // so the text can be written as it stands.
    static const uint8_t bom[2] = {0xFF, 0xFE};
    DWORD done = 0, done2 = 0;
    const DWORD bytes = DWORD(text.size() * sizeof(wchar_t));
    // A write that succeeds but stores fewer bytes than asked also counts as a failure. Empty text
    // leaves a file with the mark alone.
    bool ok = WriteFile(h, bom, 2, &done, nullptr) && done == 2 &&
              (!bytes || (WriteFile(h, text.data(), bytes, &done2, nullptr) && done2 == bytes));
    // The handle is closed whatever happened before, and a failing close also fails the file. It
    // must be closed before the delete, as it was opened without sharing.
    ok = CloseHandle(h) && ok;
    if (!ok) DeleteFileW(path.c_str());
    return ok;
}

// One entry; false ends the import as a failure.
bool ImportEntry(ImportRun &run, const std::wstring &entry, int &count)
{
    // The media number is required even for an entry that names no photo, so this check stands
    // before the one that skips such entries.
    if (IndexTagValues(entry, L"メディア番号", 1).empty()) return Refuse(run, L"[メディア番号]は存在しません、");
    std::wstring photoName, fileLine;
    FirstPlainValue(entry, L"写真ファイル名", photoName);
    std::wstring japanese;
    // Choice 2 prefers the Japanese name and keeps the plain file name when there is none. The
    // result names the written file as well as the photo inside it.
    if (run.fileNameChoice == 2 && FirstPlainValue(entry, L"写真ファイル日本語名", japanese)) photoName = japanese;
    if (photoName.empty()) return true;  // nothing names the photo: no file, not counted
    ++count;

    std::wstring text = L"<?xml version=\"1.0\" encoding=\"unicode\"?>\r\n<写真情報>\r\n";
    text += Element(L"写真ファイル名", photoName);
    for (const PhotoLine &l : kPhotoLines) {
        if (!LineCondHolds(l.cond, run.edition)) continue;
        const wchar_t *source = run.edition == 2 && l.sourceEdition2 ? l.sourceEdition2 : l.source;
        std::wstring value;
        if (FirstPlainValue(entry, source, value)) text += Element(l.element, LineValue(l, run.edition, value));
    }
    // Read once and used twice, for the blocks in the file and for the links after it.
    const std::vector<std::wstring> extras = IndexTagValues(entry, L"付加情報", 256);
    if (HasDrawingBlocks(run.edition)) {
        const std::wstring prefix = DrawingPrefix();
        for (const std::wstring &extra : extras) {
            // The block is written for each 付加情報 element, even when none of its three values is
            // present.
            text += L"<参考図情報>\r\n";
            std::wstring name, value;
            if (DrawingName(extra, run.fileNameChoice, true, name)) text += Element(L"参考図ファイル名", prefix + name);
            if (FirstPlainValue(extra, L"参考図タイトル", value)) text += Element(L"参考図タイトル", value);
            if (FirstPlainValue(extra, L"付加情報予備", value)) text += Element(L"付加情報予備", value);
            text += L"</参考図情報>\r\n";
        }
    }
    text += L"</写真情報>\r\n";

    std::wstring path;
    if (!PhotoInfoPath(run, photoName, path)) return false;
    // The file has to be complete on disk before the linking below, which passes its path to
    // KXSankouzuSet.
    if (!WriteUtf16File(path, text))
        return Refuse(run, L"写真情報ファイル「" + path + L"」を作成できません、");

    // Edition 7 has the drawing blocks in its file but makes no links.
    if (run.edition == 7) return true;
    if (run.edition == 2) {
        // Edition 2 keeps its drawings in three numbered elements. A gap is skipped, so 参考図1 and
        // 参考図3 make two links.
        for (const wchar_t *tag : {L"参考図1", L"参考図2", L"参考図3"}) {
            std::wstring drawing, drawingPath;
            if (!FirstPlainValue(entry, tag, drawing)) continue;
            if (!DrawingInfoPath(run, drawing, drawingPath)) return false;
            KXSankouzuSet(path.c_str(), photoName.c_str(), drawingPath.c_str(), drawing.c_str());
        }
        return true;
    }
    for (const std::wstring &extra : extras) {
        std::wstring drawing, drawingPath, title, reserve;
        // A drawing without a usable name element gets no link, though its block may already be in
        // the photo file.
        if (!DrawingName(extra, run.fileNameChoice, false, drawing)) continue;
        if (!DrawingInfoPath(run, drawing, drawingPath)) return false;
        KXSankouzuSet(path.c_str(), photoName.c_str(), drawingPath.c_str(), drawing.c_str());
        FirstPlainValue(extra, L"参考図タイトル", title);
        std::vector<wchar_t *> slot(1, nullptr);
        uint16_t n = 0;
        if (GetXmlTagFirstValue(extra.c_str(), L"付加情報予備", slot.data(), &n)) {
            // The value is decoded and copied into reserve before the array that holds it is
            // freed. Without the element, reserve stays empty.
            reserve = DecodeIndexValue(slot[0]);
            FreeStringArray(slot.data(), n);
        }
        // Follows KXSankouzuSet for the same drawing path and passes on the title and reserve
        // text, either of which may be empty.
        KXSankouzuInfSet(drawingPath.c_str(), title.c_str(), reserve.c_str());
    }
    return true;
}

} // namespace

// Returns the number of entries that got a file, 0 for a list without any, and -1 when the list
// cannot be read or an entry is refused. Files written before a refusal stay in the work folder.
int WriteImportedPhotoInfoFiles(const wchar_t *photoXmlPath, int photoEdition, const wchar_t *workFolder,
                                int fileNameChoice)
{
    ImportRun run{photoXmlPath ? photoXmlPath : L"", workFolder ? workFolder : L"", photoEdition, fileNameChoice};
    // Editions 11, 40 and 41 are read as UTF-8; for the others the reader is left to determine the
    // coding.
    const DeliveryCoding coding =
        EditionIn(photoEdition, {11, 40, 41}) ? DeliveryCoding::Utf8 : DeliveryCoding::Automatic;
    std::wstring text;
    switch (ReadDeliveryText(run.photoXmlPath, coding, text)) {
    case DeliveryRead::Ok: break;
    case DeliveryRead::CannotOpen:
        ShowImportMessage(L"「" + run.photoXmlPath + L"」\n\n を開けません。処理を中止します。 ");
        return -1;
    case DeliveryRead::BadBytes:
        ShowImportMessage(L"「" + run.photoXmlPath + L"」\n\n の文字コードが不正です。処理を中止します。 ");
        return -1;
    }
    int count = 0;
    size_t pos = 0;
    const std::wstring open = L"<写真情報>", close = L"</写真情報>";
    for (;;) {
        size_t s = text.find(open, pos), e = text.find(close, pos);
        if (s == std::wstring::npos || e == std::wstring::npos) {
            // An entry that begins but never ends: the list was cut short.
            if (s != std::wstring::npos && !Refuse(run, L"[写真情報]が途中で終わっています、")) return -1;
            break;
        }
        // The entry is the text between the tags: with the opening tag of 6 characters at 100 and
        // the closing one at 500, it starts at 106 and has 394 characters. A closing tag ahead of
        // the opening one gives an empty entry, which ImportEntry refuses for its missing media
        // number.
        std::wstring entry = s + open.size() <= e ? text.substr(s + open.size(), e - s - open.size()) : std::wstring();
        pos = e + close.size();
        if (!ImportEntry(run, entry, count)) return -1;
    }
    return count;
}
