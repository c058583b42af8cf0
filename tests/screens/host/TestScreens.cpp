#include "tests/screens/host/TestScreens.h"

TestScreenLog& ScreenLog()
{
    static TestScreenLog log;
    return log;
}

namespace {

std::uint32_t Sequence(const ReceivedPacket& packet)
{
    return packet.Read<std::uint32_t>(8).value_or(0);
}

} // namespace

BEGIN_MESSAGE_MAP(CTestCustomerScreen, CUser1104)
    ON_QUERY_REPLY(UM_TEST_LIST_REPLY, &CTestCustomerScreen::OnList)
END_MESSAGE_MAP()

void CTestCustomerScreen::InitControls()
{
    SetStatusLine(&m_staticLog);
    ShowStatus(L"조회중 입니다...");
}

void CTestCustomerScreen::OnSearchRequest()
{
    BeginQuery();
    QuerySent(true);
}

void CTestCustomerScreen::OnList(const ReceivedPacket& reply)
{
    ScreenLog().rows.push_back(Sequence(reply));
}

BEGIN_MESSAGE_MAP(CTestTradingScreen, CDialog)
    ON_WM_CLOSE()
    ON_PACKET(UM_TEST_PUSH, &CTestTradingScreen::OnPush)
END_MESSAGE_MAP()

BOOL CTestTradingScreen::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetShownAccount(L"00151000001", "101S6000");
    m_Grid.Create(RECT{0, 0, 300, 150}, this, 2013);
    m_Grid.SetColumnCount(3);
    m_Grid.SetRowCount(4);
    m_Grid.SetFixedRowCount(1);
    for (int r = 0; r < 4; ++r)
        m_Grid.SetRowHeight(r, 20);
    AttachGrid(m_Grid);
    return TRUE;
}

bool CTestTradingScreen::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    switch (action) {
    case GridAction::RowChosen:
        if (gridId != 2013)
            return false;
        ScreenLog().chosenRows.push_back(cell.row);
        return true;
    default:
        return false;
    }
}

void CTestTradingScreen::OnPush(const ReceivedPacket& push)
{
    ScreenLog().pushes.push_back(Sequence(push));
}

void RegisterTestScreens()
{
    RegisterScreenCreator(1104, CScreenMixin::Creator<CTestCustomerScreen>(1104));
    RegisterScreenCreator(1109, CScreenMixin::Creator<CTestAdminScreen>(1109));
    RegisterScreenCreator(1203, CScreenMixin::Creator<CTestTradingScreen>(1203));
}
