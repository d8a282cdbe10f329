/*
 * Keeps two typed amount columns in step with the stored pair of side and amount. The constructor
 * listens to both columns and passes a change to typed, which rewrites the row; m_busy keeps the
 * changes made there from starting the handler again.
 */
#include "modules/ledger/common/SidedAmounts.h"

#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::ledger {

SidedAmounts::SidedAmounts(TDataSet& rows, QString debitField, QString creditField)
    : m_rows(rows), m_debit(std::move(debitField)), m_credit(std::move(creditField))
{
    for (const auto& [field, side] : {std::pair{m_debit, 1}, {m_credit, -1}})
        if (TField* f = m_rows.FindField(field))
            m_links.push_back(f->OnChange.connect([this, side = side](TField&) {
                // Changes outside an edit or insert, when the row cannot be written, are passed
                // over.
                if (m_busy || (m_rows.State() != dsEdit && m_rows.State() != dsInsert)) return;
                m_busy = true;
                typed(side);
                m_busy = false;
            }));
}

void SidedAmounts::typed(int side)
{
    TField& value = m_rows.FieldByName(side == 1 ? m_debit : m_credit);
    TField& other = m_rows.FieldByName(side == 1 ? m_credit : m_debit);
    // An emptied column resets the side only when the other is empty too; otherwise the other
    // column's amount still stands.
    if (value.IsNull()) {
        if (other.IsNull()) {
            m_rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(0));
            m_rows.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency()));
        }
        return;
    }
    // A typed 12.3456 in the credit column becomes 12.35 there, the debit column turns null,
    // JDOrientation becomes -1 and Sum 12.35.
    const Currency amount = value.AsCurrency().rounded(2);
    value.SetValue(Variant(amount));
    other.SetValue(Variant::null());
    m_rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(side));
    m_rows.FieldByName(QStringLiteral("Sum")).SetValue(Variant(amount));
}

void SidedAmounts::ClearAll()
{
    TDataSet clone;
    clone.Clone(m_rows);
    // Holds off the column handlers, since the loop sets all four fields itself.
    m_busy = true;
    for (clone.First(); !clone.Eof(); clone.Next()) {
        clone.Edit();
        clone.FieldByName(m_debit).SetValue(Variant::null());
        clone.FieldByName(m_credit).SetValue(Variant::null());
        clone.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(0));
        clone.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency()));
        clone.Post();
    }
    m_busy = false;
}

} // namespace orvia::modules::ledger
