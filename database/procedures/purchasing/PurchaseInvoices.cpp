/*
 * Ties purchase invoices to their source bills and to hand-over bills, and groups bills whose
 * debits and credits are weighed against each other. A group is a shared number: its bills carry
 * it in a column of their own tables, and one header row holds its mark. The procedures check the
 * operator's right, read their parameters, write through ProcSql and return 0 without a cursor; a
 * refusal is an EDatabaseError. Saving and cancelling run the same code for invoices and rebates,
 * told apart by a Ledger. The mark is computed from the stamped bills, so it is written after the
 * stamps.
 */
#include "database/procedures/purchasing/PurchaseInvoices.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <span>
#include <tuple>

namespace orvia::procedures {

namespace {

const QString InvoiceKind = QStringLiteral("TBA004");
// Linking an invoice asks for the first operation on InvoiceKind, unlinking it for the second.
constexpr int AppendHandle = 201;
constexpr int DeleteHandle = 204;

// The strings are spliced into SQL as they stand, so they have to come from the fixed list below;
// sourceOf turns the caller's table name into one of its entries.
struct InvoiceSource {
    const char* table;
    // The party of the source's group: its own columns, or a contract's external unit.
    const char* partyType;
    const char* party;
};

// The bills an invoice may be made for.
const InvoiceSource Sources[] = {
    {"TBC001", "SquareManTypeNo", "CAUnitNo"},
    {"TBC003", "SquareManTypeNo", "CAUnitNo"},
    {"TBC046", "'WLDW'", "ExteriorUnitNo"},
};

// The name is matched trimmed and without regard to case, so " tbc001 " finds TBC001. The
// reference points into the constant list and stays valid; a table outside the list throws.
const InvoiceSource& sourceOf(const QString& table)
{
    for (const InvoiceSource& s : Sources)
        if (table.trimmed().compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0) return s;
    throw EDatabaseError(QStringLiteral("不能为“%1”的单据开采购发票。").arg(table));
}

// Null, empty and blank text all mean "in no group". The blank test is needed because one source
// table keeps the number as text, where an unset number may be an empty string.
std::optional<int64_t> numberOf(const Variant& value)
{
    if (value.isNull() || value.isEmpty() || value.toString().trimmed().isEmpty()) return std::nullopt;
    return value.toInt64();
}

// Locks the source, finds or creates its group, stamps the invoice, then weighs the group. The
// stamp has to precede the weighing, since the balance sums the invoices that carry the number.
std::unique_ptr<db::Cursor> linkPurchaseInvoice(const ProcedureCall& call)
{
    requireHandleOnKind(call, InvoiceKind, AppendHandle);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString invoice = textParam(call, "@BlNo").trimmed(), sourceNo = textParam(call, "@SourceBlNo").trimmed();
    const InvoiceSource& source = sourceOf(textParam(call, "@SourceTable"));
    const QString table = QString::fromLatin1(source.table);
    if (!sql.scalar(QStringLiteral("SELECT BlNo FROM TBA004 WHERE BlNo = ?"), {Variant(invoice)}))
        throw EDatabaseError(QStringLiteral("采购发票“%1”不存在。").arg(invoice));
    // The source's row first: a second invoice for it waits until this save ends.
    if (sql.execute(QStringLiteral("UPDATE %1 SET BlNo = BlNo WHERE BlNo = ?").arg(table), {Variant(sourceNo)}) == 0)
        throw EDatabaseError(QStringLiteral("开票的来源单据“%1”不存在。").arg(sourceNo));
    // Read only after the locking update, so a save that had to wait finds the number the first
    // one stored instead of drawing another.
    auto row = sql.open(QStringLiteral("SELECT InvVerifyNo, ComNo, %1, %2 FROM %3 WHERE BlNo = ? ORDER BY ID")
                            .arg(QString::fromLatin1(source.partyType), QString::fromLatin1(source.party), table),
                        {Variant(sourceNo)});
    row->next();
    std::optional<int64_t> group = numberOf(row->value(0));
    if (!group) {
        // The source's first invoice: a new group of the source's company and party.
        group = drawCounter(call.connection(), QStringLiteral("inc|tba003"));
        // The header starts with mark 0, and markVerificationGroup sets the real one at the end.
        // Without a login or handler number the operator column stays null.
        sql.execute(QStringLiteral("INSERT INTO TBA003 (InvVerifyNo, OperationDt, BlDt, ComNo, SquareManTypeNo, CAUnitNo, RecManNo, "
                                   "BlStateMark) VALUES (?, GETDATE(), GETDATE(), ?, ?, ?, ?, 0)"),
                    {Variant(*group), row->value(1), row->value(2), row->value(3),
                     login && !login->handlerNo.isEmpty() ? Variant(login->handlerNo) : Variant::null()});
        // TBC003 keeps its number as text.
        const Variant stored = table == QLatin1String("TBC003") ? Variant(QString::number(*group)) : Variant(*group);
        // Stored on the source too, so that its next invoice joins this group rather than opening
        // a new one.
        sql.execute(QStringLiteral("UPDATE %1 SET InvVerifyNo = ? WHERE BlNo = ?").arg(table), {stored, Variant(sourceNo)});
    }
    // The row is kept open until here because the header insert above still reads the company and
    // party from it.
    row.reset();
    sql.execute(QStringLiteral("UPDATE TBA004 SET InvVerifyNo = ? WHERE BlNo = ?"), {Variant(*group), Variant(invoice)});
    // Only a contract has a ceiling. This invoice is already counted: a contract of 1000 with
    // invoices of 600 and now 500 gives -100 and the save fails, while exactly 1000 gives 0 and
    // passes.
    if (table == QLatin1String("TBC046") && verificationGroupBalance(sql, *group) < Currency())
        throw EDatabaseError(QStringLiteral("发票金额超出了合同金额！"));
    markVerificationGroup(sql, *group);
    call.setReturnValue(0);
    return nullptr;
}

// The tables of the bills a verification takes, by their kind, and how a bill of it is found.
struct VerifiedTable {
    // Several kinds may share one table, as TBC001 and TBC001_2 do; the kind then also selects the
    // row.
    const char* kind;
    const char* table;
    const char* keyWhere; // the bill by its kind and number: "?" for each
    // Has to agree with keyWhere: when true, stampBill binds the kind before the number, otherwise
    // the number alone.
    bool byKind;          // the kind is one of the values
    // Entries of the same table must agree on this, because releaseGroup uses just the first entry
    // it meets for a table.
    bool textNumber;      // the group's number kept as text
};

// A kind missing here cannot be verified, even if the view lists it. For TBA005 the ticked bill
// number is matched against StartNo, not BlNo.
const VerifiedTable InvoiceTables[] = {
    {"TBA004", "TBA004", "BlNo = ?", false, false},
    {"TBA005", "TBA005", "StartNo = ?", false, false},
    {"TBC001", "TBC001", "BlKindNo = ? AND BlNo = ?", true, false},
    {"TBC001_2", "TBC001", "BlKindNo = ? AND BlNo = ?", true, false},
    {"TBC003", "TBC003", "BlKindNo = ? AND BlNo = ?", true, true},
    {"TBC046_1", "TBC046", "BlKindNo = ? AND BlNo = ?", true, false},
    {"TBC046_2", "TBC046", "BlKindNo = ? AND BlNo = ?", true, false},
};

// Each kind has a table of its own here, so the number alone finds the bill.
const VerifiedTable RebateTables[] = {
    {"TBA006", "TBA006", "BlNo = ?", false, false},
    {"TBA022", "TBA022", "BlNo = ?", false, false},
};

// What a kind of verification writes: the bills it takes (listed by a view, stamped in their tables), its
// number's column, its headers and how a group is weighed.
struct Ledger {
    const char* rightsKind;
    const char* view;
    // The column has the same name in the view, the header and the bills' tables; the SQL built
    // from a ledger relies on that.
    const char* column;
    const char* header;
    const char* counter;
    // Selected right after the group's number when a bill is checked; bills of one group must
    // agree in all of these columns.
    const char* partyColumns;
    std::span<const VerifiedTable> tables;
    // The header's values of the group's first bill, then the header written with
    // (number, those values…, the operator).
    const char* firstBill;
    // Its placeholders have to match firstBill's columns in count and order, plus the number in
    // front and the operator behind: 1 + 4 + 1 = 6 for invoices, 1 + 2 + 1 = 4 for rebates.
    const char* insertHeader;
    // Called last by saveVerification, when both the stamps and the header exist.
    void (*mark)(ProcSql&, int64_t);
    // What else a bill must be to be taken (approved and active, say).
    const char* takeable = "";
};

// The group is complete when its debits equal its credits: jie of 300 against dai of 200 and 100
// gives 0 and mark 1, while any remainder of either sign gives mark 0.
void markRebateGroup(ProcSql& sql, int64_t group)
{
    auto balance = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(jie), 0) - COALESCE(SUM(dai), 0) FROM VBA024 WHERE RtnVerifyNo = ?"),
                              {Variant(group)});
    const bool complete = (balance ? balance->toCurrency() : Currency()) == Currency();
    sql.execute(QStringLiteral("UPDATE TBA024 SET BlStateMark = ? WHERE RtnVerifyNo = ?"), {Variant(complete ? 1 : 0), Variant(group)});
}

// Declared ahead so that the ledger below can hold its address.
void markInvoiceGroup(ProcSql& sql, int64_t group);

const Ledger InvoiceLedger{"TBA003", "VBC004_06", "InvVerifyNo", "TBA003", "inc|tba003", "ComNo, SquareManTypeNo, CAUnitNo", InvoiceTables,
                           "SELECT OperationDt, ComNo, SquareManTypeNo, CAUnitNo FROM VBC004_06 WHERE InvVerifyNo = ? ORDER BY BlKindNo, BlNo",
                           "INSERT INTO TBA003 (InvVerifyNo, BlDt, ComNo, SquareManTypeNo, CAUnitNo, RecManNo, OperationDt, BlStateMark) "
                           "VALUES (?, ?, ?, ?, ?, ?, GETDATE(), 0)",
                           markInvoiceGroup};
// The last text is appended to a WHERE clause, hence its leading " AND"; a bill it excludes is
// refused when the group is saved.
const Ledger RebateLedger{"TBA024", "VBA024", "RtnVerifyNo", "TBA024", "inc|tba024", "ComNo, CAUnitNo", RebateTables,
                          "SELECT ComNo, CAUnitNo FROM VBA024 WHERE RtnVerifyNo = ? ORDER BY BlKindNo, BlNo",
                          "INSERT INTO TBA024 (RtnVerifyNo, ComNo, CAUnitNo, RecManNo, RecDt, VerifyDt, BlStateMark) "
                          "VALUES (?, ?, ?, ?, GETDATE(), GETDATE(), 0)",
                          markRebateGroup, " AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active'"};

// The kind is compared with regard to case, unlike the table name in sourceOf. An unknown kind
// throws, so callers also use this as a check.
const VerifiedTable& verifiedTableOf(const Ledger& ledger, const QString& kind)
{
    for (const VerifiedTable& t : ledger.tables)
        if (kind.trimmed() == QLatin1String(t.kind)) return t;
    throw EDatabaseError(QStringLiteral("单据种类“%1”的单据不能核销。").arg(kind));
}

// No group becomes SQL null, and a number becomes text for a table that keeps it so; both setting
// and searching the column go through here to use the same form.
Variant groupValue(const VerifiedTable& t, const std::optional<int64_t>& group)
{
    if (!group) return Variant::null();
    return t.textNumber ? Variant(QString::number(*group)) : Variant(*group);
}

// For kind TBC003 the text becomes "UPDATE TBC003 SET InvVerifyNo = ? WHERE BlKindNo = ? AND BlNo
// = ?", bound in that order. Anything but exactly one changed row throws, so a vanished bill
// cannot drop out of the group silently.
void stampBill(ProcSql& sql, const Ledger& ledger, const QString& kind, const QString& billNo, const std::optional<int64_t>& group)
{
    const VerifiedTable& t = verifiedTableOf(ledger, kind);
    const QString text = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                             .arg(QString::fromLatin1(t.table), QString::fromLatin1(ledger.column), QString::fromLatin1(t.keyWhere));
    const int64_t changed = t.byKind ? sql.execute(text, {groupValue(t, group), Variant(kind), Variant(billNo)})
                                     : sql.execute(text, {groupValue(t, group), Variant(billNo)});
    if (changed != 1) throw EDatabaseError(QStringLiteral("单据“%1”不存在。").arg(billNo));
}

// Every bill of the group leaves it.
void releaseGroup(ProcSql& sql, const Ledger& ledger, int64_t group)
{
    // Tables already cleared: the update goes by group number and not by kind, so one pass frees
    // the bills of every kind in that table.
    QStringList done;
    for (const VerifiedTable& t : ledger.tables) {
        if (done.contains(QLatin1String(t.table))) continue;
        done << QString::fromLatin1(t.table);
        sql.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?").arg(QString::fromLatin1(t.table), QString::fromLatin1(ledger.column)),
                    {groupValue(t, group)});
    }
}

// The short form for unlinkPurchaseInvoice, which deals with invoice groups only.
void releaseGroup(ProcSql& sql, int64_t group) { releaseGroup(sql, InvoiceLedger, group); }

struct TickedBill {
    QString kind, no;
};

// "kind<TAB>number" a line.
std::vector<TickedBill> tickedBills(const QString& list)
{
    // An empty list is valid and gives no bills, which saveVerification reads as dissolving the
    // ticked group. A line without exactly two filled fields throws; trimming also drops a
    // carriage return at its end.
    std::vector<TickedBill> out;
    for (const QString& line : list.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split(u'\t');
        if (pair.size() != 2 || pair[0].trimmed().isEmpty() || pair[1].trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("勾选的单据“%1”无法识别。").arg(line.trimmed()));
        out.push_back({pair[0].trimmed(), pair[1].trimmed()});
    }
    return out;
}

// "12, 12,0" gives "12" and "0". Duplicates have to go because saveVerification decides by the
// count of groups.
QStringList groupNumbers(const QString& list)
{
    QStringList out;
    for (const QString& g : list.split(u',', Qt::SkipEmptyParts))
        if (!g.trimmed().isEmpty() && !out.contains(g.trimmed())) out << g.trimmed();
    return out;
}

// Text that is no integer, or one too large for 64 bits, throws instead of becoming 0.
int64_t groupNumber(const QString& text)
{
    bool ok = false;
    const int64_t n = text.toLongLong(&ok);
    if (!ok) throw EDatabaseError(QStringLiteral("核销号“%1”不是整数。").arg(text));
    return n;
}

// Creates, changes or dissolves one group. The ticked bills are all checked before the first write
// for them; then the number is drawn or the old stamps cleared, the bills stamped, a new header
// written and the mark set.
void saveVerification(const ProcedureCall& call, const Ledger& ledger)
{
    requireHandleOnKind(call, QString::fromLatin1(ledger.rightsKind), VerifyHandle);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString view = QString::fromLatin1(ledger.view), column = QString::fromLatin1(ledger.column), header = QString::fromLatin1(ledger.header);
    const QStringList groups = groupNumbers(textParam(call, "@Groups"));
    if (groups.isEmpty()) throw EDatabaseError(QStringLiteral("至少勾选一条主表记录"));
    // The bills of a party in no group show as group "0": besides it, one group at most is changed.
    if (groups.size() > (groups.contains(QStringLiteral("0")) ? 2 : 1)) throw EDatabaseError(TwoGroupsText);
    // Stays empty when only "0" is ticked, which means a new group is to be made.
    std::optional<int64_t> edited;
    for (const QString& g : groups)
        if (g != QLatin1String("0")) edited = groupNumber(g);
    // The group may be gone since the list was read; without this check bills would be stamped
    // with a number that has no header.
    if (edited && !sql.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(column, header), {Variant(*edited)}))
        throw EDatabaseError(QStringLiteral("核销“%1”不存在。").arg(*edited));
    const std::vector<TickedBill> bills = tickedBills(textParam(call, "@Bills"));
    if (!edited && bills.empty()) throw EDatabaseError(QStringLiteral("在新增核销记录时,至少勾选一条细表记录"));
    if (edited && bills.empty()) {
        // No bill left ticked: the group is dissolved.
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(header, column), {Variant(*edited)});
        // The bills are freed along with the header, so none keeps a number that leads nowhere.
        releaseGroup(sql, ledger, *edited);
        return;
    }
    // One company and one party, bills of no group or of the group changed.
    QString party;
    for (const TickedBill& b : bills) {
        // Called for its exception alone: a kind without a table is refused here rather than
        // halfway through the stamping.
        verifiedTableOf(ledger, b.kind);
        auto row = sql.open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE BlKindNo = ? AND BlNo = ?%4")
                                .arg(column, QString::fromLatin1(ledger.partyColumns), view, QString::fromLatin1(ledger.takeable)),
                            {Variant(b.kind), Variant(b.no)});
        if (!row->next()) throw EDatabaseError(QStringLiteral("单据“%1”不能核销。").arg(b.no));
        QString own;
        // The separator keeps the columns apart: "1" and "23" give "1|23|", "12" and "3" give
        // "12|3|". It also means the text is never empty, so an empty party can only mean the
        // first bill.
        for (int i = 1; i < row->columnCount(); ++i) own += row->getString(i).trimmed() + u'|';
        if (party.isEmpty()) party = own;
        else if (own != party) throw EDatabaseError(QStringLiteral("一个核销只能有一个公司和一个结算人的单据！"));
        // Null and 0 both count as being in no group. A bill with another number is accepted only
        // if that is the group being changed.
        const int64_t in = row->isNull(0) ? 0 : row->getInt64(0);
        if (in != 0 && (!edited || in != *edited))
            throw EDatabaseError(QStringLiteral("单据“%1”已在核销“%2”中。").arg(b.no).arg(in));
    }
    // A number is drawn only once every bill has passed, so a refused selection uses none up.
    const int64_t group = edited ? *edited : drawCounter(call.connection(), QString::fromLatin1(ledger.counter));
    // Must come before the stamping, or it would wipe the new stamps. If group 7 holds A and B and
    // now A and C are ticked, all are cleared, A and C get 7 and B ends up free.
    if (edited) releaseGroup(sql, ledger, group);
    for (const TickedBill& b : bills) stampBill(sql, ledger, b.kind, b.no, group);
    if (!edited) {
        // The header of the group's first bill as the list gives it.
        auto first = sql.open(QString::fromLatin1(ledger.firstBill), {Variant(group)});
        // The query looks bills up by the new number, so it finds a row only because they were
        // stamped just above.
        first->next();
        std::vector<Variant> values{Variant(group)};
        for (int i = 0; i < first->columnCount(); ++i) values.push_back(first->value(i));
        // Its values have been copied by now, so the cursor can be closed before the insert runs.
        first.reset();
        values.push_back(login && !login->handlerNo.isEmpty() ? Variant(login->handlerNo) : Variant::null());
        sql.execute(QString::fromLatin1(ledger.insertHeader), std::span<const Variant>(values));
    }
    ledger.mark(sql, group);
}

// Dissolves each ticked group, header and stamps alike. The "0" of ungrouped bills is skipped, an
// empty list does nothing, and a number without a header raises no error.
void cancelVerifications(const ProcedureCall& call, const Ledger& ledger)
{
    requireHandleOnKind(call, QString::fromLatin1(ledger.rightsKind), CancelVerifyHandle);
    ProcSql sql(call.connection());
    for (const QString& g : groupNumbers(textParam(call, "@Groups"))) {
        if (g == QLatin1String("0")) continue;
        const int64_t group = groupNumber(g);
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(ledger.header), QString::fromLatin1(ledger.column)),
                    {Variant(group)});
        releaseGroup(sql, ledger, group);
    }
}

// Wraps the shared work as a registrable body. The ledger is captured by reference, so it has to
// outlive the registry's use of it; the two constants above do.
ProcedureBody verificationWriting(void (*work)(const ProcedureCall&, const Ledger&), const Ledger& ledger)
{
    return [work, &ledger](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
        work(call, ledger);
        call.setReturnValue(0);
        return nullptr;
    };
}

std::unique_ptr<db::Cursor> unlinkPurchaseInvoice(const ProcedureCall& call)
{
    requireHandleOnKind(call, InvoiceKind, DeleteHandle);
    ProcSql sql(call.connection());
    const QString invoice = textParam(call, "@BlNo").trimmed();
    // Two different answers: no value means no such invoice and throws, while a null number means
    // it is in no group and there is nothing to undo.
    auto own = sql.scalar(QStringLiteral("SELECT InvVerifyNo FROM TBA004 WHERE BlNo = ?"), {Variant(invoice)});
    if (!own) throw EDatabaseError(QStringLiteral("采购发票“%1”不存在。").arg(invoice));
    const std::optional<int64_t> group = numberOf(*own);
    if (!group) {
        call.setReturnValue(0);
        return nullptr;
    }
    // Cleared before the search below, which then finds only the other invoices of the group.
    sql.execute(QStringLiteral("UPDATE TBA004 SET InvVerifyNo = NULL WHERE BlNo = ?"), {Variant(invoice)});
    // The last invoice of its group takes the group with it; else the rest is weighed again.
    if (sql.scalar(QStringLiteral("SELECT BlNo FROM TBA004 WHERE InvVerifyNo = ?"), {Variant(*group)})) {
        markVerificationGroup(sql, *group);
    } else {
        // With no invoice left, the source bills give up the number too, so the next invoice for
        // one of them starts a new group.
        releaseGroup(sql, *group);
        sql.execute(QStringLiteral("DELETE FROM TBA003 WHERE InvVerifyNo = ?"), {Variant(*group)});
    }
    call.setReturnValue(0);
    return nullptr;
}

const QString HandoverKind = QStringLiteral("TBA018");

// The hand-over's invoices: every link of the bill undone, then the chosen invoices that are free or the
// bill's and of its company take it; fewer than chosen fail the save.
std::unique_ptr<db::Cursor> setHandoverInvoices(const ProcedureCall& call)
{
    requireRightOnKind(call, HandoverKind);
    ProcSql sql(call.connection());
    const QString bill = textParam(call, "@HandInBN").trimmed();
    // Its absence is judged only when invoices are chosen, so an empty list can free the invoices
    // even if the hand-over's own row is gone.
    auto company = sql.scalar(QStringLiteral("SELECT ComNo FROM TBA018 WHERE HandInBN = ?"), {Variant(bill)});
    // Undone first so that the link below may insist on HandInBN being null and still accept
    // invoices this bill held before.
    sql.execute(QStringLiteral("UPDATE TBA004 SET HandInBN = NULL WHERE HandInBN = ?"), {Variant(bill)});
    QStringList invoices;
    // Each number is kept once, since the count is compared with the rows changed, and a repeated
    // number would change its row only once.
    for (const QString& no : textParam(call, "@BlNos").split(u',', Qt::SkipEmptyParts))
        if (!no.trimmed().isEmpty() && !invoices.contains(no.trimmed())) invoices << no.trimmed();
    if (invoices.isEmpty()) {
        call.setReturnValue(0);
        return nullptr;
    }
    if (!company) throw EDatabaseError(QStringLiteral("采购发票交接单“%1”不存在。").arg(bill));
    // Bound in the order of the text: the bill, its company, then one value per mark, so three
    // invoices make five values.
    std::vector<Variant> args{Variant(bill), *company};
    QStringList marks;
    for (const QString& no : invoices) {
        marks << QStringLiteral("?");
        args.push_back(Variant(no));
    }
    const int64_t linked = sql.execute(QStringLiteral("UPDATE TBA004 SET HandInBN = ? WHERE HandInBN IS NULL AND ComNo = ? AND BlNo IN (%1)")
                                           .arg(marks.join(u',')),
                                       std::span<const Variant>(args));
    // Three chosen with one held by another hand-over link just two rows, and the exception fails
    // the save instead of leaving it partly done.
    if (linked != invoices.size())
        throw EDatabaseError(QStringLiteral("所选的采购发票中有已被其他交接单交接或不属于本公司的发票，请重新筛选！"));
    call.setReturnValue(0);
    return nullptr;
}

std::unique_ptr<db::Cursor> receiveInvoiceHandover(const ProcedureCall& call)
{
    const bool receive = intParam(call, "@Receive") != 0;
    // The right depends on the direction, which is why @Receive is read before anything is
    // checked.
    requireHandleOnKind(call, HandoverKind, receive ? ReceiveHandle : CancelReceiveHandle);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString bill = textParam(call, "@HandInBN").trimmed();
    auto row = sql.open(QStringLiteral("SELECT HandoverManNo, ReceiveManNo FROM TBA018 WHERE HandInBN = ?"), {Variant(bill)});
    if (!row->next()) throw EDatabaseError(QStringLiteral("采购发票交接单“%1”不存在。").arg(bill));
    const QString handedBy = row->getString(0).trimmed();
    // A blank receiver counts as not received, the same as null.
    const bool received = !row->isNull(1) && !row->getString(1).trimmed().isEmpty();
    row.reset();
    if (receive) {
        if (received) throw EDatabaseError(QStringLiteral("该交接单已接收！"));
        const QString me = login ? login->handlerNo.trimmed() : QString();
        // Both numbers are trimmed before they are compared, so padding in the column cannot hide
        // a match.
        if (!me.isEmpty() && me == handedBy) throw EDatabaseError(QStringLiteral("移交人和接收人不能为同一个人！"));
        // The receiver is who is logged in, on the server's day.
        sql.execute(QStringLiteral("UPDATE TBA018 SET ReceiveManNo = ?, ReceiveDt = ? WHERE HandInBN = ?"),
                    {me.isEmpty() ? Variant::null() : Variant(me), Variant(DateTime::fromQDate(BusinessClock::currentDate())), Variant(bill)});
    } else {
        // Taking back needs an existing receipt; it clears receiver and day together, after which
        // the bill can be received again.
        if (!received) throw EDatabaseError(QStringLiteral("该交接单尚未接收！"));
        sql.execute(QStringLiteral("UPDATE TBA018 SET ReceiveManNo = NULL, ReceiveDt = NULL WHERE HandInBN = ?"), {Variant(bill)});
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// A contract decides the way of counting: 1000 with 400 invoiced leaves 600. Otherwise the view's
// debits less its credits count, and a group without rows comes to 0. A negative result for a
// contract means it is invoiced beyond its amount.
Currency verificationGroupBalance(ProcSql& sql, int64_t verifyNo)
{
    const Variant n(verifyNo);
    if (auto contract = sql.open(QStringLiteral("SELECT COALESCE(ContractSum, 0) FROM TBC046 WHERE InvVerifyNo = ?"), {n});
        contract->next()) {
        const Currency sum = contract->getCurrency(0);
        // Closed before the next query is run on the same connection.
        contract.reset();
        auto invoiced = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(InvSum), 0) FROM TBA004 WHERE InvVerifyNo = ?"), {n});
        return sum - (invoiced ? invoiced->toCurrency() : Currency());
    }
    auto balance = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(jie), 0) - COALESCE(SUM(dai), 0) FROM VBC004_06 WHERE InvVerifyNo = ?"),
                              {n});
    return balance ? balance->toCurrency() : Currency();
}

void markVerificationGroup(ProcSql& sql, int64_t verifyNo)
{
    // Compared exactly, without a tolerance, as the amounts are Currency; a balance above or below
    // nil leaves the group open.
    const bool complete = verificationGroupBalance(sql, verifyNo) == Currency();
    sql.execute(QStringLiteral("UPDATE TBA003 SET BlStateMark = ? WHERE InvVerifyNo = ?"), {Variant(complete ? 1 : 0), Variant(verifyNo)});
}

namespace {

// The body of the function declared above; the ledger reaches the shared marking through it.
void markInvoiceGroup(ProcSql& sql, int64_t group) { markVerificationGroup(sql, group); }

} // namespace

std::vector<ProcedureDefinition> purchaseInvoiceProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("LinkPurchaseInvoice"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@SourceTable", ftString, 30), input("@SourceBlNo", ftString, 30)},
                   linkPurchaseInvoice});
    out.push_back({QStringLiteral("SetHandoverInvoices"), {returnValue(), input("@HandInBN", ftString, 30), input("@BlNos", ftString, 100000)},
                   setHandoverInvoices});
    out.push_back({QStringLiteral("ReceiveInvoiceHandover"), {returnValue(), input("@HandInBN", ftString, 30), input("@Receive", ftInteger)},
                   receiveInvoiceHandover});
    out.push_back({QStringLiteral("UnlinkPurchaseInvoice"), {returnValue(), input("@BlNo", ftString, 30)}, unlinkPurchaseInvoice});
    // The ledgers go in as pointers, so each body refers to the lasting constant and not to a copy
    // that ends with the loop.
    for (const auto& [save, cancel, ledger] : {std::tuple{"SaveInvoiceVerification", "CancelInvoiceVerifications", &InvoiceLedger},
                                               {"SaveRebateVerification", "CancelRebateVerifications", &RebateLedger}}) {
        out.push_back({QString::fromLatin1(save), {returnValue(), input("@Groups", ftString, 4000), input("@Bills", ftString, 1000000)},
                       verificationWriting(saveVerification, *ledger)});
        out.push_back({QString::fromLatin1(cancel), {returnValue(), input("@Groups", ftString, 4000)},
                       verificationWriting(cancelVerifications, *ledger)});
    }
    return out;
}

} // namespace orvia::procedures
