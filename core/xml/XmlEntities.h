#pragma once
// The named character entities of HTML 4.01, for reading documents that use them.
#include <cstddef>
#include <cstdint>

// Code point of the entity called `name` (its `length` characters, ASCII), or 0 when unknown.
std::uint32_t XmlEntityCodePoint(const char* name, std::size_t length);
