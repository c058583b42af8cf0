#pragma once
// The product account kinds of the product and lots screens: the code the server's records and
// the change request carry, and the name the grids show.
#include <cstdint>
#include <string_view>

namespace customer {

struct ProductKind {
    std::uint32_t code;
    const wchar_t* name;
};

inline constexpr std::uint32_t kKindOptionBuy = 40; // "옵션매수": always one lot, never offered
inline constexpr std::uint32_t kKindOverseasFutures = 115;

inline constexpr ProductKind kProductKinds[] = {
    {38, L"선물"},      {39, L"옵션"},      {40, L"옵션매수"},  {41, L"선물옵션"},  {110, L"주선옵"},
    {111, L"주식선물"}, {112, L"미니선물"}, {113, L"미니옵션"}, {114, L"미니선옵"}, {115, L"해외선물"},
};

// The name of a kind code, empty for a code that is no kind.
inline const wchar_t* ProductKindName(std::uint32_t code)
{
    for (const ProductKind& k : kProductKinds)
        if (k.code == code)
            return k.name;
    return L"";
}

// The kind of a name, null for a name that is no kind.
inline const ProductKind* FindProductKind(std::wstring_view name)
{
    for (const ProductKind& k : kProductKinds)
        if (name == k.name)
            return &k;
    return nullptr;
}

} // namespace customer
