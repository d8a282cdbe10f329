#pragma once
// What the production import dialogs share: the bill being entered as their
// target, a number box ("排产单号:", "领料单号:" ...) that finds source bills
// by any part of their number, and the source kind the list keeps to.

#include "framework/forms/import/TvqImportDialog.h"

class QLineEdit;

namespace orvia::modules::production {

class TSourceBillImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    TSourceBillImportDlg(const QString& numberCaption, const QString& sourceKind, QWidget* parent = nullptr);
    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    QLineEdit* Number = nullptr;

protected:
    TSqlCondition GetWhereParams() override;
    QString GetDefaultSourceBlKindNo() override { return m_sourceKind; }
    void SetSourceKindOfList(const QString& kind);

private:
    QString m_sourceKind;
};

} // namespace orvia::modules::production
