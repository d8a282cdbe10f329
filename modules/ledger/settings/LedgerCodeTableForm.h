#pragma once
// What the ledger's small code tables share: a list of the table's rows with
// the record dialog, captions of their own for the fields, and the list
// read when the window first shows.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <utility>
#include <vector>

namespace orvia::modules::ledger {

class LedgerCodeTableForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    using Captions = std::vector<std::pair<QString, QString>>;
    LedgerCodeTableForm(const TBillFormDescriptor& descriptor, Captions captions, QWidget* parent);

protected:
    QString GetKeyFieldName() const override { return Descriptor().KeyField; }
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    Captions m_captions;
};

} // namespace orvia::modules::ledger
