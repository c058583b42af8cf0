#pragma once
// What a ladder panel asks of the screen frame that embeds it: the screen's code, account and
// prices, its display state, its feed, its tabs and the session's services. The frame
// implements it; tests give a fake.
#include <windows.h>

#include <cstdint>
#include <string>

class IScreenServices;
class IStopBookOwner;

class ILadderPanelHost {
public:
    virtual ~ILadderPanelHost() = default;

    // The screen's current code and account (8-bit, as requests and orders carry them).
    virtual std::string Code() const = 0;
    virtual std::string Account() const = 0;
    virtual std::wstring AccountText() const = 0;
    // The account combo chose: the frame's wide and 8-bit account follow.
    virtual void SetAccountText(const std::wstring& account) = 0;
    // The account of the saved layout row the screen was opened from; empty for a fresh open.
    virtual std::wstring SavedLayoutAccount() const = 0;
    // The last positive trade price and the code's price limits.
    virtual double CurrentPrice() const = 0;
    virtual double UpperLimit() const = 0;
    virtual double LowerLimit() const = 0;

    // The display state: the ladder mode (true: one row per tick between the limits), the
    // row the ladder is centred on, whether a price lies within the day's low and high.
    virtual bool IsFullLadder() const = 0;
    virtual int CentreRow() const = 0;
    virtual bool IsPriceInDayRange(double price) const = 0;
    // The quote-type switch: the old floating flag becomes the ladder mode and the ladder is
    // built again (which also empties the stop book).
    virtual void RebuildForQuoteType(bool oldFloatingFlag) = 0;
    virtual void SubscribeQuotes() = 0;
    virtual void ReleaseQuotes() = 0;

    // The product tabs: held quantities after a position display; a code chosen in the code
    // combo goes to the tab of its product.
    virtual void ShowPositionsOnTabs() = 0;
    // Unfilled orders on the tabs, after every change of the order store.
    virtual void MarkOrdersOnTabs() = 0;
    virtual void ChooseCode(const std::string& code) = 0;

    // The screen's window (the layout buttons post to it), its update record and broadcasts.
    virtual HWND ScreenWindow() const = 0;
    virtual void RecordShownAccount() = 0;
    virtual void BroadcastUpdate(int kind) = 0;
    // One tick of the panel's start-up timer.
    virtual void CountStartTick() = 0;
    // The owner of the panel's stop-order book.
    virtual IStopBookOwner* StopBookOwner() = 0;
    // The session as the screen's host hands it out: the client, the accounts, the code
    // history, the shared order settings, the skins and the server clock.
    virtual IScreenServices& Services() = 0;
};
