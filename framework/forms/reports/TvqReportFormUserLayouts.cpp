// The user layouts of the standard report window: the layout object bound to
// the form, applying a layout (conditions, offered and chosen group fields,
// columns), the upkeep window and the three one-step actions on a layout.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/forms/reportlayout/TReportSheetLoan.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TCustomShowForm.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TReportEditForm.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "framework/reports/ReportData.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace orvia {

namespace {

// Tests for a whole entry, not a substring: with the list "QtyIn,Price" the name "Qty" is not
// found, since ",QtyIn,Price," does not contain ",Qty,". Case counts.
bool inCommaList(const QString& list, const QString& name)
{
    return QString(QLatin1Char(',') + list + QLatin1Char(',')).contains(QString(QLatin1Char(',') + name + QLatin1Char(',')));
}

// The public filter switches ("合并汇总列", "汇总显示在上方") belong to the filter
// panel as far as layouts go: while a layout is recorded, applied or kept,
// they sit inside it, and go back to their own place afterwards.
class TPublicFiltersInRefreshPanel : public TReportSheetLoan {
public:
    // The panel is lent at the coordinates it has now. Without a public panel nothing is lent.
    TPublicFiltersInRefreshPanel(QWidget* publicPanel, QWidget* refreshPanel)
    {
        if (publicPanel)
            LendAt(publicPanel, refreshPanel, publicPanel->pos());
    }
    // Ends the loan early, for a caller that goes on working with the form after the panel must be
    // home again.
    void PutBack() { GiveBack(); }
};

} // namespace

// Can be called before every use, because it returns at once when the object exists. None is made
// for a plain view or without a data module, so callers must test LayoutTemplate afterwards.
void TvqReportFormExtend::CreateLayoutTemplate()
{
    TvqDM* dm = DataModule();
    if (LayoutTemplate || PlainView || !dm)
        return;
    LayoutTemplate = std::make_unique<TReportTemplate>(dm->DBConn, ObjectNo);
    LayoutTemplate->ConditionSheet = TabSheet1;
    LayoutTemplate->RefreshPanel = PanelRefresh;
    LayoutTemplate->GroupItems = &GroupItems;
    LayoutTemplate->ReportGrid = ReportList;
    LayoutTemplate->ExcludedGroupFields = HiddenSummaryFields;
    LayoutTemplate->HandlerNo = dm->LoginInfo.HandlerNo.trimmed();
    // The snapshot comes last, once the sheet, panel, group items and grid it can draw on have
    // been bound.
    LayoutTemplate->SnapshotInitial();
}

// Lists the captions of the condition groups whose first control is not hidden. isHidden() looks
// at the control's own state, so conditions on a tab that is not in front still count.
QStringList TvqReportFormExtend::CurrentConditionOrder() const
{
    QStringList order;
    for (int g = 0; g < QueryGroups.GetGroupCount(); ++g) {
        const TConditionControls* group = QueryGroups.GetGroup(g);
        if (group && !group->empty() && !group->front().second->isHidden())
            order << QueryGroups.GetCaption(g);
    }
    return order;
}

void TvqReportFormExtend::ApplyLayout(int layoutNo)
{
    if (!LayoutTemplate)
        return;
    LayoutTemplate->Invalidate();
    // The previously applied layout may have hidden fields, so all regular ones are shown again
    // before the new layout takes its own away.
    for (const QString& name : FieldListEntries(ShownColumnList))
        if (TField* field = GridConnect.FindField(name))
            field->SetVisible(true);
    {
        TPublicFiltersInRefreshPanel inside(VQ_2_FilterPublicCondition, PanelRefresh);
        LayoutTemplate->ApplyTemplateToGrid(layoutNo);
    }
    arrangeLevelColumns();
    // For layout 0 the list is empty, which turns hideUnlisted into a no-op, and no column is
    // hidden by it.
    LayoutListFields = layoutNo > 0 ? LayoutTemplate->ShownColumns : QString();
    const auto hideUnlisted = [this] {
        if (LayoutListFields.isEmpty())
            return;
        // The layout names the columns it shows; the level columns stay.
        TDBGridColumns& columns = ReportList->Columns();
        for (int i = columns.Count() - 1; i >= 0; --i) {
            TColumn& column = columns[i];
            if (inCommaList(LayoutListFields, column.FieldName()) || column.Tag() >= 1)
                continue;
            column.SetVisible(false);
            if (TField* field = column.Field())
                field->SetVisible(false);
        }
    };
    hideUnlisted();
    frmSelectBox->RefreshLists();
    // The operator's own widths and order come back; what the layout leaves out stays out.
    if (ReportList->Columns().Count() > 0) {
        LoadGridLayout();
        hideUnlisted();
    }
    if (!FormattedPageActive()) {
        RememberVisibleColumns();
        ApplyColumnVisibility();
    }
}

// Has three cases. Without layout fields all items lose their fixed mark, a numbered layout sets
// Visible to exactly its own fields, and the default layout with fields changes nothing.
void TvqReportFormExtend::MarkLayoutGroupItems()
{
    for (int i = 0; i < GroupItems.Count(); ++i) {
        TSelectItem& item = GroupItems.Item(i);
        if (LayoutGroupFields.isEmpty())
            item.Fixed = false;
        else if (LayoutNo > 0)
            item.Visible = inCommaList(LayoutGroupFields, item.FieldName);
    }
    frmSelectBox->RefreshLists();
}

// Depends on LayoutGroupFields, DefaultLayout and the items' Fixed marks, so these must be up to
// date before the call. FixedLayoutItems is rebuilt each time and stays empty unless a numbered
// layout with group fields is in force.
void TvqReportFormExtend::ApplyLayoutGroupItems()
{
    FixedLayoutItems.clear();
    if (LayoutGroupFields.isEmpty()) {
        for (int i = 0; i < GroupItems.Count(); ++i)
            GroupItems.Item(i).Fixed = false;
        return;
    }
    // For the default layout only the items it does not list lose their fixed mark; no selection
    // is changed.
    if (DefaultLayout) {
        for (int i = 0; i < GroupItems.Count(); ++i)
            if (!inCommaList(LayoutGroupFields, GroupItems.Item(i).FieldName))
                GroupItems.Item(i).Fixed = false;
        return;
    }
    // The layout offers its fields; those it fixed stay chosen.
    for (int i = 0; i < GroupItems.Count(); ++i) {
        TSelectItem& item = GroupItems.Item(i);
        if (!inCommaList(LayoutGroupFields, item.FieldName))
            continue;
        if (item.Fixed)
            FixedLayoutItems << item.FieldName;
        else
            item.SetSelected(false);
    }
    // Runs after the names were collected, so a field that the summary set-up does not show is no
    // longer fixed but can still be listed in FixedLayoutItems.
    for (int i = 0; i < GroupItems.Count(); ++i)
        if (!IsSummaryConditionShown(GroupItems.Item(i).FieldName))
            GroupItems.Item(i).Fixed = false;
    frmSelectBox->RefreshLists();
}

// Switches the form to a layout, where 0 means the initial state and a negative number is ignored.
// The hidden and shown summary fields are handed over first, as the layout is applied with them.
void TvqReportFormExtend::ApplyLayoutGroups(int layoutNo, const QString& name)
{
    if (layoutNo < 0 || !LayoutTemplate)
        return;
    WaitCursor wait;
    LayoutTemplate->ExcludedGroupFields = HiddenSummaryFields;
    LayoutTemplate->SetSummarySetup(ShownSummaryFields);
    LayoutTemplate->SetSummaryItemsOffered(1);
    // Has to come before the branches below, which read what applying leaves in LayoutTemplate,
    // such as CheckedGroupFields.
    ApplyLayout(layoutNo);
    if (layoutNo <= 0) {
        LayoutGroupFields = LayoutTemplate->InitialGroupFields();
        LayoutListFields.clear();
        LayoutName = DefaultLayoutName;
        LayoutNo = 0;
        DefaultLayout = true;
        if (!ShownSummaryFields.isEmpty())
            GroupItems.SetOrderText(ShownSummaryFields.join(QLatin1Char(',')));
    } else {
        LayoutTemplate->SetSummaryItemsOffered(0);
        LayoutGroupFields = LayoutTemplate->CheckedGroupFields;
        LayoutName = name;
        LayoutNo = layoutNo;
        DefaultLayout = false;
        if (!LayoutGroupFields.isEmpty())
            GroupItems.SetOrderText(LayoutGroupFields);
    }
    LayoutConditionList = LayoutNo > 0 ? LayoutTemplate->ConditionOrder : QStringList();
    frmSelectBox->RefreshLists();
    // Called only now because it reads the LayoutGroupFields and DefaultLayout set in the branches
    // above.
    ApplyLayoutGroupItems();
    // The filter panel's zero-column switch is the report's, whatever a layout recorded.
    SetZeroColumnSwitchVisible(HasZeroColumnSwitch() && !ZeroColumns.isEmpty());
    AutoFitColumns();
}

// Modes 1 and 2 let the user pick a layout and apply it; they differ only when there is none to
// pick, where mode 2 says so and mode 1 stays silent. Any other mode prepares the editor for
// upkeep and runs the single requested step, if there is one.
void TvqReportFormExtend::EditLayouts(int mode)
{
    CreateLayoutTemplate();
    if (!LayoutTemplate)
        return;
    if (!LayoutEditor) {
        LayoutEditor = std::make_unique<TReportEditForm>();
        LayoutEditor->AttachReportForm(*this, *LayoutTemplate);
    }
    TReportEditForm& editor = *LayoutEditor;
    if (mode == 1 || mode == 2) {
        if (editor.SetChoosingMode()) {
            if ((RunLayoutWindow ? RunLayoutWindow(editor) : editor.ShowModal()) == mrOk && editor.ChosenNumber() > 0) {
                WaitCursor wait;
                // The row may not be found, in which case the current layout name is kept for the
                // chosen number.
                const TLayoutRow* row = LayoutTemplate->FindLayout(editor.ChosenNumber());
                ApplyLayoutNumber(editor.ChosenNumber(), row ? row->Name : LayoutName);
            }
        } else if (mode == 2) {
            ShowMsgBox(this, QStringLiteral("目前没有报表条件设置"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        }
        return;
    }
    editor.SetMaintenanceMode(MayEditLayouts);
    editor.SetShownQueryConditions(ShownQueryConditions.join(QLatin1Char(',')));
    if (EditLayoutStep) {
        const char* step = EditQueryStep ? "ActSetQueryCondition" : EditSummaryStep ? "ActSetCollectCondition" : "ActSetListFields";
        if (EditQueryStep || EditSummaryStep || EditFieldsStep)
            editor.RunStep(QString::fromLatin1(step));
    }
}

// Takes the form's pages back to the state the layouts know, runs the upkeep and then builds the
// conditions again. With EditLayoutStep set, EditLayouts runs just the requested step and the list
// window is left out.
void TvqReportFormExtend::ActEditReportCarcaseExecute()
{
    CreateLayoutTemplate();
    if (!LayoutTemplate)
        return;
    // A still picture over the form while its pages are taken apart and built again.
    const std::unique_ptr<QWidget> overlay = ShowSnapshotOverlay();
    ConditionHost->hide();
    // The controls back where the layouts know them.
    RestoreGroupBoxes(TabSheet1);
    RestoreFilterPositions();
    TPublicFiltersInRefreshPanel publicFilters(VQ_2_FilterPublicCondition, PanelRefresh);
    // Remembered because the upkeep can change LayoutNo. Comparing the two later shows whether the
    // layout that was in use is gone.
    const int before = LayoutNo;
    TSelectItems savedItems;
    GroupItems.CopyTo(savedItems);
    if (!LayoutEditor) {
        LayoutEditor = std::make_unique<TReportEditForm>();
        LayoutEditor->AttachReportForm(*this, *LayoutTemplate);
    }
    TReportEditForm& editor = *LayoutEditor;
    // The text pairs the number with a flag, for example "5=False" for layout 5. The editor's
    // answer is read in the same form afterwards, and a "True" in it makes the layout be applied
    // again.
    editor.SetCurrentLayout(QString::number(std::max(0, LayoutNo)) + QStringLiteral("=False"));
    EditLayouts(3);
    // A layout chosen by a double click in the list, applied once the upkeep is over.
    int chosen = 0;
    QString chosenName;
    if (!EditLayoutStep) {
        TCustomShowForm list(this);
        list.SetConnection(&DataModule()->DBConn);
        list.ObjectNo = QString::number(ObjectNo);
        list.EditForm = &editor;
        list.RunEditWindow = RunLayoutWindow;
        list.OnCurrentChanged = [&editor](int number) { editor.SelectTemplate(number); };
        list.NewHandler = [&editor] { editor.ActionNewExecute(); };
        list.CopyHandler = [&editor] { editor.ActiCopyNewExecute(); };
        list.DeleteHandler = [&editor] { editor.DeleteLayout(); };
        list.SortHandler = [&editor] { editor.MoveLayoutUp(); };
        list.OnChoose = [&chosen, &chosenName](int number, const QString& name) {
            chosen = number;
            chosenName = name;
        };
        // The editor outlives this list, which is a local object. As the list is the receiver, Qt
        // removes the connection when it is destroyed.
        connect(&editor, &TReportEditForm::TemplateDiscarded, &list, &TCustomShowForm::RefreshKeepingRow);
        if (RunLayoutList) {
            list.ReloadList();
            RunLayoutList(list);
        } else {
            list.ShowModal();
        }
    }
    if (!editor.ShownQueryConditions().isEmpty())
        ShownQueryConditions = editor.ShownQueryConditions();
    BuildShownGroupNames();
    MarkLayoutGroupItems();
    editor.hide();
    LayoutTemplate->Invalidate();
    BuildLayoutMenu();
    // Back beside the filter panel before the conditions are laid out again.
    publicFilters.PutBack();
    if (LayoutNo > 0) {
        // section() takes the part after the equals sign, so "5=True" gives "TRUE". An answer
        // without the sign gives an empty text and counts as unchanged, in which case the saved
        // choice of group items returns in the layout's order.
        if (editor.Answer().section(QLatin1Char('='), 1).toUpper() != u"TRUE") {
            savedItems.CopyTo(GroupItems);
            OrderGroupItemsByLayout();
            frmSelectBox->RefreshLists();
            if (FlattenGroupBoxes(TabSheet1))
                QueryGroups.Rebuild();
            BuildConditionControls();
        } else {
            ApplyLayoutNumber(LayoutNo, LayoutName);
        }
        RefreshConditionPanels(LayoutNo);
    } else {
        // With no layout in force the saved items come back first. If one was in use before, the
        // default is then applied in full; if not, the conditions are rebuilt only when the
        // default itself was changed.
        savedItems.CopyTo(GroupItems);
        frmSelectBox->RefreshLists();
        if (before > 0)
            ApplyLayoutNumber(0, DefaultLayoutName);
        else if (IsLayoutChanged(0)) {
            if (FlattenGroupBoxes(TabSheet1))
                QueryGroups.Rebuild();
            BuildConditionControls();
        }
        RefreshConditionPanels(0);
    }
    Action(QStringLiteral("ActOpenReportCarcase"))->setText(LayoutName);
    if (VQ_2_pnlSelReport)
        VQ_2_pnlSelReport->setText(LayoutName);
    if (FlattenGroupBoxes(TabSheet1))
        QueryGroups.Rebuild();
    if (ConditionHost->height() > 0)
        CollapsedStrip->setFixedHeight(0);
    ApplyTitleHeight();
    UpdateConditionButtons();
    // The stored-report choice lists what the upkeep left.
    if (LoadReportDataDlg)
        PrepareStoredReportChoice();
    ConditionHost->show();
    if (ReportDataMode)
        SetReportDataMode(false);
    SetConditionActionsVisible(1);
    StackTopPanels();
    // Left to the end, when the public filters are home and the panels are stacked again, because
    // applying a layout works on these same controls.
    if (chosen > 0)
        ApplyLayoutNumber(chosen, chosenName);
}

// Applies the current numbered layout again and drops choices made since, apart from the fields it
// fixes. Name and number stay, and the default layout is not handled.
void TvqReportFormExtend::ActRefreshExecute()
{
    if (LayoutNo <= 0 || !LayoutTemplate)
        return;
    WaitCursor wait;
    LayoutTemplate->SetSummaryItemsOffered(1);
    ApplyLayout(LayoutNo);
    LayoutTemplate->SetSummaryItemsOffered(0);
    LayoutGroupFields = LayoutTemplate->CheckedGroupFields;
    ApplyLayoutGroupItems();
    AutoFitColumns();
}

namespace {

// Sets a request flag pair for the one step and clears it afterwards, whatever happens.
struct TLayoutStep {
    bool& layout;
    bool& step;
    TLayoutStep(bool& l, bool& s) : layout(l), step(s) { layout = step = true; }
    // Also runs when the upkeep returns early for lack of a layout object. Flags left set would
    // make the next ordinary opening skip the list of layouts.
    ~TLayoutStep() { layout = step = false; }
};

} // namespace

// The two flags travel through ActEditReportCarcaseExecute to EditLayouts, which turns them into
// the editor step "ActSetQueryCondition". Under the default layout there is nothing to edit, so
// the call is ignored.
void TvqReportFormExtend::VQ_2_ActSetQueryConExecute()
{
    if (LayoutNo <= 0)
        return;
    TLayoutStep request(EditLayoutStep, EditQueryStep);
    ActEditReportCarcaseExecute();
}

// Takes the same path with EditSummaryStep, which selects "ActSetCollectCondition".
void TvqReportFormExtend::VQ_2_ActSetColConExecute()
{
    if (LayoutNo <= 0)
        return;
    TLayoutStep request(EditLayoutStep, EditSummaryStep);
    ActEditReportCarcaseExecute();
}

// Here EditFieldsStep is set; with the other two step flags clear, EditLayouts arrives at
// "ActSetListFields".
void TvqReportFormExtend::VQ_2_ActSetVisFieldsExecute()
{
    if (LayoutNo <= 0)
        return;
    TLayoutStep request(EditLayoutStep, EditFieldsStep);
    ActEditReportCarcaseExecute();
}

} // namespace orvia
