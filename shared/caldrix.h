// Exports of CALDRIX.DLL, by family. Every deliverable that calls the library includes this.
#pragma once
#include "shared/export.h"
#include "shared/caldrix/zedir.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/photodb.h"
