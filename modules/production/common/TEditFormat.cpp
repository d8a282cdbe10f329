/*
 * Judges the trimmed text of a number box, leaving an empty box as unfinished input.
 */
#include "modules/production/common/TEditFormat.h"

#include <QRegularExpression>

namespace orvia::modules::production {

TEditFormat::TEditFormat(int decimals, QObject* parent) : QValidator(parent), m_decimals(decimals) {}

QValidator::State TEditFormat::validate(QString& input, int&) const
{
    const QString text = input.trimmed();
    if (text.isEmpty()) return Intermediate;
    // With 4 decimals "12.5" and ".5" match, "1.23456" and "-1" do not.
    const QRegularExpression number(QStringLiteral("^\\d{0,12}(\\.\\d{0,%1})?$").arg(m_decimals));
    if (!number.match(text).hasMatch()) return Invalid;
    // A lone point may still become ".5".
    return text == u"." ? Intermediate : Acceptable;
}

} // namespace orvia::modules::production
