/*
 * Configures the shared import dialog for choosing a receipt and copying it into a return bill. It
 * only sets queries and field lists; the base class does the work with them.
 */
#include "modules/production/receipts/TTEC005_1ImportDialog.h"

namespace orvia::modules::production {

TTEC005_1ImportDialog::TTEC005_1ImportDialog(QWidget* parent)
    : TSourceBillImportDlg(QStringLiteral("入库单号:"), QStringLiteral("TEC005"), parent)
{
    setObjectName(QStringLiteral("TEC005_1ImportDialog"));
    setWindowTitle(QStringLiteral("选择成品入库单"));
    // A receipt is offered while its lines together have something left: lines of 10 qualified
    // with 10 returned and 5 with 2 returned leave 3. COALESCE keeps a null quantity from making
    // the difference null.
    MasterSQL = QStringLiteral("SELECT * FROM VEC005 WHERE BlKindNo = 'TEC005' AND BlActStateNo = 'Active' AND BlProcStateNo IN ('REA', 'END') AND "
                               "(SELECT SUM(COALESCE(L.ExaQualityEligibleNum, 0) - COALESCE(L.AddupUntreadNum, 0)) FROM TEC006 L WHERE "
                               "L.BlKindNo = VEC005.BlKindNo AND L.BlNo = VEC005.BlNo) > 0");
    MasterFields = QStringLiteral("BlNo,ComNm,InStDeptName,InStManName,DepotName,InStDt,RecManName,Memo");
    // Source and target names pair up by position, so both lists must change together. BlKindNo
    // and BlNo land in the ShiftTo fields, which the return's rule requires.
    MasterSourceFields = QStringLiteral("ComNo,InStDeptNo,InStManNo,DepotNo,BlKindNo,BlNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,InStDeptNo,InStManNo,DepotNo,ShiftToBlKindNo,ShiftToBlNo,Memo");
    // RealNum is what a line may still give back, 10 qualified less 4 returned being 6, and is
    // copied into the new line's Num. Used-up lines are left out.
    DetailSQL = QStringLiteral("SELECT V.*, COALESCE(V.ExaQualityEligibleNum, 0) - COALESCE(V.AddupUntreadNum, 0) AS RealNum FROM VEC006 V WHERE "
                               "V.BlKindNo = 'TEC005' AND COALESCE(V.ExaQualityEligibleNum, 0) - COALESCE(V.AddupUntreadNum, 0) > 0");
    DetailFields = QStringLiteral("PrdNm,MainMeasUnitName,Num,ExaQualityEligibleNum,AddupUntreadNum,RealNum,ArrangeProBN,Memo");
    DetailSourceFields = QStringLiteral("PrdWithinNo,RealNum,MainMeasUnitNo,ArrangeProBN,BlKindNo,BlNo,RowMark");
    DetailTargetFields = QStringLiteral("PrdWithinNo,Num,MainMeasUnitNo,ArrangeProBN,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark");
    LinkFields = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VEC005");
    DetailLabelTable = QStringLiteral("VEC006");
}

} // namespace orvia::modules::production
