// The cloud-synchronisation type the project list's checks run under: while an operation
// looks at bookshelf n, the guard checks that bookshelf's client, not the open one's.
#pragma once

// Replaces g.bks.nSyncType with bookshelf n's [common] syncType; the destructor puts the open
// bookshelf's value back, on every way out.
class WorkListSyncType {
public:
    explicit WorkListSyncType(int n);
    ~WorkListSyncType();
    WorkListSyncType(const WorkListSyncType &) = delete;
    WorkListSyncType &operator=(const WorkListSyncType &) = delete;

private:
    int saved_;
};

// True when the bookshelf is not kept by a running synchronisation client, or its client's
// guard lets the operation go on.
bool WorkListSyncGuard();
