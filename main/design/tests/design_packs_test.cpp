// The design pack resolver: the choice, the default design, the fixed name and the search
// pattern in their order, the write-back of a fallback, and choices that leave the program folder.
#include <gtest/gtest.h>
#include "main/design/design_packs.h"
#include "design_fixture.h"

using namespace designtest;

namespace {

// One row is one run in a fresh program folder: the files are made, the choice is stored, and then
// both the path found and the choice left behind are compared.
struct ResolveCase {
    const char *what;
    DESIGN_KIND kind;
    const wchar_t *key;          // the stored choice ("" none)
    const wchar_t *files;        // files of the program folder, ';' between them
    const wchar_t *expected;     // relative to the program folder, "" when nothing is found
    const wchar_t *keyAfter;     // the choice after resolving
};

// Kinds differ when the chosen pack is gone. An album pack goes straight to the fixed name, which
// is written back, even if a default design is there; a print composer pack takes the default
// design first, and its stored choice stays GONE.GPT. In these rows a fallback to DEFDESIGN\0
// leaves the key alone, while one to the fixed name or the pattern replaces it.
const ResolveCase kResolve[] = {
    {"a total design's member", DESIGN_ALBUM, L"DEFDESIGN\\1\\RESABM.GPT",
     L"DEFDESIGN\\1\\RESABM.GPT;DEFDESIGN\\0\\RESABM_STD.GPT;RESABM.GPT", L"DEFDESIGN\\1\\RESABM.GPT",
     L"DEFDESIGN\\1\\RESABM.GPT"},
    {"no choice: the default design, not written as a choice", DESIGN_ALBUM, L"",
     L"DEFDESIGN\\0\\RESABM_STD.GPT;RESABM.GPT", L"DEFDESIGN\\0\\RESABM_STD.GPT", L""},
    {"a chosen pack gone: the fixed name, written back", DESIGN_ALBUM, L"GONE.GPT",
     L"DEFDESIGN\\0\\RESABM_STD.GPT;RESABM.GPT;resabm_blue.gpt", L"RESABM.GPT", L"RESABM.GPT"},
    {"no fixed name: the search pattern", DESIGN_ALBUM, L"GONE.GPT", L"resabm_blue.gpt", L"resabm_blue.gpt",
     L"resabm_blue.gpt"},
    {"nothing at all", DESIGN_ALBUM, L"", L"", L"", L""},
    {"key-or-missing: a pack gone falls back to the default design first", DESIGN_PC, L"GONE.GPT",
     L"DEFDESIGN\\0\\RESPC_STD.GPT;RESPC.GPT", L"DEFDESIGN\\0\\RESPC_STD.GPT", L"GONE.GPT"},
    {"key-or-missing without a default design", DESIGN_PC, L"GONE.GPT", L"respc2.gpt", L"respc2.gpt", L"respc2.gpt"},
    {"a choice climbing out of the program folder is a pack gone", DESIGN_WIZARD, L"..\\outside\\RESWIZ.GPT",
     L"..\\outside\\RESWIZ.GPT;RESWIZ.GPT", L"RESWIZ.GPT", L"RESWIZ.GPT"},
    {"an absolute choice is a pack gone", DESIGN_MS, L"C:\\windows\\RESMS.GPT", L"DEFDESIGN\\0\\RESMS.GPT",
     L"DEFDESIGN\\0\\RESMS.GPT", L"C:\\windows\\RESMS.GPT"},
    {"the bookend has no fixed name", DESIGN_BOOKEND, L"", L"bookend.abk;bookend2.bmp", L"bookend.abk", L"bookend.abk"},
    {"the registration wizard's pack by its key", DESIGN_KJWIZARD, L"reskjwiz_b.gpt",
     L"reskjwiz_b.gpt;RESKJWIZ.GPT", L"reskjwiz_b.gpt", L"reskjwiz_b.gpt"},
};

} // namespace

TEST(DesignPacks, TheResolverTakesTheChoiceTheDefaultDesignTheFixedNameThenThePattern)
{
    for (const ResolveCase &c : kResolve) {
        ProgramFolder prog(L"resolve");
        std::wstring list = c.files;
        // Cuts the list at its semicolons: for "a;b" it touches "a" from 0 to 1, then "b" from 2
        // to the end. An empty list makes no file. A name starting with "..\" lands beside the
        // program folder but inside the scratch root, so that file does exist and must be refused
        // for its path.
        for (size_t at = 0; at < list.size();) {
            size_t end = list.find(L';', at);
            if (end == std::wstring::npos) end = list.size();
            prog.Touch(list.substr(at, end - at));
            at = end + 1;
        }
        // An empty choice removes the key, so those rows have no choice stored rather than an
        // empty one.
        prog.SetKey(GetDesignFamily(c.kind).key, c.key);
        // Starts as "x" so that the rows without a result prove the resolver empties the buffer
        // when it returns false.
        wchar_t out[MAX_PATH] = L"x";
        const BOOL found = ResolveDesignFile(c.kind, out);
        EXPECT_EQ(found != 0, c.expected[0] != 0) << c.what;
        EXPECT_EQ(std::wstring(out), c.expected[0] ? prog.Path(c.expected) : std::wstring()) << c.what;
        EXPECT_EQ(prog.Key(GetDesignFamily(c.kind).key), c.keyAfter) << c.what;
    }
}

TEST(DesignPacks, AChoiceIsKeptRelativeToTheProgramFolderOnly)
{
    ProgramFolder prog(L"choice");
    // The full path goes in and the part after the program folder is stored.
    SaveDesignChoice(DESIGN_ALBUM, prog.Path(L"DEFDESIGN\\2\\RESABM.GPT").c_str());
    EXPECT_EQ(prog.Key(L"abmres"), L"DEFDESIGN\\2\\RESABM.GPT");
    // A refused path must leave the earlier choice standing, not clear it.
    SaveDesignChoice(DESIGN_ALBUM, L"C:\\elsewhere\\RESABM.GPT");
    EXPECT_EQ(prog.Key(L"abmres"), L"DEFDESIGN\\2\\RESABM.GPT") << "a path outside is not kept";
    // The path begins with "<scratch>\progx\", so comparing the first characters alone would take
    // it for the program folder; the match has to end at a backslash.
    SaveDesignChoice(DESIGN_ALBUM, (prog.prog + L"x\\RESABM.GPT").c_str());
    EXPECT_EQ(prog.Key(L"abmres"), L"DEFDESIGN\\2\\RESABM.GPT") << "a folder that only begins like it";
}
