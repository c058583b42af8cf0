#pragma once
// The names the screens show for the codes the server's records carry, one table per code.
#include <cstdint>

// A deposit request's kind: 31 new, 32 further, 33 by the operator, 136 a transfer in.
inline const wchar_t* DepositKindText(std::int32_t kind)
{
    switch (kind) {
    case 31:
        return L"신규입금";
    case 32:
        return L"추가입금";
    case 33:
        return L"직권입금";
    case 136:
        return L"대체입금";
    default:
        return L"";
    }
}

// A notice's kind: 'G' all, 'H' notice, 'I' market report, 'J' urgent message.
inline const wchar_t* NoticeKindText(char kind)
{
    switch (kind) {
    case 'G':
        return L"전체";
    case 'H':
        return L"공지사항";
    case 'I':
        return L"시황";
    case 'J':
        return L"긴급메세지";
    default:
        return L"";
    }
}
