// Field values of the databases the report reads.
#include "construction/delivery_check/report/report_values.h"
#include <oleauto.h>
#include <cstdio>
#include <cwchar>

std::wstring ReportVariantText(const VARIANT &v)
{
    switch (v.vt) {
    case VT_BSTR: return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
    case VT_I4: return std::to_wstring(v.lVal);
    case VT_I8: return std::to_wstring(v.llVal);
    case VT_I2: return std::to_wstring(v.iVal);
    case VT_R8: {
        wchar_t buf[64];
        swprintf(buf, 64, L"%.15g", v.dblVal);
        return buf;
    }
    default: return std::wstring();
    }
}

long long ReportVariantInteger(const VARIANT &v)
{
    switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_I8: return v.llVal;
    case VT_I2: return v.iVal;
    case VT_R8: return (long long)v.dblVal;
    case VT_BSTR: return v.bstrVal ? wcstoll(v.bstrVal, nullptr, 10) : 0;
    default: return 0;
    }
}
