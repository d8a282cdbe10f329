#pragma once
// "从领料单转入" of the material return: issue bills that are ready with
// something left to give back, and their lines with what may still be
// returned (issued less returned and scrapped).

#include "framework/forms/import/TvqImportDialog.h"

class QLineEdit;

namespace orvia::modules::production {

class TImportTEC001_1FromTEC001Dlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TImportTEC001_1FromTEC001Dlg(QWidget* parent = nullptr);
    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    QLineEdit* WithdrawalBN = nullptr; // "领料单号:"

protected:
    TSqlCondition GetWhereParams() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TEC001"); }
};

} // namespace orvia::modules::production
