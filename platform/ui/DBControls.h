#pragma once
// Data-aware controls: each shows one field of the current record of its
// data source and writes what the user enters back into that field, putting
// the dataset into edit state first. Read-only fields, datasets and controls
// look read-only; required fields look required.

#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/PopupCombo.h"

namespace orvia {

// The common part of every data-aware control: data source, field and the
// control's own read-only switch.
template <class Base>
class DataAware : public Base {
public:
    using Base::Base;
    TDataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(TDataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    TField* Field() const { return m_link.Field(); }
    TFieldDataLink& dataLink() { return m_link; }
    // The control's own switch; a read-only field or dataset stays read-only.
    void setReadOnly(bool readOnly) { m_link.setReadOnly(readOnly); }
    bool ReadOnly() const { return m_link.ReadOnly(); }

protected:
    TFieldDataLink m_link{this};
};

// A text edit over any field. The first key puts the dataset into edit
// state; the text is written when editing ends and before the dataset posts.
// Single quotes are refused.
class TDBEdit : public DataAware<TEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    // What a number (not an integer) field takes as it is typed, in place of a plain number; the edit owns it.
    void SetNumberValidator(QValidator* validator);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void show(TField* field);
    QValidator* m_integerValidator;
    QValidator* m_numberValidator;
};

class TDBIntEdit : public DataAware<TIntEdit> {
    Q_OBJECT
public:
    explicit TDBIntEdit(QWidget* parent = nullptr);
};

// A number edit; without a display format of its own it uses the field's.
class TDBNumEdit : public DataAware<TNumEdit> {
    Q_OBJECT
public:
    explicit TDBNumEdit(QWidget* parent = nullptr);
    // Empty: the field's display format.
    void setDisplayFormat(const QString& format);

private:
    QString m_ownFormat;
};

class TDBDateEdit : public DataAware<TDateEdit> {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);

private:
    bool m_loading = false;
};

class TDBMemo : public DataAware<TMemo> {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_loading = false;
};

// Boolean fields take true/false; other fields ValueChecked/ValueUnchecked.
class TDBCheckBox : public DataAware<TCheckBox> {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString& caption = {}, QWidget* parent = nullptr);
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
};

class TDBRadioGroup : public DataAware<TRadioGroup> {
    Q_OBJECT
public:
    explicit TDBRadioGroup(const QString& caption = {}, QWidget* parent = nullptr);

private:
    bool m_loading = false;
};

// A drop-down combo whose value (the stored part with MapList) is the
// field's text; an empty value writes Null.
class TDBComboBox : public DataAware<TPopupCombo> {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
};

// A label showing the field's display text.
class TDBText : public DataAware<TLabel> {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);
};

} // namespace orvia
