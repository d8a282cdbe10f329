#pragma once
// A dynamic report with header fields of its own: several value columns a
// month, one per leaf of the report's header field tree, fetched from the
// stored statement figures by "RAC070_4;1" instead of computed from the item
// formulas, and shown under titles of several levels (month, then the header
// groups, then the leaf). Everything else is as in the single-column view:
// the same conditions and checks, the items as a tree, the voucher behind a
// detail row.
//
//     TvqDynamicReportView_MoreFieldFm view(nullptr, QString(), "N3540");
//     view.Action("actQuery")->Execute();   // synchronous: no report thread

#include "modules/reports/dynamic/view/TDynamicReportViewForm.h"

namespace orvia::modules::dynamic {

class TvqDynamicReportView_MoreFieldFm : public TDynamicReportViewForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TvqDynamicReportView_MoreFieldFm(QWidget* parent = nullptr);
    TvqDynamicReportView_MoreFieldFm(QWidget* parent, const QString& unused, const QString& reportNo);

    // The path of every leaf of the header field tree, "A|B", in the order of the text.
    QStringList HeaderLeaves;
    int HeaderDepth = 0;
    int LeafCount() const { return int(HeaderLeaves.size()); }

    void LoadHeaderLeaves();
    // The report's rows from the procedure: one per item, one column per month and leaf.
    void FetchColumnData(TActiveReport& report);
    void ShowPeriodColumns();
    void LayoutColumns(TDataSet& dataSet);
    // Keeps the columns of one title group together after a column moved.
    void RegroupColumns();
    // The fields of the range's months and leaves, in order.
    QStringList PeriodColumns() const;
    void QueryExecute();
    // The height of the grid's title levels as now laid out: the item tree's title area matches it.
    int TitleHeight() const;
    // One chart line per checked item and leaf.
    void actCheckDirectionExecute();
    void GetTrendPeriods(QStringList& fields) override;
    QList<TTrendLine> GetTrendLines(const TDataSet& row, const QStringList& periods) override;
    void TimerTimer() override;

    void SetPope() override;
    void CreatePages() override;
    void AfterQuery(TDataSet& result) override;
    void RunAnalysis() override;
    void SetupDataSetFields(TDataSet& dataSet) override {}
    void GetColumnOrder(QString& columns) override { columns.clear(); }

protected:
    void FormShow() override;
};

} // namespace orvia::modules::dynamic
