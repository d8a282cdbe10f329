#pragma once
// "定制报表": the one report window for every custom report kind. The kind's
// definition (TAS105) names the procedure that returns its rows and which of
// its fields (TAS106) are conditions, group fields, sums and shown columns;
// the window fills the standard report window's hooks from it and builds its
// condition page from the condition fields. The main window's custom-report
// menu opens it with the kind's number.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/customreports/ConditionControls.h"
#include "framework/forms/customreports/TCodeNames.h"
#include "framework/forms/reports/TvqReportFormExtend.h"

namespace orvia {

class TvqCustomReportForm : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TvqCustomReportForm(QWidget* parent = nullptr);
    ~TvqCustomReportForm() override;

    // Shows the kind: its definition, procedure and condition cells replace
    // those of a kind shown before (a kind without a definition keeps them).
    Q_INVOKABLE void OpenCustomReport(const QString& kindNo);
    void BuildConditionPanel();

    QWidget* PanelControl = nullptr;
    QString ReportKindNo;
    TReportKindDefinition Kind;
    TADOQuery KindFields;
    TComGroups ConditionCells;

    // The main window hands the kind's number over before the form is made.
    void SetCustomObjectNo(const QString& text) override;
    QString ColumnCacheName() const override;
    void SetPope() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetColumnOrder(QString& columns) override;
    void CreatePages() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    bool UseTempView() override { return false; }
    // A kind's procedure that groups (TGroupedResult) hands out its groups, and a group's lines when shown.
    bool QueriesGroups() const override { return true; }
    void FormShow() override;

private:
    void showKindActions();

    TCodeNames m_codeNames;
};

// Registers the window under "vqCustomReport".
void RegisterCustomReportForm();

} // namespace orvia
