/*
 * Keeps the invoice rows of a book in step with the number range in its header, and sends changes
 * of state to a stored procedure. The before-post hooks call the server checks first and then
 * rewrite the detail rows through GenerateInvoices. The state queries walk a clone of the detail
 * rows, and the log-out and void operations look at the loaded rows first and return silently when
 * there is nothing to act on.
 */
#include "modules/sales/invoices/TTBB003InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>
#include <set>
#include <vector>

namespace orvia::modules::sales {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTBB003InputRule::TTBB003InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

TDataSet& TTBB003InputRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TDataSet* TTBB003InputRule::invoices() const
{
    const TDatasetInfo* info = GetDatasetInfo(DatasetKind::Detail);
    return info ? info->DataSet : nullptr;
}

bool TTBB003InputRule::anyInState(const char* state) const
{
    TDataSet* rows = invoices();
    if (!rows || !rows->Active()) return false;
    TDataSet copy;
    // The clone has a cursor of its own, so the walk leaves the detail's current row in place;
    // BlankOut and UnBlankOut act on that row.
    copy.Clone(*rows);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (copy.FieldByName(field("InvStateNo")).AsString().trimmed() == QLatin1String(state)) return true;
    return false;
}

bool TTBB003InputRule::HasBlankInvoice() const { return anyInState("WY"); }
bool TTBB003InputRule::HasLogoutInvoice() const { return anyInState("ZX"); }

bool TTBB003InputRule::AllInvoicesBlank() const
{
    TDataSet* rows = invoices();
    if (!rows || !rows->Active()) return true;
    TDataSet copy;
    copy.Clone(*rows);
    // Without this test an open detail with no rows would fall through the loop and count as all
    // blank.
    if (copy.IsEmpty()) return false;
    for (copy.First(); !copy.Eof(); copy.Next())
        if (copy.FieldByName(field("InvStateNo")).AsString().trimmed() != u"WY") return false;
    return true;
}

// Example: a book of 101 to 105 changed to start at 103 with 5 pages ends at 107. Rows 101 and 102
// are deleted, 103 to 105 stay with their state, 106 and 107 are appended as RowNo 4 and 5, and
// the last pass moves 103 to 105 from RowNo 3 to 5 up to 1 to 3.
void TTBB003InputRule::GenerateInvoices(TDataSet& invoices, const Variant& book, int startNo, int pages)
{
    const int last = startNo + pages - 1;
    std::set<int> present;
    int mark = 0;
    // Numbers the range no longer covers go; those it still covers stay as they are.
    std::vector<int> gone;
    // The walk only collects numbers; deleting here would move the cursor while Next is still
    // stepping through the rows.
    for (invoices.First(); !invoices.Eof(); invoices.Next()) {
        const int no = invoices.FieldByName(field("InvNo")).AsInteger();
        if (no < startNo || no > last) gone.push_back(no);
        else present.insert(no);
        // The highest mark is taken over all rows, those about to be deleted included, so an
        // appended row does not reuse a mark seen here.
        mark = std::max(mark, invoices.FieldByName(field("RowMark")).AsInteger());
    }
    // A book's thousands of rows are made without showing each.
    invoices.DisableControls();
    // The destructor turns the controls back on even when a delete or post below throws.
    struct Shown {
        TDataSet& rows;
        ~Shown() { rows.EnableControls(); }
    } shown{invoices};
    for (const int no : gone)
        if (invoices.Locate(field("InvNo"), Variant(no))) invoices.Delete();
    // Rows numbered in the order of their invoice numbers: a new row takes its number as it is made.
    for (int no = startNo; no <= last; ++no) {
        if (present.count(no)) continue;
        invoices.Append();
        invoices.FieldByName(field("InvBookNo")).SetValue(book);
        invoices.FieldByName(field("InvNo")).SetValue(Variant(no));
        invoices.FieldByName(field("InvStateNo")).SetValue(QStringLiteral("WY"));
        invoices.FieldByName(field("RowMark")).SetValue(Variant(++mark));
        invoices.FieldByName(field("RowNo")).SetValue(Variant(no - startNo + 1));
        invoices.Post();
    }
    // Rows that were kept still carry the position they had in the old range, and perhaps an old
    // book number, so a second pass brings both up to date.
    std::map<int, int> rowOf;
    int row = 0;
    for (int no = startNo; no <= last; ++no) rowOf[no] = ++row;
    for (invoices.First(); !invoices.Eof(); invoices.Next()) {
        const int wanted = rowOf[invoices.FieldByName(field("InvNo")).AsInteger()];
        // Rows that are already right are passed over, so they are not edited and posted for
        // nothing.
        if (invoices.FieldByName(field("RowNo")).AsInteger() == wanted && invoices.FieldByName(field("InvBookNo")).Value() == book) continue;
        invoices.Edit();
        invoices.FieldByName(field("RowNo")).SetValue(Variant(wanted));
        invoices.FieldByName(field("InvBookNo")).SetValue(book);
        invoices.Post();
    }
}

void TTBB003InputRule::BeforeSave()
{
    // A book being deleted may have an incomplete header, so the field checks apply to the other
    // save modes. The base step comes last and is not reached when a check throws.
    if (SaveMode != SaveModes::Delete) {
        checks::CheckRequiredFields(master(), QStringLiteral("Start1Dt,ComNo,InvTypeNo,StartNo,InvPages,ReceiveDeptNo,ReceiveManNo,BlDt"));
        if (master().FieldByName(field("InvPages")).AsInteger() <= 0) throw Exception(QStringLiteral("发票份数必须大于0！"));
    }
    TDescribedRule::BeforeSave();
}

// StartNo and InvPages go over as field values and not through AsInteger, so an empty field is not
// passed off as 0.
void TTBB003InputRule::queueRangeCheck()
{
    TDataSet& book = master();
    bills::callProcedure(*Connection(), QStringLiteral("CheckInvoiceRange;1"),
                         {{QStringLiteral("@InvBookNo"), Variant(book.FieldByName(field("InvBookNo")).AsString().trimmed())},
                          {QStringLiteral("@StartNo"), book.FieldByName(field("StartNo")).Value()},
                          {QStringLiteral("@InvPages"), book.FieldByName(field("InvPages")).Value()}});
}

void TTBB003InputRule::QueueNotTaken(TADOConnection& connection, const QString& kind, const QString& number, const char* mode)
{
    bills::callProcedure(connection, QStringLiteral("CheckBillNotTaken;1"),
                         {{QStringLiteral("@BlKindNo"), Variant(kind)},
                          {QStringLiteral("@BlNo"), Variant(number.trimmed())},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}});
}

// The book number is read after the base step, so the rows carry whatever number the header holds
// by then. Rows are made only when both ends of the range can be worked out, that is, with StartNo
// and InvPages filled.
void TTBB003InputRule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    queueRangeCheck();
    TDataSet& book = master();
    if (TDataSet* rows = invoices(); rows && !book.FieldByName(field("StartNo")).IsNull() && !book.FieldByName(field("InvPages")).IsNull())
        GenerateInvoices(*rows, book.FieldByName(field("InvBookNo")).Value(), book.FieldByName(field("StartNo")).AsInteger(),
                         book.FieldByName(field("InvPages")).AsInteger());
}

void TTBB003InputRule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // Only a book whose invoices are all unused changes, whatever this form loaded.
    QueueNotTaken(*Connection(), BlKindNo(), master().FieldByName(field("InvBookNo")).AsString(), "MODIFY");
    queueRangeCheck();
    TDataSet& book = master();
    const TField& start = book.FieldByName(field("StartNo"));
    const TField& pages = book.FieldByName(field("InvPages"));
    // An edit of other header fields leaves both values equal to their old ones, and the invoice
    // rows are then not touched.
    if (start.Value() == start.OldValue() && pages.Value() == pages.OldValue()) return;
    if (TDataSet* rows = invoices())
        GenerateInvoices(*rows, book.FieldByName(field("InvBookNo")).Value(), start.AsInteger(), pages.AsInteger());
}

void TTBB003InputRule::BeforeDeleteBill()
{
    // Called ahead of the base step, so the check stands before whatever that step adds.
    QueueNotTaken(*Connection(), BlKindNo(), master().FieldByName(field("InvBookNo")).AsString(), "DELETE");
    TDescribedRule::BeforeDeleteBill();
}

// One procedure serves four actions: LOGOUT and UNLOGOUT name the book and leave the invoice
// empty, VOID and UNVOID name the invoice and leave the book empty.
void TTBB003InputRule::act(const char* action, const Variant& book, const Variant& invoice)
{
    bills::callProcedure(*Connection(), QStringLiteral("SalesInvoiceAction;1"),
                         {{QStringLiteral("@Action"), Variant(QString::fromLatin1(action))},
                          {QStringLiteral("@InvBookNo"), book},
                          {QStringLiteral("@InvNo"), invoice}});
}

void TTBB003InputRule::LogOut()
{
    // HasBlankInvoice is also false while the detail is closed, so the book's rows must be loaded
    // for this to do anything.
    if (!master().FieldByName(field("LogoutDt")).IsNull() || !HasBlankInvoice()) return;
    act("LOGOUT", master().FieldByName(field("InvBookNo")).Value(), Variant());
}

void TTBB003InputRule::UnLogOut()
{
    if (master().FieldByName(field("LogoutDt")).IsNull() || !HasLogoutInvoice()) return;
    act("UNLOGOUT", master().FieldByName(field("InvBookNo")).Value(), Variant());
}

void TTBB003InputRule::BlankOut()
{
    TDataSet* rows = invoices();
    if (!rows || !rows->Active() || rows->IsEmpty()) return;
    const QString state = rows->FieldByName(field("InvStateNo")).AsString().trimmed();
    // Used ("YY") and blank ("WY") invoices can be voided; one already void ("ZF") or logged out
    // ("ZX") is left alone without a message.
    if (state != u"YY" && state != u"WY") return;
    try {
        act("VOID", Variant(), rows->FieldByName(field("InvNo")).Value());
    } catch (const std::exception& e) {
        // Only this operation puts a prefix before the server's message; the other three let the
        // exception through as raised.
        throw Exception(QStringLiteral("写入数据库错误：") + QString::fromUtf8(e.what()));
    }
}

void TTBB003InputRule::UnBlankOut()
{
    TDataSet* rows = invoices();
    if (!rows || !rows->Active() || rows->IsEmpty() || rows->FieldByName(field("InvStateNo")).AsString().trimmed() != u"ZF") return;
    act("UNVOID", Variant(), rows->FieldByName(field("InvNo")).Value());
}

} // namespace orvia::modules::sales
