// The bridge's errors: their texts, the exception object and its message box.
#include "platform/Brisova/internal.h"

namespace JETDAO {
namespace {

// Pairs an error code with the message shown for it; ErrorTextOf searches the table of these from
// the top.
struct ErrorText {
    int code;
    const wchar_t *text;
};

// The errEngine entry has to stay first, because ErrorTextOf falls back to element 0 for a code
// that has no entry.
constexpr ErrorText kErrorTexts[] = {
    {errEngine, L"データベース エラーです。"},
    {errBadArgument, L"引数が無効です。"},
    {errNotInEditMode, L"AddNew または Edit を実行せずに Update または CancelUpdate を実行しようとしました。"},
    {errNoCurrentRecord, L"カレント レコードがありません。"},
    {errFileNotFound, L"ファイルが見つかりません。"},
    {errReadOnly, L"更新できません。データベースまたはオブジェクトは読み取り専用です。"},
    {errNoTransaction, L"トランザクションを開始せずにコミットまたはロールバックしようとしました。"},
    {errParameterCount, L"パラメータの数が一致しません。"},
    {errRecordDeleted, L"レコードは削除されています。"},
    {errRowChanged, L"レコードは他の処理によって変更または削除されています。"},
    {errAlreadyExists, L"データベースまたはテーブルは既に存在します。"},
    {errItemNotFound, L"要求された名前または序数に対応する項目が見つかりません。"},
    {errNotOpen, L"オブジェクトが開かれていません。"},
    {errTypeConversion, L"データ型変換エラーです。"},
    {errTransactionLost, L"トランザクションはデータベースによって取り消されました。"},
};

const wchar_t *ErrorTextOf(int code)
{
    for (const ErrorText &e : kErrorTexts)
        if (e.code == code) return e.text;
    return kErrorTexts[0].text;
}

} // namespace

CDaoException::CDaoException(int code, std::wstring text, int engineCode)
    : m_nErrorCode(code), m_nEngineCode(engineCode), m_strText(std::move(text))
{
}

int CDaoException::ReportError(UINT nType, UINT)
{
    if (nType == 0) nType = MB_OK;
    return MessageBoxW(GetActiveWindow(), m_strText.c_str(), L"データベース エラー", nType | MB_ICONEXCLAMATION);
}

// Copies as much of the text as fits and still returns TRUE when it was cut: with maxChars 10, a
// 25-character text gives 9 characters and the terminator.
BOOL CDaoException::GetErrorMessage(LPWSTR buf, UINT maxChars, PUINT pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    if (!buf || maxChars == 0) return FALSE;
    size_t n = std::min<size_t>(m_strText.size(), maxChars - 1);
    wmemcpy(buf, m_strText.c_str(), n);
    buf[n] = 0;
    return TRUE;
}

namespace detail {

// The exception is thrown as a heap pointer, so a handler must either rethrow it or call its
// Delete.
void Throw(int code, const std::wstring &detail)
{
    std::wstring text = ErrorTextOf(code);
    if (!detail.empty()) text += L"\n" + detail;
    throw new CDaoException(code, text);
}

void ThrowEngine(sqlite3 *db, int rc)
{
    std::wstring text = ErrorTextOf(errEngine);
    // The message belongs to the connection, so it is copied into text before the handle can be
    // used again or closed.
    const wchar_t *msg = db ? static_cast<const wchar_t *>(sqlite3_errmsg16(db)) : nullptr;
    text += L"\n";
    if (msg && *msg) {
        text += msg;
    } else {
        // Without a handle or a message, the general text for rc is used, widened byte by byte,
        // which suits ASCII only.
        const char *s = sqlite3_errstr(rc);
        while (s && *s) text += wchar_t(*s++);
    }
    throw new CDaoException(errEngine, text, db ? sqlite3_extended_errcode(db) : rc);
}

void Check(sqlite3 *db, int rc)
{
    // SQLITE_ROW and SQLITE_DONE are normal results of sqlite3_step, so callers can pass its
    // result straight in.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) ThrowEngine(db, rc);
}

} // namespace detail
} // namespace JETDAO
