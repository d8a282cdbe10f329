/*
 * Checks a purchase order before it is saved and sets off the changes its save or deletion causes
 * in other tables. The setters hand over the state, payment and rebate rows; BeforeSave checks
 * them and decides whether the sales order check is due, a decision the hooks after the post use
 * up. The hooks before the post stamp the order's kind on its rows, then settle with the source
 * the master names: plan lines or requisitions. Deletion runs the same settlement with nothing
 * left on the order, then removes its state, payment and rebate rows by statement.
 */
#include "modules/purchasing/orders/TTBA001InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ShiftLinks.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/forms/TCheckFields.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/purchasing/common/RequisitionLinks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>

namespace orvia::modules::purchasing {

namespace {

// Keys under which the setters below register the three extra row sets, one key for each set.
constexpr int StateRowsKey = 5;
constexpr int RebateRowsKey = 7;
constexpr int PaymentTermsKey = 9;

// Text of blanks alone counts as empty, just as null does.
bool filled(const TField& f) { return !f.IsNull() && !f.AsString().trimmed().isEmpty(); }

} // namespace

const QString& TTBA001InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBA001");
    return kind;
}

TTBA001InputRule::TTBA001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBA001InputRule::SetStateRows(TADODataSet* rows)
{
    m_states = rows;
    AddBillRows(StateRowsKey, rows, QStringLiteral("TBA008"), QStringLiteral("BlNo,RowNo,RowMark,OrderStateDt,OrderStateNo,NowStateMark,Memo"));
}

void TTBA001InputRule::SetPaymentTerms(TADODataSet* rows)
{
    m_payments = rows;
    AddPaymentTerms(PaymentTermsKey, rows);
}

void TTBA001InputRule::SetRebateRows(TADODataSet* rows)
{
    m_rebates = rows;
    AddBillRows(RebateRowsKey, rows, QStringLiteral("TBA021"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,BrdClsNo,TxSum,Taxrate,UnTxSum,Tax"));
}

// Throws at the first brand class whose rows together exceed its balance; taking exactly the
// balance passes. With a balance of 100, rows of 60 and 50 for one brand class add up to 110 and
// stop the save, though each alone would fit.
void TTBA001InputRule::checkRebateRows()
{
    if (!m_rebates || !m_rebates->Active()) return;
    // A row still being typed is posted first, so that its amount counts in the sums.
    if (m_rebates->State() == dsEdit || m_rebates->State() == dsInsert) m_rebates->Post();
    const std::map<QString, Currency> byBrand = SettleRebateRows(*m_rebates);
    // Rows of one brand class draw on one balance together.
    const QString company = Master().FieldByName(QStringLiteral("ComNo")).AsString();
    const QString supplier = Master().FieldByName(QStringLiteral("CAUnitNo")).AsString();
    for (const auto& [brand, taken] : byBrand)
        if (taken > GetRebateBalance(*Connection(), company, supplier, brand))
            throw EDatabaseError(QStringLiteral("\"返款信息\"的返款余额不足，请检查！"));
}

void TTBA001InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlNo,OperationDt,CAUnitNo,ComNo,EmpNo,DeptNo,RecManNo,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true);
    // A deletion skips both checks, so an unfinished state row or an exceeded balance does not
    // block it.
    if (SaveMode != SaveModes::Delete) {
        checkStateRows();
        checkRebateRows();
    }
    // The control holds for this save only.
    m_checkSalesOrder = SaveMode != SaveModes::Delete && m_salesOrderControl && sourceKind() == u"TBB001";
    // Reached only when the checks above pass: if one throws, the control stays set for the next
    // attempt.
    m_salesOrderControl = false;
}

void TTBA001InputRule::checkStateRows()
{
    if (!m_states || !m_states->Active()) return;
    if (m_states->State() == dsEdit || m_states->State() == dsInsert) m_states->Post();
    if (m_states->IsEmpty()) return;
    if (filled(m_states->FieldByName(QStringLiteral("OrderStateNo")))) {
        TCheckFields check(nullptr, QString(), m_states, Connection());
        check.RequiredDetailFields = QStringLiteral("OrderStateNo,NowStateMark");
        // State rows have neither a quantity nor a tax rate, so these two checks are switched off.
        check.QuantityField.clear();
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
        return;
    }
    // The current row names no state: it is a row the user started and left.
    m_states->Delete();
}

// Puts the kind on the master, lines, payment terms and rebates. State rows are left out because
// their field list has no BlKindNo. The deletion of payment terms and rebates filters by this
// kind, so a row without it would stay behind.
void TTBA001InputRule::stampRows()
{
    TADODataSet* master = &Master();
    const bool editing = master->State() != dsBrowse;
    // A master already in edit or insert keeps that state and its typed values; either way it is
    // posted below.
    if (!editing) master->Edit();
    master->FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    // An order is settled with the supplier, an external unit.
    master->FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
    master->Post();
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), Kind());
    if (m_payments && m_payments->Active()) {
        if (m_payments->State() == dsEdit || m_payments->State() == dsInsert) m_payments->Post();
        SetFieldValueAll(*m_payments, QStringLiteral("BlKindNo"), Kind());
    }
    if (m_rebates && m_rebates->Active()) SetFieldValueAll(*m_rebates, QStringLiteral("BlKindNo"), Kind());
}

QString TTBA001InputRule::sourceKind() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
}

bool TTBA001InputRule::fromPlans() const { return sourceKind() == u"TBA013"; }

bool TTBA001InputRule::fromRequisitions() const
{
    const QString kind = sourceKind();
    return kind == u"TBA010" || kind == u"TBA010_1";
}

void TTBA001InputRule::writeRequisitionLinks(bool withPending)
{
    const QString order = Master().FieldByName(QStringLiteral("BlNo")).AsString();
    if (withPending) WriteRequisitionLinks(*Connection(), Kind(), order, m_requisitionLinks);
    QList<int> marks;
    TDataSet lines;
    // The walk uses a clone, so the current row of the order's lines does not move.
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next())
        if (!lines.FieldByName(QStringLiteral("RowMark")).IsNull()) marks << lines.FieldByName(QStringLiteral("RowMark")).AsInteger();
    KeepRequisitionLinksOf(*Connection(), Kind(), order, marks);
}

void TTBA001InputRule::queueSalesOrderCheck()
{
    if (!m_checkSalesOrder) return;
    // Cleared before the call, so one decision in BeforeSave leads to at most one check.
    m_checkSalesOrder = false;
    // Behind the order's rows: the server sums every order's lines as this save leaves them.
    bills::callProcedure(*Connection(), QStringLiteral("CheckSalesOrderTransfer;1"),
                         {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).AsString()},
                          {QStringLiteral("@SourceNo"), Master().FieldByName(QStringLiteral("ShiftToBlNo")).AsString()}});
}

// Works on the difference to what the order took before: an order that took 30 of a plan line and
// now has 20 moves that line's ordered quantity by -10.
void TTBA001InputRule::writeBackPlans()
{
    // The order's lines from plan lines: one link per plan line (TBA017), the plan
    // lines' ordered quantity moved by the change, checked against their
    // quantity on the server; the order keeps one line per product.
    const TDatasetInfo* lines = GetDatasetInfo(DatasetKind::Detail);
    bills::ShiftSource plans;
    plans.sourceTable = QStringLiteral("TBA014");
    plans.sourceKind = QStringLiteral("TBA013");
    plans.sourceNoField = QStringLiteral("ShiftToBlNo");
    plans.links = &bills::planOrderLinks();
    QStringList fields;
    // The field list may have blanks around its commas and empty parts: "A, B,,C" gives A, B and
    // C.
    for (const QString& f : lines->FieldList.split(u',', Qt::SkipEmptyParts)) fields << f.trimmed();
    bills::BatchShiftToWriteBack(Master(), *lines->DataSet, lines->TableName, fields, plans,
                                 Kind());
}

void TTBA001InputRule::BeforeAppendPost()
{
    stampRows();
    if (fromPlans()) writeBackPlans();
    if (fromRequisitions()) writeRequisitionLinks(true);
}

void TTBA001InputRule::AfterAppendPost() { queueSalesOrderCheck(); }

// Unlike a new order, a changed one writes no picked requisition links; it only drops those of
// removed lines.
void TTBA001InputRule::BeforeEditPost()
{
    stampRows();
    if (fromPlans()) writeBackPlans();
    if (fromRequisitions()) writeRequisitionLinks(false);
}

void TTBA001InputRule::AfterEditPost() { queueSalesOrderCheck(); }

void TTBA001InputRule::BeforeDeleteBill()
{
    // An order that later bills took stays.
    QueueNotTakenCheck();
    if (fromPlans()) {
        // Without lines the write-back gives every plan line back what the order took.
        TADODataSet& lines = Lines();
        // Deleting moves the cursor, so each pass starts again at the first line until none is
        // left.
        while (!lines.IsEmpty()) {
            lines.First();
            lines.Delete();
        }
        writeBackPlans();
    }
    // The requisitions it was made from are free again.
    if (fromRequisitions()) WriteRequisitionLinks(*Connection(), Kind(), GetBillNo().toString(), nullptr);
    TPurchaseBillRule::BeforeDeleteBill();
    // The state rows of the order go with it, also those another user added since it was read.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBA008 WHERE BlNo = :BlNo"),
                   {{QStringLiteral("BlNo"), GetBillNo()}});
    // Payment terms and rebates are matched by kind as well as number, where the state rows above
    // need the number alone.
    for (const char* table : {"TCB008", "TBA021"})
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE BlKindNo = :BlKindNo AND BlNo = :BlNo").arg(QLatin1String(table)),
                       {{QStringLiteral("BlKindNo"), Kind()}, {QStringLiteral("BlNo"), GetBillNo()}});
}

} // namespace orvia::modules::purchasing
