/*
 * Keeps the bills that belong to a sale between two companies of the group in step with it: the
 * buyer's receipt and, for lent goods, a lend return with its return-out. BeforeSave checks the
 * sale and prepares the numbers, the post hooks write the paired bills, and the save methods then
 * settle their states and stock. Members carry the receipt number and the lent-goods helper from
 * one stage to the next, so the stages depend on that order. The static methods do the same
 * follow-up for steps taken from the list.
 */
#include "modules/lending/linked/TTBC003_3InputRule.h"

#include "framework/data/bills/LentGoodsSale.h"
#include "modules/lending/common/LendingChecks.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::lending {

namespace {

const QString CompaniesRefusal = QStringLiteral("进货和销货不能同一个公司！！！");
const QString ReceiptKind = QStringLiteral("TBC001_3");
const QString LendOutKind = QStringLiteral("TBC009_5");
const QString LendReturnKind = QStringLiteral("TBC009_6");
const QString ReturnOutKind = QStringLiteral("TBC005_4");

// The paper return's return-out: the borrowing company gives back out of the sale's buying depot what the
// return takes in, row for row under the return's row marks.
const char* const ReturnOutMasterSql =
    "INSERT INTO TBC005 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, SquareManTypeNo, CAUnitNo, RecManNo, BlTypeNo, "
    "BlProcStateNo, BlActStateNo, DepotNo, ContractNo, Batch, NetPNo, ShiftToBlKindNo, ShiftToBN, Memo, OperationTypeNo, PutInMark) "
    "SELECT :Mirror, :MirrorNo, R.OperationDt, R.BlDt, R.CAUnitNo, R.DeptNo, R.EmpNo, 'GS', R.ComNo, R.RecManNo, R.BlTypeNo, "
    "R.BlProcStateNo, R.BlActStateNo, :Depot, R.ContractNo, R.Batch, R.NetPNo, R.BlKindNo, R.BlNo, R.Memo, "
    "(SELECT MIN(T.OperationTypeNo) FROM TAF080 T WHERE T.BlKindNo = :TypeKind), 0 FROM TBC009 R WHERE R.BlKindNo = :Kind AND R.BlNo = :No";
const char* const ReturnOutLinesSql =
    "INSERT INTO TBC006 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, AssistMeasUnitNo, Num, AssistNum, Price, TxSum, "
    "Taxrate, UnTxSum, Tax, AddupTurnNum, AddupOutInNum, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark) SELECT :Mirror, :MirrorNo, "
    "L.RowNo, L.RowMark, L.PrdWithinNo, L.MainMeasUnitNo, L.AssistMeasUnitNo, L.Num, L.AssistNum, L.Price, L.TxSum, L.Taxrate, "
    "L.UnTxSum, L.Tax, 0, 0, L.BlKindNo, L.BlNo, L.RowMark FROM TBC010 L WHERE L.BlKindNo = :Kind AND L.BlNo = :No";

} // namespace

const QString& TTBC003_3InputRule::Kind()
{
    // Built on first use, so it is ready even for a caller that runs while other files' globals
    // are still being set up.
    static const QString kind = QStringLiteral("TBC003_3");
    return kind;
}

// Tells TMirrorBill how a receipt is made from a sale. Columns of the same name on both sides are
// listed to be copied; the cost is apart because SaleCost becomes InGoodsCost, and the depot
// because it comes from the sale's InDepotNo, not from its own DepotNo.
const stock_receipts::TMirrorBillShape& TTBC003_3InputRule::ReceiptShape()
{
    // The receipt's process state is not the sale's: it is set by the rule after every write.
    static const stock_receipts::TMirrorBillShape shape{
        .masterTable = QStringLiteral("TBC001"),
        .lineTable = QStringLiteral("TBC002"),
        .kind = ReceiptKind,
        .sourceKind = Kind(),
        .sourceTable = QStringLiteral("TBC003"),
        .copiedMaster = {QStringLiteral("OperationDt"), QStringLiteral("BlDt"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo"),
                         QStringLiteral("RecManNo"), QStringLiteral("BlActStateNo"), QStringLiteral("ContractNo"), QStringLiteral("Batch"),
                         QStringLiteral("Memo")},
        .copiedLine = {QStringLiteral("RowNo"), QStringLiteral("RowMark"), QStringLiteral("PrdWithinNo"), QStringLiteral("MainMeasUnitNo"),
                       QStringLiteral("Num"), QStringLiteral("Price"), QStringLiteral("TxSum"), QStringLiteral("Taxrate"),
                       QStringLiteral("UnTxSum"), QStringLiteral("Tax")},
        .costColumn = QStringLiteral("InGoodsCost"),
        .sourceCostField = QStringLiteral("SaleCost"),
        .depotField = QStringLiteral("InDepotNo")};
    return shape;
}

TTBC003_3InputRule::TTBC003_3InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TReceiptBillRule(connection, descriptor, master, detail, list, Kind())
{
    // The return-out carries the same value as its SquareManTypeNo.
    SettlesWith = QStringLiteral("GS");
}

TTBC003_3InputRule::~TTBC003_3InputRule() = default;

// True, with a message, when the sale's receipt stands at REA and function 9 has StopUseState 1 in
// TAS115. If that row is absent or has another value, the query finds nothing and the answer is
// false whatever the receipt's state. The message is cleared first, so it stays empty on false.
bool TTBC003_3InputRule::IsPairedBillConfirmed(TADOConnection& connection, const QString& saleNo, QString& message)
{
    message.clear();
    auto row = bills::openRows(connection,
                               QStringLiteral("SELECT R.BlProcStateNo FROM TBC001 R WHERE R.BlKindNo = :Receipt AND R.ShiftToBlKindNo = :Kind "
                                              "AND R.ShiftToBN = :No AND EXISTS (SELECT 1 FROM TAS115 F WHERE F.FunctionNo = '9' AND "
                                              "F.StopUseState = 1)"),
                               {{QStringLiteral("Receipt"), ReceiptKind}, {QStringLiteral("Kind"), Kind()},
                                {QStringLiteral("No"), Variant(saleNo.trimmed())}});
    if (row->IsEmpty() || row->Fields(0).AsString().trimmed().toUpper() != u"REA") return false;
    message = QStringLiteral("关联进货单已确认！");
    return true;
}

// Sets states only. A caller whose receipt has booked stock must take that stock back before and
// book it again after, as FollowSaleWithin does.
void TTBC003_3InputRule::SyncPairedBillStates(TADOConnection& connection, const QStringList& saleNos)
{
    // The server sets each receipt's state and pool entry from its own sale, as the batch leaves the sale.
    for (const QString& no : saleNos)
        bills::callProcedure(connection, QStringLiteral("FollowLinkedSale;1"), {{QStringLiteral("@BlNo"), Variant(no.trimmed())}});
}

// Brings the receipts and paper returns along after a step on the sales. Without a handle only
// states are copied; with one, the receipt's stock is moved as well, under the step's own right.
void TTBC003_3InputRule::SyncPairedBillStatesAfter(TADOConnection& connection, const QStringList& saleNos, int handle)
{
    if (handle <= 0) {
        SyncPairedBillStates(connection, saleNos);
        SyncLendReturnStates(connection, saleNos);
        return;
    }
    // The sale's step carries its receipt and its paper return: the step's right is all they need.
    for (const QString& no : saleNos) {
        // One scope for each sale, committed on its own: if the third sale throws, the first two
        // are already committed.
        TOperationScope scope(connection, TOperation::OfBill(Kind(), handle, {no.trimmed()}));
        FollowSaleWithin(connection, no, handle);
        SyncLendReturnStates(connection, {no});
        scope.commit();
    }
}

// Carries one sale's receipt through a step without opening a scope itself; the caller provides
// what it runs in. A sale or receipt that does not exist is passed over silently.
void TTBC003_3InputRule::FollowSaleWithin(TADOConnection& connection, const QString& saleNo, int handle)
{
    auto sale = bills::openRows(connection, QStringLiteral("SELECT BlNo FROM TBC003 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Variant(saleNo.trimmed())}});
    if (sale->IsEmpty()) return;
    // The one-column row serves as both header and lines, which is enough to find and book the
    // receipt. Write must not be called on this object, because the columns the shape copies were
    // not read.
    stock_receipts::TMirrorBill receipt(connection, ReceiptShape(), *sale, *sale);
    if (receipt.Find().isEmpty()) return;
    // The stock has to be taken back while the old state still stands, then the state changes,
    // then it is booked under the new one. For a receipt leaving its wait, the first call finds
    // nothing booked and the last one books it.
    receipt.Book(2, handle);
    receipt.Within(handle, [&] { SyncPairedBillStates(connection, {saleNo}); });
    receipt.Book(1, handle);
}

// Gives the reason why the receipt keeps its sale from being stepped back, or an empty text when
// nothing holds it. The first reason found is the one told.
QString TTBC003_3InputRule::ReceiptHoldsCancel(TADOConnection& connection, const QString& saleNo)
{
    QString message;
    if (IsPairedBillConfirmed(connection, saleNo, message)) return QStringLiteral("关联进货单已进货确认，不能取消提交");
    auto receipt = bills::openRows(connection,
                                   QStringLiteral("SELECT BlNo, BlProcStateNo FROM TBC001 WHERE BlKindNo = :Receipt AND ShiftToBlKindNo = :Kind "
                                                  "AND ShiftToBN = :No"),
                                   {{QStringLiteral("Receipt"), ReceiptKind}, {QStringLiteral("Kind"), Kind()},
                                    {QStringLiteral("No"), Variant(saleNo.trimmed())}});
    // A receipt that is missing or not at REA holds nothing. One at REA gets this far only when
    // the function 9 check above is not in force, so the remaining checks decide.
    if (receipt->IsEmpty() || receipt->Fields(1).AsString().trimmed().toUpper() != u"REA") return {};
    const QString no = receipt->Fields(0).AsString().trimmed();
    if (checks::CheckBillSettled(ReceiptKind, no, message, &connection)) return QStringLiteral("关联进货单已结账，不能取消提交\n\r") + message;
    if (checks::CheckBillOutAccounted(ReceiptKind, no, message, &connection))
        return QStringLiteral("关联进货单单据已出账，不能取消提交\n\r") + message;
    if (checks::CheckBillReferenced(ReceiptKind, no, message, &connection)) return QStringLiteral("关联进货单单据已被其它单据引用，不能取消提交");
    if (checks::CheckMoneyVerified(ReceiptKind, no, message, &connection)) return QStringLiteral("关联进货单单据已核销或未核完，不能取消提交");
    return {};
}

// Gives the lend return and the return-out of each sale the sale's process and action states.
// Sales without rows in TBC018 are sorted out first.
void TTBC003_3InputRule::SyncLendReturnStates(TADOConnection& connection, const QStringList& all)
{
    // Only sales of lent goods keep paper returns: the others write nothing.
    QStringList saleNos;
    for (const QString& no : all)
        if (!bills::openRows(connection, QStringLiteral("SELECT 1 FROM TBC018 WHERE SellBlKindNo = :Kind AND SellBN = :No"),
                             {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Variant(no.trimmed())}})
                 ->IsEmpty())
            saleNos << no;
    if (saleNos.isEmpty()) return;
    // The lend returns are set here; the loop below sets their return-outs straight from the sale
    // too, so both end with the same pair of states.
    bills::TLentGoodsSale::CopyStatesToLendReturns(connection, Kind(), QStringLiteral("TBC003"), saleNos);
    for (const QString& no : saleNos)
        bills::execute(connection,
                       QStringLiteral("UPDATE TBC005 SET BlProcStateNo = (SELECT S.BlProcStateNo FROM TBC003 S WHERE S.BlKindNo = :K1 AND "
                                      "S.BlNo = :N1), BlActStateNo = (SELECT S.BlActStateNo FROM TBC003 S WHERE S.BlKindNo = :K2 AND S.BlNo = :N2) "
                                      "WHERE BlKindNo = :Mirror AND ShiftToBlKindNo = :Return AND ShiftToBN IN (SELECT ReturnInBN FROM TBC018 "
                                      "WHERE SellBlKindNo = :K3 AND SellBN = :N3)"),
                       {{QStringLiteral("K1"), Kind()}, {QStringLiteral("N1"), Variant(no.trimmed())}, {QStringLiteral("K2"), Kind()},
                        {QStringLiteral("N2"), Variant(no.trimmed())}, {QStringLiteral("Mirror"), ReturnOutKind},
                        {QStringLiteral("Return"), LendReturnKind}, {QStringLiteral("K3"), Kind()}, {QStringLiteral("N3"), Variant(no.trimmed())}});
}

// Gathers what writeLentGoods needs: the helper, the number of the return-out and the lend-outs
// concerned. It runs before the posting, while TBC018 still tells what the sale took until now.
void TTBC003_3InputRule::prepareLentGoods()
{
    // Cleared first, since a null helper is how the later stages know a sale has no lent goods;
    // one left from an earlier save would be written again.
    m_lentGoods.reset();
    m_returnOutNo.clear();
    m_lendOuts.clear();
    if (!fromLendOut()) return;
    TADODataSet& master = Master();
    const Variant no = master.FieldByName(QStringLiteral("BlNo")).Value();
    bills::TLentGoodsSale::Setup setup;
    setup.billKind = Kind();
    setup.lineTable = QStringLiteral("TBC004");
    for (const QString& f : GetDatasetInfo(DatasetKind::Detail)->FieldList.split(u',', Qt::SkipEmptyParts)) setup.written << f.trimmed();
    m_lentGoods = std::make_unique<bills::TLentGoodsSale>(*Connection(), setup);
    // The mode is passed as 0 for a new sale, 1 for a changed one and 2 for a deletion.
    m_lentGoods->Prepare(master, Lines(), LendOutKind, SaveMode == SaveModes::Append ? 0 : SaveMode == SaveModes::Modify ? 1 : 2);
    // The lend-outs whose borrow-in lines follow what is turned of their lines: those taken before and those taken now.
    auto taken = bills::openRows(*Connection(), QStringLiteral("SELECT DISTINCT BlnBN FROM TBC018 WHERE SellBlKindNo = :Kind AND SellBN = :No"),
                                 {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), no}});
    // Both sides are needed: a sale that took from lend-outs A and B and now takes from B and C
    // lists A, B and C, so that A's borrow-in lines are corrected as well.
    for (taken->First(); !taken->Eof(); taken->Next()) m_lendOuts << taken->Fields(0).AsString().trimmed();
    TDataSet lines;
    // Walking a clone leaves the current row of the real lines where it is.
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next())
        if (const QString lent = lines.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed(); !lent.isEmpty() && !m_lendOuts.contains(lent))
            m_lendOuts << lent;
    // Known only once Prepare has run. With no lend return there is no return-out either, and its
    // number stays empty.
    const QString returnNo = m_lentGoods->LendReturnNo();
    if (returnNo.isEmpty()) return;
    auto stored = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT BlNo FROM TBC005 WHERE BlKindNo = :Mirror AND ShiftToBlKindNo = :Kind AND ShiftToBN = :No"),
                                  {{QStringLiteral("Mirror"), ReturnOutKind}, {QStringLiteral("Kind"), LendReturnKind}, {QStringLiteral("No"), Variant(returnNo)}});
    if (!stored->IsEmpty()) m_returnOutNo = stored->Fields(0).AsString().trimmed();
    // A number is drawn only when none is stored yet, so a changed sale keeps the return-out
    // number it had; a deletion needs no new one.
    if (m_returnOutNo.isEmpty() && SaveMode != SaveModes::Delete) {
        auto drawn = bills::callProcedure(*Connection(), QStringLiteral("LendReturnBillNo;1"),
                                          {{QStringLiteral("@SellBlKindNo"), Kind()}, {QStringLiteral("@ReturnBlKindNo"), ReturnOutKind}});
        m_returnOutNo = drawn->Parameters().ParamByName(QStringLiteral("@BlNo")).Value.toStringOr(QString()).trimmed();
        // Stops the save here, before a return-out could be written under an empty number.
        if (m_returnOutNo.isEmpty()) throw EDatabaseError(QStringLiteral("关联还出单没有取得单号。"));
    }
}

// Writes the lent-goods side of the save, from what prepareLentGoods left in the members; without
// a helper it does nothing.
void TTBC003_3InputRule::writeLentGoods()
{
    if (!m_lentGoods) return;
    TADODataSet& master = Master();
    // Must come before the return-out, whose header and lines are selected from the lend return as
    // stored in TBC009 and TBC010.
    m_lentGoods->Write(master, Lines());
    const Variant returnNo(m_lentGoods->LendReturnNo());
    const bills::SqlArgs mirrorKey{{QStringLiteral("Mirror"), ReturnOutKind}, {QStringLiteral("MirrorNo"), Variant(m_returnOutNo)}};
    // Written anew from the return as it now stands, under the number it has: gone when the return is.
    if (!m_returnOutNo.isEmpty()) {
        // Lines and header both go, also in a deletion, where the block below then writes nothing
        // back.
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC006 WHERE BlKindNo = :Mirror AND BlNo = :MirrorNo"), mirrorKey);
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC005 WHERE BlKindNo = :Mirror AND BlNo = :MirrorNo"), mirrorKey);
    }
    if (SaveMode != SaveModes::Delete && !m_returnOutNo.isEmpty()) {
        bills::SqlArgs head = mirrorKey;
        // The goods go back out of the depot the sale's buyer receives into, so the sale's
        // InDepotNo is used and not a depot of the return.
        head.push_back({QStringLiteral("Depot"), master.FieldByName(QStringLiteral("InDepotNo")).Value()});
        // Serves to pick the operation type: the lowest number TAF080 has for this kind, so of 01
        // and 02 it is 01, and null if there is none.
        head.push_back({QStringLiteral("TypeKind"), ReturnOutKind});
        head.push_back({QStringLiteral("Kind"), LendReturnKind});
        head.push_back({QStringLiteral("No"), returnNo});
        bills::execute(*Connection(), QString::fromLatin1(ReturnOutMasterSql), head);
        bills::SqlArgs rows = mirrorKey;
        rows.push_back({QStringLiteral("Kind"), LendReturnKind});
        rows.push_back({QStringLiteral("No"), returnNo});
        bills::execute(*Connection(), QString::fromLatin1(ReturnOutLinesSql), rows);
        // The return-out is a bill of its own kind and number, so its month is checked under these
        // and not under the sale's.
        QueueClosedMonthCheck(*Connection(), ReturnOutKind, m_returnOutNo);
    }
    // The borrow-in lines of the lend-outs count as turned over what their lend-out lines do.
    for (const QString& lent : m_lendOuts)
        bills::execute(*Connection(),
                       QStringLiteral("UPDATE TBC006 SET AddupTurnNum = (SELECT COALESCE(L.AddupTurnNum, 0) FROM TBC010 L WHERE L.BlKindNo = :Lend "
                                      "AND L.BlNo = :No AND L.RowMark = TBC006.ShiftToBlRowMark) WHERE BlKindNo = 'TBC005_3' AND "
                                      "ShiftToBlKindNo = :Lend2 AND ShiftToBN = :No2"),
                       {{QStringLiteral("Lend"), LendOutKind}, {QStringLiteral("No"), Variant(lent)}, {QStringLiteral("Lend2"), LendOutKind},
                        {QStringLiteral("No2"), Variant(lent)}});
}

// A new object at each call, which does not yet know the receipt's number: call Find, Use or Write
// on it before Book.
stock_receipts::TMirrorBill TTBC003_3InputRule::receipt() { return {*Connection(), ReceiptShape(), Master(), Lines()}; }

// True when the sale's header names a lend-out as its source. Such a sale skips the stock control
// and the cost calculation of its own lines and gets the paper return. The cast is there because
// Master() is not const.
bool TTBC003_3InputRule::fromLendOut() const
{
    return const_cast<TTBC003_3InputRule*>(this)->Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == LendOutKind;
}

// BeforeSave has already looked at the receipt, but its buyer may confirm it in the meantime; this
// asks the server again at the point where the sale is changed or deleted.
void TTBC003_3InputRule::queueConfirmedCheck()
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckLinkedReceiptOpen;1"),
                         {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TTBC003_3InputRule::BeforeSave()
{
    TADODataSet& master = Master();
    // Pending entries are posted first, so that the checks below read what the user last typed.
    if (master.State() == dsEdit || master.State() == dsInsert) master.Post();
    const QString selling = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    // Two empty companies are not reported as equal; a missing one is left to the required fields
    // below.
    if (!selling.isEmpty() && selling == master.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed())
        throw EDatabaseError(CompaniesRefusal);
    // A new sale has no receipt yet, so only a change or a deletion can meet a confirmed one.
    if (SaveMode != SaveModes::Append) {
        QString message;
        if (IsPairedBillConfirmed(*Connection(), master.FieldByName(QStringLiteral("BlNo")).AsString(), message))
            throw EDatabaseError(message);
    }
    // A deletion does not need a complete bill. InDepotNo is required although the sale's table
    // does not store it, because the receipt and the return-out are written with it.
    if (SaveMode != SaveModes::Delete)
        CheckBillFields(QStringLiteral("BlNo,ComNo,DeptNo,EmpNo,CAUnitNo,DepotNo,OperationDt,OperationTypeNo,InDepotNo,RecManNo"),
                        QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true);
    // Lent goods left their depot with the lend-out: only goods sold out of the depot meet its stock.
    if (SaveMode == SaveModes::Append && !fromLendOut())
        bills::ApplyNegativeStockControl(*Connection(), master, Lines(), master.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
    // Last on purpose: it may draw a bill number, and a sale refused above should not use one up.
    prepareLentGoods();
}

void TTBC003_3InputRule::syncReceiptState()
{
    // The receipt's stock follows its state: what it booked is taken back, the state set, and booked again
    // (nothing while it waits), all in the sale's save.
    stock_receipts::TMirrorBill pair = receipt();
    // The number was kept by AfterAppendPost or BeforeEditPost, so this can run only after the
    // base save.
    pair.Use(m_receiptNo);
    const int handle = SaveHandle(SaveMode);
    pair.Book(2, handle);
    pair.Within(handle, [this] { SyncPairedBillStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()}); });
    pair.Book(1, handle);
}

void TTBC003_3InputRule::AppendSave()
{
    // The hooks called during the base save write the receipt; the sync after it then reads the
    // state in which that save leaves the sale.
    TReceiptBillRule::AppendSave();
    syncReceiptState();
    // The helper made in BeforeSave doubles as the sign that this sale has paper returns whose
    // states must follow.
    if (m_lentGoods) SyncLendReturnStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
}

void TTBC003_3InputRule::EditSave()
{
    // The receipt's stock, booked in AfterEditPost, is taken back and booked again by the sync
    // that follows, so it still counts once.
    TReceiptBillRule::EditSave();
    syncReceiptState();
    if (m_lentGoods) SyncLendReturnStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
}

void TTBC003_3InputRule::BeforeAppendPost()
{
    TReceiptBillRule::BeforeAppendPost();
    // The paper return is written with the sale's own posting, using the numbers BeforeSave
    // prepared.
    writeLentGoods();
}

void TTBC003_3InputRule::AfterAppendPost()
{
    TLinkedMirror(*Connection(), ReceiptShape(), Master(), Lines()).QueueCompaniesCheck();
    stock_receipts::TMirrorBill pair = receipt();
    // True writes a new receipt. Its number can be read only afterwards and is kept for
    // syncReceiptState.
    pair.Write(true);
    m_receiptNo = pair.Number();
    // Only the state is set here. The new receipt's stock is booked later by syncReceiptState.
    pair.Within(SaveHandle(SaveMode), [this] { SyncPairedBillStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()}); });
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

// Undoes the receipt's effect while it still has its old lines. With a receipt of 10 changed to 7,
// the 10 are taken back here and AfterEditPost books 7; left out, the depot would count 17.
void TTBC003_3InputRule::BeforeEditPost()
{
    queueConfirmedCheck();
    stock_receipts::TMirrorBill pair = receipt();
    m_receiptNo = pair.Find();
    pair.Book(2, SaveHandle(SaveMode));
    // The first half of a pair: false before the lines are posted, true in AfterEditPost once they
    // are. Lent goods skip both.
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
    writeLentGoods();
}

void TTBC003_3InputRule::AfterEditPost()
{
    TLinkedMirror(*Connection(), ReceiptShape(), Master(), Lines()).QueueCompaniesCheck();
    stock_receipts::TMirrorBill pair = receipt();
    // This object is a new one, so the receipt has to be found again before it is rewritten and
    // booked.
    pair.Find();
    // False rewrites the receipt that exists. The state is set after the writing and the stock
    // booked last, so that booking meets the new lines and the right state.
    pair.Write(false);
    pair.Within(SaveHandle(SaveMode), [this] { SyncPairedBillStates(*Connection(), {Master().FieldByName(QStringLiteral("BlNo")).AsString()}); });
    pair.Book(1, SaveHandle(SaveMode));
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

// Takes down what the sale brought with it, the paper return first and the receipt last. The
// server's check for a confirmed receipt comes before any of it.
void TTBC003_3InputRule::BeforeDeleteBill()
{
    queueConfirmedCheck();
    // In a deletion this removes the return-out and writes no new one, and still brings the
    // lend-outs' borrow-in lines up to date.
    writeLentGoods();
    removeAllLines();
    TReceiptBillRule::BeforeDeleteBill();
    if (!fromLendOut()) bills::TTimeCalculate(&Lines(), &Master()).CalcForDelete();
    stock_receipts::TMirrorBill pair = receipt();
    pair.Find();
    // Has to precede Remove: once the receipt is gone there is nothing left from which to take its
    // stock back.
    pair.Book(2, SaveHandle(SaveMode));
    pair.Remove();
}

} // namespace orvia::modules::lending
