#pragma once
// The rights of one client request's writes, decided on the server. A write
// to a table some object owns (TableOwners.h) happens inside an operation:
// the request's batch opens it with the entry "BeginOperation" (object or
// bill kind, operation, bill numbers), whose right is checked once; until the
// next such entry or the end of the batch its statements may write the
// object's tables, the tables that name the operation among their writers and
// the shared ones. Where the operator is restricted on the object, the
// operation's bills are checked as they were when it opens (unless it adds
// them) and as they are when it ends (unless it deletes them), in the same
// transaction. Write-backs into source bills go through "ShiftQuantity;1",
// which asks requireWriteBack: only the source the operation's own bill
// names is written.
//
// The super user, a process that has not logged in (where the server lets it
// write at all) and the server's own calls are not checked. While it lives,
// the guard is the current one of its thread.

#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/OperatorRights.h"

#include <QStringList>
#include <QSet>
#include <functional>
#include <optional>

namespace orvia::schema {
struct DeclaredOwnRecord;
}

namespace orvia::procedures {

struct OperationEntry {
    int objectNo = 0;
    int handleNo = 0;
    QString blKindNo;
    QStringList billNos;
    QString keyField = QStringLiteral("BlNo");
    // Set when the operation is on the paired bill of a save that carries it
    // (the operator holds the right of that save, not of the paired kind).
    QString carrierKind, carrierBill;
};

class WriteRights {
public:
    WriteRights(db::Connection& connection, ClientLogin* client);
    ~WriteRights();
    WriteRights(const WriteRights&) = delete;
    WriteRights& operator=(const WriteRights&) = delete;

    // Null outside a client request.
    static WriteRights* current();

    // Whether anything is checked for this request's operator.
    bool checks() const { return m_loginId > 1; }

    // Raises unless the request may write these tables now.
    void checkWrites(const QStringList& tables);
    // Ends the operation open before (end()) and opens this one.
    void begin(const OperationEntry& entry);
    // The checks of the bills as they are now; the operation is over.
    void end();
    // Raises unless the open operation's bill came from that source bill and
    // row: its main row names the bill in ShiftToBlKindNo and ShiftToBN (or
    // ShiftToBlNo), and one of its lines names the row in ShiftToBlRowMark (its
    // own source columns, where it has them filled, naming the same bill), or a
    // link row (TBC039) names both; now or, for lines the operation writes
    // later, when it ends. The source table is one of the source kind's own.
    void requireWriteBack(const QString& sourceTable, const QString& sourceKind, const QString& sourceNo,
                          const Variant& rowMark);
    // Raises unless the open operation is on this bill of the kind, opened
    // with one of `handles`, and `table` is one of the kind's own tables: what
    // a procedure writes for a bill's save goes with that save.
    void requireBillSave(const QString& kind, const QString& billNo, const QList<int>& handles, const QString& table);

    // Every row pending changes or a statement write to an owned table is the
    // open operation's, as it was and as it will be (a statement's rows are
    // read by the data server before it runs): in a table the kinds of
    // several objects share, a row of a kind of the operation's object; for
    // an operator restricted on the object, for an action other than append,
    // modify or delete, and for an operation let in on records the operator
    // looks after (managesRecords), a row of one of the bills or records the
    // operation opened on (and so checked against his restriction). The
    // scope names the columns of `columns` (the table's the rows hold) that
    // decide it; none when the rows need no check.
    //
    // What the operation's handle lets it do to the rows of the tables its
    // object owns is held there too: an append (201) touches no row that was
    // there before it, unless of the new bill it opened on; a modify (203)
    // removes no row of the kind's main table and a delete (204) adds none;
    // any other handle (check, audit, confirm, ...) neither adds nor removes
    // rows and changes only rows of the main table.
    struct RowScope {
        QString kindColumn;
        QString billColumn;
        // A column read only to tell that a statement touches rows at all.
        QString anyColumn;
        bool mayAdd = true, mayChange = true, mayRemove = true;
        // Only rows of the operation's bills may be touched as they were.
        bool existingOfItsBillsOnly = false;
        // A restricted operator's operation that names no bill (or no kind):
        // each row is judged by its own restriction columns, as it was and as
        // it will be; in a table without them he changes or removes no row.
        QStringList restrictionColumns;
        bool noExistingRows = false;
        // The column that tells the operation's bills, when the rows leave it out:
        // a row they change or remove cannot be told to be one of them.
        QString missingBillColumn;
        bool empty() const
        {
            return kindColumn.isEmpty() && billColumn.isEmpty() && anyColumn.isEmpty() && restrictionColumns.isEmpty();
        }
        QStringList columns() const { return QStringList{kindColumn, billColumn, anyColumn} + restrictionColumns; }
    };
    enum class RowChange { Add, Change, Remove };
    RowScope pendingRowScope(const QString& table, const QStringList& columns);
    // The same scope for a statement's writes to the table, by the table's own columns.
    RowScope rowScope(const QString& table);
    // Raises unless a row with these values of the scope's columns is the operation's.
    void checkPendingRow(const RowScope& scope, const QString& kind, const QString& bill);
    // Raises unless a row with these values of the scope's restriction
    // columns (valueAt(i) for restrictionColumns[i]) lies inside the
    // operator's restriction.
    void checkRowRestriction(const RowScope& scope, const std::function<QString(int)>& valueAt);
    // Raises unless the operation's handle may make this change to a row
    // (`bill`: the row's bill as it was, for a change or a removal).
    void checkRowChange(const RowScope& scope, RowChange change, const QString& table, const QString& bill);
    // The column of the kind's main table that numbers its bills, as the
    // schema declares it (the one column of its key or unique index besides
    // the kind, else BlNo); empty when the schema declares none.
    static QString declaredBillColumn(const QString& mainTable);

    const OperationEntry* operation() const { return m_operation ? &*m_operation : nullptr; }
    // The operator's rights as kept (read once for the login; call only when checks()).
    const RightsSnapshot& rightsNow() { return rights(); }

    // Whether every record named is one the operator looks after (a declared
    // own-record exception of the kind and operation): he may then run the
    // operation on them without its right.
    bool managesRecords(const QString& kind, int handleNo, const QStringList& billNos);

    // Whether the open operation carries work on bills of the kind: it is an
    // append, modify or delete of the kind's paired source, or an operation on
    // the kind's paired bill that such a save carries.
    bool carries(const QString& kind) const;

private:
    const RightsSnapshot& rights(bool checkVersion = false);
    // Settles the carrier of an operation on a paired bill opened without its right while
    // `before` (the save of its source) was open; false when it is not one.
    bool carriedBy(const std::optional<OperationEntry>& before, OperationEntry& op);
    // Raises unless each of the operation's bills that exists names its carrier as its source.
    void checkCarriedBills();
    void checkBills(bool before);
    // Settles the operation's bill-number column and, for an append, that its bills are new.
    void settleBills(OperationEntry& op);
    // Raises unless the table is one of the kind's own.
    void requireKindTable(const QString& table, const QString& kind, const QString& refusal);
    bool namesSource(const QString& sourceKind, const QString& sourceNo, const Variant& rowMark);
    bool linesName(const QString& bill, const QString& sourceKind, const QString& sourceNo, const Variant& rowMark);
    // The bill's lines name lines of their own source bill that came from the source line named.
    bool linesNameThroughTheirSource(const QString& bill, const QString& billSourceKind, const QString& billSourceNo,
                                     const QString& sourceKind, const QString& sourceNo, const Variant& rowMark);
    // Whether a link row of the bill names a line that itself came from the source row.
    bool linksNameThroughTheirSource(const QString& bill, const QString& sourceKind, const QString& sourceNo, const Variant& rowMark);
    // Whether that line of a bill came from the source row (its own source columns name it).
    bool lineCameFrom(const QString& lineKind, const QString& lineNo, const Variant& lineMark, const QString& sourceKind,
                      const QString& sourceNo, const Variant& rowMark);

    db::Connection& m_connection;
    ClientLogin* m_client;
    int m_loginId = 0;
    std::shared_ptr<const RightsSnapshot> m_rights;
    std::optional<OperationEntry> m_operation;
    // Set while the operation runs without its right on records the operator looks after.
    const schema::DeclaredOwnRecord* m_managed = nullptr;
    // The operator's restriction of the operation's object, read when a row needs it.
    std::shared_ptr<const OperatorRestriction> m_restriction;
    const OperatorRestriction& restriction();
    struct Claim {
        QString kind, billNo;
        Variant rowMark;
    };
    std::vector<Claim> m_pendingClaims;
    // The bills (kind and number) that an append of this batch opened while they did not exist:
    // a later operation of the same save on them (a paired bill's stock step, then the save's own
    // operation again) still appends, though their rows are written by then.
    QSet<QString> m_appendedBills;
    bool appendedInThisBatch(const QString& bill) const;
    WriteRights* m_outer;
};

// The columns of a kind's main table that a procedure takes by name from its
// caller: the bill-number column must be the kind's own (an empty name takes
// it), a state column one of the table's own "...StateNo" columns (an empty
// name takes `fallback`). Each raises for any other name.
QString kindBillColumn(const QString& mainTable, const QString& given);
QString kindStateColumn(const QString& mainTable, const QString& given, const QString& fallback);

// "BeginOperation": the opening entry of an operation.
std::vector<ProcedureDefinition> operationProcedures();

} // namespace orvia::procedures
