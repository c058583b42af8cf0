#pragma once
// The table over the screen bases: each row opens one base from its library's template through
// a recording derived class and states what the base must do. The rows live with each library's
// test; the runner is here.
#include "controls/grid/GridCtrl.h"
#include "screenbase/common/PaneControls.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace basetable {

// What the recording classes write: one name per hook call.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}
inline int& Deleted()
{
    static int deleted = 0;
    return deleted;
}

#define RECORD_HOOK(name)                                                                                              \
    void name() override                                                                                               \
    {                                                                                                                  \
        ::basetable::Log().push_back(#name);                                                                           \
    }
// A factory of the base's recording class: every hook of the list logs its name.
#define RECORDING(Base, HOOKS)                                                                                         \
    [](CWnd* parent) -> CDialog* {                                                                                     \
        struct Recording final : Base {                                                                                \
            explicit Recording(CWnd* p) : Base(p) {}                                                                   \
            HOOKS(RECORD_HOOK)                                                                                         \
            ~Recording() override { ++::basetable::Deleted(); }                                                        \
        };                                                                                                             \
        return new Recording(parent);                                                                                  \
    }

enum Kind { Button, Combo, Edit, Tab, CloseUp, DateChange, Close, Command };
struct Trigger {
    Kind kind;
    int id;
    const char* hook; // null: no hook may run
};
struct Bound {
    int id;
    const std::type_info* type;
};
enum Owner { TopLevel, Owned };

struct Row {
    const char* name;
    std::function<CDialog*(CWnd*)> make;
    UINT templateId;
    const wchar_t* caption; // null: the template has none (a page or a bare popup)
    Owner owner;
    std::vector<std::string> init;
    std::vector<Trigger> triggers;
    std::vector<Bound> bound;
    std::vector<int> grids;
    bool child = false; // a page: created inside its screen
};
inline void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

// Shorthands for the rows.
// clang-format off
#define BTN(id, hook) {::basetable::Button, id, #hook}
#define CBO(id, hook) {::basetable::Combo, id, #hook}
#define EDT(id, hook) {::basetable::Edit, id, #hook}
#define TABS(id, hook) {::basetable::Tab, id, #hook}
#define CLOSEUP(id, hook) {::basetable::CloseUp, id, #hook}
#define DATECHANGE(id) {::basetable::DateChange, id, nullptr}
#define WMCLOSE(hook) {::basetable::Close, 0, #hook}
// What Enter (IDOK) and Escape (IDCANCEL) send, also where no button has that id.
#define CMD(id, hook) {::basetable::Command, id, #hook}
#define PAIR_PICKERS(hook) CLOSEUP(60790, hook), CLOSEUP(60840, hook), DATECHANGE(60790), DATECHANGE(60840)
#define BIND(id, Type) {id, &typeid(Type)}
// clang-format on

// A picker's day, at noon, and what it shows.
inline void SetDate(CDateTimeCtrl& picker, WORD y, WORD m, WORD d)
{
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = m;
    st.wDay = d;
    st.wHour = 12;
    picker.SetTime(&st);
}
inline SYSTEMTIME GetDate(CDateTimeCtrl& picker)
{
    SYSTEMTIME st{};
    picker.GetTime(&st);
    return st;
}

// A plain window that hosts the pages.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr); }
    ~Host() override { DestroyWindow(); }
};

inline void Fire(CDialog& dlg, const Trigger& t)
{
    if (t.kind == Close) {
        dlg.SendMessage(WM_CLOSE);
        return;
    }
    if (t.kind == Command) { // what Enter and Escape send, with no button of that id
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(t.id, BN_CLICKED), 0);
        return;
    }
    HWND control = ::GetDlgItem(dlg.m_hWnd, t.id);
    ASSERT_TRUE(control) << "control " << t.id << " is not in the template";
    UINT code = t.kind == Button    ? BN_CLICKED
                : t.kind == Combo   ? CBN_SELCHANGE
                : t.kind == Edit    ? EN_CHANGE
                : t.kind == Tab     ? static_cast<UINT>(TCN_SELCHANGE)
                : t.kind == CloseUp ? static_cast<UINT>(DTN_CLOSEUP)
                                    : static_cast<UINT>(DTN_DATETIMECHANGE);
    test::SendNotify(control, code);
}

inline std::string ClassName(HWND wnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(wnd, name, 64);
    return std::string(AfxToNarrow(CString(name), CP_UTF8).GetString());
}

// Modeless: init order, caption and style, bindings, grids, triggers and who deletes the object.
inline void RunModeless(const Row& row)
{
    Host host;
    Log().clear();
    Deleted() = 0;
    CDialog* dlg = row.make(row.child ? &host : nullptr);
    ASSERT_TRUE(dlg->Create(row.templateId, row.child ? &host : nullptr)) << row.name;
    EXPECT_EQ(Log(), row.init);
    DWORD style = dlg->GetStyle();
    if (row.caption) {
        EXPECT_EQ(dlg->GetWindowText(), CString(row.caption));
        EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
    } else {
        EXPECT_FALSE((style & WS_CAPTION) == WS_CAPTION);
    }
    EXPECT_EQ((style & WS_CHILD) != 0, row.child);
    if (row.child) {
        EXPECT_EQ(::GetParent(dlg->m_hWnd), host.m_hWnd);
    }

    for (const Bound& b : row.bound) {
        CWnd* control = CWnd::FromHandlePermanent(::GetDlgItem(dlg->m_hWnd, b.id));
        ASSERT_TRUE(control) << "control " << b.id << " is not bound";
        EXPECT_EQ(typeid(*control), *b.type) << "control " << b.id;
    }
    std::vector<std::unique_ptr<CGridCtrl>> grids;
    for (int id : row.grids) {
        HWND wnd = ::GetDlgItem(dlg->m_hWnd, id);
        ASSERT_TRUE(wnd) << "grid " << id;
        EXPECT_EQ(ClassName(wnd), "MFCGridCtrl") << "grid " << id;
        EXPECT_FALSE(CWnd::FromHandlePermanent(wnd)) << "the derived class binds grid " << id;
        auto grid = std::make_unique<CGridCtrl>();
        ASSERT_TRUE(grid->SubclassDlgItem(static_cast<UINT>(id), dlg->m_hWnd)) << "grid " << id;
        EXPECT_TRUE(grid->SetColumnCount(3) && grid->SetRowCount(2)) << "grid " << id;
        grids.push_back(std::move(grid));
    }
    for (const Trigger& t : row.triggers) {
        Log().clear();
        Fire(*dlg, t);
        std::vector<std::string> expected;
        if (t.hook)
            expected.push_back(t.hook);
        EXPECT_EQ(Log(), expected) << "trigger on " << t.id;
    }
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd)) << "the base itself never ends the window";
    dlg->DestroyWindow();
    if (row.owner == TopLevel) {
        EXPECT_EQ(Deleted(), 1) << "a top-level screen deletes itself";
    } else {
        EXPECT_EQ(Deleted(), 0) << "the owner deletes a page, popup or order dialog";
        delete dlg;
    }
    grids.clear();
}

// Modal: the same template and init order; the dialog ends from outside.
inline void RunModalCase(const Row& row)
{
    Host host;
    Log().clear();
    Deleted() = 0;
    CDialog* dlg = row.make(row.child ? &host : nullptr);
    std::vector<std::string> seen;
    INT_PTR result = test::RunModal(*dlg, [&](CDialog& d) {
        seen = Log();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL) << row.name;
    EXPECT_EQ(seen, row.init);
    if (row.owner == TopLevel) {
        EXPECT_EQ(Deleted(), 1);
    } else {
        EXPECT_EQ(Deleted(), 0);
        delete dlg;
    }
}

} // namespace basetable
