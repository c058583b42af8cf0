#include "tests/screenbase/frames/FrameTestScreens.h"

#include "core/screens/ScreenHost.h"

FrameTestLog& FrameLog()
{
    static FrameTestLog log;
    return log;
}

namespace {

CustomerFrameSpec MakeSpec(AccountVariant variant, unsigned updates, int queryButton = 60005)
{
    CustomerFrameSpec s;
    s.variant = variant;
    s.caption = L"프레임시험";
    s.updates = updates;
    s.queryButton = queryButton;
    return s;
}

} // namespace

template <class Base> void CFrameTestScreen<Base>::OnList(const ReceivedPacket& reply)
{
    const auto result = reply.Read<std::int32_t>(8);
    const auto count = reply.Read<std::uint32_t>(12);
    if (!result || !count || this->RefuseFailedReply(*result))
        return;
    if (this->Pager().StartsList())
        m_Grid.SetRowCount(1);
    const int first = m_Grid.GetRowCount();
    std::size_t shown = 0;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto value = reply.Read<std::uint32_t>(16 + 4 * std::size_t{i});
        if (!value)
            break;
        const int row = m_Grid.GetRowCount();
        m_Grid.SetRowCount(row + 1);
        m_Grid.SetCellText(row, 0, std::to_wstring(*value));
        ++shown;
    }
    this->ShowPageRows(m_Grid, shown, first);
    this->ShowQueryDone();
}

BEGIN_MESSAGE_MAP(CFrame1204, CCustomerScreen<CUser1204>)
    ON_QUERY_REPLY(UM_FRAME_TEST_LIST, &CFrame1204::OnList)
END_MESSAGE_MAP()

CFrame1204::CFrame1204() : CFrameTestScreen(MakeSpec(AccountVariant::Domestic, kTakeVerified | kTakeAccountList)) {}
CFrame2104::CFrame2104() : CFrameTestScreen(MakeSpec(AccountVariant::Overseas, kTakeVerified | kTakeAccountList)) {}
CFrame1401::CFrame1401() : CFrameTestScreen(MakeSpec(AccountVariant::AllTagged, kTakeAccountList)) {}
CFrame1501::CFrame1501() : CFrameTestScreen(MakeSpec(AccountVariant::All, kTakeVerified | kTakeAccountList, 60850)) {}

void RegisterFrameTestScreens()
{
    RegisterScreenCreator(1204, CScreenMixin::Creator<CFrame1204>(1204));
    RegisterScreenCreator(2104, CScreenMixin::Creator<CFrame2104>(2104));
    RegisterScreenCreator(1401, CScreenMixin::Creator<CFrame1401>(1401));
    RegisterScreenCreator(1501, CScreenMixin::Creator<CFrame1501>(1501));
}
