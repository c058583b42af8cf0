#pragma once
// The hand-off between the Updater and Tavrin: the server record the Updater chooses and the
// WM_COPYDATA codes and texts both programs exchange. Free of windows.h: both programs and the
// tests read the same layout.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One server of the server list; also the record handed to Tavrin (code 10). Texts are 8-bit,
// zero-padded; an empty id (first byte 0) means "no record".
struct _server_info {
    char id[10];
    char type[10];    // "REAL" or "TEST"
    int32_t selected; // default server of the list
    char name[50];
    char ip1[20];
    char ip2[20];
    char pad[2];
    int32_t port;
    char patch[100];     // update host for this server
    char webauth[52];    // host of the web account check
    int32_t staff_login; // nonzero: administrator login
};
#pragma pack(pop)

static_assert(sizeof(_server_info) == 276);
static_assert(offsetof(_server_info, type) == 10);
static_assert(offsetof(_server_info, selected) == 20);
static_assert(offsetof(_server_info, name) == 24);
static_assert(offsetof(_server_info, ip1) == 74);
static_assert(offsetof(_server_info, ip2) == 94);
static_assert(offsetof(_server_info, port) == 116);
static_assert(offsetof(_server_info, patch) == 120);
static_assert(offsetof(_server_info, webauth) == 220);
static_assert(offsetof(_server_info, staff_login) == 272);

namespace handoff {

// dwData of the WM_COPYDATA messages.
enum CopyDataCode : uint32_t {
    COPYDATA_EXIST = 0,
    COPYDATA_UPDATE = 1,
    COPYDATA_FOREGROUND = 2,
    COPYDATA_SERVER_INFO = 10,
};

inline constexpr char kExistText[] = "EXIST";
inline constexpr char kUpdateText[] = "UPDATE";
inline constexpr char kForegroundText[] = "FOREGROUND";

// Exact window titles by which each program finds the other.
inline constexpr wchar_t kMainWindowTitle[] = L"Tavrin";
inline constexpr wchar_t kUpdaterWindowTitle[] = L"Tavrin 업데이트";

inline constexpr wchar_t kMainProgramFile[] = L"TAVRIN.exe";
inline constexpr wchar_t kUpdaterFile[] = L"Updater.exe";

} // namespace handoff
