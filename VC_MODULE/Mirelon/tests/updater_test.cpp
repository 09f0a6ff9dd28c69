// The updater: the offer, the download under the progress window and the checks of the file.
#include <gtest/gtest.h>
#include <bcrypt.h>
#include <thread>
#include "VC_MODULE/Mirelon/hv_info_dialog.h"
#include "VC_MODULE/Mirelon/hv_progress.h"
#include "VC_MODULE/Mirelon/hv_updater.h"
#include "VC_MODULE/Mirelon/tests/service_fixture.h"
#include "shared/testing/message_boxes.h"

namespace {

// The high digit comes first, in small letters: 0xAB gives "ab". The case matters in Offer, where
// this text is part of what is signed; the library's own signed text uses small letters too.
std::string Hex(const std::vector<uint8_t> &b)
{
    static const char d[] = "0123456789abcdef";
    std::string s;
    for (uint8_t c : b) s += d[c >> 4], s += d[c & 15];
    return s;
}

std::vector<uint8_t> Sha256(const std::string &bytes)
{
    std::vector<uint8_t> out;
    Sha256OfBytes(bytes.data(), bytes.size(), out);
    return out;
}

// A signing key of the tests, standing for the maker's.
struct TestKey {
    // Each object makes a fresh P-256 pair, which can be used only once it is finalised. The
    // exported public blob is a BCRYPT_ECCKEY_BLOB header followed by X and Y of 32 bytes each.
    // The header is cut off, so publicXY holds the bare 64 bytes that VerifyDigestSignature takes.
    TestKey()
    {
        BCryptOpenAlgorithmProvider(&alg, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0);
        BCryptGenerateKeyPair(alg, &key, 256, 0);
        BCryptFinalizeKeyPair(key, 0);
        std::vector<uint8_t> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 64);
        ULONG n = 0;
        BCryptExportKey(key, nullptr, BCRYPT_ECCPUBLIC_BLOB, blob.data(), ULONG(blob.size()), &n, 0);
        publicXY.assign(blob.begin() + sizeof(BCRYPT_ECCKEY_BLOB), blob.end());
    }
    // The key goes before the provider it was made with. Both handles belong to this object and a
    // copy would release them twice, so keys are handed on by reference or pointer.
    ~TestKey()
    {
        BCryptDestroyKey(key);
        BCryptCloseAlgorithmProvider(alg, 0);
    }
    // Signs the digest as it is, without hashing it again, so a caller with a text passes the
    // text's SHA-256. The result is r and s, 32 bytes each, written as 128 hex digits.
    std::string Sign(const std::vector<uint8_t> &digest) const
    {
        std::vector<uint8_t> sig(64);
        ULONG n = 0;
        BCryptSignHash(key, nullptr, const_cast<uint8_t *>(digest.data()), ULONG(digest.size()), sig.data(), 64, &n, 0);
        return Hex(sig);
    }
    BCRYPT_ALG_HANDLE alg = nullptr;
    BCRYPT_KEY_HANDLE key = nullptr;
    std::vector<uint8_t> publicXY;
};

std::wstring Str(UINT id) { return HvWideString(id); }

std::string Ansi(const wchar_t *w)
{
    char buf[512];
    WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

// What the maker signs: the product, the version and the file's hash, one to a line.
struct Signed {
    // The defaults match the product that Run asks about and the version that Offer sends, so a
    // plain Offer is signed correctly. A test changes one of them to make the signature disagree
    // with the offer.
    std::string pcode = "ORV-UP", version = "18.1.0.0";
    bool hashOnly = false;  // the hash alone, as the maker once signed
};

class Updater : public ::testing::Test {
protected:
    // Each test gets a new fixture and with it a new maker's key, so the settings are written
    // again here; with an earlier test's public key in them, good signatures would be refused.
    void SetUp() override
    {
        if (!IsConnected(0)) GTEST_SKIP() << "this machine has no address but the loopback one: the client is offline";
        ASSERT_NE(service.Port(), 0);
        svc::PointAt(service, Hex(maker.publicXY));
        service.WriteFile("up.exe", updater);
    }
    // The service offers up.exe for `version` with its hash signed by `signer` over `what`.
    void Offer(const TestKey &signer, const std::string &content, const std::string &route = "",
               const std::string &version = "18.1.0.0", const Signed &what = Signed())
    {
        // The hash is taken of `content`, while the service hands out the bytes that SetUp wrote.
        // Passing some other content gives an offer whose signature is good but whose hash does
        // not fit the file.
        std::vector<uint8_t> digest = Sha256(content);
        const std::string text = what.pcode + "\n" + what.version + "\n" + Hex(digest);
        // The signature covers the SHA-256 of the three-line text. With hashOnly it covers the
        // file's digest directly, which ties it to neither product nor version.
        const std::string signature = signer.Sign(what.hashOnly ? digest : Sha256(text));
        service.WriteFile("update.txt", "<result>0</result><update><url>" + service.Url("/files/up.exe") +
                                            "</url><comment>" + Ansi(L"版 18.1\nの更新") + "</comment><version>" + version +
                                            "</version><sha256>" + Hex(digest) + "</sha256><signature>" + signature +
                                            "</signature></update>");
        service.WriteRoutes(route.empty() ? R"({"GetUpdate": {"file": "update.txt"}, "files/up.exe": {"file": "up.exe"}})"
                                          : route);
    }
    int Run(std::vector<int> answers, std::vector<std::wstring> &boxes)
    {
        // Emptied so that the path of an earlier run in the same test is not taken for this one's.
        // If a run writes no path, GetFileAttributesA fails on the empty name just as it does on a
        // deleted file.
        path[0] = 0;
        testing_util::BoxAnswerer answerer(std::move(answers));
        int r = GetUpdaterFor("ORV-UP", "18.0.0.0", nullptr, path);
        boxes = answerer.Finish();
        return r;
    }
    // Shared() resets the routes and the request log whenever a fixture is built, but files
    // written by earlier tests stay in the service's folder.
    svc::Service &service = svc::Shared();
    TestKey maker;
    std::string updater = std::string("MZ") + std::string(30000, 'u');
    char path[264] = "";
};

} // namespace

TEST_F(Updater, ASignedUpdaterIsDownloadedAfterTheOffer)
{
    Offer(maker, updater);
    std::vector<std::wstring> boxes;
    EXPECT_EQ(Run({IDYES}, boxes), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"版 18.1"), std::wstring::npos) << boxes[0];
    EXPECT_TRUE(testing_util::ReadString(svc::Widen(path)) == updater);
    EXPECT_NE(service.Requests().find("\"pvers\": \"18000000\""), std::string::npos);
    EXPECT_EQ(service.Requests().find("\"no\""), std::string::npos);  // the updater form has no number
    // After a success the downloaded file is left to the caller, so each accepted run has to
    // delete it.
    DeleteFileA(path);
}

TEST_F(Updater, DecliningTheOfferDownloadsNothing)
{
    Offer(maker, updater);
    std::vector<std::wstring> boxes;
    EXPECT_EQ(Run({IDNO}, boxes), kHvStopped);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(service.Requests().find("files/up.exe"), std::string::npos);
}

TEST_F(Updater, AnUpdaterThatFailsItsCheckIsDeletedAndReported)
{
    TestKey stranger;
    struct {
        const TestKey *signer;
        std::string signedContent;
        const char *what;
    } cases[] = {{&stranger, updater, "signed with another key"}, {&maker, updater + "x", "another file's hash"}};
    // In the second case the signature is good for a content of 30003 bytes, but 30002 are served,
    // so the mismatch can show only once the file has been downloaded.
    for (auto &c : cases) {
        Offer(*c.signer, c.signedContent);
        std::vector<std::wstring> boxes;
        EXPECT_EQ(Run({IDYES, IDOK}, boxes), kHvUnverified) << c.what;
        ASSERT_EQ(boxes.size(), 2u) << c.what;
        EXPECT_EQ(boxes[1], Str(kHvUnverified));
        EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES) << c.what;
    }
    // A signature that fits only the hash, or another product or version than offered; a version
    // that is no version; an older version, signed as it should be: nothing is downloaded.
    struct {
        std::string version;
        Signed what;
        int outcome;
        const char *why;
    } offers[] = {
        {"18.1.0.0", {"ORV-UP", "18.1.0.0", true}, kHvUnverified, "the hash alone signed"},
        {"18.1.0.0", {"ORV-OTHER", "18.1.0.0"}, kHvUnverified, "signed for another product"},
        {"18.2.0.0", {"ORV-UP", "18.1.0.0"}, kHvUnverified, "signed for another version"},
        {"18.1", {"ORV-UP", "18.1"}, kHvUnverified, "the version signed as sent, not as its four numbers"},
        {"18.1", {"ORV-UP", "18.1.0.0"}, 0, "a short version, signed as its four numbers"},
        {"", {"ORV-UP", ""}, kHvUnverified, "no version"},
        {"18.1.x", {"ORV-UP", "18.1.x"}, kHvUnverified, "not a version"},
        {"17.5.0.0", {"ORV-UP", "17.5.0.0"}, kHvOlderUpdater, "an older version"},
        {"18.0.0.0", {"ORV-UP", "18.0.0.0"}, 0, "the installed version again"},
    };
    for (auto &o : offers) {
        Offer(maker, updater, "", o.version, o.what);
        // The log grows from round to round. The round with the short version "18.1" fetches
        // up.exe, and its entry would fail the check of the refused round after it.
        service.ClearRequests();
        std::vector<std::wstring> boxes;
        EXPECT_EQ(Run({IDYES, IDOK}, boxes), o.outcome) << o.why;
        if (o.outcome) {
            ASSERT_EQ(boxes.size(), 2u) << o.why;
            // The outcome code is also the id of the text shown for it.
            EXPECT_EQ(boxes[1], Str(UINT(o.outcome))) << o.why;
            EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES) << o.why;
            EXPECT_EQ(service.Requests().find("files/up.exe"), std::string::npos) << o.why;
        } else {
            EXPECT_TRUE(testing_util::ReadString(svc::Widen(path)) == updater) << o.why;
            DeleteFileA(path);
        }
    }
    // Without the maker's key nothing is accepted.
    svc::PointAt(service, "");
    Offer(maker, updater);
    std::vector<std::wstring> boxes;
    EXPECT_EQ(Run({IDYES, IDOK}, boxes), kHvUnverified);
}

TEST_F(Updater, TheServicesAnswersAndFailures)
{
    service.WriteFile("e1030.txt", "<result>1030</result>");
    service.WriteFile("nocomment.txt", "<result>0</result><update><url>http://x/</url></update>");
    service.WriteFile("empty.txt", "");
    service.WriteFile("garbage.txt", "<html>Bad Gateway</html>");
    struct {
        const char *routes;
        int outcome;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {R"({"GetUpdate": {"file": "e1030.txt"}})", 1030, {Str(105), Str(1030)}},
        {R"({"GetUpdate": {"file": "nocomment.txt"}})", kHvStopped, {Str(105)}},
        {R"({"GetUpdate": {"file": "garbage.txt"}})", kHvStopped, {Str(105)}},
        {R"({"GetUpdate": {"file": "empty.txt"}})", kHvUnknownFailure, {Str(105), Str(1000)}},
        {R"({"GetUpdate": {"status": 500}})", kHvRequestFailed, {Str(20003)}},
        {R"({})", kHvNotFound, {L"サーバが見つかりません。"}},
    };
    // The rows whose request brings back a body start with text 105, and a result such as 1030 is
    // then both the text's id and the outcome. A failed request shows its own error alone. Whole
    // lists are compared, so an extra or missing box fails too.
    for (auto &c : cases) {
        service.WriteRoutes(c.routes);
        std::vector<std::wstring> boxes;
        EXPECT_EQ(Run({IDOK}, boxes), c.outcome) << c.routes;
        EXPECT_EQ(boxes, c.boxes) << c.routes;
    }
    // The updater's own file missing at the service.
    Offer(maker, updater, R"({"GetUpdate": {"file": "update.txt"}})");
    std::vector<std::wstring> boxes;
    EXPECT_EQ(Run({IDYES, IDOK}, boxes), kHvNotFound);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], L"サーバが見つかりません。");
}

TEST_F(Updater, AClickOnTheProgressWindowAsksToStop)
{
    // The 30002 bytes are asked for in pieces of 1000 with a pause after each, about 31 pieces,
    // which leaves the presser time to find the window before the download ends.
    Offer(maker, updater,
          R"({"GetUpdate": {"file": "update.txt"}, "files/up.exe": {"file": "up.exe", "chunk": 1000, "chunk_delay": 0.1}})");
    // Presses the progress window once it shows the download.
    auto presser = [](std::atomic<bool> &stop) {
        // Runs on a thread of its own because Run does not return before the updater is done. It
        // presses once at most.
        while (!stop) {
            HWND w = FindWindowW(kHvProgressClass, nullptr);
            // The window may be up before the download starts, so its status text is awaited as
            // well.
            if (w && IsWindowVisible(w) && ProgressView().status[0] &&
                std::string(ProgressView().status) == HvString(102)) {
                // Posted, not sent: the press waits in the window's queue, and this thread need
                // not wait until the question is answered.
                PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
                return;
            }
            Sleep(20);
        }
    };
    {
        std::atomic<bool> stop{false};
        std::thread t(presser, std::ref(stop));
        std::vector<std::wstring> boxes;
        EXPECT_EQ(Run({IDYES, IDYES}, boxes), kHvStopped);
        // Ends the presser even if it never found the window; without this the join could wait for
        // ever.
        stop = true;
        t.join();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1], Str(100));
    }
    {
        // No: the download goes on where it was.
        std::atomic<bool> stop{false};
        std::thread t(presser, std::ref(stop));
        std::vector<std::wstring> boxes;
        EXPECT_EQ(Run({IDYES, IDNO}, boxes), 0);
        stop = true;
        t.join();
        EXPECT_EQ(boxes.size(), 2u);
        // Comparing the whole file shows that no bytes were lost or doubled while the question was
        // open.
        EXPECT_TRUE(testing_util::ReadString(svc::Widen(path)) == updater);
        DeleteFileA(path);
    }
    EXPECT_FALSE(FindWindowW(kHvProgressClass, nullptr));
}

TEST(UpdaterChecks, VersionsAndTheSignedText)
{
    struct {
        const char *text;
        bool ok;
        unsigned parts[4];
    } cases[] = {{"18.1.0.0", true, {18, 1, 0, 0}}, {"18.1", true, {18, 1, 0, 0}}, {"7", true, {7, 0, 0, 0}},
                 {"65535.0.0.1", true, {65535, 0, 0, 1}}, {"65536.0.0.0", false, {}}, {"1.2.3.4.5", false, {}},
                 {"1..2", false, {}}, {"1.2.", false, {}}, {"", false, {}}, {"-1.0", false, {}}, {"1.0 ", false, {}}};
    for (auto &c : cases) {
        // Filled with nines to show that missing parts are really set to zero: "7" must give 7, 0,
        // 0, 0 and not 7, 9, 9, 9. After a refusal the parts are not looked at.
        unsigned parts[4] = {9, 9, 9, 9};
        EXPECT_EQ(ParseUpdaterVersion(c.text, parts), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::vector<unsigned>(parts, parts + 4), std::vector<unsigned>(c.parts, c.parts + 4)) << c.text;
        }
    }
    const unsigned v[4] = {18, 1, 0, 2};
    // Two digits for each byte, zeros kept, and no line end after the hash. Offer builds its text
    // in the same form, so a change here would also break the signatures made there.
    EXPECT_EQ(UpdaterSignedText("ORV-1", v, {0x00, 0xAB, 0x7f}), "ORV-1\n18.1.0.2\n00ab7f");
}

TEST(UpdaterChecks, HexHashAndSignature)
{
    std::vector<uint8_t> b;
    EXPECT_TRUE(HexToBytes("00ff7A", b));
    EXPECT_EQ(b, (std::vector<uint8_t>{0, 255, 0x7a}));
    EXPECT_FALSE(HexToBytes("abc", b));
    EXPECT_FALSE(HexToBytes("zz", b));
    EXPECT_FALSE(HexToBytes("", b));
    TestKey key;
    std::vector<uint8_t> digest = Sha256("abc"), sig;
    HexToBytes(key.Sign(digest), sig);
    EXPECT_TRUE(VerifyDigestSignature(key.publicXY, digest, sig));
    // One flipped bit is enough: the SHA-256 of "abc" starts with 0xba, which becomes 0xbb, and
    // the same signature no longer fits.
    digest[0] ^= 1;
    EXPECT_FALSE(VerifyDigestSignature(key.publicXY, digest, sig));
    EXPECT_FALSE(VerifyDigestSignature(std::vector<uint8_t>(64, 0), digest, sig));
}
