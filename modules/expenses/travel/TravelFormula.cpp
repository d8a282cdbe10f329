/*
 * Converts the travel-day formula between its stored text, its two typed parts and the text shown
 * in lists. FormatTravelFormula splits the stored text first and then puts it together anew, so
 * the splitter must understand what BuildTravelFormula writes.
 */
#include "modules/expenses/travel/TravelFormula.h"

#include "platform/ui/DisplayFormat.h"

namespace orvia::modules::expenses {

namespace {

const QString Variable = QStringLiteral("TOTALDAY");

QString orZero(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace

QString BuildTravelFormula(const TravelFormulaParts& parts)
{
    QString correction = orZero(parts.correction);
    // A correction of -1 gives "(TOTALDAY+(-1))*100"; one of 2 stays bare.
    if (correction.contains(u'-')) correction = u'(' + correction + u')';
    return u'(' + Variable + u'+' + correction + QStringLiteral(")*") + orZero(parts.amount);
}

// For "(TOTALDAY+(-1))*100" the rest after the plus is "(-1))*100"; cutting at the first ")"
// leaves "(-1", the bracket is dropped, and "100" follows the "*".
TravelFormulaParts SplitTravelFormula(const QString& formula)
{
    TravelFormulaParts parts;
    const int plus = formula.indexOf(u'+');
    if (plus < 0) return parts;
    const QString rest = formula.mid(plus + 1);
    const int close = rest.indexOf(u')');
    QString correction = close < 0 ? rest : rest.left(close);
    if (correction.contains(u'(')) correction = correction.mid(1);
    parts.correction = correction.trimmed();
    const int times = rest.indexOf(u'*');
    if (times >= 0) parts.amount = rest.mid(times + 1).trimmed();
    return parts;
}

QString FormatTravelFormula(const QString& formula)
{
    if (formula.trimmed().isEmpty()) return {};
    const TravelFormulaParts parts = SplitTravelFormula(formula);
    QString days = orZero(parts.correction);
    if (days.startsWith(u'-')) days = u'(' + days + u')';
    bool ok = false;
    const double amount = orZero(parts.amount).toDouble(&ok);
    // An amount that is no number is shown as it was typed.
    const QString sum = ok ? formatFloat(QStringLiteral("#,##0.00"), amount) : parts.amount;
    return QStringLiteral("(总天数+") + days + QStringLiteral("天)*") + sum;
}

} // namespace orvia::modules::expenses
