#pragma once
// What the current accounts' list windows share: the company box, the
// columns shown in their order, money as the sums below the lists write it,
// and reading a list only after the server has accepted its conditions.

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QComboBox;
class QFormLayout;
class QWidget;

namespace orvia {
class Currency;
class TADOConnection;
class TADOStoredProc;
class TDataSet;
class TDBGrid;
class TvqRootForm;
class TvqLookUpComboBox2;
}

namespace orvia::modules::current {

// The companies as box items (number as data), after "<全  部>" when `withAll`;
// only those of `allowed` when it names any.
void FillCompanies(QComboBox& box, TADOConnection& connection, bool withAll, const QStringList& allowed = {});
// The grid shows the fields, in this order, and no other.
void ShowColumnsInOrder(TDBGrid& grid, const TDataSet& rows, const QStringList& fields);
// A column a list shows: its field and, when it has one, its own caption.
struct ShownColumn {
    const char* field;
    const char16_t* caption = nullptr;
};
// The grid shows the columns, in this order and under their captions, and no other.
void ShowColumns(TDBGrid& grid, TDataSet& rows, std::span<const ShownColumn> columns);
// A code-table box of the dispatch code, named, on a row of the form layout after its caption.
TvqLookUpComboBox2* AddLookupRow(QFormLayout& rows, QWidget* parent, const char* name, const char* code, const char* caption);
// The field's trimmed text; empty for a null or a field the rows lack.
QString FieldText(const TDataSet& rows, const char* field);
// "#,##0.00".
QString MoneyText(const Currency& amount);
// Reads `list` as `prepare` sets it up; a condition the server refuses is
// told in a box (answers false).
bool OpenChecked(TvqRootForm& form, TADOStoredProc& list, const std::function<void(TADOStoredProc&)>& prepare);

} // namespace orvia::modules::current
