// The summary conditions of the standard report window: which group items
// its chooser offers (the form's design, the product's switched-off
// components, the per-report list in TAF337), the two windows that change
// that, the date items and the captions of the chosen group fields.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/forms/reports/TCollectConSettingForm.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/ReportData.h"
#include "framework/forms/reports/TVQCollectConditionForm.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Both strings are wrapped in commas, so only a whole entry matches: "Item" is found in
// "Dept,Item" because ",Dept,Item," contains ",Item,", while "It" is not. The match is
// case-sensitive and blanks are not trimmed. A list that starts with a comma, as
// HiddenSummaryFields does, works too.
bool inCommaList(const QString& list, const QString& name)
{
    return QString(QLatin1Char(',') + list + QLatin1Char(',')).contains(QString(QLatin1Char(',') + name + QLatin1Char(',')));
}

} // namespace

// Points an item at the number and name columns derived from one date field: with dateField
// "BillDate" it groups by "BillDateE_D_No" and shows "BillDateE_D_Nm".
void TvqReportFormExtend::SetDateGroupItem(TSelectItem& item, const QString& dateField, const QString& caption,
                                           const QString& kind)
{
    item.FieldName = dateField + QStringLiteral("E_D_No");
    item.NameField = dateField + QStringLiteral("E_D_Nm");
    item.Caption = caption;
    item.IsDateGroup = true;
    item.OffIndex = 0;
    const QString upper = kind.trimmed().toUpper();
    // The kind is compared trimmed and in upper case, so " ym " gives 2 and "y" gives 0. Any other
    // text, the empty one included, falls through to 4.
    item.SetPeriodCount(upper == u"Y" ? 0 : upper == u"YM" ? 2 : 4);
}

// Moves the first date item of GroupItems to another date field, along with its counterpart in
// ShownSummaryItems. Later date items are left alone, and without one nothing happens. An empty
// caption keeps the caption each item already has.
void TvqReportFormExtend::SetDateGroupField(const QString& caption, const QString& dateField)
{
    TSelectItem* item = nullptr;
    for (int i = 0; i < GroupItems.Count() && !item; ++i)
        if (GroupItems.Item(i).IsDateGroup)
            item = &GroupItems.Item(i);
    if (!item)
        return;
    // The twin has to be looked up before the first retarget, because that call overwrites the
    // FieldName by which the two lists are matched.
    TSelectItem* twin = ShownSummaryItems.Find(item->FieldName);
    auto retarget = [&](TSelectItem& target, int periods) {
        SetDateGroupItem(target, dateField, caption.isEmpty() ? target.Caption : caption);
        target.SetPeriodCount(periods);
    };
    // Depth is passed by value, so it is read before SetDateGroupItem sets a period count from its
    // kind. The lambda then sets the old depth again, and changing the date field does not reset
    // how finely the periods are split.
    retarget(*item, item->Depth);
    if (twin)
        retarget(*twin, twin->Depth);
    frmSelectBox->RefreshLists();
}

// Matches every switched-off component against the items' FieldName or NameField, ignoring case.
// Without a data module the items stay as they are.
void TvqReportFormExtend::HideSwitchedOffGroupItems(TSelectItems& items)
{
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    auto rows = OpenReportHiddenControls(TProductFunctionConfig::FormsNo(*this), dm->DBConn, dm->EnabledObjects);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString component = rows->FieldByName(QStringLiteral("ComponentNo")).AsString().trimmed();
        for (int i = 0; i < items.Count(); ++i) {
            TSelectItem& item = items.Item(i);
            if (item.FieldName.compare(component, Qt::CaseInsensitive) == 0
                || (!item.NameField.isEmpty() && item.NameField.compare(component, Qt::CaseInsensitive) == 0)) {
                // Fixed and the selection are cleared together with Visible, so a switched-off
                // field does not remain among the chosen ones while it can no longer be seen. The
                // break below means one component row hides at most one item.
                item.Fixed = false;
                item.SetSelected(false);
                item.Visible = false;
                break;
            }
        }
    }
}

// Builds a text such as ",Dept,Item" with a leading comma, which inCommaList accepts. It records
// whatever is invisible at the moment of the call, so it must run before a stored set-up or a
// layout narrows Visible further.
void TvqReportFormExtend::BuildHiddenSummaryList()
{
    HiddenSummaryFields.clear();
    for (int i = 0; i < GroupItems.Count(); ++i)
        if (!GroupItems.Item(i).Visible)
            HiddenSummaryFields += QLatin1Char(',') + GroupItems.Item(i).FieldName;
}

// Only caption, field name, visibility and the fixed mark are carried over. The name field, date
// mark and depth of the source are not, so the target is a list for choosing from and no full
// replacement for GroupItems.
void TvqReportFormExtend::CopyOfferedItems(const TSelectItems& source, TSelectItems& target)
{
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TSelectItem& from = source.Item(i);
        if (!from.Visible)
            continue;
        TSelectItem& item = target.Add();
        item.Caption = from.Caption;
        item.FieldName = from.FieldName;
        item.Visible = from.Visible;
        item.Fixed = from.Fixed;
    }
}

// A non-empty ShownSummaryFields decides alone, and HiddenSummaryFields is consulted only while
// that list is empty. With "Dept,Item" stored, "Store" is not shown even if nothing hides it.
bool TvqReportFormExtend::IsSummaryConditionShown(const QString& fieldName) const
{
    if (!ShownSummaryFields.isEmpty())
        return ShownSummaryFields.contains(fieldName);
    return !inCommaList(HiddenSummaryFields, fieldName);
}

// Puts the items in the stored order, then recomputes Visible for every one. With withLayout set,
// a numbered layout that names group fields narrows the result further: stored "A,B,C" and layout
// fields "B,C,D" leave B and C.
void TvqReportFormExtend::applyShownSummaryFields(bool withLayout)
{
    GroupItems.SetOrderText(ShownSummaryFields.join(QLatin1Char(',')));
    for (int i = 0; i < GroupItems.Count(); ++i) {
        TSelectItem& item = GroupItems.Item(i);
        item.Visible = IsSummaryConditionShown(item.FieldName)
            && (!withLayout || LayoutNo <= 0 || LayoutGroupFields.isEmpty() || inCommaList(LayoutGroupFields, item.FieldName));
    }
    frmSelectBox->RefreshLists();
}

// The list is cleared first, so a missing data module or a report without a row leaves it empty,
// and visibility then stays as the earlier steps set it.
void TvqReportFormExtend::LoadShownSummaryConditions()
{
    ShownSummaryFields.clear();
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    auto row = bills::openRows(dm->DBConn, QStringLiteral("SELECT TotalCondIndividuation FROM TAF337 WHERE ObjectNo = :ObjectNo"),
                               {{QStringLiteral("ObjectNo"), QString::number(ObjectNo)}});
    if (row->IsEmpty())
        return;
    ShownSummaryFields = FieldListEntries(row->Fields(0).AsString());
    applyShownSummaryFields(false);
}

void TvqReportFormExtend::prepareSummaryConditions()
{
    HideSwitchedOffGroupItems(GroupItems);
    frmSelectBox->RefreshLists();
    // Each chosen field clicked once, so that its level list is filled.
    for (int i = 0; i < frmSelectBox->lbSelected->count(); ++i) {
        frmSelectBox->lbSelected->setCurrentRow(i);
        frmSelectBox->lbSelectedClick();
    }
    // The order of these last three calls matters. The hidden list and the copy for the set-up
    // windows are taken while only the design and the switched-off components have acted. Taken
    // after the stored list is applied, they would treat fields the user merely left out as
    // unavailable.
    BuildHiddenSummaryList();
    CopyOfferedItems(GroupItems, ShownSummaryItems);
    LoadShownSummaryConditions();
}

// Reorders chosen and unchosen items separately. Items the layout does not name keep their slots,
// and the other slots are filled in layout order: items A,X,B,C with layout C,A,B become C,X,A,B.
// An empty layout list changes nothing.
void TvqReportFormExtend::OrderGroupItemsByLayout()
{
    const QStringList layout = FieldListEntries(LayoutGroupFields);
    if (layout.isEmpty())
        return;
    for (const bool selected : {true, false}) {
        std::vector<TSelectItem*>& list = GroupItems.list(selected);
        std::vector<TSelectItem*> ordered;
        std::vector<bool> taken(list.size(), false);
        auto indexOf = [&list](const QString& name) {
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i]->FieldName == name)
                    return int(i);
            return -1;
        };
        // This position runs on across the slots, so each layout name is tried once and names held
        // only by the other list are skipped.
        int next = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!layout.contains(list[i]->FieldName) && !taken[i]) {
                ordered.push_back(list[i]);
                taken[i] = true;
                continue;
            }
            // The slot goes to the next layout field this list holds.
            while (next < layout.size()) {
                const int at = indexOf(layout[next++]);
                if (at >= 0 && !taken[size_t(at)]) {
                    ordered.push_back(list[size_t(at)]);
                    taken[size_t(at)] = true;
                    break;
                }
            }
        }
        // Items not placed yet, such as a second one with the same field name, which indexOf never
        // returns, are appended. Without this the assignment below would drop them from the list.
        for (size_t i = 0; i < list.size(); ++i)
            if (!taken[i])
                ordered.push_back(list[i]);
        list = ordered;
        if (selected) // the chosen list is kept in the order of Level
            for (size_t i = 0; i < list.size(); ++i)
                list[i]->Level = int(i) + 1;
    }
    frmSelectBox->RefreshLists();
}

// The window borrows the form's own chooser widget while it is open, so choices made there act
// directly on GroupItems. The copy taken first is what a cancelled window is rolled back to.
void TvqReportFormExtend::ActCollectConditionExecute()
{
    GroupItems.CopyTo(LayoutGroupItems);
    if (!m_collectWindow) {
        m_collectWindow = std::make_unique<TVQCollectConditionForm>(this);
        m_collectWindow->setDataModule(DataModule());
        m_collectWindow->ObjectNo = QString::number(ObjectNo);
        m_collectWindow->GroupItems = &ShownSummaryItems;
        m_collectWindow->CanConfigure = MayConfigureSummary;
        m_collectWindow->HiddenGroupFields = HiddenSummaryFields;
    }
    TVQCollectConditionForm& window = *m_collectWindow;
    // The window is made once and kept, so whatever can change between two openings is handed over
    // again here.
    window.LayoutGroupFields = LayoutGroupFields;
    window.UseLayoutFields = LayoutNo > 0 && !LayoutGroupFields.isEmpty();
    window.TotalCondIndividuation = ShownSummaryFields.join(QLatin1Char(','));
    QLayout* home = TabSheet2->layout();
    home->removeWidget(frmSelectBox);
    window.ChooserHost->addWidget(frmSelectBox);
    const int result = RunCollectConditionWindow ? RunCollectConditionWindow(window) : window.ShowModal();
    if (result != mrOk) {
        // The chooser as it was; a set-up confirmed inside the window still holds.
        LayoutGroupItems.CopyTo(GroupItems);
        frmSelectBox->RefreshLists();
        if (window.ChangedSetup) {
            ShownSummaryFields = FieldListEntries(window.TotalCondIndividuation);
            applyShownSummaryFields(true);
        }
    }
    ShownSummaryFields = FieldListEntries(window.TotalCondIndividuation);
    window.ChooserHost->removeWidget(frmSelectBox);
    // A reparented widget is hidden by Qt, hence the explicit show() once it is back in the tab's
    // layout.
    frmSelectBox->setParent(TabSheet2);
    home->addWidget(frmSelectBox);
    frmSelectBox->show();
    if (GridConnect.Active() && !GridConnect.IsEmpty())
        refreshScrollBar();
}

// Returns true only when the window was confirmed. The new list is then stored in
// ShownSummaryFields, but the order and visibility of GroupItems are not updated here.
bool TvqReportFormExtend::VQ_2_ActCollectConIndivExecute()
{
    if (!m_collectSetting) {
        m_collectSetting = std::make_unique<TCollectConSettingForm>(this);
        m_collectSetting->setDataModule(DataModule());
        m_collectSetting->ObjectNo = QString::number(ObjectNo);
        m_collectSetting->GroupChooser = frmSelectBox;
        m_collectSetting->GroupItems = &ShownSummaryItems;
        m_collectSetting->CanConfigure = MayConfigureSummary;
        m_collectSetting->HiddenGroupFields = HiddenSummaryFields;
    }
    m_collectSetting->SetConditions(ShownSummaryFields.join(QLatin1Char(',')));
    const int result = RunCollectSettingWindow ? RunCollectSettingWindow(*m_collectSetting) : m_collectSetting->ShowModal();
    if (result != mrOk)
        return false;
    ShownSummaryFields = FieldListEntries(m_collectSetting->TotalCondIndividuation);
    return true;
}

// Gives one caption per entry of GroupFieldList. A field the grid does not have contributes a
// single blank, which keeps the captions in step with the field names.
QString TvqReportFormExtend::GetGroupFieldCaptions() const
{
    QStringList out;
    for (const QString& name : FieldListEntries(GroupFieldList)) {
        const TField* f = GridConnect.FindField(name);
        out << (f ? f->DisplayLabel() : QStringLiteral(" "));
    }
    return out.join(QLatin1Char(','));
}

// Prefers the caption of the item's level and falls back to the grid label, then to a blank, again
// with one entry per group field.
QString TvqReportFormExtend::GetGroupLevelCaptions() const
{
    QStringList out;
    for (const QString& name : FieldListEntries(GroupFieldList)) {
        if (const QString level = LevelCaption(GroupItems, name); !level.isEmpty()) {
            out << level;
            continue;
        }
        const TField* f = GridConnect.FindField(name);
        out << (f ? f->DisplayLabel() : QStringLiteral(" "));
    }
    return out.join(QLatin1Char(','));
}

// Counts the group fields of the active page's own data, not those in the form's GroupFieldList.
// Without pages, an active node or data the count is 0.
int TvqReportFormExtend::GetGroupFieldCount() const
{
    const TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    const TReportData* data = node ? node->ReportData() : nullptr;
    return data ? int(FieldListEntries(data->GroupFields).size()) : 0;
}

} // namespace orvia
