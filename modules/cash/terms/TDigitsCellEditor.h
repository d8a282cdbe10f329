#pragma once
// A cell editor for whole counts typed as digits: the number edit of the
// column, on which every typed character other than a digit is dropped
// (Backspace, Enter and the moving keys work as ever).

#include "framework/forms/input/TControlCellEditor.h"

namespace orvia::modules::cash {

class TDigitsCellEditor : public TControlCellEditor {
public:
    TDigitsCellEditor() : TControlCellEditor(TCellEditorKind::Number, QString()) {}

    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override;
};

} // namespace orvia::modules::cash
