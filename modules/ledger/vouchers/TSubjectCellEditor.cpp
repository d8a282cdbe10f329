/*
 * Edits a subject cell with a tree combo whose nodes come from the m_offer callback. A pick is put
 * to m_refusal first and, if let through, written to the row's field at once by Commit. Commit is
 * handed only the widget, so Create leaves the data source and the field name on it as properties.
 */
#include "modules/ledger/vouchers/TSubjectCellEditor.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"

#include <QPointer>

namespace orvia::modules::ledger {

namespace {

// Null when there is no source, no open dataset or no such field.
TField* fieldOf(TDataSource* source, const QString& name)
{
    TDataSet* rows = source ? source->DataSet() : nullptr;
    return rows && rows->Active() ? rows->FindField(name) : nullptr;
}

const char* const SourceProperty = "orviaSubjectSource";
const char* const FieldProperty = "orviaSubjectField";

} // namespace

// Code 1002 with the path /Assets/Bank/ gives "1002 Assets/Bank"; an empty path, or one of two
// slashes only, falls back to the name.
QString SubjectPathText(const QString& code, const QString& namePath, const QString& name)
{
    QString shown = namePath.trimmed();
    if (shown.size() >= 2 && shown.startsWith(u'/') && shown.endsWith(u'/')) shown = shown.mid(1, shown.size() - 2);
    if (shown.isEmpty()) shown = name.trimmed();
    return code.trimmed() + u' ' + shown;
}

QWidget* TSubjectCellEditor::Create(QWidget* parent, TDataSource* source, const QString& fieldName)
{
    auto* box = new TTreeComboBox(parent);
    box->setFrame(false);
    const TSubjectChoices choices = m_offer ? m_offer() : TSubjectChoices{};
    box->SetNodes(choices.Nodes, choices.Flat);
    box->setEnabled(!choices.Locked);
    const TField* field = fieldOf(source, fieldName);
    const QString current = field && !field->IsNull() ? field->AsString().trimmed() : QString();
    // Set before the signal is connected, so filling the box cannot pass for a pick.
    box->SetValue(current);
    box->setProperty(SourceProperty, QVariant::fromValue(static_cast<void*>(source)));
    box->setProperty(FieldProperty, fieldName);
    QPointer<TTreeComboBox> guarded(box);
    QObject::connect(box, &TTreeComboBox::valueChosen, box, [this, guarded, source, fieldName, current](const QString& subject) {
        if (!guarded) return;
        // A refused pick is undone: the box goes back to the field's value, or to the one it
        // opened with if the field is null or cannot be reached.
        if (m_refusal && m_refusal(subject)) {
            TField* f = fieldOf(source, fieldName);
            guarded->SetValue(f && !f->IsNull() ? f->AsString().trimmed() : current);
            return;
        }
        Commit(guarded);
    });
    return box;
}

void TSubjectCellEditor::Commit(QWidget* editor)
{
    auto* box = qobject_cast<TTreeComboBox*>(editor);
    if (!box) return;
    auto* source = static_cast<TDataSource*>(box->property(SourceProperty).value<void*>());
    TField* field = fieldOf(source, box->property(FieldProperty).toString());
    if (!field) return;
    const QString chosen = box->Value();
    const QString stored = field->IsNull() ? QString() : field->AsString().trimmed();
    // An empty box does not clear the field, and an unchanged subject does not put the row into
    // edit, so committing the same pick twice does no harm.
    if (chosen.isEmpty() || chosen == stored) return;
    if (source && source->Edit()) field->SetValue(Variant(chosen));
}

bool TSubjectCellEditor::TakesKey(QWidget* editor, int key) const
{
    // The arrows walk the dropped-down tree, not the grid.
    auto* box = qobject_cast<TTreeComboBox*>(editor);
    return box && (key == Qt::Key_Up || key == Qt::Key_Down);
}

} // namespace orvia::modules::ledger
