/*
 * Decides whether a client request may write the tables and bill rows it touches, judged by the
 * operation it has announced. begin() first closes the previous operation through end(), then
 * resolves the object and its right, settles the bill numbers and stores the result in
 * m_operation, which the later table, row and write-back checks read. Those checks throw on
 * refusal and otherwise let the caller go on. Write-backs that cannot be proved yet wait in
 * m_pendingClaims until end() tests them again, once the operation's rows are written. The rights
 * snapshot and the set of appended bills outlast a single operation, while the restriction, the
 * claims and m_managed are dropped with it.
 */
#include "database/procedures/WriteRights.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/schema/ModuleDeclarations.h"
#include "domain/bills/ShiftLinkTables.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// The innermost guard alive on this thread. Constructors push and destructors pop through m_outer,
// so guards have to be destroyed in reverse order of creation and on the thread that made them.
thread_local WriteRights* running = nullptr;

// The row rules tell 201, 203 and 204 apart and treat any other number as an action on existing
// bills; 104 matters only to carriedBy(), which never lets it ride on another operation.
constexpr int AppendHandle = 201;
constexpr int ModifyHandle = 203;
constexpr int DeleteHandle = 204;
constexpr int ViewHandle = 104;

// Never returns, so code after a failed test can rely on the condition: checkCarriedBills(), for
// one, uses t->name only after refusing the case where t is null.
[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

QString notFromSource(const QString& kind, const QString& billNo, const Variant& rowMark)
{
    if (rowMark.isEmpty()) return QStringLiteral("单据不是由“%1”的单据“%2”生成的，不能回写该单据。").arg(kind, billNo);
    return QStringLiteral("单据不是由“%1”的单据“%2”的第%3行生成的，不能回写该行。").arg(kind, billNo, rowMark.toString());
}

// The name of the column of a table the schema knows, in the schema's case; empty when it has none.
QString columnOf(const schema::Table* table, const QString& name)
{
    // A null table gives an empty name just as an unknown column does, so callers can pass on a
    // failed schema lookup and test only the names.
    const schema::Column* c = table ? table->column(name) : nullptr;
    return c ? c->name : QString();
}

// Whether the link table holds a row of the bill from the source bill.
bool namedInLinks(ProcSql& sql, const bills::ShiftLinkTable& t, const QString& kind, const QString& bill,
                  const QString& sourceKind, const QString& sourceNo, const Variant& rowMark)
{
    // A link table without a kind column serves one fixed kind. If that kind differs from the one
    // asked about, no row can match and the query is skipped.
    if ((t.billKindField.isEmpty() && t.billKind != kind) || (t.sourceKindField.isEmpty() && t.sourceKind != sourceKind))
        return false;
    // Only field names from the table's description enter the SQL text; the values are bound. Each
    // condition added below must push its argument at the same moment, because the placeholders
    // are matched by position.
    QString where = t.billNoField + QStringLiteral(" = ? AND ") + t.sourceNoField + QStringLiteral(" = ?");
    std::vector<Variant> args{bill, sourceNo};
    if (!t.billKindField.isEmpty()) {
        where += QStringLiteral(" AND ") + t.billKindField + QStringLiteral(" = ?");
        args.emplace_back(kind);
    }
    if (!t.sourceKindField.isEmpty()) {
        where += QStringLiteral(" AND ") + t.sourceKindField + QStringLiteral(" = ?");
        args.emplace_back(sourceKind);
    }
    // A write-back of one source row needs a link to that row.
    if (!rowMark.isEmpty()) {
        where += QStringLiteral(" AND ") + t.sourceRowMarkField + QStringLiteral(" = ?");
        args.push_back(rowMark);
    }
    auto row = sql.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(t.table, where), args);
    return row->next() && row->getInt64(0) > 0;
}

} // namespace

// m_outer takes the old value of running in the initializer list, before the body replaces it,
// which is what lets guards nest.
WriteRights::WriteRights(db::Connection& connection, ClientLogin* client)
    : m_connection(connection), m_client(client), m_outer(running)
{
    // Without a client, or with one that has not logged in, m_loginId keeps its initial value.
    if (client)
        if (const std::optional<OperatorLogin> login = client->current()) m_loginId = login->loginId;
    running = this;
}

// Only pops the guard. The closing checks are in end(), which can throw, so they are not run from
// here.
WriteRights::~WriteRights() { running = m_outer; }

WriteRights* WriteRights::current() { return running; }

// Hands out the cached rights of this login. It dereferences m_client, so it must not be reached
// without a client.
const RightsSnapshot& WriteRights::rights(bool checkVersion)
{
    // The snapshot is read again when there is none, when the caller wants its version checked, or
    // when the local change counter has moved since it was taken. begin() asks for the version
    // check; the other callers here accept the cached copy.
    if (!m_rights || checkVersion || m_rights->localChanges != localRightsChanges())
        m_rights = rightsOf(m_connection, *m_client, m_loginId, checkVersion);
    return *m_rights;
}

// Checks tables in the order given and throws at the first one refused. Passing here settles only
// the table; which rows may be written is decided by the RowScope methods.
void WriteRights::checkWrites(const QStringList& tables)
{
    if (!checks()) return;
    for (const QString& table : tables) {
        // This comes before the ownership lookup, so no operation, whatever its right, opens an
        // administration table to direct writing.
        if (isAdministrationTable(table))
            refuse(QStringLiteral("不允许直接修改表“%1”，请通过系统功能操作。").arg(bareTableName(table).toUpper()));
        if (table.trimmed().startsWith(u'#')) continue; // the session's own temporary tables
        const RightsSnapshot& r = rights();
        const TableOwnership* own = r.owners.find(table);
        // A table with no owner, no writer and no shared mark is refused instead of being let
        // through. The test also guarantees that at least one of the two lists is filled when the
        // message below takes front() of it.
        if (!own || (own->owners.empty() && own->writers.empty() && !own->shared()))
            refuse(QStringLiteral("表“%1”没有登记所属的对象，只能通过系统的功能修改。").arg(bareTableName(table).toUpper()));
        if (own->shared()) continue;
        // The right itself was settled when begin() accepted the operation; here it only has to be
        // one that the table's registration admits for this object and handle.
        if (m_operation && own->writableBy(m_operation->objectNo, m_operation->handleNo)) continue;
        // The message names the first owner, or the first writer where the table has no owner.
        // With no operation open it speaks of the modify right.
        const int owner = !own->owners.empty() ? own->owners.front() : own->writers.front().objectNo;
        refuse(noOperationRightMessage(r.objectName(owner),
                                       m_operation ? r.handleName(m_operation->handleNo) : r.handleName(ModifyHandle)));
    }
}

// Works out which rows of the table the open operation may touch, given the columns the write
// carries. A default scope comes back when checks are off, no operation is open, or the table is
// unregistered, shared, or not owned by the operation's object.
WriteRights::RowScope WriteRights::pendingRowScope(const QString& table, const QStringList& columns)
{
    if (!checks() || !m_operation) return {};
    const OperationEntry& op = *m_operation;
    const RightsSnapshot& r = rights();
    const TableOwnership* own = table.isEmpty() ? nullptr : r.owners.find(table);
    if (!own || own->shared()) return {};
    // Finds a wanted column among those of the write, ignoring case, and returns the caller's own
    // spelling. An empty result means the write does not carry that column.
    const auto held = [&](const QString& name) {
        for (const QString& c : columns)
            if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
        return QString();
    };
    RowScope scope;
    // m_managed is set only when begin() let the operator in for records he manages and not by a
    // held or carried right.
    if (m_managed) {
        // Records he looks after: the rows he writes are theirs, changed, never added or removed in
        // their own table; in another table, those that name them.
        const bool records = bareTableName(table).compare(QLatin1String(m_managed->table), Qt::CaseInsensitive) == 0;
        // For such an operation begin() has already put the record's own key column into keyField,
        // so this ties each row to the records that were checked.
        scope.billColumn = held(op.keyField);
        // In the record's own table a write without the key column cannot be tied to a record, so
        // even changes are barred. A different table without that column falls through to the
        // ordinary rules below.
        if (records) {
            scope.mayAdd = scope.mayRemove = false;
            if (scope.billColumn.isEmpty()) scope.mayChange = false;
            if (scope.billColumn.isEmpty() && !columns.isEmpty()) scope.anyColumn = columns.front();
        }
        if (records || !scope.billColumn.isEmpty()) return scope;
    }
    // checkWrites() also admits objects registered only as writers of a table. The row rules below
    // are for owners, so a mere writer gets no row scope.
    if (std::find(own->owners.begin(), own->owners.end(), op.objectNo) == own->owners.end()) return {};
    // A table several objects' kinds share: each row is its kind's.
    if (own->owners.size() > 1) scope.kindColumn = held(QStringLiteral("BlKindNo"));
    // A restricted operator's rows are those of the bills the operation opened
    // on, which were checked; an append's are those of its new bills.
    // So are those of an action (check, audit, confirm, ...): it acts on the bills it names, and
    // neither renumbers them nor touches another.
    const bool restricted = !op.blKindNo.isEmpty() && r.restricted.contains(op.objectNo);
    // Defined by exclusion: any handle number other than the three save handles counts as an
    // action, without being listed here.
    const bool action = op.handleNo != AppendHandle && op.handleNo != ModifyHandle && op.handleNo != DeleteHandle;
    // Rows are tied to the named bills for restricted operators, actions and appends. An
    // unrestricted modify (203) or delete (204) leaves billColumn empty, so its rows are not
    // compared with the bill numbers.
    if (!op.billNos.isEmpty() && (restricted || action || op.handleNo == AppendHandle)) {
        scope.billColumn = held(op.keyField);
        // If the write leaves out the number column although the schema says the table has it, the
        // name is kept in missingBillColumn. checkRowChange() then refuses to change or remove
        // rows, since their bill cannot be told; adding is not stopped by this.
        const schema::Table* t = scope.billColumn.isEmpty() ? schema::Schema::accountSet().table(bareTableName(table)) : nullptr;
        if (t && t->column(op.keyField)) scope.missingBillColumn = t->column(op.keyField)->name;
    }
    // The main table holds the bill itself and the object's other tables its details. Without a
    // kind, main is empty and no table counts as main.
    const QString main = op.blKindNo.isEmpty() ? QString() : r.mainTableOfKind(op.blKindNo);
    const bool isMain = !main.isEmpty() && bareTableName(main).compare(bareTableName(table), Qt::CaseInsensitive) == 0;
    // Modify (203) may remove detail rows but not the bill's main row; delete (204) may add rows
    // to other tables but not a new main row. An action may at most change the main row, and
    // without a kind isMain is false, so it may write no row at all.
    switch (op.handleNo) {
    case AppendHandle: scope.existingOfItsBillsOnly = true; break;
    case ModifyHandle: scope.mayRemove = !isMain; break;
    case DeleteHandle: scope.mayAdd = !isMain; break;
    default:
        scope.mayAdd = scope.mayRemove = false;
        // A paired bill follows a step of its source through the server alone: the step's right is not
        // one to rewrite the paired bill.
        scope.mayChange = isMain && op.carrierKind.isEmpty();
        break;
    }
    // A restricted operator's operation that does not name its bills, or their kind, cannot have
    // them checked as it opens and ends: each row it touches is, by its own columns.
    if (r.restricted.contains(op.objectNo) && (op.billNos.isEmpty() || op.blKindNo.isEmpty()) && restrictsAnything(restriction())) {
        // Without a kind the restriction columns are looked up by table name. Two names that lead
        // to the same carried column are listed once, because checkRowRestriction() refers to
        // these entries by index.
        for (const QString& c : restrictionColumnsOf(op.blKindNo.isEmpty() ? bareTableName(table) : op.blKindNo))
            if (const QString h = held(c); !h.isEmpty() && !scope.restrictionColumns.contains(h)) scope.restrictionColumns << h;
        // If the write carries none of the restriction columns, an existing row cannot be tested
        // against the operator's limits, so existing rows are closed altogether.
        scope.noExistingRows = scope.restrictionColumns.isEmpty();
    }
    const bool limited = scope.existingOfItsBillsOnly || scope.noExistingRows || !scope.missingBillColumn.isEmpty() || !scope.mayAdd ||
                         !scope.mayChange || !scope.mayRemove;
    // Where limits apply but neither the kind nor the number column is carried, the first column
    // is named so that the scope still points at some column of the write.
    if (limited && scope.kindColumn.isEmpty() && scope.billColumn.isEmpty() && !columns.isEmpty()) scope.anyColumn = columns.front();
    return scope;
}

// Reads the operator's restriction once per operation and keeps it. It depends on the operation's
// object, so m_operation must be set, and end() has to drop it before another object takes over.
const OperatorRestriction& WriteRights::restriction()
{
    if (!m_restriction)
        m_restriction = std::make_shared<const OperatorRestriction>(restrictionOfOperator(m_connection, m_loginId, m_operation->objectNo));
    return *m_restriction;
}

// valueAt(i) must give the row's value for scope.restrictionColumns[i], in that same order. With
// no restriction columns there is nothing to test by row.
void WriteRights::checkRowRestriction(const RowScope& scope, const std::function<QString(int)>& valueAt)
{
    if (!m_operation || scope.restrictionColumns.isEmpty()) return;
    requireRowInRestriction(restriction(), m_operation->blKindNo.isEmpty() ? QString() : m_operation->blKindNo,
                            [&](const QString& column) -> std::optional<Variant> {
                                // The lookup keeps two cases apart: a carried column whose value
                                // is null gives a null Variant, while a column the write does not
                                // carry gives nullopt.
                                for (int i = 0; i < int(scope.restrictionColumns.size()); ++i)
                                    if (scope.restrictionColumns[i].compare(column, Qt::CaseInsensitive) == 0) {
                                        const QString v = valueAt(i);
                                        // A null QString stands for SQL NULL and must not turn
                                        // into an empty text, which is a different value.
                                        return v.isNull() ? Variant::null() : Variant(v);
                                    }
                                return std::nullopt;
                            });
}

// Applies the scope's limits to one row. An added row skips the tests about existing rows. For an
// append, a row may be changed or removed only if its bill is among the operation's bills or was
// appended earlier under this guard.
void WriteRights::checkRowChange(const RowScope& scope, RowChange change, const QString& table, const QString& bill)
{
    if (!m_operation) return;
    const QString name = bareTableName(table).toUpper();
    // This comes first because every later answer about an existing row depends on knowing which
    // bill it belongs to.
    if (change != RowChange::Add && !scope.missingBillColumn.isEmpty())
        refuse(QStringLiteral("对表“%1”的修改没有带上列“%2”，无法核对所改的行是否属于本次操作的单据。").arg(name, scope.missingBillColumn));
    if (change != RowChange::Add && scope.noExistingRows)
        refuse(QStringLiteral("当前操作员受数据权限约束，只能在指明单据的操作中修改或删除表“%1”中已有的行。").arg(name));
    const QString handle = rights().handleName(m_operation->handleNo);
    if (change == RowChange::Add && !scope.mayAdd) refuse(QStringLiteral("%1操作不能向表“%2”新增行。").arg(handle, name));
    if (change == RowChange::Change && !scope.mayChange) refuse(QStringLiteral("%1操作不能修改表“%2”的行。").arg(handle, name));
    if (change == RowChange::Remove && !scope.mayRemove) refuse(QStringLiteral("%1操作不能删除表“%2”的行。").arg(handle, name));
    // An append's bills were new when it opened: the rows it finds of them are its own.
    if (change != RowChange::Add && scope.existingOfItsBillsOnly &&
        (scope.billColumn.isEmpty() ||
         (!m_operation->billNos.contains(bill.trimmed()) && !appendedInThisBatch(bill))))
        refuse(QStringLiteral("新增操作不能修改或删除表“%1”中已有的行。").arg(name));
}

// Entries have the form KIND|number, and only the number is compared, so the kind plays no part.
bool WriteRights::appendedInThisBatch(const QString& bill) const
{
    // The bar belongs to the suffix so that only whole numbers match: with K1|0012 stored, bill
    // 0012 gives |0012 and matches, while bill 12 gives |12 and does not. A blank bill is turned
    // away below.
    const QString suffix = u'|' + bill.trimmed();
    return !bill.trimmed().isEmpty() &&
           std::any_of(m_appendedBills.begin(), m_appendedBills.end(), [&](const QString& b) { return b.endsWith(suffix); });
}

// Finds the column that numbers the bills of a main table: first from the primary key, then from a
// unique index, and last by the name BlNo. The result is empty if the schema does not know the
// table or none of these exists.
QString WriteRights::declaredBillColumn(const QString& mainTable)
{
    const schema::Table* t = schema::Schema::accountSet().table(bareTableName(mainTable));
    if (!t) return {};
    // Drops BlKindNo from a key and accepts what is left only if it is a single column. A key of
    // BlKindNo and BlNo gives BlNo; one of BlKindNo, BlNo and RowMark leaves two columns and gives
    // nothing.
    const auto numberOf = [](const QStringList& key) {
        QStringList rest;
        for (const QString& c : key)
            if (c.compare(u"BlKindNo", Qt::CaseInsensitive) != 0) rest << c;
        return rest.size() == 1 ? rest.front() : QString();
    };
    if (const QString key = numberOf(t->keyColumns()); !key.isEmpty()) return key;
    // An index with a condition is unique only among the rows it covers, so it cannot show that a
    // column identifies bills. The first index that fits wins.
    for (const schema::Index& index : t->indexes)
        if (index.unique && index.where.isEmpty())
            if (const QString key = numberOf(index.columns); !key.isEmpty()) return key;
    // A bill table that declares no key numbers its bills in BlNo.
    return columnOf(t, QStringLiteral("BlNo"));
}

// The same rules as pendingRowScope(), with all the schema's columns of the table in place of
// those one write carries. A table the schema does not know gets a default scope.
WriteRights::RowScope WriteRights::rowScope(const QString& table)
{
    if (!checks() || !m_operation) return {};
    const schema::Table* t = schema::Schema::accountSet().table(bareTableName(table));
    if (!t) return {};
    QStringList columns;
    for (const schema::Column& c : t->columns) columns << c.name;
    return pendingRowScope(table, columns);
}

// Tests a row by the kind and number it holds. Values are compared only for the columns the scope
// names, so an empty scope refuses nothing here.
void WriteRights::checkPendingRow(const RowScope& scope, const QString& kind, const QString& bill)
{
    if (!m_operation) return;
    const OperationEntry& op = *m_operation;
    const RightsSnapshot& r = rights();
    // kindColumn is set only for tables with several owners. There the row's kind must belong to
    // the operation's object, otherwise a right on one object would reach another's rows. A blank
    // kind skips this test but not the number test below.
    if (!scope.kindColumn.isEmpty() && !kind.trimmed().isEmpty())
        if (const int object = r.objectOfKind(kind); object != op.objectNo)
            refuse(object > 0 ? noOperationRightMessage(r.objectName(object), r.handleName(op.handleNo))
                              : QStringLiteral("单据种类“%1”没有登记对象，不能操作。").arg(kind.trimmed()));
    // A row of another kind of the same object is the bill the save pairs with its own (a linked
    // return's purchase return): its number is its own, and its kind's object was checked above.
    const bool pairedKind = !scope.kindColumn.isEmpty() && !kind.trimmed().isEmpty() &&
                            kind.trimmed().compare(op.blKindNo, Qt::CaseInsensitive) != 0;
    // An append writes its paired bill new as well: the paired bill's own operation later in the
    // same save appends to it too.
    if (pairedKind && op.handleNo == AppendHandle && !bill.trimmed().isEmpty())
        m_appendedBills.insert(kind.trimmed().toUpper() + u'|' + bill.trimmed());
    // A row of a paired kind is left out because its number is its own and would not be among the
    // operation's bills. For all other rows the trimmed number must match one of them exactly.
    if (!scope.billColumn.isEmpty() && !pairedKind && !op.billNos.contains(bill.trimmed()))
        refuse(QStringLiteral("单据“%1”不是本次操作的单据，不能修改。").arg(bill.trimmed()));
}

// Opens an operation in place of the current one. There are three ways in: the operator holds the
// right, the previous operation carries this one, or he manages every record named.
void WriteRights::begin(const OperationEntry& entry)
{
    // This copy has to be taken before end() clears m_operation, because carriedBy() judges the
    // new operation by the one before it.
    const std::optional<OperationEntry> before = m_operation;
    // If the closing checks refuse, the exception leaves from here and the new operation is never
    // opened.
    end();
    OperationEntry op = entry;
    // The carrier is a finding of carriedBy(), not an input, so whatever the entry brought along
    // is discarded.
    op.carrierKind.clear();
    op.carrierBill.clear();
    op.blKindNo = op.blKindNo.trimmed();
    // Whether the client named a key has to be remembered, since the next line fills in a default.
    // The name goes through plainIdentifier() ahead of the early return, so this happens even when
    // checks are off.
    const QString namedKey = op.keyField.trimmed();
    op.keyField = namedKey.isEmpty() ? QStringLiteral("BlNo") : plainIdentifier(op.keyField);
    // With checks off the operation is still recorded, but its rights and bills are not examined.
    if (!checks()) {
        m_operation = op;
        return;
    }
    // Whatever changed since this login's rights were read shows here.
    const RightsSnapshot& r = rights(true);
    // The kind decides the object. If an entry gives object 5 with a kind registered to object 7,
    // the right is tested for 7.
    if (!op.blKindNo.isEmpty()) {
        op.objectNo = r.objectOfKind(op.blKindNo);
        if (op.objectNo <= 0) refuse(QStringLiteral("单据种类“%1”没有登记对象，不能操作。").arg(op.blKindNo));
    }
    // An entry without a kind must bring its own object number. Zero, which the procedure below
    // passes for an empty parameter, is refused here for object and handle alike.
    if (op.objectNo <= 0 || op.handleNo <= 0) refuse(QStringLiteral("操作的对象或操作号无效。"));
    const bool held = r.holds(op.objectNo, op.handleNo);
    // carriedBy() is asked only when the right is not held, so carrier fields are filled only for
    // operations that depend on their source and need the carrier checks. At this point managed
    // means that nothing but record management is left to let the operator in.
    const bool managed = !held && !carriedBy(before, op);
    if (managed && !managesRecords(op.blKindNo, op.handleNo, op.billNos))
        refuse(noOperationRightMessage(r.objectName(op.objectNo), r.handleName(op.handleNo)));
    // The default is taken out again so that settleBills() can tell a key the client named, which
    // it may refuse, from none at all.
    op.keyField = namedKey.isEmpty() ? QString() : op.keyField;
    settleBills(op);
    // Let in for the records he looks after, it writes those records only, found by their own key.
    m_managed = managed ? schema::findDeclaredOwnRecord(op.blKindNo, op.handleNo) : nullptr;
    // This must follow settleBills(), which insists on the kind's declared number column and would
    // overwrite the record's own key.
    if (m_managed) op.keyField = QLatin1String(m_managed->keyColumn);
    // checkBills() and checkCarriedBills() read m_operation, so it has to be set before they run.
    m_operation = op;
    // The bills of an append do not exist yet; end() checks them once they are written.
    if (op.handleNo != AppendHandle) checkBills(true);
    if (!op.carrierKind.isEmpty()) checkCarriedBills();
}

// Tells whether the previous operation vouches for this one, and if so records the source bill in
// op. When the answer is no, op is left unchanged.
bool WriteRights::carriedBy(const std::optional<OperationEntry>& before, OperationEntry& op)
{
    // The same operation as the save or step of the source that carries it; a look changes nothing.
    if (!before || op.blKindNo.isEmpty() || op.billNos.isEmpty() || before->handleNo != op.handleNo || op.handleNo == ViewHandle)
        return false;
    // The save of the source, or an operation on another paired bill that save carries.
    QString kind = before->carrierKind, bill = before->carrierBill;
    // If the previous operation was itself carried, its carrier is passed on. Source S saved with
    // 203 carries paired bill P1, and P2 begun right after P1 again gets S as its carrier. An
    // uncarried predecessor must name exactly one bill, or the source would be ambiguous.
    if (kind.isEmpty()) {
        if (before->billNos.size() != 1) return false;
        kind = before->blKindNo;
        bill = before->billNos.front().trimmed();
    }
    if (kind.isEmpty() || bill.isEmpty() || schema::pairedSourceKind(op.blKindNo).compare(kind, Qt::CaseInsensitive) != 0) return false;
    op.carrierKind = kind;
    op.carrierBill = bill;
    return true;
}

// Proves that the bills of a carried operation really point back to their source. A bill without a
// row yet passes when the operation opens, and end() repeats the test so that rows written in
// between are covered.
void WriteRights::checkCarriedBills()
{
    const OperationEntry& op = *m_operation;
    const RightsSnapshot& r = rights();
    const schema::Table* t = schema::Schema::accountSet().table(bareTableName(r.mainTableOfKind(op.blKindNo)));
    const QString kindColumn = columnOf(t, QStringLiteral("BlKindNo"));
    const QString number = columnOf(t, op.keyField);
    const QString sourceKind = columnOf(t, QStringLiteral("ShiftToBlKindNo"));
    const QString sourceNo = columnOf(t, QStringLiteral("ShiftToBN"));
    // All four columns are needed to find a bill and read its source. An unknown table makes all
    // the names empty, so this also stops before t is dereferenced.
    if (kindColumn.isEmpty() || number.isEmpty() || sourceKind.isEmpty() || sourceNo.isEmpty())
        refuse(QStringLiteral("单据种类“%1”的单据不记来源单据，不能随来源单据一起保存。").arg(op.blKindNo));
    ProcSql sql(m_connection);
    const QString statement = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?")
                                  .arg(sourceKind, sourceNo, clientTableName(m_connection, t->name), kindColumn, number);
    for (const QString& bill : op.billNos) {
        auto rows = sql.open(statement, {Variant(op.blKindNo), Variant(bill.trimmed())});
        while (rows->next()) {
            const QString kind = rows->isNull(0) ? QString() : rows->getString(0).trimmed();
            const QString no = rows->isNull(1) ? QString() : rows->getString(1).trimmed();
            // Kinds are compared without regard to case, numbers exactly. A null source reads as
            // an empty text and is refused, as the carrier is never empty here.
            if (kind.compare(op.carrierKind, Qt::CaseInsensitive) != 0 || no != op.carrierBill)
                refuse(QStringLiteral("单据“%1”不是%2“%3”的关联单据，没有“%4”的权限不能操作。")
                           .arg(bill.trimmed(), op.carrierKind, op.carrierBill, r.objectName(op.objectNo)));
        }
    }
}

// Tells whether the open operation covers bills of the given kind. A carried operation covers only
// its own kind, so carrying does not chain further; an uncarried one covers the kinds paired with
// it, and only while appending, modifying or deleting.
bool WriteRights::carries(const QString& kind) const
{
    if (!m_operation || kind.trimmed().isEmpty()) return false;
    const OperationEntry& op = *m_operation;
    if (!op.carrierKind.isEmpty()) return kind.trimmed().compare(op.blKindNo, Qt::CaseInsensitive) == 0;
    if (op.handleNo != AppendHandle && op.handleNo != ModifyHandle && op.handleNo != DeleteHandle) return false;
    return !op.blKindNo.isEmpty() && schema::pairedSourceKind(kind).compare(op.blKindNo, Qt::CaseInsensitive) == 0;
}

// Fixes the key column and checks each named bill against the main table. It works on the op
// passed in, because m_operation is not set yet when begin() calls it.
void WriteRights::settleBills(OperationEntry& op)
{
    const RightsSnapshot& r = rights();
    const QString main = op.blKindNo.isEmpty() ? QString() : r.mainTableOfKind(op.blKindNo);
    const schema::Table* t = main.isEmpty() ? nullptr : schema::Schema::accountSet().table(bareTableName(main));
    // Without a kind, or with a main table the schema does not know, there is nothing to count
    // against; only the default key is filled in.
    if (!t) {
        if (op.keyField.isEmpty()) op.keyField = QStringLiteral("BlNo");
        return;
    }
    // The kind's own numbering column identifies its bills, whatever the client names.
    const QString declared = declaredBillColumn(main);
    if (!declared.isEmpty()) {
        // A different column is refused and not quietly replaced: the client's numbers were meant
        // for the column it named and could match other bills in the declared one.
        if (!op.keyField.isEmpty() && op.keyField.compare(declared, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("“%1”不是单据种类“%2”的单据编号列“%3”，不能据此操作。").arg(op.keyField, op.blKindNo, declared));
        op.keyField = declared;
    } else if (op.keyField.isEmpty()) {
        op.keyField = QStringLiteral("BlNo");
    }
    if (!op.billNos.isEmpty() && !t->column(op.keyField)) {
        refuse(QStringLiteral("表“%1”没有列“%2”，不能据此操作。").arg(t->name, op.keyField));
    }
    if (op.billNos.isEmpty()) return;
    // Each bill named is one row of the kind (none yet for an append).
    ProcSql sql(m_connection);
    // Names are taken in the schema's spelling and the statement is built once; only the bound
    // values change from bill to bill.
    QString where = QStringLiteral("%1 = ?").arg(columnOf(t, op.keyField));
    const QString kindColumn = columnOf(t, QStringLiteral("BlKindNo"));
    if (!kindColumn.isEmpty()) where += QStringLiteral(" AND %1 = ?").arg(kindColumn);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(clientTableName(m_connection, t->name), where);
    for (const QString& bill : op.billNos) {
        std::vector<Variant> args{bill};
        if (!kindColumn.isEmpty()) args.emplace_back(op.blKindNo);
        auto rows = sql.open(count, std::span<const Variant>(args));
        const int64_t n = rows->next() ? rows->getInt64(0) : 0;
        const QString appended = op.blKindNo.toUpper() + u'|' + bill.trimmed();
        // A bill appended earlier under this guard may be opened for append again. The first
        // begin() finds 0 rows and notes K1|0012; after the row is written, a second begin() finds
        // 1 row, but the note lets it pass.
        if (op.handleNo == AppendHandle && n > 0 && !m_appendedBills.contains(appended))
            refuse(QStringLiteral("单据“%1”已经存在，新增操作不能写入已有的单据。").arg(bill));
        // end() does not clear this set, so the note holds for later operations under the same
        // guard. The upper-case kind with a bar is the form checkPendingRow() stores too, and both
        // must stay alike.
        if (op.handleNo == AppendHandle) m_appendedBills.insert(appended);
        // Two rows for one number would let a right checked for one bill reach the other. Finding
        // no row is not refused here.
        if (n > 1) refuse(QStringLiteral("列“%1”的值“%2”对应多张单据，不能据此操作。").arg(op.keyField, bill));
    }
}

// Lets an operator in without the right if he is the registered manager of every record named. One
// record managed by someone else, or not found, turns down the whole list.
bool WriteRights::managesRecords(const QString& kind, int handleNo, const QStringList& billNos)
{
    const schema::DeclaredOwnRecord* own = kind.isEmpty() ? nullptr : schema::findDeclaredOwnRecord(kind, handleNo);
    const std::optional<OperatorLogin> login = m_client ? m_client->current() : std::nullopt;
    // A blank handler number has to fail here, or it would equal a blank manager column. An empty
    // list fails too, since the loop below would otherwise approve it without having looked at any
    // record.
    if (!own || !login || login->handlerNo.trimmed().isEmpty() || billNos.isEmpty()) return false;
    ProcSql sql(m_connection);
    const QString table = clientTableName(m_connection, QLatin1String(own->table));
    const QString key = plainIdentifier(QLatin1String(own->keyColumn));
    // The manager stands either on the record itself or, where a unit column is declared, on the
    // unit the record belongs to, reached by joining on CAUnitNo.
    const QString statement =
        own->unitColumn ? QStringLiteral("SELECT U.%1 FROM %2 R INNER JOIN %3 U ON U.CAUnitNo = R.%4 WHERE R.%5 = ?")
                              .arg(plainIdentifier(QLatin1String(own->managerColumn)), table, clientTableName(m_connection, QStringLiteral("TAF071")),
                                   plainIdentifier(QLatin1String(own->unitColumn)), key)
                        : QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(plainIdentifier(QLatin1String(own->managerColumn)), table, key);
    for (const QString& bill : billNos) {
        const std::optional<Variant> manager = sql.scalar(statement, {Variant(bill.trimmed())});
        if (!manager || manager->isNull() || manager->toString().trimmed() != login->handlerNo.trimmed()) return false;
    }
    return true;
}

// Closes the operation after testing what could only be known once its rows were written. Without
// an open operation it does nothing, so begin() can call it every time.
void WriteRights::end()
{
    if (!m_operation) return;
    if (checks()) {
        // The bills of a delete may be gone by now; they were checked when the operation opened.
        if (m_operation->handleNo != DeleteHandle) checkBills(false);
        if (!m_operation->carrierKind.isEmpty()) checkCarriedBills();
        // These write-backs could not be proved when they were made. If the bill still does not
        // name its source now, the write-back is refused.
        for (const Claim& c : m_pendingClaims)
            if (!namesSource(c.kind, c.billNo, c.rowMark)) refuse(notFromSource(c.kind, c.billNo, c.rowMark));
    }
    // State is cleared only after all checks have passed; a refusal above leaves the operation and
    // its claims in place.
    m_pendingClaims.clear();
    m_operation.reset();
    m_managed = nullptr;
    m_restriction.reset();
}

// Checks each named bill against the limits of a restricted operator. Operations that lack a kind
// or bill numbers return here; pendingRowScope() has their rows tested one by one through the
// restriction columns.
void WriteRights::checkBills(bool)
{
    const OperationEntry& op = *m_operation;
    const RightsSnapshot& r = rights();
    if (op.blKindNo.isEmpty() || op.billNos.isEmpty() || !r.restricted.contains(op.objectNo)) return;
    for (const QString& bill : op.billNos)
        requireBillInRestriction(m_connection, m_loginId, op.blKindNo, op.objectNo, r.mainTableOfKind(op.blKindNo),
                                 op.keyField, bill.trimmed());
}

// Looks in the detail tables for a line of this bill made from the given source row. namesSource()
// calls it only after the bill's header has matched the source, which is why a line may leave its
// own source columns blank.
bool WriteRights::linesName(const QString& bill, const QString& sourceKind, const QString& sourceNo, const Variant& rowMark)
{
    const OperationEntry& op = *m_operation;
    const QString main = rights().mainTableOfKind(op.blKindNo);
    ProcSql sql(m_connection);
    for (const QString& table : rights().owners.detailsOf(main)) {
        const schema::Table* t = schema::Schema::accountSet().table(table);
        const QString mark = columnOf(t, QStringLiteral("ShiftToBlRowMark"));
        const QString number = columnOf(t, op.keyField);
        // A detail table without the row mark or the number column cannot answer the question and
        // is passed over.
        if (mark.isEmpty() || number.isEmpty()) continue;
        QString where = QStringLiteral("%1 = ? AND %2 = ?").arg(number, mark);
        std::vector<Variant> args{bill, rowMark};
        if (const QString kind = columnOf(t, QStringLiteral("BlKindNo")); !kind.isEmpty()) {
            where += QStringLiteral(" AND %1 = ?").arg(kind);
            args.emplace_back(op.blKindNo);
        }
        // A line's own source columns, where it fills them, name the same bill.
        if (const QString kind = columnOf(t, QStringLiteral("ShiftToBlKindNo")); !kind.isEmpty()) {
            where += QStringLiteral(" AND (%1 IS NULL OR %1 = '' OR %1 = ?)").arg(kind);
            args.emplace_back(sourceKind);
        }
        // Where a table has both columns, each must be blank or equal to the source number, so one
        // that names another bill rules the line out.
        for (const char* column : {"ShiftToBN", "ShiftToBlNo"})
            if (const QString no = columnOf(t, QString::fromLatin1(column)); !no.isEmpty()) {
                where += QStringLiteral(" AND (%1 IS NULL OR %1 = '' OR %1 = ?)").arg(no);
                args.emplace_back(sourceNo);
            }
        if (sql.open(QStringLiteral("SELECT TOP 1 1 FROM %1 WHERE %2").arg(clientTableName(m_connection, table), where),
                     std::span<const Variant>(args))
                ->next())
            return true;
    }
    return false;
}

// Follows a line one step back. If this bill's line came from row 3 of K2 bill 0007, and that row
// came from row 5 of K1 bill 0001, the bill names row 5 of K1 bill 0001.
bool WriteRights::linesNameThroughTheirSource(const QString& bill, const QString& billSourceKind, const QString& billSourceNo,
                                              const QString& sourceKind, const QString& sourceNo, const Variant& rowMark)
{
    const OperationEntry& op = *m_operation;
    ProcSql sql(m_connection);
    for (const QString& table : rights().owners.detailsOf(rights().mainTableOfKind(op.blKindNo))) {
        const schema::Table* t = schema::Schema::accountSet().table(table);
        const QString kind = columnOf(t, QStringLiteral("ShiftToBlKindNo")), no = columnOf(t, QStringLiteral("ShiftToBN")),
                      mark = columnOf(t, QStringLiteral("ShiftToBlRowMark")), number = columnOf(t, op.keyField),
                      ownKind = columnOf(t, QStringLiteral("BlKindNo"));
        // All five columns are needed to identify the line in between; other tables are skipped.
        if (kind.isEmpty() || no.isEmpty() || mark.isEmpty() || number.isEmpty() || ownKind.isEmpty()) continue;
        auto lines = sql.open(QStringLiteral("SELECT DISTINCT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ? AND %3 IS NOT NULL")
                                  .arg(kind, no, mark, clientTableName(m_connection, table), number, ownKind),
                              {bill, op.blKindNo});
        while (lines->next()) {
            // A line without its own source number came from the bill's.
            const QString lineKind = lines->isNull(0) || lines->getString(0).trimmed().isEmpty() ? billSourceKind : lines->getString(0).trimmed();
            const QString lineNo = lines->isNull(1) || lines->getString(1).trimmed().isEmpty() ? billSourceNo : lines->getString(1).trimmed();
            // A line that names the source kind itself is a direct link, which linesName() judges.
            // Here only lines with a different kind in between count.
            if (lineKind.isEmpty() || lineNo.isEmpty() || lineKind.compare(sourceKind, Qt::CaseInsensitive) == 0) continue;
            if (lineCameFrom(lineKind, lineNo, lines->value(2), sourceKind, sourceNo, rowMark)) return true;
        }
    }
    return false;
}

// Tells whether one exact line of the bill in between was itself made from the given source row.
// All six values must meet in a single row, so matches scattered over several lines do not count.
bool WriteRights::lineCameFrom(const QString& lineKind, const QString& lineNo, const Variant& lineMark, const QString& sourceKind,
                               const QString& sourceNo, const Variant& rowMark)
{
    ProcSql sql(m_connection);
    for (const QString& lineTable : rights().owners.detailsOf(rights().mainTableOfKind(lineKind))) {
        const schema::Table* s = schema::Schema::accountSet().table(lineTable);
        const QString sKind = columnOf(s, QStringLiteral("BlKindNo")), sNo = columnOf(s, QStringLiteral("BlNo")),
                      sMark = columnOf(s, QStringLiteral("RowMark")), sFromKind = columnOf(s, QStringLiteral("ShiftToBlKindNo")),
                      sFromNo = columnOf(s, QStringLiteral("ShiftToBN")), sFromMark = columnOf(s, QStringLiteral("ShiftToBlRowMark"));
        if (sKind.isEmpty() || sNo.isEmpty() || sMark.isEmpty() || sFromKind.isEmpty() || sFromNo.isEmpty() || sFromMark.isEmpty())
            continue;
        // The values are bound by position: own kind, number and mark first, then the source's
        // kind, number and mark, in the order of %2 to %7.
        if (sql.open(QStringLiteral("SELECT TOP 1 1 FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ? AND %6 = ? AND %7 = ?")
                         .arg(clientTableName(m_connection, lineTable), sKind, sNo, sMark, sFromKind, sFromNo, sFromMark),
                     {lineKind, lineNo, lineMark, sourceKind, sourceNo, rowMark})
                ->next())
            return true;
    }
    return false;
}

// The same step back as linesNameThroughTheirSource(), but starting from the link rows of bills
// that keep their sources there.
bool WriteRights::linksNameThroughTheirSource(const QString& bill, const QString& sourceKind, const QString& sourceNo, const Variant& rowMark)
{
    const OperationEntry& op = *m_operation;
    ProcSql sql(m_connection);
    for (const bills::ShiftLinkTable* t : bills::shiftLinkTables()) {
        // Without a source kind and a row mark field the line in between cannot be identified. A
        // table fixed to another bill kind holds nothing of this bill.
        if (t->sourceKindField.isEmpty() || t->sourceRowMarkField.isEmpty() || (t->billKindField.isEmpty() && t->billKind != op.blKindNo))
            continue;
        QString where = t->billNoField + QStringLiteral(" = ?");
        std::vector<Variant> args{bill};
        if (!t->billKindField.isEmpty()) {
            where += QStringLiteral(" AND ") + t->billKindField + QStringLiteral(" = ?");
            args.emplace_back(op.blKindNo);
        }
        auto links = sql.open(QStringLiteral("SELECT DISTINCT %1, %2, %3 FROM %4 WHERE %5")
                                  .arg(t->sourceKindField, t->sourceNoField, t->sourceRowMarkField, t->table, where),
                              std::span<const Variant>(args));
        while (links->next()) {
            const QString linkKind = links->isNull(0) ? QString() : links->getString(0).trimmed();
            const QString linkNo = links->isNull(1) ? QString() : links->getString(1).trimmed();
            if (linkKind.isEmpty() || linkNo.isEmpty() || links->isNull(2) || linkKind.compare(sourceKind, Qt::CaseInsensitive) == 0) continue;
            if (lineCameFrom(linkKind, linkNo, links->value(2), sourceKind, sourceNo, rowMark)) return true;
        }
    }
    return false;
}

// Tells whether at least one of the operation's bills was made from the given source bill, or from
// one row of it when rowMark is given. It tries the header with its lines, the lines' own sources,
// the link tables and the links' sources, and stops at the first that fits.
bool WriteRights::namesSource(const QString& sourceKind, const QString& sourceNo, const Variant& rowMark)
{
    const OperationEntry& op = *m_operation;
    const QString table = rights().mainTableOfKind(op.blKindNo);
    if (table.isEmpty()) return false;
    ProcSql sql(m_connection);
    for (const QString& bill : op.billNos) {
        auto row = sql.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(clientTableName(m_connection, table), op.keyField),
                            {bill.trimmed()});
        // A bill not written yet names nothing, so the answer may be false now and true at the end
        // of the operation; requireWriteBack() counts on that.
        if (!row->next()) continue;
        QString kind, number, other;
        // The source columns are picked out by name because main tables differ in which of them
        // they have. One that is absent stays empty, just like a null.
        for (int i = 0; i < row->columnCount(); ++i) {
            const QString name = row->column(i).name;
            const QString value = row->isNull(i) ? QString() : row->getString(i).trimmed();
            if (name.compare(u"ShiftToBlKindNo", Qt::CaseInsensitive) == 0) kind = value;
            else if (name.compare(u"ShiftToBN", Qt::CaseInsensitive) == 0) number = value;
            else if (name.compare(u"ShiftToBlNo", Qt::CaseInsensitive) == 0) other = value;
        }
        // Blank values never match, so a bill without a source cannot pass as made from a blank
        // one. Either number column may name the source, and a given row mark must also be found
        // in the lines.
        if (kind.compare(sourceKind.trimmed(), Qt::CaseInsensitive) == 0 && !kind.isEmpty() &&
            ((!number.isEmpty() && number == sourceNo.trimmed()) || (!other.isEmpty() && other == sourceNo.trimmed())) &&
            (rowMark.isEmpty() || linesName(bill.trimmed(), sourceKind.trimmed(), sourceNo.trimmed(), rowMark)))
            return true;
        // A return's lines name the receipt lines that came from the order lines it gives back.
        if (!rowMark.isEmpty() && linesNameThroughTheirSource(bill.trimmed(), kind, number, sourceKind.trimmed(), sourceNo.trimmed(), rowMark))
            return true;
        // Bills whose rows come from several sources name them in their link rows.
        for (const bills::ShiftLinkTable* t : bills::shiftLinkTables())
            if (namedInLinks(sql, *t, op.blKindNo, bill.trimmed(), sourceKind.trimmed(), sourceNo.trimmed(), rowMark)) return true;
        // A return's links name the lend-out lines it gives back, and those the order lines they came from.
        if (!rowMark.isEmpty() && linksNameThroughTheirSource(bill.trimmed(), sourceKind.trimmed(), sourceNo.trimmed(), rowMark)) return true;
    }
    return false;
}

// Admits a write-back to a source bill only from within an operation on named bills. A false
// answer from namesSource() does not refuse at once but becomes a claim for end() to settle.
void WriteRights::requireWriteBack(const QString& sourceTable, const QString& sourceKind, const QString& sourceNo,
                                   const Variant& rowMark)
{
    if (!checks()) return;
    if (!m_operation || m_operation->blKindNo.isEmpty() || m_operation->billNos.isEmpty())
        refuse(QStringLiteral("回写源单据须在单据的保存之中进行。"));
    // The table must belong to the source's kind, or a valid link to one bill could serve to write
    // some other table. This cannot change during the operation, so it is refused at once and not
    // deferred.
    requireKindTable(sourceTable, sourceKind,
                     QStringLiteral("表“%1”不是单据种类“%2”的表，不能回写。").arg(sourceTable.trimmed(), sourceKind.trimmed()));
    // A bill or a line written later in this operation names its source only once its rows are in.
    if (!namesSource(sourceKind, sourceNo, rowMark))
        m_pendingClaims.push_back({sourceKind.trimmed(), sourceNo.trimmed(), rowMark});
}

// Asks for real ownership: a table that the kind's object may merely write, or one marked as
// shared without that owner, is refused with the caller's text.
void WriteRights::requireKindTable(const QString& table, const QString& kind, const QString& refusal)
{
    const RightsSnapshot& r = rights();
    const int object = r.objectOfKind(kind);
    const TableOwnership* own = r.owners.find(table);
    if (object <= 0 || !own || std::find(own->owners.begin(), own->owners.end(), object) == own->owners.end()) refuse(refusal);
}

// Requires that the open operation is on this very bill, with one of the listed handles, and that
// the table belongs to its kind. Kind, number and handle must all fit together.
void WriteRights::requireBillSave(const QString& kind, const QString& billNo, const QList<int>& handles, const QString& table)
{
    if (!checks()) return;
    const QString k = kind.trimmed(), no = billNo.trimmed();
    if (!m_operation || m_operation->blKindNo.compare(k, Qt::CaseInsensitive) != 0 || !m_operation->billNos.contains(no) ||
        !handles.contains(m_operation->handleNo))
        refuse(QStringLiteral("单据“%1”的资料只能在该单据的保存或删除之中修改。").arg(no));
    requireKindTable(table, k, QStringLiteral("表“%1”不是单据种类“%2”的表。").arg(table.trimmed(), k));
}

// Settles the number column when a caller may name one. The declared column wins, and naming
// another is refused; only where none is declared is the given name used, or BlNo if it is blank,
// after plainIdentifier().
QString kindBillColumn(const QString& mainTable, const QString& given)
{
    const QString declared = WriteRights::declaredBillColumn(mainTable);
    const QString name = given.trimmed();
    if (declared.isEmpty()) return plainIdentifier(name.isEmpty() ? QStringLiteral("BlNo") : name);
    if (!name.isEmpty() && name.compare(declared, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("“%1”不是表“%2”的单据编号列“%3”。").arg(name, bareTableName(mainTable).toUpper(), declared));
    return declared;
}

// Settles the state column to write, using the fallback when none is given. For a known table the
// column must exist and end in StateNo, so a caller cannot pass BlNo and have a number overwritten
// as a state.
QString kindStateColumn(const QString& mainTable, const QString& given, const QString& fallback)
{
    const QString name = given.trimmed().isEmpty() ? fallback : given.trimmed();
    const schema::Table* t = schema::Schema::accountSet().table(bareTableName(mainTable));
    const QString column = columnOf(t, name);
    // Without a schema entry the column cannot be looked up, so the name only goes through
    // plainIdentifier().
    if (!t) return plainIdentifier(name);
    if (column.isEmpty() || !column.endsWith(u"StateNo", Qt::CaseInsensitive))
        refuse(QStringLiteral("“%1”不是表“%2”的状态列。").arg(name, t->name));
    return column;
}

// Registers the procedure through which a client announces its operation. It turns the parameters
// into an OperationEntry and leaves the judgement to begin().
std::vector<ProcedureDefinition> operationProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("BeginOperation"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@BlKindNo", ftString, 30),
                    input("@HandleNo", ftInteger), input("@BlNo", ftString, 8000), input("@KeyField", ftString, 60)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireClientLogin(call);
                       OperationEntry entry;
                       const Variant& object = call.param(QStringLiteral("@ObjectNo")).value;
                       // An empty parameter becomes 0. For the object that is fine as long as a
                       // kind is given, since begin() then looks the object up itself.
                       entry.objectNo = object.isEmpty() ? 0 : object.toInt();
                       const Variant& handle = call.param(QStringLiteral("@HandleNo")).value;
                       entry.handleNo = handle.isEmpty() ? 0 : handle.toInt();
                       entry.blKindNo = textParam(call, "@BlKindNo");
                       // Blank parts are dropped, so "A1, ,A2," gives the two bills A1 and A2. A
                       // number that itself contains a comma cannot be passed this way.
                       for (const QString& b : textParam(call, "@BlNo").split(u',', Qt::SkipEmptyParts))
                           if (!b.trimmed().isEmpty()) entry.billNos << b.trimmed();
                       entry.keyField = textParam(call, "@KeyField");
                       // On the guard already running, the operation stays open after the call, so
                       // the writes that follow are judged by it.
                       if (WriteRights* rights = WriteRights::current()) {
                           rights->begin(entry);
                       } else if (call.client()) {
                           // Called on its own: the right is still checked.
                           WriteRights alone(call.connection(), call.client());
                           // This guard ends with the block, so the operation opened on it does
                           // not reach later calls.
                           alone.begin(entry);
                       }
                       // Reached only if begin() did not throw; a refusal travels to the caller as
                       // an exception and not as a return value.
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // What it begins lives as long as the request.
    out.back().confinedToItsTransaction = true;
    return out;
}

} // namespace orvia::procedures
