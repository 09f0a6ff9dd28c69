/*
 * Keeps the process-wide session and answers placeholder questions from its notes, which
 * BeginDeliverySession empties.
 */
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/records/fileutil_media.h"
#include "platform/Corvell/image_checks.h"

namespace {
DeliverySession g_session;
}

DeliverySession &CurrentDeliverySession() { return g_session; }

void BeginDeliverySession()
{
    g_session = DeliverySession{};
    ResetCopyFolderToMedia();
}

bool IsPlaceholderPhoto(const std::wstring &path)
{
    auto &known = g_session.placeholders;
    const auto found = known.find(path);
    // A noted false is an answer too, so ordinary photos are not examined again either.
    if (found != known.end()) return found->second;
    const bool reserved = IsReserveImageFile(path.c_str()) != FALSE;
    known.emplace(path, reserved);
    return reserved;
}
