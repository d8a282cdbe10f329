#pragma once
// Pieces the customer forms build their panels from.

#include <QString>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

class QFormLayout;
class QWidget;

namespace orvia {
class TADOConnection;
class TADODataSet;
class TDataSource;
class TvqBaseCustomizeTableForm;
class TvqBaseCustDialog;
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

// Runs the dialog (through `run` when set, else modally) and answers whether its Yes button closed it.
bool AnsweredYes(TvqBaseCustDialog& dialog, const std::function<int(TvqBaseCustDialog&)>& run);

// Widens (or, by a negative width, narrows) a dialog and centres it on its screen.
void WidenAndCentre(QWidget* dialog, int by);

// Edits (object name, caption) on the form's condition panel, in a form layout of their own, which is returned.
QFormLayout* AddConditionEdits(TvqBaseCustomizeTableForm& form, std::initializer_list<std::pair<const char*, const char*>> edits);

// A lookup box of a condition (object name, dispatch code, caption) showing "  <全  部>" when empty, added to `layout`.
TvqLookUpComboBox2* AddConditionLookup(QFormLayout& layout, const char* name, const char* code, const char* caption);

// An edit (or, with `check`, a check box) of one field of a unit's row.
struct RowEdit {
    const char* field;
    const char* caption;
    bool check = false;
};
// The edits on `parent` in its form layout, bound to the source, named prefix + field.
void AddRowEdits(QFormLayout& layout, QWidget* parent, TDataSource& source, std::span<const RowEdit> edits, const char* prefix);

// The tables of a new unit's first rows: address, department, person.
inline constexpr const char* UnitRowTables[] = {"TBD030", "TAD003", "TAD007"};
// Opens the three datasets of a new unit's first rows empty (batch-optimistic) with a row appended to each.
void OpenEmptyUnitRows(TADOConnection& connection, std::span<TADODataSet* const, 3> rows);

} // namespace orvia::modules::customers
