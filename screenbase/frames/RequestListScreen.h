#pragma once
// CRequestListScreen: what screens 1405 and 1406 share over their two bases (which carry the
// same control members): the filters and paging of the list request, the alert of the request
// pushes, the administrator frame's entries and the keyboard rule.
//
// The pushes come on the receive worker with the registry lock held. The intake only posts
// UM_ADMIN_REQUEST_NOTICE to the window: flag, text and sound are applied on the window's own
// thread, since a cross-thread SetWindowText waits for that thread, which may itself be waiting
// for the registry lock (a screen opening or closing).
#include "controls/grid/CellKit.h"
#include "controls/grid/GridCtrl.h"
#include "core/global/ProgramWindows.h"
#include "core/market/PriceHelpers.h"
#include "core/net/MyIOCPC.h"
#include "screenbase/common/ScreenIds.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"
#include "screenbase/frames/RequestLists.h"

#include <atomic>
#include <initializer_list>
#include <utility>
#include <span>

namespace admin {

struct StateItem {
    const wchar_t* text;
    int code;
};

// `Request` is the list's record (76 or 81), sent for the filters and page shown.
template <class Base, class NoticeIntake, class Request>
class CRequestListScreen : public Base, public CScreenMixin, public NoticeIntake {
public:
    using ListBase = CRequestListScreen;
    CGridCtrl m_Grid;
    CAdminFrame m_Frame;
    AdminPaging m_Paging;
    int m_nStateCode = 4;
    std::uint32_t m_nLastResult = 0; // of the last list reply
    // Said in place of "done" by the next list reply: what the query after a change was for.
    std::wstring m_strAfterList;

protected:
    // The frame, the administrator combo and the state combo; the first query runs once the
    // grid exists (the bases make it after InitControls).
    void InitList(const wchar_t* caption, CComboBox& states, std::span<const StateItem> items)
    {
        m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), this->m_staticLog, caption);
        SetStatusLine(&this->m_staticLog);
        m_hNotify = this->GetSafeHwnd();
        m_Paging = {};
        m_Frame.InitAdminCombo(this->m_comboAdmin);
        m_pStates = &states;
        m_States = items;
        states.ResetContent();
        for (const StateItem& s : items)
            states.AddString(s.text);
        states.SetCurSel(0);
        m_nStateCode = items.empty() ? 4 : items[0].code;
        m_Frame.SetStatus(kQueryDone);
        ::PostMessageW(this->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    }
    void InitListGrid(int control, int gridId, std::span<const cellkit::Column> columns)
    {
        const HWND self = this->GetSafeHwnd();
        cellkit::BindGrid(m_Grid, self, static_cast<UINT>(control), {self, this, this->RequesterKey(), gridId},
                          {.exportMenu = true, .editable = true});
        SetUpGrid(m_Grid, gridId, columns);
        m_Grid.SetCellCheckBox(0, 1, 0);
    }
    void StateChanged()
    {
        const int i = m_pStates ? m_pStates->GetCurSel() : -1;
        if (i >= 0 && i < static_cast<int>(m_States.size()))
            m_nStateCode = m_States[static_cast<std::size_t>(i)].code;
        this->OnSearchRequest();
    }

    // The list request of the current filters and page.
    void SendList()
    {
        QuerySent(Services().Client().Send(MoneyListRequest<Request>(
            RequesterKey(), m_Frame.SelectedAdmin(), static_cast<std::uint32_t>(m_nStateCode),
            PickerDay(this->m_dtpStart), PickerDay(this->m_dtpEnd), m_Paging.page, kRequestPageSize)));
        m_Frame.SetStatus(kQuerying);
    }
    void SearchList()
    {
        this->UpdateData(TRUE);
        BeginQuery();
        m_Paging.Restart();
        m_Grid.HighlightRow(-1, kRowHighlight);
        EmptyRequestGrid(m_Grid);
        m_Frame.SetAlert(false);
        SendList();
    }
    void NextList()
    {
        this->UpdateData(TRUE);
        m_Paging.Next();
        m_Grid.HighlightRow(-1, kRowHighlight);
        SendList();
    }
    // Reply 77 or 82 before its rows: "다음", page 1 emptied, the grid sized. Returns the row of the
    // first new record.
    int BeginRows(std::uint32_t count)
    {
        if (CWnd* next = this->GetDlgItem(IDC_NEXT))
            next->EnableWindow(count >= kRequestPageSize);
        if (m_Paging.page == 1)
            EmptyRequestGrid(m_Grid);
        const int first = static_cast<int>(m_Paging.shown) + 1;
        m_Paging.Replied(count, kRequestPageSize);
        m_Grid.SetRowCount(static_cast<int>(m_Paging.shown) + 1);
        return first;
    }
    void EndRows(int first)
    {
        m_Grid.ResetScrollBars();
        m_Grid.SetFocus();
        m_Frame.SetStatus(m_strAfterList.empty() ? std::wstring(kQueryDone) : m_strAfterList);
        m_strAfterList.clear();
        HighlightPage(m_Grid, m_Paging.page, first);
    }
    // A list reply (77 or 82) shown: "다음", page 1 emptied, `fill(row, record)` for each record, the
    // first new row highlighted. Results 2 and 4 leave the grid as it was.
    template <class Row, class Fill> void ShowListReply(const ReceivedPacket& reply, Fill fill)
    {
        auto list = m_Frame.template ListRows<Row>(reply, false);
        if (!list)
            return;
        m_nLastResult = list->result;
        const auto count = static_cast<std::uint32_t>(list->rows.size());
        const int first = BeginRows(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const int row = first + static_cast<int>(i);
            m_Grid.SetRowHeight(row, 20);
            fill(row, list->rows[i]);
        }
        EndRows(first);
    }

    enum class RowStep { Sent, Skipped, Stop };
    // What a button over the ticked rows asks. With `noneTicked` a click without a ticked row is
    // told so; with `sumColumn` the question leads with the count and that column's sum.
    struct TickedQuestion {
        const wchar_t* question;
        const wchar_t* noneTicked = nullptr;
        int sumColumn = -1;
        const wchar_t* sumName = L"";
    };
    struct TickedSent {
        int sent = 0;
        bool whole = false; // every ticked row went out
    };
    // After the question is confirmed, `send(row)` for each ticked row until one says Stop; the
    // status line tells of the requests that went out.
    template <class Send> TickedSent ProcessTickedRows(const TickedQuestion& ask, Send send)
    {
        const int ticked = CountCheckedRows(m_Grid);
        if (ticked == 0) {
            if (ask.noneTicked)
                m_Frame.Report(ask.noneTicked);
            return {};
        }
        std::wstring question = ask.question;
        if (ask.sumColumn >= 0)
            question = L"선택 " + std::to_wstring(ticked) + L"건, " + ask.sumName + L" 합계 " +
                       FormatInt64WithCommas(SumOfTicked(ask.sumColumn)) + L"원\n" + question;
        if (!m_Frame.Confirm(question))
            return {};
        TickedSent out;
        int tried = 0;
        for (int r = m_Grid.GetFixedRowCount(TRUE); r < m_Grid.GetRowCount(); ++r) {
            if (m_Grid.GetCellText(r, 1) != L"1")
                continue;
            const RowStep step = send(r);
            if (step == RowStep::Stop)
                break;
            out.sent += step == RowStep::Sent;
            ++tried;
        }
        out.whole = tried == ticked && out.sent == ticked;
        if (out.sent > 0)
            m_Frame.SetStatus(kQuerying);
        EnableMainWindowIfAlone();
        return out;
    }
    // The amounts of a column over the ticked rows; a cell that is no amount counts 0.
    std::int64_t SumOfTicked(int column)
    {
        std::int64_t sum = 0;
        for (int r = m_Grid.GetFixedRowCount(TRUE); r < m_Grid.GetRowCount(); ++r)
            if (m_Grid.GetCellText(r, 1) == L"1")
                sum += ParseAmount(m_Grid.GetCellText(r, column)).value_or(0);
        return sum;
    }

    // The rows of request `number` shown as done: no box any more, `cells` (column, text) written.
    void MarkRequestDone(std::uint32_t number, std::initializer_list<std::pair<int, std::wstring>> cells)
    {
        const std::wstring text = std::to_wstring(number);
        for (int row = m_Grid.GetFixedRowCount(TRUE); row < m_Grid.GetRowCount(); ++row) {
            if (m_Grid.GetCellText(row, 0) != text)
                continue;
            m_Grid.SetCellCheckBox(row, 1, -1);
            for (const auto& [column, value] : cells)
                m_Grid.SetCellText(row, column, value);
            m_Grid.RedrawRange(CCellRange(row, 0, row, kRequestColumns - 1));
        }
    }

    // Push 80 or 85 arrived (on the window's own thread).
    virtual void ShowRequestNotice() = 0;

    // The request number of a ticked row (column 0), or nothing after reporting it.
    std::optional<std::uint32_t> RowNumber(int row)
    {
        const auto number = ParseAmount(m_Grid.GetCellText(row, 0));
        if (!number || *number < 1 || *number > 0xFFFFFFFFll) {
            m_Frame.Report(L"신청고유번호가 잘못되었습니다.");
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*number);
    }

    void PostNotice()
    {
        if (HWND wnd = m_hNotify.load())
            ::PostMessageW(wnd, UM_ADMIN_REQUEST_NOTICE, 0, 0);
    }
    void ShowNotice(const wchar_t* text)
    {
        m_Frame.SetAlert(true);
        m_Frame.SetStatus(text);
    }

    void FreeScreen() override
    {
        m_hNotify = nullptr;
        m_Frame.Release();
    }
    IScreenIntake* Intake() override { return static_cast<NoticeIntake*>(this); }
    void OnOK() override {}
    void OnCancel() override {}

    LRESULT OnRequestNotice(WPARAM, LPARAM)
    {
        ShowRequestNotice();
        return 0;
    }
    // Space is dropped; Escape goes to the focused control, and so does Enter unless "조회" has
    // the focus, so no key closes the screen or presses a default button.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN) {
            if (msg->wParam == VK_SPACE)
                return TRUE;
            const HWND focus = ::GetFocus();
            const bool onQuery =
                focus && ::GetDlgCtrlID(focus) == IDC_SEARCH && ::GetParent(focus) == this->GetSafeHwnd();
            if (msg->wParam == VK_ESCAPE || (msg->wParam == VK_RETURN && !onQuery)) {
                ::TranslateMessage(msg);
                ::DispatchMessageW(msg);
                return TRUE;
            }
        }
        return Base::PreTranslateMessage(msg);
    }

private:
    std::atomic<HWND> m_hNotify{nullptr};
    CComboBox* m_pStates = nullptr;
    std::span<const StateItem> m_States;

protected:
    BEGIN_CLASS_MESSAGE_MAP(CRequestListScreen, Base)
    ON_MESSAGE(UM_ADMIN_REQUEST_NOTICE, &ThisClass::OnRequestNotice)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP
()
}
;

} // namespace admin
