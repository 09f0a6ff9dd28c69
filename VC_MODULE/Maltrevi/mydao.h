// CMYDAO: read-only access to the master-code database "Code.mdb". One method per list or
// lookup of the selection dialogs. Each opens the database, runs one statement with its codes
// bound as parameters, and closes it again; nothing stays open between calls. A failure is
// logged and answered with false, never with a message.
#pragma once
#include <string>
#include <vector>

// The folder that holds "Code.mdb", set by every export; empty until the first call.
extern std::wstring g_strDBFullPath;

using CodeList = std::vector<std::wstring>;

// "code：name" (full-width colon).
std::wstring makeCodeName(const std::wstring &code, const std::wstring &name);
// Splits at the first full-width colon; without one, code and name stay as they were.
void splitCodeName(const std::wstring &item, std::wstring &code, std::wstring &name);

// One list or lookup of Code.mdb: its table (and the table of the 2016 editions that plan
// flags 511, 521 and 531 read), the filter columns, the order, the two columns read.
struct CodeQuery {
    const wchar_t *method;
    const wchar_t *label;
    const wchar_t *table;
    const wchar_t *tableH2803; // null: the table serves every plan flag
    const wchar_t *filters[4];
    const wchar_t *order;      // null: the database's order
    const wchar_t *codeColumn; // null: the name column alone makes the item
    const wchar_t *nameColumn;
    size_t logChars = 511; // how much of the statement the log keeps
};

class CMYDAO {
public:
    CMYDAO();

    bool getGyomuKeyBunya(CodeList &out, int typeCode);
    bool getGyomuKeyDaiBunrui(std::wstring bunya, CodeList &out);
    bool getGyomuKeyChuBunrui(std::wstring bunya, std::wstring dai, CodeList &out);
    bool getGyomuKeyword(std::wstring bunya, std::wstring dai, std::wstring chu, CodeList &out);
    bool getGyomuKeyword(std::wstring bunya, CodeList &out); // bare keywords of the 2016 editions
    bool getKousyu(CodeList &out);
    bool getKouhou(std::wstring kousyu, CodeList &out);
    bool getKoujibunya(CodeList &out);
    bool getKoujigyousyu(CodeList &out);
    bool getDiaibunrui(CodeList &out);
    bool getTyuubunrui(std::wstring dai, CodeList &out);
    bool getSyoubunrui(std::wstring dai, std::wstring chu, CodeList &out);
    bool getKomabunrui(std::wstring dai, std::wstring chu, std::wstring syo, CodeList &out);
    bool getCorins(std::wstring dai, std::wstring chu, std::wstring syo, std::wstring sai, std::wstring &kikanCode);
    bool getJyusyo_Ken(CodeList &out);
    bool getJyusyo_Shi(std::wstring ken, CodeList &out);
    bool getJyusyo_CodeName(std::wstring ken, std::wstring shi, std::wstring &code, std::wstring &name);
    bool getTAISIXYOUSUIKEI_KUBUN(CodeList &out);
    bool getTAISIXYOUSUIKEI_SYUBETU(std::wstring kubun, CodeList &out);
    bool getTAISIXYOUSUIKEI_ROSEN(std::wstring kubun, std::wstring syurui, CodeList &out);
    bool getTAISIXYOUSUIKEI_Suikeirosen(std::wstring kubun, std::wstring syurui, std::wstring syousai,
                                        std::wstring &code, std::wstring &name);
    bool getGyomuBunyaBumon(CodeList &out, int typeCode);
    bool getGyomuBunyaSyousai(std::wstring bumon, CodeList &out, int typeCode);
    bool getGyomuBunyaDankai(std::wstring bumon, std::wstring syousai, CodeList &out, int typeCode);
    bool getGyomuBunyaNaiyou(std::wstring bumon, std::wstring syousai, std::wstring dankai, CodeList &out,
                             int typeCode);
    bool getGyomuBunyaNaiyou(std::wstring bumon, std::wstring syousai, std::wstring dankai, std::wstring naiyou,
                             std::wstring &bunyaCode, int typeCode);

    // Points path at g_strDBFullPath\Code.mdb (when the folder is set) and tells whether it exists.
    bool IsFileExist(std::wstring &path);
    // Opens and closes Code.mdb once, when it is there.
    void findDB();

    std::wstring strDBPath;
    std::wstring strSQL;

private:
    bool RunList(const CodeQuery &q, const std::vector<std::wstring> &codes, int typeCode, CodeList &out);
    // The first row's columns into the out texts; false (outs untouched) when there is none.
    bool RunLookup(const CodeQuery &q, const std::vector<std::wstring> &codes, int typeCode,
                   const wchar_t *col1, std::wstring *out1, const wchar_t *col2, std::wstring *out2);
    std::wstring Statement(const CodeQuery &q, size_t filterCount, int typeCode) const;
};

// True for the plan flags whose business lists come from the 2016 tables.
bool UsesH2803Tables(int planFlag);
