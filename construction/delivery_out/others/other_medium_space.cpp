/*
 * Keeps the kilobyte account of one medium, which its caller drives: a refused file changes
 * nothing, so after NextMedium the caller has to start a new medium with NextOtherMedium and place
 * the file again.
 */
#include "construction/delivery_out/others/other_medium_space.h"

namespace others_out {

OtherMediumSpace NewOtherMediumSpace(int64_t capacityKB, int64_t baseKB)
{
    OtherMediumSpace s;
    s.capacityKB = capacityKB;
    s.baseKB = baseKB;
    return s;
}

void AddOtherKindHead(OtherMediumSpace &s, int64_t headKB)
{
    s.headKB = headKB;
    s.usedKB += headKB;
}

bool OtherFitsOnNewMedium(const OtherMediumSpace &s, int64_t kb) { return s.baseKB + s.headKB + kb <= s.capacityKB; }

OtherFit FitOtherFile(OtherMediumSpace &s, int64_t kb)
{
    if (s.baseKB + s.usedKB + kb <= s.capacityKB) {
        s.usedKB += kb;
        return OtherFit::Fits;
    }
    // With capacity 1000, base 100, head 50 and used 700, a file of 300 KB makes 1100: NextMedium,
    // since a new medium would hold 450.
    return OtherFitsOnNewMedium(s, kb) ? OtherFit::NextMedium : OtherFit::Never;
}

void NextOtherMedium(OtherMediumSpace &s) { s.usedKB = s.headKB; }

int64_t OtherTreeTotalKB(const OtherMediumSpace &s) { return s.baseKB + s.usedKB; }

void SetOtherTreeTotalKB(OtherMediumSpace &s, int64_t totalKB) { s.usedKB = totalKB - s.baseKB; }

} // namespace others_out
