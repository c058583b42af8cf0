#pragma once
// IniFile: one settings file, loaded whole when made, read and changed in memory and
// written back whole on Save. Code page 949 text on disk, no byte-order mark.
#include "core/ini/IniData.h"

#include <string>

class IniFile {
public:
    explicit IniFile(const wchar_t* path);
    ~IniFile() = default; // does not save
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Adds the file's entries (null: the kept path); false and the map unchanged when it
    // cannot be opened.
    bool Load(const wchar_t* path = nullptr);
    // Replaces the file with the whole map (null: the kept path) through the safe writer, so
    // a failed write keeps the old file; false when it cannot be written.
    bool Save(const wchar_t* path = nullptr) const;
    // The file's bytes as Save writes them.
    std::string Bytes() const;

    // Null when the pair is absent; valid until the pair is set again.
    const wchar_t* FindValue(const wchar_t* section, const wchar_t* key) const;
    std::wstring GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const;
    int GetInt(const wchar_t* section, const wchar_t* key, int def);
    void SetString(const wchar_t* section, const wchar_t* key, const wchar_t* text);
    void SetInt(const wchar_t* section, const wchar_t* key, int value);

    const std::wstring& Path() const { return m_path; }
    const IniData& Data() const { return m_data; }

private:
    std::wstring m_path;
    IniData m_data;
};
