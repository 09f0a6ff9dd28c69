// Export decoration of the libraries' plain-function interfaces. Every export is extern "C"
// so that programs can also bind it by name with GetProcAddress.
#pragma once

#ifdef CALDRIX_BUILD
#define CALDRIX_API extern "C" __declspec(dllexport)
#else
#define CALDRIX_API extern "C"
#endif
