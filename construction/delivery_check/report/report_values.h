// Field values of the databases the report reads (the photo database, the support tool's).
#pragma once
#include <oaidl.h>
#include <string>

// Text as stored; numbers in decimal; null and other kinds empty.
std::wstring ReportVariantText(const VARIANT &v);
// A number, or decimal text read as a number; anything else 0.
long long ReportVariantInteger(const VARIANT &v);
