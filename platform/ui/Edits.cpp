#include "platform/ui/Edits.h"
#include "platform/core/BusinessClock.h"

#include "platform/core/FloatFormat.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace orvia {

QString quoteRefusalText() { return QStringLiteral("不允许输入单引号!"); }

void setInputLook(QWidget* control, bool readOnly, bool required)
{
    control->setProperty("readOnlyInput", readOnly);
    control->setProperty("required", required);
    control->style()->unpolish(control);
    control->style()->polish(control);
    control->update();
}

void installQuoteGuard(QLineEdit* edit)
{
    if (hasQuoteGuard(edit))
        return;
    edit->setProperty("quoteGuard", true);
    // textEdited covers typing, paste and drops, not text set by the program
    // (values read from the database are shown as they are).
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!edit->property("quoteGuard").toBool() || !text.contains(QLatin1Char('\'')))
            return;
        QString cleaned = text;
        cleaned.remove(QLatin1Char('\''));
        edit->setText(cleaned);
        edit->setCursorPosition(int(cleaned.size()));
        messageBox(edit, quoteRefusalText(), captionError(), MB_OK);
    });
}

bool hasQuoteGuard(const QLineEdit* edit) { return edit->property("quoteGuard").toBool(); }

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

TPasswordEdit::TPasswordEdit(QWidget* parent) : TEdit(parent) { setEchoMode(QLineEdit::Password); }

void TPasswordEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_CapsLock) m_capsLock = !m_capsLock;
    const QString t = event->text();
    if (t.size() == 1 && t[0].isLetter() && t[0].unicode() < 128) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        m_capsLock = t[0].isUpper() != shift;
    }
    TEdit::keyPressEvent(event);
}

void TEdit::setQuoteGuard(bool on)
{
    if (on)
        installQuoteGuard(this);
    else
        setProperty("quoteGuard", false);
}

void TEdit::setRequired(bool required)
{
    m_required = required;
    setInputLook(this, isReadOnly(), required);
}

void TEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    setInputLook(this, readOnly, m_required);
}

// ---------------------------------------------------------------- TIntEdit

TIntEdit::TIntEdit(QWidget* parent) : TEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]{0,10}"), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

Variant TIntEdit::value() const
{
    const QString t = text().trimmed();
    if (t.isEmpty() || t == "-" || t == "+")
        return Variant::null();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        return Variant::null();
    if (v >= INT32_MIN && v <= INT32_MAX)
        return Variant(int(v));
    return Variant(int64_t(v));
}

void TIntEdit::setValue(const Variant& value) { setText(value.isEmpty() ? QString() : QString::number(value.toInt64())); }

// ---------------------------------------------------------------- TNumEdit

TNumEdit::TNumEdit(QWidget* parent) : TEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*\\.?[0-9]*"), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this] {
        const QString t = text().trimmed();
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        m_value = ok ? Variant(v) : Variant::null();
    });
}

void TNumEdit::setDisplayFormat(const QString& format)
{
    m_format = format;
    showValue();
}

void TNumEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    const QString frac = decimals < 0 ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]{0,%1}").arg(decimals);
    setValidator(new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*\\.?" + frac), this));
}

Variant TNumEdit::value() const { return m_value; }

void TNumEdit::setValue(const Variant& value)
{
    m_value = value.isEmpty() ? Variant::null() : Variant(value.toDouble());
    showValue();
}

void TNumEdit::showValue()
{
    if (m_value.isEmpty())
        setText(QString());
    else if (hasFocus() || m_format.isEmpty())
        setText(formatGeneralFloat(m_value.toDouble()));
    else
        setText(formatFloat(m_format, m_value.toDouble()));
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    showValue();
    TEdit::focusInEvent(event);
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    TEdit::focusOutEvent(event);
    showValue();
}

// ---------------------------------------------------------------- TDateEdit

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent)
{
    // The smallest date stands for "no date" and shows as a blank.
    setMinimumDate(QDate(1899, 12, 30));
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    clearDate();
}

Variant TDateEdit::value() const
{
    if (isEmpty())
        return Variant::null();
    return Variant(DateTime::fromQDate(date()));
}

void TDateEdit::setValue(const Variant& value)
{
    if (value.isEmpty())
        clearDate();
    else
        setDate(value.toDateTime().date());
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        (isEmpty() || lineEdit()->selectedText() == lineEdit()->text())) {
        clearDate();
        event->accept();
        return;
    }
    if (isEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        // Typing into an empty edit starts from today.
        setDate(BusinessClock::currentDate());
        lineEdit()->selectAll();
    }
    QDateEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- others

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

void TRadioGroup::setItems(const QStringList& items)
{
    for (auto* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) m_group->addButton(new QRadioButton(items[i], this), i);
    arrange();
}

void TRadioGroup::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    arrange();
}

void TRadioGroup::arrange()
{
    auto* grid = static_cast<QGridLayout*>(layout());
    const QList<QAbstractButton*> buttons = m_group->buttons();
    for (QAbstractButton* b : buttons) grid->removeWidget(b);
    const int perColumn = int((buttons.size() + m_columns - 1) / m_columns);
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(m_group->button(i), perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
}

int TRadioGroup::ItemIndex() const { return m_group->checkedId(); }

void TRadioGroup::setItemIndex(int index)
{
    if (auto* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    if (auto* checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        Q_EMIT itemIndexChanged(-1);
    }
}

QString TRadioGroup::Value() const
{
    const int i = ItemIndex();
    if (i < 0)
        return {};
    const QStringList& source = m_values.isEmpty() ? m_items : m_values;
    return i < source.size() ? source[i] : QString();
}

void TRadioGroup::setValue(const QString& value)
{
    const QStringList& source = m_values.isEmpty() ? m_items : m_values;
    setItemIndex(int(source.indexOf(value)));
}

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

} // namespace orvia
