// The kilobytes of one medium as the other deliverables fill it. The copy and the estimate keep
// the same account, so every file lands on the medium the estimate gave it. What a medium
// carries counts once: the edition's own files that follow on every medium, the document, DTD
// and stylesheet of every kind handled on it, and its files; together within the capacity.
#pragma once
#include <cstdint>

namespace others_out {

struct OtherMediumSpace {
    int64_t capacityKB = 0;
    int64_t baseKB = 0;  // the edition's files that every medium receives after the other deliverables
    int64_t usedKB = 0;  // the heads of the kinds on this medium and every file placed on it
    int64_t headKB = 0;  // the head of the kind being placed: a new medium carries it again
};

enum class OtherFit { Fits, NextMedium, Never };

OtherMediumSpace NewOtherMediumSpace(int64_t capacityKB, int64_t baseKB);
// A kind's document, DTD and stylesheet; they never make the medium change by themselves.
void AddOtherKindHead(OtherMediumSpace &s, int64_t headKB);
// Places a file of `kb` on this medium when it fits. NextMedium: it fits on a new medium;
// Never: not even there.
OtherFit FitOtherFile(OtherMediumSpace &s, int64_t kb);
// A new medium: the current kind's head, which the copy writes on it again.
void NextOtherMedium(OtherMediumSpace &s);
bool OtherFitsOnNewMedium(const OtherMediumSpace &s, int64_t kb);

// A folder tree is copied against a running total of the whole medium: the total that makes its
// test the same as FitOtherFile's, and the used kilobytes again from the total it hands back.
int64_t OtherTreeTotalKB(const OtherMediumSpace &s);
void SetOtherTreeTotalKB(OtherMediumSpace &s, int64_t totalKB);

} // namespace others_out
