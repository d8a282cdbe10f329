#pragma once
// "从排产单转入" of the finished-goods receipt: the scheduling bills that are
// ready and not completed with what of them is still to be received; the
// chosen bill's product becomes a receipt line of that quantity.

#include "framework/forms/import/TvqImportDialog.h"

class QLineEdit;

namespace orvia::modules::production {

class TTEC005ImportDialog : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTEC005ImportDialog(QWidget* parent = nullptr);
    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    QLineEdit* EdtBillNO = nullptr; // "排产单号:"

protected:
    TSqlCondition GetWhereParams() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TEB003"); }
};

} // namespace orvia::modules::production
