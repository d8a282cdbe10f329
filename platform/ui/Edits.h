#pragma once
// Plain input controls with the program's shared behaviour: read-only
// and required styling, the refusal of single quotes where asked, number
// display formats and a date that may be empty.

#include "platform/core/Variant.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

// Tags of controls are kept by tagOf()/setTag() (platform/ui/Components.h).

namespace orvia {

// The message shown when a single quote is refused.
QString quoteRefusalText(); // "不允许输入单引号!"

// Marks a control read-only and/or required for the look (style sheet
// properties "readOnlyInput" and "required").
void setInputLook(QWidget* control, bool readOnly, bool required);

// Refuses single quotes typed or pasted into `edit`: they are removed, the
// caret goes to the end and the refusal is shown. Runs before any handler
// connected later, so those see the cleaned text in edit->text().
void installQuoteGuard(QLineEdit* edit);
bool hasQuoteGuard(const QLineEdit* edit);

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    void setQuoteGuard(bool on);
    bool Required() const { return m_required; }
    void setRequired(bool required);
    void setReadOnly(bool readOnly);

private:
    bool m_required = false;
};

// A masked password edit that remembers whether Caps Lock is on. Qt has no
// portable keyboard-state query, so the state is learnt from the key itself
// and from each letter typed (an upper-case letter without Shift, or a
// lower-case one with it).
class TPasswordEdit : public TEdit {
    Q_OBJECT
public:
    explicit TPasswordEdit(QWidget* parent = nullptr);
    bool CapsLockOn() const { return m_capsLock; }
    void setCapsLockForTest(bool on) { m_capsLock = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_capsLock = false;
};

// An integer edit: digits with an optional sign; empty means Null.
class TIntEdit : public TEdit {
    Q_OBJECT
public:
    explicit TIntEdit(QWidget* parent = nullptr);
    Variant value() const;
    void setValue(const Variant& value);
};

// A number edit: shows DisplayFormat while unfocused and the plain number
// while focused; empty means Null.
class TNumEdit : public TEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);
    QString DisplayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format);
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals); // -1: any
    Variant value() const;
    void setValue(const Variant& value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue();
    Variant m_value = Variant::null();
    QString m_format;
    int m_decimals = -1;
};

// A date edit that can be empty: Delete or Backspace over the whole text
// empties it; an empty edit shows no date.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    bool isEmpty() const { return date() == minimumDate(); }
    void clearDate() { setDate(minimumDate()); }
    Variant value() const; // Null or the date
    void setValue(const Variant& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

};

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

};

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& caption = {}, QWidget* parent = nullptr);

};

// A group of radio buttons; Values (when given) hold the stored value of each
// item, otherwise the item text is the value.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption = {}, QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    QStringList Items() const { return m_items; }
    void setValues(const QStringList& values) { m_values = values; }
    QStringList Values() const { return m_values; }
    int ItemIndex() const;
    void setItemIndex(int index);
    QString Value() const;
    void setValue(const QString& value);
    // The items stand in this many columns, filled top to bottom.
    int Columns() const { return m_columns; }
    void setColumns(int columns);

Q_SIGNALS:
    void itemIndexChanged(int index);

private:
    void arrange();

    int m_columns = 1;
    QStringList m_items;
    QStringList m_values;
    QButtonGroup* m_group;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString& caption = {}, QWidget* parent = nullptr);

};

} // namespace orvia
