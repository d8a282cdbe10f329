/*
 * Holds the step texts of a list's bills in memory. Refresh rebuilds them from a dataset and
 * RefreshBills updates the bills of a comma list; both go through take, which reads the sources in
 * batches and hands each text to put. put writes the same text to m_cache, the rows a form can
 * show, and to m_index, the hash GetState answers from, so the two must be changed together.
 */
#include "framework/forms/input/TVQBlExpState.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QSet>

namespace orvia {

namespace {

const QString BlNo = QStringLiteral("BlNo");
const QString HandleName = QStringLiteral("HandleName");

// Each number once, in its order; "'A'" counts as "A".
QStringList billsOfList(const QString& list)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        const QString no = sql::literalText(part.trimmed());
        // The quotes come off before the test for repeats: the list "A1,'A1',,B2" gives A1 and B2.
        if (!no.isEmpty() && !seen.contains(no)) {
            seen.insert(no);
            out << no;
        }
    }
    return out;
}

} // namespace

TVQBlExpState::TVQBlExpState(TADOConnection* connection) : m_connection(connection)
{
    m_cache.CreateField(BlNo, ftString, 20);
    m_cache.CreateField(HandleName, ftString, 30);
    m_cache.CreateDataSet();
}

TVQBlExpState::Rows TVQBlExpState::read(const QString& source, const QStringList& bills) const
{
    Rows out;
    if (!m_connection || source.trimmed().isEmpty()) return out;
    // 1200 bills go out as three statements, for 500, 500 and 200 of them; an empty list sends
    // none.
    for (qsizetype from = 0; from < bills.size(); from += Batch) {
        // The numbers go in as quoted literals: a list's hundreds of bound parameters cost more to ship than the read.
        QStringList quoted;
        for (const QString& no : bills.mid(from, Batch)) quoted << sql::quotedLiteral(no);
        TADODataSet rows;
        rows.SetConnection(m_connection);
        rows.ParamCheck = false;
        // The two-argument arg fills both places in one pass, so a %1 or %2 inside the source
        // query or a bill number stays as it is.
        rows.SetCommandText(QStringLiteral("SELECT DISTINCT TExpState.BlNo, TExpState.HandleName FROM (%1) TExpState "
                                           "WHERE TExpState.BlNo IN (%2)")
                                .arg(source, quoted.join(u',')));
        rows.Open();
        const TField& no = rows.FieldByName(BlNo);
        const TField& text = rows.FieldByName(HandleName);
        for (rows.First(); !rows.Eof(); rows.Next()) out.emplace_back(no.AsString(), text.AsString());
    }
    return out;
}

void TVQBlExpState::put(const QString& billNo, const QString& text)
{
    if (m_index.contains(billNo) && m_cache.Locate(BlNo, Variant(billNo)))
        m_cache.Edit();
    else {
        m_cache.Append();
        m_cache.FieldByName(BlNo).SetValue(billNo);
    }
    m_cache.FieldByName(HandleName).SetValue(text);
    m_cache.Post();
    m_index.insert(billNo, text);
}

void TVQBlExpState::Refresh(TDataSet& bills, const QString& billNoField)
{
    m_cache.EmptyDataSet();
    m_index.clear();
    QStringList numbers;
    if (bills.Active() && bills.FindField(billNoField)) {
        QSet<QString> seen;
        TDataSet rows;
        // The scan runs on a clone, so the current row of the caller's list does not move.
        rows.Clone(bills);
        const TField& no = rows.FieldByName(billNoField);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString n = no.AsString(); !n.isEmpty() && !seen.contains(n)) {
                seen.insert(n);
                numbers << n;
            }
    }
    if (numbers.isEmpty()) return;
    take(numbers);
}

QSet<QString> TVQBlExpState::take(const QStringList& numbers)
{
    // The view's step first; the owner's query only speaks for bills the view has none for.
    QSet<QString> found;
    // found spans both sources and repeated rows: the first text read for a bill stays. A blank
    // ExtraStateQuery adds nothing, as read returns no rows for it.
    for (const QString& source : {QStringLiteral("SELECT BlNo, HandleName FROM BillStateView"), ExtraStateQuery})
        for (const auto& [no, text] : read(source, numbers))
            if (!found.contains(no)) {
                found.insert(no);
                put(no, text);
            }
    return found;
}

void TVQBlExpState::RefreshBills(const QString& billNos)
{
    const QStringList numbers = billsOfList(billNos);
    if (numbers.isEmpty()) return;
    const QSet<QString> found = take(numbers);
    // Only a bill that was in the index is looked for in the rows, so index and rows lose it
    // together.
    for (const QString& no : numbers)
        if (!found.contains(no) && m_index.remove(no) && m_cache.Locate(BlNo, Variant(no))) m_cache.Delete();
}

QString TVQBlExpState::GetState(const QString& billNo) const
{
    return billNo.isEmpty() ? QString() : m_index.value(billNo);
}

} // namespace orvia
