// The code-selection dialogs, each a list of queries of CMYDAO over the frame CSelectDlg.
#pragma once
#include "select_dlg.h"

// One list: work types, construction fields, construction industries.
class CSingleListDlg : public CSelectDlg {
public:
    using Query = bool (CMYDAO::*)(CodeList &);
    CSingleListDlg(UINT templateId, const wchar_t *caption, Query query, HWND parent, HINSTANCE resources)
        : CSelectDlg(templateId, caption, 1, parent, resources), m_query(query) {}

protected:
    void QueryFirst(CodeList &rows) override { (m_pDao->*m_query)(rows); }
    void QueryNext(int, CodeList &) override {}

private:
    Query m_query;
};

class CKOUSYUDIALOG : public CSingleListDlg {
public:
    CKOUSYUDIALOG(HWND parent, HINSTANCE res);
};
class CKOUJIBUNYADIALOG : public CSingleListDlg {
public:
    CKOUJIBUNYADIALOG(HWND parent, HINSTANCE res);
};
class CKOUJIGYOUSYUDIALOG : public CSingleListDlg {
public:
    CKOUJIGYOUSYUDIALOG(HWND parent, HINSTANCE res);
};

// Work type, then its methods and models.
class CKOUHOUDIALOG : public CSelectDlg {
public:
    CKOUHOUDIALOG(HWND parent, HINSTANCE res);

protected:
    void QueryFirst(CodeList &rows) override;
    void QueryNext(int level, CodeList &rows) override;
};

// Prefecture, then city; the address code and name of the city are looked up on confirmation.
class CJYUSYODIALOG : public CSelectDlg {
public:
    CJYUSYODIALOG(HWND parent, HINSTANCE res);
    std::wstring m_strAddressCode, m_strAddressName;

protected:
    void QueryFirst(CodeList &rows) override;
    void QueryNext(int level, CodeList &rows) override;
    bool Lookup() override;
};

// Division, detailed division, stage, content; the business-field code of the path is looked up.
class CGYOUMUBUNYADIALOG : public CSelectDlg {
public:
    CGYOUMUBUNYADIALOG(HWND parent, HINSTANCE res);
    std::wstring m_strBunyaCode;

protected:
    void QueryFirst(CodeList &rows) override;
    void QueryNext(int level, CodeList &rows) override;
    bool Lookup() override;
};

// Field, large class, middle class, keyword.
class CGYOUMUKEYDIALOG : public CSelectDlg {
public:
    CGYOUMUKEYDIALOG(HWND parent, HINSTANCE res);

protected:
    void QueryFirst(CodeList &rows) override;
    void QueryNext(int level, CodeList &rows) override;
};

// Plan flags 511, 521, 531: field names alone, then the field's bare keywords.
class CGYOUMUKEYWORDDIALOG : public CSelectDlg {
public:
    CGYOUMUKEYWORDDIALOG(HWND parent, HINSTANCE res);
    std::wstring m_strPresetCode; // preset by the export, never returned
    std::wstring m_strKeyword; // the chosen keyword

protected:
    BOOL OnInitDialog() override;
    void QueryFirst(CodeList &) override {}
    void QueryNext(int, CodeList &) override {}
    void OnNarrowingChoice(int k) override;
    void Confirm(int index) override;

private:
    CodeList m_fields; // the field entries as the database gave them
};

// Ordering organisation: large, middle, small and detail classes; the organisation code is looked up.
class CHAXTUTYUUSYADIALOG : public CSelectDlg {
public:
    CHAXTUTYUUSYADIALOG(HWND parent, HINSTANCE res);
    std::wstring m_strKikanCode;

protected:
    void QueryFirst(CodeList &rows) override;
    void QueryNext(int level, CodeList &rows) override;
    bool Lookup() override;
    void EmptyList(int k) override { EmptyByDeleting(m_list[k]); }
};

// Target water system or route: division, kind, detail; its code and name are looked up.
class CTAISIXYOUSUIKEIDIALOG : public CSelectDlg {
public:
    CTAISIXYOUSUIKEIDIALOG(HWND parent, HINSTANCE res);
    std::wstring m_strSuikeiCode, m_strSuikeiName;

protected:
    void QueryFirst(CodeList &rows) override;
    void QueryNext(int level, CodeList &rows) override;
    bool Lookup() override;
    void EmptyList(int k) override { EmptyByDeleting(m_list[k]); }
};
