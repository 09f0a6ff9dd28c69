// Construction information of one bookshelf as it travels between the main program and
// CALDRIX.DLL, the small records around it, and the library's exports that read and write
// "VURUD.XML", name the delivery standards and handle photo tag names and memos.
//
// Every field is a fixed UTF-16 array holding a zero-terminated text (width includes the
// zero), except the three one-unit fields (追加情報, 主な業務の内容, 場所情報): a single code
// unit, 0 meaning unset. A "-" in an element name is "_" in the field name.
#pragma once
#include "shared/export.h"
#include <cstddef>
#include <cstdint>

struct DELIVERY_BASIC_INF {
    wchar_t szSpare1[256];          // never filled
    wchar_t 写真フォルダ名[256];
    wchar_t 参考図フォルダ名[256];
    wchar_t 適用要領基準[256];
    wchar_t szSpare5[256];          // never filled
    wchar_t ソフトウェア名[256];
    wchar_t バージョン情報[256];
    wchar_t メーカ名[256];
    wchar_t メーカ連絡先[256];
    wchar_t ソフトメーカ用TAG[256];
};

struct ZEDIR_INF {
    wchar_t 発注年度[5];
    wchar_t 工事番号[128];
    wchar_t 河川_路線名等[255];
    wchar_t 工事名称[256];
    wchar_t 工事箇所[129];
    wchar_t 工期開始日[11];
    wchar_t 工期終了日[11];
    wchar_t 発注者_大分類[33];
    wchar_t 発注者_中分類[65];
    wchar_t 発注者_小分類[255];
    wchar_t 発注者コード[128];
    wchar_t 発注者名称[256];
    wchar_t 請負者名[256];
    wchar_t 請負者コード[128];
    wchar_t 発注者備考[256];
    wchar_t 請負者備考[256];
    wchar_t 追加情報;                // one unit: '1' content under 業務概要, '2' under 内容
    wchar_t 工事実績システムバージョン番号[13];
    wchar_t 施工金額[17];
    wchar_t 契約番号[256];
};

struct ZEDIR_INF_EX {
    wchar_t 発注図面フォルダ名[128];
    wchar_t 特記仕様書オリジナルファイルフォルダ名[128];
    wchar_t 打合せ簿フォルダ名[128];
    wchar_t 打合せ簿オリジナルファイルフォルダ名[128];
    wchar_t 施工計画書フォルダ名[128];
    wchar_t 施工計画書オリジナルファイルフォルダ名[128];
    wchar_t 完成図フォルダ名[128];
    wchar_t 写真フォルダ名[128];
    wchar_t その他フォルダ名[128];
    wchar_t その他オリジナルファイルフォルダ名[128];
    wchar_t 対象水系路線コード[6];
    wchar_t 住所コード[6];
    wchar_t 住所[255];
    wchar_t 施設名称[255];
    wchar_t 工事実績システム登録番号[12];
    wchar_t AGRIS登録番号[12];
    wchar_t 業務分野コード[8];
    wchar_t 業務キーワード[61];
    wchar_t 工事分野[33];
    wchar_t 工事業種[33];
    wchar_t 工種[255];
    wchar_t 工法型式[255];
    wchar_t 主な業務の内容;          // one unit
    wchar_t 工事内容[601];
    wchar_t 場所情報;                // one unit: '1' stations, '2' distance posts, '3' boundary
    wchar_t 起点側測点_n[8];
    wchar_t 起点側測点_m[8];
    wchar_t 終点側測点_n[8];
    wchar_t 終点側測点_m[8];
    wchar_t 起点側距離標_n[8];
    wchar_t 起点側距離標_m[8];
    wchar_t 終点側距離標_n[8];
    wchar_t 終点側距離標_m[8];
    wchar_t 西側境界座標経度[9];
    wchar_t 東側境界座標経度[9];
    wchar_t 北側境界座標緯度[9];
    wchar_t 南側境界座標緯度[9];
    wchar_t 予備[255];
    wchar_t 測地系[3];
    wchar_t 現道_旧道区分[2];
    wchar_t 対象河川コード[11];
    wchar_t 左右岸上下線コード[3];
    wchar_t 施設コード[18];
    wchar_t GUID[64];
};

struct ZEDIR_INF_SET {
    DELIVERY_BASIC_INF basic;
    ZEDIR_INF inf;
    ZEDIR_INF_EX infEx;
};

static_assert(sizeof(wchar_t) == 2, "UTF-16 fields");
static_assert(sizeof(DELIVERY_BASIC_INF) == 2560 * 2);
static_assert(sizeof(ZEDIR_INF) == 2715 * 2);
static_assert(sizeof(ZEDIR_INF_EX) == 3530 * 2);
static_assert(sizeof(ZEDIR_INF_SET) == 17610);
// The one-unit fields sit where the field widths put them (offsets in characters).
static_assert(offsetof(ZEDIR_INF, 追加情報) == 2428 * 2);
static_assert(offsetof(ZEDIR_INF, 契約番号) == 2459 * 2);
static_assert(offsetof(ZEDIR_INF_EX, 主な業務の内容) == 2471 * 2);
static_assert(offsetof(ZEDIR_INF_EX, 場所情報) == 3073 * 2);
static_assert(offsetof(ZEDIR_INF_EX, GUID) == 3466 * 2);
static_assert(offsetof(ZEDIR_INF_SET, infEx) == (2560 + 2715) * 2);

// ZEDIR_HISTORY_ENTRY, the entry of the entry-history file, is in records_util.h.

// One row of the delivery standards table.
struct STANDARD_NAME_ENTRY {
    int32_t nPlanFlag;
    wchar_t szLongName[260];
    wchar_t szShortName[260];
};
static_assert(sizeof(STANDARD_NAME_ENTRY) == 1044);

// The user's names of the seven free photo items.
struct PHOTO_TAG_INF {
    wchar_t szTagName[7][256];
};
static_assert(sizeof(PHOTO_TAG_INF) == 3584);

// The two memo items of one photo information file.
struct PHOTO_MEMO_INF {
    wchar_t szMemo1[256];
    wchar_t szMemo2[256];
};
static_assert(sizeof(PHOTO_MEMO_INF) == 1024);

// All values of one tag of a file, in document order (caller-owned).
struct TAG_VALUE_LIST {
    wchar_t szValue[256][260];
};
static_assert(sizeof(TAG_VALUE_LIST) == 133120);

// One row of a bookshelf's hierarchy table in memory.
struct ZEVEZEDARAZ_ITEM {
    int32_t 項目ＩＤ;
    int32_t 子ＩＤ;
    int32_t 弟ＩＤ;
    int32_t 親ＩＤ;
    wchar_t 名称[256];
};
static_assert(sizeof(ZEVEZEDARAZ_ITEM) == 528);

// Construction information file "VURUD.XML".
CALDRIX_API int KXZedirInfSet(int nPlanFlag, const wchar_t *pszFolder, ZEDIR_INF_SET set);
CALDRIX_API int KZedirXmlPlanFlagSet(const wchar_t *pszPath, int nPlanFlag);
CALDRIX_API int KXZedirInfSetDate(const wchar_t *pszPath, const wchar_t *pszValue, const wchar_t *pszTag);
CALDRIX_API int KXZedirInfSetGuid(const wchar_t *pszPath, const wchar_t *pszValue, const wchar_t *pszTag);
CALDRIX_API bool KXZedirInfGet(const wchar_t *pszPath, ZEDIR_INF *pInf, ZEDIR_INF_EX *pInfEx, int nPlanFlag);
CALDRIX_API int KXZedirInfoGetForLoadZedir(const wchar_t *pszPath, ZEDIR_INF *pInf);
CALDRIX_API bool KXZedirInfGet2(const wchar_t *pszPath, wchar_t *pszName);
CALDRIX_API bool KXZedirInfGetNum(const wchar_t *pszPath, wchar_t *pszValue, wchar_t *pszElement);
CALDRIX_API bool KXZedirInfGetNum_UTF8(const wchar_t *pszPath, wchar_t *pszValue, wchar_t *pszElement);
CALDRIX_API bool KXZedirInfGetDate(const wchar_t *pszPath, wchar_t *pszValue, const wchar_t *pszTag);
CALDRIX_API bool KXZedirInfGetGuid(const wchar_t *pszPath, wchar_t *pszValue, const wchar_t *pszTag);

// Delivery standards.
CALDRIX_API int ExchangeBaseName(int nMode, int nKey, int nNameKind, wchar_t *pszName);
CALDRIX_API int KCheckStandard(const wchar_t *pszFolder);

// XML file kind: 1 photo information, 2 reference-drawing information, 0 other.
CALDRIX_API int KXxmCheck(const wchar_t *pszPath);

// Photo tag names, memo items and tag lists.
CALDRIX_API bool GetXmlStrEx(const wchar_t *pszText, const wchar_t *pszTag, int nIndex, wchar_t *pszOut,
                             int nCapacity, uint16_t *pnCount);
CALDRIX_API bool SetXmlStr(wchar_t *pszText, int nCapacity, const wchar_t *pszTag, int nIndex,
                           const wchar_t *pszValue, uint16_t *pnCount);
CALDRIX_API bool GetPhotoTagInf(const wchar_t *pszPath, PHOTO_TAG_INF *pInf);
CALDRIX_API bool SetPhotoTagInf(const wchar_t *pszPath, const PHOTO_TAG_INF *pInf);
CALDRIX_API bool GetPebPhotoMemoTagInf(const wchar_t *pszPath, PHOTO_MEMO_INF *pInf);
CALDRIX_API bool SetPebPhotoMemoTagInf(const wchar_t *pszPath, const PHOTO_MEMO_INF *pInf);
CALDRIX_API int KvXmlListGet(const wchar_t *pszPath, const wchar_t *pszTag, TAG_VALUE_LIST *pList);
