#pragma once
// The rule of the stock-in (kind TBC013): the depot confirms that goods an
// upstream bill announced have arrived. A stock-in needs its number, date,
// company, employee, department, depot, maker and operation type, and lines
// with product, unit and a quantity above zero that, together with what
// earlier stock-ins took, stays within the upstream line. What it takes is
// written into the upstream line as an increment with that limit; a stock-in
// of a purchase order keeps its upstream only in the link rows (TBC039). Each
// product's storage place is remembered for the depot. With the in/out
// confirmation off, a saved stock-in is confirmed in the same save.

#include "domain/bills/StockInSources.h"
#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <functional>

namespace orvia::modules::stock_receipts {

class TTBC013InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC013InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // Set while the depot runs the in-depot quality check: the business date is not checked then.
    bool InDepotCheckMode = false;

    // The serial numbers of a finished-goods stock-in line, from its production order, that no serial
    // row of the product uses yet (those of this stock-in excluded when `exceptOwn`); none while the
    // account set keeps no production.
    QStringList FinishedSerials(const QString& finishedBill, const Variant& finishedRow, const QString& product, bool exceptOwn) const;
    // Gives the line (the detail's current row) one serial number per piece taken over; true when any was written.
    bool InsertFinishedSerials(TDataSet& row);
    // Each serial row of the line takes the next free serial number of its finished-goods line.
    void OverwriteFinishedSerials(TDataSet& row);
    // "取成品序列号": takes over, or after "是否覆盖原有序列号" overwrites, the loaded bill's serial
    // numbers in a transaction of its own; the text shown.
    QString FetchFinishedSerials(const std::function<bool(const QString&)>& confirm);
    bool SerialsWritten = false;
    static bool FinishedSourceKind(const QString& kind);

protected:
    bool UseBillFlow() override;
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString sourceKind() const;
    void stampKind();
    void checkOrderLinks();
    void checkQualityFields();
    void WriteBackSourceBill();
    void saveProductPlaces();
    void autoAffirm();
    void forgetOrder();
    bool m_orderLinked = false;
};

} // namespace orvia::modules::stock_receipts
