// The scripted device shared by the still-image service and the TWAIN manager of the layer.
#pragma once
#include "platform/Devices/devices.h"

const DEV_TEST_DEVICE *TestDevice();  // null: no device
void LogTwainCall(TW_UINT16 dat, TW_UINT16 msg);
void SetOpenedSource(const char *name);
