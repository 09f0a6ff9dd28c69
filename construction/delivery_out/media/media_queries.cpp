// Questions of the multi-medium import about the media of a delivered photo database.
#include "shared/caldrix/delivery_media.h"
#include "shared/caldrix/records_util.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/media/media_common.h"
#include "platform/Corvell/corvell.h"
#include <windows.h>
#include <string>
#include <vector>

using namespace media_out;

namespace {

// Answers questions about a delivered photo database, with a separate connection to PhotoDbPath()
// and a read-only snapshot for each exported call, so no state is kept between calls. Results go
// out through the caller's buffers and the return value. KXXmlRead3 steps through one medium's
// photos with the serial number as a cursor the caller holds, and KXXmlRead4 hands over a photo's
// drawings through an ini file in the temporary folder. A database error is shown to the user
// inside the call and comes back as 0 or false.
void CopyOut(wchar_t *dst, const std::wstring &src)
{
    if (!dst) return;
    // Fills the whole buffer up to MAX_PATH - 1, padding with zeros, so dst must hold MAX_PATH
    // characters even for a short name. A longer source is cut to 259 characters and gets no
    // terminator here, hence the next line.
    wcsncpy(dst, src.c_str(), MAX_PATH - 1);
    dst[MAX_PATH - 1] = 0;
}

void ReportDaoError(JETDAO::CDaoException *e)
{
    e->ReportError();
    e->Delete();
}

} // namespace

CALDRIX_API int KXGetMediaList(MEDIA_LIST **ppList)
{
    if (!ppList) return 0;
    // Declared outside the try so that the handler can release it when reading fails halfway.
    MEDIA_ENTRY *block = nullptr;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        JETDAO::CDaoRecordset rs(&db);
        // Medium number 0 gives no entry: rows numbered 0, 1, 1, 2 yield two entries, for 1 and 2.
        rs.Open(JETDAO::dbOpenSnapshot,
                L"select distinct(メディア番号) as mediaNo from 写真ファイル情報 where メディア番号 <> 0",
                JETDAO::dbReadOnly);
        long count = rs.GetRecordCount();
        if (count <= 0) {
            *ppList = nullptr;
            return 0;
        }
        block = static_cast<MEDIA_ENTRY *>(AllocPtr(size_t(count) * sizeof(MEDIA_ENTRY)));
        if (!block) return 0;
        int filled = 0;
        for (; !rs.IsEOF() && filled < count; rs.MoveNext()) block[filled++] = {int32_t(FieldNumber(rs, L"mediaNo")), 0};
        *ppList = block;
        return filled;
    } catch (JETDAO::CDaoException *e) {
        FreePtr(&block);
        ReportDaoError(e);
        return 0;
    }
}

// Takes the first entry of the folder, whatever it is, and looks its name up as a delivered photo
// name. One file is enough because the answer is the medium number of its row; an unknown name or
// a number of 0 gives false.
CALDRIX_API bool KXGetMediaNoFromPIC(const wchar_t *pszPicFolder, wchar_t *pszMediaNo)
{
    if (!pszPicFolder || !pszMediaNo) return false;
    std::wstring first;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(pszPicFolder) + L"\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    do {
        if (wcscmp(fd.cFileName, L".") != 0 && wcscmp(fd.cFileName, L"..") != 0) {
            first = fd.cFileName;
            break;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    if (first.empty()) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"select メディア番号 from 写真ファイル情報 where 写真ファイル名 = ?",
                JETDAO::dbReadOnly, {first});
        if (rs.IsEOF()) return false;
        long long n = FieldNumber(rs, L"メディア番号");
        if (n <= 0) return false;
        CopyOut(pszMediaNo, std::to_wstring(n));
        return true;
    } catch (JETDAO::CDaoException *e) {
        ReportDaoError(e);
        return false;
    }
}

CALDRIX_API int KXGetPhotoCount(int nMediaNo)
{
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"select count(*) as n from 写真ファイル情報 where メディア番号 = ?",
                JETDAO::dbReadOnly, {nMediaNo});
        return rs.IsEOF() ? 0 : int(FieldNumber(rs, L"n"));
    } catch (JETDAO::CDaoException *e) {
        ReportDaoError(e);
        return 0;
    }
}

// Finds the first photo of the medium at or after *pnSerial, stores its real serial there and
// returns the serial of the photo after it, 0 when there is none. With serials 3, 5 and 9, a call
// with 4 sets 5 and returns 9; a call with 9 fills the names and returns 0. The second row of the
// query serves only for that look-ahead.
CALDRIX_API unsigned int KXXmlRead3(unsigned int *pnSerial, wchar_t *pszPhotoFile, int nMediaNo,
                                    wchar_t *pszPhotoJapaneseName)
{
    if (!pnSerial) return 0;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        JETDAO::CDaoRecordset rs(&db);
        // Serial numbers are stored as digit text; they compare as numbers.
        rs.Open(JETDAO::dbOpenSnapshot,
                L"select シリアル番号, 写真ファイル名, 写真ファイル日本語名 from 写真ファイル情報 "
                L"where CAST(シリアル番号 AS INTEGER) >= ? and メディア番号 = ? "
                L"order by CAST(シリアル番号 AS INTEGER) limit 2",
                JETDAO::dbReadOnly, {static_cast<unsigned long>(*pnSerial), nMediaNo});
        if (rs.IsEOF()) return 0;
        CopyOut(pszPhotoFile, FieldText(rs, L"写真ファイル名"));
        CopyOut(pszPhotoJapaneseName, FieldText(rs, L"写真ファイル日本語名"));
        *pnSerial = static_cast<unsigned int>(FieldNumber(rs, L"シリアル番号"));
        rs.MoveNext();
        if (rs.IsEOF()) return 0;
        return static_cast<unsigned int>(FieldNumber(rs, L"シリアル番号"));
    } catch (JETDAO::CDaoException *e) {
        ReportDaoError(e);
        return 0;
    }
}

namespace {

HANDLE CreateDrawingListFile(const std::wstring &path)
{
    // CREATE_ALWAYS drops the list of an earlier call, and the share mode of 0 keeps others out
    // while this one is written.
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteUtf16(HANDLE h, const std::wstring &text)
{
    DWORD done = 0;
    DWORD cb = DWORD(text.size() * sizeof(wchar_t));
    return WriteFile(h, text.data(), cb, &done, nullptr) && done == cb;
}

} // namespace

CALDRIX_API int KXXmlRead4(unsigned int nSerial)
{
    const std::wstring path = TempFilePath(L"kjbunrui.ini");
    HANDLE h = CreateDrawingListFile(path);
    // One more attempt after a short wait, since another program may hold the file for a moment.
    if (h == INVALID_HANDLE_VALUE) {
        Sleep(100);
        h = CreateDrawingListFile(path);
    }
    if (h == INVALID_HANDLE_VALUE) {
        wchar_t message[MAX_PATH + 64];
        swprintf(message, MAX_PATH + 64, L"ファイル(%ls)のオープンに失敗しました。", path.c_str());
        KZMessage(message);
        return 0;
    }
    int rows = 0;
    // The byte order mark must come first. The header is written before the query, so a photo
    // without drawings leaves a file with an empty section.
    WriteUtf16(h, L"\xFEFF[SANKOUZU]\r\n");
    try {
        JETDAO::CDaoDatabase db;
        db.Open(PhotoDbPath().c_str());
        JETDAO::CDaoRecordset rs(&db);
        // Serials are compared as numbers so that any stored width matches.
        rs.Open(JETDAO::dbOpenSnapshot,
                L"select 参考図ファイル名, 参考図ファイル日本語名 from 付加情報 where CAST(シリアル番号 AS INTEGER) = ?",
                JETDAO::dbReadOnly, {static_cast<unsigned long>(nSerial)});
        // Keys count from 0: a return value of 2 means N[0], JN[0], N[1] and JN[1].
        for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
            wchar_t key[32];
            swprintf(key, 32, L"N[%d]=", rows);
            WriteUtf16(h, key + FieldText(rs, L"参考図ファイル名") + L"\r\n");
            swprintf(key, 32, L"JN[%d]=", rows);
            WriteUtf16(h, key + FieldText(rs, L"参考図ファイル日本語名") + L"\r\n");
        }
    } catch (JETDAO::CDaoException *e) {
        ReportDaoError(e);
        rows = 0;
    }
    // Reached after a database error too, so the handle is closed on both paths.
    CloseHandle(h);
    return rows;
}
