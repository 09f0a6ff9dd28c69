// Keeps the allowed-character list of GetProhibitionCharacter for a long run of checks on
// one thread, such as a photo-database fill: while a hold lives, the thread's checks read
// the list once instead of once per text.
#pragma once

class ProhibitionListHold {
public:
    ProhibitionListHold();
    ~ProhibitionListHold();
    ProhibitionListHold(const ProhibitionListHold &) = delete;
    ProhibitionListHold &operator=(const ProhibitionListHold &) = delete;
};
