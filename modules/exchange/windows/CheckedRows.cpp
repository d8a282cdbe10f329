/*
 * Turns the chosen entries of a combo into names, and copies rows into a client dataset rebuilt to
 * their columns, leaving out rows whose key is to be skipped.
 */
#include "modules/exchange/windows/CheckedRows.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/Field.h"

namespace orvia::modules::exchange {

QStringList ChosenNames(TvqLookUpComboBox2* combo)
{
    QStringList keys = combo->ChosenKeys();
    // A combo can hold a value without any chosen keys; that value then counts as the only key.
    if (keys.isEmpty() && !combo->Value().isEmpty()) keys << combo->Value();
    QStringList names;
    TDataSet* list = combo->GetLookupDataSet();
    // A key that is not in the list adds no name, so the result can be shorter than the keys.
    for (const QString& key : keys)
        if (list && list->Locate(QStringLiteral("ID"), Variant(key)) && list->FindField(QStringLiteral("Name")))
            names << list->FieldByName(QStringLiteral("Name")).AsString().trimmed();
    return names;
}

void FillCheckedRows(TClientDataSet& target, TDataSet& rows, const QString& checkField, const QString& keyField, const QSet<QString>& skipped)
{
    target.Close();
    while (target.FieldCount() > 0) target.RemoveField(target.Fields(target.FieldCount() - 1));
    target.FieldDefs().Clear();
    if (!checkField.isEmpty()) target.CreateField(checkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    for (int i = 0; i < rows.FieldCount(); ++i)
        target.CreateField(rows.Fields(i).FieldName(), rows.Fields(i).DataType(), rows.Fields(i).Size());
    target.CreateDataSet();
    TField* key = keyField.isEmpty() ? nullptr : rows.FindField(keyField);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Keys are compared trimmed, so the entries of `skipped` must be trimmed as well.
        if (key && skipped.contains(key->AsString().trimmed())) continue;
        target.Append();
        for (int i = 0; i < rows.FieldCount(); ++i) target.FieldByName(rows.Fields(i).FieldName()).SetValue(rows.Fields(i).AsVariant());
        target.Post();
    }
    target.First();
}

} // namespace orvia::modules::exchange
