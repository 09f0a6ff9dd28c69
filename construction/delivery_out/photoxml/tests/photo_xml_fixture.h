// A delivery's temporary folder built in code: "G_PHOTO.mdb" from the program folder's
// template with a few photos and drawings, a "VURUD.XML" and the hand-off settings.
#pragma once
#include "construction/delivery_out/common/delivery_options.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/delivery_xml.h"
#include "shared/testing/scratch.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

namespace photoxml_test {

using namespace testing_util;

// Under Wine the Z: drive stands for the Unix root, so "/src/a" becomes "Z:\src\a". Each byte is
// widened by itself, which holds for ASCII paths only.
inline std::wstring WinPathOf(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}

inline std::wstring SourceFile(const std::wstring &rel) { return WinPathOf(ORV_SOURCE_DIR) + L"\\" + rel; }

// Strict decoding: invalid bytes give an empty text.
inline std::wstring Decode(const std::string &bytes, UINT codePage)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty input is answered here.
    if (bytes.empty()) return {};
    int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    // The first call only measures. For invalid bytes it returns 0, which makes w empty and leaves
    // this call nothing to write, so the caller gets the empty text.
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), w.data(), n);
    return w;
}

inline std::string Encode(const std::wstring &text, UINT codePage)
{
    if (text.empty()) return {};
    // Unlike Decode this is not strict: a character missing from the code page is replaced by a
    // default one. The last two arguments must be null, since the call refuses anything else for
    // CP_UTF8.
    int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// The id is not a field: FillPhotoDatabase numbers the drawings by their place in the list.
struct Drawing {
    const wchar_t *file, *japaneseName, *title, *spare;
};

// StandardPhotos fills this by position and nearly all fields have the same type, so two swapped
// values would still compile. Keep the order here and there in step.
struct Photo {
    int serial;
    const wchar_t *file, *japaneseName;
    int media;  // -1: null
    const wchar_t *major, *kind, *work, *type, *detail, *title, *kindSpare;
    const wchar_t *place, *date, *shootSpare;
    const wchar_t *control, *controlSpare, *situationSpare, *explanation, *infoSpare;
    const wchar_t *representative, *submitted;
    std::vector<Drawing> drawings;
};

// Three photos that reach every branch of a row: a full one with two drawings, a bare TIFF
// one, and one with an invalid date, no media number and only spare values.
inline std::vector<Photo> StandardPhotos()
{
    // The first photo carries &, <, >, both kinds of quote and a line break, to show how special
    // characters are written. Its date has slashes, the second's has no separators, and the
    // third's has month 13. The media numbers 0, 1 and null cover the offset and the missing case.
    // The golden files hold these values, so a change here means writing them anew.
    return {
        {1, L"P0000001.JPG", L"現場1.jpg", 0, L"工事", L"施工状況写真", L"土工", L"掘削工", L"", L"掘削 & 床付\r\n完了", L"",
         L"No.1<左>", L"2004/06/01", L"", L"10cm", L"", L"", L"説明\"1\"", L"", L"1", L"",
         {{L"D0000001.TIF", L"図1.tif", L"平面図", L""}, {L"D0000002.JPG", L"", L"断面図", L"予備'"}}},
        {2, L"P0000002.TIF", L"現場2.tif", 1, L"工事", L"", L"", L"", L"", L"", L"",
         L"", L"20040602", L"", L"", L"", L"", L"", L"", L"", L"", {}},
        {3, L"P0000003.JPG", L"", -1, L"着手前", L"着手前写真", L"", L"", L"", L"全景", L"区分予備",
         L"", L"2004/13/45", L"撮影予備", L"", L"管理予備", L"状況予備", L"", L"写真予備", L"", L"1", {}},
    };
}

inline std::wstring TempPath(const wchar_t *name) { return TempFilePath(name); }

inline void FillPhotoDatabase(const std::vector<Photo> &photos)
{
    std::wstring db = TempPath(L"G_PHOTO.mdb");
    DeleteFileW(db.c_str());
    // Starting from a fresh copy of the template keeps out the photos of an earlier run. A failed
    // ASSERT_TRUE leaves only this function, and the caller goes on.
    ASSERT_TRUE(CopyFileW((WinPathOf(ORV_PROGRAM_DIR) + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE));
    JETDAO::CDaoDatabase d;
    d.Open(db.c_str());
    for (const Photo &p : photos) {
        std::wstring serial = std::to_wstring(p.serial);
        // The parameter made without a value stands for null, which is not the same as a stored 0.
        JETDAO::CDaoParam media = p.media < 0 ? JETDAO::CDaoParam() : JETDAO::CDaoParam(p.media);
        // A photo is spread over six tables, each row under the same serial text. Its drawings go
        // into a seventh.
        d.Execute(L"INSERT INTO 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, メディア番号, 写真ファイル情報予備) "
                  L"VALUES (?, ?, ?, ?, ?)",
                  JETDAO::dbFailOnError, {serial, p.file, p.japaneseName, media, p.serial == 1 ? L"ファイル予備&" : L""});
        // The column name 写真-大分類 is quoted because its hyphen would otherwise read as a minus
        // sign.
        d.Execute(L"INSERT INTO 撮影工種区分 (シリアル番号, \"写真-大分類\", 写真区分, 工種, 種別, 細別, 写真タイトル, 工種区分予備) "
                  L"VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  JETDAO::dbFailOnError, {serial, p.major, p.kind, p.work, p.type, p.detail, p.title, p.kindSpare});
        d.Execute(L"INSERT INTO 撮影情報 (シリアル番号, 撮影箇所, 撮影年月日, 撮影情報予備) VALUES (?, ?, ?, ?)",
                  JETDAO::dbFailOnError, {serial, p.place, p.date, p.shootSpare});
        d.Execute(L"INSERT INTO 施工管理値 (シリアル番号, 施工管理値, 施工管理値予備) VALUES (?, ?, ?)", JETDAO::dbFailOnError,
                  {serial, p.control, p.controlSpare});
        d.Execute(L"INSERT INTO その他 (シリアル番号, 状況説明予備, 請負者説明文, 写真情報予備) VALUES (?, ?, ?, ?)",
                  JETDAO::dbFailOnError, {serial, p.situationSpare, p.explanation, p.infoSpare});
        d.Execute(L"INSERT INTO 代表写真 (シリアル番号, 代表写真, 提出頻度写真) VALUES (?, ?, ?)", JETDAO::dbFailOnError,
                  {serial, p.representative, p.submitted});
        // Numbering starts again for every photo, so the two drawings of the first get ids 1 and
        // 2. The writer sorts by this id within a serial.
        int id = 0;
        for (const Drawing &g : p.drawings)
            d.Execute(L"INSERT INTO 付加情報 (シリアル番号, id, 参考図ファイル名, 参考図ファイル日本語名, 参考図タイトル, 付加情報予備) "
                      L"VALUES (?, ?, ?, ?, ?, ?)",
                      JETDAO::dbFailOnError, {serial, ++id, g.file, g.japaneseName, g.title, g.spare});
    }
    // Closed before the writer opens the same file for reading.
    d.Close();
}

// Items under both their construction and their design-work names, so that every edition's
// reader finds its own, and a few repeated sections.
inline std::wstring StandardZedirText()
{
    // Start dates are written with slashes and end dates with hyphens, so that both forms pass
    // through the readers. Some pairs of names share a value, such as K-001 under 工事番号 and 設計書コード,
    // while the construction and design names differ and show which one an edition took.
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<工事情報>\r\n"
           L"<発注年度>2004</発注年度>\r\n<工事番号>K-001</工事番号>\r\n<設計書コード>K-001</設計書コード>\r\n"
           L"<工事名称>堤防&改修工事</工事名称>\r\n<業務名称>堤防&改修設計</業務名称>\r\n<工事箇所>東京都千代田区</工事箇所>\r\n"
           L"<工期開始日>2004/04/01</工期開始日>\r\n<工期終了日>2005-03-31</工期終了日>\r\n"
           L"<履行期間-着手>2004/04/01</履行期間-着手>\r\n<履行期間-完了>2005-03-31</履行期間-完了>\r\n"
           L"<発注者-大分類>国土交通省</発注者-大分類>\r\n<発注者-中分類>関東地方整備局</発注者-中分類>\r\n"
           L"<発注者-小分類>荒川下流河川事務所</発注者-小分類>\r\n<発注者コード>12345678</発注者コード>\r\n"
           L"<発注者機関コード>12345678</発注者機関コード>\r\n<発注者機関事務所名>荒川下流河川事務所</発注者機関事務所名>\r\n"
           L"<請負者名>株式会社甲建設</請負者名>\r\n<受注者名>株式会社甲建設</受注者名>\r\n"
           L"<請負者コード>C-9</請負者コード>\r\n<受注者コード>C-9</受注者コード>\r\n<請負者備考>備考</請負者備考>\r\n"
           L"<工事分野>河川</工事分野>\r\n<工事業種>土木一式工事</工事業種>\r\n<工事内容>築堤 L=100m</工事内容>\r\n"
           L"<業務概要>設計 一式</業務概要>\r\n<主な業務の内容>1</主な業務の内容>\r\n"
           L"<工種・工法型式情報><工種>河川土工</工種><工法型式>掘削工</工法型式></工種・工法型式情報>\r\n"
           L"<住所情報タグ><住所コード>13101</住所コード><住所>千代田区</住所></住所情報タグ>\r\n"
           L"<施設情報><施設名称>第1堤防</施設名称><施設コード>F1</施設コード></施設情報>\r\n"
           L"<測地系>01</測地系>\r\n<西側境界座標経度>1394500</西側境界座標経度>\r\n"
           L"<東側境界座標経度>1394600</東側境界座標経度>\r\n<北側境界座標緯度>0354100</北側境界座標緯度>\r\n"
           L"<南側境界座標緯度>0354000</南側境界座標緯度>\r\n"
           L"<予備>予備1</予備>\r\n</工事情報>\r\n";
}

using OptionList = std::vector<std::pair<const wchar_t *, std::wstring>>;

// The temporary folder of one run: the hand-off file with the given [OPTION] keys, the photo
// database and a VURUD.XML in a scratch folder.
struct DeliveryTemp {
    // Must stay above zedir: members are initialised in the order they are declared, and zedir is
    // built from dir.
    ScratchDir dir{L"photoxml"};
    std::wstring zedir = dir / L"VURUD.XML";

    explicit DeliveryTemp(const OptionList &options, const std::vector<Photo> &photos = StandardPhotos())
    {
        // The hand-off file stays UTF-16, as the wizard writes it.
        WriteBytes(OutputSettingsPath(), Utf16Bytes(L"[OPTION]\r\n"));
        // EXPECT_TRUE and not ASSERT_TRUE, because the latter returns from the function, which a
        // constructor does not allow.
        for (auto &o : options) EXPECT_TRUE(WriteOutputText(L"OPTION", o.first, o.second.c_str()));
        FillPhotoDatabase(photos);
        WriteBytes(zedir, Utf16Bytes(StandardZedirText()));
    }
    // The settings path is the same for every instance, so options left there would reach the next
    // run. For the same reason two instances must not live at once.
    ~DeliveryTemp() { DeleteFileW(OutputSettingsPath().c_str()); }
};

// Gives the raw bytes, so that a test can check the encoding and line ends before decoding.
inline std::string TempFileBytes(const wchar_t *name) { return ReadString(TempPath(name)); }

}  // namespace photoxml_test
