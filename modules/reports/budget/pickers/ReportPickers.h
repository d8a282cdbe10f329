#pragma once
// The choices of a report's rows and columns that the formula editor offers,
// on the pick engine: several rows in the row tree ("行公式选择窗"), several
// rows as items ("项目选择窗", TReportProMutiSelect) or columns ("列选择窗"
// with the tree "报表列"), and one column for an accumulation. Each answers
// the chosen numbers in the order of the chosen list, nothing when cancelled.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace orvia {
class TADOConnection;
class TDataSet;
class TPickDialog;
}

namespace orvia::modules::budget {

// A picker of the name over rows (ID, Code, Name) titled with the caption,
// one row or several, nothing to append and no stopped rows.
std::unique_ptr<TPickDialog> ReportPicker(QWidget* parent, const QString& name, const QString& caption, TDataSet& source, bool multiple);

enum class ReportPick { RowTree, Items, Columns };

std::optional<QStringList> PickReportRows(QWidget* parent, TADOConnection& connection, const QString& report, ReportPick kind);
std::optional<QString> PickReportColumn(QWidget* parent, TADOConnection& connection, const QString& report);

// The queries the choices read, the report their one parameter (":R").
QString ReportPickCandidates(ReportPick kind);
QString ReportPickTree(ReportPick kind);

// "TReportProMutiSelect": the several-row choice with the report's tree beside it.
void registerReportPickers();

} // namespace orvia::modules::budget
