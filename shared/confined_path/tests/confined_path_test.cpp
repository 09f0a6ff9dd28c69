// Names from stored files joined to a folder: what stays inside and what is refused.
#include "shared/confined_path/confined_path.h"
#include <gtest/gtest.h>

// Each case goes through both functions, which must agree, since IsConfinedName promises the
// answer ConfinePath gives for any folder. The table sets near misses beside refusals: COM10
// passes but COM1 does not, "console.txt" passes but CON does not, "..x.jpg" passes but ".." does
// not.
TEST(ConfinePath, AcceptsNamesInsideAndRefusesTheRest)
{
    const std::wstring folder = L"C:\\data\\album0001";
    struct Case {
        const wchar_t *name;
        const wchar_t *joined;  // null: refused
    } cases[] = {
        {L"P0001.JPG", L"C:\\data\\album0001\\P0001.JPG"},
        {L"sub\\P0001.JPG", L"C:\\data\\album0001\\sub\\P0001.JPG"},
        {L"sub/P0001.JPG", L"C:\\data\\album0001\\sub\\P0001.JPG"},
        {L"写真 1.jpg", L"C:\\data\\album0001\\写真 1.jpg"},
        {L"..x.jpg", L"C:\\data\\album0001\\..x.jpg"},
        {L"console.txt", L"C:\\data\\album0001\\console.txt"},
        {L"COM10", L"C:\\data\\album0001\\COM10"},
        {L"../../x.jpg", nullptr},
        {L"..\\..\\x.jpg", nullptr},
        {L"sub/../../x.jpg", nullptr},
        {L"sub\\..\\x.jpg", nullptr},
        {L"./../x.jpg", nullptr},
        {L".\\x.jpg", nullptr},
        {L"..", nullptr},
        {L"...", nullptr},
        {L".. ", nullptr},
        {L" . ", nullptr},
        {L"", nullptr},
        {L"\\x.jpg", nullptr},
        {L"/x.jpg", nullptr},
        {L"\\\\server\\share\\x.jpg", nullptr},
        {L"C:\\x.jpg", nullptr},
        {L"C:x.jpg", nullptr},
        {L"x.jpg:stream", nullptr},
        {L"sub\\\\x.jpg", nullptr},
        {L"sub\\", nullptr},
        {L"CON", nullptr},
        {L"con.txt", nullptr},
        {L"NUL", nullptr},
        {L"sub\\nul.jpg", nullptr},
        {L"AUX", nullptr},
        {L"PRN.xml", nullptr},
        {L"COM1", nullptr},
        {L"com9.wav", nullptr},
        {L"LPT1", nullptr},
        {L"lpt1 .txt", nullptr},
        {L"*.jpg", nullptr},
        {L"a?.jpg", nullptr},
        {L"a\x01.jpg", nullptr},
        {L"a|b", nullptr},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, as the whole table shares the expectations below.
        SCOPED_TRACE(testing::Message() << "name \"" << std::wstring(c.name) << "\"");
        // A marker value, so that a refusal that still wrote to out shows up in the second
        // expectation.
        std::wstring out = L"untouched";
        const bool ok = ConfinePath(folder, c.name, &out);
        EXPECT_EQ(ok, c.joined != nullptr);
        EXPECT_EQ(out, c.joined ? c.joined : L"untouched");
        EXPECT_EQ(IsConfinedName(c.name), c.joined != nullptr);
    }
    std::wstring out;
    // A folder that already ends in a separator must not gain a second one.
    EXPECT_TRUE(ConfinePath(L"C:\\data\\album0001\\", L"a.jpg", &out));
    EXPECT_EQ(out, L"C:\\data\\album0001\\a.jpg");
    // Refused for the folder alone; the same name passed just above.
    EXPECT_FALSE(ConfinePath(L"", L"a.jpg", &out));
    // Each character is acceptable by itself, so the length of 2000 against the limit of 1024
    // decides.
    EXPECT_FALSE(IsConfinedName(std::wstring(2000, L'a')));
}
