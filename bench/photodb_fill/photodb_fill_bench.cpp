// A generated bookshelf of albums of 200 photos with information files (10,000 photos unless
// ORV_BENCH_PHOTOS says another multiple of 200), filled through KMPhotomdb; then the same rows inserted into the same schema in one plain transaction.
// Prints photos per second of both and their ratio, and the ratio against the floor: the same
// files opened, read (4 KB each) and closed as a bare program does, plus the plain inserts. The photos are small real JPEG files with
// Exif (made once at build time), so that the fill checks them as it checks a camera's photos.
// All of it runs in rounds (two unless ORV_BENCH_ROUNDS says), and the best times of the rounds
// are compared at the end.
#include "shared/album_profile/album_profile.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/photodb.h"
#include "shared/phase_clock.h"
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 200;
int kAlbums = 50;

void WriteFileBytes(const std::wstring &path, const void *data, size_t n)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(h, data, DWORD(n), &put, nullptr);
    CloseHandle(h);
}

void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::wstring s = L"\xFEFF" + text;
    WriteFileBytes(path, s.data(), s.size() * 2);
}

std::wstring E(const wchar_t *tag, const std::wstring &v) { return std::wstring(L"<") + tag + L">" + v + L"</" + tag + L">"; }

// A build-host path as Wine sees it.
std::wstring HostPath(const char *hostPath)
{
    std::wstring w = L"Z:" + std::wstring(hostPath, hostPath + strlen(hostPath));
    for (wchar_t &c : w)
        if (c == L'/') c = L'\\';
    return w;
}

std::string ReadFileBytes(const std::wstring &path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    bytes.resize(size_t(size.QuadPart));
    DWORD got = 0;
    if (!ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) || got != bytes.size()) bytes.clear();
    CloseHandle(h);
    return bytes;
}

std::wstring Temp(const wchar_t *name)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

// The template made from its SQL text (the statements end with ";" at a line end).
void MakeTemplate(const std::wstring &path)
{
    DeleteFileW(path.c_str());
    JETDAO::CDaoDatabase db;
    db.Create(path.c_str());
    std::wstring src = HostPath(ORV_SOURCE_DIR);
    for (const wchar_t *f : {L"\\construction\\photodb\\template\\g_photo_schema.sql",
                             L"\\construction\\photodb\\template\\g_photo_queries.sql"}) {
        FILE *in = _wfopen((src + f).c_str(), L"rb");
        std::string text, line;
        for (int c; in && (c = fgetc(in)) != EOF;) text += char(c);
        if (in) fclose(in);
        std::string stmt;
        size_t p = 0;
        while (p < text.size()) {
            size_t e = text.find('\n', p);
            line = text.substr(p, e == std::string::npos ? std::string::npos : e - p);
            p = e == std::string::npos ? text.size() : e + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("--", 0) == 0) continue;
            stmt += line + "\n";
            if (!line.empty() && line.back() == ';') {
                int n = MultiByteToWideChar(CP_UTF8, 0, stmt.data(), int(stmt.size()), nullptr, 0);
                std::wstring w(size_t(n), L'\0');
                MultiByteToWideChar(CP_UTF8, 0, stmt.data(), int(stmt.size()), w.data(), n);
                db.Execute(w.c_str());
                stmt.clear();
            }
        }
    }
    db.Close();
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Copies every row of the filled database's tables into `dst` in one transaction; returns the
// seconds the inserts took.
double CopyRows(const std::wstring &src, const std::wstring &dst)
{
    static const wchar_t *tables[] = {L"写真ファイル情報", L"付加情報", L"撮影工種区分", L"撮影情報", L"施工管理値",
                                      L"その他",           L"代表写真", L"エラーリスト", L"写真情報Temp"};
    JETDAO::CDaoDatabase in, out;
    in.Open(src.c_str());
    out.Open(dst.c_str());
    // Read first, so that only the inserts are timed.
    struct Row { std::vector<std::pair<std::wstring, JETDAO::CDaoVariant>> cols; };
    std::vector<std::pair<const wchar_t *, std::vector<Row>>> data;
    std::vector<std::wstring> names;
    for (const wchar_t *t : tables) {
        JETDAO::CDaoRecordset rs(&in);
        rs.Open(JETDAO::dbOpenSnapshot, (std::wstring(L"SELECT * FROM \"") + t + L"\"").c_str(), JETDAO::dbReadOnly);
        JETDAO::CDaoRecordset cols(&in);
        cols.Open(JETDAO::dbOpenSnapshot, (std::wstring(L"SELECT name FROM pragma_table_info('") + t + L"')").c_str(),
                  JETDAO::dbReadOnly);
        std::vector<std::wstring> colNames;
        for (; !cols.IsEOF(); cols.MoveNext()) colNames.push_back(cols.GetFieldValue(0).bstrVal);
        std::vector<Row> rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Row r;
            for (const std::wstring &c : colNames) r.cols.emplace_back(c, rs.GetFieldValue(c.c_str()));
            rows.push_back(std::move(r));
        }
        data.emplace_back(t, std::move(rows));
    }
    auto t0 = std::chrono::steady_clock::now();
    out.m_pWorkspace->BeginTrans();
    long n = 0;
    for (auto &[t, rows] : data) {
        JETDAO::CDaoRecordset rs(&out);
        rs.Open(JETDAO::dbOpenDynaset, (std::wstring(L"SELECT * FROM \"") + t + L"\" WHERE 0 = 1").c_str(),
                JETDAO::dbConsistent);
        for (Row &r : rows) {
            rs.AddNew();
            for (auto &[c, v] : r.cols)
                if (!JETDAO::IsEmptyText(v)) rs.SetFieldValue(c.c_str(), v);
            rs.Update();
            ++n;
        }
    }
    out.m_pWorkspace->CommitTrans();
    double s = Seconds(t0);
    printf("plain inserts: %ld rows in %.2f s\n", n, s);
    in.Close();
    out.Close();
    return s;
}

// The reading part of the floor: both files of every photo opened, read (the first 4 KB) and
// closed, one after the other; returns the seconds.
long ReadFiles(const std::wstring &shelf, int first, int step)
{
    std::vector<char> buffer(4096);
    long files = 0;
    for (int a = 1 + first; a <= kAlbums; a += step) {
        std::wstring dir = shelf + L"\\" + std::to_wstring(a) + L"\\IMG_";
        for (int p = 0; p < kPhotos; ++p)
            for (const wchar_t *ext : {L".XML", L".JPG"}) {
                HANDLE h = CreateFileW((dir + std::to_wstring(p) + ext).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
                if (h == INVALID_HANDLE_VALUE) continue;
                DWORD got = 0;
                ReadFile(h, buffer.data(), DWORD(buffer.size()), &got, nullptr);
                CloseHandle(h);
                ++files;
            }
    }
    return files;
}

double ReadEveryFile(const std::wstring &shelf)
{
    auto t0 = std::chrono::steady_clock::now();
    long files = ReadFiles(shelf, 0, 1);
    double s = Seconds(t0);
    printf("floor reads: %ld files opened, read and closed in %.2f s\n", files, s);
    // The same reads shared by two threads, as the fill's readers share them: how far the
    // file system's round trips overlap.
    struct Half {
        const std::wstring *shelf;
        int first;
    } halves[2] = {{&shelf, 0}, {&shelf, 1}};
    auto t1 = std::chrono::steady_clock::now();
    HANDLE threads[2];
    for (int k = 0; k < 2; ++k)
        threads[k] = CreateThread(
            nullptr, 0,
            [](void *p) -> DWORD {
                auto *h = static_cast<Half *>(p);
                ReadFiles(*h->shelf, h->first, 2);
                return 0;
            },
            &halves[k], 0, nullptr);
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    for (HANDLE t : threads) CloseHandle(t);
    printf("  the same reads on two threads: %.2f s\n", Seconds(t1));
    return s;
}

} // namespace

int main()
{
    wchar_t count[32];
    DWORD n = GetEnvironmentVariableW(L"ORV_BENCH_PHOTOS", count, 32);
    if (n > 0 && n < 32 && _wtoi(count) >= kPhotos) kAlbums = _wtoi(count) / kPhotos;
    std::wstring shelf = Temp(L"pdb_bench_shelf");
    CreateDirectoryW(shelf.c_str(), nullptr);
    // The ten pictures, each written into every tenth frame.
    std::vector<std::string> pictures;
    for (int k = 0; k < 10; ++k) {
        pictures.push_back(ReadFileBytes(HostPath(ORV_BENCH_PHOTOS) + L"\\photo_" + std::to_wstring(k) + L"0.jpg"));
        if (pictures.back().empty()) {
            fprintf(stderr, "no pictures in %s: build the target photodb_fill_photos\n", ORV_BENCH_PHOTOS);
            return 1;
        }
    }
    for (int a = 1; a <= kAlbums; ++a) {
        std::wstring dir = shelf + L"\\" + std::to_wstring(a);
        CreateDirectoryW(dir.c_str(), nullptr);
        ALBUMPROFILEHDRG9 hdr{};
        hdr.nNum = kPhotos;
        wcscpy(hdr.szName, (L"アルバム" + std::to_wstring(a)).c_str());
        std::vector<ABM_PROFILE_FRAME> frames(kPhotos);
        for (int p = 0; p < kPhotos; ++p) {
            std::wstring name = L"IMG_" + std::to_wstring(p) + L".JPG";
            wcscpy(frames[p].frame.szFile, name.c_str());
            const std::string &picture = pictures[size_t(p % 10)];
            WriteFileBytes(dir + L"\\" + name, picture.data(), picture.size());
            WriteUtf16(dir + L"\\IMG_" + std::to_wstring(p) + L".XML",
                       L"<?xml version=\"1.0\" encoding=\"unicode\"?><写真情報>" + E(L"写真-大分類", L"工事") +
                           E(L"写真区分", L"施工状況写真") + E(L"工種", L"土工") + E(L"写真タイトル", L"掘削状況") +
                           E(L"撮影年月日", L"2015060" + std::to_wstring(1 + p % 9)) + E(L"撮影箇所", L"No.1") +
                           E(L"施工管理値", L"10") + E(L"請負者説明文", L"説明") + L"</写真情報>");
        }
        WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), shelf.c_str(), hdr, frames);
    }
    // Rounds of fill, plain inserts and floor reads one after the other: the machine's load
    // changes the cost of every file open several times over within seconds, so each round's
    // ratio compares times taken close together, and the best of each is compared too.
    int rounds = 2;
    n = GetEnvironmentVariableW(L"ORV_BENCH_ROUNDS", count, 32);
    if (n > 0 && n < 32 && _wtoi(count) >= 1) rounds = _wtoi(count);
    double bestFill = 0, bestInsert = 0, bestReads = 0;
    for (int round = 1; round <= rounds; ++round) {
        printf("round %d\n", round);
        std::wstring db = Temp(L"G_PHOTO.mdb");
        MakeTemplate(db);
        PhaseClockReset();
        PhaseClockEnable(true);
        auto t0 = std::chrono::steady_clock::now();
        int serial = 0;
        for (int a = 1; a <= kAlbums; ++a) {
            wchar_t item[260] = {};
            serial = KMPhotomdb((shelf + L"\\" + std::to_wstring(a)).c_str(), serial, item, 0, 0, 2, L"[0001]bench", nullptr);
        }
        double fill = Seconds(t0);
        PhaseClockEnable(false);
        printf("fill: %d photos in %.2f s, %.0f photos/s\n", serial, fill, serial / fill);
        printf("%s", PhaseClockText().c_str());
        std::wstring plain = Temp(L"pdb_bench_plain.mdb");
        MakeTemplate(plain);
        double insert = CopyRows(db, plain);
        printf("plain inserts of the same rows: %.0f photos/s; fill takes %.2f x the plain time\n", serial / insert,
               fill / insert);
        double reads = ReadEveryFile(shelf);
        printf("floor (reads and plain inserts) %.2f s; fill takes %.2f x the floor (goal 1.2 at most)\n",
               reads + insert, fill / (reads + insert));
        if (round == 1 || fill < bestFill) bestFill = fill;
        if (round == 1 || insert < bestInsert) bestInsert = insert;
        if (round == 1 || reads < bestReads) bestReads = reads;
    }
    if (rounds > 1)
        printf("best of %d rounds: fill %.2f s, floor %.2f s; fill takes %.2f x the floor (goal 1.2 at most)\n", rounds,
               bestFill, bestReads + bestInsert, bestFill / (bestReads + bestInsert));
    return 0;
}
