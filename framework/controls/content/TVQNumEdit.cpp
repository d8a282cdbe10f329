/*
 * Keeps the text of an edit box and an exact amount in step. Key and input method events first
 * store the last good text, then textChangedByUser judges the result and accepts it, cuts it or
 * puts the stored text back. SetValue goes the other way, from amount to text and on to the bound
 * field, and leaving the box runs it once more. m_changing is set around the text changes made
 * here after construction, so they are not judged as typing.
 */
#include "framework/controls/content/TVQNumEdit.h"

#include "platform/db/Field.h"

#include <QKeyEvent>
#include <QPainter>

namespace orvia {

TVQNumEdit::TVQNumEdit(QWidget* parent) : DataAware<TEdit>(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_changing)
            textChangedByUser();
    });
    // A change in the data goes straight to text and value and is not written back from here. A
    // null field or an unreadable text gives an empty box of value 0.
    m_link.OnDataChange = [this](TField* f) {
        m_changing = true;
        const auto amount = f && !f->IsNull() ? parseAmount(f->AsString()) : std::nullopt;
        m_value = amount.value_or(Currency());
        setText(amount ? cutDecimals(amount->toString(), m_decimal) : QString());
        m_changing = false;
    };
    // As after loading from a form description: one blank, which the change
    // rule turns into an empty text of value 0.
    setText(QStringLiteral(" "));
}

void TVQNumEdit::SetDecimal(int decimals) { m_decimal = std::clamp(decimals, 0, 4); }

void TVQNumEdit::SetNullText(const QString& text)
{
    if (text == m_nullText)
        return;
    m_nullText = text;
    update();
}

QString TVQNumEdit::cutDecimals(const QString& text, int decimals)
{
    const int point = int(text.indexOf(u'.'));
    if (point < 0)
        return text;
    return decimals > 0 ? text.left(point + 1 + decimals) : text.left(point);
}

std::optional<Currency> TVQNumEdit::parseAmount(const QString& text)
{
    const QString t = text.trimmed();
    // Surrounding blanks make the text unreadable instead of being skipped, so a typed space is
    // undone.
    if (t.isEmpty() || t != text)
        return std::nullopt;
    // Plain fixed-point text only: digits with one optional point and sign.
    bool digit = false, point = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if ((c == u'-' || c == u'+') && i == 0)
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        // isDigit also accepts the digits of other scripts; the range check keeps the text to 0 to
        // 9.
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        digit = true;
    }
    if (!digit)
        return std::nullopt;
    // Brings short forms to one shape before the parse: 5. becomes 5, +3 becomes 3 and -.5 becomes
    // -0.5.
    QString normal = t;
    if (normal.endsWith(u'.'))
        normal.chop(1);
    if (normal.startsWith(u'+'))
        normal.remove(0, 1);
    if (normal.startsWith(u'.') || normal.startsWith(QLatin1String("-.")))
        normal.insert(normal.indexOf(u'.'), u'0');
    return Currency::parse(normal);
}

void TVQNumEdit::takeSnapshot()
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        m_lastValid.clear();
    else if (const QString cut = cutDecimals(t, m_decimal); parseAmount(cut))
        m_lastValid = cut;
    else if (t.startsWith(u'-') || t.startsWith(u'+'))
        m_lastValid = t.left(1);
    else
        m_lastValid.clear();
}

void TVQNumEdit::keyPressEvent(QKeyEvent* event)
{
    takeSnapshot();
    DataAware<TEdit>::keyPressEvent(event);
}

void TVQNumEdit::inputMethodEvent(QInputMethodEvent* event)
{
    takeSnapshot();
    DataAware<TEdit>::inputMethodEvent(event);
}

void TVQNumEdit::textChangedByUser()
{
    const QString cut = cutDecimals(text(), m_decimal);
    const int caret = cursorPosition();
    m_changing = true;
    // With 2 decimals, 1.239 becomes 1.23 and the caret moves from 5 to 4, as it may not pass the
    // end.
    if (const auto amount = parseAmount(cut)) {
        m_value = *amount;
        if (cut != text())
            setText(cut);
        setCursorPosition(std::min(caret, int(cut.size())));
    } else if (const QString t = text(); t.isEmpty() || t == u"-" || t == u"+") {
        m_value = Currency();
    } else {
        // Undoes the edit: 12a goes back to 12 and the caret from 3 to 2, where it stood before
        // the refused character.
        setText(m_lastValid);
        m_value = parseAmount(m_lastValid).value_or(Currency());
        setCursorPosition(std::clamp(caret - 1, 0, int(m_lastValid.size())));
    }
    m_changing = false;
}

void TVQNumEdit::SetValue(Currency value)
{
    const QString shown = cutDecimals(value.toString(), m_decimal);
    // The value is read back from the cut text so that box and value agree: 1.239 with 2 decimals
    // is kept as 1.23.
    m_value = parseAmount(shown).value_or(Currency());
    m_changing = true;
    setText(shown);
    m_changing = false;
    setCursorPosition(int(shown.size()));
    writeField();
}

void TVQNumEdit::writeField()
{
    TDataSource* source = DataSource();
    if (!source || !source->DataSet() || !source->DataSet()->Active())
        return;
    const TDataSetState state = source->DataSet()->State();
    if (state != dsEdit && state != dsInsert)
        return;
    TField* field = Field();
    if (!field || field->ReadOnly())
        return;
    try {
        field->SetValue(Variant(m_value));
    } catch (...) {
        // A value the field refuses is left out, as the edit keeps it.
    }
}

void TVQNumEdit::focusOutEvent(QFocusEvent* event)
{
    // SetValue turns an empty or sign-only box into a zero text, so the old text is remembered
    // first and the box emptied again afterwards. The value 0 has by then gone through writeField.
    const QString taken = text();
    SetValue(m_value);
    if (taken.isEmpty() || taken == u"-" || taken == u"+" || taken == u".") {
        m_changing = true;
        clear();
        m_changing = false;
    }
    DataAware<TEdit>::focusOutEvent(event);
}

void TVQNumEdit::paintEvent(QPaintEvent* event)
{
    DataAware<TEdit>::paintEvent(event);
    if (!parentWidget() || !text().trimmed().isEmpty() || hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.setFont(font());
    const QRect r = rect().adjusted(3, 2, 0, 0);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_nullText);
}

} // namespace orvia
