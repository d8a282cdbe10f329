/*
 * Applies the transfer's own rules at the steps of the bill save that the base rule calls.
 * BeforeSave checks the bill and may hold it back for a shortage; the post steps then write the
 * taken quantities into the source stock-in, and AppendSave and EditSave stamp the kind, let the
 * base rule save, confirm the arrival where no one else does, and have the server book the stock.
 * The master's BlProcStateNo steers this path: while the bill is held, booking and automatic
 * confirmation are skipped. Failures are thrown as exceptions, so later steps do not run.
 */
#include "modules/lending/transfers/TTBC007InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "modules/lending/common/LendingChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::lending {

namespace {

const QString StockIn = QStringLiteral("TBC013");

} // namespace

const QString& TTBC007InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC007");
    return kind;
}

TTBC007InputRule::TTBC007InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

bool TTBC007InputRule::ConfirmedOnArrival() const { return IsFunctionInUse(QStringLiteral("25"), Connection()); }

bool TTBC007InputRule::held() const
{
    return Master().FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() == u"MAK";
}

// Needs both the kind and the number: a transfer entered by hand, or one linked to another kind of
// bill, has no stock-in lines to write back to.
bool TTBC007InputRule::fromStockIn() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == StockIn &&
           !Master().FieldByName(QStringLiteral("ShiftToBlNo")).AsString().trimmed().isEmpty();
}

// An unreferred bill takes no part in approval, bill flow or the pool.
bool TTBC007InputRule::UseBillFlow() { return !held(); }

void TTBC007InputRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = Master();
        // Fields can be set only in an editing state, and the operation type may be changed below;
        // an empty master is left alone.
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        const QString out = master.FieldByName(QStringLiteral("OutDepotNo")).AsString().trimmed();
        // Two empty depots are not reported as equal here; the required-field check further down
        // deals with them.
        if (!out.isEmpty() && out == master.FieldByName(QStringLiteral("InDepotNo")).AsString().trimmed())
            throw EDatabaseError(QStringLiteral("调入仓库与调出仓库相同,不允许保存!"));
        // A transfer never crosses companies: both depots are the bill's company's.
        const QString company = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        // Depots with no company of their own pass for any bill. For a bill of company A, depots
        // of A and of no company count 0, while one depot of B counts 1 and refuses the save.
        auto foreign = bills::openRows(*Connection(),
                                       QStringLiteral("SELECT COUNT(*) FROM TAF062 WHERE DepotNo IN (:Out, :In) AND COALESCE(AscrpComNo, '') <> '' "
                                                      "AND AscrpComNo <> :Com"),
                                       {{QStringLiteral("Out"), out},
                                        {QStringLiteral("In"), master.FieldByName(QStringLiteral("InDepotNo")).AsString().trimmed()},
                                        {QStringLiteral("Com"), company}});
        if (!foreign->IsEmpty() && foreign->Fields(0).AsInteger() > 0)
            throw EDatabaseError(QStringLiteral("调出仓库和调入仓库必须是单据所属公司的仓库,不允许保存!"));
        TField& type = master.FieldByName(QStringLiteral("OperationTypeNo"));
        // A blank type is stored as null rather than as an empty string.
        if (type.AsString().trimmed().isEmpty()) type.SetValue(Variant::null());
        CheckBillFields(QStringLiteral("BlNo,OperationDt,ComNo,EmpNo,DeptNo,OutDepotNo,InDepotNo,RecManNo,OperationTypeNo"),
                        QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num"), false);
    }
    TPurchaseBillRule::BeforeSave();
    // Runs for new bills only, after the base checks, and takes the out-depot because that is
    // where stock drops. It comes before the posting steps, which ask held() whether the bill may
    // book.
    if (SaveMode == SaveModes::Append)
        bills::ApplyNegativeStockControl(*Connection(), Master(), Lines(), Master().FieldByName(QStringLiteral("OutDepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
}

// Posts the master at once and sets the kind on all lines, so that the base save that follows
// finds both under the same kind.
void TTBC007InputRule::stampKind()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    master.Post();
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), Kind());
}

// Works from the lines as they stand when called. If a line took 6 from its stock-in row and is
// changed to 4, the transferred quantity there drops by 2. A source row that no longer exists is
// an error, since RequireSourceRow is set.
void TTBC007InputRule::writeBackSourceRows()
{
    if (!fromStockIn()) return;
    // Increments on the stock-in lines' transferred quantity, each refused past the qualified quantity in the same statement.
    bills::TBillWriteBack back(StockIn, &Master(), &Lines());
    back.SourceNoField = QStringLiteral("ShiftToBlNo");
    back.DetailTable = QStringLiteral("TBC008");
    back.SourceTable = QStringLiteral("TBC014");
    back.LimitField = QStringLiteral("ExaQualityEligibleNum");
    back.RequireSourceRow = true;
    back.WriteBack();
}

// Refusals can come in two ways: as an exception from the call itself, or as text in the report,
// which is turned into an exception here so that both end the save alike.
void TTBC007InputRule::recalc(const QString& handle, bool checkMinStock)
{
    QString report;
    // Inside the save's batch the server raises a refusal, which fails the whole save.
    bills::RunStockRecalc(*Connection(), Kind(), Master().FieldByName(QStringLiteral("BlNo")).AsString(), handle, report, checkMinStock);
    if (!report.isEmpty()) throw EDatabaseError(report);
}

void TTBC007InputRule::ConfirmIn(TADOConnection& connection, const QString& blNo, const Variant& date, bool cancel)
{
    bills::callProcedure(connection, QStringLiteral("ConfirmTransferIn;1"),
                         {{QStringLiteral("@BlNo"), Variant(blNo)}, {QStringLiteral("@AffirmDt"), date},
                          {QStringLiteral("@Cancel"), Variant(cancel ? 1 : 0)}});
}

// Without confirmation by the receiving side, a bill that reached "REA" is confirmed on its business date.
void TTBC007InputRule::autoConfirm()
{
    if (held() || ConfirmedOnArrival()) return;
    ConfirmIn(*Connection(), Master().FieldByName(QStringLiteral("BlNo")).AsString(), Variant::null(), false);
}

void TTBC007InputRule::queueClosedMonth()
{
    QueueClosedMonthCheck(*Connection(), Kind(), Master().FieldByName(QStringLiteral("BlNo")).AsString());
}

// The order matters: the kind is stamped before the base rule saves, and the confirmation and
// booking come after it because they address the bill by its number on the server.
void TTBC007InputRule::AppendSave()
{
    stampKind();
    TPurchaseBillRule::AppendSave();
    queueClosedMonth();
    autoConfirm();
    if (!held()) recalc(QStringLiteral("201"), true);
}

void TTBC007InputRule::BeforeAppendPost()
{
    TPurchaseBillRule::BeforeAppendPost();
    writeBackSourceRows();
}

void TTBC007InputRule::EditSave()
{
    stampKind();
    TADODataSet& master = Master();
    // An already confirmed bill takes its possibly changed business date as the new arrival date,
    // and the saving operator as the one who confirmed; without an operator number that field
    // becomes null.
    if (master.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed() == u"END" && !ConfirmedOnArrival()) {
        master.Edit();
        master.FieldByName(QStringLiteral("InAffirmDt")).SetValue(master.FieldByName(QStringLiteral("OperationDt")).Value());
        master.FieldByName(QStringLiteral("InAffirmManNo")).SetValue(OperatorNo.isEmpty() ? Variant::null() : Variant(OperatorNo));
        master.Post();
    }
    TPurchaseBillRule::EditSave();
    queueClosedMonth();
    autoConfirm();
    if (!held()) recalc(QStringLiteral("203"), true);
}

void TTBC007InputRule::BeforeEditPost()
{
    // The closed-month check is queued here before the changes are posted and again in EditSave
    // after the base save.
    queueClosedMonth();
    TPurchaseBillRule::BeforeEditPost();
    // What the bill booked is taken back, unchecked; the changed bill books again after its rows.
    if (!held()) recalc(QStringLiteral("204"), false);
    writeBackSourceRows();
}

void TTBC007InputRule::BeforeDeleteBill()
{
    queueClosedMonth();
    TPurchaseBillRule::BeforeDeleteBill();
    // Unlike the reversal before an edit, this one asks for the minimum-stock check, because no
    // new booking follows to make up for what is taken back.
    if (!held()) recalc(QStringLiteral("204"), true);
    // Without lines the write-back gives the stock-in lines back all the bill took.
    TADODataSet& lines = Lines();
    // Goes back to the first line before each deletion until none is left, and has to finish
    // before the write-back, which reads the remaining lines.
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
    writeBackSourceRows();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC025 WHERE OriginBlKindNo = :Kind AND OriginBlNo = :No"),
                   {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

} // namespace orvia::modules::lending
