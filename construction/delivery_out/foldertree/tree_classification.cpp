// Plan flag 31: the construction folder, below it one level per classification value of the
// photo (photo major class, photo kind, work type), with the drawings beside each photo.
#include "construction/delivery_out/foldertree/tree_internal.h"
#include "platform/Brisova/brisova.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <set>

namespace {

struct EXTENSION_FIX {
    const wchar_t *from;  // compared exactly, case included
    const wchar_t *to;
};
constexpr EXTENSION_FIX kPhotoExtensionFixes[] = {
    {L"JPEG", L"JPG"}, {L"jpeg", L"JPG"}, {L"jpg", L"JPG"},
    {L"TIFF", L"TIF"}, {L"tiff", L"TIF"}, {L"tif", L"TIF"},
};

std::wstring NormalisedPhotoDestination(const std::wstring &path)
{
    std::wstring ext = TreePathExtension(path);
    for (const EXTENSION_FIX &f : kPhotoExtensionFixes)
        if (ext == f.from) return TreeWithExtension(path, f.to);
    return path;
}

// The classification levels that make folders; a level counts only below one that did.
constexpr const wchar_t *kClassLevels[] = {L"写真-大分類", L"写真区分", L"工種"};

// The photo of a row of 写真ファイル情報 with its memo and drawings, into the folder.
void DeliverPhoto(TREE_RUN &run, JETDAO::CDaoDatabase &db, const JETDAO::CDaoRecordset &photo, const std::wstring &folder)
{
    std::wstring source = TreeFieldText(photo.GetFieldValue(L"FILEPATH"));
    if (IsReserveImageFile(source.c_str())) return;
    std::wstring name;
    if (!MakeTreeComponent(run.nPhotoType == 1 ? TreeFieldText(photo.GetFieldValue(L"写真ファイル名"))
                                               : std::wstring(GetFileName(source.c_str())),
                           name) ||
        !CreateTreeFolder(run, folder)) {
        run.bIncomplete = true;
        return;
    }
    std::wstring destination = NormalisedPhotoDestination(folder + L"\\" + name);
    CopyTreePhoto(run, source, destination);
    CopyTreeDrawings(run, db, TreeFieldText(photo.GetFieldValue(L"シリアル番号")), destination);
}

// On removable media each medium takes only the photos the media count put on it.
std::wstring MediumCondition(const TREE_RUN &run, const wchar_t *alias)
{
    return run.bRemovable ? std::wstring(L" AND ") + alias + L"メディア番号 = ?" : std::wstring();
}

JETDAO::CDaoParams MediumParams(const TREE_RUN &run, JETDAO::CDaoParams params)
{
    if (run.bRemovable) params.push_back(TreeStoredMedium(run, false));
    return params;
}

} // namespace

void BuildClassificationTree(TREE_RUN &run, JETDAO::CDaoDatabase &photoDb, const std::wstring &kojiName)
{
    std::wstring koji;
    if (!MakeTreeComponent(kojiName, koji)) {
        run.bIncomplete = true;
        return;
    }
    std::wstring kojiFolder = run.outputFolder + L"\\" + koji;
    if (!CreateTreeFolder(run, kojiFolder)) run.bIncomplete = true;

    JETDAO::CDaoRecordset loose(&photoDb);
    loose.Open(JETDAO::dbOpenSnapshot,
               (L"SELECT f.シリアル番号, f.写真ファイル名, f.FILEPATH FROM 写真ファイル情報 f WHERE NOT EXISTS "
                L"(SELECT 1 FROM 撮影工種区分 k WHERE k.シリアル番号 = f.シリアル番号)" +
                MediumCondition(run, L"f."))
                   .c_str(),
               JETDAO::dbReadOnly, MediumParams(run, {}));
    for (; !loose.IsEOF(); loose.MoveNext()) DeliverPhoto(run, photoDb, loose, kojiFolder);
    loose.Close();

    // A photo with several classification rows goes once, into the folder of its first row
    // whose names are usable.
    std::set<std::wstring> delivered, refused;
    JETDAO::CDaoRecordset rows(&photoDb);
    rows.Open(JETDAO::dbOpenSnapshot, L"SELECT * FROM 撮影工種区分 ORDER BY シリアル番号", JETDAO::dbReadOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::wstring serial = TreeFieldText(rows.GetFieldValue(L"シリアル番号"));
        if (delivered.count(serial)) continue;
        JETDAO::CDaoRecordset photo(&photoDb);
        photo.Open(JETDAO::dbOpenSnapshot,
                   (L"SELECT シリアル番号, 写真ファイル名, FILEPATH FROM 写真ファイル情報 WHERE シリアル番号 = ?" +
                    MediumCondition(run, L""))
                       .c_str(),
                   JETDAO::dbReadOnly, MediumParams(run, {serial}));
        if (photo.IsEOF()) {
            // Another medium's photo, or a classification of a photo the database does not hold.
            if (!run.bRemovable) run.bIncomplete = true;
            continue;
        }
        std::wstring folder = kojiFolder;
        bool usable = true;
        for (const wchar_t *level : kClassLevels) {
            std::wstring value = TreeFieldText(rows.GetFieldValue(level)), component;
            if (value.empty()) break;
            if (!MakeTreeComponent(value, component)) {
                usable = false;
                break;
            }
            folder += L"\\" + component;
        }
        if (!usable) {
            refused.insert(serial);
            continue;
        }
        delivered.insert(serial);
        DeliverPhoto(run, photoDb, photo, folder);
    }
    rows.Close();
    for (const std::wstring &serial : refused)
        if (!delivered.count(serial)) run.bIncomplete = true;
}
