// The real Updater.exe against the HTTP fixture (server list, update list and files): in scratch
// installations with a stand-in Tavrin that records the server record it is handed, and in the
// test's own program folder with the real Tavrin and the test trading server.
#include <winsock2.h>

#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"
#include "core/net/PacketTypes.h"
#include "tools/testserver/TestServer.h"
#include "updater/UpdateList.h"
#include "updater/XMLProcessor.h"
#include "tests/updater/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace handoff;

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A path of the Linux side, as this program under Wine reaches it.
std::wstring WinePath(const std::string& unixPath)
{
    std::wstring p = L"Z:";
    for (char c : unixPath)
        p += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return p;
}

const std::wstring& Folder()
{
    static const std::wstring folder = FolderOf(OwnProgramPath());
    return folder;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Sha1(const std::string& bytes)
{
    const std::wstring tmp = Folder() + L"sha1.tmp";
    WriteFile(tmp, bytes);
    std::string hex = FileSha1Hex(tmp);
    ::DeleteFileW(tmp.c_str());
    return hex;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Json(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A port on loopback that refuses every connection.
int ClosedPort()
{
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::closesocket(s);
    return ntohs(a.sin_port);
}

// The fixture's route table and the files it serves, written beside it.
class Fixture {
public:
    Fixture()
        : dir(WinePath(Env("TAVRIN_HTTP_DIR")) + L"\\"), port(Env("TAVRIN_HTTP_PORT")),
          log(WinePath(Env("TAVRIN_HTTP_LOG")))
    {
        ::CreateDirectoryW((dir + L"files").c_str(), nullptr);
    }
    bool Ready() const { return !port.empty() && dir.size() > 3; }
    std::string Host() const { return "127.0.0.1:" + port; }

    // A route: path -> JSON object text.
    void Route(const std::string& path, const std::string& spec) { routes[path] = spec; }
    void Body(const std::string& path, const std::string& bytes, const std::string& extra = "")
    {
        std::string name = "body" + std::to_string(routes.size()) + ".bin";
        WriteFile(dir + std::wstring(name.begin(), name.end()), bytes);
        Route(path, "{\"body_file\": " + Json(name) + (extra.empty() ? "" : ", " + extra) + "}");
    }
    // The list document: XMLURL pointing back here and the given servers.
    void ServerList(const std::string& servers)
    {
        Body("/tavrin.xml", "<?xml version=\"1.0\"?>\r\n<XMLURL id=\"1\">" + Host() + "</XMLURL>\r\n" + servers,
             "\"type\": \"text/xml\"");
    }
    void Publish()
    {
        std::string text = "{";
        for (const auto& [path, spec] : routes)
            text += (text.size() > 1 ? ",\n" : "\n") + Json(path) + ": " + spec;
        text += "\n}\n";
        const std::wstring tmp = dir + L"routes.json.tmp";
        WriteFile(tmp, text);
        ::MoveFileExW(tmp.c_str(), (dir + L"routes.json").c_str(), MOVEFILE_REPLACE_EXISTING);
        ::Sleep(20); // a new modification time for the fixture to notice
    }
    void Clear() { routes.clear(); }
    // How often a path was asked for since the fixture started.
    int Requests(const std::string& path) const
    {
        std::istringstream lines(ReadFile(log));
        std::string line;
        int n = 0;
        const std::string needle = "\"path\": " + Json(path).substr(0, Json(path).size() - 1);
        while (std::getline(lines, line))
            if (line.find(needle + "\"") != std::string::npos || line.find(needle + "?") != std::string::npos)
                ++n;
        return n;
    }

    std::wstring dir;
    std::string port;
    std::wstring log;
    std::map<std::string, std::string> routes;
};

std::string Server(const char* id, const char* type, bool selected, const std::string& patch, const char* name,
                   int port = 20010)
{
    return std::string("<SERVER id=\"") + id + "\"" + (selected ? " SELECTED=\"TRUE\"" : "") + "><TYPE>" + type +
           "</TYPE><NAME>" + name + "</NAME><IP1>127.0.0.1</IP1><IP2>127.0.0.1</IP2><PORT>" + std::to_string(port) +
           "</PORT><PATCH>" + patch + "</PATCH><WEBAUTH></WEBAUTH></SERVER>\r\n";
}

// What one run of the Updater showed and left.
struct Outcome {
    bool ended = false;
    DWORD ms = 0;
    std::vector<std::wstring> boxes; // texts of the message boxes it showed (all answered OK)
    bool sawChooser = false;
    int preselected = -2;
    std::string record; // the 276 bytes Tavrin got, empty when none
    _server_info Record() const
    {
        _server_info r{};
        if (record.size() == sizeof r)
            std::memcpy(&r, record.data(), sizeof r);
        return r;
    }
};

struct Finder {
    std::wstring program;
    HWND box = nullptr, chooser = nullptr;
};
BOOL CALLBACK FindWindows(HWND wnd, LPARAM param)
{
    auto* f = reinterpret_cast<Finder*>(param);
    if (!::IsWindowVisible(wnd) || !IsWindowOfProgram(wnd, f->program))
        return TRUE;
    if (::GetDlgItem(wnd, 0xFFFF) && !f->box)
        f->box = wnd;
    else if (::GetDlgItem(wnd, 1004))
        f->chooser = wnd;
    return TRUE;
}

// A program folder with the Updater and the recording Tavrin.
class Install {
public:
    explicit Install(const wchar_t* name) : dir(Folder() + name + L"\\")
    {
        Remove();
        ::CreateDirectoryW(dir.c_str(), nullptr);
        ::CreateDirectoryW((dir + L"Sys").c_str(), nullptr);
        for (const wchar_t* f :
             {L"Updater.exe", L"Framework.dll", L"libstdc++-6.dll", L"libgcc_s_seh-1.dll", L"libwinpthread-1.dll"})
            ::CopyFileW((Folder() + f).c_str(), (dir + f).c_str(), FALSE);
        ::CopyFileW((Folder() + L"updater_tavrin_recorder.exe").c_str(), (dir + L"TAVRIN.exe").c_str(), FALSE);
    }
    ~Install()
    {
        if (!::testing::Test::HasFailure())
            Remove();
    }
    void Settings(const std::string& listHost, const std::string& updateHost = "")
    {
        WriteFile(dir + L"Sys\\updater.ini",
                  "[UPDATER]\r\nLIST_HOST=" + listHost + "\r\nUPDATE_HOST=" + updateHost + "\r\n");
    }
    void Staff(const wchar_t* library, const std::string& code)
    {
        ::CopyFileW((Folder() + library).c_str(), (dir + L"Crewpane.dll").c_str(), FALSE);
        WriteFile(dir + L"Sys\\code.dat", code);
    }
    // Runs the Updater; `chooser` acts on the administrator's dialog when it shows.
    Outcome Start(const std::function<void(HWND)>& chooser = nullptr, DWORD timeoutMs = 60000)
    {
        ::DeleteFileW((dir + L"received.bin").c_str());
        Outcome run;
        std::wstring exe = dir + L"Updater.exe";
        std::wstring cmd = L"\"" + exe + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
            return run;
        ::CloseHandle(pi.hThread);
        DWORD start = ::GetTickCount();
        bool acted = false;
        while (::GetTickCount() - start < timeoutMs) {
            if (::WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0) {
                run.ended = true;
                break;
            }
            Finder f{exe};
            ::EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&f));
            if (f.box) {
                wchar_t text[1024] = {};
                ::Sleep(100); // the box may still be being filled
                ::GetDlgItemTextW(f.box, 0xFFFF, text, 1024);
                run.boxes.push_back(text);
                ::PostMessageW(f.box, WM_COMMAND, IDOK, 0);
                ::Sleep(200);
            } else if (f.chooser && !acted) {
                // Wait until the list has filled the combo.
                HWND combo = ::GetDlgItem(f.chooser, 1004);
                DWORD t = ::GetTickCount();
                while (::SendMessageW(combo, CB_GETCOUNT, 0, 0) <= 0 && ::GetTickCount() - t < 15000)
                    ::Sleep(50);
                run.sawChooser = true;
                run.preselected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
                acted = true;
                if (chooser)
                    chooser(f.chooser);
            }
        }
        run.ms = ::GetTickCount() - start;
        if (!run.ended)
            ::TerminateProcess(pi.hProcess, 1);
        ::CloseHandle(pi.hProcess);
        // The recorder ends a moment after it got the record.
        DWORD t = ::GetTickCount();
        while (!Exists(dir + L"received.bin") && ::GetTickCount() - t < 3000)
            ::Sleep(50);
        ::Sleep(100);
        run.record = ReadFile(dir + L"received.bin");
        return run;
    }
    std::wstring dir;

private:
    void Remove()
    {
        std::wstring cmd = L"cmd.exe /c rmdir /s /q \"" + dir.substr(0, dir.size() - 1) + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (::CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                             &pi)) {
            ::WaitForSingleObject(pi.hProcess, 10000);
            ::CloseHandle(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
    }
};

std::string Text(const char* field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

class UpdaterFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fixture.Ready())
            GTEST_SKIP() << "runs under the HTTP fixture (tools/httpsfixture/run_with_http_fixture.sh)";
        WSADATA wsa;
        ::WSAStartup(MAKEWORD(2, 2), &wsa);
        fixture.Clear();
    }
    // A list whose SELECTED REAL server takes its update from here.
    void StandardList()
    {
        // The list comes as UTF-8.
        fixture.ServerList(Server("REAL01", "REAL", true, fixture.Host(), "한글 REAL") +
                           Server("TEST01", "TEST", false, fixture.Host(), "TEST server"));
    }
    void UpdateList(const std::string& text, const std::string& extra = "")
    {
        fixture.Body("/update.txt", text, extra);
    }
    void File(const std::string& path, const std::string& bytes, const std::string& extra = "")
    {
        fixture.Body("/update/" + path, bytes, extra);
    }

    Fixture fixture;
};

} // namespace

TEST_F(UpdaterFlow, FetchesTheListChoosesTheServerAndInstallsWhatChanged)
{
    Install install(L"flow-basic");
    install.Settings(fixture.Host());
    StandardList();
    const std::string fresh = "new library\r\n", changed = "changed data", same = "same bytes";
    ::CreateDirectoryW((install.dir + L"Data").c_str(), nullptr);
    WriteFile(install.dir + L"Data\\x.txt", "old data");
    WriteFile(install.dir + L"same.txt", same);
    UpdateList("a/b/c.dll " + Sha1(fresh) + "\r\nData/x.txt " + Upper(Sha1(changed)) + "\r\nsame.txt " + Sha1(same) +
               "\r\n");
    File("a/b/c.dll", fresh);
    File("Data/x.txt", changed);
    File("same.txt", "must not be fetched");
    fixture.Publish();

    Outcome run = install.Start();
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : std::string(run.boxes[0].begin(), run.boxes[0].end()));
    _server_info r = run.Record();
    ASSERT_EQ(run.record.size(), sizeof r) << "Tavrin is handed the record";
    EXPECT_EQ(Text(r.id, 10), "REAL01");
    EXPECT_EQ(Text(r.name, 50), "\xc7\xd1\xb1\xdb REAL") << "the name in code page 949";
    EXPECT_EQ(r.port, 20010);
    EXPECT_EQ(r.staff_login, 0);
    EXPECT_EQ(ReadFile(install.dir + L"a\\b\\c.dll"), fresh) << "its folders are made";
    EXPECT_EQ(ReadFile(install.dir + L"Data\\x.txt"), changed);
    EXPECT_EQ(ReadFile(install.dir + L"same.txt"), same);
    EXPECT_FALSE(Exists(install.dir + L"a\\b\\c.dll.download"));
    EXPECT_EQ(fixture.Requests("/update/same.txt"), 0);
    const std::string cache = ReadFile(install.dir + L"Sys\\service.enc");
    EXPECT_FALSE(cache.empty()) << "the list is cached";

    // Second start: nothing differs (upper-case hex included), the cache stays as it was.
    fixture.ServerList(Server("OTHER", "REAL", true, fixture.Host(), "other"));
    fixture.Publish();
    const int fetched = fixture.Requests("/update/Data/x.txt");
    Outcome second = install.Start();
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(Text(second.Record().id, 10), "OTHER") << "the fetched list is used";
    EXPECT_EQ(fixture.Requests("/update/Data/x.txt"), fetched) << "an upper-case hash still matches";
    EXPECT_EQ(ReadFile(install.dir + L"Sys\\service.enc"), cache) << "a cache, once written, is kept";
}

TEST_F(UpdaterFlow, ChoosesTheAnsweringHostOrFallsBackToTheBuiltInOne)
{
    Install install(L"flow-choice");
    const std::string silent = "127.0.0.1:" + std::to_string(ClosedPort());
    install.Settings(fixture.Host(), fixture.Host()); // UPDATE_HOST stands for the built-in host
    UpdateList("");
    struct Case {
        const char* what;
        std::string list;
        const char* id;
    } cases[] = {
        {"SELECTED silent, the later REAL answers",
         Server("SEL", "REAL", true, silent, "sel") + Server("T", "TEST", false, fixture.Host(), "t") +
             Server("ALT", "REAL", false, fixture.Host(), "alt"),
         "ALT"},
        {"both silent: SELECTED with the built-in host",
         Server("SEL", "REAL", true, silent, "sel") + Server("ALT", "REAL", false, silent, "alt"), "SEL"},
        {"no alternative", Server("SEL", "REAL", true, silent, "sel"), "SEL"},
        {"no SELECTED record: the all-zero record",
         Server("A", "REAL", false, fixture.Host(), "a") + Server("B", "TEST", false, fixture.Host(), "b"), ""},
        {"two SELECTED: the later",
         Server("ONE", "REAL", true, fixture.Host(), "1") + Server("TWO", "TEST", true, fixture.Host(), "2"), "TWO"},
    };
    for (const Case& c : cases) {
        fixture.ServerList(c.list);
        fixture.Publish();
        const int before = fixture.Requests("/update.txt");
        Outcome run = install.Start();
        ASSERT_TRUE(run.ended) << c.what;
        ASSERT_EQ(run.record.size(), sizeof(_server_info)) << c.what;
        _server_info r = run.Record();
        EXPECT_EQ(Text(r.id, 10), c.id) << c.what;
        if (!*c.id) {
            EXPECT_EQ(run.record, std::string(sizeof(_server_info), '\0')) << c.what;
        }
        EXPECT_EQ(fixture.Requests("/update.txt"), before + 1)
            << c.what << ": the update list came from a host that answers";
    }
}

TEST_F(UpdaterFlow, WithoutSettingsNothingIsFetchedAndTavrinStartsAtOnce)
{
    Install install(L"flow-none");
    const int before = fixture.Requests("/tavrin.xml");
    Outcome run = install.Start();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.record, std::string(sizeof(_server_info), '\0'));
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(fixture.Requests("/tavrin.xml"), before);
    EXPECT_FALSE(Exists(install.dir + L"Update.txt"));
    // Its log says which version ran and that the folder names no list host.
    ::CreateDirectoryW((install.dir + L"Log").c_str(), nullptr);
    ASSERT_TRUE(install.Start().ended);
    const std::string log = ReadFile(install.dir + L"Log\\Updater.log");
    EXPECT_NE(log.find(std::string(" Updater ") + TAVRIN_VERSION_TEXT + ", no list host"), std::string::npos) << log;
    EXPECT_NE(log.find("LIST_HOST"), std::string::npos);
}

TEST_F(UpdaterFlow, AFileThatDoesNotMatchIsNotInstalledAndTheUserIsTold)
{
    Install install(L"flow-tampered");
    install.Settings(fixture.Host());
    StandardList();
    WriteFile(install.dir + L"x.dll", "installed");
    UpdateList("x.dll " + Sha1("the listed bytes") + "\r\nmissing.dll " + Sha1("never served") + "\r\n");
    File("x.dll", "tampered bytes");
    fixture.Publish();
    const int before = fixture.Requests("/update.txt");
    Outcome run = install.Start();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(ReadFile(install.dir + L"x.dll"), "installed") << "the installed file stays";
    EXPECT_FALSE(Exists(install.dir + L"missing.dll"));
    EXPECT_FALSE(Exists(install.dir + L"x.dll.download"));
    EXPECT_FALSE(Exists(install.dir + L"missing.dll.download"));
    EXPECT_EQ(fixture.Requests("/update.txt") - before, 4) << "two failing files: four passes";
    ASSERT_EQ(run.boxes.size(), 1u);
    // New files come first in a pass, then changed ones.
    EXPECT_EQ(run.boxes[0], L"다음 파일을 확인하지 못하여 업데이트하지 않았습니다.\nmissing.dll\nx.dll");
    EXPECT_EQ(run.record.size(), sizeof(_server_info)) << "the unchanged installation is launched";
}

TEST_F(UpdaterFlow, ListsThatAreNotWhollyValidInstallNothing)
{
    Install install(L"flow-refused");
    install.Settings(fixture.Host());
    StandardList();
    const std::string h = Sha1("payload");
    File("ok.dll", "payload");
    const std::string lists[] = {
        "ok.dll " + h + "\r\n../x " + h + "\r\n",  "ok.dll " + h + "\r\n/x " + h + "\r\n",
        "ok.dll " + h + "\r\nC:/x " + h + "\r\n",  "ok.dll " + h + "\r\na\\b " + h + "\r\n",
        "<html><body>Not Found</body></html>\r\n",
    };
    for (const std::string& list : lists) {
        UpdateList(list);
        fixture.Publish();
        Outcome run = install.Start();
        ASSERT_TRUE(run.ended) << list;
        EXPECT_FALSE(Exists(install.dir + L"ok.dll")) << list;
        EXPECT_EQ(run.record.size(), sizeof(_server_info)) << list;
    }
    // Cut in the middle of its last line.
    UpdateList("ok.dll " + h + "\r\nsecond.dll " + h + "\r\n", "\"cut\": 60");
    fixture.Publish();
    Outcome cut = install.Start();
    ASSERT_TRUE(cut.ended);
    EXPECT_FALSE(Exists(install.dir + L"ok.dll"));
    EXPECT_EQ(fixture.Requests("/update/ok.dll"), 0) << "nothing listed was fetched";
    EXPECT_FALSE(Exists(Folder() + L"x"));
}

TEST_F(UpdaterFlow, ASilentUpdateHostOrAnEmptyListLaunchesAtOnce)
{
    Install install(L"flow-silent");
    install.Settings(fixture.Host());
    fixture.ServerList(Server("S", "REAL", true, "127.0.0.1:" + std::to_string(ClosedPort()), "s"));
    UpdateList("");
    fixture.Publish();
    const int before = fixture.Requests("/update.txt");
    Outcome run = install.Start();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(Text(run.Record().id, 10), "S");
    EXPECT_EQ(fixture.Requests("/update.txt"), before) << "a host that refuses does not answer";

    StandardList();
    fixture.Publish();
    Outcome empty = install.Start();
    ASSERT_TRUE(empty.ended);
    EXPECT_EQ(fixture.Requests("/update.txt"), before + 1);
    EXPECT_TRUE(empty.boxes.empty());
    EXPECT_EQ(empty.record.size(), sizeof(_server_info));
}

TEST_F(UpdaterFlow, AHangingTransferLaunchesTavrinAndInstallsNothingAfterwards)
{
    Install install(L"flow-hang");
    install.Settings(fixture.Host());
    StandardList();
    const std::string slow(4000, 's');
    UpdateList("slow.dll " + Sha1(slow) + "\r\nafter.dll " + Sha1("after") + "\r\n");
    File("slow.dll", slow, "\"seconds\": 25");
    File("after.dll", "after");
    fixture.Publish();
    Outcome run = install.Start(nullptr, 40000);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.record.size(), sizeof(_server_info)) << "the watchdog launched Tavrin";
    EXPECT_LT(run.ms, 20000u) << "the running transfer was given up";
    ::Sleep(1000);
    EXPECT_FALSE(Exists(install.dir + L"slow.dll"));
    EXPECT_FALSE(Exists(install.dir + L"slow.dll.download"));
    EXPECT_FALSE(Exists(install.dir + L"after.dll")) << "no file starts after the launch";
    EXPECT_EQ(fixture.Requests("/update/after.dll"), 0);
}

TEST_F(UpdaterFlow, AStaffWorkstationChoosesItsServerAndLoginKind)
{
    Install install(L"flow-staff");
    install.Settings(fixture.Host());
    fixture.ServerList(Server("R1", "REAL", true, fixture.Host(), "real one") +
                       Server("T1", "TEST", false, fixture.Host(), "test one") +
                       Server("R2", "REAL", true, fixture.Host(), "real two"));
    UpdateList("");
    fixture.Publish();

    install.Staff(L"Crewpane.dll", "TVSTAFF-DEMO-01\r\n");
    Outcome admin = install.Start([](HWND dlg) { ::PostMessageW(dlg, WM_COMMAND, IDOK, 0); });
    ASSERT_TRUE(admin.ended);
    EXPECT_TRUE(admin.sawChooser);
    EXPECT_EQ(admin.preselected, 2) << "the later SELECTED record";
    EXPECT_EQ(Text(admin.Record().id, 10), "R2");
    EXPECT_EQ(admin.Record().staff_login, 1) << "the administrator radio is preselected";

    Outcome customer = install.Start([](HWND dlg) {
        HWND combo = ::GetDlgItem(dlg, 1004);
        ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
        ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(1004, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        ::SendMessageW(::GetDlgItem(dlg, 1073), BM_CLICK, 0, 0);
        ::PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(customer.ended);
    EXPECT_EQ(Text(customer.Record().id, 10), "T1");
    EXPECT_EQ(customer.Record().staff_login, 0) << "\" 일반고객\" sends a customer login";

    Outcome cancelled = install.Start([](HWND dlg) { ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); });
    ASSERT_TRUE(cancelled.ended);
    EXPECT_TRUE(cancelled.record.empty()) << "nothing is launched";

    // No chooser: a library refusing the code, one without the export, a code word too long.
    struct {
        const wchar_t* library;
        std::string code;
    } ordinary[] = {{L"crewpane_zero.dll", "TVSTAFF-DEMO-01"},
                    {L"crewpane_noexport.dll", "TVSTAFF-DEMO-01"},
                    {L"Crewpane.dll", "TVSTAFF-DEMO-01" + std::string(25, 'X')}};
    for (const auto& o : ordinary) {
        install.Staff(o.library, o.code);
        Outcome run = install.Start([](HWND dlg) { ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); });
        ASSERT_TRUE(run.ended);
        EXPECT_FALSE(run.sawChooser) << o.code;
        EXPECT_EQ(Text(run.Record().id, 10), "R2") << "the list rule";
    }
}

TEST(ServerListFetch, OnlyAListWithAServerIsCachedAndABigOneWhole)
{
    Fixture fixture;
    if (!fixture.Ready())
        GTEST_SKIP() << "runs under the HTTP fixture";
    const std::wstring sys = Folder() + L"fetch-sys\\";
    ::CreateDirectoryW(sys.c_str(), nullptr);
    ::DeleteFileW((sys + L"service.enc").c_str());
    UpdaterSettings settings;
    settings.listHost = fixture.Host();
    CXMLProcessor reader(sys, settings);
    std::vector<_server_info> servers;

    fixture.Route("/tavrin.xml", "{\"status\": 404, \"body\": \"<SERVER id=\\\"x\\\"/>\"}");
    fixture.Publish();
    EXPECT_FALSE(reader.FetchServerList(servers)) << "a 404 is a failed transfer";
    fixture.Body("/tavrin.xml", "<html><body>maintenance</body></html>");
    fixture.Publish();
    EXPECT_FALSE(reader.FetchServerList(servers));
    EXPECT_FALSE(Exists(sys + L"service.enc")) << "neither is cached";

    std::string big;
    for (int i = 0; big.size() < 20000; ++i)
        big += Server(("S" + std::to_string(i)).c_str(), "REAL", i == 0, fixture.Host(), "한글 server");
    fixture.Body("/tavrin.xml", big);
    fixture.Publish();
    ASSERT_TRUE(reader.FetchServerList(servers));
    const std::size_t count = servers.size();
    EXPECT_GT(count, 100u);
    ASSERT_TRUE(reader.LoadCache());
    std::vector<_server_info> cached;
    EXPECT_TRUE(reader.ParseServers(cached));
    EXPECT_EQ(cached.size(), count) << "a 20 KB list is cached whole";

    // The list host fails now: the cached list stands in.
    fixture.Route("/tavrin.xml", "{\"status\": 500, \"body\": \"busy\"}");
    fixture.Publish();
    servers.clear();
    ASSERT_TRUE(reader.FetchServerList(servers));
    EXPECT_EQ(servers.size(), count);
    ::DeleteFileW((sys + L"service.enc").c_str());
    ::RemoveDirectoryW(sys.c_str());
}

namespace {

BOOL CALLBACK FindLoginWindow(HWND wnd, LPARAM param)
{
    wchar_t title[32];
    if (::IsWindowVisible(wnd) && ::GetWindowTextW(wnd, title, 32) && std::wcscmp(title, L"로그인") == 0 &&
        ::GetDlgItem(wnd, 1037) && IsWindowOfProgram(wnd, Folder() + L"Tavrin.exe")) {
        *reinterpret_cast<HWND*>(param) = wnd;
        return FALSE;
    }
    return TRUE;
}

void EndPrograms(const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names)
        for (int i = 0; i < 20; ++i) {
            HWND wnd =
                FindProgramWindow(name == L"Tavrin.exe" ? kMainWindowTitle : kUpdaterWindowTitle, Folder() + name);
            if (!wnd)
                break;
            DWORD pid = 0;
            ::GetWindowThreadProcessId(wnd, &pid);
            if (HANDLE p = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
                ::TerminateProcess(p, 1);
                ::WaitForSingleObject(p, 5000);
                ::CloseHandle(p);
            }
        }
}

} // namespace

TEST_F(UpdaterFlow, TavrinLogsInOnTheChosenServerWithTheChosenKind)
{
    // The real Tavrin of this program folder; nothing but the record names its server.
    testserver::CTestServer server;
    ASSERT_TRUE(server.Start());
    ::DeleteFileW((Folder() + L"Sys\\server.ini").c_str());
    ::CreateDirectoryW((Folder() + L"Sys").c_str(), nullptr);
    WriteFile(Folder() + L"Sys\\updater.ini", "[UPDATER]\r\nLIST_HOST=" + fixture.Host() + "\r\n");
    WriteFile(Folder() + L"Sys\\code.dat", "TVSTAFF-DEMO-01");
    ASSERT_TRUE(Exists(Folder() + L"Crewpane.dll"));
    fixture.ServerList(Server("REAL01", "REAL", true, fixture.Host(), "실거래", server.GetPort()));
    UpdateList("");
    fixture.Publish();

    std::wstring exe = Folder() + L"Updater.exe";
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        ::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, Folder().c_str(), &si, &pi));
    ::CloseHandle(pi.hThread);
    HWND login = nullptr;
    bool chose = false;
    for (DWORD start = ::GetTickCount(); !login && ::GetTickCount() - start < 60000; ::Sleep(100)) {
        Finder f{exe};
        ::EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&f));
        if (f.chooser && !chose && ::SendDlgItemMessageW(f.chooser, 1004, CB_GETCURSEL, 0, 0) >= 0) {
            ::PostMessageW(f.chooser, WM_COMMAND, IDOK, 0); // the server and the administrator login as offered
            chose = true;
        }
        ::EnumWindows(FindLoginWindow, reinterpret_cast<LPARAM>(&login));
    }
    ::CloseHandle(pi.hProcess);
    EXPECT_TRUE(chose);
    ASSERT_NE(login, nullptr) << "Tavrin's login opens";
    ::Sleep(500);
    ::SendMessageW(::GetDlgItem(login, 1037), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"admin01"));
    ::SendMessageW(::GetDlgItem(login, 1038), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"admin1234"));
    ::PostMessageW(login, WM_COMMAND, IDOK, 0);
    auto request = server.WaitForRequest(PKT_LOGIN_REQ, std::chrono::milliseconds(20000));
    ASSERT_TRUE(request.has_value()) << "Tavrin reached the server the record names";
    std::uint32_t kind = 0;
    ASSERT_GE(request->bytes.size(), 50u);
    std::memcpy(&kind, request->bytes.data() + 46, 4);
    EXPECT_EQ(kind, 55u) << "an administrator login";
    EndPrograms({L"Tavrin.exe", L"Updater.exe"});
    ::DeleteFileW((Folder() + L"Sys\\code.dat").c_str());
    ::DeleteFileW((Folder() + L"Sys\\updater.ini").c_str());
    server.Stop();
}

TEST_F(UpdaterFlow, DownloadsStopAtTheirCapAndLeaveTheInstalledFilesAsTheyWere)
{
    Install install(L"flow-cap");
    WriteFile(install.dir + L"Sys\\updater.ini", "[UPDATER]\r\nLIST_HOST=" + fixture.Host() + "\r\nMAX_FILE_MB=1\r\n");
    WriteFile(install.dir + L"Update.txt", "the list of the last update\r\n");
    WriteFile(install.dir + L"big.dll", "installed");
    StandardList();
    // A list of 64 MiB: well-formed lines, so only its size can refuse it.
    const std::string line = "a.dll " + Sha1("a") + "\r\n";
    UpdateList(line, "\"repeat\": " + std::to_string((64u << 20) / line.size()));
    fixture.Publish();
    Outcome list = install.Start();
    ASSERT_TRUE(list.ended);
    const std::string kept = ReadFile(install.dir + L"Update.txt");
    EXPECT_TRUE(kept == "the list of the last update\r\n") << kept.size() << " bytes in Update.txt";
    EXPECT_FALSE(Exists(install.dir + L"Update.txt.download"));
    EXPECT_FALSE(Exists(install.dir + L"a.dll"));
    EXPECT_EQ(list.record.size(), sizeof(_server_info)) << "Tavrin starts as it is";

    // A file over the folder's setting: 3 MiB against MAX_FILE_MB=1.
    fixture.Clear();
    StandardList();
    const std::string big(3u << 20, 'b');
    UpdateList("big.dll " + Sha1(big) + "\r\nsmall.dll " + Sha1("small") + "\r\n");
    File("big.dll", big);
    File("small.dll", "small");
    fixture.Publish();
    Outcome file = install.Start();
    ASSERT_TRUE(file.ended);
    const std::string installed = ReadFile(install.dir + L"big.dll");
    EXPECT_TRUE(installed == "installed") << installed.size() << " bytes in big.dll";
    EXPECT_FALSE(Exists(install.dir + L"big.dll.download"));
    EXPECT_EQ(ReadFile(install.dir + L"small.dll"), "small");
    ASSERT_FALSE(file.boxes.empty());
    EXPECT_NE(file.boxes[0].find(L"big.dll"), std::wstring::npos);
    EXPECT_EQ(file.record.size(), sizeof(_server_info));
}
