/*
 * Checks and saves a stock-in and keeps the upstream bill's taken quantities in step with it.
 * BeforeSave validates fields and limits; AppendSave and EditSave stamp the kind, run the
 * inherited save and may then confirm the bill. The hooks before and after the post do the
 * write-back, storage places and serial numbers. A purchase order is handled apart:
 * WriteBackSourceBill moves the reference into link rows, clears it in the datasets and sets
 * m_orderLinked, which forgetOrder uses up after the post. SaveMode steers these paths, so it has
 * to be set beforehand.
 */
#include "modules/stock-receipts/stockin/TTBC013InputRule.h"

#include "database/schema/Schema.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/data/bills/ShiftLinks.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <cmath>

namespace orvia::modules::stock_receipts {

namespace {

const QString PurchaseOrder = QStringLiteral("TBA001");

// A missing field, a null and a text of blanks all come back as an empty string, so callers need
// just one isEmpty test.
QString trimmed(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

const QString& TTBC013InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC013");
    return kind;
}

TTBC013InputRule::TTBC013InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

QString TTBC013InputRule::sourceKind() const { return trimmed(Master(), "ShiftToBlKindNo"); }

void TTBC013InputRule::BeforeSave()
{
    // A deletion skips all the checks below and goes straight to the inherited step.
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = Master();
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TCheckFields check(&master, trimmed(master, "ShiftToBN"), &Lines(), Connection());
        if (!InDepotCheckMode) check.CheckBusinessDate(master);
        check.RequiredMasterFields = QStringLiteral("BlNo,OperationDt,ComNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo");
        check.RequiredDetailFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num");
        check.TaxRateField.clear();
        const bills::StockInSource source = bills::StockInSourceOf(sourceKind());
        // An upstream kind that is not known leaves the source settings untouched, so no limit
        // table is named for the check.
        if (source.known()) {
            check.SourceTable = source.lineTable;
            check.SourceNumField = source.numField;
            check.SourceAddupField = source.addupField;
        }
        check.WriteMode = SaveMode;
        check.Check();
        if (sourceKind() == PurchaseOrder) checkOrderLinks();
    }
    TPurchaseBillRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    // A place of blanks is no place: stored as none.
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        TField& place = lines.FieldByName(QStringLiteral("DepositaryNo"));
        if (!place.IsNull() && place.AsString().trimmed().isEmpty()) {
            lines.Edit();
            place.SetValue(Variant::null());
            lines.Post();
        }
    }
}

// The order lines as other bills linked them, and this bill's quantity on top, within each line.
void TTBC013InputRule::checkOrderLinks()
{
    TDataSet rows;
    rows.Clone(Lines());
    const QString no = trimmed(Master(), "BlNo");
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString order = trimmed(rows, "ShiftToBN");
        if (order.isEmpty()) continue;
        const Variant mark = rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value();
        // The subquery leaves out this bill's own links; otherwise saving it again would count its
        // quantity twice, once as linked and once from the row.
        auto line = bills::openRows(
            *Connection(),
            QStringLiteral("SELECT L.Num, (SELECT COALESCE(SUM(K.ShiftToNum), 0) FROM TBC039 K WHERE K.ShiftToBlKindNo = L.BlKindNo "
                           "AND K.ShiftToBlNo = L.BlNo AND K.ShiftToBlRowMark = L.RowMark AND NOT (K.BlKindNo = :Kind AND K.BlNo = :No)) "
                           "AS Linked FROM TBA002 L WHERE L.BlKindNo = 'TBA001' AND L.BlNo = :Order AND L.RowMark = :Mark"),
            {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), no}, {QStringLiteral("Order"), order}, {QStringLiteral("Mark"), mark}});
        if (line->IsEmpty()) continue;
        // With 100 ordered and 60 linked by others, 40 passes and 41 is refused. The 1e-9 keeps
        // floating-point rounding from refusing a quantity that exactly fills the line.
        if (line->Fields(1).AsFloat() + rows.FieldByName(QStringLiteral("Num")).AsFloat() > line->Fields(0).AsFloat() + 1e-9)
            throw Exception(QStringLiteral("数量超出了。"));
    }
}

// The master is stamped each time, a line only if it is new or has no kind yet, so lines already
// stamped are not edited without need. Both callers run this before the inherited save, so that
// the rows it writes carry the kind.
void TTBC013InputRule::stampKind()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    master.Post();
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next())
        if (lines.RecordStatus() == RowStatus::New || trimmed(lines, "BlKindNo").isEmpty()) {
            lines.Edit();
            lines.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
            lines.Post();
        }
}

void TTBC013InputRule::AppendSave()
{
    stampKind();
    TPurchaseBillRule::AppendSave();
    // Comes last because the confirmation finds the bill by its number, so its rows have to be
    // written first.
    autoAffirm();
}

void TTBC013InputRule::EditSave()
{
    stampKind();
    TPurchaseBillRule::EditSave();
    autoAffirm();
}

void TTBC013InputRule::BeforeAppendPost()
{
    TPurchaseBillRule::BeforeAppendPost();
    // Runs while the master still carries its upstream reference; for a purchase order this call
    // clears it in the datasets.
    WriteBackSourceBill();
    saveProductPlaces();
}

void TTBC013InputRule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    // The UPDATE in here works on stored rows, so it cannot be moved ahead of the post.
    forgetOrder();
    // A stock-in of a finished-goods stock-in takes over the serial numbers its lines bring.
    if (!FinishedSourceKind(sourceKind())) return;
    TDataSet rows;
    rows.Clone(Lines());
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!trimmed(rows, "ShiftToBN").isEmpty() && !rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).IsNull()) InsertFinishedSerials(rows);
}

bool TTBC013InputRule::FinishedSourceKind(const QString& kind)
{
    return kind.compare(u"TEC005", Qt::CaseInsensitive) == 0 || kind.compare(u"TEC005_1", Qt::CaseInsensitive) == 0;
}

QStringList TTBC013InputRule::FinishedSerials(const QString& finishedBill, const Variant& finishedRow, const QString& product,
                                              bool exceptOwn) const
{
    // Production keeps the serial numbers of its orders; an account set without it has none to give.
    const schema::Schema& tables = schema::Schema::accountSet();
    // Asking the schema first avoids a query on tables that this account set may not have.
    if (!tables.table(QStringLiteral("TEB010")) || !tables.table(QStringLiteral("TEC006"))) return {};
    // Joins the orders to the finished-goods line by bill and by ArrangeProBN, and drops numbers
    // the product already has in TBC025. The test for ListNo IS NOT NULL matters: a single null
    // inside NOT IN would keep the condition from ever being true and return nothing. With
    // exceptOwn this bill's own numbers count as free again, and only then are Kind and No passed
    // along.
    auto rows = bills::openRows(
        *Connection(),
        QStringLiteral("SELECT B.PrdListNo FROM TEB010 B JOIN TEC006 L ON L.BlNo = B.FinishedPrdInStBN AND L.ArrangeProBN = B.BlNo "
                       "WHERE B.FinishedPrdInStBN = :Bill AND L.RowMark = :Row AND NOT B.PrdListNo IN (SELECT S.ListNo FROM TBC025 S "
                       "WHERE S.PrdWithinNo = :Prd AND S.ListNo IS NOT NULL%1) ORDER BY B.ID")
            .arg(exceptOwn ? QStringLiteral(" AND NOT (S.BlKindNo = :Kind AND S.BlNo = :No)") : QString()),
        exceptOwn ? bills::SqlArgs{{QStringLiteral("Bill"), finishedBill}, {QStringLiteral("Row"), finishedRow}, {QStringLiteral("Prd"), product},
                                   {QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), trimmed(Master(), "BlNo")}}
                  : bills::SqlArgs{{QStringLiteral("Bill"), finishedBill}, {QStringLiteral("Row"), finishedRow}, {QStringLiteral("Prd"), product}});
    QStringList serials;
    for (rows->First(); !rows->Eof(); rows->Next()) serials << rows->Fields(0).AsString().trimmed();
    return serials;
}

bool TTBC013InputRule::InsertFinishedSerials(TDataSet& row)
{
    SerialsWritten = false;
    const QString product = trimmed(row, "PrdWithinNo");
    // With exceptOwn false, numbers already given to an earlier line of this bill stay out, since
    // each line's rows are inserted before the next line is queried.
    const QStringList serials = FinishedSerials(trimmed(row, "ShiftToBN"), row.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value(), product, false);
    if (serials.isEmpty()) return false;
    // One per piece; a line of more pieces than serial numbers gives each number once.
    const int pieces = std::min<int>(int(std::lround(row.FieldByName(QStringLiteral("Num")).AsFloat())), int(serials.size()));
    // With 3 serial numbers, a Num of 5 gives 3 pieces, 2.4 rounds to 2 and 0.4 gives none. NOT
    // EXISTS keeps a number from being inserted twice for the same line.
    for (int i = 0; i < pieces; ++i)
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TBC025 (BlKindNo, BlNo, RowMark, PrdWithinNo, ListNo, OriginBlKindNo, OriginBlNo, OriginRowMark, "
                                      "OutInMark) SELECT :Kind, :No, :Mark, :Prd, :Serial, :OKind, :ONo, :ORow, 1 WHERE NOT EXISTS "
                                      "(SELECT 1 FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No AND RowMark = :Mark AND PrdWithinNo = :Prd "
                                      "AND ListNo = :Serial)"),
                       {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), trimmed(Master(), "BlNo")},
                        {QStringLiteral("Mark"), row.FieldByName(QStringLiteral("RowMark")).Value()}, {QStringLiteral("Prd"), product},
                        {QStringLiteral("Serial"), serials[i]}, {QStringLiteral("OKind"), trimmed(row, "ShiftToBlKindNo")},
                        {QStringLiteral("ONo"), trimmed(row, "ShiftToBN")},
                        {QStringLiteral("ORow"), row.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value()}});
    SerialsWritten = pieces > 0;
    return SerialsWritten;
}

void TTBC013InputRule::OverwriteFinishedSerials(TDataSet& row)
{
    const QString product = trimmed(row, "PrdWithinNo");
    // With exceptOwn true the bill's present numbers are on offer again; otherwise a line that
    // already holds all of its numbers would find none free.
    const QStringList serials = FinishedSerials(trimmed(row, "ShiftToBN"), row.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value(), product, true);
    auto own = bills::openRows(*Connection(),
                               QStringLiteral("SELECT ID FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No AND RowMark = :Mark ORDER BY ID"),
                               {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), trimmed(Master(), "BlNo")},
                                {QStringLiteral("Mark"), row.FieldByName(QStringLiteral("RowMark")).Value()}});
    // Serial rows beyond the free numbers keep theirs.
    int i = 0;
    // Rows and numbers are paired in order, by ID on either side: three rows and two numbers
    // update the first two rows. No row is added or removed.
    for (own->First(); !own->Eof() && i < serials.size(); own->Next(), ++i)
        bills::execute(*Connection(), QStringLiteral("UPDATE TBC025 SET ListNo = :Serial WHERE ID = :ID"),
                       {{QStringLiteral("Serial"), serials[i]}, {QStringLiteral("ID"), own->Fields(0).Value()}});
}

QString TTBC013InputRule::FetchFinishedSerials(const std::function<bool(const QString&)>& confirm)
{
    const QString no = trimmed(Master(), "BlNo");
    auto present = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                   {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), no}});
    // One existing serial row anywhere in the bill switches the whole run to overwriting, where
    // lines without serial rows gain none.
    const bool overwrite = present->Fields(0).AsInteger() > 0;
    // A missing confirm function counts as a refusal, and the empty result tells the caller that
    // nothing was done.
    if (overwrite && !(confirm && confirm(QStringLiteral("是否覆盖原有序列号")))) return {};
    try {
        TOperationScope scope(*Connection(), TOperation::OfBill(Kind(), 203, {no}));
        bool any = false;
        TDataSet rows;
        rows.Clone(Lines());
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (trimmed(rows, "ShiftToBN").isEmpty() || rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).IsNull()) continue;
            // In the insert branch the call stands left of the ||, so a line is still processed
            // after an earlier one has set any.
            if (overwrite) OverwriteFinishedSerials(rows);
            else any = InsertFinishedSerials(rows) || any;
        }
        // Reached only when no line threw; a failure goes to the catch below and comes back as
        // text rather than as an exception.
        scope.commit();
        if (overwrite) return QStringLiteral("覆盖序列号成功");
        return any ? QStringLiteral("获取序列号成功") : QStringLiteral("原成品入库单没有序列号");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

void TTBC013InputRule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    forgetOrder();
    // The inspector's rows, as written, pass the server's check in the same batch.
    if (InDepotCheckMode)
        bills::callProcedure(*Connection(), QStringLiteral("StockInCheck;1"),
                             {{QStringLiteral("@BlNoList"), trimmed(Master(), "BlNo")}, {QStringLiteral("@Mode"), 1}});
}

// Appending always uses the flow; another save skips it only in state END, compared without regard
// to case.
bool TTBC013InputRule::UseBillFlow()
{
    // A confirmed stock-in changed (its places, its inspection) stays confirmed: no new approval.
    return SaveMode == SaveModes::Append || trimmed(Master(), "BlProcStateNo").toUpper() != u"END";
}

// The rows as written keep no upstream either (the row writer keeps a cleared row mark as 0).
void TTBC013InputRule::forgetOrder()
{
    // Set only by the purchase-order path of WriteBackSourceBill; other bills keep their upstream
    // reference, so nothing may be cleared for them.
    if (!m_orderLinked) return;
    m_orderLinked = false;
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TBC014 SET ShiftToBlKindNo = NULL, ShiftToBN = NULL, ShiftToBlRowMark = NULL "
                                  "WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TTBC013InputRule::BeforeEditPost()
{
    WriteBackSourceBill();
    checkQualityFields();
    TPurchaseBillRule::BeforeEditPost();
    saveProductPlaces();
}

void TTBC013InputRule::BeforeDeleteBill()
{
    // A stock-in of a related kind, or one the depot confirmed, is refused by the server too.
    QueueNotTakenCheck();
    // Without lines the write-back gives the upstream lines back what the stock-in took.
    TADODataSet& lines = Lines();
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
    // The master row must still be there with its ShiftToBlKindNo and ShiftToBN: without them the
    // write-back returns at once.
    WriteBackSourceBill();
    TPurchaseBillRule::BeforeDeleteBill();
    // Serial rows belong to the bill by kind and number, and no other step in this rule removes
    // them.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TTBC013InputRule::WriteBackSourceBill()
{
    const QString kind = sourceKind().toUpper();
    // Two kinds are left out of the write-back, and a bill without an upstream kind or number has
    // nothing to write back to.
    if (kind == u"TBC034" || kind == u"TBC036" || kind.isEmpty() || trimmed(Master(), "ShiftToBN").isEmpty()) return;
    if (kind == PurchaseOrder) {
        // The order keeps what its stock-ins took in the links only; the bill forgets its upstream.
        bills::ShiftSource source{QStringLiteral("TBA002"), PurchaseOrder};
        // Has to precede the clearing below, which wipes the reference the links are built from.
        bills::SyncShiftLinks(Master(), Lines(), source);
        if (SaveMode != SaveModes::Delete) {
            TADODataSet& master = Master();
            master.Edit();
            master.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(Variant::null());
            master.FieldByName(QStringLiteral("ShiftToBN")).SetValue(Variant::null());
            master.Post();
            TADODataSet& lines = Lines();
            for (lines.First(); !lines.Eof(); lines.Next()) {
                lines.Edit();
                for (const char* f : {"ShiftToBlKindNo", "ShiftToBN", "ShiftToBlRowMark"}) lines.FieldByName(QString::fromLatin1(f)).Clear();
                lines.Post();
            }
        }
        // Lets forgetOrder repeat the clearing in the table once the rows are written; a deletion
        // leaves no rows to clear.
        m_orderLinked = SaveMode != SaveModes::Delete;
        bills::callProcedure(*Connection(), QStringLiteral("CheckStockInOrderLinks;1"),
                             {{QStringLiteral("@BlNo"), trimmed(Master(), "BlNo")}});
        return;
    }
    const bills::StockInSource source = bills::StockInSourceOf(kind);
    bills::TBillWriteBack back(sourceKind(), &Master(), &Lines());
    back.DetailTable = QStringLiteral("TBC014");
    // Only a known source names a table, a running-total column and a limit; otherwise
    // TBillWriteBack keeps its own settings for them.
    if (source.known()) {
        back.SourceTable = source.lineTable;
        back.AddupNumField = source.addupField;
        back.LimitField = source.numField;
    }
    back.WriteBack();
}

// Rows of products that need checking, once qualified: their inspector, time, and no less than was passed on.
void TTBC013InputRule::checkQualityFields()
{
    TDataSet rows;
    rows.Clone(Lines());
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField& eligible = rows.FieldByName(QStringLiteral("ExaQualityEligibleNum"));
        // A row without a qualified quantity has nothing to prove yet, so none of the inspection
        // fields is required.
        if (eligible.IsNull() || eligible.AsFloat() <= 0) continue;
        const Variant checked = bills::openRows(*Connection(), QStringLiteral("SELECT CheckMark FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                                {{QStringLiteral("Prd"), trimmed(rows, "PrdWithinNo")}})
                                    ->Fields(0)
                                    .Value();
        if (checked.isNull() || checked.isEmpty() || checked.toInt() == 0) continue;
        if (trimmed(rows, "ExaQualityManNo").isEmpty()) throw Exception(QStringLiteral("质检人不能为空！"));
        const TField& time = rows.FieldByName(QStringLiteral("ExaQualityTime"));
        // A stored 0 counts as no time at all, the same as null.
        if (time.IsNull() || time.AsFloat() == 0) throw Exception(QStringLiteral("质检时间不能为空！"));
        const TField& passed = rows.FieldByName(QStringLiteral("AddupTurnEligibleNum"));
        // With 8 already passed on, a qualified quantity of 6 is refused and 8 is accepted.
        if (!passed.IsNull() && passed.AsFloat() > eligible.AsFloat())
            throw Exception(QStringLiteral("\"合格数\"不能小于\"累计已转合格数\"！"));
    }
}

void TTBC013InputRule::saveProductPlaces()
{
    checks::SaveProductDepositary(trimmed(Master(), "ComNo"), trimmed(Master(), "DepotNo"), QStringLiteral("DepositaryNo"),
                                  QStringLiteral("PrdWithinNo"), Lines(), Connection());
}

void TTBC013InputRule::autoAffirm()
{
    // While the confirmation is switched on, the bill is left unconfirmed here and waits for the
    // keeper.
    if (!checks::IsStockAffirmOff(Kind(), Connection())) return;
    // Inside the save: a confirmation that fails fails the save with its reason.
    checks::AffirmStockInBills(trimmed(Master(), "ShiftToBN"), trimmed(Master(), "BlNo"), Connection());
}

} // namespace orvia::modules::stock_receipts
