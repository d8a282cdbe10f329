/*
 * Lets the user pick a purchase order or a borrow-in and copies what is still open on it into a
 * receipt. The configure method sets the statements and field mappings of one source; confirming
 * the condition then decides whether the lines come from the source's own lines or from stock-ins
 * made against an order, and GetWhereParams limits the bills to match. In stock-in mode the depot
 * and the stock-in numbers come from the picker or, failing that, from CheckImport, and they are
 * dropped when another order becomes current. SetTarget has to run before the import, or the
 * stock-ins' depot is not written.
 */
#include "modules/stock-receipts/receipts/TTBC001ImportDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"
#include "modules/stock-receipts/receipts/TTBC001_SelDepotBlForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

const TPickQueryNames Names{"wwDBEdit1", "wwDBDateTimePicker1", "wwDBDateTimePicker2", "QComNo", "QDeptNo", "QEmpNo",
                            "QOperationTypeNo", "单据号码:", "业务日期:", "部门:", "业务员:", "TAF074"};

// The stock-in lines that name an order line and that no receipt has taken yet.
const QString OpenStockInLinks = QStringLiteral(
    "FROM TBC039 K INNER JOIN TBC013 S ON S.BlKindNo = K.BlKindNo AND S.BlNo = K.BlNo WHERE K.BlKindNo = 'TBC013' AND "
    "K.ShiftToBlKindNo = 'TBA001' AND EXISTS (SELECT 1 FROM TBC014 T WHERE T.BlKindNo = K.BlKindNo AND T.BlNo = K.BlNo AND "
    "T.ShiftToBlKindNo IS NULL)");

// Gives 'R1','R2' for R1 and R2, ready to stand inside the brackets of an SQL IN. An empty list
// gives an empty text, which stockInLinesSql reads as no restriction to chosen stock-ins.
QString quotedList(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values) out << sql::quotedLiteral(v);
    return out.join(u',');
}

} // namespace

// Builds the controls of both sources at once; the depot box, the tick box and the stock-in action
// start hidden and are shown by ShowDepotControls and ShowConditionDialog when they apply.
TTBC001ImportDlg::TTBC001ImportDlg(QWidget* parent) : TvqImportDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBC001FromTBA001Dlg"));
    setWindowTitle(QStringLiteral("选择采购订单"));
    PopupCaption = QStringLiteral("查询采购订单");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    panTop->setFixedHeight(170);
    vqLookUpComboBox25 = AddLookupRow(*Conditions.right, QStringLiteral("供应商:"), QStringLiteral("vqLookUpComboBox25"),
                                      QStringLiteral("TAF071_3"));
    wwDBEdit2 = AddTextRow(*Conditions.right, QStringLiteral("合同号:"), QStringLiteral("wwDBEdit2"));
    QPrdwithinNo = AddLookupRow(*Conditions.right, QStringLiteral("商品:"), QStringLiteral("QPrdwithinNo"), QStringLiteral("TAF068"));
    QDepotNo = AddLookupRow(*Conditions.right, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    DepotCheckBox = new QCheckBox(QStringLiteral("取入库订单"), panCondition);
    DepotCheckBox->setObjectName(QStringLiteral("DepotCheckBox"));
    Conditions.right->addRow(QString(), DepotCheckBox);
    Conditions.right->setRowVisible(QDepotNo, false);
    Conditions.right->setRowVisible(DepotCheckBox, false);
    ActSelDepot = new QAction(QStringLiteral("选入库单"), this);
    ActSelDepot->setObjectName(QStringLiteral("ActSelDepot"));
    ActSelDepot->setVisible(false);
    connect(ActSelDepot, &QAction::triggered, this, [this] { Reported([this] { SelectStockIns(); }); });
    auto* pick = new QPushButton(ActSelDepot->text(), SelPrdBtn->parentWidget());
    pick->setObjectName(QStringLiteral("BitBtn1"));
    pick->setVisible(false);
    connect(pick, &QPushButton::clicked, ActSelDepot, &QAction::trigger);
    // The button follows the action, so code that shows or hides stock-in picking only has to
    // touch ActSelDepot.
    connect(ActSelDepot, &QAction::changed, pick, [this, pick] { pick->setVisible(ActSelDepot->isVisible()); });
    if (QLayout* row = SelPrdBtn->parentWidget()->layout()) row->addWidget(pick);
    // The kind is still TBA001 here, so a dialog nobody configures lists orders, but without the
    // depot controls.
    configure(m_kind);
}

// Stock-in picking stays hidden until a condition with the box ticked is confirmed, because
// configure has just put the mode back to ordinary lines.
void TTBC001ImportDlg::ConfigureForOrders()
{
    configure(QStringLiteral("TBA001"));
    ShowDepotControls(true);
    ActSelDepot->setVisible(false);
}

// With the depot controls hidden, ShowConditionDialog cannot turn stock-in mode on, and
// GetWhereParams leaves out the terms on stock-ins and depot.
void TTBC001ImportDlg::ConfigureForBorrowIns()
{
    configure(QStringLiteral("TBC005"));
    ShowDepotControls(false);
}

// Sets everything that differs between the sources in one place. The source and target field lists
// pair up by position, so a field added to one needs its partner at the same place in the other:
// the bill's BlNo goes to ShiftToBN, a line's RowMark to ShiftToBlRowMark. Those links are what
// the rule later uses to write back to the source.
void TTBC001ImportDlg::configure(const QString& kind)
{
    m_kind = kind;
    const bool orders = kind == u"TBA001";
    setObjectName(orders ? QStringLiteral("ImportTBC001FromTBA001Dlg") : QStringLiteral("ImportTBC001FromTBC005Dlg"));
    // The borrow-in title is a phrase read from the database, so without a data module the title
    // is left as it was.
    if (DataModule()) setWindowTitle(orders ? QStringLiteral("选择采购订单") : GetPhraseText(5398, &DataModule()->DBConn));
    // Bills with something left to receive; orders only approved and active.
    MasterSQL = orders ? QStringLiteral("SELECT * FROM VBA001 WHERE (SELECT SUM(Num - COALESCE(AddupTurnNum, 0)) FROM VBA002 WHERE "
                                        "VBA002.BlNo = VBA001.BlNo) > 0 AND BlActStateNo = 'Active' AND BlProcStateNo = 'REA'")
                       : QStringLiteral("SELECT * FROM VBC005 WHERE BlKindNo = 'TBC005' AND (SELECT SUM(Num - COALESCE(AddupTurnNum, 0)) "
                                        "FROM VBC006 WHERE VBC006.BlKindNo = VBC005.BlKindNo AND VBC006.BlNo = VBC005.BlNo) > 0");
    MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,DepotName,RecManName");
    MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,BlNo,ContractNo,Batch,DepotNo,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,ShiftToBN,ContractNo,Batch,DepotNo,ShiftToBlKindNo,Memo");
    DetailSQL = openLinesSql();
    // Memo is carried over for order lines alone. The statement from openLinesSql adds the column
    // for the same kind, so both places have to change together.
    const QString memo = orders ? QStringLiteral(",Memo") : QString();
    DetailFields = QStringLiteral("RowNo,PrdNm,MainMeasUnitName,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum") + memo;
    DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "RowMark,BlNo,BlKindNo") + memo;
    DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,"
                                        "ShiftToBlRowMark,ShiftToBN,ShiftToBlKindNo") + memo;
    MasterLabelTable = orders ? QStringLiteral("VBA001") : QStringLiteral("VBC005");
    DetailLabelTable = orders ? QStringLiteral("VBA002") : QStringLiteral("VBC006");
    // DetailSQL now holds the open lines, and the flag has to agree: ShowConditionDialog swaps the
    // statement only when the confirmed mode differs from it.
    m_readersInStockInMode = false;
    StockInMode = false;
    StockInDepotNo.clear();
    StockInBillNos.clear();
}

QString TTBC001ImportDlg::openLinesSql() const
{
    // Each line with what is left of it: quantity, amount, the price of the two.
    const QString view = m_kind == u"TBA001" ? QStringLiteral("VBA002") : QStringLiteral("VBC006");
    // A line nothing was taken from may hold null here, which has to count as 0 or the whole
    // difference would be null and the line would drop out.
    const QString open = QStringLiteral("(Num - COALESCE(AddupTurnNum, 0))");
    const QString openSum = QStringLiteral("(TxSum - COALESCE(AddupTurnTxSum, 0))");
    // Ten ordered for 1130 at a tax rate of 0.13, with 4 taken for 452, come as 6 for 678: price
    // 113, 600 without tax, 78 tax. The tax is the remainder after rounding, so the two parts
    // always add up to TxSum.
    return QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, PrdNm, MainMeasUnitNo, MainMeasUnitName, "
                          "AssistMeasUnitNo, %1 AS Num, AssistNum, CASE WHEN %1 = 0 THEN 0 ELSE %2 / %1 END AS Price, %2 AS TxSum, "
                          "Taxrate, ROUND(%2 / (1 + Taxrate), 2) AS UnTxSum, %2 - ROUND(%2 / (1 + Taxrate), 2) AS Tax, AddupTurnNum, "
                          "AddupTurnTxSum%3 FROM %4 WHERE %1 > 0%5")
        .arg(open, openSum, m_kind == u"TBA001" ? QStringLiteral(", Memo") : QString(), view,
             m_kind == u"TBA001" ? QString() : QStringLiteral(" AND BlKindNo = 'TBC005'"));
}

QString TTBC001ImportDlg::stockInLinesSql() const
{
    // Every link counts once, so two stock-ins of equal quantities of one order line give both.
    const QString chosen = StockInBillNos.trimmed().isEmpty() ? QString() : QStringLiteral(" AND K.BlNo IN (%1)").arg(StockInBillNos);
    // The links are summed per order line first and then priced from the order: stock-ins of 3 and
    // 5 at price 12.5 give 8 for 100, and a rate of 0.25 splits that into 80 and 20. Order lines
    // without a pending stock-in drop out through the join. The columns carry the same names as in
    // openLinesSql, because the display and copy lists serve both statements.
    return QStringLiteral("SELECT L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, L.PrdNm, L.MainMeasUnitNo, L.MainMeasUnitName, "
                          "L.AssistMeasUnitNo, Q.Num, L.AssistNum, L.Price, ROUND(L.Price * Q.Num, 2) AS TxSum, L.Taxrate, "
                          "ROUND(L.Price * Q.Num / (1 + L.Taxrate), 2) AS UnTxSum, "
                          "ROUND(L.Price * Q.Num, 2) - ROUND(L.Price * Q.Num / (1 + L.Taxrate), 2) AS Tax, L.AddupTurnNum, "
                          "L.AddupTurnTxSum, L.Memo FROM VBA002 L INNER JOIN (SELECT K.ShiftToBlNo, K.ShiftToBlRowMark, "
                          "SUM(K.ShiftToNum) AS Num %1%2 GROUP BY K.ShiftToBlNo, K.ShiftToBlRowMark) Q ON Q.ShiftToBlNo = L.BlNo AND "
                          "Q.ShiftToBlRowMark = L.RowMark WHERE COALESCE(Q.Num, 0) <> 0")
        .arg(OpenStockInLinks, chosen);
}

// Only the addresses are kept, so the datasets and the rule have to live for as long as the dialog
// may import into them.
void TTBC001ImportDlg::SetTarget(TDataSet& master, TDataSet& lines, TTBC001InputRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    m_rule = &rule;
    SetRule(&rule);
}

void TTBC001ImportDlg::ShowDepotControls(bool shown)
{
    // A repeated call changes nothing, so the user's tick survives configuring for orders twice in
    // a row.
    if (shown == m_depotControlsShown) return;
    m_depotControlsShown = shown;
    DepotCheckBox->setChecked(false);
    Conditions.right->setRowVisible(DepotCheckBox, shown);
    Conditions.right->setRowVisible(QDepotNo, shown);
}

void TTBC001ImportDlg::FormCreate()
{
    TvqImportDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBA001'"));
}

void TTBC001ImportDlg::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBC001ImportDlg::ShowConditionDialog()
{
    const int answer = Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportDialog::ShowConditionDialog(); });
    // On this answer the mode, the picked stock-ins and the statement stay as they were for the
    // bills already listed.
    if (answer == 3) return answer;
    // The mode is decided when the condition is confirmed; its lines come from another statement.
    StockInMode = m_depotControlsShown && DepotCheckBox->isChecked();
    StockInDepotNo.clear();
    StockInBillNos.clear();
    if (StockInMode != m_readersInStockInMode) {
        m_readersInStockInMode = StockInMode;
        DetailSQL = StockInMode ? stockInLinesSql() : openLinesSql();
        m_detailReader.SetSQL(DetailSQL);
    }
    if (StockInMode) SelPrdBtn->setVisible(false);
    // SelectGroup and ActSelDepot take turns, since in stock-in mode goods are chosen by whole
    // stock-ins through SelectStockIns.
    SelectGroup->setVisible(!StockInMode);
    ActSelDepot->setVisible(StockInMode);
    return answer;
}

// Builds the filter from the narrowest entry down: a bill number, then a contract number, then the
// remaining choices together. The first term is written without AND, because each later one brings
// its own.
TSqlCondition TTBC001ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("RcC"));
    // A condition that is always true, there so that the following terms have something to attach
    // their AND to.
    if (!m_depotControlsShown) c.sql(QStringLiteral("1=1"));
    else if (DepotCheckBox->isChecked())
        c.sql(QStringLiteral("BlNo IN (SELECT K.ShiftToBlNo ") + OpenStockInLinks + u')');
    else // Orders a stock-in took from are received through their stock-ins.
        c.sql(QStringLiteral("BlNo NOT IN (SELECT ShiftToBlNo FROM TBC039 WHERE BlKindNo = 'TBC013' AND ShiftToBlKindNo = 'TBA001')"));
    const auto kindTerm = [&] { return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind); };
    // The stock-in term above still applies, so an order that a stock-in took from is not found by
    // its number while the box is unticked.
    if (!Conditions.number->text().trimmed().isEmpty()) {
        // A number finds its bill whatever else is chosen.
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        return kindTerm();
    }
    if (m_depotControlsShown) AddChoiceTerm(c, QStringLiteral("DepotNo"), QDepotNo);
    // A contract number is combined with the depot and the kind; days, supplier and products are
    // not looked at.
    if (!wwDBEdit2->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("ContractNo"), wwDBEdit2->text());
        return kindTerm();
    }
    // Checked only here, because the searches by number and by contract above do not use the days.
    if (Conditions.DaysReversed()) throw Exception(TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), vqLookUpComboBox25);
    kindTerm();
    // One line with one of the chosen products is enough for a bill to be listed.
    if (const QStringList products = ChosenLookupKeys(QPrdwithinNo); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM %1 WHERE BlKindNo = ").arg(m_kind == u"TBA001" ? QStringLiteral("TBA002") : QStringLiteral("TBC006")))
            .value(m_kind)
            .sql(QStringLiteral(" AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    return c;
}

// Appends the order's pending stock-ins to bills and returns their depots without repeats: R1 and
// R2 in D1 and R3 in D2 give three bills and the depots D1, D2. DISTINCT is needed because a
// stock-in has a link for each line taken.
QStringList TTBC001ImportDlg::pendingStockInDepots(const QString& order, QStringList& bills) const
{
    auto rows = bills::openRows(*DataConnection(), QStringLiteral("SELECT DISTINCT S.BlNo, S.DepotNo ") + OpenStockInLinks +
                                                       QStringLiteral(" AND K.ShiftToBlNo = :Order"),
                                {{QStringLiteral("Order"), Variant(order)}});
    QStringList depots;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        bills << rows->FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        const QString depot = rows->FieldByName(QStringLiteral("DepotNo")).AsString().trimmed();
        if (!depots.contains(depot)) depots << depot;
    }
    return depots;
}

void TTBC001ImportDlg::CheckImport()
{
    TvqImportDialog::CheckImport();
    if (!StockInMode) return;
    QStringList bills;
    const QStringList depots = pendingStockInDepots(ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), bills);
    if (StockInDepotNo.isEmpty()) {
        // A receipt has a single depot, so pending stock-ins in D1 and D2 stop the import until
        // the user picks those of one depot. Finding no pending stock-in stops it too.
        if (depots.size() != 1) throw Exception(QStringLiteral("明细商品的入库仓库不同，不能执行导入操作"));
        StockInDepotNo = depots.first();
    }
    // With none picked, the lines were summed from all pending stock-ins of the order, so the list
    // has to name them all.
    if (StockInBillNos.trimmed().isEmpty()) StockInBillNos = quotedList(bills);
}

bool TTBC001ImportDlg::SelectStockIns()
{
    if (!StockInMode || !ImportMaster.Active() || ImportMaster.IsEmpty()) return false;
    // Made at the first use and then kept; as a child of this dialog it is deleted with it.
    if (!m_stockInPicker) {
        m_stockInPicker = new TTBC001_SelDepotBlForm(this);
        m_stockInPicker->setDataModule(DataModule());
        m_stockInPicker->SetConnection(DataConnection());
        m_stockInPicker->SetRule(Rule());
    }
    // Cancelling leaves an earlier choice and its lines in place.
    if (m_stockInPicker->ShowForOrder(ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString(), runStockInPicker) != mrOk) return false;
    // Stored before the statement is built, since stockInLinesSql reads the list from the member.
    StockInDepotNo = m_stockInPicker->ChosenDepotNo;
    StockInBillNos = m_stockInPicker->ChosenBillNos;
    // The lines again, from the picked stock-ins alone.
    m_detailReader.SetSQL(stockInLinesSql());
    LoadSourceRows();
    return true;
}

void TTBC001ImportDlg::MasterScrolled()
{
    // Another order: the stock-ins picked for the last one no longer count.
    if (StockInMode && !StockInBillNos.isEmpty()) {
        StockInDepotNo.clear();
        StockInBillNos.clear();
        // Reset before the base class handles the scroll, so that lines loaded for the new order
        // are not filtered by the last order's stock-ins.
        m_detailReader.SetSQL(stockInLinesSql());
    }
    TvqImportDialog::MasterScrolled();
}

// The stock-in statement drops only sums of zero, so a negative one can still reach this point and
// is refused here.
bool TTBC001ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet&)
{
    return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0;
}

void TTBC001ImportDlg::DoImportMaster()
{
    // The base class copies the order's own DepotNo among the other fields, so the stock-ins'
    // depot has to be written after it.
    TvqImportDialog::DoImportMaster();
    if (!StockInMode || !TargetMaster) return;
    // The goods are in the stock-ins' depot already: the receipt is made out for it.
    if (TField* depot = TargetMaster->FindField(QStringLiteral("DepotNo"))) {
        // The field may be locked against the user; the lock is lifted for this one assignment and
        // then put back as it was found.
        const bool readOnly = depot->ReadOnly();
        depot->SetReadOnly(false);
        if (TargetMaster->State() == dsBrowse) TargetMaster->Edit();
        depot->SetValue(StockInDepotNo);
        depot->SetReadOnly(readOnly);
    }
}

} // namespace orvia::modules::stock_receipts
