/*
 * Lets the user mark plans of one supplier and brings their open lines into a purchase order. The
 * constructor describes both lists and the field mapping to the base class, and SetTarget names
 * the order that receives the lines. A query needs a company unless a plan number is typed:
 * FormCreate sets the days, Query preselects a first company, ShowConditionDialog asks again until
 * the input holds, and GetWhereParams writes the condition. CanImportRow judges a single line.
 */
#include "modules/purchasing/picking/TTBA014ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/import/ImportRows.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::purchasing {

namespace {

const TPickQueryNames Names{"edtBillNO", "dtFrom", "dtTo", "QComNo", "cbbdpt", "cbbemp", "vqLookUpComboBox21",
                            "计划单号:", "计划日期:", "计划部门:", "计划人:", "TAF074"};
const QString NoCompany = QStringLiteral("请选择需要查询的公司！");

bool hasCompany(const TvqLookUpComboBox2* company) { return !company->Value().trimmed().isEmpty(); }

} // namespace

TTBA014ImportDlg::TTBA014ImportDlg(QWidget* parent) : TvqImportMoreDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TBA014ImportDlg"));
    setWindowTitle(QStringLiteral("选择采购计划"));
    PopupCaption = QStringLiteral("查询采购计划");
    ResultPageControl->setTabText(0, QStringLiteral("采购计划明细"));
    GridPageControl->setTabText(0, QStringLiteral("已勾选采购计划明细"));
    // One row per approved, active plan and supplier of its priced lines with something left to order.
    MasterSQL = QStringLiteral(
        "SELECT M.BlNo, M.ComNm, M.DeptNm, M.OperationEmpNm, M.OperationDt, M.BlKindNo, M.ComNo, M.DeptNo, M.OperationEmpNo, "
        "M.OperationTypeNo, M.BlProcStateNo, M.BlActStateNo, M.OperationTypeName, S.SquareManName AS CAUnitName, S.SquareManNo, "
        "M.Memo FROM VBA013 M JOIN (SELECT BlKindNo, BlNo, SquareManName, SquareManNo FROM VBA014 WHERE SquareManNo IS NOT NULL "
        "AND SquareManNo <> '' AND Price IS NOT NULL AND Num - COALESCE(AddupTurnNum, 0) > 0 "
        "GROUP BY BlKindNo, BlNo, SquareManName, SquareManNo) S ON S.BlKindNo = M.BlKindNo AND S.BlNo = M.BlNo "
        "WHERE M.BlActStateNo = 'Active' AND M.BlProcStateNo = 'REA'");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,OperationEmpNm,CAUnitName,OperationTypeName");
    // What is left of each line: quantity, amount, and the price of the two.
    DetailSQL = QStringLiteral(
        "SELECT RowNo, PrdNm, MeasUnitName, Num, TxSum, AddupTurnTxSum, CASE WHEN Num - COALESCE(AddupTurnNum, 0) = 0 THEN 0 "
        "ELSE (TxSum - COALESCE(AddupTurnTxSum, 0)) / (Num - COALESCE(AddupTurnNum, 0)) END AS Price, "
        "TxSum - COALESCE(AddupTurnTxSum, 0) AS TxSum1, AddupTurnNum, StockClsNo, StockClsName, PrdWithinNo, MainMeasUnitNo, "
        "RowMark, BlNo, BlKindNo, COALESCE(SquareManNo, '') AS SquareManNo, COALESCE(Num, 0) - COALESCE(AddupTurnNum, 0) AS RealNum "
        "FROM VBA014 WHERE SquareManNo IS NOT NULL AND Price IS NOT NULL AND COALESCE(Num, 0) - COALESCE(AddupTurnNum, 0) > 0");
    DetailFields = QStringLiteral("BlNo,RowNo,PrdNm,MeasUnitName,Num,Price,TxSum,AddupTurnNum,AddupTurnTxSum,StockClsName");
    MasterSourceFields = QStringLiteral("ComNo,SquareManNo,BlKindNo");
    MasterTargetFields = QStringLiteral("ComNo,CAUnitNo,ShiftToBlKindNo");
    // RealNum stands twice, to fill both Num and PlanNum of the order. For a line of 10 costing
    // 100, of which 4 worth 46 are turned over, RealNum is 6, TxSum1 is 54 and Price is 54 / 6 =
    // 9. RowMark, BlNo and BlKindNo go along so that the order line points back to its plan line.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,RealNum,Price,TxSum1,RowMark,BlNo,BlKindNo,RealNum");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,ShiftToBlRowMark,ShiftToBlNo,ShiftToBlKindNo,PlanNum");
    // The supplier is part of the link because a plan appears once per supplier; by number alone
    // each of its rows would show the lines of all its suppliers.
    LinkFields = QStringLiteral("BlNo,SquareManNo");
    MasterKeyField = QStringLiteral("BlNo");
    // One order, one supplier.
    SameMarkField = QStringLiteral("SquareManNo");
    SameMarkRefusal = QStringLiteral("必须选择相同的供应商！");
    MasterLabelTable = QStringLiteral("VBA014");
    DetailLabelTable = QStringLiteral("VBA014");
    panTop->setFixedHeight(140);
    cbbcust = AddLookupRow(*Conditions.right, QStringLiteral("供应商:"), QStringLiteral("cbbcust"), QStringLiteral("TAF071_3"));
    // Marking every plan at once could mix suppliers: the mark title only sorts nothing here.
    auto sortOthers = DBGridEh1->OnTitleClick;
    // The earlier handler is copied first, since a call through OnTitleClick from in here would
    // reach this lambda again.
    DBGridEh1->OnTitleClick = [sortOthers](TColumn& column) {
        if (column.FieldName().compare(u"MasterMark", Qt::CaseInsensitive) != 0) sortOthers(column);
    };
}

void TTBA014ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule* rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(rule);
}

void TTBA014ImportDlg::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date();
    Conditions.to->setDate(today);
    // Both days count from the same server date; on 31 March the range starts on 1 March.
    Conditions.from->setDate(today.addDays(-30));
    Conditions.operType->setFilter(QStringLiteral("BlKindNo = 'TBA013'"));
    Conditions.operType->setFiltered(true);
}

void TTBA014ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBA014ImportDlg::ShowConditionDialog()
{
    for (;;) {
        const int r = TvqImportMoreDialog::ShowConditionDialog();
        // Only a result of 2 is checked; any other goes straight back to the caller. After a
        // refusal the loop shows the dialog again, so 2 is returned only with days in order and a
        // company chosen.
        if (r != 2) return r;
        QString refusal;
        if (Conditions.DaysReversed()) refusal = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");
        else if (!hasCompany(Conditions.company)) refusal = NoCompany;
        if (refusal.isEmpty()) return r;
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void TTBA014ImportDlg::Query()
{
    ImportDetailEx.SetFiltered(false);
    // The first list is of the first company the operator may see (the rights have just set the choices).
    if (InFirstQuery() && !hasCompany(Conditions.company)) Conditions.company->SelectFirstLimitID();
    Reported([this] { TvqImportMoreDialog::Query(); });
}

TSqlCondition TTBA014ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("JhC"));
    c.sql(QStringLiteral("1=1"));
    // A typed number is enough by itself: this path returns before the company check and adds no
    // day, company or supplier term.
    if (!Conditions.number->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        return c.sql(QStringLiteral(" AND BlKindNo = 'TBA013'"));
    }
    // Plans are read per company.
    if (!hasCompany(Conditions.company)) throw Exception(NoCompany);
    Conditions.AddTerms(c, QStringLiteral("OperationEmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("SquareManNo"), cbbcust);
    return c;
}

bool TTBA014ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    // Num is the line's full quantity, not what is left of it; DetailSQL has already kept out
    // lines whose RealNum is not above 0.
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::purchasing
