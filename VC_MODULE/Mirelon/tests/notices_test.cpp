// The notice fetch, the registry cache and the library's notice exports.
#include <gtest/gtest.h>
#include <atomic>
#include "shared/mirelon.h"
#include "VC_MODULE/Mirelon/hv_info_request.h"
#include "VC_MODULE/Mirelon/tests/service_fixture.h"

namespace {

// Texts in the service's answers and in the cache are in the system code page, so expected values
// are converted the same way. The result must fit in 512 bytes with its terminator.
std::string Ansi(const wchar_t *w)
{
    char buf[512];
    WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

// Builds one closed information element. The url and contentsurl tags are written even when their
// values are empty.
std::string Notice(int no, const std::string &edate, const std::string &comment, const std::string &url = "",
                   const std::string &contents = "")
{
    return "<information><no>" + std::to_string(no) + "</no><sdate>2026/12/01</sdate><edate>" + edate +
           "</edate><type>" + Ansi(L"保守") + "</type><comment>" + comment + "</comment><url>" + url +
           "</url><contentsurl>" + contents + "</contentsurl></information>";
}


// A fixed "now": 2026-12-18 12:00 local time.
time_t FixedNow()
{
    struct tm t = {};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026. The -1 below
    // lets mktime work out whether daylight saving applies.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 18;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return mktime(&t);
}

// Points the client at the shared test service, gives it an empty cache and stops its clock at
// FixedNow, so that expiry does not depend on the day of the run.
class Notices : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!IsConnected(0)) GTEST_SKIP() << "this machine has no address but the loopback one: the client is offline";
        ASSERT_NE(service.Port(), 0);
        svc::PointAt(service);
        // The cache lies in the registry and survives a run that was broken off, so it is cleared
        // here as well as in TearDown.
        svc::ClearCache(pcode);
        CHvInfoRequest::SetClockForTests(FixedNow);
    }
    void TearDown() override
    {
        // The clock is set for the class, not for one request, so it must be put back or later
        // tests would run with the fixed time.
        CHvInfoRequest::SetClockForTests(nullptr);
        svc::ClearCache(pcode);
    }
    // Serves the given text for a notice fetch. The second route works only in a test that also
    // writes contents.bin.
    void Answer(const std::string &body)
    {
        service.WriteFile("info.txt", body);
        service.WriteRoutes(R"({"GetInfo": {"file": "info.txt"}, "files/c.swf": {"file": "contents.bin"}})");
    }
    svc::Service &service = svc::Shared();
    std::string pcode = "TEST-NOTICES";
};

} // namespace

TEST_F(Notices, FetchStoresNewNoticesAndSendsTheHighestNumber)
{
    Answer("<result>0</result>" + Notice(12, "2027/01/31", "a") + Notice(9, "2027/01/31", "b"));
    CHvInfoRequest req(pcode.c_str(), "18.0.0.0");
    // The request carries this number, but storing does not depend on it: notice 9 is below 10 and
    // is stored all the same, because it is not in the cache. The highest number then rises to 12.
    req.SetHighestNoticeNo(10);
    ASSERT_EQ(req.FetchNotices(), 1);
    EXPECT_NE(service.Requests().find("\"no\": \"10\""), std::string::npos) << service.Requests();
    EXPECT_EQ(req.NoticeCount(), 2);
    EXPECT_EQ(req.HighestNoticeNo(), 12);
    // Enumerated by name: "12" before "9".
    HV_NOTICE n;
    ASSERT_TRUE(req.ReadNotice(0, n));
    EXPECT_EQ(n.no, "12");
    EXPECT_EQ(n.type, Ansi(L"保守"));
    ASSERT_TRUE(req.ReadNotice(1, n));
    EXPECT_EQ(n.no, "9");
    // Known notices are not stored again: a read one stays read and goes at the pruning.
    req.MarkNoticeRead(1);
    // Index 1 is notice 9. This fetch finds it in the cache and leaves its read mark alone, and
    // the pruning that follows removes it, so only 12 remains.
    ASSERT_EQ(req.FetchNotices(), 1);
    EXPECT_EQ(req.NoticeCount(), 1);
    long read = 0;
    // Each notice has a subkey named after its number, whose default value is the read mark: 0 for
    // unread, 1 for read. A failed read here shows that the subkey is gone.
    EXPECT_FALSE(HvRegReadInt(req.CacheKey() + "\\9", nullptr, read));
    // Sent again after its removal, it is a new notice.
    ASSERT_EQ(req.FetchNotices(), 1);
    EXPECT_TRUE(HvRegReadInt(req.CacheKey() + "\\9", nullptr, read));
    EXPECT_EQ(read, 0);
}

TEST_F(Notices, AFirstFetchSendsZeroAndAnAnswerWithoutNoticesStoresNothing)
{
    Answer("<result>0</result>");
    CHvInfoRequest req(pcode.c_str(), "18.0.0.0");
    EXPECT_EQ(req.FetchNotices(), 0);
    EXPECT_NE(service.Requests().find("\"no\": \"0\""), std::string::npos);
    EXPECT_EQ(req.NoticeCount(), 0);
    // Failures of the service are a quiet 0.
    service.WriteRoutes(R"({"GetInfo": {"status": 500}})");
    EXPECT_EQ(req.FetchNotices(), 0);
    // The result says success, but the information element is never closed. Only closed elements
    // count, so there is no notice to store.
    service.WriteFile("bad.txt", "<result>0</result><information><no>3");
    service.WriteRoutes(R"({"GetInfo": {"file": "bad.txt"}})");
    EXPECT_EQ(req.FetchNotices(), 0);
    EXPECT_EQ(req.NoticeCount(), 0);
}

TEST_F(Notices, AnAnswerCutShortStoresNothing)
{
    // Three notices; the cut falls after the second, so what came reads as a good answer of two.
    const std::string whole = "<result>0</result>" + Notice(41, "2027/01/31", "one") +
                              Notice(42, "2027/01/31", "two") + Notice(43, "2027/01/31", "three");
    // The inner search finds the first closing tag, and starting one character later finds the
    // second. Adding the tag's length puts the cut right behind the second notice.
    const size_t two = whole.find("</information>", whole.find("</information>") + 1) + strlen("</information>");
    service.WriteFile("info.txt", whole);
    const std::string file = R"("file": "info.txt")", at = std::to_string(two);
    // The four cuts deliver the same two complete notices and differ only in how the answer shows
    // that it is incomplete. In the second case the chunk size equals the cut, so the connection
    // ends exactly between chunks.
    struct {
        std::string route;
        const char *what;
    } cuts[] = {
        {"{" + file + R"(, "cut": )" + at + "}", "shorter than its Content-Length"},
        {"{" + file + R"(, "chunked": true, "chunk": )" + at + R"(, "cut": )" + at + "}",
         "chunked, ending after a whole chunk without the last one"},
        {"{" + file + R"(, "chunked": true, "chunk": 100, "cut": )" + at + "}", "chunked, ending inside a chunk"},
        {"{" + file + R"(, "cut": )" + at + R"(, "length": ")" + std::to_string(whole.size()) + R"( bytes"})",
         "with a Content-Length that is no plain number"},
    };
    CHvInfoRequest req(pcode.c_str(), "18.0.0.0");
    req.SetHighestNoticeNo(40);
    for (auto &c : cuts) {
        service.WriteRoutes(R"({"GetInfo": )" + c.route + "}");
        EXPECT_EQ(req.FetchNotices(), 0) << c.what;
        // Not even the two complete notices may be stored. If they were, the highest number would
        // become 42.
        EXPECT_EQ(req.NoticeCount(), 0) << c.what;
        EXPECT_EQ(req.HighestNoticeNo(), 40) << c.what;  // so the next request asks for all three again
    }
    // Whole, with its length or in chunks: all three.
    for (const char *route : {R"({"GetInfo": {"file": "info.txt", "chunked": true, "chunk": 100}})",
                              R"({"GetInfo": {"file": "info.txt"}})"}) {
        // The first route leaves all three notices in the cache and the highest number at 43, so
        // both are reset for the second. Clearing the log ties the check for number 40 to this
        // request.
        svc::ClearCache(pcode);
        req.SetHighestNoticeNo(40);
        service.ClearRequests();
        service.WriteRoutes(route);
        EXPECT_EQ(req.FetchNotices(), 1) << route;
        EXPECT_NE(service.Requests().find("\"no\": \"40\""), std::string::npos);
        EXPECT_EQ(req.NoticeCount(), 3) << route;
        EXPECT_EQ(req.HighestNoticeNo(), 43) << route;
    }
}

TEST_F(Notices, PruningRemovesReadAndExpiredNoticesAndNoContentsAreFetched)
{
    service.WriteFile("contents.bin", "movie");
    Answer("<result>0</result>" + Notice(1, "2026/12/18", "ends today") + Notice(2, "2027/01/01", "later", "",
                                                                              service.Url("/files/c.swf")) +
           Notice(3, "2027/01/01", "read") + Notice(4, "2026", "short date"));
    CHvInfoRequest req(pcode.c_str(), "18.0.0.0");
    // An end date means midnight at the start of that day. With the clock at noon on 2026/12/18,
    // notice 1 is therefore already over, and the date of notice 4 is too short to read. Notices 2
    // and 3 remain.
    ASSERT_EQ(req.FetchNotices(), 1);  // stored, then pruned: 1 and 4 are gone already
    EXPECT_EQ(req.NoticeCount(), 2);
    HV_NOTICE n;
    ASSERT_TRUE(req.ReadNotice(0, n));
    EXPECT_EQ(n.no, "2");
    // Nothing plays a contents file: none is fetched into the temporary folder.
    EXPECT_EQ(n.curl, "");
    EXPECT_EQ(service.Requests().find("c.swf"), std::string::npos) << service.Requests();
    // Index 0 is notice 2, so marking it read and pruning leaves only notice 3, which was never
    // marked.
    req.MarkNoticeRead(0);
    req.Prune();
    EXPECT_EQ(req.NoticeCount(), 1);
}

TEST_F(Notices, AnOlderCachesContentsFilesGoWithTheirNoticesFromTheTemporaryFolderOnly)
{
    char temp[MAX_PATH];
    // The returned path ends with a backslash, so file names can be appended directly.
    GetTempPathA(MAX_PATH, temp);
    testing_util::ScratchDir other(L"mirelon_other");
    // A file is deleted only if it lies in the temporary folder and has both the HV prefix and the
    // .tmp ending. Each of the other three cases breaks one of these conditions.
    struct {
        std::string curl;
        bool removed;
    } cases[] = {{std::string(temp) + "HV1A2B.tmp", true},
                 {std::string(temp) + "mine.txt", false},
                 {std::string(temp) + "HV1A2C.doc", false},
                 {svc::Narrow(other / L"HV1A2D.tmp"), false}};
    CHvInfoRequest req(pcode.c_str(), "18.0.0.0");
    int no = 50;
    // Writes the cache entries by hand, as subkeys 50 to 53, because a fetch no longer stores a
    // contents file.
    for (auto &c : cases) {
        testing_util::WriteString(svc::Widen(c.curl), "old contents");
        const std::string key = req.CacheKey() + "\\" + std::to_string(no++);
        int32_t readFlag = 1;  // read: goes at the next pruning
        HvRegWrite(key, nullptr, REG_BINARY, &readFlag, sizeof readFlag);
        // The whole zero-filled buffer is stored, not just the text. Copying at most 260
        // characters keeps a terminator at the end.
        char buf[261] = {};
        strncpy(buf, c.curl.c_str(), sizeof buf - 1);
        HvRegWrite(key, "curl", REG_SZ, buf, sizeof buf);
    }
    req.Prune();
    // All four entries go, whether or not their files may be deleted.
    EXPECT_EQ(req.NoticeCount(), 0);
    for (auto &c : cases) {
        EXPECT_EQ(GetFileAttributesA(c.curl.c_str()) == INVALID_FILE_ATTRIBUTES, c.removed) << c.curl;
        // Removes the files that were rightly kept; for the one already gone the call merely
        // fails.
        DeleteFileA(c.curl.c_str());
    }
}

TEST(NoticeText, TitlesAndEndDates)
{
    std::string thick = "\x84\xaa", thin = "\x84\x9f";  // the separators in the system code page
    struct {
        std::string comment, title;
    } cases[] = {{"head\r\n" + thick + "\r\nTitle\r\nbody", "Title"},
                 {"x" + thin + "\r\nThin\r\n" + thick + "\r\nThick\r\n", "Thin"},
                 {"x\n" + thick + "\nLF only\n", ""},
                 {thick + "\r\nno line end", ""},
                 {"plain text", ""}};
    // The title is the line after a separator, thick or thin, and the separator need not start its
    // line. With both kinds present, the second case takes the thin one, which comes first.
    // Separator and title must each end with CR LF; otherwise the title is empty, as it is without
    // a separator.
    for (auto &c : cases) EXPECT_EQ(NoticeTitleFromComment(c.comment), c.title) << c.comment;
    // A date too short to hold year, month and day gives -1, which lies before any current time,
    // so pruning treats such a notice as expired.
    EXPECT_EQ(NoticeEndTime("2026"), time_t(-1));
    struct tm t = {};
    time_t end = NoticeEndTime("2026/12/18");
    localtime_s(&t, &end);
    EXPECT_EQ(t.tm_mday, 18);
    EXPECT_EQ(t.tm_hour, 0);
}

namespace {
// Atomic because the library calls Completion on its fetch thread while the test waits on its own.
std::atomic<int> g_calls{0}, g_result{-1};
void Completion(int r)
{
    // The result is stored before the count goes up, so a test that sees the new count also sees
    // the result that belongs to it.
    g_result = r;
    ++g_calls;
}
} // namespace

TEST_F(Notices, TheLibraryFetchesOnItsThreadAndCallsBackOnce)
{
    Answer("<result>0</result>" + Notice(20, "2027/01/31", "new"));
    // Loads the built library and looks up its exports by name, as a program using it would,
    // instead of linking the functions into the test.
    HMODULE lib = LoadLibraryW(L"Mirelon.dll");
    ASSERT_TRUE(lib);
    auto async = reinterpret_cast<int (*)(ONLINE_CLIENT_PARAM *)>(GetProcAddress(lib, "GetInformationAsync"));
    auto sync = reinterpret_cast<int (*)(ONLINE_CLIENT_PARAM *)>(GetProcAddress(lib, "GetInformationSync"));
    ASSERT_TRUE(async && sync);
    ONLINE_CLIENT_PARAM p = {};
    strcpy(p.szProductCode, pcode.c_str());
    strcpy(p.szVersion, "18.0.0.0");
    ASSERT_TRUE(SetOnlineCompletion(&p, Completion));
    // The counter is shared with the other library test, so it is reset before each fetch.
    g_calls = 0;
    ASSERT_EQ(async(&p), ONLINE_OK);
    strcpy(p.szProductCode, "CHANGED");  // the fetch works on its own copy
    // Polls for up to about 10 seconds and stops at the first callback.
    for (int i = 0; i < 200 && g_calls == 0; ++i) Sleep(50);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_result, ONLINE_OK);
    // The notice is read back by the test's own CHvInfoRequest, so library and test must use the
    // same registry cache for this product.
    EXPECT_EQ(CHvInfoRequest(pcode.c_str(), "18.0.0.0").NoticeCount(), 1);
    // Nothing new now; no callback set: the fetch runs, nobody is called.
    strcpy(p.szProductCode, pcode.c_str());
    EXPECT_EQ(sync(&p), ONLINE_OK);  // the known notice still comes back from the service
    service.WriteRoutes(R"({"GetInfo": {"status": 404}})");
    // A failed request is reported as no notice, not as an error of its own.
    EXPECT_EQ(sync(&p), ONLINE_NO_NOTICE);
    FreeLibrary(lib);
}

TEST_F(Notices, UnloadingDuringAFetchWaitsForItsEnd)
{
    Answer("<result>0</result>" + Notice(30, "2027/01/31", "slow"));
    // Replaces the routes set by Answer but keeps its file. The delay holds the fetch open while
    // the test tries a second call and the unloading.
    service.WriteRoutes(R"({"GetInfo": {"file": "info.txt", "delay": 2}})");
    HMODULE lib = LoadLibraryW(L"Mirelon.dll");
    ASSERT_TRUE(lib);
    auto async = reinterpret_cast<int (*)(ONLINE_CLIENT_PARAM *)>(GetProcAddress(lib, "GetInformationAsync"));
    ONLINE_CLIENT_PARAM p = {};
    strcpy(p.szProductCode, pcode.c_str());
    strcpy(p.szVersion, "18.0.0.0");
    SetOnlineCompletion(&p, Completion);
    g_calls = 0;
    ASSERT_EQ(async(&p), ONLINE_OK);
    EXPECT_EQ(async(&p), ONLINE_NOT_STARTED);  // one fetch at a time
    Sleep(300);                                // the request is on its way
    FreeLibrary(lib);
    // The fetch keeps the library until it is done, then lets it go; nothing is ended by force.
    EXPECT_NE(GetModuleHandleW(L"Mirelon.dll"), nullptr);
    // The library unloads some time after the callback, so its disappearance is polled for up to
    // about 10 seconds.
    for (int i = 0; i < 200 && GetModuleHandleW(L"Mirelon.dll"); ++i) Sleep(50);
    EXPECT_EQ(GetModuleHandleW(L"Mirelon.dll"), nullptr);
    // The refused second call must not lead to a callback, so the count is 1 and not 2.
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_result, ONLINE_OK);
    EXPECT_EQ(CHvInfoRequest(pcode.c_str(), "18.0.0.0").NoticeCount(), 1);
}

TEST(OnlineRecord, KeepsTheCallbackAsAnOffsetInTheProgram)
{
    ONLINE_CLIENT_PARAM p = {};
    EXPECT_TRUE(SetOnlineCompletion(&p, Completion));
    EXPECT_NE(p.pfnCompletion, 0u);
    EXPECT_EQ(OnlineCompletion(&p), &Completion);
    // A function of a library is refused.
    auto libFn = reinterpret_cast<ONLINE_COMPLETION>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "Sleep"));
    // Sleep lies in kernel32, outside the program's own module, so it cannot be expressed as an
    // offset within the program.
    EXPECT_FALSE(SetOnlineCompletion(&p, libFn));
    SetOnlineOwner(&p, HWND(0x1234));
    EXPECT_EQ(OnlineOwner(&p), HWND(0x1234));
    // The record is passed between program and library, so both must agree on its layout. A field
    // added or widened changes the size and fails here.
    EXPECT_EQ(sizeof p, 404u);
}
