#include "construction/delivery_out/common/delivery_session.h"
#include "construction/records/fileutil_media.h"

namespace {
DeliverySession g_session;
}

DeliverySession &CurrentDeliverySession() { return g_session; }

void BeginDeliverySession()
{
    g_session = DeliverySession{};
    ResetCopyFolderToMedia();
}
