// Exports of CALDRIX.DLL, by family. Every deliverable that calls the library includes this.
#pragma once
#include "shared/export.h"
#include "shared/caldrix/zedir.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/delivery_xml.h"
#include "shared/caldrix/delivery_media.h"
#include "shared/caldrix/delivery_others.h"
#include "shared/caldrix/delivery_tree.h"
#include "shared/caldrix/delivery_check.h"
#include "shared/caldrix/delivery_import.h"
