#pragma once
// What every screen base of the two libraries is made of: the fixed template, the requester key,
// the hooks (pure, listed once per base so the derived classes and tests name the same set), the
// date pickers and their close-up rules. Compiled into each library; only the bases are exported.
#include "platform/framework/Framework.h"
#include "screenbase/common/PickerDialog.h"
#include "screenbase/common/ScreenIds.h"
#include "screenbase/common/StaysOpen.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

// Hook declarations from a base's hook list: BASE_HOOKS(SCREEN_HOOK).
#define SCREEN_HOOK(name) virtual void name() = 0;
#define SCREEN_EMPTY_HOOK(name)                                                                                        \
    virtual void name() {}

// The template id and the members around it; the library defines them with SCREEN_BASE_DEFINE.
#define SCREEN_BASE(Class, templateId)                                                                                 \
    SCREEN_STAYS_OPEN()                                                                                                \
public:                                                                                                                \
    enum { IDD = templateId };                                                                                         \
    explicit Class(CWnd* parent = nullptr);                                                                            \
    ~Class() override;                                                                                                 \
    HINSTANCE GetResourceModule() const override;

#define SCREEN_BASE_DEFINE(Class, Base)                                                                                \
    Class::Class(CWnd* parent) : Base(IDD, parent) {}                                                                  \
    Class::~Class() = default;                                                                                         \
    HINSTANCE Class::GetResourceModule() const                                                                         \
    {                                                                                                                  \
        return ScreenLibraryModule();                                                                                  \
    }

// The requester key the screen creator hands over before the window is created.
#define SCREEN_REQUESTER_KEY()                                                                                         \
public:                                                                                                                \
    void SetProcessID(UINT key)                                                                                        \
    {                                                                                                                  \
        m_nProcessID = key;                                                                                            \
    }                                                                                                                  \
    UINT m_nProcessID = 0;

// A top-level screen deletes itself once its window is gone; pages, popups and order dialogs
// belong to their owner and keep the dialog's default.
#define SCREEN_SELF_DELETING()                                                                                         \
protected:                                                                                                             \
    void PostNcDestroy() override                                                                                      \
    {                                                                                                                  \
        delete this;                                                                                                   \
    }

// The overrides every base declares and the close handler: WM_CLOSE calls OnScreenClose only.
#define SCREEN_DIALOG_MEMBERS()                                                                                        \
protected:                                                                                                             \
    void DoDataExchange(CDataExchange* dx) override;                                                                   \
    BOOL OnInitDialog() override;                                                                                      \
    void OnClose()                                                                                                     \
    {                                                                                                                  \
        OnScreenClose();                                                                                               \
    }                                                                                                                  \
    DECLARE_MESSAGE_MAP()

// The start (IDC_DATE_FROM) and end (IDC_DATE_TO) pickers: members, the handlers and SetCalMaxRange.
#define SCREEN_PICKER_PAIR()                                                                                           \
public:                                                                                                                \
    std::int64_t m_tmStart = 0; /* the days of the last query each picker started */                                   \
    std::int64_t m_tmEnd = 0;                                                                                          \
    CDateTimeCtrl m_dtpStart, m_dtpEnd;                                                                                \
                                                                                                                       \
protected:                                                                                                             \
    void SetCalMaxRange();                                                                                             \
    void OnDtnCloseupDatetimepickerStart(NMHDR*, LRESULT* result);                                                     \
    void OnDtnCloseupDatetimepickerEnd(NMHDR*, LRESULT* result);                                                       \
    void OnDtnDatetimechangeDatetimepicker(NMHDR*, LRESULT* result)                                                    \
    {                                                                                                                  \
        *result = 0;                                                                                                   \
    }

#define SCREEN_PICKER_PAIR_DEFINE(Class)                                                                               \
    void Class::SetCalMaxRange()                                                                                       \
    {                                                                                                                  \
        screenbase::SetPickerRange(m_dtpStart);                                                                        \
        screenbase::SetPickerRange(m_dtpEnd);                                                                          \
    }                                                                                                                  \
    void Class::OnDtnCloseupDatetimepickerStart(NMHDR*, LRESULT* result)                                               \
    {                                                                                                                  \
        screenbase::PairPickerClosed(true, m_dtpStart, m_dtpEnd, m_tmStart, m_tmEnd, [this] { OnSearchRequest(); });   \
        *result = 0;                                                                                                   \
    }                                                                                                                  \
    void Class::OnDtnCloseupDatetimepickerEnd(NMHDR*, LRESULT* result)                                                 \
    {                                                                                                                  \
        screenbase::PairPickerClosed(false, m_dtpStart, m_dtpEnd, m_tmStart, m_tmEnd, [this] { OnSearchRequest(); });  \
        *result = 0;                                                                                                   \
    }

#define ON_SCREEN_PICKER_PAIR()                                                                                        \
    ON_NOTIFY(DTN_CLOSEUP, IDC_DATE_FROM, &ThisClass::OnDtnCloseupDatetimepickerStart)                                 \
    ON_NOTIFY(DTN_CLOSEUP, IDC_DATE_TO, &ThisClass::OnDtnCloseupDatetimepickerEnd)                                     \
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE_FROM, &ThisClass::OnDtnDatetimechangeDatetimepicker)                        \
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE_TO, &ThisClass::OnDtnDatetimechangeDatetimepicker)

// The notice screens: four kind buttons that set the kind and query, and one date picker
// (IDC_NOTICE_DATE) that queries when it closes on another day. The class has m_nNoticeKind,
// m_tmNotice and m_dtpNotice.
#define SCREEN_NOTICE_KINDS()                                                                                          \
protected:                                                                                                             \
    void OnBnClickedKindAll()                                                                                          \
    {                                                                                                                  \
        SearchKind(0);                                                                                                 \
    }                                                                                                                  \
    void OnBnClickedKindNotice()                                                                                       \
    {                                                                                                                  \
        SearchKind(1);                                                                                                 \
    }                                                                                                                  \
    void OnBnClickedKindMarket()                                                                                       \
    {                                                                                                                  \
        SearchKind(2);                                                                                                 \
    }                                                                                                                  \
    void OnBnClickedKindUrgent()                                                                                       \
    {                                                                                                                  \
        SearchKind(3);                                                                                                 \
    }                                                                                                                  \
    void SearchKind(int kind)                                                                                          \
    {                                                                                                                  \
        m_nNoticeKind = kind;                                                                                          \
        OnSearchRequest();                                                                                             \
    }                                                                                                                  \
    void OnDtnCloseupDatetimepickerNotice(NMHDR*, LRESULT* result)                                                     \
    {                                                                                                                  \
        screenbase::SinglePickerClosed(m_dtpNotice, m_tmNotice, [this] { OnSearchRequest(); });                        \
        *result = 0;                                                                                                   \
    }                                                                                                                  \
    void OnDtnDatetimechangeDatetimepickerNotice(NMHDR*, LRESULT* result)                                              \
    {                                                                                                                  \
        *result = 0;                                                                                                   \
    }                                                                                                                  \
    void SetCalMaxRange()                                                                                              \
    {                                                                                                                  \
        screenbase::SetPickerRange(m_dtpNotice);                                                                       \
    }
#define ON_SCREEN_NOTICE_KINDS()                                                                                       \
    ON_BN_CLICKED(IDC_KIND_ALL, &ThisClass::OnBnClickedKindAll)                                                        \
    ON_BN_CLICKED(IDC_KIND_NOTICE, &ThisClass::OnBnClickedKindNotice)                                                  \
    ON_BN_CLICKED(IDC_KIND_MARKET, &ThisClass::OnBnClickedKindMarket)                                                  \
    ON_BN_CLICKED(IDC_KIND_URGENT, &ThisClass::OnBnClickedKindUrgent)                                                  \
    ON_NOTIFY(DTN_CLOSEUP, IDC_NOTICE_DATE, &ThisClass::OnDtnCloseupDatetimepickerNotice)                              \
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_NOTICE_DATE, &ThisClass::OnDtnDatetimechangeDatetimepickerNotice)

// A tab control whose selection change calls OnTabChanged.
#define SCREEN_TAB_HANDLER()                                                                                           \
protected:                                                                                                             \
    void OnTcnSelchangeTab(NMHDR*, LRESULT* result)                                                                    \
    {                                                                                                                  \
        OnTabChanged();                                                                                                \
        *result = 0;                                                                                                   \
    }
#define ON_SCREEN_TAB(id) ON_NOTIFY(TCN_SELCHANGE, id, &ThisClass::OnTcnSelchangeTab)

HINSTANCE ScreenLibraryModule();

namespace screenbase {
// One control binding per member, in the order given.
void BindControls(CDataExchange* dx, std::initializer_list<std::pair<int, CWnd*>> controls);
// The start-and-end close-up rule: no query when the day did not change; otherwise the other
// picker follows when the range would be reversed, then the query runs (still seeing the
// previous stored day) and the picked time is stored.
void PairPickerClosed(bool startClosed, CDateTimeCtrl& start, CDateTimeCtrl& end, std::int64_t& storedStart,
                      std::int64_t& storedEnd, const std::function<void()>& query);
// The single-picker rule (notice screens).
void SinglePickerClosed(CDateTimeCtrl& picker, std::int64_t& stored, const std::function<void()>& query);
} // namespace screenbase

// The two members every base defines: its control bindings and its initialisation steps.
#define SCREEN_EXCHANGE(Class, Base, ...)                                                                              \
    void Class::DoDataExchange(CDataExchange* dx)                                                                      \
    {                                                                                                                  \
        Base::DoDataExchange(dx);                                                                                      \
        screenbase::BindControls(dx, {__VA_ARGS__});                                                                   \
    }
#define SCREEN_INIT_DIALOG(Class, Base, ...)                                                                           \
    BOOL Class::OnInitDialog()                                                                                         \
    {                                                                                                                  \
        Base::OnInitDialog();                                                                                          \
        __VA_ARGS__                                                                                                    \
        return TRUE;                                                                                                   \
    }
