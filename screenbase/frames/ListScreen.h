#pragma once
// The customer screens whose body is one paged list.
//
// CListScreen: the list's grid and pager on the screen itself, "다음" asking for the next page of
// the query shown, no query of its own when an account is verified.
//
// CRangeListScreen: one account's list between the base's two date pickers, in a view of the
// screen's own (its m_Grid, its m_List and ShowPage for a reply's rows), asked for as the dated
// list record `Request`, a page of the list's rows: "조회" asks for page 1 of the picked range,
// "다음" for the next page of the range asked for.
#include "core/net/MyIOCPC.h"
#include "screenbase/frames/CustomerFrame.h"
#include "screenbase/frames/PagedList.h"
#include "screenbase/frames/ScreenControls.h"

#include <optional>
#include <utility>

template <class Base> class CListScreen : public CCustomerScreen<Base> {
public:
    explicit CListScreen(const CustomerFrameSpec& spec) : CCustomerScreen<Base>(spec), m_List(spec.pageRows) {}

    CGridCtrl m_Grid;
    CPagedList m_List;

protected:
    void OnScreenClose() override { this->CloseScreen(); }
    void OnNextRequest() override { this->QueryNextPage(m_List); }
    void OnPasswordVerified() override {}
};

template <class Base, class View, class Request> class CRangeListScreen : public CCustomerScreen<Base> {
public:
    using ListBase = CRangeListScreen; // for the screens' message maps and constructors
    template <class... ViewArgs>
    explicit CRangeListScreen(const CustomerFrameSpec& spec, ViewArgs&&... args)
        : CCustomerScreen<Base>(spec), m_View(std::forward<ViewArgs>(args)...)
    {
    }

    View m_View;

protected:
    void OnScreenClose() override { this->CloseScreen(); }
    void OnSearchRequest() override { QueryPickedRange(); }
    void OnNextRequest() override { this->QueryNextPage(m_View.m_List); }
    bool SendListPage(std::int64_t from, std::int64_t to, std::uint32_t page) override
    {
        const auto rows = static_cast<std::uint32_t>(m_View.m_List.PageRows());
        return this->Services().Client().Send(
            DatedListRequest<Request>(this->RequesterKey(), this->AccountBytes(), from, to, page, rows));
    }
    // A page as read from `reply` (empty when it could not be): refused as the frame refuses, or
    // shown, the list focused. True when shown.
    template <class Page>
    bool ShowListReply(const std::optional<Page>& list, const ReceivedPacket& reply, const wchar_t* what)
    {
        if (this->RefuseReply(list, reply, what))
            return false;
        m_View.ShowPage(list->rows, ::GetDlgItem(this->m_hWnd, customer::kNextButton));
        m_View.m_Grid.SetFocus();
        this->ShowQueryDone();
        return true;
    }
    void QueryPickedRange()
    {
        this->QueryFirstPage(m_View.m_List, customer::PickerTime(this->m_dtpStart),
                             customer::PickerTime(this->m_dtpEnd));
    }
};
