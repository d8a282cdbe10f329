#pragma once
// The steps of a user layout of a standard report: its query conditions, its
// summary conditions, its list fields and, when the report has any, its
// filter conditions. A new layout goes through them in that order ("上一步",
// "下一步", "完成" in the last) after its name and note, and nothing is
// written until the last step ends: giving up at any step leaves no layout.
// One step of an existing layout ("确定") writes that layout when it ends
// with OK. The list-field dialog's "上一步" reaches the wizard as the step-back
// message (StepBackMessage), which sends it back to the summary step.

#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orvia {

class TConditionStepPage;
class TLayoutOverview;
class TConditionValueWindow;
class TControlGroup;
class TDBGrid;
class TGroupProcess;
class TReportTemplate;
class TSelectItems;
class TSummaryStepPage;
class TdlgSetListField;
class TvqDialog;

// What the steps work on: the report's live conditions, group items and grid.
struct TLayoutSources {
    TReportTemplate* Template = nullptr;
    TControlGroup* QueryGroup = nullptr;
    TControlGroup* FilterGroup = nullptr;
    TSelectItems* GroupItems = nullptr;
    TDBGrid* Grid = nullptr;
    // The grid's column groups (their columns stand together in the list-field step); may be null.
    const TGroupProcess* ColumnGroups = nullptr;
    // The group fields the report fixes itself (comma list).
    QString ReportFixedFields;
    // After the group items were written: the report's chooser shows them.
    std::function<void()> GroupItemsChanged;
    // The report's condition choice: the first controls' names of the query conditions it
    // offers (empty: all), and its window ("配置报表查询条件"), which answers the new choice.
    QStringList OfferedQueryConditions;
    std::function<std::optional<QStringList>()> ConfigureQueryConditions;
    // The report's summary set-up window ("配置报表汇总条件"): the offered group fields after OK.
    std::function<std::optional<QStringList>()> ConfigureSummary;
};

class TLayoutWizard : public QObject {
    Q_OBJECT
public:
    enum TStep { QueryStep = 1, SummaryStep, ListFieldStep, FilterStep };
    static constexpr QEvent::Type StepBackMessage = QEvent::Type(0xB643);

    TLayoutWizard(const TLayoutSources& sources, QWidget* owner);
    ~TLayoutWizard() override;

    // A new layout of that name and note through every step; its number once the last step
    // ended (0: given up). `backToName` runs the name window again (false: given up).
    int RunNew(const QString& name, const QString& note, const std::function<bool(QString& name, QString& note)>& backToName);
    // One step of the existing layout `number`: true when it ended with OK and was written.
    bool RunStep(TStep step, int number);
    bool HasFilterConditions() const;
    // What layout `number` holds, for the overview and its description.
    TLayoutOverview Overview(int number) const;
    // The query conditions the report's choice offers now (a step may have changed it).
    QStringList OfferedQueryConditions() const { return m_sources.OfferedQueryConditions; }
    void SetOfferedQueryConditions(const QStringList& names) { m_sources.OfferedQueryConditions = names; }

    // The step windows and the list-field dialog; tests answer in their place.
    std::function<int(TvqDialog& window, TStep step)> RunStepWindow;
    std::function<int(TdlgSetListField& dialog)> RunListFieldDialog;
    std::function<int(TConditionValueWindow& window)> RunValueWindow;
    // The pages of the run (null outside one), for the step windows' answers.
    TConditionStepPage* QueryPage() const { return m_query.get(); }
    TConditionStepPage* FilterPage() const { return m_filter.get(); }
    TSummaryStepPage* SummaryPage() const { return m_summary.get(); }
    // The chosen list fields in order.
    QStringList ListFields() const { return m_fields; }

protected:
    bool event(QEvent* event) override;

private:
    enum class TAnswer { Next, Back, Cancel };
    void prepare(bool fromReport, int number);
    TAnswer runStep(TStep step, bool wizard);
    TAnswer runConditionStep(TConditionStepPage& page, TStep step, bool wizard);
    TAnswer runSummaryStep(bool wizard);
    TAnswer runListFieldStep(bool wizard);
    TAnswer runWindow(TvqDialog& window, QWidget* page, TStep step, bool wizard, bool last);
    // The pages' choice onto the report, then into layout `number`.
    void write(int number);
    void applyColumns();

    TLayoutSources m_sources;
    QWidget* m_owner;
    std::unique_ptr<TConditionStepPage> m_query;
    std::unique_ptr<TConditionStepPage> m_filter;
    std::unique_ptr<TSummaryStepPage> m_summary;
    QStringList m_fields;
    bool m_stepBack = false;
};

} // namespace orvia
