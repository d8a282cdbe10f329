/*
 * Configures a two-level picker almost wholly through strings that the base dialog works from: one
 * query for the lend-outs, one for their open lines, and pairs of field lists that say what is
 * copied into the return. The constructor fixes all of this from the lend-out kind. SetTarget then
 * names the datasets and the rule that receive the picks, so it has to run before rows are
 * imported. When a search is made, GetWhereParams turns the query controls into a condition on the
 * lend-outs, and CanImportRow has the last word on a line.
 */
#include "modules/lending/returns/TTBC009_2ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::lending {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"edtBillNO", "dtFrom", "dtTo", "QComNo", "cbbdpt", "cbbemp", "QOperationTypeNo", "单据号码:", "业务日期:",
                            "部门:", "业务员:", "TAF074"};

} // namespace

// Conditions is built on panCondition, which belongs to the base class and so exists before this
// member is made. The kind is held by reference and read again in later calls, so it must outlive
// the dialog.
TTBC009_2ImportDlg::TTBC009_2ImportDlg(const TLendReturnKind& kind, QWidget* parent)
    : TvqImportMoreDialog(parent), Conditions(*panCondition, Names), m_kind(kind)
{
    setObjectName(kind.pickName);
    setWindowTitle(kind.pickTitle);
    PopupCaption = kind.pickPopup;
    // Approved lend-outs of the kind whose lines still hold goods not brought back (the kinds are ours, not typed).
    MasterSQL = QStringLiteral(
                    "SELECT M.* FROM %2 M WHERE M.BlKindNo = '%1' AND M.BlProcStateNo = 'REA' AND (SELECT SUM(L.Num - "
                    "COALESCE(L.AddupTurnNum, 0)) FROM TBC010 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) > 0")
                    .arg(kind.sourceKind, kind.sourceView);
    MasterFields = kind.borrowerIsEmployee ? QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,DepotName,RecManName,ContractNo")
                                           : QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,DepotName,RecManName");
    // Source and target fields are paired by position, so both lists must change together.
    // BlKindNo lands in ShiftToBlKindNo, which the return's rule compares with its source kind:
    // without it the save would skip the write-back to the lend-outs.
    MasterSourceFields = QStringLiteral("ComNo,CAUnitNo,DeptNo,EmpNo,ContractNo,Batch,DepotNo,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,CAUnitNo,DeptNo,EmpNo,ContractNo,Batch,DepotNo,ShiftToBlKindNo,Memo");
    if (!kind.pairedKind.isEmpty()) {
        // Between two companies: the lending side takes the goods back into its depot out of the borrowing side's.
        MasterFields = QStringLiteral("BlNo,InBlNo,ComNm,InComNm,DepotName,InDepotName,OperationDt,DeptNm,EmpNm,ContractNo,Batch,"
                                      "RecManName,OperationTypeName");
        // Added at the end of both lists, which keeps the pairs in step.
        MasterSourceFields += QStringLiteral(",InDepotNo");
        MasterTargetFields += QStringLiteral(",InDepotNo");
    }
    // What is open of each line: its quantity, amount and tax split (both from the open amount), and the cost of that quantity.
    DetailSQL = QStringLiteral(
                    "SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
                    "Num - COALESCE(AddupTurnNum, 0) AS Num, AssistNum, Price, TxSum - COALESCE(AddupTurnTxSum, 0) AS TxSum, Taxrate, "
                    "ROUND((TxSum - COALESCE(AddupTurnTxSum, 0)) / (1 + Taxrate), 2) AS UnTxSum, "
                    "(TxSum - COALESCE(AddupTurnTxSum, 0)) - ROUND((TxSum - COALESCE(AddupTurnTxSum, 0)) / (1 + Taxrate), 2) AS Tax, "
                    "AddupTurnNum, AddupTurnTxSum, ROUND(COALESCE(BlnCost, 0) * (Num - COALESCE(AddupTurnNum, 0)) / Num, 2) AS BlnCost "
                    "FROM VBC010 WHERE BlKindNo = '%1' AND Num - COALESCE(AddupTurnNum, 0) > 0")
                    .arg(kind.sourceKind);
    // For a line lent as 10 for 1130 at tax rate 0.13, with 4 already back for 452, the query
    // gives Num 6, TxSum 678, UnTxSum 600 and Tax 78; a cost of 800 becomes 480. Tax is the
    // remainder after the rounded net sum, so the two add up to TxSum exactly.
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum,BlnCost");
    // Paired by position as well. BlNo and RowMark become ShiftToBN and ShiftToBlRowMark, the two
    // values by which the rule finds the lend-out line a row gives back.
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,AssistNum,Num,Price,TxSum,Taxrate,UnTxSum,Tax,RowMark,"
                                        "BlNo,BlKindNo,BlnCost");
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,AssistNum,Num,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,BlnCost");
    ShiftToBlNoField = QStringLiteral("ShiftToBN");
    // The number alone can link lines to their lend-out because both queries are already held to
    // one bill kind.
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    // One return comes from one borrower.
    SameMarkField = kind.partyField;
    MasterLabelTable = kind.sourceView;
    DetailLabelTable = QStringLiteral("VBC010");
    ResultPageControl->setTabText(0, QStringLiteral("借出单列表"));
    GridPageControl->setTabText(0, QStringLiteral("借出单明细"));
    panTop->setFixedHeight(140);
    // The employee case is tested first, so a paired kind matters only when the borrower is no
    // employee. Whichever table fills the box, GetWhereParams compares the choice with CAUnitNo.
    cbbcust = AddLookupRow(*Conditions.right, QStringLiteral("往来单位:"), QStringLiteral("cbbcust"),
                           kind.borrowerIsEmployee      ? QStringLiteral("VAF120")
                           : kind.pairedKind.isEmpty() ? QStringLiteral("TAF071_2")
                                                       : QStringLiteral("TAF022"));
    ContractNo = AddTextRow(*Conditions.right, QStringLiteral("合同号:"), QStringLiteral("ContractNo"));
}

// Addresses are kept, not copies: the datasets and the rule must live as long as the dialog can
// still import.
void TTBC009_2ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    SameMarkRefusal = GetPhraseText(m_kind.partyRefusal, DataConnection());
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTBC009_2ImportDlg::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = '%1'").arg(m_kind.sourceKind));
}

void TTBC009_2ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

// The lambda names the base class because an unqualified call would come back into this override
// and never end.
int TTBC009_2ImportDlg::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportMoreDialog::ShowConditionDialog(); });
}

// A typed number wins over everything else: days, borrower and contract are then ignored, and
// reversed days raise no exception. Both ways out add the source kind, so a number cannot bring up
// a bill of another kind.
TSqlCondition TTBC009_2ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("JcR"));
    // Gives the condition a first term, so that each later one can start with AND whether or not
    // others were added.
    c.sql(QStringLiteral("1=1"));
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty()) {
        // The number as typed is the pattern: a whole number finds its bill, "JC26%" every number it starts.
        return c.sql(QStringLiteral(" AND BlNo LIKE ")).value(number).sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind.sourceKind);
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), cbbcust);
    if (const QString contract = ContractNo->text().trimmed(); !contract.isEmpty()) {
        // An outside lend-out's contract is named whole, an internal one's by any part of it.
        if (m_kind.borrowerIsEmployee) AddContainsTerm(c, QStringLiteral("ContractNo"), contract);
        else c.sql(QStringLiteral(" AND ContractNo = ")).value(contract);
    }
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind.sourceKind);
}

// Num is the open quantity worked out by DetailSQL, not the quantity lent. The query leaves out
// lines with nothing open, and this repeats the test on the row being picked.
bool TTBC009_2ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::lending
