#include "shell/app/LoginRules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace login {

std::string_view PayloadText(const void* data, std::size_t size)
{
    if (!data || size == 0)
        return {};
    const char* p = static_cast<const char*>(data);
    const void* zero = std::memchr(p, 0, size);
    return {p, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - p) : size};
}

std::optional<_server_info> ReadServerRecord(const void* data, std::size_t size)
{
    if (!data || size < sizeof(_server_info))
        return std::nullopt;
    _server_info record;
    std::memcpy(&record, data, sizeof record);
    return record;
}

namespace {

template <class T> T ReplyField(const std::uint8_t* reply, std::size_t at)
{
    T v;
    std::memcpy(&v, reply + at, sizeof v);
    return v;
}

} // namespace

std::optional<LoginReply> ReadLoginReply(const std::uint8_t* reply, std::size_t size)
{
    constexpr std::size_t kTimeAt = 48, kGradeAt = 56;
    if (!reply || size < kTimeAt + sizeof(std::int64_t))
        return std::nullopt;
    LoginReply r;
    r.result = ReplyField<std::uint32_t>(reply, 8);
    r.kind = ReplyField<std::uint32_t>(reply, 12);
    r.errors = ReplyField<std::int32_t>(reply, 16);
    r.text1 = PayloadText(reply + 20, 21);
    r.text2 = PayloadText(reply + 41, 7);
    r.serverTime = ReplyField<std::int64_t>(reply, kTimeAt);
    if (r.kind == 55 && size >= kGradeAt + sizeof(std::uint32_t))
        r.grade = ReplyField<std::uint32_t>(reply, kGradeAt);
    return r;
}

bool IsPlainUserId(std::u16string_view id)
{
    if (id.empty() || id == u"." || id == u"..")
        return false;
    for (char16_t c : id) {
        if (c < 0x20 || c == 0x7F)
            return false;
        switch (c) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    }
    char16_t last = id.back();
    return last != u'.' && last != u' ';
}

std::u16string LoginResultMessage(uint32_t result, int32_t errorCount)
{
    switch (result) {
    case 2:
        return u"로그인 실패하였습니다.";
    case 11:
        return u"프로그램 버전이 다릅니다.\r\n프로그램을 재 실행 하세요.";
    case 12:
        return u"아이디가 존재하지 않습니다.";
    case 13:
        return u"거래가능한 계좌가 없습니다.";
    case 14: {
        std::u16string text = u"비밀번호 오류 : ";
        for (char c : std::to_string(errorCount))
            text.push_back(static_cast<char16_t>(c));
        return text + u"회";
    }
    case 15:
        return u"비밀번호 오류회수 초과.\r\n관리자에게 문의바랍니다.";
    default:
        return {};
    }
}

std::string FormUrlEncode(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
            c == '.' || c == '_') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

namespace {

// The low 32 bits as a signed decimal number.
std::string Low32Text(int64_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
    return buf;
}

void ChainProof(int64_t& v, std::u16string_view units)
{
    for (char16_t u : units) {
        // Unsigned arithmetic: the product's wrap-around is what the proof keeps, without overflow.
        int64_t p = static_cast<int64_t>(static_cast<uint64_t>(u) * static_cast<uint64_t>(v));
        std::string text = Low32Text(p).substr(0, 5);
        v = std::strtoll(text.c_str(), nullptr, 10);
    }
}

} // namespace

std::string MakeProofText(std::u16string_view security, std::u16string_view id)
{
    int64_t v = 1;
    ChainProof(v, security);
    ChainProof(v, id);
    return Low32Text(v);
}

} // namespace login
