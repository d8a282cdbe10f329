/*
 * Checks a bill before it is saved and decides whether a shown bill is locked. The save checks
 * throw EDatabaseError with the user's message at the first broken rule, so a normal return means
 * no objection. They walk clones of the detail, after Check has posted a pending edit, instead of
 * the detail the form shows. The lock test returns a bool instead of throwing, and its state comes
 * from IsBillReadOnly, which stores the two datasets CheckPostedAndClosed reads. Both sides share
 * closedMonth for the company's last closing.
 */
#include "framework/forms/TCheckFields.h"

#include "framework/forms/NameList.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace orvia {

namespace {

QStringList names(const QString& list) { return SplitNameList(list); }

// Only text types can be empty without being null: a number 0 counts as filled in. Text is not
// trimmed here, so a single space also counts as a value.
bool isEmptyValue(const TField& f)
{
    if (f.IsNull()) return true;
    const TFieldType t = f.DataType();
    const bool text = t == ftString || t == ftWideString || t == ftMemo || t == ftFixedChar;
    return text && f.AsString().isEmpty();
}

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

QString required(const TField& f) { return QStringLiteral("属性“%1”，不能为空。").arg(f.DisplayLabel()); }

} // namespace

// Without a connection of its own the object borrows the data module's, if an instance exists. The
// datasets are kept as plain pointers and must outlive this object.
TCheckFields::TCheckFields(TDataSet* master, const QString& sourceBillNo, TDataSet* detail, TADOConnection* connection)
    : m_master(master), m_detail(detail), m_sourceBillNo(sourceBillNo), m_connection(connection)
{
    if (!m_connection)
        if (TvqDM* dm = TvqDM::Instance()) m_connection = &dm->DBConn;
}

void TCheckFields::Check()
{
    // A delete stores no field values, so there is nothing to validate.
    if (WriteMode == 2) return;
    if (m_master)
        for (const QString& n : names(RequiredMasterFields))
            if (const TField& f = m_master->FieldByName(n); isEmptyValue(f)) refuse(required(f));
    if (!m_detail) return;
    // The row still being edited is posted first, so that the clone below holds the values just
    // typed and their row status.
    if (m_detail->State() == dsEdit || m_detail->State() == dsInsert) m_detail->Post();
    // An empty detail is refused only when master fields are required; a rule that lists none
    // accepts a bill without rows.
    if (!RequiredMasterFields.trimmed().isEmpty() && m_detail->IsEmpty()) refuse(QStringLiteral("明细记录不能为空。"));
    TDataSet rows;
    rows.Clone(*m_detail);
    bool positive = true;
    // The first row's kind stands for the whole bill. For the two kinds named here zero and
    // negative quantities are allowed; without a kind field the positive test stays on.
    if (const TField* kind = rows.FindField(KindField); kind && !rows.IsEmpty()) {
        rows.First();
        const QString k = kind->AsString().trimmed().toUpper();
        positive = k != u"TBC003_4" && k != u"TBB001";
    }
    const QStringList requiredDetail = names(RequiredDetailFields);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Only rows this save will insert or update are tested. A stored, untouched row is not
        // held against the user, even if it would fail a rule now.
        const RowStatus status = rows.RecordStatus();
        if (status != RowStatus::New && status != RowStatus::Modified) continue;
        // The messages name the shown fields' labels.
        for (const QString& n : requiredDetail)
            if (isEmptyValue(rows.FieldByName(n))) refuse(required(m_detail->FieldByName(n)));
        // A null quantity is refused like zero, while a dataset without the quantity field skips
        // the test.
        if (const TField* q = rows.FindField(QuantityField); positive && q && (q->IsNull() || q->AsCurrency() <= Currency()))
            refuse(QStringLiteral("属性“%1”，必须大于零。").arg(m_detail->FieldByName(QuantityField).DisplayLabel()));
        // The rate is a fraction: 0.13 passes and exactly 1 still passes, but 13 typed for 13
        // percent is refused. An empty TaxRateField switches the test off.
        if (const TField* tax = TaxRateField.isEmpty() ? nullptr : rows.FindField(TaxRateField);
            tax && !tax->IsNull() && tax->AsCurrency() > Currency::fromInt(1))
            refuse(QStringLiteral("存在税率超过1.0的从表记录，请重新输入 ！"));
    }
    if (!SourceTable.isEmpty() && !m_sourceBillNo.isEmpty()) checkSourceQuantity(rows);
}

// Tests each changed row against its source row: new quantity minus old quantity plus what was
// already carried must not exceed the source quantity. With 100 in the source, 60 carried and an
// old quantity of 20, a new 60 gives 60 - 20 + 60 = 100 and passes; 61 gives 101 and is refused.
void TCheckFields::checkSourceQuantity(TDataSet& detail)
{
    TADODataSet source;
    source.SetConnection(m_connection);
    // Table and column names cannot be bound as SQL parameters, so they go through
    // bills::identifier; the bill number is a value and is bound.
    source.SetCommandText(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 = :SourceBill")
                              .arg(bills::identifier(SourceKeyField), bills::identifier(SourceRowField),
                                   bills::identifier(SourceNumField), bills::identifier(SourceAddupField),
                                   bills::identifier(SourceTable)));
    source.Parameters().ParamByName(QStringLiteral("SourceBill")).SetValue(m_sourceBillNo);
    source.Open();
    for (detail.First(); !detail.Eof(); detail.Next()) {
        const RowStatus status = detail.RecordStatus();
        if (status != RowStatus::New && status != RowStatus::Modified) continue;
        const TField* bill = detail.FindField(SourceBillField);
        if (!bill || bill->IsNull()) continue;
        const TField& link = detail.FieldByName(SourceRowLinkField);
        // A row whose link matches no row of the source bill is not measured, as is one without a
        // source bill.
        if (!source.Locate(SourceRowField, link.Value())) continue;
        const TField& q = detail.FieldByName(QuantityField);
        // The carried total already includes a stored row's old quantity, so that part is taken
        // off before the new one is added. A new row is not in the total yet and takes off
        // nothing.
        const Currency old = status == RowStatus::New || q.OldValue().isNull() || q.OldValue().isEmpty()
                                 ? Currency()
                                 : q.OldValue().toCurrency();
        const TField& addup = source.FieldByName(SourceAddupField);
        const Currency carried = addup.IsNull() ? Currency() : addup.AsCurrency();
        if (q.AsCurrency() - old + carried > source.FieldByName(SourceNumField).AsCurrency()) refuse(QStringLiteral("数量超出了。"));
    }
}

// Each listed field is looked up by itself, not as part of a combined key. The search runs on a
// clone, as Locate moves the cursor.
void TCheckFields::CheckRepeatFields(const QString& fieldList, TDataSet& dataSet, TDataSet& lookup)
{
    if (!dataSet.Active()) return;
    for (const QString& n : names(fieldList)) {
        const TField& f = dataSet.FieldByName(n);
        // An unchanged value is passed over, since a stored record could otherwise find its own
        // value in the lookup and be refused as a duplicate.
        if (f.OldValue() == f.Value()) continue;
        TDataSet view;
        view.Clone(lookup);
        if (view.Locate(n, f.Value())) refuse(QStringLiteral("字段\"%1\"重复！").arg(f.DisplayLabel()));
    }
}

void TCheckFields::CheckOpeningDate(TDataSet& master)
{
    TADODataSet company;
    company.SetConnection(m_connection);
    company.SetCommandText(QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = :ComNo"));
    company.Parameters().ParamByName(QStringLiteral("ComNo")).SetValue(master.FieldByName(QStringLiteral("ComNo")).AsString());
    company.Open();
    // A company without a record or without an opening date sets no limit.
    if (company.IsEmpty() || company.Fields(0).IsNull()) return;
    // The comparison is strict, so a bill dated exactly at the opening date passes.
    if (company.Fields(0).AsDateTime() > master.FieldByName(QStringLiteral("OperationDt")).AsDateTime())
        refuse(QStringLiteral("业务日期不能小于开账日期！！！"));
}

// Tests that quantity given back to the grand source still fits there. With a grand quantity of
// 100 and 95 carried, lowering a row from 10 to 5 gives back 5 and reaches 100, which passes;
// lowering it to 4 gives 101 and is refused.
void TCheckFields::CheckShiftNum(int writeMode)
{
    if (writeMode == 0 || !m_master || !m_detail || GrandSourceTable.isEmpty() || SourceTable.isEmpty()) return;
    // The grand-source rows the source bill's rows were carried from, each with the source row's mark.
    TADODataSet grand;
    grand.SetConnection(m_connection);
    // The detail links to rows of the source bill, not of the grand source, so the join adds the
    // source row's mark to each grand row. It needs the alias CorRowMark because G.* already
    // brings a RowMark of its own.
    grand.SetCommandText(QStringLiteral("SELECT G.*, S.RowMark AS CorRowMark FROM %1 G INNER JOIN %2 S "
                                        "ON S.ShiftToBlKindNo = G.BlKindNo AND S.%3 = G.BlNo AND S.ShiftToBlRowMark = G.RowMark "
                                        "WHERE S.BlNo = :SourceBill")
                             .arg(bills::identifier(GrandSourceTable), bills::identifier(SourceTable),
                                  bills::identifier(ShiftToBNField)));
    grand.Parameters().ParamByName(QStringLiteral("SourceBill")).SetValue(m_master->FieldByName(ShiftToBNField).AsString());
    grand.Open();
    TDataSet rows;
    rows.Clone(*m_detail);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField& q = rows.FieldByName(QStringLiteral("Num"));
        const Currency now = q.IsNull() ? Currency() : q.AsCurrency();
        const Variant oldValue = q.OldValue();
        // A row without an old value takes its present quantity as the old one, so outside a
        // delete it gives back 0.
        const Currency before = oldValue.isNull() || oldValue.isEmpty() ? now : oldValue.toCurrency();
        const Currency givenBack = writeMode == 2 ? now : before - now;
        if (!grand.Locate(QStringLiteral("CorRowMark"), rows.FieldByName(SourceRowLinkField).Value())) continue;
        const TField& addup = grand.FieldByName(GrandAddupField);
        const Currency carried = addup.IsNull() ? Currency() : addup.AsCurrency();
        if (carried + givenBack > grand.FieldByName(GrandNumField).AsCurrency()) refuse(QStringLiteral("数量超出了。"));
    }
}

// The datasets are stored before the empty test, so a later CheckPostedAndClosed works on the bill
// last shown. canModify is asked first, and its refusal saves the lock queries. It must hold a
// callable, because calling an empty std::function throws.
bool TCheckFields::IsBillReadOnly(TDataSet* master, TDataSet* detail, const std::function<bool()>& canModify)
{
    if (!master || !master->Active()) return false;
    m_shownMaster = master;
    m_shownDetail = detail;
    if (master->IsEmpty()) return false;
    return !(canModify() && !CheckPostedAndClosed());
}

// The order text is joined into the SQL as it stands, so callers pass fixed literals, never input.
bool TCheckFields::closedMonth(TDataSet& master, const QString& order, bool* found)
{
    // The newest closing of the master's company (by the order given).
    TADODataSet closing;
    closing.SetConnection(m_connection);
    closing.SetCommandText(QStringLiteral("SELECT TOP 1 YearFen, MonthFen FROM TCC004 WHERE ComNo = :ComNo AND "
                                          "OperationCheckoutState = 1 ORDER BY ") + order);
    closing.Parameters().ParamByName(QStringLiteral("ComNo")).SetValue(master.FieldByName(QStringLiteral("ComNo")).AsString());
    closing.Open();
    // Tells a company that has never closed a month from one whose date lies in an open month;
    // both return false.
    if (found) *found = !closing.IsEmpty();
    if (closing.IsEmpty()) return false;
    const QDate day = master.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date();
    const int year = closing.Fields(0).AsInteger(), month = closing.Fields(1).AsInteger();
    // Everything up to the end of the closed month counts as closed. With a closing for March
    // 2024, 31 March 2024 and all of 2023 are closed, and 1 April 2024 is open.
    return day.year() < year || (day.year() == year && month >= day.month());
}

// Runs from the pool entry and account records through the closed month to the quantities in the
// rows, and stops at the first lock found. The kind comes from the detail's current row; without
// one the bill counts as unlocked.
bool TCheckFields::CheckPostedAndClosed()
{
    TDataSet* detail = m_shownDetail;
    if (!detail || !detail->Active() || !m_shownMaster) return false;
    const TField* kindField = detail->FindField(QStringLiteral("BlKindNo"));
    if (!kindField || kindField->IsNull()) return false;
    const QString k = kindField->AsString().trimmed().toUpper();
    const QString billNo = detail->FieldByName(QStringLiteral("BlNo")).AsString();
    auto among = [&k](std::initializer_list<const char*> kinds) {
        for (const char* kind : kinds)
            if (k == QLatin1String(kind)) return true;
        return false;
    };
    // The bill's entry of the receivables and payables pool: verified, or paid.
    if (among({"TBC001", "TBC001_2", "TBC001_3", "TBC003", "TBC003_2"})) {
        TADODataSet entry;
        entry.SetConnection(m_connection);
        entry.SetCommandText(QStringLiteral("SELECT MoneyVerifyNo, PayBN FROM TCC010 WHERE BlNo = :BlNo"));
        entry.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(billNo);
        entry.Open();
        if (!entry.IsEmpty()) {
            const QString verify = entry.FieldByName(QStringLiteral("MoneyVerifyNo")).AsString().trimmed();
            // A verification number of "0" means the same as none. The kinds differ between this
            // test and the payment test below, so the two lists are kept apart.
            if (among({"TBC001", "TBC001_2", "TBC003", "TBC003_2"}) && !verify.isEmpty() && verify != u"0") return true;
            if (among({"TBC001", "TBC001_2", "TBC001_3", "TBC003_2"}) &&
                !entry.FieldByName(QStringLiteral("PayBN")).AsString().trimmed().isEmpty())
                return true;
        }
    }
    if (among({"TBC001", "TBC001_2", "TBC003_3", "TBC003", "TBC003_2"}) && checks::HasOutAccountRecord(k, billNo, m_connection))
        return true;
    // Only these two kinds are locked by a closed month here. The closing with the highest ID
    // decides, whereas CheckBusinessDate goes by the latest year and month.
    const bool order = among({"TBA001", "TBB001"});
    if (order && closedMonth(*m_shownMaster, QStringLiteral("ID DESC")))
        return true;
    // ProcStateField serves only as a switch: its value is not read, but clearing it turns off all
    // the tests below.
    if (among({"TBC013", "TBC015"}) || ProcStateField.isEmpty()) return false;
    const bool moved = !MovedNumField.isEmpty(), turned = !TurnedNumField.isEmpty();
    // This is a master field, yet it is tested inside the row loop, so it locks only a bill that
    // has at least one row.
    const TField* invoice = !order && !InvoiceVerifyField.isEmpty() ? m_shownMaster->FindField(InvoiceVerifyField) : nullptr;
    auto nonZero = [](const TField* f) { return f && !f->IsNull() && !(f->AsCurrency() == Currency()); };
    TDataSet rows;
    rows.Clone(*detail);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (moved && nonZero(rows.FindField(MovedNumField))) return true;
        if (turned && nonZero(rows.FindField(TurnedNumField))) return true;
        if (invoice && nonZero(invoice)) return true;
    }
    return false;
}

void TCheckFields::CheckBusinessDate(TDataSet& master)
{
    bool found = false;
    if (closedMonth(master, QStringLiteral("YearFen DESC, MonthFen DESC"), &found))
        refuse(QStringLiteral("业务日期不能小于结账日期！！！"));
    // The opening date matters only while the company has no closing.
    if (!found) CheckOpeningDate(master);
}

} // namespace orvia
