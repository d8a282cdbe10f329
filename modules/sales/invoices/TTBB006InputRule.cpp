/*
 * Totals and checks invoice and sales rows, and writes or undoes verifications through stored
 * procedures on the rule's connection. Rows are walked by one shared helper that puts the cursor
 * back. A save flattens the ticked sales and the invoice rows into delimited text, passes them in
 * a single call and reads the verification number from the output parameter. Saving does not check
 * the invoice rows itself, so CheckInvoiceRows has to be called before it.
 */
#include "modules/sales/invoices/TTBB006InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <functional>

namespace orvia::modules::sales {

namespace {

// Visits every row with the screen left alone; the current row is kept.
void eachRow(TDataSet& dataSet, const std::function<void()>& visit)
{
    if (!dataSet.Active() || dataSet.IsEmpty()) return;
    const TBookmark at = dataSet.GetBookmark();
    dataSet.DisableControls();
    try {
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) visit();
    } catch (...) {
        // A visitor may throw, as CheckInvoiceRows does; without this branch the controls would
        // stay disabled and the cursor would rest on the failing row.
        if (dataSet.BookmarkValid(at)) dataSet.GotoBookmark(at);
        dataSet.EnableControls();
        throw;
    }
    if (dataSet.BookmarkValid(at)) dataSet.GotoBookmark(at);
    dataSet.EnableControls();
}

Currency sumRows(TDataSet& dataSet, const QString& field, bool tickedOnly)
{
    Currency sum;
    TField* value = dataSet.FindField(field);
    TField* hook = dataSet.FindField(QStringLiteral("Hook"));
    // A missing value column, or a missing Hook when only ticked rows count, gives zero instead of
    // an error.
    if (!value || (tickedOnly && !hook)) return sum;
    eachRow(dataSet, [&] {
        if ((!tickedOnly || hook->AsBoolean()) && !value->IsNull()) sum += value->AsCurrency();
    });
    return sum;
}

// Text of spaces alone counts as blank, while other types are blank only when null, so a zero
// amount is not.
bool blank(const TField& f) { return f.DataType() == ftString || f.DataType() == ftWideString ? f.AsString().trimmed().isEmpty() : f.IsNull(); }

std::unique_ptr<TADOStoredProc> call(TADOConnection& connection, const QString& name, const bills::SqlArgs& args)
{
    try {
        return bills::callProcedure(connection, name, args);
    } catch (const Exception& e) {
        throw Exception(TTBB006InputRule::WriteErrorText() + QStringLiteral("\n") + e.message());
    }
}

} // namespace

int64_t TTBB006InputRule::SaveVerification(const QStringList& verifyNos, const std::vector<TVerifiedSale>& sales, TDataSet& invoices,
                                           TDataSet& header)
{
    if (verifyNos.isEmpty()) throw Exception(QStringLiteral("至少勾选一条主表记录"));
    // "0" stands for the sales of no verification. {"0"} alone makes a new one and needs a sale;
    // {"0", "57"} edits, so its sales may be empty.
    const bool editing = std::any_of(verifyNos.begin(), verifyNos.end(), [](const QString& v) { return v.trimmed() != u"0"; });
    if (!editing && sales.empty()) throw Exception(QStringLiteral("在新增核销记录时,至少勾选一条细表记录"));
    QStringList lines;
    // One line per sale, with kind, number and listedUnder separated by tabs.
    for (const TVerifiedSale& s : sales) lines << s.kind.trimmed() + u'\t' + s.no.trimmed() + u'\t' + QString::number(s.listedUnder);
    Variant day, memo;
    if (header.Active() && !header.IsEmpty()) {
        if (TField* f = header.FindField(QStringLiteral("OperationDt"))) day = f->Value();
        if (TField* f = header.FindField(QStringLiteral("Memo"))) memo = f->Value();
    }
    auto proc = call(m_connection, QStringLiteral("SaveSalesInvoiceVerification;1"),
                     {{QStringLiteral("@VerifyNos"), Variant(verifyNos.join(u','))},
                      {QStringLiteral("@Sales"), Variant(lines.join(u'\n'))},
                      {QStringLiteral("@Invoices"), Variant(InvoiceLines(invoices))},
                      {QStringLiteral("@OperationDt"), day},
                      {QStringLiteral("@Memo"), memo.isNull() ? Variant(QString()) : memo}});
    // The number is an output of the call, so proc must live until it is read.
    return proc->Parameters().ParamByName(QStringLiteral("@InvVerifyNo")).Value.toInt64();
}

void TTBB006InputRule::UndoVerifications(const QStringList& verifyNos)
{
    QStringList numbers;
    // Row 0 has nothing to undo: {"0", " 57 ", "58"} is sent as "57,58", and {"0"} alone makes no
    // call.
    for (const QString& v : verifyNos)
        if (v.trimmed() != u"0" && !v.trimmed().isEmpty()) numbers << v.trimmed();
    if (numbers.isEmpty()) return;
    call(m_connection, QStringLiteral("UndoSalesInvoiceVerifications;1"), {{QStringLiteral("@VerifyNos"), Variant(numbers.join(u','))}});
}

void TTBB006InputRule::CheckInvoiceRows(TDataSet& invoices)
{
    TField* amount = invoices.FindField(QStringLiteral("MakeOutSum"));
    eachRow(invoices, [&] {
        // A null amount passes here and is reported as empty by the loop below.
        if (amount && !amount->IsNull() && amount->AsCurrency() == Currency()) throw Exception(QStringLiteral("发票金额不能为零！"));
        for (const char* name : {"InvNo", "MakeOutSum", "MakeOutDt"})
            if (TField* f = invoices.FindField(QString::fromLatin1(name)); f && blank(*f))
                throw Exception(QStringLiteral("属性“%1”，不能为空。").arg(f->DisplayLabel()));
    });
}

Currency TTBB006InputRule::SumCheckedRows(TDataSet& dataSet, const QString& field) { return sumRows(dataSet, field, true); }

Currency TTBB006InputRule::SumAllRows(TDataSet& dataSet, const QString& field) { return sumRows(dataSet, field, false); }

QString TTBB006InputRule::InvoiceLines(TDataSet& invoices)
{
    QStringList lines;
    TField* no = invoices.FindField(QStringLiteral("InvNo"));
    TField* amount = invoices.FindField(QStringLiteral("MakeOutSum"));
    TField* date = invoices.FindField(QStringLiteral("MakeOutDt"));
    if (!no || !amount || !date) return {};
    // The three-argument arg fills all places in one pass, so a "%2" inside an invoice number
    // stays as typed. Nulls leave their place empty: number A1 alone gives "A1,,".
    eachRow(invoices, [&] {
        lines << QStringLiteral("%1,%2,%3")
                     .arg(no->AsString().trimmed(), amount->IsNull() ? QString() : amount->AsCurrency().toString(),
                          date->IsNull() ? QString() : date->AsDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    });
    return lines.join(u'\n');
}

} // namespace orvia::modules::sales
