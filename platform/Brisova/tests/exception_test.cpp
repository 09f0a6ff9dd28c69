// The exception's code, text, message and its message box.
#include "platform/Brisova/tests/brisova_test_util.h"
#include <atomic>
#include <thread>

using namespace JETDAO;
using namespace brisova_test;

namespace {

// Checks what a CDaoException brings to its catcher: the code, the engine's text, a message cut to
// a buffer, and a message box. Caught runs a call and hands back the thrown pointer, or nullptr
// when nothing was thrown; the test then owns the exception and ends its use with Delete. The box
// blocks its caller, so that test answers it from a second thread.
CDaoException *Caught(const std::function<void()> &f)
{
    try {
        f();
    } catch (CDaoException *e) {
        return e;
    }
    return nullptr;
}

} // namespace

TEST(BrisovaException, BadSqlCarriesCodeAndTheEngineText)
{
    TempDb t;
    CDaoDatabase db;
    db.Create(t.path.c_str());
    CDaoRecordset rs(&db);
    CDaoException *e = Caught([&] { rs.Open(dbOpenDynaset, L"selec * from 無い", dbReadOnly); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetErrorCode(), errEngine);
    EXPECT_NE(e->GetEngineCode(), 0);
    EXPECT_NE(std::wstring(e->GetErrorText()).find(L"syntax error"), std::wstring::npos) << e->GetErrorText();
    EXPECT_FALSE(rs.IsOpen());
    e->Delete();

    // The recordset whose Open just failed is used again, so a failure must leave it fit for
    // another try.
    e = Caught([&] { rs.Open(dbOpenDynaset, L"select * from 無い表", dbReadOnly); });
    ASSERT_NE(e, nullptr);
    EXPECT_NE(std::wstring(e->GetErrorText()).find(L"無い表"), std::wstring::npos);
    e->Delete();
}

TEST(BrisovaException, MissingFileNamesThePath)
{
    TempDb t;
    CDaoDatabase db;
    CDaoException *e = Caught([&] { db.Open(t.path.c_str(), FALSE, TRUE, L""); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetErrorCode(), errFileNotFound);
    wchar_t buf[1024];
    ASSERT_TRUE(e->GetErrorMessage(buf, 1024, nullptr));
    EXPECT_NE(std::wstring(buf).find(t.path), std::wstring::npos);
    wchar_t small[5];
    ASSERT_TRUE(e->GetErrorMessage(small, 5, nullptr));
    // A buffer of 5 holds 4 characters and the terminating null, so the text is cut after its
    // fourth character.
    EXPECT_EQ(std::wstring(small), std::wstring(e->GetErrorText()).substr(0, 4));
    // With size 0 there is no room even for the terminating null.
    EXPECT_FALSE(e->GetErrorMessage(small, 0, nullptr));
    e->Delete();
}

TEST(BrisovaException, ReportErrorShowsTheTextInAnOkBox)
{
    CDaoException *e = new CDaoException(errNoCurrentRecord, L"カレント レコードがありません。");
    std::atomic<bool> done{false};
    std::wstring shownText, shownCaption;
    std::thread closer([&] {
        // 100 tries of 50 ms give the box about five seconds to appear.
        for (int tries = 0; tries < 100 && !done; ++tries) {
            Sleep(50);
            HWND box = FindWindowW(L"#32770", L"データベース エラー");
            if (!box) continue;
            wchar_t text[256] = {};
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                wchar_t cls[32];
                GetClassNameW(c, cls, 32);
                // Static controls without text, such as one that shows an icon, must not overwrite
                // the message already found.
                if (!wcscmp(cls, L"Static") && GetWindowTextW(c, text, 256) > 0) shownText = text;
            }
            wchar_t caption[64];
            GetWindowTextW(box, caption, 64);
            shownCaption = caption;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return;
        }
    });
    int result = e->ReportError(0, 0);
    // Ends the search early if ReportError came back without the box being seen.
    done = true;
    // The two strings are plain objects written by the thread, so they may be read only after the
    // join.
    closer.join();
    e->Delete();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownCaption, L"データベース エラー");
    EXPECT_EQ(shownText, L"カレント レコードがありません。");
}
