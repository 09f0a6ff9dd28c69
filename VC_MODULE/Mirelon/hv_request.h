// What the service's two requests have in common: the library's identity, the service address,
// the identity fields and User-Agent text of a request, the form body and the reader of the
// tagged answers.
#pragma once
#include <windows.h>
#include <string>

// The library's module (the resources, strings and version), set when the library loads; the
// program's own module when the library's code is linked into a program.
HINSTANCE HvModule();
void SetHvModule(HINSTANCE module);

// The module name and the "ProductVersion" of the library's version resource, read once.
struct CHvModuleInfo {
    std::string name;
    std::string productVersion;
    static const CHvModuleInfo &Get();
    static CHvModuleInfo Read(HINSTANCE module);
};

// The library's settings file "pinf.dat" beside the running program: sections in brackets,
// key=value lines, "#" comments, values optionally in double quotes. Read whole on first use.
class CHvSettings {
public:
    static const CHvSettings &Get();
    static void Reload();  // reads the file again (the tests change it between cases)
    void Parse(const std::string &text);
    std::string Value(const char *section, const char *key, const char *fallback = "") const;

private:
    struct Entry {
        std::string section, key, value;
    };
    std::vector<Entry> m_entries;
};

// "pinf.dat" in the folder of the running program.
std::string HvSettingsPath();

// The address of an operation of the service ("GetInfo", "GetUpdate"): the service address of
// the settings file ([Service] URL, by default the maker's service) with "/v1.0/?file=" and
// the operation.
std::string ServiceAddress(const char *operation);

// "%02d%02d%02d%02d" of the four numbers of a version text.
std::string MakePvers(const char *version);

// A form value: letters, digits and "-_.~" as they are, a space as "+", everything else as
// "%XX", so that no value can add a field of its own.
std::string FormEncode(const std::string &value);

// The administrator id and password under HKCU "Software\Helvaros\Praxent": kept protected by
// the system's data protection for the user ("adminid", "adminpass" as binary values); a value
// still stored as plain text is read and replaced by its protected form.
std::string ReadAdminValue(const char *name);
bool WriteAdminValue(const char *name, const std::string &value);

class CHvRequest {
public:
    CHvRequest(const char *productCode, const char *version);
    virtual ~CHvRequest() = default;
    const std::string &UserAgent() const { return m_userAgent; }
    const std::string &Pcode() const { return m_pcode; }
    const std::string &Pvers() const { return m_pvers; }
    // "pcode=...&pvers=...", then "&no=<no>" when withNo, then "&adminid=...&adminpass=...".
    std::string FormBody(bool withNo, long no) const;

protected:
    std::string m_pcode, m_pvers, m_userAgent;
};

// Reads the values of a tagged answer: <name>value</name>, elements within elements.
class CHvTagReader {
public:
    explicit CHvTagReader(std::string answer) : m_answer(std::move(answer)) {}
    std::string Value(const std::string &name, int index) const { return Value(name, index, m_answer); }
    static std::string Value(const std::string &name, int index, const std::string &text);
    std::string NestedValue(const std::string &outer, int outerIndex, const std::string &inner, int innerIndex) const;
    int Count(const std::string &name) const;
    // The answer's result is "0".
    bool IsSuccess() const;
    const std::string &Answer() const { return m_answer; }

private:
    std::string m_answer;
};
