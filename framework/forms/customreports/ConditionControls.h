#pragma once
// Condition cells built from a field list instead of a designed panel: one
// caption and one input per field (by its type code), laid out in a grid of
// cells and read back as one condition text "Field=value;Field=value". The
// custom report window builds its condition page this way from the fields of
// its report kind (TAS105 names them, TAS106 describes them).

#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace orvia {

class TADOConnection;
class TADOQuery;
class TDataSet;

// One field's caption and input; freeing the group frees both.
struct TComGroup {
    QString FieldName;
    QPointer<QLabel> LabelControl;
    QPointer<QWidget> InputControl; // none for a type code without an input
    TComGroup() = default;
    TComGroup(const TComGroup&) = delete;
    TComGroup& operator=(const TComGroup&) = delete;
    ~TComGroup();
};
using TComGroups = std::vector<std::unique_ptr<TComGroup>>;

// The fields' rows (FieldName, FieldChs, ServiceNo, Type) in their order, as
// captions and inputs on the panel: "C" an edit, "B" a check box, "D" a date,
// "DT" a time, "N"/"NF" a number of 0/2 decimals (a plain edit in numeric
// mode 0), "R" a code-table chooser of the row's ServiceNo.
TComGroups CreateConditionControls(TDataSet& fields, int numericMode, QWidget* panel);

struct TConditionCellLayout {
    int Columns = 2;
    int RowHeight = 23;
    int Top = 10;
    int Left = 10;
    int ColumnGap = 10;
    int RowGap = 2;
    int LabelWidth = 80;
    int CellWidth = 280;
};

struct TConditionCell {
    QString FieldName;
    QRect Label;
    QRect Input;
};

// The cells of the fields in list order, row by row.
std::vector<TConditionCell> LayoutConditionCells(const TComGroups& groups, const TConditionCellLayout& layout);
void ApplyConditionLayout(const TComGroups& groups, const std::vector<TConditionCell>& cells);

// The field and value of every group that has an input, in their order.
std::vector<std::pair<QString, QString>> ConditionPairs(const TComGroups& groups);
// "Field=value;..." of the same pairs.
QString GetConditionValues(const TComGroups& groups);

// A custom report kind as TAS105 defines it.
struct TReportKindDefinition {
    QString ProcName;
    QString ConditionFields; // SQLCondList: TAS106 field names
    QString TotalFields;     // TotalCondList: TAS106 field numbers
    QString StatFields;
    QString DisplayFields;
};

// Reads the kind's row (a kind without one leaves `kind` as it was; answers
// whether it was found) and, with `fields`, opens its TAS106 rows there.
bool LoadReportKind(TADOConnection& connection, const QString& kindNo, TReportKindDefinition& kind, TADOQuery* fields);

} // namespace orvia
