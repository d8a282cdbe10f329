/*
 * Puts a number box above the inherited import dialog and narrows the source list by it. The typed
 * number and the stored source kind meet in GetWhereParams, while SetTarget hands the base the
 * datasets and rule of the bill being entered.
 */
#include "modules/production/materials/TSourceBillImportDlg.h"

#include "modules/production/materials/MaterialForms.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::production {

TSourceBillImportDlg::TSourceBillImportDlg(const QString& numberCaption, const QString& sourceKind, QWidget* parent) : TvqImportDialog(parent)
{
    Number = new QLineEdit(this);
    Number->setObjectName(QStringLiteral("EdtBillNO"));
    auto* row = new QWidget(this);
    auto* form = new QFormLayout(row);
    form->addRow(numberCaption, Number);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, row);
    SetSourceKindOfList(sourceKind);
}

void TSourceBillImportDlg::SetSourceKindOfList(const QString& kind)
{
    // Kept here besides being passed to the base, because GetWhereParams and
    // GetDefaultSourceBlKindNo read this copy.
    m_sourceKind = kind;
    SetSourceBlKindNo(kind);
}

void TSourceBillImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

TSqlCondition TSourceBillImportDlg::GetWhereParams()
{
    TSqlCondition c;
    const QString number = Number->text().trimmed();
    // A typed 0012 puts a LIKE test for 0012 and an AND before the kind test; a blank box leaves
    // the kind alone.
    if (!number.isEmpty()) c.sql(QStringLiteral("BlNo LIKE ")).value(ContainsPattern(number)).sql(QStringLiteral(" ESCAPE '!' AND "));
    c.sql(QStringLiteral("BlKindNo = ")).value(m_sourceKind);
    return c;
}

} // namespace orvia::modules::production
