/*
 * Makes, reads and fills the input widgets of information fields. MakeDocValueInput picks the
 * widget from the type code and leaves the normalised code on it as a property. The reading and
 * filling functions go by the widget's class instead, so a null or foreign widget gives empty text
 * or is left alone. A form about to be rebuilt calls TypedDocValues while its old inputs still
 * exist, and KeepTypedDocValues once the new ones stand.
 */
#include "modules/documents/forms/DocValueInputs.h"

#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/DocumentQuery.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace orvia::modules::documents {

namespace {

// Stands for "no date": as the minimum of the date inputs it shows their special text, a blank,
// and it reads back as empty text. A stored 1900-01-01 therefore looks the same as none.
const QDate NoDate(1900, 1, 1);
const char* const TypeProperty = "docFieldType";

QString typeOf(const QWidget* input) { return input ? input->property(TypeProperty).toString() : QString(); }

} // namespace

QWidget* MakeDocValueInput(QWidget* parent, TADOConnection& connection, const QString& fieldNo, const QString& fieldType)
{
    const QString type = fieldType.trimmed().toUpper();
    QWidget* input = nullptr;
    if (type == u"CM") {
        auto* lines = new QPlainTextEdit(parent);
        lines->setObjectName(QStringLiteral("awwDBEdit_") + fieldNo);
        lines->setFixedHeight(60);
        input = lines;
    } else if (type == u"D") {
        auto* date = new QDateEdit(parent);
        date->setObjectName(QStringLiteral("awwDBDateTimePicker_") + fieldNo);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        date->setMinimumDate(NoDate);
        date->setSpecialValueText(QStringLiteral(" "));
        date->setDate(NoDate);
        input = date;
    } else if (type == u"R") {
        auto* choice = new QComboBox(parent);
        choice->setObjectName(QStringLiteral("awwDBComboBox_") + fieldNo);
        choice->setEditable(true);
        choice->addItem(QString());
        // The list is read once, when the input is made. The blank entry added before it lets a
        // choice be taken back.
        auto values = bills::openRows(connection, QStringLiteral("SELECT DISTINCT FieldValue FROM TAM015 WHERE FieldNo = :Field AND FieldValue IS NOT NULL "
                                                                 "ORDER BY FieldValue"),
                                      {{QStringLiteral("Field"), Variant(fieldNo)}});
        for (values->First(); !values->Eof(); values->Next()) choice->addItem(values->Fields(0).AsString());
        input = choice;
    } else if (type == u"C" || type == u"N" || type == u"NF" || type == u"DT" || type.isEmpty()) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("awwDBEdit_") + fieldNo);
        edit->setMaxLength(4000);
        if (type == u"N" || type == u"NF") edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        // The minutes may be absent or half typed: "7", "7:" and "23:5" are accepted, "24" is not,
        // because a leading 2 takes a second digit up to 3.
        if (type == u"DT") edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([01]?[0-9]|2[0-3])(:[0-5]?[0-9]?)?")), edit));
        input = edit;
    }
    if (input) input->setProperty(TypeProperty, type);
    return input;
}

QString DocValueInputText(const QWidget* input)
{
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(input)) return lines->toPlainText();
    if (const auto* date = qobject_cast<const QDateEdit*>(input)) return date->date() == NoDate ? QString() : date->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (const auto* choice = qobject_cast<const QComboBox*>(input)) return choice->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(input)) return edit->text();
    return {};
}

void SetDocValueInputText(QWidget* input, const QString& stored)
{
    // A date that StoredDate can't read is shown as blank. The editable choice takes a value that
    // is missing from its list. Numbers are trimmed because their validator knows digits and no
    // padding spaces.
    if (auto* lines = qobject_cast<QPlainTextEdit*>(input)) lines->setPlainText(stored);
    else if (auto* date = qobject_cast<QDateEdit*>(input)) date->setDate(StoredDate(stored).value_or(NoDate));
    else if (auto* choice = qobject_cast<QComboBox*>(input)) choice->setCurrentText(stored);
    else if (auto* edit = qobject_cast<QLineEdit*>(input)) edit->setText(typeOf(input) == u"N" || typeOf(input) == u"NF" ? stored.trimmed() : stored);
}

QHash<QString, QString> TypedDocValues(const DocValueInputList& inputs)
{
    // The blank test trims, but the text is kept as typed. Upper-case keys let "a01" find "A01"
    // again after a rebuild.
    QHash<QString, QString> typed;
    for (const auto& [no, input] : inputs)
        if (const QString text = DocValueInputText(input); !text.trimmed().isEmpty()) typed.insert(no.toUpper(), text);
    return typed;
}

void KeepTypedDocValues(const DocValueInputList& inputs, const QHash<QString, QString>& typed)
{
    // A blank input has no entry in `typed`, so its successor keeps the stored value it was filled
    // with.
    for (const auto& [no, input] : inputs)
        if (const auto it = typed.constFind(no.toUpper()); it != typed.cend()) SetDocValueInputText(input, it.value());
}

} // namespace orvia::modules::documents
