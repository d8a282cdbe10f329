/*
 * Keeps the amount and the percentage of each row in step by listening to the dataset's events. An
 * insert fills both fields with what is left; a change to one is checked against its column's
 * limit and carried over to the other. While the calculator itself writes, m_busy silences its
 * handlers, and m_oldAmount and m_oldRatio hold the values a refusal goes back to. The dataset is
 * held by reference and must outlive the calculator.
 */
#include "modules/cash/apportion/TSplitSumCalc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QScopedValueRollback>

#include <cmath>

namespace orvia::modules::cash {

double RoundHalfEven2(double value)
{
    // Through the decimal text, so that 12.345 is the half it reads as.
    const double cents = std::stod(QString::number(value * 100, 'f', 6).toStdString());
    // nearbyint follows the current rounding mode, by default half to even: 12.345 is 1234.5 cents
    // and gives 12.34, while 12.355 gives 12.36.
    return std::nearbyint(cents) / 100.0;
}

TSplitSumCalc::TSplitSumCalc(TDataSet& rows, Currency total, QString amountField, QString ratioField)
    : Total(total), m_rows(rows), m_amount(std::move(amountField)), m_ratio(std::move(ratioField))
{
    m_rowEvents.push_back(rows.AfterInsert.connect([this](TDataSet&) { newRow(); }));
    m_rowEvents.push_back(rows.AfterScroll.connect([this](TDataSet&) { rowEntered(); }));
    if (TField* f = rows.FindField(m_ratio)) m_fieldEvents.push_back(f->OnChange.connect([this](TField&) { ratioChanged(); }));
    if (TField* f = rows.FindField(m_amount)) m_fieldEvents.push_back(f->OnChange.connect([this](TField&) { amountChanged(); }));
    // The dataset may already stand on a row, so its values are noted now without waiting for a
    // scroll.
    rowEntered();
}

int TSplitSumCalc::currentRow() const
{
    // A row being inserted is not among the stored ones yet.
    if (m_rows.State() == dsInsert) return -1;
    return m_rows.RecNo() - 1;
}

double TSplitSumCalc::SumColumn(const QString& field) const
{
    if (!m_rows.Active() || m_rows.IsEmpty()) return 0;
    const int at = m_rows.FieldByName(field).Index();
    const int current = currentRow();
    double sum = 0;
    // The current row's stored value is skipped and its field's value added below, so an edit not
    // yet posted counts once: with 60 and 40 stored and the 40 retyped as 30, the sum is 90.
    for (int r = 0; r < m_rows.RecordCount(); ++r)
        if (r != current) sum += m_rows.ValueAt(r, at).toDouble();
    const TField& own = m_rows.FieldByName(field);
    return sum + (own.IsNull() ? 0 : own.AsFloat());
}

Currency TSplitSumCalc::SumAmounts() const
{
    if (!m_rows.Active() || m_rows.IsEmpty()) return {};
    const int at = m_rows.FieldByName(m_amount).Index();
    const int current = currentRow();
    Currency sum;
    for (int r = 0; r < m_rows.RecordCount(); ++r) {
        if (r == current) continue;
        const Variant v = m_rows.ValueAt(r, at);
        if (!v.isNull()) sum += v.toCurrency();
    }
    const TField& own = m_rows.FieldByName(m_amount);
    return own.IsNull() ? sum : sum + own.AsCurrency();
}

void TSplitSumCalc::setQuietly(const QString& field, const Variant& value)
{
    // Goes back to its former value on every way out, so an exception from SetValue cannot leave
    // the handlers silenced.
    const QScopedValueRollback<bool> quiet(m_busy, true);
    TField& f = m_rows.FieldByName(field);
    const bool readOnly = f.ReadOnly();
    // A column closed to typing must still take the computed value.
    f.SetReadOnly(false);
    f.SetValue(value);
    f.SetReadOnly(readOnly);
}

void TSplitSumCalc::newRow()
{
    if (m_busy) return;
    // The new row counts with its own empty values.
    setQuietly(m_amount, Variant(Total - SumAmounts()));
    // With a total of 200 and one row of 120 at 60 per cent, the new row starts with 80 and 40 per
    // cent.
    setQuietly(m_ratio, Variant(100.0 - SumColumn(m_ratio)));
    rowEntered();
}

void TSplitSumCalc::rowEntered()
{
    if (!m_rows.Active() || m_rows.IsEmpty()) return;
    const TField& amount = m_rows.FieldByName(m_amount);
    const TField& ratio = m_rows.FieldByName(m_ratio);
    m_oldAmount = amount.IsNull() ? Currency() : amount.AsCurrency();
    m_oldRatio = ratio.IsNull() ? 0 : ratio.AsFloat();
}

// The limit is compared in whole ten-thousandths, so the noise of adding doubles does not make a
// full 100 look like more. On a refusal the amount has not been touched yet and still fits the
// ratio put back.
void TSplitSumCalc::ratioChanged()
{
    if (m_busy) return;
    // Ratios as entered; four decimals are more than anyone types.
    if (std::llround(SumColumn(m_ratio) * 10000) > 100 * 10000) {
        setQuietly(m_ratio, Variant(m_oldRatio));
        if (Refuse) Refuse(QStringLiteral("比例合计不能大于100％"));
        return;
    }
    const TField& ratio = m_rows.FieldByName(m_ratio);
    const double r = ratio.IsNull() ? 0 : ratio.AsFloat();
    setQuietly(m_amount, Variant(Currency::fromDouble(RoundHalfEven2(Total.toDouble() * r / 100))));
    // The accepted pair becomes what the next refusal goes back to.
    rowEntered();
}

void TSplitSumCalc::amountChanged()
{
    if (m_busy) return;
    if (SumAmounts() > Total) {
        setQuietly(m_amount, Variant(m_oldAmount));
        if (Refuse) Refuse(QStringLiteral("金额合计不能大于总金额"));
        return;
    }
    // A total of zero allows no percentage, and the division below would have no usable result.
    if (Total == Currency()) return;
    const TField& amount = m_rows.FieldByName(m_amount);
    const double a = amount.IsNull() ? 0 : amount.AsCurrency().toDouble();
    // An amount of 50 out of 150 gives 33.33.
    setQuietly(m_ratio, Variant(RoundHalfEven2(a / Total.toDouble() * 100)));
    rowEntered();
}

} // namespace orvia::modules::cash
