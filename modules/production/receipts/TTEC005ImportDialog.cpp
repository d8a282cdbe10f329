/*
 * Sets up the shared import dialog so that scheduling bills with an open quantity can be copied
 * into a receipt's header and lines.
 */
#include "modules/production/receipts/TTEC005ImportDialog.h"


namespace orvia::modules::production {

namespace {

// A scheduling bill with what of it is not yet received.
const char* const OpenBills =
    "SELECT * FROM (SELECT S.*, S.Num - COALESCE((SELECT SUM(L.Num) FROM TEC006 L WHERE L.BlKindNo = 'TEC005' AND L.ArrangeProBN = S.BlNo), 0) "
    "AS CanCheckNum FROM VEB003 S WHERE S.BlKindNo = 'TEB003' AND S.BlProcStateNo = 'REA' AND S.BlActStateNo = 'Active' AND "
    "S.CompleteTime IS NULL) Q WHERE Q.CanCheckNum > 0";

} // namespace

TTEC005ImportDialog::TTEC005ImportDialog(QWidget* parent) : TSourceBillImportDlg(QStringLiteral("排产单号:"), QStringLiteral("TEB003"), parent)
{
    setObjectName(QStringLiteral("TEC005ImportDialog"));
    setWindowTitle(QStringLiteral("排产单查询"));
    // CanCheckNum is the scheduled Num less all receipt lines naming the bill: 100 scheduled with
    // lines of 30 and 20 leaves 50. COALESCE counts no lines as 0, and a bill with nothing left
    // drops out.
    MasterSQL = QString::fromLatin1(OpenBills);
    MasterFields = QStringLiteral("BlNo,PrdNm,Num,CanCheckNum,PlanStartWorkingDt,PlanCompleteDt,RecManNm,RecDt,Memo");
    MasterSourceFields = QStringLiteral("ComNo,ProduceDeptNo");
    MasterTargetFields = QStringLiteral("ComNo,InStDeptNo");
    DetailSQL = QString::fromLatin1(OpenBills);
    DetailFields = QStringLiteral("BlNo,PrdCode,PrdNm,Num,CanCheckNum");
    // Source and target lists pair up by position, so CanCheckNum lands in Num and BlNo in
    // ArrangeProBN. Change both lists together.
    DetailSourceFields = QStringLiteral("ArrangeProPrdNo,CanCheckNum,BlNo,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,Num,ArrangeProBN,Memo");
    LinkFields = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VEB003");
    DetailLabelTable = QStringLiteral("VEB003");
}

} // namespace orvia::modules::production
