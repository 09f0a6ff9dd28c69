// Online notices and the updater.
#pragma once

// Fills the service client's parameter block for this run.
void InitPraxlibParam();
