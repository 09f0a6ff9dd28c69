// The service client's formats and its HTTP client against the test service.
#include <gtest/gtest.h>
#include <sstream>
#include "VC_MODULE/Mirelon/hv_internet.h"
#include "VC_MODULE/Mirelon/hv_request.h"
#include "VC_MODULE/Mirelon/tests/service_fixture.h"

TEST(HvTagReader, ReadsValuesByIndexNestingAndClosingTags)
{
    CHvTagReader r("<result>0</result><no>1</no><no>2</no><information><no>7</no></information><information><no>8");
    // The index counts the elements of that name in the text from 0. There are only four opening
    // no tags, so index 5 yields an empty string.
    EXPECT_EQ(r.Value("no", 0), "1");
    EXPECT_EQ(r.Value("no", 1), "2");
    EXPECT_EQ(r.Value("no", 5), "");
    // Inside the first information element the counting starts again: 7 is its element 0, although
    // it is the third no in the whole text.
    EXPECT_EQ(r.NestedValue("information", 0, "no", 0), "7");
    // Only closing tags count: the second information element is not closed.
    EXPECT_EQ(r.Count("information"), 1);
    // Success needs a result element with the value 0; a missing one counts as failure, just like
    // 1030.
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_FALSE(CHvTagReader("<no>1</no>").IsSuccess());   // no result element
    EXPECT_FALSE(CHvTagReader("<result>1030</result>").IsSuccess());
    // A closing tag before the opening one: the rest of the text after the opening tag.
    EXPECT_EQ(CHvTagReader::Value("a", 0, "</a>x<a>rest"), "rest");
    EXPECT_EQ(CHvTagReader::Value("a", 0, "<a>&amp;</a>"), "&amp;");  // nothing decoded
}

TEST(HvRequest, VersionNumbersAndFormValues)
{
    struct {
        const char *version, *pvers;
    } cases[] = {{"18.0.0.0", "18000000"}, {"1.2.3.45", "01020345"}, {"18.0.1", "18000100"},
                 {"1.100.0.0", "011000000"}, {"", "00000000"}, {"x.2", "00020000"}, {"1.2.3.4.5", "01020304"}};
    for (auto &c : cases) EXPECT_EQ(MakePvers(c.version), c.pvers) << c.version;
    // A space becomes a plus sign, while &, = and % are escaped because they have a meaning in a
    // form body. The tilde stays as it is.
    EXPECT_EQ(FormEncode("a b&c=d%~"), "a+b%26c%3Dd%25~");
    CHvRequest req("ORV-1", "18.0.0.0");
    EXPECT_EQ(req.Pvers(), "18000000");
    // The User-Agent text: product, version, then the library's own name and version.
    EXPECT_EQ(req.UserAgent().rfind("ORV-1/18.0.0.0(", 0), 0u) << req.UserAgent();
}

TEST(HvInternet, ReadSizeFollowsTheAnnouncedLength)
{
    struct {
        uint32_t length, size;
    } cases[] = {{0, 1024}, {1024, 1024}, {1025, 10}, {5000, 50}, {10239, 102}, {10240, 10240}, {900000, 10240}};
    // Up to 1024 bytes, and for an unknown length of 0, the size is 1024. Between that and 10240
    // it is a hundredth of the length, rounded down: 1025 gives 10 and 10239 gives 102. From 10240
    // on it is 10240.
    for (auto &c : cases) EXPECT_EQ(HvReadSize(c.length), c.size) << c.length;
}

namespace {

// Records what a transfer reports, so that the tests can check the number of calls as well as the
// bytes. It can also play a receiver that wants to stop.
struct Recorder : CHvProgress {
    void begin(uint32_t t, int) override { total = t, ++begins; }
    int step(uint64_t d, int) override
    {
        ++steps;
        done = d;
        // Zero asks the transfer to stop. With stopAfter 3 the first two steps return 1 and the
        // third returns 0; a negative stopAfter never stops.
        return stopAfter < 0 || steps < stopAfter;
    }
    void end(uint64_t, int) override { ++ends; }
    void error(int c, int) override { errors.push_back(c); }
    // Starts at a value no test announces, so a begin call with 0 can be told from no begin call.
    uint32_t total = 0xFFFFFFFF;
    uint64_t done = 0;
    int begins = 0, steps = 0, ends = 0, stopAfter = -1;
    std::vector<int> errors;
};

// Turns the outcome of a call into a number: the code of a CHvException, or 0 if nothing was
// thrown. Other exceptions pass through. The text is written only on failure, so after a success
// it still holds its earlier content.
int CodeOf(const std::function<void()> &f, std::string *text = nullptr)
{
    try {
        f();
    } catch (const CHvException &e) {
        if (text) *text = e.text();
        return e.code();
    }
    return 0;
}

} // namespace

TEST(HvInternet, TransfersAndFailuresAgainstTheService)
{
    svc::Service &s = svc::Shared();
    // Without a port no address below can work, so the test ends here.
    ASSERT_NE(s.Port(), 0) << "the test service did not start";
    s.WriteFile("answer.txt", "<result>0</result>");
    s.WriteFile("big.bin", std::string(5000, 'x'));
    // A route named GetInfo answers the form request with that file parameter, and the others
    // answer plain paths. Two routes serve the same 5000 bytes, one of them without announcing the
    // length.
    s.WriteRoutes(R"({"GetInfo": {"file": "answer.txt"}, "files/big.bin": {"file": "big.bin"},
                      "files/open.bin": {"file": "big.bin", "no_length": true},
                      "files/broken": {"status": 500}})");

    std::string answer;
    std::string body = "pcode=A&pvers=B";
    CHvInternet("UA-test").HttpPostForm(s.Url("/v1.0/?file=GetInfo"), answer, body.data(), body.size(), nullptr);
    EXPECT_EQ(answer, "<result>0</result>");
    // The service's log is searched as text: it shows what arrived there, not what the client
    // meant to send.
    std::string log = s.Requests();
    EXPECT_NE(log.find("\"ua\": \"UA-test\""), std::string::npos) << log;
    EXPECT_NE(log.find("application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_NE(log.find("\"pcode\": \"A\""), std::string::npos);

    // 5000 announced bytes come in pieces of 50, one step each.
    Recorder r;
    std::ostringstream out;
    CHvInternet("t").HttpGetToStream(s.Url("/files/big.bin"), out, &r);
    EXPECT_EQ(out.str().size(), 5000u);
    EXPECT_EQ(r.total, 5000u);
    EXPECT_EQ(r.steps, 100);
    EXPECT_EQ(r.ends, 1);

    // No announced length: begin hears 0.
    Recorder open;
    std::ostringstream out2;
    CHvInternet("t").HttpGetToStream(s.Url("/files/open.bin"), out2, &open);
    EXPECT_EQ(open.total, 0u);
    EXPECT_EQ(out2.str().size(), 5000u);

    std::string text;
    std::ostringstream sink;
    // A 404 has a code of its own, while another bad status such as 500 gives the general request
    // failure. In both cases the exception's text is the bare status number.
    EXPECT_EQ(CodeOf([&] { CHvInternet("t").HttpGetToStream(s.Url("/files/missing"), sink, nullptr); }, &text),
              kHvNotFound);
    EXPECT_EQ(text, "404");
    Recorder failed;
    EXPECT_EQ(CodeOf([&] { CHvInternet("t").HttpGetToStream(s.Url("/files/broken"), sink, &failed); }, &text),
              kHvRequestFailed);
    EXPECT_EQ(text, "500");
    // The receiver hears of the failure exactly once, with the same code as the exception.
    ASSERT_EQ(failed.errors.size(), 1u);
    EXPECT_EQ(failed.errors[0], kHvRequestFailed);
    // A receiver that says stop: code 2 and no error call.
    Recorder stop;
    stop.stopAfter = 3;
    EXPECT_EQ(CodeOf([&] { CHvInternet("t").HttpGetToStream(s.Url("/files/big.bin"), sink, &stop); }), kHvStopped);
    EXPECT_TRUE(stop.errors.empty());
    // An address the splitter refuses, before any network activity.
    EXPECT_EQ(CodeOf([&] { CHvInternet("t").HttpGetToStream("", sink, nullptr); }), kHvBadUrl);
    // Nobody listening: the request fails.
    int refused = CodeOf([&] { CHvInternet("t").HttpGetToStream("http://127.0.0.1:1/x", sink, nullptr); });
    // A refused connection may show up while connecting or while sending the request, so either
    // code is accepted.
    EXPECT_TRUE(refused == kHvRequestFailed || refused == kHvConnectFailed) << refused;
}

TEST(HvInternet, ACutTransferFails)
{
    svc::Service &s = svc::Shared();
    ASSERT_NE(s.Port(), 0);
    // Other tests write big.bin with another size. Each test writes its own files and routes
    // first, so the order of the tests does not matter.
    s.WriteFile("big.bin", std::string(40000, 'y'));
    s.WriteRoutes(R"({"files/cut.bin": {"file": "big.bin", "cut": 12000, "chunk": 4000}})");
    std::ostringstream out;
    Recorder r;
    // The service announces 40000 bytes but breaks off after 12000. The received part must not
    // pass for the whole, so the call fails, end is not called and error comes once.
    EXPECT_EQ(CodeOf([&] { CHvInternet("t").HttpGetToStream(s.Url("/files/cut.bin"), out, &r); }), kHvRequestFailed);
    EXPECT_EQ(r.ends, 0);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], kHvRequestFailed);
}

TEST(HvInternet, AnAnswerIsWholeOnlyWithItsLengthOrItsLastChunk)
{
    svc::Service &s = svc::Shared();
    ASSERT_NE(s.Port(), 0);
    // The sizes place the cuts: with chunks of 1000 bytes, 2000 falls exactly between two chunks
    // and 2500 in the middle of the third.
    const std::string body(3000, 'c');
    s.WriteFile("c.txt", body);
    struct {
        const char *route;
        bool whole;
    } cases[] = {
        {R"({"file": "c.txt"})", true},
        {R"({"file": "c.txt", "no_length": true})", true},  // the end of the connection is its end
        {R"({"file": "c.txt", "chunked": true, "chunk": 1000})", true},
        {R"({"file": "c.txt", "chunked": true, "chunk": 1000, "close": true})", true},
        {R"({"file": "c.txt", "chunked": true, "chunk": 1000, "chunk_delay": 0.05})", true},  // the last chunk comes late
        {R"({"file": "c.txt", "chunked": true, "chunk": 1000, "chunk_delay": 0.05, "close": true})", true},
        {R"({"file": "c.txt", "cut": 2000, "chunk": 1000})", false},
        {R"({"file": "c.txt", "chunked": true, "chunk": 1000, "cut": 2000})", false},  // after a whole chunk
        {R"({"file": "c.txt", "chunked": true, "chunk": 1000, "cut": 2500})", false},  // inside a chunk
        {R"({"file": "c.txt", "chunked": true, "chunk": 1000, "cut": 2000, "close": true})", false},
    };
    // Every case runs through both HttpGetToStream and HttpPostForm, so the two ways of receiving
    // a body must agree on what is complete.
    for (auto &c : cases) {
        s.WriteRoutes(std::string(R"({"files/c": )") + c.route + "}");
        std::ostringstream out;
        std::string answer;
        const int get = CodeOf([&] { CHvInternet("t").HttpGetToStream(s.Url("/files/c"), out, nullptr); });
        const int post = CodeOf([&] {
            // The form request is answered under another route name, so the routes are written
            // anew between the two calls.
            s.WriteRoutes(std::string(R"({"GetInfo": )") + c.route + "}");
            CHvInternet("t").HttpPostForm(s.Url("/v1.0/?file=GetInfo"), answer, "a=1", 3, nullptr);
        });
        EXPECT_EQ(get, c.whole ? 0 : kHvRequestFailed) << c.route;
        EXPECT_EQ(post, c.whole ? 0 : kHvRequestFailed) << c.route;
        if (c.whole) {
            // Compared inside EXPECT_TRUE so that a failure does not print 3000 characters twice.
            // After a failed transfer the partial content is not checked.
            EXPECT_TRUE(out.str() == body) << c.route;
            EXPECT_TRUE(answer == body) << c.route;
        }
    }
}

// An answer whose Content-Length does not read as one plain number cannot say where its body
// ends, whether the connection closes after all of it or after a part: both ways fail, and
// the body is not taken for one without a length.
TEST(HvInternet, AContentLengthThatIsNoPlainNumberFails)
{
    svc::Service &s = svc::Shared();
    ASSERT_NE(s.Port(), 0);
    const std::string body(3000, 'n');
    s.WriteFile("n.txt", body);
    // The texts 0x0BB8 and 3e3 also mean 3000, yet only plain digits count. Spaces around them are
    // accepted, and so is a header sent twice with equal values; two different values fail in
    // either order.
    struct {
        const char *length;
        bool whole;
    } cases[] = {
        {R"("3000")", true},
        {R"(" 3000 ")", true},
        {R"(["3000", "3000"])", true},
        {R"("3000abc")", false},
        {R"("3000abc", "cut": 2000)", false},
        {R"("+3000")", false},
        {R"("0x0BB8")", false},
        {R"("3e3")", false},
        {R"("-1")", false},
        {R"("")", false},
        {R"("99999999999999999999999")", false},
        {R"(["3000", "2000"])", false},
        {R"(["2000", "3000"], "cut": 2000)", false},
    };
    for (auto &c : cases) {
        // The case text is pasted in as JSON right after the length key, so it may carry a further
        // key such as cut.
        const std::string route = std::string(R"({"file": "n.txt", "length": )") + c.length + "}";
        s.WriteRoutes(R"({"files/n": )" + route + "}");
        std::ostringstream out;
        std::string answer;
        Recorder r;
        const int get = CodeOf([&] { CHvInternet("t").HttpGetToStream(s.Url("/files/n"), out, &r); });
        s.WriteRoutes(R"({"GetInfo": )" + route + "}");
        const int post = CodeOf([&] { CHvInternet("t").HttpPostForm(s.Url("/v1.0/?file=GetInfo"), answer, "a=1", 3, nullptr); });
        EXPECT_EQ(get, c.whole ? 0 : kHvRequestFailed) << c.length;
        EXPECT_EQ(post, c.whole ? 0 : kHvRequestFailed) << c.length;
        if (c.whole) {
            EXPECT_TRUE(out.str() == body) << c.length;
            EXPECT_TRUE(answer == body) << c.length;
            EXPECT_EQ(r.ends, 1) << c.length;
        } else {
            EXPECT_EQ(r.ends, 0) << c.length;
            // Only the GET has a receiver, so the counts of end and error calls belong to it
            // alone.
            EXPECT_EQ(r.errors, std::vector<int>{kHvRequestFailed}) << c.length;
        }
    }
}

TEST(HvSettings, ReadsSectionsKeysCommentsAndQuotes)
{
    CHvSettings s;
    // The text mixes both kinds of line end and has spaces and quotes around a value; the quotes
    // are not part of the result.
    s.Parse("# comment\r\n[Info]\r\nInfo_NewArrivalAutoOpen = \"1\"\r\n[Service]\nURL=http://h:1/\n");
    EXPECT_EQ(s.Value("Info", "Info_NewArrivalAutoOpen"), "1");
    // Section and key names are matched without regard to case.
    EXPECT_EQ(s.Value("service", "url"), "http://h:1/");
    // A key is looked up in its own section only. URL stands under Service, so asking for it under
    // Info gives the default passed as third argument.
    EXPECT_EQ(s.Value("Info", "URL", "none"), "none");
}

TEST(HvAdmin, PlainValuesAreReplacedByProtectedOnesAndSentEncoded)
{
    HKEY key;
    // This is the current user's real registry key, which the client reads too, so the two values
    // have to be deleted at the end.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Helvaros\\Praxent", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const char id[] = "admin&x=1", pass[] = "p@ss w";
    // sizeof counts the terminating null, which belongs to a REG_SZ value.
    RegSetValueExA(key, "adminid", 0, REG_SZ, reinterpret_cast<const BYTE *>(id), sizeof id);
    RegSetValueExA(key, "adminpass", 0, REG_SZ, reinterpret_cast<const BYTE *>(pass), sizeof pass);
    CHvRequest req("P", "1.0.0.0");
    std::string body = req.FormBody(true, 5);
    EXPECT_EQ(body, "pcode=P&pvers=01000000&no=5&adminid=admin%26x%3D1&adminpass=p%40ss+w");
    // Stored protected now: no longer readable as text.
    DWORD type = 0, size = 0;
    // Asked without a buffer, the call reports only type and size; the second call then reads
    // exactly that many bytes.
    RegQueryValueExA(key, "adminpass", nullptr, &type, nullptr, &size);
    EXPECT_EQ(type, DWORD(REG_BINARY));
    std::vector<char> raw(size);
    RegQueryValueExA(key, "adminpass", nullptr, &type, reinterpret_cast<BYTE *>(raw.data()), &size);
    EXPECT_EQ(std::string(raw.begin(), raw.end()).find("p@ss"), std::string::npos);
    // Reading through the client's own function gives the plain text back, so the replacement
    // loses nothing.
    EXPECT_EQ(ReadAdminValue("adminpass"), pass);
    RegDeleteValueA(key, "adminid");
    RegDeleteValueA(key, "adminpass");
    RegCloseKey(key);
    // A value that does not exist reads as an empty string.
    EXPECT_EQ(ReadAdminValue("adminid"), "");
}

