// The notice request: fetches the product's notices from the service ("GetInfo"), keeps those
// not seen before in the per-user registry cache (their texts; the contents files the service
// names are not fetched, as nothing plays them), prunes read and expired notices, and answers
// the notice window's questions.
#pragma once
#include <windows.h>
#include <ctime>
#include <string>
#include "VC_MODULE/Mirelon/hv_request.h"

class CHvInternet;

struct HV_NOTICE {
    std::string no, sdate, edate, type, comment, url, curl;
};

class CHvInfoRequest : public CHvRequest {
public:
    // Prunes the cache of the product code.
    CHvInfoRequest(const char *productCode, const char *version);

    // 1 when the service answered with at least one notice; never throws.
    int FetchNotices();

    int NoticeCount() const;
    bool ReadNotice(int index, HV_NOTICE &notice) const;
    bool NoticeTitle(int index, std::string &title) const;
    // Opens url (or the notice's own) in the browser when it is a web address, then marks the
    // notice read.
    void OpenNotice(int index, const char *url = nullptr) const;
    void MarkNoticeRead(int index) const;
    long HighestNoticeNo() const;
    void SetHighestNoticeNo(long n) const;
    bool IsAutoOpen() const;
    void SetAutoOpen(bool on) const;
    bool IsListShown() const;
    void SetListShown(bool on) const;

    void Prune() const;
    // The cache key of this product: "Software\Helvaros\Praxent\<pcode>\Infomation".
    const std::string &CacheKey() const { return m_cacheKey; }
    // Stores notice i of an answer; false when it was known already.
    bool StoreNotice(const std::string &answer, int i) const;

    // The time pruning compares end dates with; the tests set it.
    static void SetClockForTests(time_t (*now)());
    // The function that opens a detail page; the tests replace it.
    static void SetBrowserForTests(void (*open)(const char *url));

private:
    std::string SubkeyName(int index) const;
    std::string m_cacheKey;
};

// The title of a notice: the line after its first separator line ("━" or "─" with CR LF).
std::string NoticeTitleFromComment(const std::string &comment);
// The start of the end date's day (characters 1-4 year, 6-7 month, 9-10 day), in local time;
// -1 when the text is too short to hold a date.
time_t NoticeEndTime(const std::string &edate);

// Registry helpers of the cache (all under HKEY_CURRENT_USER).
bool HvRegReadText(const std::string &key, const char *value, std::string &out);
bool HvRegReadInt(const std::string &key, const char *value, long &out);
bool HvRegWrite(const std::string &key, const char *value, DWORD type, const void *data, DWORD size);
bool HvRegSubkeyName(const std::string &key, int index, std::string &name);
void HvRegDeleteTree(const std::string &key, const std::string &subkey);
