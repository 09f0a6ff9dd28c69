// Every dialog template of the program folder's programs and libraries, as the resource
// compiler wrote it (its default styles included): no radio button stands alone in its group.
// A control with WS_GROUP between the buttons of one choice (a label gets WS_GROUP by default)
// splits the choice: a click or Space on a button past it checks that button without clearing
// the others, and the dialog's own handling then checks the first again.
#include <gtest/gtest.h>
#include <windows.h>
#include "shared/testing/program_folder.h"
#include <functional>
#include <string>
#include <vector>

namespace {

// One control of a template, in template order. `cls` holds either a class name or "#" and four
// hex digits for a predefined class, the form SzOrOrd gives.
struct Item {
    DWORD style = 0;
    DWORD id = 0;
    std::wstring cls, text;
    bool radio() const
    {
        // The button kind is a number in the low four bits, not a set of flags, so it is masked
        // out and compared whole: 0x40020009 (WS_CHILD, WS_GROUP, kind 9) gives 9,
        // BS_AUTORADIOBUTTON.
        const DWORD type = style & BS_TYPEMASK;
        return (cls == L"#0080" || _wcsicmp(cls.c_str(), L"Button") == 0) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
    }
};

// Reads a dialog template (old or extended form); false when it is cut short.
class TemplateReader {
public:
    // Keeps only the pointer, so the `n` bytes must outlive the reader. `at_` starts at 0 and
    // moves on through the template, so one reader serves one Read.
    TemplateReader(const BYTE *p, size_t n) : p_(p), n_(n) {}
    // Appends the controls to `items` as it goes; after false the list may hold those read before
    // the cut.
    bool Read(std::vector<Item> &items)
    {
        WORD ver = 0, sig = 0;
        // Looks at both words without moving on: in the old form these same four bytes are the
        // style, which is then read from offset 0.
        if (!Peek(ver, 0) || !Peek(sig, 2)) return false;
        const bool ex = ver == 1 && sig == 0xFFFF;
        DWORD style = 0;
        WORD count = 0;
        if (ex) {
            at_ = 4 + 4 + 4;  // version and signature, help id, extended style
            if (!Dword(style) || !Word(count)) return false;
        } else {
            DWORD exStyle = 0;
            if (!Dword(style) || !Dword(exStyle) || !Word(count)) return false;
        }
        // Skips are not checked here; one that passes the end makes the next read fail.
        at_ += 8;  // position and size
        std::wstring ignored;
        if (!SzOrOrd(ignored) || !SzOrOrd(ignored) || !Sz(ignored)) return false;  // menu, class, caption
        if (style & (DS_SETFONT | DS_SHELLFONT)) {
            at_ += ex ? 6 : 2;  // size (with weight, italic and character set)
            if (!Sz(ignored)) return false;
        }
        for (WORD i = 0; i < count; ++i) {
            // Each control starts on a four-byte boundary counted from the template's start, while
            // the strings and extra data before it may end anywhere.
            Align();
            Item it;
            DWORD exStyle = 0, help = 0;
            // The two forms order the fields differently: the extended one has the help id first,
            // the style after the extended style and a 32-bit id; the old one starts with the
            // style and has a 16-bit id.
            if (ex) {
                if (!Dword(help) || !Dword(exStyle) || !Dword(it.style)) return false;
                at_ += 8;
                if (!Dword(it.id)) return false;
            } else {
                WORD id = 0;
                if (!Dword(it.style) || !Dword(exStyle)) return false;
                at_ += 8;
                if (!Word(id)) return false;
                it.id = id;
            }
            WORD extra = 0;
            if (!SzOrOrd(it.cls) || !SzOrOrd(it.text) || !Word(extra)) return false;
            at_ += extra;
            items.push_back(it);
        }
        // Catches extra data of the last control that runs past the end, as no read follows it.
        return at_ <= n_;
    }

private:
    // Every read comes through here, so this is the one bounds check. The copy by memcpy also
    // allows for 32-bit values at odd word offsets.
    template <class T> bool Peek(T &v, size_t at) const
    {
        if (at + sizeof v > n_) return false;
        memcpy(&v, p_ + at, sizeof v);
        return true;
    }
    // The position moves only when the read succeeded.
    bool Word(WORD &v) { return Peek(v, at_) && (at_ += 2, true); }
    bool Dword(DWORD &v) { return Peek(v, at_) && (at_ += 4, true); }
    // Rounds up to a multiple of four: 45 becomes 48, 48 stays.
    void Align() { at_ = (at_ + 3) & ~size_t(3); }
    // Reads up to and past the terminating zero; a text with no zero before the end of the data
    // fails.
    bool Sz(std::wstring &s)
    {
        s.clear();
        for (WORD c = 0;;) {
            if (!Word(c)) return false;
            if (!c) return true;
            s += wchar_t(c);
        }
    }
    // A first word of 0xFFFF means that a number follows, as 0x0080 for "#0080". Otherwise that
    // word is the text's first character, or its terminator, and is left for Sz to read.
    bool SzOrOrd(std::wstring &s)
    {
        WORD first = 0;
        if (!Peek(first, at_)) return false;
        if (first == 0xFFFF) {
            WORD ord = 0;
            at_ += 2;
            if (!Word(ord)) return false;
            wchar_t buf[8];
            swprintf(buf, 8, L"#%04X", ord);
            s = buf;
            return true;
        }
        return Sz(s);
    }
    const BYTE *p_;
    size_t n_, at_ = 0;
};

std::string Utf8(const std::wstring &w)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// The radio buttons that stand alone in their group, as text for the failure message.
std::vector<std::string> LoneRadioButtons(const std::vector<Item> &items)
{
    std::vector<std::string> found;
    size_t start = 0;
    // Judges the controls from `start` up to but not including `end`. `lone` is the last radio
    // button met, which is the only one when the count is 1.
    auto close = [&](size_t end) {
        int radios = 0;
        const Item *lone = nullptr;
        for (size_t i = start; i < end; ++i)
            if (items[i].radio()) ++radios, lone = &items[i];
        if (radios == 1) {
            const Item &leader = items[start];
            found.push_back("radio button " + std::to_string(int(lone->id)) + " \"" + Utf8(lone->text) +
                            "\" alone in the group that control " + std::to_string(int(leader.id)) + " \"" +
                            Utf8(leader.text) + "\" begins");
        }
    };
    // A control with WS_GROUP ends the group before it and begins the next. The first control
    // begins a group whatever its style, and the last group has no successor to end it, so it is
    // closed after the loop.
    for (size_t i = 0; i < items.size(); ++i)
        if (i > 0 && (items[i].style & WS_GROUP)) {
            close(i);
            start = i;
        }
    if (!items.empty()) close(items.size());
    return found;
}

// Calls `f` for each file under `dir`, subfolders included, whose extension is in the list, in
// either case. A folder that cannot be listed gives no calls.
void ForEachBinary(const std::wstring &dir, const std::function<void(const std::wstring &)> &f)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = fd.cFileName, path = dir + L"\\" + name;
        // Without this the walk would enter the same folder again and again.
        if (name == L"." || name == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ForEachBinary(path, f);
            continue;
        }
        const size_t dot = name.find_last_of(L'.');
        const std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot);
        for (const wchar_t *e : {L".exe", L".dll", L".bin", L".gpt", L".plg"})
            if (_wcsicmp(ext.c_str(), e) == 0) f(path);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// What OneDialog needs for one binary: `lines` is the list shared by all binaries, `dialogs`
// counts this binary's templates that were read whole.
struct Found {
    std::wstring file;
    std::vector<std::string> *lines;
    int dialogs = 0;
};

// Returns TRUE even for a dialog it cannot read, so that the enumeration goes on to the others;
// the trouble becomes a line in the list.
BOOL CALLBACK OneDialog(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param)
{
    Found &f = *reinterpret_cast<Found *>(param);
    HRSRC res = FindResourceW(module, name, type);
    HGLOBAL mem = res ? LoadResource(module, res) : nullptr;
    const BYTE *p = mem ? static_cast<const BYTE *>(LockResource(mem)) : nullptr;
    // A resource name may be a number carried in the pointer itself, which must not be read as a
    // string.
    const std::string dialog = IS_INTRESOURCE(name) ? std::to_string(UINT(ULONG_PTR(name))) : Utf8(name);
    const std::string where = Utf8(f.file) + " dialog " + dialog + ": ";
    if (!p) {
        f.lines->push_back(where + "cannot be read");
        return TRUE;
    }
    std::vector<Item> items;
    if (!TemplateReader(p, SizeofResource(module, res)).Read(items)) {
        f.lines->push_back(where + "its template is cut short");
        return TRUE;
    }
    ++f.dialogs;
    for (const std::string &l : LoneRadioButtons(items)) f.lines->push_back(where + l);
    return TRUE;
}

TEST(DialogResources, NoRadioButtonStandsAloneInItsGroup)
{
    std::vector<std::string> faults;
    int binaries = 0, dialogs = 0;
    ForEachBinary(testing_util::ProgramDir(), [&](const std::wstring &path) {
        // Mapped as data, so none of the binary's code runs and its own imports are not loaded.
        HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (!m) return;
        ++binaries;
        // Cuts off the folder and the backslash ForEachBinary put after it, leaving the path
        // relative to the program folder.
        Found f{path.substr(testing_util::ProgramDir().size() + 1), &faults};
        EnumResourceNamesW(m, RT_DIALOG, OneDialog, LONG_PTR(&f));
        dialogs += f.dialogs;
        FreeLibrary(m);
    });
    // Without these minimums an empty folder, or binaries that all fail to load, would pass with
    // no faults found.
    EXPECT_GT(binaries, 10);
    EXPECT_GT(dialogs, 50);
    for (const std::string &l : faults) ADD_FAILURE() << l;
}

// The reader and the rule on two templates made here: one choice split by a label, one whole.
TEST(DialogResources, ALabelBetweenTheButtonsOfAChoiceIsFound)
{
    auto item = [](DWORD style, DWORD id, const wchar_t *cls) {
        Item i;
        i.style = style;
        i.id = id;
        i.cls = cls;
        return i;
    };
    const DWORD radio = WS_CHILD | BS_AUTORADIOBUTTON;
    // Groups are {1}, {2, 3, 4} and {5, 6}: the label takes button 4 away from button 1, so both
    // stand alone, while 5 and 6 are a sound pair.
    std::vector<Item> split = {item(radio | WS_GROUP, 1, L"#0080"), item(WS_CHILD | WS_GROUP | SS_LEFT, 2, L"#0082"),
                               item(WS_CHILD | WS_TABSTOP, 3, L"#0081"), item(radio, 4, L"#0080"),
                               item(radio | WS_GROUP, 5, L"#0080"), item(radio, 6, L"#0080")};
    EXPECT_EQ(LoneRadioButtons(split).size(), 2u);
    // With the label moved behind button 4 the groups are {1, 4}, {2, 3} and {5, 6}; one without
    // radio buttons is no fault.
    std::vector<Item> whole = {item(radio | WS_GROUP, 1, L"#0080"), item(radio, 4, L"#0080"),
                               item(WS_CHILD | WS_GROUP | SS_LEFT, 2, L"#0082"), item(WS_CHILD | WS_TABSTOP, 3, L"#0081"),
                               item(radio | WS_GROUP, 5, L"#0080"), item(radio, 6, L"#0080")};
    EXPECT_TRUE(LoneRadioButtons(whole).empty());
}

} // namespace
