#pragma once
// The three pages of the fills, unfilled orders and balances screens: each a grid of the frame's
// template with what fills it. Page 1 lists the account's fills (reply 56, a page at a time),
// page 2 its unfilled orders copied from the order store, page 3 its positions, revalued as
// prices arrive. One class each serves 1203 and 2103 (the grid ids differ).
#include "controls/grid/GridCtrl.h"
#include "core/market/OrderData.h"
#include "core/net/ReplyRecords.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CVEXAL1203Page1 {
public:
    enum { kColNumber, kColCode, kColSide, kColQuantity, kColPrice, kColTime, kColFullCode, kColumns };
    void Init(HWND parent, UINT id, int gridId);
    void Clear();
    // Appends one page of rows below those shown; returns the grid row of the first of them.
    int Append(const std::vector<fills_list_row>& rows);
    std::size_t RowsShown() const { return m_nRows; }
    CGridCtrl m_grid;

private:
    std::size_t m_nRows = 0;
};

class CVEXAL1203Page2 {
public:
    enum {
        kColCheck,
        kColNumber,
        kColCode,
        kColKind,
        kColType,
        kColPrice,
        kColQuantity,
        kColUnfilled,
        kColFullCode,
        kColumns
    };
    void Init(HWND parent, UINT id, int gridId);
    void Fill(const std::vector<order_data>& orders);
    CGridCtrl m_grid;
};

class CVEXAL1203Page3 {
public:
    enum {
        kColCheck,
        kColCode,
        kColSide,
        kColQuantity,
        kColAverage,
        kColPrice,
        kColProfit,
        kColRate,
        kColValuation,
        kColPurchase,
        kColFullCode,
        kColumns
    };
    void Init(HWND parent, UINT id, int gridId);
    // Replaces the position table and rebuilds the grid sorted by code (rows of quantity 0 left
    // out); the price columns stay empty until RevaluePosition writes them.
    void Rebuild(const std::vector<tag_pk_myposition_list>& rows);
    void Clear() { Rebuild({}); }
    // A copy of the position of a code, under the page's lock.
    std::optional<tag_pk_myposition_list> FindPosition(const std::string& code) const;
    int FindRowByCode(const std::string& code);
    std::vector<std::string> Codes() const;
    CGridCtrl m_grid;

private:
    mutable std::mutex m_Lock;
    std::map<std::string, tag_pk_myposition_list> m_Positions;
};

// The balances pages of 1203 and 2103 are one class.
using CVEXAL2103Page1 = CVEXAL1203Page1;
using CVEXAL2103Page2 = CVEXAL1203Page2;
using CVEXAL2103Page3 = CVEXAL1203Page3;
