// Exports of CALDRIX.DLL, by family. Every deliverable that calls the library includes this.
#pragma once
#include "shared/export.h"
#if __has_include("shared/caldrix/zedir.h")
#include "shared/caldrix/zedir.h"
#endif
#if __has_include("shared/caldrix/records_util.h")
#include "shared/caldrix/records_util.h"
#endif
#if __has_include("shared/caldrix/photodb.h")
#include "shared/caldrix/photodb.h"
#endif
