#pragma once
// "报表项选择窗": one cell or a block of cells of a report's structure grid
// (rows in tree order, a column per report column); the report may be
// changed to choose cells of another one. The result is one reference per
// chosen cell, "CELL['row|column']", joined by ",".

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

class QComboBox;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::budget {

class TTAF220_ReportItemSelFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF220_ReportItemSelFrm(QWidget* parent = nullptr);

    // Builds the grid for the report and shows the picker modally (tests answer through runModal).
    int Execute(const QString& reportNo);
    // Rebuilds the grid for another report.
    void ShowReport(const QString& reportNo);
    QString GetResult() const;
    std::function<int(TTAF220_ReportItemSelFrm&)> runModal;

    QComboBox* QReportNo = nullptr;
    TDBGrid* gridStruct = nullptr;
    TClientDataSet Structure;

private:
    void fillReports();
};

} // namespace orvia::modules::budget
