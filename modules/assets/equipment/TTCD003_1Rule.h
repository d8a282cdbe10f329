#pragma once
// The rule of the equipment registration bill (kind "TCD003_1"): equipment
// kept piece by piece, not as fixed assets. Its master is a registration
// master row with EquipmentMark set and BankrollMark clear, its rows (TCF002)
// name an equipment code, a whole number of units and their amount.
//
// The pieces (one unit-register row per unit) follow the rows on the server
// in the save's batch: a new row gets serials 1..n, a raised quantity the
// missing serials, a lowered one loses its newest pieces, a changed code
// renews the row's pieces from 1, a removed row loses its pieces; pieces that
// were issued, returned or disposed are never removed (the server refuses).
// The server checks the time against the company's fixed-asset opening and
// refuses to change or delete a bill one of whose pieces was ever issued.

#include "framework/forms/TBillFormDescriptor.h"
#include "modules/assets/common/TRegistrationUnits.h"

namespace orvia::modules::assets {

class TTCD003_1Rule : public TDescribedRule {
public:
    TTCD003_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                  TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& Master() const;
    TADODataSet& Rows() const;
    QString billNo() const;
    void checkRows();
    void queueCheck(int mode);
    void SyncEquipmentPieces(bool appended);

    TRegistrationUnits m_pieces;
};

} // namespace orvia::modules::assets
