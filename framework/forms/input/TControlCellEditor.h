#pragma once
// The framework's controls as the cell editors of a grid column: the
// data-aware lookup combo of a dispatch code (typed code, F10, "查询"), the
// number edit, the date edit, the lookup edit with its picker (F10 or its
// button) and the plain edit. Each is bound to the grid's data source and
// writes the current line itself; the grid's Enter, Tab and Down keep their
// line flow, the combo's Enter first taking the item its list shows.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/ui/grid/GridCellEditor.h"

#include <memory>

namespace orvia {

class TColumn;

class TControlCellEditor : public TGridCellEditor {
public:
    TControlCellEditor(TCellEditorKind kind, QString dispatchCode) : m_kind(kind), m_code(std::move(dispatchCode)) {}

    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override;
    void Commit(QWidget* editor) override;

    TCellEditorKind Kind() const { return m_kind; }
    const QString& DispatchCode() const { return m_code; }

    // The editor a column of the field gets: the declared kind, else (Auto)
    // the lookup combo of a field with a lookup, the number or date edit by
    // the field's type; none for a plain text field (the grid's own edit).
    static std::shared_ptr<TControlCellEditor> For(const TColumn& column, TCellEditorKind declared,
                                                   const QString& dispatchCode);

private:
    TCellEditorKind m_kind;
    QString m_code;
};

} // namespace orvia
