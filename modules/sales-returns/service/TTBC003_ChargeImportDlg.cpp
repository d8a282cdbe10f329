/*
 * Lets the user pick an approved sales order and offers what is still uncharged on its service
 * lines as the rows of a new charge bill. The constructor hands the base pick dialog its queries
 * and field lists, while the two overrides guard the conditions: the pop-up is asked again until
 * it holds a company or an order number, and the filter builder turns the conditions into SQL or
 * throws. The open quantity and amount are worked out in the query itself, so the grid and the
 * copied fields show the same remainder.
 */
#include "modules/sales-returns/service/TTBC003_ChargeImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::sales_returns {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "订单号:", "业务日期:", "部门:", "业务员:", "TAF074"};

// What is left of a service line: a line of quantity 1 is charged by amount.
const QString OpenNum = QStringLiteral("CASE WHEN Num = 1 THEN 1 ELSE Num - ISNULL(AddupTurnInNum, 0) END");
// With Num 10, AddupTurnInNum 4 and Price 5, the open quantity is 6 and the open amount 30. With
// Num 1, TxSum 1000 and ChargedSum 300, the quantity stays 1 and the amount is 700.
const QString OpenSum = QStringLiteral("CASE WHEN Num = 1 THEN TxSum - ChargedSum ELSE Price * (Num - ISNULL(AddupTurnInNum, 0)) END");

} // namespace

const QString& TTBC003_ChargeImportDlg::NoCompanyText()
{
    static const QString text = QStringLiteral("请选择公司！");
    return text;
}

TTBC003_ChargeImportDlg::TTBC003_ChargeImportDlg(QWidget* parent) : TBillPickDialog(parent, Names, QStringLiteral("TBB001"))
{
    setObjectName(QStringLiteral("ImportTBC003_4FromTBB001Dlg"));
    setWindowTitle(QStringLiteral("选择销售订单"));
    PopupCaption = QStringLiteral("销售订单查询");
    panTop->setFixedHeight(150);
    QCustNo = AddLookupRow(*Conditions.right, QStringLiteral("客户:"), QStringLiteral("QCustNo"), QStringLiteral("TAF071_2"));
    QContractNo = AddTextRow(*Conditions.right, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    QServiceChargeNo = AddLookupRow(*Conditions.right, QStringLiteral("服务收入:"), QStringLiteral("QServiceChargeNo"), QStringLiteral("TAF070"));
    // Approved, active orders with a running service line not all charged.
    MasterSQL = QStringLiteral("SELECT * FROM VBB001 WHERE BlActStateNo = 'Active' AND BlProcStateNo = 'REA' AND EXISTS (SELECT 1 FROM VBB025_01 L "
                               "WHERE L.BlNo = VBB001.BlNo AND ISNULL(L.StopUseMark, 0) = 0 AND (CASE WHEN L.Num = 1 THEN L.TxSum - L.ChargedSum "
                               "ELSE L.Num - L.AddupTurnInNum END) > 0)");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,RecManName");
    // The source and target lists pair up by position, so a field added to one needs its partner
    // at the same place in the other. BlKindNo and BlNo go to the ShiftTo fields, which keep the
    // link to the order.
    MasterSourceFields = QStringLiteral("ComNo,SquareManTypeNo,CAUnitNo,DeptNo,EmpNo,OperationDt,ContractNo,Memo,BlKindNo,BlNo,Batch");
    MasterTargetFields = QStringLiteral("ComNo,SquareManTypeNo,CAUnitNo,DeptNo,EmpNo,OperationDt,ContractNo,Memo,ShiftToBlKindNo,ShiftToBN,Batch");
    // Num and TxSum leave this query as the open remainder, but inside its WHERE they still mean
    // the stored columns, so the whole expression is repeated there. UnTxSum and Tax are the
    // line's stored figures, not shares of the remainder.
    DetailSQL = QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, ServiceChargeName, MainMeasUnitNo, MainMeasUnitNm, "
                               "AssistMeasUnitNo, %1 AS Num, Price, %2 AS TxSum, TaxRate, UnTxSum, Tax, AddupTurnInNum, Memo FROM VBB025_01 "
                               "WHERE ISNULL(StopUseMark, 0) = 0 AND (%2) > 0")
                    .arg(OpenNum, OpenSum);
    DetailFields = QStringLiteral("RowNo,ServiceChargeName,MainMeasUnitNm,Num,Price,TxSum,TaxRate,UnTxSum,Tax,AddupTurnInNum");
    // UnTxSum and Tax are left out of the copy because they do not belong to the open amount.
    DetailSourceFields = QStringLiteral("ServiceChargeNo,MainMeasUnitNo,AssistMeasUnitNo,Price,Num,TxSum,TaxRate,BlKindNo,BlNo,RowMark");
    DetailTargetFields = QStringLiteral("ServiceChargeNo,MainMeasUnitNo,AssistMeasUnitNo,Price,Num,TxSum,Taxrate,ShiftToBlKindNo,ShiftToBlNo,"
                                        "ShiftToBlRowMark");
    MasterLabelTable = QStringLiteral("VBB001");
    DetailLabelTable = QStringLiteral("VBB025");
}

int TTBC003_ChargeImportDlg::ShowConditionDialog()
{
    // Never without a company: a confirmed pop-up (2) without one or a number stays open.
    for (;;) {
        const int answer = TBillPickDialog::ShowConditionDialog();
        if (answer != 2 || !Conditions.company->Value().trimmed().isEmpty() || !Conditions.number->text().trimmed().isEmpty()) return answer;
        MessageBox(this, NoCompanyText(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

TSqlCondition TTBC003_ChargeImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("ScC"));
    c.sql(QStringLiteral("BlKindNo = 'TBB001'"));
    // A number finds every order holding it, whatever else is chosen.
    if (!Conditions.number->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        // Returning here skips the date and company checks below, so a number alone is enough.
        return c;
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    // The pop-up asks for this too; the check here also stops a query built without passing
    // through it.
    if (Conditions.company->Value().trimmed().isEmpty()) throw Exception(NoCompanyText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), QCustNo);
    AddContainsTerm(c, QStringLiteral("ContractNo"), QContractNo->text());
    // This narrows the orders, not their lines: an order with the chosen item still shows its
    // other open lines. The leading AND relies on the BlKindNo term set first.
    if (const QStringList items = ChosenLookupKeys(QServiceChargeNo); !items.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBB025 WHERE ServiceChargeNo IN ")).valueList(items).sql(QStringLiteral(")"));
    return c;
}

} // namespace orvia::modules::sales_returns
