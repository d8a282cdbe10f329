/*
 * Supplies the import dialog with two queries and the field lists that carry a requisition's head
 * and lines into a new registration. SetTarget names the datasets and rule that receive the
 * result, and the query panel turns the user's choices into the condition that GetWhereParams
 * returns. CheckImport refuses a company without asset books and a checked line without a cost.
 * One SQL expression, the quantity left on a line, decides which requisitions and lines are
 * offered and what share of the cost a row gets.
 */
#include "modules/assets/registration/TTCD003ImportForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::assets {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"QBlNo", "dtFrom", "dtTo", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "员工:", "TAF074"};

// What is still to register of a requisition line.
constexpr const char* Left = "(COALESCE(V.Num, 0) - COALESCE(V.AddupShiftOutBankrollNum, 0))";

} // namespace

// Both import dialogs call this from CheckImport. A company with no TAF022 row and one whose start
// date is null are refused alike; the empty test comes first, so the field is read only from a row
// that exists.
void RequireAssetBooks(TADOConnection& connection, const Variant& comNo)
{
    auto company = bills::openRows(connection, QStringLiteral("SELECT BankrollStartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                   {{QStringLiteral("Com"), comNo}});
    if (company->IsEmpty() || company->FieldByName(QStringLiteral("BankrollStartAccountDt")).IsNull())
        throw Exception(QStringLiteral("该公司没有设置资产开账，不能执行转入操作！"));
}

TTCD003ImportForm::TTCD003ImportForm(QWidget* parent) : TvqImportDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTCD003FromTBC028Dlg"));
    setWindowTitle(QStringLiteral("从领用单导入"));
    PopupCaption = QStringLiteral("查询领用单");
    const QString left = QString::fromLatin1(Left);
    // TBC029 needs the alias V because the left-quantity expression names its columns through V. A
    // requisition whose one line has 10 of 10 shifted out has 0 left and is not listed.
    MasterSQL = QStringLiteral("SELECT * FROM VBC028 WHERE BlKindNo = 'TBC028' AND BlProcStateNo = 'REA' AND BlNo IN (SELECT V.BlNo FROM TBC029 V "
                               "WHERE V.BlKindNo = 'TBC028' AND %1 > 0)")
                    .arg(left);
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,DepotName,RecManName,OperationTypeName");
    MasterSourceFields = QStringLiteral("BlNo,BlKindNo,ComNo,OperationDt");
    MasterTargetFields = QStringLiteral("ShiftToBlNo,ShiftToBlKindNo,ComNo,OperationDt");
    // The original value of a row is the total of its units: the line's cost and tax for the quantity left.
    DetailSQL = QStringLiteral("SELECT V.BlKindNo, V.BlNo, V.RowNo, V.RowMark, V.PrdWithinNo, V.PrdNm, %1 AS Num, V.Taxrate, "
                               "V.CostSum, V.Tax, COALESCE(V.AddupShiftOutBankrollNum, 0) AS AddupShiftOutBankrollNum, "
                               "CASE WHEN COALESCE(V.Num, 0) <> 0 THEN (COALESCE(V.CostSum, 0) + COALESCE(V.Tax, 0)) * %1 / V.Num ELSE 0 END "
                               "AS LeftValue, CASE WHEN V.CostSum IS NULL THEN 0 ELSE 1 END AS ImportMark "
                               "FROM VBC029 V WHERE V.BlKindNo = 'TBC028' AND %1 > 0")
                    .arg(left);
    DetailFields = QStringLiteral("RowNo,PrdNm,Num,Taxrate,CostSum,Tax,AddupShiftOutBankrollNum");
    // Source and target names pair by position, so both lists must change together: Num is the
    // quantity left, and LeftValue lands in PrimalValue.
    DetailSourceFields = QStringLiteral("RowMark,BlKindNo,BlNo,PrdWithinNo,PrdNm,Num,LeftValue");
    DetailTargetFields = QStringLiteral("ShiftToBlRowMark,ShiftToBlKindNo,ShiftToBlNo,PrdWithinNo,PrdNm,Num,PrimalValue");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VBC028");
    DetailLabelTable = QStringLiteral("VBC029");
    ResultPageControl->setTabText(0, QStringLiteral("领用单列表"));
}

void TTCD003ImportForm::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTCD003ImportForm::FormCreate()
{
    TvqImportDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC028'"));
}

void TTCD003ImportForm::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTCD003ImportForm::ShowConditionDialog()
{
    // The qualified call in the lambda reaches the base dialog; an unqualified one would enter
    // this override again without end.
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialog::ShowConditionDialog(); });
}

TSqlCondition TTCD003ImportForm::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("ZcC"));
    c.sql(QStringLiteral("1=1"));
    // A number alone finds its requisitions, whatever else is chosen.
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        // Returns before the day check below, so reversed days raise nothing here when a number is
        // typed.
        return c;
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    return c;
}

void TTCD003ImportForm::CheckImport()
{
    TvqImportDialog::CheckImport();
    if (!DataModule() || !ImportMaster.Active() || ImportMaster.IsEmpty()) return;
    RequireAssetBooks(DataModule()->DBConn, ImportMaster.FieldByName(QStringLiteral("ComNo")).Value());
    // A line without its cost cannot give the asset its value.
    TDataSet rows;
    // The clone has its own cursor, so the walk leaves the current row of ImportDetailEx where it
    // is. ImportMark is 0 only for a null cost; a cost of 0 passes.
    rows.Clone(ImportDetailEx);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("check")).AsBoolean() && rows.FieldByName(QStringLiteral("ImportMark")).AsInteger() == 0)
            throw Exception(QStringLiteral("商品\"%1\"无成本金额，请结转成本后再执行登记操作！")
                                .arg(rows.FieldByName(QStringLiteral("PrdNm")).AsString().trimmed()));
}

bool TTCD003ImportForm::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    // Num is the detail query's alias for the quantity left, not the line's full quantity.
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::assets
