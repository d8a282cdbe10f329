#pragma once
// "从常用凭证导入": the common vouchers with the rows of the current one; the
// ticked rows replace the voucher's rows (subject, direction, amount and
// summary), the same pattern as often as wanted.

#include "framework/forms/import/TvqImportDialog.h"

class QLineEdit;

namespace orvia::modules::ledger {

class TTCC001ImportForm : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTCC001ImportForm(QWidget* parent = nullptr);
    void SetTarget(TDataSet& master, TDataSet& rows, TRule& rule);
    QLineEdit* QInComUseVoucherName = nullptr;
    TSqlCondition GetWhereParams() override;
    // The rows of the current common voucher, in their order.
    void LoadSourceRows() override;

protected:
    void CheckImport() override;
    bool IsRowImported() override { return false; }
    // The query as the dialog opens runs at once on every common voucher; later ones ask in the pop-up.
    int ShowConditionDialog() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TAC059"); }

private:
    bool m_asked = false;
};

} // namespace orvia::modules::ledger
