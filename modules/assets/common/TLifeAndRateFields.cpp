/*
 * Connects handlers to the UsedYear and RemainderRate fields that turn entered figures into the
 * stored ones and the stored ones into display text. A number set as the field's value goes
 * through the change handlers, while a life typed as text goes through its own text handler. Both
 * routes write the converted figure back with Quiet raised, so that the write is not converted a
 * second time. The owner's callback comes last, once Quiet is back to what it was.
 */
#include "modules/assets/common/TLifeAndRateFields.h"

#include "framework/forms/TvqRootForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QLocale>
#include <QScopedValueRollback>

#include <cmath>

namespace orvia::modules::assets {

TLifeAndRateFields::TLifeAndRateFields(TDataSet& rows, TvqRootForm& form, std::function<bool()> entering, std::function<void()> changed)
    : m_form(form), m_entering(std::move(entering)), m_changed(std::move(changed))
{
    TField& life = rows.FieldByName(QStringLiteral("UsedYear"));
    TField& rate = rows.FieldByName(QStringLiteral("RemainderRate"));
    m_links.push_back(life.OnChange.connect([this](TField& f) { lifeChanged(f); }));
    m_links.push_back(rate.OnChange.connect([this](TField& f) { rateChanged(f); }));
    m_texts.push_back(life.OnGetText.connect([](TField& f, QString& out, bool) {
        out = f.IsNull() ? QString() : QLocale(QLocale::C).toString(f.AsFloat() / 12.0, 'g', 6);
    }));
    // A life typed as text may have decimals (2.5 years: 30 months) the month count keeps.
    m_setTexts.push_back(life.OnSetText.connect([this](TField& f, const QString& text) {
        bool ok = false;
        const double years = QLocale(QLocale::C).toDouble(text.trimmed(), &ok);
        {
            // The change handler would otherwise take the result for years: 2.5 typed gives 30
            // months, which it would turn into 360.
            QScopedValueRollback<bool> quiet(Quiet, true);
            // Text that is no number clears the life just as empty text does.
            if (text.trimmed().isEmpty() || !ok) f.Clear();
            else f.SetValue(Variant(int(std::lround(years * 12))));
        }
        if (!Quiet && m_entering() && m_changed) m_changed();
    }));
    m_texts.push_back(rate.OnGetText.connect([](TField& f, QString& out, bool) {
        out = f.IsNull() ? QString() : QLocale(QLocale::C).toString(f.AsFloat() * 100.0, 'g', 6) + u'%';
    }));
}

void TLifeAndRateFields::lifeChanged(TField& life)
{
    // Quiet also ends the recursion that SetValue below would start through OnChange.
    if (Quiet || !m_entering() || life.IsNull()) return;
    {
        // Typed in years.
        QScopedValueRollback<bool> quiet(Quiet, true);
        life.SetValue(Variant(int(std::lround(life.AsFloat() * 12))));
    }
    if (m_changed) m_changed();
}

void TLifeAndRateFields::rateChanged(TField& rate)
{
    if (Quiet || !m_entering() || rate.IsNull()) return;
    {
        QScopedValueRollback<bool> quiet(Quiet, true);
        // 0.05 stays as it is, 5 becomes 0.05, 12.6 is rounded to 13 and becomes 0.13, and exactly
        // 1 counts as one percent, 0.01.
        double value = rate.AsFloat();
        // A value of 1 or more is a percentage, kept to two decimals of the fraction.
        if (value >= 1) value = std::round(value) / 100.0;
        // 100 has become 1 and passes; 150 has become 1.5 and is refused, as is a negative rate.
        if (value > 1 || value < 0) {
            messageBox(&m_form, m_form.GetPhrase(7464), m_form.GetPhrase(7008));
            value = 0;
        }
        rate.SetValue(Variant(value));
    }
    if (m_changed) m_changed();
}

} // namespace orvia::modules::assets
