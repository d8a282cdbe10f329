#include "modules/production/receipts/TTEC005ImportDialog.h"

#include "modules/production/materials/MaterialForms.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::production {

namespace {

// A scheduling bill with what of it is not yet received.
const char* const OpenBills =
    "SELECT * FROM (SELECT S.*, S.Num - COALESCE((SELECT SUM(L.Num) FROM TEC006 L WHERE L.BlKindNo = 'TEC005' AND L.ArrangeProBN = S.BlNo), 0) "
    "AS CanCheckNum FROM VEB003 S WHERE S.BlKindNo = 'TEB003' AND S.BlProcStateNo = 'REA' AND S.BlActStateNo = 'Active' AND "
    "S.CompleteTime IS NULL) Q WHERE Q.CanCheckNum > 0";

} // namespace

TTEC005ImportDialog::TTEC005ImportDialog(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("TEC005ImportDialog"));
    setWindowTitle(QStringLiteral("排产单查询"));
    MasterSQL = QString::fromLatin1(OpenBills);
    MasterFields = QStringLiteral("BlNo,PrdNm,Num,CanCheckNum,PlanStartWorkingDt,PlanCompleteDt,RecManNm,RecDt,Memo");
    MasterSourceFields = QStringLiteral("ComNo,ProduceDeptNo");
    MasterTargetFields = QStringLiteral("ComNo,InStDeptNo");
    DetailSQL = QString::fromLatin1(OpenBills);
    DetailFields = QStringLiteral("BlNo,PrdCode,PrdNm,Num,CanCheckNum");
    DetailSourceFields = QStringLiteral("ArrangeProPrdNo,CanCheckNum,BlNo,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,Num,ArrangeProBN,Memo");
    LinkFields = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VEB003");
    DetailLabelTable = QStringLiteral("VEB003");
    EdtBillNO = new QLineEdit(this);
    EdtBillNO->setObjectName(QStringLiteral("EdtBillNO"));
    auto* row = new QWidget(this);
    auto* form = new QFormLayout(row);
    form->addRow(QStringLiteral("排产单号:"), EdtBillNO);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, row);
    SetSourceBlKindNo(QStringLiteral("TEB003"));
}

void TTEC005ImportDialog::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

TSqlCondition TTEC005ImportDialog::GetWhereParams()
{
    TSqlCondition c;
    const QString number = EdtBillNO->text().trimmed();
    if (!number.isEmpty()) c.sql(QStringLiteral("BlNo LIKE ")).value(ContainsPattern(number)).sql(QStringLiteral(" ESCAPE '!' AND "));
    c.sql(QStringLiteral("BlKindNo = ")).value(QStringLiteral("TEB003"));
    return c;
}

} // namespace orvia::modules::production
