/*
 * Lets the user pick a requisition and turn its open lines into lines of a return. The constructor
 * sets the queries and the field lists that pair source with target; SetTarget names the datasets
 * to fill and the rule that goes with them. FormCreate starts the query panel, GetWhereParams
 * turns its choices into a condition, and CheckImport and CanImportRow refuse lines with nothing
 * left. Those last two read LeNum, which the detail query computes, so that column has to stay in
 * the query.
 */
#include "modules/stock-receipts/requisition-returns/TTBC028_1ImportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "员工:", "TAF074"};

} // namespace

TTBC028_1ImportForm::TTBC028_1ImportForm(QWidget* parent) : TvqImportDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("TTBC028_1ImportForm"));
    setWindowTitle(QStringLiteral("选择领用单"));
    PopupCaption = QStringLiteral("查询领用单");
    // Released, active requisitions with a line not wholly given back.
    MasterSQL = QStringLiteral(
        "SELECT * FROM VBC028 WHERE BlKindNo = 'TBC028' AND BlActStateNo = 'Active' AND BlProcStateNo = 'REA' AND BlNo IN (SELECT BlNo FROM "
        "TBC029 WHERE BlKindNo = 'TBC028' AND (Num <> AddupUntreadNum OR COALESCE(AddupUntreadNum, 0) = 0)) AND BlNo LIKE 'LY%'");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,DepotName,ExteriorUnitName,RecManName,ProjNo,ContractNo");
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,DepotNo,ExteriorUnitNo,BlKindNo,BlNo,ProjNo,ContractNo");
    // Pairs by position with the list above: BlKindNo lands in ShiftToBlKindNo and BlNo in
    // ShiftToBlNo, which TTBC028_1Rule reads to find the requisition. A field added to one list
    // needs its partner at the same place in the other.
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,DepotNo,ExteriorUnitNo,ShiftToBlKindNo,ShiftToBlNo,ProjNo,ContractNo");
    // What is left to give back of each line, and its cost.
    DetailSQL = QStringLiteral(
        "SELECT V.*, COALESCE(V.Num, 0) - COALESCE(V.AddupUntreadNum, 0) AS LeNum, "
        "V.CostPrice * (COALESCE(V.Num, 0) - COALESCE(V.AddupUntreadNum, 0)) AS LeftCostSum FROM VBC029 V "
        "WHERE V.BlKindNo = 'TBC028' AND (V.Num <> V.AddupUntreadNum OR COALESCE(V.AddupUntreadNum, 0) = 0)");
    DetailFields = QStringLiteral("RowNo,PrdNm,MeasUnitName,Num,CostSum,Taxrate,Tax,TxSum,AddupUntreadNum,Memo");
    // LeNum and LeftCostSum go into Num and CostSum, not the issued figures: 10 issued at cost 2.5
    // with 4 given back arrive as 6 and 15. RowMark ends up in ShiftToBlRowMark, the key by which
    // the rule adds up what is returned of a line.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,LeNum,LeftCostSum,Taxrate,Tax,RowMark,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,CostSum,Taxrate,Tax,ShiftToBlRowMark,Memo");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VBC028");
    DetailLabelTable = QStringLiteral("VBC029");
    ResultPageControl->setTabText(0, QStringLiteral("领用单列表"));
    QExteriorUnit = AddLookupRow(*Conditions.right, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnit"), QStringLiteral("TAF071"));
}

void TTBC028_1ImportForm::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTBC028_1ImportForm::FormCreate()
{
    TvqImportDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC028'"));
}

void TTBC028_1ImportForm::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC028_1ImportForm::ShowConditionDialog()
{
    // The qualified call runs the base dialog; an unqualified one would come back into this
    // override.
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialog::ShowConditionDialog(); });
}

TSqlCondition TTBC028_1ImportForm::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("LyC"));
    c.sql(QStringLiteral("1=1"));
    // A number alone finds its requisitions, whatever else is chosen.
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        // Returning here also passes by the day check, so a number can be looked up even while the
        // days are reversed.
        return c;
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), QExteriorUnit);
    return c;
}

void TTBC028_1ImportForm::CheckImport()
{
    // The current line was given back whole already.
    if (ImportDetailEx.Active() && !ImportDetailEx.IsEmpty() && ImportDetailEx.FieldByName(QStringLiteral("LeNum")).AsFloat() <= 0)
        throw Exception(QStringLiteral("该商品已退完，不能导入"));
    TvqImportDialog::CheckImport();
}

bool TTBC028_1ImportForm::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    // The detail query lets through 5 issued with 7 given back, since the two differ, and 0 issued
    // with none back; LeNum is then -2 or 0 and the row is refused.
    return sourceRow.FieldByName(QStringLiteral("LeNum")).AsFloat() > 0;
}

} // namespace orvia::modules::stock_receipts
