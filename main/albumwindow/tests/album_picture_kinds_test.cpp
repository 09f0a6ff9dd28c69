// The kinds of frame picture blocks are told from their bytes alone, at the exact lengths where
// a block stops being too short for its kind.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "main/albumwindow/album_pictures.h"
#include "platform/Corvell/corvell.h"

namespace {

void *Block(const std::vector<uint8_t> &bytes)
{
    void *p = AllocPtr(bytes.size());
    if (p) memcpy(p, bytes.data(), bytes.size());
    return p;
}

std::vector<uint8_t> Jfif(size_t n)
{
    std::vector<uint8_t> b(n, 0);
    b[4] = 0xFF, b[5] = 0xD8;
    memcpy(b.data() + 10, "JFIF", 4 <= n - 10 ? 4 : n - 10);
    return b;
}

std::vector<uint8_t> J2k(size_t n)
{
    std::vector<uint8_t> b(n, 0);
    b[4] = 0xFF, b[5] = 0x4F, b[6] = 0xFF, b[7] = 0x51;
    return b;
}

std::vector<uint8_t> Text(const char *s, size_t n)
{
    std::vector<uint8_t> b(n, 0);
    memcpy(b.data(), s, strlen(s) < n ? strlen(s) : n);
    return b;
}

} // namespace

TEST(AlbumPictureKinds, BlocksAreToldByTheirBytesAndLength)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        bool isKind;
        int kind;
    } cases[] = {
        {"JFIF, 14 bytes", Jfif(14), true, FRMPIC_JFIF},
        {"JFIF text cut to 13 bytes", Jfif(13), false, FRMPIC_JFIF},
        {"J2K, 9 bytes", J2k(9), true, FRMPIC_J2K},
        {"J2K, 8 bytes", J2k(8), false, FRMPIC_J2K},
        {"null marker", Text("tolvarnullthumb", 16), true, FRMPIC_NULLMARK},
        {"null marker, one letter changed", Text("tolvarnullthumc", 16), false, FRMPIC_NULLMARK},
        {"null marker text in a longer block", Text("tolvarnullthumb", 40), true, FRMPIC_NULLMARK},
    };
    for (const Case &c : cases) {
        void *b = Block(c.bytes);
        ASSERT_NE(b, nullptr);
        const int kind = GetFramePictureKind(b, GetPtrLen(b));
        EXPECT_EQ(kind == c.kind, c.isKind) << c.what << ": " << kind;
        FreePtr(&b);
    }
    EXPECT_EQ(GetFramePictureKind(nullptr, 0), FRMPIC_NONE);
    void *marker = CreateNullThumbBlock();
    EXPECT_EQ(GetPtrLen(marker), 16u);
    EXPECT_EQ(GetFramePictureKind(marker, GetPtrLen(marker)), FRMPIC_NULLMARK);
    FreePtr(&marker);
}
