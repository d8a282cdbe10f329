/*
 * Builds the data-aware control for a grid cell, writes its content back to the field, and chooses
 * which kind of control a column gets. The choice is made once per column in For, and the
 * resulting object then creates editors of that kind. Commit does not consult the stored kind: it
 * recognises the control by its class, so a new kind of control needs a branch there as well as in
 * Create.
 */
#include "framework/forms/input/TControlCellEditor.h"

#include "framework/controls/content/TVQNumEdit.h"
#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/controls/lookup/TVQDBEdit.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/GridColumns.h"

namespace orvia {

namespace {

// Returns the control with its own type, so Create can go on setting properties of the concrete
// class after binding.
template <class Control>
Control* bound(Control* control, TDataSource* source, const QString& fieldName)
{
    control->setFrame(false);
    control->setDataSource(source);
    control->setDataField(fieldName);
    return control;
}

} // namespace

QWidget* TControlCellEditor::Create(QWidget* parent, TDataSource* source, const QString& fieldName)
{
    switch (m_kind) {
    case TCellEditorKind::Lookup: {
        auto* combo = new TvqDBLookUpComboBox2(parent);
        combo->setDispatchCode(m_code);
        return bound(combo, source, fieldName);
    }
    case TCellEditorKind::Picker: {
        auto* edit = new TVQDBEdit(parent);
        edit->setDispatchCode(m_code);
        return bound(edit, source, fieldName);
    }
    case TCellEditorKind::Number: {
        auto* edit = bound(new TVQNumEdit(parent), source, fieldName);
        // The field is known only after binding, so the decimals are set here: 0 for integer
        // storage, 4 for anything else. Without a field the control keeps its own setting.
        if (TField* f = edit->Field()) edit->SetDecimal(storageKind(f->DataType()) == StorageKind::Int ? 0 : 4);
        return edit;
    }
    case TCellEditorKind::Date: return bound(new TDBDateEdit(parent), source, fieldName);
    case TCellEditorKind::Auto:
    case TCellEditorKind::Text: break;
    }
    return bound(new TDBEdit(parent), source, fieldName);
}

void TControlCellEditor::Commit(QWidget* editor)
{
    if (auto* number = qobject_cast<TVQNumEdit*>(editor)) {
        // The number edit writes only into a line being edited.
        TField* f = number->Field();
        // An empty field with blank text counts as unchanged, whatever number the control reports
        // for blank text. Without this, leaving an untouched empty cell could write a number into
        // it.
        const bool differs = f && Variant::compare(Variant(number->value()), f->Value()) != 0 &&
                             !(f->IsNull() && number->text().trimmed().isEmpty());
        // Modify has to succeed before the value is set; an unchanged value never asks for it, so
        // merely passing through a cell does not put the line into editing.
        if (differs && number->dataLink().Modify()) number->SetValue(number->value());
        return;
    }
    if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) {
        combo->dataLink().UpdateRecord();
        return;
    }
    if (auto* pick = qobject_cast<TVQDBEdit*>(editor)) {
        pick->dataLink().UpdateRecord();
        return;
    }
    if (auto* date = qobject_cast<TDBDateEdit*>(editor)) {
        date->dataLink().UpdateRecord();
        return;
    }
    if (auto* edit = qobject_cast<TDBEdit*>(editor)) edit->dataLink().UpdateRecord();
}

// A null result means that this class supplies no editor for the column.
std::shared_ptr<TControlCellEditor> TControlCellEditor::For(const TColumn& column, TCellEditorKind declared,
                                                            const QString& dispatchCode)
{
    TCellEditorKind kind = declared;
    if (kind == TCellEditorKind::Auto) {
        const TField* f = column.Field();
        // A dispatch code decides before the field is looked at, so it also wins for a date or
        // number field. Booleans are kept out of the number branch explicitly, whatever their
        // storage kind.
        if (!dispatchCode.isEmpty()) kind = TCellEditorKind::Lookup;
        else if (!f || f->Lookup()) return nullptr;
        else if (isDateTimeType(f->DataType())) kind = TCellEditorKind::Date;
        else if (f->DataType() != ftBoolean && (storageKind(f->DataType()) == StorageKind::Int ||
                                                 storageKind(f->DataType()) == StorageKind::Scaled ||
                                                 storageKind(f->DataType()) == StorageKind::Real))
            kind = TCellEditorKind::Number;
        else return nullptr;
    }
    // This also covers declared kinds: a Lookup or Picker declared without a code yields no
    // editor.
    if ((kind == TCellEditorKind::Lookup || kind == TCellEditorKind::Picker) && dispatchCode.isEmpty()) return nullptr;
    return std::make_shared<TControlCellEditor>(kind, dispatchCode);
}

} // namespace orvia
