/*
 * Sets up the shared import dialog so that open TBC005 lines can be picked into a return. The
 * constructor fills in the queries, the paired source and target field lists and the captions the
 * base class works from, and adds two lookups to the condition panel. SetTarget has to be called
 * before an import, since it names the data sets that receive the rows. GetWhereParams turns the
 * panel's inputs into the condition for the query, and CanImportRow is a last check on each single
 * row.
 */
#include "modules/stock-receipts/borrowing/TTBC005_2ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

// The entries are matched by position, so their order has to follow TPickQueryNames: control names
// first, then the label texts.
const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "cbbdpt", "cbbemp",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

} // namespace

// Base classes are initialized before members, so panCondition can already be dereferenced when
// Conditions is built on it.
TTBC005_2ImportDlg::TTBC005_2ImportDlg(QWidget* parent) : TvqImportMoreDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBC005_2FromTBC005Dlg"));
    setWindowTitle(QStringLiteral("选择借入单"));
    PopupCaption = QStringLiteral("查询借入单");
    // Approved borrow-ins whose lines still hold goods not given back or bought.
    MasterSQL = QStringLiteral(
        "SELECT M.* FROM VBC005 M WHERE M.BlKindNo = 'TBC005' AND M.BlProcStateNo = 'REA' AND (SELECT SUM(L.Num - "
        "COALESCE(L.AddupTurnNum, 0)) FROM TBC006 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) > 0");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,DepotName,RecManName");
    // Source and target names pair up by position, so BlKindNo lands in ShiftToBlKindNo.
    // TTBC005_2InputRule::fromBorrowIns reads that field to decide whether a return has borrow-in
    // lines to write back to.
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,ContractNo,Batch,DepotNo,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,ContractNo,Batch,DepotNo,ShiftToBlKindNo,Memo");
    // What is open of each line: its quantity, amount and tax split, and the cost of that quantity.
    DetailSQL = QStringLiteral(
        "SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
        "Num - COALESCE(AddupTurnNum, 0) AS Num, AssistNum, Price, TxSum - COALESCE(AddupTurnTxSum, 0) AS TxSum, Taxrate, "
        "ROUND((TxSum - COALESCE(AddupTurnTxSum, 0)) / (1 + Taxrate), 2) AS UnTxSum, "
        "(TxSum - COALESCE(AddupTurnTxSum, 0)) - ROUND((TxSum - COALESCE(AddupTurnTxSum, 0)) / (1 + Taxrate), 2) AS Tax, "
        "AddupTurnNum, AddupTurnTxSum, ROUND(BorrowCost * (Num - COALESCE(AddupTurnNum, 0)) / Num, 2) AS BorrowCost "
        "FROM VBC006 WHERE BlKindNo = 'TBC005' AND Num - COALESCE(AddupTurnNum, 0) > 0");
    // A line of 10 with 4 turned over, TxSum 1130 with 452 turned over, Taxrate 0.13 and
    // BorrowCost 1000 comes out of DetailSQL as Num 6, TxSum 678, UnTxSum 600, Tax 78 and
    // BorrowCost 600. Tax is the remainder after rounding UnTxSum, so the two always add up to
    // TxSum.
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum,BorrowCost");
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,RowMark,"
                                        "BlNo,BlKindNo,BorrowCost");
    // The same pairing by position as for the master. RowMark, BlNo and BlKindNo become the three
    // ShiftTo fields, so each return row carries the key of the line it gives back; adding a field
    // to one list means adding its partner at the same place in the other.
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo,BorrowCost");
    ShiftToBlNoField = QStringLiteral("ShiftToBN");
    // The bill number alone is enough to join lines to bills, because both queries are fixed to
    // kind TBC005.
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    // One return goes back to one supplier.
    SameMarkField = QStringLiteral("CAUnitNo");
    MasterLabelTable = QStringLiteral("VBC005");
    DetailLabelTable = QStringLiteral("VBC006");
    ResultPageControl->setTabText(0, QStringLiteral("借入单列表"));
    GridPageControl->setTabText(0, QStringLiteral("借入单明细"));
    panTop->setFixedHeight(140);
    vqLookUpComboBox25 = AddLookupRow(*Conditions.right, QStringLiteral("供应商:"), QStringLiteral("vqLookUpComboBox25"),
                                      QStringLiteral("TAF071_3"));
    vqLookUpComboBox26 = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("vqLookUpComboBox26"),
                                      QStringLiteral("TAF062"));
}

// Only the addresses of the data sets and the rule are handed on, so all three have to stay alive
// while the dialog can import.
void TTBC005_2ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
{
    SameMarkRefusal = GetPhraseText(8080, DataConnection());
    TargetMaster = &master;
    TargetDetail = &lines;
    SetRule(&rule);
}

void TTBC005_2ImportDlg::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    // Without a data module the panel gets a null connection instead of a null module being
    // dereferenced.
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBC005'"));
}

void TTBC005_2ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC005_2ImportDlg::ShowConditionDialog()
{
    // The base dialog goes in as a callback, which leaves it to AskWithDaysInOrder when to show
    // it. The qualified call is needed: a plain one would come back to this override.
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportMoreDialog::ShowConditionDialog(); });
}

TSqlCondition TTBC005_2ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("JrC"));
    // A neutral first term lets every later piece start with AND.
    c.sql(QStringLiteral("1=1"));
    // A typed number takes over: days, department, supplier and depot are then ignored, and
    // reversed days raise no error.
    if (const QString number = Conditions.number->text().trimmed(); !number.isEmpty()) {
        // The number as typed is the pattern: a whole number finds its bill, "JR26%" every number it starts.
        return c.sql(QStringLiteral(" AND BlNo LIKE ")).value(number).sql(QStringLiteral(" AND BlKindNo = 'TBC005'"));
    }
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), vqLookUpComboBox25);
    AddChoiceTerm(c, QStringLiteral("DepotNo"), vqLookUpComboBox26);
    return c.sql(QStringLiteral(" AND BlKindNo = 'TBC005'"));
}

bool TTBC005_2ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    // Num is the open quantity that DetailSQL computes, not the quantity originally borrowed.
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

} // namespace orvia::modules::stock_receipts
