/*
 * Checks the text of a money box while it is typed and puts the field's amount back when the box
 * is left unfinished. Guard installs one object as both validator and event filter; validate
 * judges the text, and fixup and eventFilter ask it again to decide what happens to a leftover.
 */
#include "modules/cash/routines/TEditFormat.h"

#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QEvent>

#include <QRegularExpression>

namespace orvia::modules::cash {

namespace {

// The largest amount a fund bill holds.
const Currency Most = Currency::fromInt(100'000'000'000LL);

// The text without the thousands' separators the box shows.
QString bare(const QString& input)
{
    QString text = input.trimmed();
    text.remove(u',');
    return text;
}

} // namespace

TEditFormat::TEditFormat(QObject* parent) : QValidator(parent) {}

QValidator::State TEditFormat::validate(QString& input, int&) const
{
    static const QRegularExpression amount(QStringLiteral("^[+-]?\\d*(\\.\\d{0,2})?$"));
    const QString text = bare(input);
    if (!amount.match(text).hasMatch()) return Invalid;
    // A sign or a point with no digit yet is begun, not finished.
    if (!text.contains(QRegularExpression(QStringLiteral("\\d")))) return Intermediate;
    // The parser gets a bare number: "+5." is read as "5" and accepted, while "12.345" has already
    // failed the pattern with its third decimal.
    QString number = text;
    if (number.endsWith(u'.')) number.chop(1);
    if (number.startsWith(u'+')) number.remove(0, 1);
    const auto value = Currency::parse(number);
    if (!value || *value > Most) return Invalid;
    return Acceptable;
}

void TEditFormat::fixup(QString& input) const
{
    int pos = 0;
    if (validate(input, pos) != Acceptable) input.clear();
}

bool TEditFormat::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<TDBEdit*>(watched);
    // The filter sees the event before the box does, so the amount is back before the box's own
    // focus handling could call fixup, which would empty it. A guard that is no longer the box's
    // validator does nothing.
    if (event->type() == QEvent::FocusOut && edit && edit->validator() == this) {
        QString text = edit->text();
        int pos = 0;
        if (validate(text, pos) != Acceptable) {
            const TField* field = edit->Field();
            edit->setText(field && !field->IsNull() ? field->Text() : QString());
        }
    }
    return QValidator::eventFilter(watched, event);
}

void TEditFormat::Guard(TDBEdit& edit)
{
    auto* guard = new TEditFormat(&edit);
    edit.SetNumberValidator(guard);
    edit.installEventFilter(guard);
}

} // namespace orvia::modules::cash
