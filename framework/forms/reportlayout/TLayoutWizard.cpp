/*
 * Leads the user through the settings of a layout, either all steps in a row for a new one
 * (RunNew) or a single step of an existing one (RunStep). prepare loads the pages and the field
 * list from the report, runStep shows one step in a modal window, and the choices stay in the
 * pages and m_fields until write puts them into the report and saves them from there. Both runs
 * hold a TConditionValuesKept, so a run that does not reach the end of write leaves the report's
 * conditions as they were.
 */
#include "framework/forms/reportlayout/TLayoutWizard.h"

#include "framework/controls/TGroupProcess.h"
#include "framework/controls/TSelectItems.h"
#include "framework/dialogs/TdlgSetListField.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/reportlayout/TConditionStepPage.h"
#include "framework/forms/reportlayout/TConditionValuesKept.h"
#include "framework/forms/reportlayout/TLayoutOverview.h"
#include "framework/forms/reportlayout/TSummaryStepPage.h"
#include "framework/forms/reports/TControlGroup.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCoreApplication>
#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Placeholder entries and groups without controls do not count, so a group made up of these alone,
// or no group at all, gives false. RunNew uses the answer to decide whether the filter step is
// run.
bool hasRealCondition(const TControlGroup* group)
{
    if (!group)
        return false;
    for (int g = 0; g < group->GetGroupCount(); ++g)
        if (!TControlGroup::IsPlaceholder(group->GetCaption(g)) && group->GetGroup(g) && !group->GetGroup(g)->empty())
            return true;
    return false;
}

QString stepCaption(TLayoutWizard::TStep step)
{
    switch (step) {
    case TLayoutWizard::QueryStep: return QStringLiteral("配置自定义报表查询条件");
    case TLayoutWizard::SummaryStep: return QStringLiteral("配置自定义报表汇总条件");
    case TLayoutWizard::ListFieldStep: return QStringLiteral("设置列表字段");
    case TLayoutWizard::FilterStep: return QStringLiteral("设置过滤条件");
    }
    return {};
}

} // namespace

TLayoutWizard::TLayoutWizard(const TLayoutSources& sources, QWidget* owner) : m_sources(sources), m_owner(owner) {}

TLayoutWizard::~TLayoutWizard() = default;

bool TLayoutWizard::HasFilterConditions() const
{
    return hasRealCondition(m_sources.FilterGroup);
}

TLayoutOverview TLayoutWizard::Overview(int number) const
{
    return TLayoutOverview::Read(m_sources, number);
}

bool TLayoutWizard::event(QEvent* event)
{
    // The list field dialog's back button arrives here as an event sent synchronously from OnBack,
    // so the flag is already set when the dialog returns to runListFieldStep.
    if (event->type() == StepBackMessage) {
        m_stepBack = true;
        return true;
    }
    return QObject::event(event);
}

// Builds the pages anew for each run, so no choice carries over from an earlier one. QueryGroup
// must be set, as it is used without a check; the filter group, the grid and the summary items may
// be missing.
void TLayoutWizard::prepare(bool fromReport, int number)
{
    QStringList order;
    // Only an existing layout brings a stored condition order; for a new one, number is 0 and the
    // order stays empty.
    if (fromReport && m_sources.Template && number > 0)
        order = m_sources.Template->ConditionOrder;
    const auto wire = [this](TConditionStepPage& page) {
        // Hands out a pointer into the template's own hash, null for a picker without an entry. It
        // must not be kept across SetDateKind, whose insert can move the entries.
        page.DateKind = [this](const QString& picker) -> std::pair<int, int>* {
            if (!m_sources.Template)
                return nullptr;
            auto at = m_sources.Template->DateKinds.find(picker);
            return at == m_sources.Template->DateKinds.end() ? nullptr : &*at;
        };
        page.SetDateKind = [this](const QString& picker, int kind, int order) {
            if (m_sources.Template)
                m_sources.Template->DateKinds.insert(picker, {kind, order});
        };
        page.RunValueWindow = RunValueWindow;
    };
    m_query = std::make_unique<TConditionStepPage>(*m_sources.QueryGroup, true);
    wire(*m_query);
    m_query->SetOffered(m_sources.OfferedQueryConditions);
    if (m_sources.ConfigureQueryConditions) {
        m_query->ConfigureConditions = [this]() -> std::optional<QStringList> {
            std::optional<QStringList> choice = m_sources.ConfigureQueryConditions();
            // The new choice is also kept in the sources, so the next prepare offers it too; no
            // choice leaves the offer as it was.
            if (choice)
                m_sources.OfferedQueryConditions = *choice;
            return choice;
        };
        m_query->CfgQueryConBtn->setVisible(true);
    }
    m_query->Load(fromReport, order);
    // Without a filter group there is no filter page: runStep then answers Next for that step and
    // write skips it.
    if (m_sources.FilterGroup) {
        m_filter = std::make_unique<TConditionStepPage>(*m_sources.FilterGroup, false);
        wire(*m_filter);
        m_filter->Load(fromReport);
    }
    m_summary = std::make_unique<TSummaryStepPage>();
    if (m_sources.ConfigureSummary) {
        m_summary->ConfigureSummary = m_sources.ConfigureSummary;
        m_summary->CollectConCfgBtn->setVisible(true);
    }
    if (m_sources.GroupItems)
        m_summary->Load(*m_sources.GroupItems, m_sources.ReportFixedFields, true);
    m_fields.clear();
    if (m_sources.Grid)
        for (int i = 0; i < m_sources.Grid->Columns().Count(); ++i) {
            const TColumn& column = m_sources.Grid->Columns()[i];
            // The list starts with the visible columns in grid order. Columns with a Tag of 1 or
            // more are level columns and take no part in this step.
            if (column.Visible() && column.Tag() < 1)
                m_fields << column.FieldName();
        }
}

// Returns the new layout's number, or 0 when the user gave up. The layout is inserted only after
// the last step, so giving up leaves nothing to delete.
int TLayoutWizard::RunNew(const QString& name, const QString& note, const std::function<bool(QString&, QString&)>& backToName)
{
    QString layoutName = name, layoutNote = note;
    // Taken before prepare and the steps touch anything. Written is reached only after write has
    // succeeded, so a cancel or an exception brings the old conditions back.
    TConditionValuesKept kept(*m_sources.Template);
    // A new layout starts from the report as it stands: its shown conditions, summary and columns.
    prepare(true, 0);
    int step = QueryStep;
    while (true) {
        const TAnswer answer = runStep(TStep(step), true);
        if (answer == TAnswer::Cancel)
            return 0;
        if (answer == TAnswer::Back) {
            if (step == QueryStep) {
                // Back from the first step asks for the name and note again, and the callback
                // changes both in place. If it agrees, the query step is shown once more; if it
                // refuses or is not set, the run ends.
                if (!backToName || !backToName(layoutName, layoutNote))
                    return 0;
            } else {
                --step;
            }
            continue;
        }
        // The run ends after the filter step, or after the list fields when the report has no real
        // filter condition. The counting up and down relies on the TStep values following one
        // another in the order of the steps.
        if (step == FilterStep || (step == ListFieldStep && !HasFilterConditions()))
            break;
        ++step;
    }
    const int number = m_sources.Template->InsertTemplate(layoutName, QString(), layoutNote);
    try {
        write(number);
    } catch (...) {
        // A layout whose settings could not be written is not left half made.
        try {
            // A failure to delete is swallowed so that the rethrow below passes on the first
            // error, the one that explains what went wrong.
            m_sources.Template->DeleteTemplate(number);
        } catch (...) {
        }
        throw;
    }
    kept.Written();
    return number;
}

// True only when the step was confirmed and written. write saves every setting, not just the one
// shown: the others go back as prepare read them from the report, so the report has to show layout
// `number` when this is called.
bool TLayoutWizard::RunStep(TStep step, int number)
{
    if (number <= 0 || !m_sources.Template)
        return false;
    TConditionValuesKept kept(*m_sources.Template);
    prepare(true, number);
    if (runStep(step, false) != TAnswer::Next)
        return false;
    write(number);
    kept.Written();
    return true;
}

TLayoutWizard::TAnswer TLayoutWizard::runStep(TStep step, bool wizard)
{
    switch (step) {
    case QueryStep: return runConditionStep(*m_query, step, wizard);
    case SummaryStep: return runSummaryStep(wizard);
    case ListFieldStep: return runListFieldStep(wizard);
    case FilterStep: return m_filter ? runConditionStep(*m_filter, step, wizard) : TAnswer::Next;
    }
    return TAnswer::Cancel;
}

TLayoutWizard::TAnswer TLayoutWizard::runWindow(TvqDialog& window, QWidget* page, TStep step, bool wizard, bool last)
{
    // The page is the wizard's: it keeps its choice when the window goes, on every way out.
    struct TPageBack {
        QWidget* Page;
        ~TPageBack()
        {
            Page->hide();
            // The page belongs to a unique_ptr of the wizard, but a window deletes its children.
            // It must therefore be detached before the caller's window is destroyed, or it would
            // be deleted twice; as a local object this also happens when an exception passes.
            Page->setParent(nullptr);
        }
    } pageBack{page};
    window.setObjectName(QStringLiteral("LayoutStepWindow"));
    window.setCaption(stepCaption(step));
    auto* box = new QVBoxLayout(window.ClientArea());
    box->setContentsMargins(0, 0, 0, 0);
    page->setParent(window.ClientArea());
    box->addWidget(page);
    page->show();
    QPushButton* back = window.AddButton(QStringLiteral("btnUp"), QStringLiteral("上一步"));
    QPushButton* next = window.AddButton(QStringLiteral("btnNext"), wizard ? (last ? QStringLiteral("完成") : QStringLiteral("下一步")) : QStringLiteral("确定"));
    back->setVisible(wizard);
    // Back and cancel both close the window with mrCancel; this flag alone tells them apart
    // afterwards.
    bool wentBack = false;
    connect(back, &QPushButton::clicked, &window, [&window, &wentBack] {
        wentBack = true;
        window.setModalResult(mrCancel);
    });
    connect(next, &QPushButton::clicked, &window, [&window] { window.setModalResult(mrOk); });
    connect(window.btnCancel(), &QPushButton::clicked, &window, [&window] { window.setModalResult(mrCancel); });
    window.resize(step == SummaryStep ? 615 : 750, 420);
    // A RunStepWindow that is set takes the place of the modal loop and must return a modal result
    // in the same way.
    const int result = RunStepWindow ? RunStepWindow(window, step) : window.ShowModal();
    if (result == mrOk)
        return TAnswer::Next;
    return wentBack ? TAnswer::Back : TAnswer::Cancel;
}

TLayoutWizard::TAnswer TLayoutWizard::runConditionStep(TConditionStepPage& page, TStep step, bool wizard)
{
    // What the step changed goes when it is left another way than forwards.
    const TConditionStepPage::TState before = page.State();
    TvqDialog window(m_owner);
    // Among the steps shown this way only the filter step can be the last, which gives its button
    // 完成; without filter conditions the list field dialog carries that caption.
    const TAnswer answer = runWindow(window, &page, step, wizard, step == FilterStep);
    if (answer != TAnswer::Next)
        page.SetState(before);
    return answer;
}

TLayoutWizard::TAnswer TLayoutWizard::runSummaryStep(bool wizard)
{
    TSelectItems backup;
    m_summary->Items().CopyTo(backup);
    // The order is saved separately from the items, because it is put back by a call of its own
    // after Load.
    const QStringList order = m_summary->Order();
    TvqDialog window(m_owner);
    const TAnswer answer = runWindow(window, m_summary.get(), SummaryStep, wizard, false);
    if (answer != TAnswer::Next) {
        // The items and their order as the step found them; what the set-up offers stays.
        m_summary->Load(backup, m_sources.ReportFixedFields, false);
        m_summary->SetOrder(order);
    }
    return answer;
}

TLayoutWizard::TAnswer TLayoutWizard::runListFieldStep(bool wizard)
{
    TSelectItems items;
    if (m_sources.Grid)
        for (int i = 0; i < m_sources.Grid->Columns().Count(); ++i) {
            const TColumn& column = m_sources.Grid->Columns()[i];
            // Level columns and columns without a field are not offered; those already chosen are
            // added in the second loop. With the grid A, B, C, D and the choice C, A the dialog
            // gets B, D, C, A, the last two selected.
            if (column.Tag() >= 1 || column.FieldName().isEmpty() || m_fields.contains(column.FieldName()))
                continue;
            TSelectItem& item = items.Add();
            item.FieldName = column.FieldName();
            item.Caption = column.Title();
        }
    // The chosen fields in their order, after the others so that selecting keeps that order.
    for (const QString& name : m_fields)
        if (const TColumn* column = m_sources.Grid ? m_sources.Grid->Columns().FindColumnByField(name) : nullptr) {
            TSelectItem& item = items.Add();
            item.FieldName = name;
            item.Caption = column->Title();
            item.SetSelected(true);
        }
    TdlgSetListField dialog(m_owner);
    dialog.LoadItems(items);
    if (m_sources.ColumnGroups && m_sources.Grid) {
        QList<TRegiItem> groups;
        // Both kinds of column groups go to the dialog as one list, the ordinary ones before the
        // fixed ones.
        for (const auto* list : {&m_sources.ColumnGroups->GetGroups(), &m_sources.ColumnGroups->GetFixedGroups()})
            for (const auto& group : *list)
                groups << *group;
        dialog.SetGroupInfo(m_sources.Grid->Columns().DataSet(), groups);
    }
    dialog.BtnUp->setVisible(wizard);
    dialog.BtnNext->setText(wizard ? (HasFilterConditions() ? QStringLiteral("下一步") : QStringLiteral("完成")) : QStringLiteral("确定"));
    // Cleared before the dialog opens, so that a back step from an earlier showing cannot be taken
    // for one from this.
    m_stepBack = false;
    dialog.OnBack = [this] {
        QEvent back(StepBackMessage);
        QCoreApplication::sendEvent(this, &back);
    };
    const int result = RunListFieldDialog ? RunListFieldDialog(dialog) : dialog.ShowModal();
    if (result == mrOk) {
        m_fields.clear();
        // The selected items replace the old choice in the dialog's order, which applyColumns
        // later turns into the column order. On any other result m_fields stays untouched.
        for (const TSelectItem* item : dialog.SelectItems().SelectedItems())
            m_fields << item->FieldName;
        return TAnswer::Next;
    }
    const bool back = m_stepBack;
    m_stepBack = false;
    // Outside the wizard there is no step to go back to, so a back message counts as a cancel.
    return back && wizard ? TAnswer::Back : TAnswer::Cancel;
}

void TLayoutWizard::applyColumns()
{
    if (!m_sources.Grid)
        return;
    TDBGridColumns& columns = m_sources.Grid->Columns();
    int place = 0;
    for (const QString& name : m_fields)
        if (TColumn* column = columns.FindColumnByField(name)) {
            // Each chosen column found moves to the next place from the left: for A, B, C, D and
            // the choice C, A the grid becomes C, A, B, D, and the loop below hides B and D. Names
            // without a column use up no place.
            columns.Move(column->Index(), std::min(place++, columns.Count() - 1));
            column->SetVisible(true);
        }
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Tag() < 1 && !m_fields.contains(columns[i].FieldName()))
            columns[i].SetVisible(false);
}

// Carries the choices into the report first and saves last: SaveSettings is given only the number,
// so the conditions, the summary, the columns and the order must already stand in the report and
// its template.
void TLayoutWizard::write(int number)
{
    TReportTemplate& layouts = *m_sources.Template;
    if (m_filter)
        m_filter->Apply();
    m_query->Apply();
    if (m_sources.GroupItems) {
        m_summary->Apply(*m_sources.GroupItems);
        // Called before applyColumns, so the chosen field order and visibility are set after
        // whatever the report does in answer to the new summary.
        if (m_sources.GroupItemsChanged)
            m_sources.GroupItemsChanged();
    }
    applyColumns();
    layouts.ConditionOrder = m_query->Order();
    layouts.SaveSettings(number);
}

} // namespace orvia
