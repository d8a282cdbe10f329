#pragma once
// "查询合同服务收入明细": the approved, active service contracts with service
// lines not yet charged in full, and below the current one those lines with
// the quantity and amount still open. A service income bill is made from the
// contract and its ticked lines, dated as the first ticked line is due. The
// contracts and lines may be narrowed by the lines' business days (this month
// at first) or their days due in place of the signing days.

#include "modules/purchasing/picking/TContractLinesDialog.h"

#include <optional>

class QRadioButton;

namespace orvia {
class DateTime;
class TDateEdit;
}

namespace orvia::modules::purchasing {

class TTBC046_FWImportDialog : public TContractLinesDialog {
    Q_OBJECT
public:
    explicit TTBC046_FWImportDialog(QWidget* parent = nullptr);
    // The day the first ticked line is due, where it has one.
    std::optional<DateTime> FirstLineDate();

    // Which days narrow the contracts: the signing days, the lines' business days or their days due; the
    // ranges not chosen are emptied and shut.
    QRadioButton *RdoBtnEndorseDt, *RdoBtnOperationDt, *RdoBtnPayDt;
    TDateEdit *QOperationDtFrom, *QOperationDtTo, *QPayDtFrom, *QPayDtTo;
    void ChooseDays(QRadioButton* choice);

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    QString GetSelectFilter() const override;
};

} // namespace orvia::modules::purchasing
