/*
 * Offers approved claims whose lines carry asset codes and maps the picked ones onto a
 * registration's head and rows. The constructor builds the claim query and the line query from one
 * shared FROM and WHERE text, so the two lists agree on what is still open. The query panel's
 * choices become a condition in GetWhereParams, and CheckImport applies the same asset-books test
 * as the requisition import. A line is taken whole or not at all, so no remaining quantity is
 * worked out.
 */
#include "modules/assets/registration/TTCD003_TCA004ImportForm.h"

#include "modules/assets/registration/TTCD003ImportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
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

// A claim line is offered while no asset registration row names it.
constexpr const char* Untaken = "NOT EXISTS (SELECT 1 FROM TCD004 R INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003' "
                                "WHERE R.ShiftToBlNo = L.ChargeExpenseNo AND R.ShiftToBlRowMark = L.RowMark)";

} // namespace

TTCD003_TCA004ImportForm::TTCD003_TCA004ImportForm(QWidget* parent) : TvqImportMoreDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTCD003FromTCA004Dlg"));
    setWindowTitle(QStringLiteral("选择报销单"));
    PopupCaption = QStringLiteral("查询报销单");
    // The inner joins drop lines whose code is not in TAD040 or is not marked there as an asset. A
    // claim with three such lines, two of them already registered, stays listed with only the
    // third on offer; once that is registered too, the claim leaves the list.
    const QString lines = QStringLiteral("FROM TCA009 L INNER JOIN TCA004 C ON C.ChargeExpenseNo = L.ChargeExpenseNo "
                                         "INNER JOIN TAD040 A ON A.EquipmentNo = L.BankrollNo "
                                         "WHERE C.BlProcStateNo = 'REA' AND A.BankrollMark = 1 AND %1")
                              .arg(QString::fromLatin1(Untaken));
    // BlKindNo is added as a literal in both queries because the field lists below copy it into
    // ShiftToBlKindNo on the head and on each row.
    MasterSQL = QStringLiteral("SELECT 'TCA004' AS BlKindNo, V.* FROM VCA004 V WHERE V.ChargeExpenseNo IN (SELECT L.ChargeExpenseNo %1)").arg(lines);
    MasterFields = QStringLiteral("ChargeExpenseNo,ComNm,pDt,DeptNm,EmpNm,RecManName");
    MasterSourceFields = QStringLiteral("BlKindNo,ComNo,pDt,DeptNo,EmpNo");
    MasterTargetFields = QStringLiteral("ShiftToBlKindNo,ComNo,OperationDt,RegDept,RegEmp");
    DetailSQL = QStringLiteral("SELECT 'TCA004' AS BlKindNo, V.* FROM VCA009 V WHERE V.ID IN (SELECT L.ID %1)").arg(lines);
    DetailFields = QStringLiteral("RowNo,ChargeExpenseNo,EquipmentName,Num,Price,Sum");
    // The lists pair by position. ShiftToBlNo and ShiftToBlRowMark written here are the two fields
    // the NOT EXISTS test looks up, so without either of them a registered line would be offered
    // again.
    DetailSourceFields = QStringLiteral("BlKindNo,RowMark,ChargeExpenseNo,BankrollNo,Num,Sum");
    DetailTargetFields = QStringLiteral("ShiftToBlKindNo,ShiftToBlRowMark,ShiftToBlNo,BankrollNo,Num,PrimalValue");
    LinkFields = QStringLiteral("ChargeExpenseNo");
    MasterKeyField = QStringLiteral("ChargeExpenseNo");
    BlNoField = QStringLiteral("ChargeExpenseNo");
    MasterLabelTable = QStringLiteral("VCA004");
    DetailLabelTable = QStringLiteral("VCA009");
    ResultPageControl->setTabText(0, QStringLiteral("报销单列表"));
}

void TTCD003_TCA004ImportForm::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    // Only the addresses are kept, so the datasets and the rule must outlive their use by this
    // dialog.
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTCD003_TCA004ImportForm::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QString());
}

void TTCD003_TCA004ImportForm::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTCD003_TCA004ImportForm::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportMoreDialog::ShowConditionDialog(); });
}

TSqlCondition TTCD003_TCA004ImportForm::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("ZcB"));
    c.sql(QStringLiteral("1=1"));
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("ChargeExpenseNo"), number);
        // A typed number stands alone: the other choices are left out and the day check below is
        // not reached.
        return c;
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    AddChoiceTerm(c, QStringLiteral("ComNo"), Conditions.company);
    AddChoiceTerm(c, QStringLiteral("DeptNo"), Conditions.dept);
    AddChoiceTerm(c, QStringLiteral("EmpNo"), Conditions.emp);
    // The days filter RenderAccountDt, while the list shows pDt and the bill takes it as its
    // OperationDt, so a listed date may lie outside the chosen days when the two differ.
    AddDayRangeTerm(c, QStringLiteral("RenderAccountDt"), Conditions.from, Conditions.to);
    return c;
}

void TTCD003_TCA004ImportForm::CheckImport()
{
    TvqImportMoreDialog::CheckImport();
    // With no data module, or with a closed or empty master, there is no company to test, so the
    // books check is skipped.
    if (!DataModule() || !ImportMaster.Active() || ImportMaster.IsEmpty()) return;
    RequireAssetBooks(DataModule()->DBConn, ImportMaster.FieldByName(QStringLiteral("ComNo")).Value());
}

} // namespace orvia::modules::assets
