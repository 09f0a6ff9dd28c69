/*
 * Checks how the TECRIS and CORINS registration files are split into records, lines and fields,
 * using bytes built by the fixture. TECRIS data goes through ReadTextModeFile, then TecrisRecord
 * cuts out a fixed-length record and TecrisFieldText converts one field of it. CORINS data is
 * split by CorinsLines, converted from Shift-JIS and read by comma position with CorinsField.
 */
#include <gtest/gtest.h>
#include "legacy_fixture.h"

namespace {

TEST(TecrisFile, RecordsAsReadInTextMode)
{
    ScratchDir dir(L"tecris_fmt");
    std::wstring path = dir / L"a.fd";
    std::string bytes;
    for (const wchar_t *n : {L"0", L"1", L"2"}) bytes += TecrisRecordBytes({{20, n}});
    ASSERT_EQ(bytes.size(), 35226u);
    WriteBytes(path, bytes);
    std::string data;
    ASSERT_TRUE(ReadTextModeFile(path.c_str(), data));
    // Each stored record has 11,742 bytes and loses its CR in text mode: 3 × 11,742 = 35,226
    // becomes 3 × 11,741 = 35,223.
    EXPECT_EQ(data.size(), 35223u);
    ASSERT_EQ(TecrisRecordCount(data), 3u);
    for (size_t k = 0; k < 3; ++k) {
        // Records are views into data, not copies, so data must outlive them and stay unchanged
        // while they are used.
        EXPECT_EQ(TecrisRecord(data, k).data() - data.data(), ptrdiff_t(k * 11741));
        EXPECT_EQ(TecrisFieldText(TecrisRecord(data, k), tecris::ListNumber)[0], L'0' + k);
    }
    // Ctrl-Z ends the data.
    WriteBytes(path, bytes.substr(0, 11742) + "\x1A" + bytes.substr(11742));
    ASSERT_TRUE(ReadTextModeFile(path.c_str(), data));
    EXPECT_EQ(TecrisRecordCount(data), 1u);
    EXPECT_FALSE(ReadTextModeFile((dir / L"none.fd").c_str(), data));
}

TEST(TecrisFile, ShortLastRecordAndNulByte)
{
    std::string data = TecrisRecordBytes({}).substr(0, 11741);
    // 11,741 + 8,259 = 20,000 bytes, so the second record is incomplete, but it still counts.
    data += std::string(8259, 'x');
    ASSERT_EQ(data.size(), 20000u);
    ASSERT_EQ(TecrisRecordCount(data), 2u);
    std::string_view second = TecrisRecord(data, 1);
    EXPECT_EQ(second.size(), 8259u);
    EXPECT_EQ(TecrisFieldText(second, {8259, 5}), L"");
    // The field asks for 10 bytes at 8,255 but the record ends at 8,259, so four are left.
    EXPECT_EQ(TecrisFieldText(second, {8255, 10}), L"xxxx");
    EXPECT_EQ(TecrisRecord(data, 2).size(), 0u);

    std::string rec = TecrisRecordBytes({{270, std::wstring(70, L'A')}, {573, L"13101"}});
    // The NUL lies 30 bytes into the name at 270. It ends the whole record, not just that field,
    // so the address code at 573 comes out empty.
    rec[300] = '\0';
    EXPECT_EQ(TecrisFieldText(rec, tecris::OrdererName), std::wstring(30, L'A'));
    EXPECT_EQ(TecrisFieldText(rec, tecris::AddressCode), L"");
}

TEST(TecrisFile, FieldsConvertFromShiftJis)
{
    std::string rec = TecrisRecordBytes({{102, L"道路設計業務"}, {578, L"東京都千代田区"}});
    EXPECT_EQ(TrimTrailingSpace(TecrisFieldText(rec, tecris::Name)), L"道路設計業務");
    EXPECT_EQ(TrimTrailingSpace(TecrisFieldText(rec, tecris::Address)), L"東京都千代田区");
    // A double-byte character cut by the field's end is dropped, not garbled.
    std::string cut = Sjis(L"ab道");
    // The size includes room for a terminator: 4 leaves three bytes, which would split 道, and 5
    // takes in all four.
    EXPECT_EQ(ConvertAnsiField(cut, 4), L"ab");
    EXPECT_EQ(ConvertAnsiField(cut, 5), L"ab道");
    EXPECT_EQ(TrimTrailingSpace(L"名\x3000 \t\r\n"), L"名");
    EXPECT_EQ(TrimTrailingSpace(L" 名"), L" 名");
}

TEST(CorinsFile, RegistrationLinesAndFields)
{
    struct Case { int commas; bool registration; } cases[] = {{63, false}, {64, true}, {70, true}};
    for (auto &c : cases) {
        // The fixture puts a comma after every field and counts from 0, so a last field of 63
        // gives 64 commas, the least that makes a registration line.
        std::string b = CorinsLineBytes({{2, L"工事"}}, c.commas - 1);
        std::wstring line = ConvertAnsiField(b.substr(0, b.size() - 2), b.size());
        EXPECT_EQ(CorinsCommaCount(line) >= kCorinsRegistrationCommas, c.registration) << c.commas;
    }
    std::wstring line = L"f0,f1,,f3";
    EXPECT_EQ(CorinsField(line, 0), L"f0");
    EXPECT_EQ(CorinsField(line, 1), L"f1");
    EXPECT_EQ(CorinsField(line, 2), L"");
    EXPECT_EQ(CorinsField(line, 3), L"");   // no comma follows it
    EXPECT_EQ(CorinsField(line, 9), L"");
    // Exactly 64 commas: field 64 has no comma after it.
    std::string b = CorinsLineBytes({{64, L"Z"}}, 63);
    std::wstring l64 = ConvertAnsiField(b, b.size() + 1);
    EXPECT_EQ(CorinsField(l64, 64), L"");
}

TEST(CorinsFile, LongLinesGoOnAsTheNextLine)
{
    std::string data = "h1\nh2\n";
    // A line is cut after 11,741 characters and the rest, "bc", becomes a line of its own.
    data.append(11741, 'a');
    data += "bc\nlast";
    std::vector<std::string> lines = CorinsLines(data);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].size(), 11741u);
    EXPECT_EQ(lines[3], "bc");
    EXPECT_EQ(lines[4], "last");
    // With its line break this line is exactly 11,741 characters long, so it fits and no empty
    // line follows it.
    std::string exact(11740, 'a');
    exact += "\nx";
    EXPECT_EQ(CorinsLines(exact).size(), 2u);
}

} // namespace
