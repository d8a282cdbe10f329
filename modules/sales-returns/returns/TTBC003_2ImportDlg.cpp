/*
 * Configures a dialog that picks approved deliveries into a sales return. The constructor fills in
 * the query texts and the paired source and target field lists, SetTarget names the three data
 * sets that receive the rows, and GetWhereParams turns the query panel into the condition for the
 * search. The open quantity and the open rebate each serve both as the value offered and as the
 * row filter, so a line with nothing left is not offered. What lands in the ShiftTo fields is what
 * the return's rule later uses to find the delivery again.
 */
#include "modules/sales-returns/returns/TTBC003_2ImportDlg.h"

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
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// What is left of a delivery line to return, and of its amount; its cost the open share of the line's.
const QString Open = QStringLiteral("(Num - ISNULL(AddupTurnNum, 0))");
// ISNULL counts a line never returned as 0. Without it the difference would be NULL, and so would
// the amount, price and tax worked out from it.
const QString OpenSum = QStringLiteral("(TxSum - ISNULL(AddupTurnTxSum, 0))");
// This one is also tested with > 0 below, so without ISNULL a rebate line that has given nothing
// back yet would drop out of the list.
const QString OpenRebate = QStringLiteral("(TxSum - ISNULL(AddupUntreadSum, 0))");

} // namespace

TTBC003_2ImportDlg::TTBC003_2ImportDlg(QWidget* parent) : TBillPickDialog(parent, Names, QStringLiteral("TBC003"))
{
    setObjectName(QStringLiteral("ImportTBC003_2FromTBC003Dlg"));
    setWindowTitle(QStringLiteral("选择销货单"));
    PopupCaption = QStringLiteral("查询销货单");
    panTop->setFixedHeight(150);
    cbbcust = AddLookupRow(*Conditions.right, QStringLiteral("客户:"), QStringLiteral("cbbcust"), QStringLiteral("TAF071_2"));
    ContractNo = AddTextRow(*Conditions.right, QStringLiteral("合同号:"), QStringLiteral("ContractNo"));
    // Approved deliveries with goods not all returned.
    MasterSQL = QStringLiteral("SELECT * FROM VBC003 WHERE (SELECT SUM(L.Num - ISNULL(L.AddupTurnNum, 0)) FROM TBC004 L WHERE L.BlKindNo = "
                               "VBC003.BlKindNo AND L.BlNo = VBC003.BlNo) > 0 AND BlProcStateNo = 'REA'");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,DepotName,RecManName");
    // Source and target names pair up by position: BlNo goes to ShiftToBN and BlKindNo to
    // ShiftToBlKindNo. A field added to one list needs its partner at the same place in the other.
    MasterSourceFields = QStringLiteral("ComNo,CAUnitNo,BlNo,DeptNo,EmpNo,ContractNo,Batch,DepotNo,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,CAUnitNo,ShiftToBN,DeptNo,EmpNo,ContractNo,Batch,DepotNo,ShiftToBlKindNo,Memo");
    // A line of 10 for 100.00 at cost 60.00, with 4 returned for 40.00, comes as Num 6, TxSum
    // 60.00, Price 10 and SaleCost 60 * 6 / 10 = 36.00. At a rate of 0.13 UnTxSum is 53.10, and
    // Tax is the remainder, 6.90, so the two add up to TxSum whatever the rounding. The CASE
    // branches keep a zero quantity from being divided by.
    DetailSQL = QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
                               "Memo, %1 AS Num, AssistNum, CASE WHEN %1 = 0 THEN 0 ELSE %2 / %1 END AS Price, %2 AS TxSum, Taxrate, "
                               "ROUND(%2 / (1 + Taxrate), 2) AS UnTxSum, %2 - ROUND(%2 / (1 + Taxrate), 2) AS Tax, CASE WHEN Num = 0 THEN 0 ELSE "
                               "ROUND(SaleCost * %1 / Num, 2) END AS SaleCost, AddupTurnNum, "
                               "AddupTurnTxSum FROM VBC004 WHERE BlKindNo = 'TBC003' AND %1 > 0")
                    .arg(Open, OpenSum);
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,SaleCost,AddupTurnNum,AddupTurnTxSum,Memo");
    // Paired by position with the targets below. RowMark becomes ShiftToBlRowMark, the key by
    // which the rule adds up what is returned per delivery line.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,SaleCost,"
                                        "RowMark,BlNo,BlKindNo,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,SaleCost,"
                                        "ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,Memo");
    // The delivery's rebate lines with what they have not given back yet.
    Detail2SQL = QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, BrdClsName, %1 AS TxSum, Taxrate, "
                                "ROUND(%1 / (1 + ISNULL(Taxrate, 0)), 2) AS UnTxSum, %1 - ROUND(%1 / (1 + ISNULL(Taxrate, 0)), 2) AS Tax, "
                                "AddupUntreadSum FROM VBC022 WHERE BlKindNo = 'TBC003' AND %1 > 0")
                     .arg(OpenRebate);
    Detail2ShowFields = QStringLiteral("RowNo,BrdClsName,TxSum,Taxrate,UnTxSum,Tax");
    // Kind, number and row mark are listed twice: once for the row's own fields and once for its
    // ShiftTo fields. The delivery's kind that lands in BlKindNo is replaced by the return's when
    // the rule saves.
    Detail2SourceFields = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,BrdClsNo,TxSum,Taxrate,UnTxSum,Tax,BlKindNo,BlNo,RowMark");
    Detail2TargetFields = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,BrdClsNo,TxSum,Taxrate,UnTxSum,Tax,ShiftToBlKindNo,ShiftToBlNo,"
                                         "ShiftToBlRowMark");
    Detail2LinkField = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VBC003");
    DetailLabelTable = QStringLiteral("VBC004");
}

// The base takes the master and the goods lines, and the rebate lines are kept here as the second
// detail's target. Only the address is held, so the data set must live as long as the dialog may
// fill it.
void TTBC003_2ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TDataSet& rebates, TRule& rule)
{
    TBillPickDialog::SetTarget(master, lines, rule);
    Detail2Target = &rebates;
}

TSqlCondition TTBC003_2ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("RtC"));
    c.sql(QStringLiteral("BlKindNo = 'TBC003'"));
    // A number finds its delivery whatever else is chosen: the typed text is the pattern.
    if (const QString typed = Conditions.number->text().trimmed(); !typed.isEmpty()) {
        // Without a wildcard, LIKE finds just the number typed; with one, such as 12%, every
        // number that starts so. Returning here also passes over the date check, so a reversed
        // range does not stop a search by number.
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(Variant(typed));
        return c;
    }
    // Refused before any term is added, as a range that ends before it starts could match nothing.
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), cbbcust);
    if (const QString contract = ContractNo->text().trimmed(); !contract.isEmpty())
        c.sql(QStringLiteral(" AND ContractNo = ")).value(Variant(contract));
    return c;
}

} // namespace orvia::modules::sales_returns
