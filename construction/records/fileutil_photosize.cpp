// Reduced copies of photos prepared for a delivery are recorded in the photo database.
#include "shared/caldrix/records_util.h"
#include "construction/records/fileutil_paths.h"
#include "platform/Brisova/brisova.h"

CALDRIX_API void KXPhotoSizeSet(const wchar_t *sourcePath, const wchar_t *copyPath, unsigned int newSize)
{
    if (!sourcePath || !copyPath) return;
    std::wstring db = TempFolder() + L"G_PHOTO.mdb";
    std::wstring size = std::to_wstring(newSize);
    try {
        JETDAO::CDaoDatabase photos;
        photos.Open(db.c_str(), FALSE, FALSE, L"");
        for (const wchar_t *table : {L"写真ファイル情報", L"付加情報"}) {
            JETDAO::CDaoRecordset rs(&photos);
            // FILEPATH compares exactly, as a binary comparison.
            std::wstring sql = std::wstring(L"SELECT * FROM ") + table + L" WHERE FILEPATH = ? COLLATE BINARY";
            rs.Open(JETDAO::dbOpenDynaset, sql.c_str(), JETDAO::dbConsistent, {sourcePath});
            if (!rs.IsEOF()) {
                rs.Edit();
                rs.SetFieldValue(L"FILESIZE", size.c_str());
                rs.SetFieldValue(L"TEMPPATH", copyPath);
                rs.SetFieldValue(L"縮小フラグ", L"1");
                rs.Update();
            }
            rs.Close();
        }
        photos.Close();
    } catch (JETDAO::CDaoException *e) {
        e->Delete();   // nothing is shown: the copy is used whatever the database says
    }
}
