// Inside the library: building animation blocks from the pictures of a GIF file.
#pragma once
#include "platform/Corvell/picture_codec.h"

namespace cvpic {
// Every picture of the file composed onto the screen as the viewer sees it, fitted into
// `want` when given and smaller; null when the pictures cannot all be read.
void *BuildAnimation(BYTES b, const HEADER_FACTS &facts, const SIZE *want);
} // namespace cvpic
