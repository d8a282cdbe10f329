#pragma once
// The rule of the asset registration bill (kind "TCD003"): a bill of a
// company with fixed-asset books, dated between its opening date (and after
// its last closed fixed-asset month) and the server's clock, whose rows name
// an asset code, a quantity, an original value above zero, a purchase date not
// after the registration and, unless the method is "4", a life and a residual
// rate; the opening accumulated depreciation lies within 0 and P(1 - r).
// A bill made from a requisition keeps the registered quantity of its lines.
//
// After the rows are written the unit register follows them, on the server in
// the save's batch: a new row gets its units, a raised quantity the missing
// serials, a lowered one loses its newest units, a changed code starts its
// units afresh, a removed row loses its units; units that already carry
// depreciation, changes or a disposal are never removed (the server refuses).
// An equipment-class row is an equipment row of the bill as well (TCF002,
// under the bill's number and the row's mark), written again with every save
// and removed with the bill, so that the equipment side finds its units.
// The server checks the day in the save's batch as well: within the books,
// never into a closed month, and no delete of a bill of one.

#include "framework/forms/TBillFormDescriptor.h"
#include "modules/assets/common/TRegistrationUnits.h"

#include <optional>

namespace orvia::modules::assets {

class TTCD003ExRule : public TDescribedRule {
public:
    TTCD003ExRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                  TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& Master() const;
    TADODataSet& Rows() const;
    QString billNo() const;
    std::optional<DateTime> GetOpeningDateOf(const QString& company) const;
    void checkDates();
    void checkRows();
    void syncUnits(bool appended);
    void queueCheck(int mode);
    void writeBackRequisition();
    void writeEquipmentRows();
    void deleteEquipmentRows();

    TRegistrationUnits m_units;
};

} // namespace orvia::modules::assets
