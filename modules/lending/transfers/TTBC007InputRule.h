#pragma once
// The rule of the transfer bill ("TBC007"): goods of one company leave its
// out-depot and come into its in-depot. A transfer needs its number, date,
// company, employee, department, both depots, maker and operation type, and
// lines with product, unit and a quantity above zero. Made from the qualified
// quantity of a quality-checked stock-in, each line is written into the
// stock-in line it came from as an increment the server refuses past the
// qualified quantity ("数量超出了。"). Every stock effect is the server's
// ("RBC007_Calculate"), in the save's batch, so that a refusal fails the whole
// save; a bill held back for a shortage ("MAK") books nothing until it is
// referred ("提交出货"). Unless the receiving side confirms arrivals (function
// 25), a transfer is confirmed ("END") in the same save.

#include "modules/purchasing/common/TPurchaseBillRule.h"

#include <functional>

namespace orvia::modules::lending {

class TTBC007InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC007InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const QString& Kind();

    // Shows the shortage list when negative-stock control only warns.
    std::function<void(const QString&)> WarnShortage;
    // The operator saving, who confirms an arrival confirmed with the save.
    QString OperatorNo;
    // Whether the receiving side confirms arrivals ("调入确认", function 25).
    bool ConfirmedOnArrival() const;
    // The in-depot confirmation of a transfer in "REA" on `date`, or its cancel for one in "END", on the server.
    static void ConfirmIn(TADOConnection& connection, const QString& blNo, const Variant& date, bool cancel);

protected:
    bool UseBillFlow() override;
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    bool held() const;
    bool fromStockIn() const;
    void stampKind();
    void writeBackSourceRows();
    void recalc(const QString& handle, bool checkMinStock);
    void autoConfirm();
    void queueClosedMonth();
};

} // namespace orvia::modules::lending
