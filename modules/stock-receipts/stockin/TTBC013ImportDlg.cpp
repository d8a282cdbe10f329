/*
 * Sets up one import dialog for two kinds of upstream data: the constructor's flag picks the SQL,
 * grid columns and captions, while the field mappings are shared. Both detail queries therefore
 * have to deliver the same source columns, above all InNum as the open quantity. SetTarget keeps
 * the addresses of the datasets to fill, so they must outlive the import. GetWhereParams narrows
 * the bill list, and CanImportRow refuses lines with nothing open.
 */
#include "modules/stock-receipts/stockin/TTBC013ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QTabWidget>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "cbbdpt", "cbbemp",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// Waiting: approved bills (finished goods once completed) that are in use, with something left to stock in.
const char* const PendingBills =
    "SELECT V.*, K.BlKindName, CASE WHEN V.SquareManTypeNo = 'GS' THEN '公司' ELSE '外部单位' END AS SquareManTypeName, "
    "CASE WHEN V.SquareManTypeNo = 'GS' THEN G.ComNm ELSE U.CAUnitNm END AS CAUnitNm, D.DeptNm, E.EmpNm, P.DepotName "
    "FROM VBC013_04 V LEFT OUTER JOIN TAS030 K ON K.BlKindNo = V.BlKindNo LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = V.CAUnitNo "
    "LEFT OUTER JOIN TAF022 G ON G.ComNo = V.CAUnitNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = V.DeptNo "
    "LEFT OUTER JOIN TAF074 E ON E.EmpNo = V.EmpNo LEFT OUTER JOIN TAF062 P ON P.DepotNo = V.DepotNo "
    "WHERE V.UnInNum > 0 AND V.BlActStateNo = 'Active' AND ((V.BlKindNo = 'TEC005' AND V.BlProcStateNo = 'END') OR "
    "(V.BlKindNo <> 'TEC005' AND V.BlProcStateNo = 'REA'))";
// UnInNum is selected a second time as InNum, the name under which CanImportRow and
// DetailSourceFields read the open quantity in either picker.
const char* const PendingLines =
    "SELECT L.*, P.PrdNm, U.MeasUnitName AS MainMeasUnitName, L.UnInNum AS InNum FROM VBC013_05 L "
    "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo "
    "WHERE L.UnInNum > 0";
// An order line is open while its stock-ins (the links) took less than it holds.
const char* const OpenOrderLine =
    "L.Num - COALESCE((SELECT SUM(K.ShiftToNum) FROM TBC039 K WHERE K.ShiftToBlKindNo = L.BlKindNo AND K.ShiftToBlNo = L.BlNo "
    "AND K.ShiftToBlRowMark = L.RowMark), 0)";

} // namespace

TTBC013ImportDlg::TTBC013ImportDlg(bool orders, QWidget* parent)
    : TvqImportMoreDialog(parent), Conditions(*panCondition, Names), m_orders(orders)
{
    setObjectName(orders ? QStringLiteral("TTBC013_1ImportDlg") : QStringLiteral("TTBC013ImportDlg"));
    setWindowTitle(orders ? QStringLiteral("选择采购订单") : QStringLiteral("待入库数据导入"));
    PopupCaption = orders ? QStringLiteral("查询采购订单") : QStringLiteral("查询待入库单据");
    if (orders) {
        // The EXISTS keeps an order out of the list once its lines are used up. The inserted
        // expression speaks of L, so the query around it has to give TBA002 that alias. A line of
        // 100 with links of 30 and 50 is open with 20.
        MasterSQL = QStringLiteral("SELECT M.* FROM VBA001 M WHERE M.BlKindNo = 'TBA001' AND M.BlActStateNo = 'Active' AND "
                                   "M.BlProcStateNo = 'REA' AND EXISTS (SELECT 1 FROM TBA002 L WHERE L.BlKindNo = M.BlKindNo AND "
                                   "L.BlNo = M.BlNo AND %1 > 0)")
                        .arg(QString::fromLatin1(OpenOrderLine));
        MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,DepotName,RecManName");
        // arg replaces both %1 marks with the same expression, so the InNum shown and the filter
        // cannot drift apart. BlKindNo, BlNo and RowMark are selected although DetailFields leaves
        // them out: they become the new line's upstream reference.
        DetailSQL = QStringLiteral("SELECT L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdNm, L.MainMeasUnitNo, "
                                   "U.MeasUnitName AS MainMeasUnitName, L.AssistMeasUnitNo, L.AssistNum, L.Num, %1 AS InNum "
                                   "FROM TBA002 L LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                   "LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo WHERE L.BlKindNo = 'TBA001' AND %1 > 0")
                        .arg(QString::fromLatin1(OpenOrderLine));
        DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,InNum");
        MasterLabelTable = QStringLiteral("VBA001");
    } else {
        // This text holds Chinese literals and has to be read as UTF-8; fromLatin1 would garble
        // them, whereas PendingLines is plain ASCII.
        MasterSQL = QString::fromUtf8(PendingBills);
        MasterFields = QStringLiteral("BlKindName,BlNo,OperationDt,SquareManTypeName,CAUnitNm,DeptNm,EmpNm,DepotName,Batch");
        DetailSQL = QString::fromLatin1(PendingLines);
        DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,UnInNum,Num");
    }
    // Source and target lists pair up by position: the fourth entry puts BlNo into ShiftToBN, the
    // tenth puts BlKindNo into ShiftToBlKindNo. A field added to one list needs its partner at the
    // same place in the other.
    MasterSourceFields = QStringLiteral("ComNo,SquareManTypeNo,CAUnitNo,BlNo,DeptNo,EmpNo,ContractNo,Batch,DepotNo,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,SquareManTypeNo,CAUnitNo,ShiftToBN,DeptNo,EmpNo,ContractNo,Batch,DepotNo,ShiftToBlKindNo,Memo");
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,AssistNum,InNum,RowMark,BlNo,BlKindNo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,AssistNum,Num,ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo");
    ShiftToBlNoField = QStringLiteral("ShiftToBN");
    // Kind and number together tie lines to their bill, since the pending list mixes bills of
    // several kinds.
    LinkFields = QStringLiteral("BlKindNo,BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    // One stock-in confirms one upstream bill.
    SameMarkField = QStringLiteral("BlNo");
    ResultPageControl->setTabText(0, orders ? QStringLiteral("采购订单列表") : QStringLiteral("待入库单据列表"));
    GridPageControl->setTabText(0, QStringLiteral("明细"));
    panTop->setFixedHeight(140);
    QDepotNo = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
}

void TTBC013ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    SameMarkRefusal = QStringLiteral("一张入库单只能入库一张单据！");
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTBC013ImportDlg::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QString());
}

void TTBC013ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC013ImportDlg::ShowConditionDialog()
{
    // The lambda names the base class outright; a plain ShowConditionDialog() would dispatch back
    // to this override and never end.
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportMoreDialog::ShowConditionDialog(); });
}

TSqlCondition TTBC013ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("RkC"));
    // A condition that holds for every row, so each later term can start with AND.
    c.sql(QStringLiteral("1=1"));
    // A bill number overrides the rest: dates, department, salesman and depot are then ignored,
    // and reversed dates raise no error. The text goes to LIKE without a wildcard added here.
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty())
        return c.sql(QStringLiteral(" AND BlNo LIKE ")).value(number);
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("DepotNo"), QDepotNo);
    return c;
}

bool TTBC013ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("InNum")).AsFloat() > 0;
}

} // namespace orvia::modules::stock_receipts
