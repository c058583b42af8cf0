#pragma once
// Small file helpers of the Updater's tests.
#include <fstream>
#include <iterator>
#include <string>

inline void WriteFile(const std::wstring& path, const std::string& bytes)
{
    std::ofstream f(path.c_str(), std::ios::binary | std::ios::trunc);
    f << bytes;
}

inline std::string ReadFile(const std::wstring& path)
{
    std::ifstream f(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
