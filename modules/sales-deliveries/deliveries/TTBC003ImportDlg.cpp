/*
 * Prepares the dialog in which a user picks a sales order and its lines for a new delivery. The
 * constructor hands the base import dialog its queries and the field lists for showing and
 * copying, and SetTarget says which datasets and rule receive the result. When the list is
 * queried, GetWhereParams turns the condition panel into the filter on the orders; when lines are
 * copied, CanImportRow decides on the row at hand. Source and target fields are matched by their
 * place in two comma-separated lists, so the lists of a pair must change together.
 */
#include "modules/sales-deliveries/deliveries/TTBC003ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::sales_deliveries {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// What is left of a line: ordered less delivered less lent out; its amount likewise.
const QString Open = QStringLiteral("(ISNULL(MainNum, 0) - ISNULL(XHNum, 0) - ISNULL(JCNum, 0))");
const QString OpenSum = QStringLiteral("(ISNULL(TxSum, 0) - ISNULL(AddupTurnTxSum, 0))");
const QString Running = QStringLiteral("(StopUseMark IS NULL OR StopUseMark = 0)");

} // namespace

// The base class is constructed before the members, so its panCondition can already be handed to
// Conditions here.
TTBC003ImportDlg::TTBC003ImportDlg(QWidget* parent) : TvqImportDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBC003FromTBB001Dlg"));
    setWindowTitle(QStringLiteral("选择销售订单"));
    PopupCaption = QStringLiteral("查询销售订单");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    panTop->setFixedHeight(150);
    QCAUnitNo = AddLookupRow(*Conditions.right, QStringLiteral("客户:"), QStringLiteral("QCAUnitNo"), QStringLiteral("TAF071_2"));
    QContractNo = AddTextRow(*Conditions.right, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    QPrdWithinNo = AddLookupRow(*Conditions.right, QStringLiteral("商品:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    // Orders with a running line not yet all delivered; the depot stays the delivery's to choose.
    MasterSQL = QStringLiteral("SELECT VBB001.*, CAST(NULL AS VARCHAR(20)) AS SourceDepotNo FROM VBB001 WHERE (SELECT SUM(CASE WHEN "
                               "(L.StopUseMark IS NULL OR L.StopUseMark = 0) AND L.MainNum - ISNULL(L.AddupTurnNum, 0) > 0 THEN 1 ELSE 0 "
                               "END) FROM TBB002 L WHERE L.BlNo = VBB001.BlNo) > 0 AND BlActStateNo = 'Active' AND BlProcStateNo = 'REA'");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,RecManName");
    // Read against the target list below, position by position: BlNo fills ShiftToBN and BlKindNo
    // fills ShiftToBlKindNo, the two fields by which the input rule later recognises a delivery
    // made from an order. SourceDepotNo is the NULL column of MasterSQL and stands opposite
    // DepotNo.
    MasterSourceFields = QStringLiteral("ComNo,CAUnitNo,BlNo,DeptNo,EmpNo,ContractNo,Batch,SourceDepotNo,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,CAUnitNo,ShiftToBN,DeptNo,EmpNo,ContractNo,Batch,DepotNo,ShiftToBlKindNo,Memo");
    // Price and tax are worked out again from what is left. With 10 ordered for 1000 and 4
    // delivered for 400, Num is 6, TxSum 600 and Price 100; at a tax rate of 0.13 UnTxSum is
    // 530.97 and Tax 69.03. Tax is the difference, so the two add up to TxSum. The CASE keeps a
    // zero quantity out of the division.
    DetailSQL = QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
                               "%1 AS Num, AssistNum, CASE WHEN %1 = 0 THEN 0 ELSE %2 / %1 END AS Price, %2 AS TxSum, Taxrate, "
                               "ROUND(%2 / (1 + Taxrate), 2) AS UnTxSum, %2 - ROUND(%2 / (1 + Taxrate), 2) AS Tax, "
                               "ISNULL(XHNum, 0) + ISNULL(JCNum, 0) AS AddupTurnNum, AddupTurnTxSum, WholePrdNo, Memo FROM VBB002 WHERE %1 > 0 AND %3")
                    .arg(Open, OpenSum, Running);
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum,Memo");
    // RowMark goes to ShiftToBlRowMark, which ties the delivery line to its order line.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,RowMark,"
                                        "BlNo,BlKindNo,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,Memo");
    MasterLabelTable = QStringLiteral("VBB001");
    DetailLabelTable = QStringLiteral("VBB002");
}

void TTBC003ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

// The base sets itself up first; the starting days are then filled in, with a null connection
// where there is no data module.
void TTBC003ImportDlg::FormCreate()
{
    TvqImportDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBB001'"));
}

void TTBC003ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC003ImportDlg::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialog::ShowConditionDialog(); });
}

// Builds the filter in order of precedence: order number, then contract number, then the days and
// the other choices together.
TSqlCondition TTBC003ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("RcC"));
    c.sql(QStringLiteral("BlKindNo = 'TBB001'"));
    // A number finds its order whatever else is chosen, a contract number likewise.
    if (!Conditions.number->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        return c;
    }
    if (!QContractNo->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("ContractNo"), QContractNo->text());
        return c;
    }
    // Tested after the two numbers, so a search by number still works with the days the wrong way
    // round.
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), QCAUnitNo);
    // One matching line is enough for an order to be listed, and with several products chosen any
    // of them will do.
    if (const QStringList products = ChosenLookupKeys(QPrdWithinNo); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBB002 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    return c;
}

// Num is the quantity still open as DetailSQL works it out, not the quantity ordered.
bool TTBC003ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::sales_deliveries
