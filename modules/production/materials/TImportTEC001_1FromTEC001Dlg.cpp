/*
 * Sets up an import dialog that offers the bills and lines of one source kind that still have a
 * quantity left. The constructors fill the field lists and labels, and SetSourceKind builds the
 * two queries, so the kind can be switched later without touching the field lists.
 */
#include "modules/production/materials/TImportTEC001_1FromTEC001Dlg.h"

#include "platform/db/sql/SqlLiteral.h"


namespace orvia::modules::production {

TImportTEC001_1FromTEC001Dlg::TImportTEC001_1FromTEC001Dlg(QWidget* parent)
    : TSourceBillImportDlg(QStringLiteral("领料单号:"), QStringLiteral("TEC001"), parent)
{
    setObjectName(QStringLiteral("ImportTEC001_1FromTEC001Dlg"));
    setWindowTitle(QStringLiteral("查询生产领料单"));
    MasterFields = QStringLiteral("BlNo,DeptNm,OperationEmpNm,RecManNm,BlDt,OperationDt,OperationTypeName,Memo,DepotName");
    // Source and target lists pair by position, so both must change together: BlKindNo and BlNo of
    // the source bill become ShiftToBlKindNo and ShiftToBlNo of the new one.
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,DepotNo,BlKindNo,BlNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,DepotNo,ShiftToBlKindNo,ShiftToBlNo,Memo");
    DetailFields = QStringLiteral("PrdNm,MainMeasUnitNm,Num,AddupWithdrawalNum,AddupRejectNum,RealNum1,Memo");
    // RealNum1, the quantity left, lands in Num, so a new line starts with all that remains.
    DetailSourceFields = QStringLiteral("PrdWithinNo,RealNum1,MainMeasUnitNo,AssistMeasUnitNo,BlKindNo,BlNo,RowMark");
    DetailTargetFields = QStringLiteral("PrdWithinNo,Num,MainMeasUnitNo,AssistMeasUnitNo,ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark");
    LinkFields = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VEC001");
    DetailLabelTable = QStringLiteral("VEC002");
    SetSourceKind(QStringLiteral("TEC001"));
}

void TImportTEC001_1FromTEC001Dlg::SetSourceKind(const QString& kind)
{
    const QString ofKind = sql::quotedLiteral(kind);
    // A line of 10 with 3 returned and 2 scrapped has 5 left. COALESCE matters because a null
    // counter would make the whole difference null and hide an untouched line.
    MasterSQL = QStringLiteral("SELECT * FROM VEC001 WHERE BlKindNo = %1 AND BlActStateNo = 'Active' AND BlProcStateNo = 'REA' AND "
                               "(SELECT SUM(L.Num - COALESCE(L.AddupWithdrawalNum, 0) - COALESCE(L.AddupRejectNum, 0)) FROM TEC002 L "
                               "WHERE L.BlKindNo = VEC001.BlKindNo AND L.BlNo = VEC001.BlNo) > 0")
                    .arg(ofKind);
    // A line with nothing left is not offered: no quantity of it could be saved.
    DetailSQL = QStringLiteral("SELECT V.*, V.Num - COALESCE(V.AddupWithdrawalNum, 0) - COALESCE(V.AddupRejectNum, 0) AS RealNum1 FROM VEC002 V "
                               "WHERE V.BlKindNo = %1 AND V.Num - COALESCE(V.AddupWithdrawalNum, 0) - COALESCE(V.AddupRejectNum, 0) > 0")
                    .arg(ofKind);
    SetSourceKindOfList(kind);
}

TImportTEC10Dlg::TImportTEC10Dlg(QWidget* parent) : TImportTEC001_1FromTEC001Dlg(parent)
{
    // The base constructor has already set the queries and the line fields; what follows replaces
    // just the names and the head's field pairs.
    setObjectName(QStringLiteral("ImportTEC10Dlg"));
    setWindowTitle(QStringLiteral("选择生产领料单"));
    // A scrap keeps no depot: it takes the receiver instead.
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,OperationEmpNo,BlKindNo,BlNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,OperationEmpNo,ShiftToBlKindNo,ShiftToBlNo,Memo");
}


} // namespace orvia::modules::production
