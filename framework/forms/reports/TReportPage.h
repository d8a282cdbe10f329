#pragma once
// The pages of a report form: tabs over the one report grid, each with a
// caption, a filter on the result rows and its record node. The page list
// opens the query, builds and switches pages, and adds the date-level
// fields of the chosen group items to the result.

#include "framework/reports/ActiveReport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class TvqReportFormExtend;
class TDataSet;
class TGroupedResult;

struct TPageRecord {
    int Kind = 0; // 0 group page, 1 formatted page (report items over period columns)
    QString Caption;
    QString Filter;
    std::unique_ptr<TReportRecordNode> Node;
    bool Bound = false;
    int ScrollMin = 0;
    int ScrollMax = 0;
    int ScrollPos = 0;
    // The node of a formatted page, for its heir to set up (its queries, calculator and period); null on a group page.
    TReportRecordNodeActive* ActiveNode() const
    {
        return Kind == 1 ? static_cast<TReportRecordNodeActive*>(Node.get()) : nullptr;
    }
};

class TReportPage {
public:
    explicit TReportPage(TvqReportFormExtend& form);

    int FirstID = 1;
    QString GroupFieldList;
    bool Queried = false;
    bool RefreshGroupList = true;
    std::vector<std::unique_ptr<TPageRecord>> Records;

    TPageRecord& AddPage(const QString& caption, const QString& filter = {}, int kind = 0);
    // The page of the selected tab (captions compared trimmed, in any case);
    // none without tabs; raises "找不到激活页" when no page has its caption.
    TPageRecord* GetActivePage() const;
    TReportRecordNode* GetActiveNode() const;
    QString GetGroupFields() const;

    // Decides, on the GUI thread before a query, whether it asks the source
    // for its groups: a form that lets it (QueriesGroups), group pages
    // without filters, group fields without date levels, sums only, no
    // lookup fields, the groups sorted after the query.
    void PlanGroupedQuery();
    // The groups of the last query when it read them (null: every row is in the result).
    std::shared_ptr<TGroupedResult> Grouped;

    void BindPage();
    void PreparePage(TPageRecord& record);
    void SetPageFilter(const QString& filter);
    void ShowPageRecord(TPageRecord& record);
    // Runs in the report thread: parameters, then the result.
    void OpenQuery(bool emptyRun);
    void BuildPages();
    void RebuildPages();
    void ShowActivePage();
    void Recalculate();
    // Computed columns for the date items among the group fields.
    void AddDateLevelFields();

private:
    // The result as a query without grouping reads it (before a tree of other groups is built).
    void readEveryRow();
    struct GroupedPlan {
        QString groupFields;
        QStringList sumFields;
    };
    std::optional<GroupedPlan> m_plan;
    void buildActive();
    TvqReportFormExtend& m_form;
};

// "AmountE_D_Nm2": base "Amount", name form, period 2 (month).
bool ParseDateLevelField(const QString& name, QString& baseName, bool& isCode, int& period);
// The text of a date level: year, quarter, month, ISO week or day, in code
// or name form. A quarter's code carries its year ("20241"), so that
// grouping by quarter keeps the years apart.
QString FormatDateLevel(const Variant& date, bool isCode, int period);

} // namespace orvia
