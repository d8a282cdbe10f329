/*
 * Keeps the other company's mirror bill in step with a linked bill as that bill is added, changed,
 * deleted or moved to another state. Each operation builds a short-lived TMirrorBill over the same
 * connection, shape and datasets. A change takes two calls: Unbook first, then Changed, which
 * writes the mirror and books it anew without taking the old booking off itself. An addition or a
 * deletion needs a single call.
 */
#include "modules/lending/common/TLinkedMirror.h"

#include "framework/data/bills/BillSql.h"
#include "modules/lending/common/LendingChecks.h"
#include "platform/db/Field.h"

namespace orvia::modules::lending {

// Tables and fields are the same for every pair; the two kinds alone vary, such as TBC005_3
// mirroring TBC009_5. Copied fields bear the same name on both sides, so a field added to one list
// must exist in both tables. The cost is the exception: BlnCost of the source becomes BorrowCost
// of the mirror.
stock_receipts::TMirrorBillShape TLinkedMirror::Shape(const QString& kind, const QString& sourceKind)
{
    return {.masterTable = QStringLiteral("TBC005"),
            .lineTable = QStringLiteral("TBC006"),
            .kind = kind,
            .sourceKind = sourceKind,
            .sourceTable = QStringLiteral("TBC009"),
            .copiedMaster = {QStringLiteral("OperationDt"), QStringLiteral("BlDt"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo"),
                             QStringLiteral("RecManNo"), QStringLiteral("BlTypeNo"), QStringLiteral("BlProcStateNo"),
                             QStringLiteral("BlActStateNo"), QStringLiteral("ContractNo"), QStringLiteral("Batch"), QStringLiteral("NetPNo"),
                             QStringLiteral("Memo"), QStringLiteral("OperationTypeNo")},
            .copiedLine = {QStringLiteral("RowNo"), QStringLiteral("RowMark"), QStringLiteral("PrdWithinNo"), QStringLiteral("MainMeasUnitNo"),
                           QStringLiteral("AssistMeasUnitNo"), QStringLiteral("Num"), QStringLiteral("AssistNum"), QStringLiteral("Price"),
                           QStringLiteral("TxSum"), QStringLiteral("Taxrate"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")},
            .costColumn = QStringLiteral("BorrowCost"),
            .sourceCostField = QStringLiteral("BlnCost"),
            .depotField = QStringLiteral("InDepotNo")};
}

TLinkedMirror::TLinkedMirror(TADOConnection& connection, const stock_receipts::TMirrorBillShape& shape, TDataSet& master, TDataSet& lines)
    : m_connection(connection), m_shape(shape), m_master(master), m_lines(lines)
{
}

void TLinkedMirror::QueueCompaniesCheck()
{
    // Names the source bill, not the mirror, so it can be queued before a mirror exists.
    bills::callProcedure(m_connection, QStringLiteral("CheckLinkedCompanies;1"),
                         {{QStringLiteral("@BlKindNo"), m_shape.sourceKind}, {QStringLiteral("@BlNo"), m_master.FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TLinkedMirror::Appended(int handle)
{
    QueueCompaniesCheck();
    stock_receipts::TMirrorBill pair(m_connection, m_shape, m_master, m_lines);
    pair.Write(true);
    // The mirror enters the other company's books: that company's closed months hold for it too.
    QueueClosedMonthCheck(m_connection, m_shape.kind, pair.Number());
    // Born in the bill's state: a waiting mirror books nothing until the bill is referred.
    pair.Book(1, handle);
}

void TLinkedMirror::Unbook(int handle)
{
    // Find comes first wherever the mirror already exists, so that the booking concerns that bill.
    stock_receipts::TMirrorBill pair(m_connection, m_shape, m_master, m_lines);
    pair.Find();
    pair.Book(2, handle);
}

// The caller's check is optional. It runs between Find and Write, so it sees the mirror as found
// and can object before anything is overwritten. The state is synced before booking because the
// booking depends on it: a waiting mirror books nothing.
void TLinkedMirror::Changed(int handle, const std::function<void(const stock_receipts::TMirrorBill&)>& check)
{
    QueueCompaniesCheck();
    stock_receipts::TMirrorBill pair(m_connection, m_shape, m_master, m_lines);
    pair.Find();
    if (check) check(pair);
    pair.Write(false);
    QueueClosedMonthCheck(m_connection, m_shape.kind, pair.Number());
    pair.SyncState();
    pair.Book(1, handle);
}

void TLinkedMirror::Deleted(int handle)
{
    stock_receipts::TMirrorBill pair(m_connection, m_shape, m_master, m_lines);
    pair.Find();
    // The booking is taken off while the mirror still exists; after Remove there would be no bill
    // left to unbook.
    pair.Book(2, handle);
    pair.Remove();
}

// Carries over the state alone: nothing is rewritten, booked or checked.
void TLinkedMirror::SyncState() { stock_receipts::TMirrorBill(m_connection, m_shape, m_master, m_lines).SyncState(); }

// Does the same for a list of bill numbers without an open form. Numbers are trimmed, and one with
// no bill of the source kind is passed over.
void TLinkedMirror::SyncStates(TADOConnection& connection, const stock_receipts::TMirrorBillShape& shape, const QStringList& billNos)
{
    for (const QString& no : billNos) {
        auto bill = bills::openRows(connection, QStringLiteral("SELECT BlNo FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(shape.sourceTable),
                                    {{QStringLiteral("Kind"), shape.sourceKind}, {QStringLiteral("No"), Variant(no.trimmed())}});
        // The one-column row stands in for both master and lines, which is enough for syncing a
        // state but not for Write, which needs the copied fields.
        if (!bill->IsEmpty()) stock_receipts::TMirrorBill(connection, shape, *bill, *bill).SyncState();
    }
}

} // namespace orvia::modules::lending
