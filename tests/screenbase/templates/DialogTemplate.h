#pragma once
// A DIALOGEX resource read back into its controls, as the dialog manager would create them.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace templates {

enum class Kind {
    Static,
    Edit,
    Button,
    Check,
    Radio,
    Group,
    Combo,
    Grid,
    Picker,
    Tab,
    IpAddress,
    List,
    Animation,
    Other
};

struct Control {
    short id; // as the dialog manager sees it: 60019 and -5517 are one id
    Kind kind;
    std::wstring windowClass;
    std::wstring caption;
    DWORD style;
    RECT box; // dialog units
    bool ReadOnly() const { return kind == Kind::Edit && (style & ES_READONLY); }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
};

struct Template {
    std::wstring caption;
    std::vector<Control> controls;
};

// The template, or nothing when the module holds no DIALOGEX of that id.
std::optional<Template> ReadTemplate(HMODULE module, UINT id);

const char* KindName(Kind kind);

} // namespace templates
