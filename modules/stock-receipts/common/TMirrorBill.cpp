/*
 * Keeps one stored bill, the mirror, in step with a source bill whose master and lines sit in two
 * datasets. Write and Remove change the mirror's rows through Within, which opens an operation on
 * the mirror, runs the work and then opens one on the source again. The number in m_no ties the
 * calls together: Find, Write or Use sets it, and Number throws while it is empty. SyncState and
 * MovedOf do without it, since they look the mirror up by the source's kind and number.
 */
#include "modules/stock-receipts/common/TMirrorBill.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <set>

namespace orvia::modules::stock_receipts {

namespace {
// Handles of the operations the row writes run under. Within uses the one it is given for the
// mirror and for the source alike.
constexpr int AppendHandle = 201;
constexpr int ModifyHandle = 203;
constexpr int DeleteHandle = 204;
} // namespace

TMirrorBill::TMirrorBill(TADOConnection& connection, const TMirrorBillShape& shape, TDataSet& master, TDataSet& lines)
    : m_connection(connection), m_shape(shape), m_master(master), m_lines(lines)
{
}

// Read from the master's current record at each call and not kept, so the master must stand on the
// source bill whenever a method here runs.
QString TMirrorBill::sourceNo() const { return m_master.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(); }

QString TMirrorBill::Find() const
{
    auto row = bills::openRows(m_connection,
                               QStringLiteral("SELECT BlNo FROM %1 WHERE BlKindNo = :Mirror AND ShiftToBlKindNo = :Kind AND ShiftToBN = :No")
                                   .arg(m_shape.masterTable),
                               {{QStringLiteral("Mirror"), m_shape.kind}, {QStringLiteral("Kind"), m_shape.sourceKind},
                                {QStringLiteral("No"), Variant(sourceNo())}});
    const QString no = row->IsEmpty() ? QString() : row->Fields(0).AsString().trimmed();
    // An empty result is remembered too, so that after a search without a hit Number() throws
    // instead of giving the mirror of an earlier bill.
    const_cast<TMirrorBill*>(this)->m_no = no;
    return no;
}

const QString& TMirrorBill::Number() const
{
    // With an empty number the statements that follow would run without naming the mirror; the
    // throw stops the work before that.
    if (m_no.isEmpty()) throw EDatabaseError(QStringLiteral("单据%1的关联单据不存在，不能保存。").arg(sourceNo()));
    return m_no;
}

void TMirrorBill::Write(bool isNew)
{
    // The new number has to be in m_no before Within starts, because Within opens the mirror's
    // operation through Number(). For a rewrite, Find or Use must have set it already.
    if (isNew) {
        Variant number;
        TBillNumber(&m_connection, m_shape.kind, 0).GetSaveBillNo(1, number);
        m_no = number.toStringOr(QString()).trimmed();
    }
    Within(isNew ? AppendHandle : ModifyHandle, [&] { writeRows(isNew); });
}

void TMirrorBill::writeRows(bool isNew)
{
    const auto m = [&](const QString& field) { return m_master.FieldByName(field).Value(); };
    const QString& no = Number();
    // The other company keeps the bill: the companies swap, the depot is its own.
    bills::SqlArgs head{{QStringLiteral("Mirror"), m_shape.kind},         {QStringLiteral("No"), Variant(no)},
                        {QStringLiteral("ComNo"), m(QStringLiteral("CAUnitNo"))}, {QStringLiteral("CAUnitNo"), m(QStringLiteral("ComNo"))},
                        {QStringLiteral("DepotNo"), m(m_shape.depotField)},        {QStringLiteral("Source"), m_shape.sourceKind},
                        {QStringLiteral("SourceNo"), Variant(sourceNo())},        {QStringLiteral("Settles"), m_shape.settlesWith}};
    // Each copied column is bound under its own name, so one list yields both columns and
    // placeholders: A and B join to "A, B" and, behind the colon in the template, to ":A, :B". The
    // list must therefore not be empty, nor name a column the statement already sets, which would
    // then appear twice.
    for (const QString& field : m_shape.copiedMaster) head.push_back({field, m(field)});
    const QStringList& copied = m_shape.copiedMaster;
    if (isNew) {
        bills::execute(m_connection,
                       QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, ComNo, CAUnitNo, DepotNo, SquareManTypeNo, ShiftToBlKindNo, ShiftToBN, %2) "
                                      "VALUES (:Mirror, :No, :ComNo, :CAUnitNo, :DepotNo, :Settles, :Source, :SourceNo, :%3)")
                           .arg(m_shape.masterTable, copied.join(QStringLiteral(", ")), copied.join(QStringLiteral(", :"))),
                       head);
    } else {
        QStringList sets;
        for (const QString& f : copied) sets << QStringLiteral("%1 = :%1").arg(f);
        // The source's kind and number stand in the WHERE as well, so a bill of the same number
        // that mirrors another source is not overwritten.
        bills::execute(m_connection,
                       QStringLiteral("UPDATE %1 SET ComNo = :ComNo, CAUnitNo = :CAUnitNo, DepotNo = :DepotNo, SquareManTypeNo = :Settles, %2 "
                                      "WHERE BlKindNo = :Mirror AND BlNo = :No AND ShiftToBlKindNo = :Source AND ShiftToBN = :SourceNo")
                           .arg(m_shape.masterTable, sets.join(QStringLiteral(", "))),
                       head);
    }
    // The lines by row mark: kept ones rewritten (what later bills took of them stays), new ones added, gone ones deleted.
    std::set<int> stored;
    // For a new mirror `stored` stays empty: each line then takes the INSERT branch and the
    // deleting loop at the end finds nothing.
    if (!isNew) {
        auto rows = bills::openRows(m_connection, QStringLiteral("SELECT RowMark FROM %1 WHERE BlKindNo = :Mirror AND BlNo = :No").arg(m_shape.lineTable),
                                    {{QStringLiteral("Mirror"), m_shape.kind}, {QStringLiteral("No"), Variant(no)}});
        for (rows->First(); !rows->Eof(); rows->Next()) stored.insert(rows->Fields(0).AsInteger());
    }
    std::set<int> current;
    // The walk runs on a clone, so the cursor of the source's own lines is not moved by it.
    TDataSet lines;
    lines.Clone(m_lines);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const int mark = lines.FieldByName(QStringLiteral("RowMark")).AsInteger();
        current.insert(mark);
        bills::SqlArgs row{{QStringLiteral("Mirror"), m_shape.kind}, {QStringLiteral("No"), Variant(no)},
                           {QStringLiteral("Source"), m_shape.sourceKind}, {QStringLiteral("SourceNo"), Variant(sourceNo())},
                           {QStringLiteral("Mark"), Variant(mark)},
                           {QStringLiteral("Cost"), lines.FieldByName(m_shape.sourceCostField).Value()}};
        for (const QString& field : m_shape.copiedLine) row.push_back({field, lines.FieldByName(field).Value()});
        if (stored.count(mark)) {
            // RowMark is the key in the WHERE and stays out of the SET, yet its value is still
            // needed: it is bound because copiedLine holds it. Without it there, :RowMark would
            // have no value.
            QStringList sets;
            for (const QString& f : m_shape.copiedLine)
                if (f != u"RowMark") sets << QStringLiteral("%1 = :%1").arg(f);
            bills::execute(m_connection,
                           QStringLiteral("UPDATE %1 SET %2, %3 = :Cost, ShiftToBlKindNo = :Source, ShiftToBN = :SourceNo, ShiftToBlRowMark = :Mark "
                                          "WHERE BlKindNo = :Mirror AND BlNo = :No AND RowMark = :RowMark")
                               .arg(m_shape.lineTable, sets.join(QStringLiteral(", ")), m_shape.costColumn),
                           row);
        } else {
            // The same mark goes into RowMark, by way of copiedLine, and into ShiftToBlRowMark, so
            // that the line can be matched again at the next rewrite. AddupOutInNum, which MovedOf
            // reads, starts at 0.
            bills::execute(m_connection,
                           QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark, %2, AddupOutInNum, %3) "
                                          "VALUES (:Mirror, :No, :Source, :SourceNo, :Mark, :Cost, 0, :%4)")
                               .arg(m_shape.lineTable, m_shape.costColumn, m_shape.copiedLine.join(QStringLiteral(", ")),
                                    m_shape.copiedLine.join(QStringLiteral(", :"))),
                           row);
        }
    }
    // With stored marks 1, 2, 3 and current marks 2, 3, 4, the loop above updated 2 and 3 and
    // inserted 4, and this one deletes 1.
    for (int mark : stored)
        if (!current.count(mark))
            bills::execute(m_connection, QStringLiteral("DELETE FROM %1 WHERE BlKindNo = :Mirror AND BlNo = :No AND RowMark = :Mark").arg(m_shape.lineTable),
                           {{QStringLiteral("Mirror"), m_shape.kind}, {QStringLiteral("No"), Variant(no)}, {QStringLiteral("Mark"), Variant(mark)}});
}

// Number() is read before the operation opens, so a missing mirror throws with nothing deleted.
// The lines go before the master they belong to, both in one operation.
void TMirrorBill::Remove()
{
    const bills::SqlArgs bill{{QStringLiteral("Mirror"), m_shape.kind}, {QStringLiteral("No"), Variant(Number())}};
    Within(DeleteHandle, [&] {
        bills::execute(m_connection, QStringLiteral("DELETE FROM %1 WHERE BlKindNo = :Mirror AND BlNo = :No").arg(m_shape.lineTable), bill);
        bills::execute(m_connection, QStringLiteral("DELETE FROM %1 WHERE BlKindNo = :Mirror AND BlNo = :No").arg(m_shape.masterTable), bill);
    });
}

// An exception from `work` skips the second open and goes straight to the caller. Since one handle
// serves both bills, it has to be one that the source's operation can go on under.
void TMirrorBill::Within(int handle, const std::function<void()>& work)
{
    OpenOperation(m_connection, TOperation::OfBill(m_shape.kind, handle, {Number()}));
    work();
    OpenOperation(m_connection, TOperation::OfBill(m_shape.sourceKind, handle, {sourceNo()}));
}

// The number must be known beforehand, through Find, Write or Use, since both Within and the
// procedure call ask for it.
void TMirrorBill::Book(int operType, int handle)
{
    // Inside the save's batch: a refusal of the stock fails the whole save.
    Within(handle, [&] {
        bills::callProcedure(m_connection, QStringLiteral("Time_calculate;1"),
                             {{QStringLiteral("@BlKindNo"), m_shape.kind},
                              {QStringLiteral("@BlNo"), Variant(Number())},
                              {QStringLiteral("@OperType"), operType},
                              {QStringLiteral("@CheckMinStockMark"), operType == 2 ? Variant(0) : Variant::null()}});
    });
}

// The states come from the source's stored row and not from the master dataset, so this has to run
// after they are written there. If the source row is not stored, the subselects yield null and the
// mirror's states become null.
void TMirrorBill::SyncState()
{
    // By the mirror's own kind and its source's: a bill of another kind naming the same number stays as it is.
    const Variant no(sourceNo());
    bills::execute(m_connection,
                   QStringLiteral("UPDATE %1 SET BlProcStateNo = (SELECT S.BlProcStateNo FROM %2 S WHERE S.BlKindNo = :K1 AND S.BlNo = :N1), "
                                  "BlActStateNo = (SELECT S.BlActStateNo FROM %2 S WHERE S.BlKindNo = :K2 AND S.BlNo = :N2) "
                                  "WHERE BlKindNo = :Mirror AND ShiftToBlKindNo = :K3 AND ShiftToBN = :N3")
                       .arg(m_shape.masterTable, m_shape.sourceTable),
                   {{QStringLiteral("K1"), m_shape.sourceKind}, {QStringLiteral("N1"), no}, {QStringLiteral("K2"), m_shape.sourceKind},
                    {QStringLiteral("N2"), no}, {QStringLiteral("Mirror"), m_shape.kind}, {QStringLiteral("K3"), m_shape.sourceKind},
                    {QStringLiteral("N3"), no}});
}

// The mirror's line carries the same RowMark as its source line, so the source's mark finds it
// directly. No mirror, no such line and a null quantity all read as 0.
double TMirrorBill::MovedOf(int rowMark) const
{
    auto row = bills::openRows(m_connection,
                               QStringLiteral("SELECT AddupOutInNum FROM %1 WHERE BlKindNo = :Mirror AND ShiftToBlKindNo = :Kind AND "
                                              "ShiftToBN = :No AND RowMark = :Mark")
                                   .arg(m_shape.lineTable),
                               {{QStringLiteral("Mirror"), m_shape.kind}, {QStringLiteral("Kind"), m_shape.sourceKind},
                                {QStringLiteral("No"), Variant(sourceNo())}, {QStringLiteral("Mark"), Variant(rowMark)}});
    return row->IsEmpty() || row->Fields(0).IsNull() ? 0.0 : row->Fields(0).AsFloat();
}

} // namespace orvia::modules::stock_receipts
