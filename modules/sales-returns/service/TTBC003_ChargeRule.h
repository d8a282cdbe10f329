#pragma once
// The rule of the service income bill (kind TBC003_4): a company charges a
// customer or a company of the group for service items; it moves no stock and
// has no depot. A bill needs its company, department, salesman, settlement
// party, date and maker, and lines with item, unit, quantity, price, amounts
// and a tax rate not above 1. A bill made from a sales order charges the
// order's service lines: a line of quantity 1 by amount (charged once its
// whole amount is covered), any other by quantity, as increments inside the
// save never past the line's quantity. Its delete gives back what it charged
// and takes its periodic setting and the periodic records made for or by it
// with it. A bill made from metering lines marks them carried into it in its
// save, each only while not carried yet; its delete frees them again.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

namespace orvia {
class TDataSet;
}

namespace orvia::modules::sales_returns {

class TTBC003_ChargeRule : public stock_receipts::TReceiptBillRule {
public:
    TTBC003_ChargeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                       TADODataSet* list);
    static const QString& Kind();

    // A line's net amount and tax from its amount and rate: of an item bearing value-added tax the tax is
    // inside the amount, of any other it comes on top; both to the cent.
    static void SettleServiceTax(TDataSet& line, bool valueAdded);
    // What of each line of the source order (or contract) is left to charge, other bills than `ownBillNo`
    // counted: per source line its quantity left (1 for a line of quantity 1) and amount left.
    struct OpenSourceLine {
        int rowMark = 0;
        double num = 0;
        Currency money;
    };
    static std::vector<OpenSourceLine> OpenUnchargedSourceRows(TADOConnection& connection, const QString& sourceKind,
                                                               const QString& sourceNo, const QString& ownBillNo);
    // The IDs of the metering lines the next new bill is made from; none for a bill of no metering.
    void SetMeteringLines(const QStringList& ids) { m_meteringLines = ids; }
    const QStringList& MeteringLines() const { return m_meteringLines; }

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void recheckContractOpenSum();
    QString sourceKind() const;
    void prepareRows();
    void checkSourceQuantities();
    void writeBackSourceBill();
    // The order's lines of quantity 1 this bill charges (now or as stored): charged (1) exactly when
    // their amount is covered by the service income lines that stay, else open (0).
    void settleUnitOrderLines(bool deleting);
    void clearChargeLinks();
    std::vector<int> m_storedMarks;
    QStringList m_meteringLines;
};

} // namespace orvia::modules::sales_returns
