#pragma once
// The rule of service demands ("B") and installation bills ("D"), kept in one
// table with the other records of the service side and numbered in one
// series. An installation bill needs equipment rows; every equipment row
// needs its number, mark and kind; a start that is set lies before a set end.
// A record that came from a message is taken over by the first operator who
// saves it. A changed customer goes to the demand's work records, and an
// installation bill's customer to the ledger registrations of its units, in
// the save. A delete takes the record's tasks, work records, business events
// and stock-out links with it, in the delete's transaction.

#include "framework/forms/TBillFormDescriptor.h"

#include <utility>
#include <vector>

namespace orvia::modules::projects {

class TTDF005Rule : public TDescribedRule {
public:
    TTDF005Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();
    QString GetBillNoField() override { return QStringLiteral("ProjNo"); }

    // The customer of the listed record before the edit.
    QString OldExteriorUnitNo;
    // The stock-out lines (bill, mark) an installation bill was filled from: at
    // its next save the ledger takes their units and the bill's equipment rows
    // name them ("LedgerFromStockOut;1"). Cleared by the save, a new record and a cancel.
    std::vector<std::pair<QString, int>> ImportRows;

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    TADODataSet& equipment() const;
    QString masterText(const char* field) const;
    bool installation() const;
    void checkRecord();
    void takeImport();
};

} // namespace orvia::modules::projects
