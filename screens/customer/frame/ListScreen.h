#pragma once
// A customer screen whose body is one paged list: its grid, its pager (as many rows a page as the
// frame's spec says), "다음" asking for the next page of the query shown, and no query of its own
// when an account is verified.
#include "screens/customer/frame/CustomerFrame.h"
#include "screens/customer/frame/PagedList.h"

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
