#include "tests/screenbase/templates/DialogTemplate.h"

#include <commctrl.h>

#include <cstring>
#include <cwctype>

namespace templates {

namespace {

// Reads the resource's words in order, never past its end.
class Reader {
public:
    Reader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return m_ok; }
    WORD Word() { return Take<WORD>(); }
    DWORD Dword() { return Take<DWORD>(); }
    short Short() { return static_cast<short>(Take<WORD>()); }
    // A zero-terminated UTF-16 text.
    std::wstring Text()
    {
        std::wstring text;
        for (WORD w = Word(); m_ok && w != 0; w = Word())
            text.push_back(static_cast<wchar_t>(w));
        return text;
    }
    // A name or an ordinal: 0xFFFF is followed by the ordinal, written here as "#n".
    std::wstring NameOrOrdinal()
    {
        if (m_pos + 2 > m_size) {
            m_ok = false;
            return {};
        }
        WORD first;
        std::memcpy(&first, m_data + m_pos, 2);
        if (first == 0xFFFF) {
            Word();
            return L"#" + std::to_wstring(Word());
        }
        return Text();
    }
    void Skip(std::size_t n)
    {
        if (m_pos + n > m_size)
            m_ok = false;
        else
            m_pos += n;
    }
    void AlignDword() { Skip((4 - m_pos % 4) % 4); }

private:
    template <typename T> T Take()
    {
        T value{};
        if (!m_ok || m_pos + sizeof(T) > m_size) {
            m_ok = false;
            return value;
        }
        std::memcpy(&value, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

bool SameName(const std::wstring& a, const wchar_t* b)
{
    return _wcsicmp(a.c_str(), b) == 0;
}

Kind KindOf(const std::wstring& cls, DWORD style)
{
    if (cls == L"#128" || SameName(cls, WC_BUTTONW)) {
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX:
            return Kind::Group;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return Kind::Check;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return Kind::Radio;
        default:
            return Kind::Button;
        }
    }
    if (cls == L"#129" || SameName(cls, WC_EDITW))
        return Kind::Edit;
    if (cls == L"#130" || SameName(cls, WC_STATICW))
        return Kind::Static;
    if (cls == L"#133" || SameName(cls, WC_COMBOBOXW))
        return Kind::Combo;
    if (SameName(cls, L"MFCGridCtrl"))
        return Kind::Grid;
    if (SameName(cls, DATETIMEPICK_CLASSW))
        return Kind::Picker;
    if (SameName(cls, WC_TABCONTROLW))
        return Kind::Tab;
    if (SameName(cls, WC_IPADDRESSW))
        return Kind::IpAddress;
    if (SameName(cls, WC_LISTVIEWW))
        return Kind::List;
    if (SameName(cls, ANIMATE_CLASSW))
        return Kind::Animation;
    return Kind::Other;
}

} // namespace

std::optional<Template> ReadTemplate(HMODULE module, UINT id)
{
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), reinterpret_cast<LPCWSTR>(RT_DIALOG));
    if (!found)
        return std::nullopt;
    HGLOBAL loaded = ::LoadResource(module, found);
    const auto* data = static_cast<const BYTE*>(::LockResource(loaded));
    if (!data)
        return std::nullopt;
    Reader r(data, ::SizeofResource(module, found));
    if (r.Word() != 1 || r.Word() != 0xFFFF) // only the extended form is written by our resource files
        return std::nullopt;
    r.Dword(); // help id
    r.Dword(); // extended style
    const DWORD style = r.Dword();
    const WORD count = r.Word();
    r.Skip(8);         // position and size
    r.NameOrOrdinal(); // menu
    r.NameOrOrdinal(); // window class
    Template t;
    t.caption = r.Text();
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        r.Skip(6); // point size, weight, italic, character set
        r.Text();
    }
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        r.AlignDword();
        r.Dword(); // help id
        r.Dword(); // extended style
        Control c{};
        c.style = r.Dword();
        const short x = r.Short(), y = r.Short(), cx = r.Short(), cy = r.Short();
        c.box = {x, y, x + cx, y + cy};
        c.id = static_cast<short>(r.Dword() & 0xFFFF);
        c.windowClass = r.NameOrOrdinal();
        c.caption = r.NameOrOrdinal();
        r.Skip(r.Word()); // creation data
        c.kind = KindOf(c.windowClass, c.style);
        if (c.kind == Kind::Combo) // a combo's template height includes its drop-down list
            c.box.bottom = c.box.top + 13;
        t.controls.push_back(std::move(c));
    }
    if (!r.Ok())
        return std::nullopt;
    return t;
}

const char* KindName(Kind kind)
{
    static const char* const names[] = {"static",      "edit",      "button",    "check box",   "radio button",
                                        "group frame", "combo",     "grid",      "date picker", "tab",
                                        "IP address",  "list view", "animation", "other"};
    return names[static_cast<int>(kind)];
}

} // namespace templates
