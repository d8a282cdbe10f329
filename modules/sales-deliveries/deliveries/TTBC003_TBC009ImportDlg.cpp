/*
 * Offers lent-out bills for picking and carries what is still open on their lines into another
 * bill. The constructor lays down the source queries, the paired field lists and the extra
 * condition rows, SetTarget names the datasets and the rule to fill, and GetWhereParams turns the
 * condition panel into the search condition. The kind chosen in ShiftToBlKindNo drives both the
 * source kind handed to the base dialog and the first term of that condition. For this reason it
 * is handed over again at creation, when the choice moves and after ChooseSourceKind.
 */
#include "modules/sales-deliveries/deliveries/TTBC003_TBC009ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::sales_deliveries {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// Both codes serve as the item data of the kind box and as the keys of LendReturnKind. MasterSQL
// and DetailSQL spell the same codes as literals, so a change here has to be made there too.
const QString LendOut = QStringLiteral("TBC009");
const QString InternalLendOut = QStringLiteral("TBC009_3");

// What is left of a lent line: its quantity less what was sold or given back, and its amount likewise.
const QString Open = QStringLiteral("(Num - ISNULL(AddupTurnNum, 0))");
// Example: a line of 10 for 1000, with 4 turned over for 400, leaves 6 and 600. DetailSQL then
// gives a price of 100, at a rate of 0.13 an untaxed sum of 530.97 and a tax of 69.03, and of a
// cost of 700 the share 700 * 6 / 10 = 420. The tax is the remainder after the rounded untaxed
// sum, so the two parts add up to the amount again.
const QString OpenSum = QStringLiteral("(ISNULL(TxSum, 0) - ISNULL(AddupTurnTxSum, 0))");

} // namespace

TTBC003_TBC009ImportDlg::TTBC003_TBC009ImportDlg(QWidget* parent) : TvqImportMoreDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBC003FromTBC009Dlg"));
    setWindowTitle(QStringLiteral("选择借出单"));
    PopupCaption = QStringLiteral("查询借出单");
    // Approved, active lend-outs with goods still out; the kind is the one chosen.
    MasterSQL = QStringLiteral("SELECT M.* FROM VBC009 M WHERE M.BlKindNo IN ('TBC009', 'TBC009_3') AND M.BlActStateNo = 'Active' AND "
                               "M.BlProcStateNo = 'REA' AND (SELECT SUM(L.Num - ISNULL(L.AddupTurnNum, 0)) FROM TBC010 L WHERE "
                               "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) > 0");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,DepotName,ContractNo,Batch,RecManName");
    // This list and the next pair up by position: BlKindNo goes to ShiftToBlKindNo and BlNo to
    // ShiftToBN, the rest to fields of the same name. A name added to one needs its partner at the
    // same place in the other.
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,ContractNo,Batch,DepotNo,BlKindNo,BlNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,ContractNo,Batch,DepotNo,ShiftToBlKindNo,ShiftToBN,Memo");
    // The cost a line carries on is its share of the lent line's cost.
    DetailSQL = QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
                               "%1 AS Num, AssistNum, CASE WHEN %1 = 0 THEN 0 ELSE %2 / %1 END AS Price, %2 AS TxSum, Taxrate, "
                               "ROUND(%2 / (1 + Taxrate), 2) AS UnTxSum, %2 - ROUND(%2 / (1 + Taxrate), 2) AS Tax, AddupTurnNum, "
                               "AddupTurnTxSum, CASE WHEN ISNULL(Num, 0) = 0 THEN 0 ELSE ROUND(ISNULL(BlnCost, 0) * %1 / Num, 2) END "
                               "AS BlnCost, CAST(NULL AS VARCHAR(500)) AS Memo FROM VBC010 WHERE BlKindNo IN ('TBC009', 'TBC009_3') AND %1 > 0")
                    .arg(Open, OpenSum);
    DetailFields = QStringLiteral("RowNo,BlNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum");
    // Paired by position with the target list as well. RowMark, BlNo and BlKindNo become the
    // line's reference to the lent line, and BlnCost, already cut down to the open quantity,
    // arrives as SaleCost.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,RowMark,"
                                        "BlNo,BlKindNo,BlnCost,Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,SaleCost,Memo");
    ShiftToBlNoField = QStringLiteral("ShiftToBN");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    // One bill sells to one customer.
    SameMarkField = QStringLiteral("CAUnitNo");
    SameMarkRefusal = QStringLiteral("必须选择相同的客户！");
    MasterLabelTable = QStringLiteral("VBC009");
    DetailLabelTable = QStringLiteral("VBC010");
    ResultPageControl->setTabText(0, QStringLiteral("借出单列表"));
    GridPageControl->setTabText(0, QStringLiteral("借出单明细"));
    panTop->setFixedHeight(170);
    ShiftToBlKindNo = new QComboBox(panCondition);
    ShiftToBlKindNo->setObjectName(QStringLiteral("ShiftToBlKindNo"));
    ShiftToBlKindNo->addItem(QStringLiteral("借出单"), LendOut);
    ShiftToBlKindNo->addItem(QStringLiteral("内部借出单"), InternalLendOut);
    Conditions.right->addRow(QStringLiteral("转入单据:"), ShiftToBlKindNo);
    // Connected after the items are in, because adding the first item to an empty box already
    // moves its index from -1 to 0 and would call the slot inside the constructor. FormCreate
    // hands over the starting kind instead.
    connect(ShiftToBlKindNo, &QComboBox::currentIndexChanged, this, [this] { SetSourceBlKindNo(ChosenSourceKind()); });
    QCAUnitNo = AddLookupRow(*Conditions.right, QStringLiteral("客户:"), QStringLiteral("QCAUnitNo"), QStringLiteral("TAF071_2"));
    QDepotNo = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    Batch = AddTextRow(*Conditions.right, QStringLiteral("项目:"), QStringLiteral("Batch"));
}

// Keeps the addresses of both datasets and copies nothing, so they have to outlive the dialog's
// use of them.
void TTBC003_TBC009ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

QString TTBC003_TBC009ImportDlg::ChosenSourceKind() const { return ShiftToBlKindNo->currentData().toString(); }

// A kind the box does not hold leaves the choice as it was. The kind is handed over once more in
// either case, since setting the index that is already current emits no signal.
void TTBC003_TBC009ImportDlg::ChooseSourceKind(const QString& kind)
{
    const int at = ShiftToBlKindNo->findData(kind);
    if (at >= 0) ShiftToBlKindNo->setCurrentIndex(at);
    SetSourceBlKindNo(ChosenSourceKind());
}

// "TBC009" gives "TBC009_2" and "TBC009_3" gives "TBC009_4"; another kind gives an empty string,
// which the caller has to expect.
QString TTBC003_TBC009ImportDlg::LendReturnKind(const QString& lendOutKind)
{
    if (lendOutKind == LendOut) return QStringLiteral("TBC009_2");
    if (lendOutKind == InternalLendOut) return QStringLiteral("TBC009_4");
    return {};
}

void TTBC003_TBC009ImportDlg::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC009'"));
    SetSourceBlKindNo(ChosenSourceKind());
}

// Offers a company once in the dialog's life: after that a box the operator has emptied stays
// empty, and GetWhereParams refuses the search. A company already chosen is left alone and does
// not use up the offer.
void TTBC003_TBC009ImportDlg::chooseFirstCompany()
{
    // The lend-outs are looked for in one company: the first the operator may see, to start with.
    if (!ChosenLookupKeys(Conditions.company).isEmpty() || m_companyOffered) return;
    m_companyOffered = true;
    Conditions.company->SelectFirstLimitID();
    // Reached when the offer above left the box empty: the lowest ComNo among the rows with
    // StopUseState 1 is taken instead.
    if (ChosenLookupKeys(Conditions.company).isEmpty() && DataConnection()) {
        auto first = bills::openRows(*DataConnection(), QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo"));
        if (!first->IsEmpty()) Conditions.company->SetValue(first->Fields(0).AsString().trimmed());
    }
}

void TTBC003_TBC009ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC003_TBC009ImportDlg::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportMoreDialog::ShowConditionDialog(); });
}

TSqlCondition TTBC003_TBC009ImportDlg::GetWhereParams()
{
    const QString kind = ChosenSourceKind();
    if (kind.isEmpty()) throw Exception(QStringLiteral("请选择转入单据种类！"));
    TSqlCondition c(QStringLiteral("JcC"));
    // The kind term stands before the number branch, so a typed number is looked for among bills
    // of the chosen kind and not in both.
    c.sql(QStringLiteral("BlKindNo = ")).value(kind);
    // A number finds its lend-out whatever else is chosen.
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c;
    }
    // May fill the company box itself, so it has to run before the check for an empty one.
    chooseFirstCompany();
    if (ChosenLookupKeys(Conditions.company).isEmpty()) throw Exception(QStringLiteral("请选择公司！"));
    // Checked here as well as in ShowConditionDialog, since this method is public and can be
    // called without that dialog.
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), QCAUnitNo);
    AddChoiceTerm(c, QStringLiteral("DepotNo"), QDepotNo);
    if (const QString project = Batch->text().trimmed(); !project.isEmpty()) AddContainsTerm(c, QStringLiteral("Batch"), project);
    return c;
}

// Num is the open quantity worked out by DetailSQL, not the quantity once lent.
bool TTBC003_TBC009ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::sales_deliveries
