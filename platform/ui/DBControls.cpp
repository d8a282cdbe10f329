/*
 * Binds edit widgets to dataset fields through callbacks on their TFieldDataLink: OnDataChange
 * loads the field into the widget, and OnUpdateData or a direct write() carries the entry back.
 * Typed text only marks the link as modified and is written when editing ends or before a post,
 * while dates, check boxes, radio buttons and list choices are written at once. The date, memo and
 * radio controls raise m_loading around a load, so that their change signals are not taken for the
 * user's input.
 */
#include "platform/ui/DBControls.h"

#include <QRegularExpressionValidator>
#include <memory>

namespace orvia {

namespace {

bool isTextField(const TField* f)
{
    switch (f->DataType()) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
    case ftGuid:
        return true;
    default:
        return false;
    }
}

bool isIntegerField(const TField* f)
{
    switch (f->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}

bool isNumberField(const TField* f)
{
    return f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD ||
           f->DataType() == ftFMTBcd;
}

// Read-only and required look; line edits also refuse typing when read-only.
void showState(QWidget* control, TFieldDataLink& link, TField* field)
{
    // CanModify() joins the control's switch with the state of field, dataset and source, so this
    // has to run again on each reload. A control that is none of the three edit kinds is disabled
    // instead.
    const bool readOnly = !link.CanModify();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->QLineEdit::setReadOnly(readOnly);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        text->setReadOnly(readOnly);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->setReadOnly(readOnly);
    else
        control->setEnabled(!readOnly);
    setInputLook(control, readOnly, field && field->Required());
}

// Line edits write when editing ends and before a post, as a data link
// updates its record: a half-typed value is no value yet, and field handlers
// see each entry once.
void linkLineEdit(QLineEdit* edit, TFieldDataLink& link, std::function<void(TField&)> write)
{
    // The link is captured by reference and must live as long as the edit; the callers pass the
    // edit's own m_link. The write function is copied because the parameter ends with this call.
    link.OnUpdateData = [&link, write] { link.write(write); };
    // textEdited comes from typing, not from setText(), so loading a field does not mark the link
    // as modified.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&link] { link.Modify(); });
    // Leaving the edit without typing also ends editing; UpdateRecord() then finds nothing
    // modified and writes nothing.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [&link] { link.UpdateRecord(); });
}

// Wires an edit that has value() and setValue(). The optional prepare step runs before the value
// is set, so a display format it installs already applies to that value.
template <class Edit>
void linkValueEdit(Edit* edit, TFieldDataLink& link, std::function<void(TField*)> prepare = {})
{
    link.OnDataChange = [edit, &link, prepare](TField* f) {
        if (prepare)
            prepare(f);
        edit->setValue(f ? f->Value() : Variant::null());
        showState(edit, link, f);
    };
    linkLineEdit(edit, link, [edit](TField& field) { field.SetValue(edit->value()); });
}

} // namespace

// ---------------------------------------------------------------- TDBEdit

TDBEdit::TDBEdit(QWidget* parent) : DataAware<TEdit>(parent)
{
    setQuoteGuard(true);
    // Every part of the patterns is optional, so unfinished entries can be typed: both take an
    // empty text and "-". The number pattern adds at most one point: "1." and ".5" pass, "1.2.3"
    // does not.
    m_integerValidator = new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*"), this);
    m_numberValidator = new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*\\.?[0-9]*"), this);
    m_link.OnDataChange = [this](TField* f) { show(f); };
    // Connected after the quote guard: writes the cleaned text.
    linkLineEdit(this, m_link, [this](TField& field) { field.SetText(isTextField(&field) ? text() : text().trimmed()); });
    // Starts without a field: empty and read-only until a source and a field name are set.
    show(nullptr);
}

void TDBEdit::SetNumberValidator(QValidator* validator)
{
    // The validator must not be null; from here on it is deleted with the edit.
    validator->setParent(this);
    // Compared before m_numberValidator is replaced. An edit that shows a text or integer field
    // keeps its present validator and takes the new one when show() next meets a number field.
    const bool shown = this->validator() == m_numberValidator;
    m_numberValidator = validator;
    if (shown) setValidator(validator);
}

void TDBEdit::show(TField* f)
{
    if (f && isIntegerField(f))
        setValidator(m_integerValidator);
    else if (f && isNumberField(f))
        setValidator(m_numberValidator);
    else
        setValidator(nullptr);
    // A text field of Size 20 takes 20 characters; other fields, and text without a size, get
    // QLineEdit's default of 32767. The limit comes before the text because setText() cuts to the
    // limit in force.
    setMaxLength(f && isTextField(f) && f->Size() > 0 ? f->Size() : 32767);
    setText(!f ? QString() : hasFocus() ? f->Text() : f->DisplayText());
    showState(this, m_link, f);
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    // The plain text replaces the display text for editing, but an entry not yet written is left
    // as typed.
    if (TField* f = Field(); f && !m_link.Modified())
        setText(f->Text());
    TEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    TEdit::focusOutEvent(event);
    // The base handler may already have written the entry through editingFinished; then this does
    // nothing. It has to come before the display text is put in, because writing reads text().
    m_link.UpdateRecord();
    if (TField* f = Field(); f && !m_link.Modified())
        setText(f->DisplayText());
}

// ---------------------------------------------------------------- numbers

TDBIntEdit::TDBIntEdit(QWidget* parent) : DataAware<TIntEdit>(parent) { linkValueEdit(this, m_link); }

TDBNumEdit::TDBNumEdit(QWidget* parent) : DataAware<TNumEdit>(parent)
{
    // Runs on each reload, so a change of field brings its format along, unless the control has a
    // format of its own. The qualified call leaves m_ownFormat untouched.
    linkValueEdit(this, m_link, [this](TField* f) {
        if (m_ownFormat.isEmpty() && f)
            TNumEdit::setDisplayFormat(f->DisplayFormat());
    });
}

void TDBNumEdit::setDisplayFormat(const QString& format)
{
    m_ownFormat = format;
    TNumEdit::setDisplayFormat(format.isEmpty() && Field() ? Field()->DisplayFormat() : format);
}

// ---------------------------------------------------------------- dates, memo

TDBDateEdit::TDBDateEdit(QWidget* parent) : DataAware<TDateEdit>(parent)
{
    m_link.OnDataChange = [this](TField* f) {
        m_loading = true;
        setValue(f && !f->IsNull() ? Variant(f->AsDateTime()) : Variant::null());
        m_loading = false;
        showState(this, m_link, f);
    };
    // Each change of date is written immediately, so nothing is held back for a post and
    // OnUpdateData stays unset.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            m_link.write([this](TField& field) { field.SetValue(value()); });
    });
}

TDBMemo::TDBMemo(QWidget* parent) : DataAware<TMemo>(parent)
{
    m_link.OnDataChange = [this](TField* f) {
        m_loading = true;
        setPlainText(f ? f->AsString() : QString());
        m_loading = false;
        showState(this, m_link, f);
    };
    m_link.OnUpdateData = [this] { m_link.write([this](TField& field) { field.SetAsString(toPlainText()); }); };
    // textChanged also fires for setPlainText(), hence the check of m_loading: a load must not put
    // the dataset into edit state.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_link.Modify();
    });
}

void TDBMemo::focusOutEvent(QFocusEvent* event)
{
    TMemo::focusOutEvent(event);
    m_link.UpdateRecord();
}

// ---------------------------------------------------------------- choices

TDBCheckBox::TDBCheckBox(const QString& caption, QWidget* parent) : DataAware<TCheckBox>(caption, parent)
{
    m_link.OnDataChange = [this](TField* f) {
        // No field and Null both show as unchecked. A field that is not boolean must equal
        // ValueChecked exactly: with the default, "1" is checked and "Y" is not.
        bool on = false;
        if (f && !f->IsNull())
            on = f->DataType() == ftBoolean ? f->AsBoolean() : f->AsString() == ValueChecked;
        setChecked(on);
        showState(this, m_link, f);
    };
    // clicked: the user's change only.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        // The values are read at the click, so they may be set after construction. If the write is
        // refused, the link reloads and the box returns to the field's state.
        m_link.write([&](TField& field) {
            if (field.DataType() == ftBoolean)
                field.SetAsBoolean(checked);
            else
                field.SetAsString(checked ? ValueChecked : ValueUnchecked);
        });
    });
}

TDBRadioGroup::TDBRadioGroup(const QString& caption, QWidget* parent) : DataAware<TRadioGroup>(caption, parent)
{
    m_link.OnDataChange = [this](TField* f) {
        m_loading = true;
        setValue(f ? f->AsString() : QString());
        m_loading = false;
        showState(this, m_link, f);
    };
    // The index also changes while a field is loaded; without the check each move to another
    // record would write back.
    connect(this, &TRadioGroup::itemIndexChanged, this, [this] {
        if (!m_loading)
            m_link.write([this](TField& field) { field.SetAsString(Value()); });
    });
}

TDBComboBox::TDBComboBox(QWidget* parent) : DataAware<TPopupCombo>(parent)
{
    m_link.OnDataChange = [this](TField* f) {
        setValue(f ? f->AsString() : QString());
        showState(this, m_link, f);
    };
    auto writeValue = [this](TField& field) {
        const QString v = Value();
        field.SetValue(v.isEmpty() ? Variant::null() : Variant(v));
    };
    // A choice from the list is written at once; typed text when editing ends.
    connect(this, &TPopupCombo::valueChanged, this, [this, writeValue] { m_link.write(writeValue); });
    linkLineEdit(this, m_link, writeValue);
}

TDBText::TDBText(QWidget* parent) : DataAware<TLabel>(QString(), parent)
{
    // The label has no way to enter a value, so it needs neither a write path nor the read-only
    // look.
    m_link.OnDataChange = [this](TField* f) { setText(f ? f->DisplayText() : QString()); };
}

} // namespace orvia
