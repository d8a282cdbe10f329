/*
 * Offers linked sales that still have goods to return and says how their heads and open lines are
 * copied into the return. The constructor sets the queries, the paired field lists and the extra
 * condition rows, while the template base brings the panel, the target and the test for a
 * quantity. GetWhereParams narrows the sales found, with a typed number taking precedence over the
 * other choices.
 */
#include "modules/sales-returns/related/TTBC003_5ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::sales_returns {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"edtBillNO", "dtFrom", "dtTo", "QComNo", "cbbdpt", "cbbemp",
                            "OperationTypeNo", "销货单号:", "业务日期:", "部门:", "业务员:", "TAF074"};

const QString Open = QStringLiteral("(Num - ISNULL(AddupTurnNum, 0))");
const QString OpenSum = QStringLiteral("(TxSum - ISNULL(AddupTurnTxSum, 0))");

} // namespace

TTBC003_5ImportDlg::TTBC003_5ImportDlg(QWidget* parent) : TBillPickDialog(parent, Names, QStringLiteral("TBC003_3"))
{
    setObjectName(QStringLiteral("ImportTBC003_5FromTBC003Dlg"));
    setWindowTitle(QStringLiteral("选择关联销货单"));
    PopupCaption = QStringLiteral("查询关联销货单");
    panTop->setFixedHeight(170);
    ContractNo = AddTextRow(*Conditions.right, QStringLiteral("进货单号:"), QStringLiteral("ContractNo"));
    QOComNo = AddLookupRow(*Conditions.right, QStringLiteral("销货公司:"), QStringLiteral("QOComNo"), QStringLiteral("TAF022"));
    RecManNo = AddLookupRow(*Conditions.right, QStringLiteral("制单人:"), QStringLiteral("RecManNo"), QStringLiteral("TAF074"));
    DepotNo = AddLookupRow(*Conditions.right, QStringLiteral("销货仓库:"), QStringLiteral("DepotNo"), QStringLiteral("TAF062"));
    InDepotNo = AddLookupRow(*Conditions.right, QStringLiteral("进货仓库:"), QStringLiteral("InDepotNo"), QStringLiteral("TAF062"));
    // Approved linked sales with goods not all returned, with the depot and number of the receipt paired with each.
    MasterSQL = QStringLiteral(
        "SELECT * FROM (SELECT V.*, R.DepotNo AS InDepotNo, D.DepotName AS InDepotName, R.BlNo AS JGBlNo FROM VBC003 V INNER JOIN TBC001 R "
        "ON R.BlKindNo = 'TBC001_3' AND R.ShiftToBlKindNo = V.BlKindNo AND R.ShiftToBN = V.BlNo LEFT OUTER JOIN TAF062 D ON D.DepotNo = "
        "R.DepotNo WHERE V.BlProcStateNo = 'REA' AND (SELECT SUM(L.Num - ISNULL(L.AddupTurnNum, 0)) FROM TBC004 L WHERE L.BlKindNo = "
        "V.BlKindNo AND L.BlNo = V.BlNo) > 0) LinkedSales");
    // InDepotNo and JGBlNo come from the joined receipt. MasterSQL wraps its join in an outer
    // SELECT so that conditions can name these aliases like plain columns. The join is an inner
    // one: a sale without a paired receipt is not offered.
    MasterFields = QStringLiteral("BlNo,JGBlNo,ComNm,CAUnitNm,DepotName,InDepotName,OperationDt,DeptNm,EmpNm,ContractNo,Batch,RecManName");
    // Pairs by position with the next list; the sale's number and kind become the return's
    // reference to it. JGBlNo is shown but not copied, because here it is the receipt's number,
    // while the return's field of that name is captioned as the purchase return's.
    MasterSourceFields = QStringLiteral("BlNo,BlKindNo,ComNo,CAUnitNo,DepotNo,InDepotNo,DeptNo,EmpNo,ContractNo,Batch,Memo");
    MasterTargetFields = QStringLiteral("ShiftToBN,ShiftToBlKindNo,ComNo,CAUnitNo,DepotNo,InDepotNo,DeptNo,EmpNo,ContractNo,Batch,Memo");
    DetailSQL = QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
                               "%1 AS Num, AssistNum, CASE WHEN %1 = 0 THEN 0 ELSE %2 / %1 END AS Price, %2 AS TxSum, Taxrate, "
                               "ROUND(%2 / (1 + Taxrate), 2) AS UnTxSum, %2 - ROUND(%2 / (1 + Taxrate), 2) AS Tax, CASE WHEN Num = 0 THEN 0 "
                               "ELSE ROUND(SaleCost * %1 / Num, 2) END AS SaleCost, AddupTurnNum, AddupTurnTxSum FROM VBC004 WHERE "
                               "BlKindNo = 'TBC003_3' AND %1 > 0")
                    .arg(Open, OpenSum);
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum");
    // The first three fields tie the new line to the sale line it returns; their order has to
    // match the target list.
    DetailSourceFields = QStringLiteral("RowMark,BlNo,BlKindNo,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,"
                                        "UnTxSum,Tax,SaleCost");
    DetailTargetFields = QStringLiteral("ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,"
                                        "Price,TxSum,Taxrate,UnTxSum,Tax,SaleCost");
    MasterLabelTable = QStringLiteral("VBC003_5");
    DetailLabelTable = QStringLiteral("VBC004");
}

// Tries the sale's number, then the receipt's, and reads the remaining choices only when both are
// empty. A search by number therefore works even with the days reversed.
TSqlCondition TTBC003_5ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("LsC"));
    c.sql(QStringLiteral("BlKindNo = 'TBC003_3'"));
    // A number finds its bill whatever else is chosen; the typed text is the pattern.
    if (const QString typed = Conditions.number->text().trimmed(); !typed.isEmpty()) {
        // No wildcards are added: "12" finds just the number 12, "12%" those that begin with it.
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(Variant(typed));
        return c;
    }
    // The box is named ContractNo but is matched against the paired receipt's number, as its
    // caption says.
    if (const QString typed = ContractNo->text().trimmed(); !typed.isEmpty()) {
        c.sql(QStringLiteral(" AND JGBlNo LIKE ")).value(Variant(typed));
        return c;
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    // The panel's company is the buying one here.
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), Conditions.company);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), Conditions.operType);
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), Conditions.from, Conditions.to);
    // The multiple-choice key is a marker and not a department, so it cannot go into the tree
    // search, which takes a single department's value.
    if (Conditions.dept->Value() == TvqLookUpComboBox2::MultiChoiceKey) AddChoiceTerm(c, QStringLiteral("DeptNo"), Conditions.dept);
    else AddDeptTreeTerm(c, QStringLiteral("DeptNo"), Conditions.dept->Value(), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("EmpNo"), Conditions.emp);
    // The selling company has its own box, since the panel's company box is used for CAUnitNo
    // above.
    AddChoiceTerm(c, QStringLiteral("ComNo"), QOComNo);
    AddChoiceTerm(c, QStringLiteral("InDepotNo"), InDepotNo);
    AddChoiceTerm(c, QStringLiteral("DepotNo"), DepotNo);
    AddChoiceTerm(c, QStringLiteral("RecManNo"), RecManNo);
    return c;
}

} // namespace orvia::modules::sales_returns
