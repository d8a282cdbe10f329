/*
 * Turns declared query terms into one parameterised condition. Build finds the widget a term
 * names, asks ControlValue for its text, and appends a comparison when that text is not empty.
 * Field names and operators go into the statement itself, so the names pass bills::identifier and
 * the operators must be on a fixed list, while the typed values are handed over apart from the
 * text.
 */
#include "framework/forms/TQueryConditionBuilder.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/controls/lookup/LookupKeys.h"
#include "platform/core/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace orvia {

QString TQueryConditionBuilder::ControlValue(const QWidget& control)
{
    // The lookup classes are tested before the plain QComboBox at the end, so a control that
    // matches both gives its key and not its shown text. Several chosen keys come back joined by
    // commas, the form the "in" operator splits again.
    if (auto* lookup = qobject_cast<const TvqLookUpComboBox2*>(&control)) {
        const QString v = lookup->Value();
        return v == TvqLookUpComboBox2::MultiChoiceKey ? lookup->ChosenKeys().join(u',') : v;
    }
    if (auto* combo = qobject_cast<const TvqDBLookUpComboBox2*>(&control)) return combo->CurrentValue();
    // A date edit resting on its minimum date counts as empty only when it has a special value
    // text; without one the minimum is a real day.
    if (auto* date = qobject_cast<const QDateEdit*>(&control))
        return date->date() == date->minimumDate() && !date->specialValueText().isEmpty()
                   ? QString()
                   : date->date().toString(QStringLiteral("yyyy-MM-dd"));
    // An unchecked box gives no value, so a term can ask for 1 but not for 0.
    if (auto* check = qobject_cast<const QCheckBox*>(&control)) return check->isChecked() ? QStringLiteral("1") : QString();
    if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text().trimmed();
    if (auto* box = qobject_cast<const QComboBox*>(&control)) return box->currentText().trimmed();
    return {};
}

TSqlCondition TQueryConditionBuilder::Build(const QWidget& form, const std::vector<TQueryConditionDecl>& terms)
{
    TSqlCondition c;
    // This start lets each term begin with AND, and a panel with nothing filled in still gives a
    // valid condition.
    c.sql(QStringLiteral(" 1=1 "));
    static const QStringList comparisons{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                                         QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<=")};
    for (const TQueryConditionDecl& t : terms) {
        const QWidget* control = form.findChild<QWidget*>(t.Control);
        if (!control) throw Exception(QStringLiteral("查询条件的控件“%1”不存在。").arg(t.Control));
        const QString value = ControlValue(*control);
        if (value.isEmpty()) continue;
        const QString field = bills::identifier(t.Field);
        const QString op = t.Operator.trimmed().toLower();
        c.sql(QStringLiteral(" AND "));
        if (op == u"like") {
            c.sql(field + QStringLiteral(" LIKE ")).value(LikeContainsPattern(value)).sql(QStringLiteral(" ESCAPE '\\'"));
        } else if (op == u"in") {
            c.sql(field + QStringLiteral(" IN ")).valueList(parseKeyList(value));
        } else if (comparisons.contains(op)) {
            c.sql(field + u' ' + op + u' ').value(value);
        } else {
            // Reached only for a filled control, since an empty one is skipped before its operator
            // is looked at.
            throw Exception(QStringLiteral("查询条件“%1”的比较符“%2”不能使用。").arg(t.Field, t.Operator));
        }
    }
    return c;
}

} // namespace orvia
