#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/quillout_tables.h"

CWizSheet::CWizSheet(QuilloutState &s) : CPropertySheet(L"", nullptr, true)
{
    m_pages.push_back(std::make_unique<CDialog0A>(s));
    switch (PageOrderOf(s.m_nStandard)) {
    case ORDER_BUILDING:
        m_pages.push_back(std::make_unique<CDialog1>(s));
        break;
    case ORDER_INDEX_FILE:
        m_pages.push_back(std::make_unique<CDialog1B>(s));
        m_pages.push_back(std::make_unique<CDialog2>(s));
        m_pages.push_back(std::make_unique<CDialog3>(s));
        break;
    case ORDER_OTHER:
        m_pages.push_back(std::make_unique<CDialog1A>(s));
        m_pages.push_back(std::make_unique<CDialog2>(s));
        m_pages.push_back(std::make_unique<CDialog3>(s));
        break;
    }
    m_pages.push_back(std::make_unique<CDialog4>(s));
    m_pages.push_back(std::make_unique<CDialog9>(s));
    for (auto &p : m_pages) AddPage(p.get());
}
