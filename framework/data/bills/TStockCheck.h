#pragma once
// The stock rule of bills: whether a detail row would take more of a product
// than its depot holds, by the balance rule of each bill kind, with the
// shortage message when the mode is among the workstation's message modes.
// The data module hands it its hooks (the depot's stock of a row, the message
// box) and its code tables (the products' names).

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

namespace orvia {

class TCodeTableDispatch;
class TDataSet;

class TStockCheck {
public:
    using FillDetailStockFn = std::function<double(TDataSet&, TDataSet&, const QString&)>;
    using ShowMsgFn = std::function<void(const QString&)>;

    TStockCheck(FillDetailStockFn fillDetailStock, ShowMsgFn showMsg, TCodeTableDispatch* codeTables);

    // True when the row would take more than the depot holds, with the
    // shortage message when Mode is among the message modes.
    bool CheckRowStock(TDataSet& Master, TDataSet& Detail, uint8_t Mode, const QString& QuantityField,
                       const QString& BillKind) const;
    // The row check with mode 3 over all detail rows, up to the first short one.
    void CheckBillStock(TDataSet& Master, TDataSet& Detail, const QString& QuantityField, const QString& BillKind) const;

    // {1, 2, 3}, or {0} when the workstation switch turns stock messages off.
    static void LoadStockMessageModes();
    static uint8_t StockMessageModes() { return s_stockMessageModes.load(); }

private:
    FillDetailStockFn m_fillDetailStock;
    ShowMsgFn m_showMsg;
    TCodeTableDispatch* m_codeTables;
    // Bit n set: mode n shows messages. Empty until first loaded.
    static std::atomic<uint8_t> s_stockMessageModes;
};

} // namespace orvia
