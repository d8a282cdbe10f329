/*
 * Shows the rows of a caller's dataset in a read-only grid with a footer, and narrows them through
 * tabs. ShowDetails binds the rows, builds the columns and tabs and then runs the dialog. A tab
 * change reaches filterBy through PageCtrStatChange or, for a column group, through BuildSubTabs
 * and PageCtrStatSubChange. The filter is set on the caller's dataset itself, so the grid and the
 * footer both follow it. While tabs are rebuilt, m_building mutes their signals, and the builders
 * call the handler once themselves at the end.
 */
#include "framework/forms/reports/TReportReViewDialog.h"

#include "framework/reports/ReportData.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The kind kept with each tab: a filter tab filters by its own field, a group tab opens the second
// row of tabs.
constexpr int FilterTab = 0;
constexpr int GroupTab = 1;

// The field name travels in the tab data because the caption is only a display label and cannot
// serve in a filter.
void addTab(QTabBar* bar, const QString& name, const QString& caption, int tag)
{
    const int at = bar->addTab(caption);
    bar->setTabData(at, QVariantList{name, tag});
}

// An index without data reads as an empty name and tag 0, the same tag as a filter tab.
QString tabName(const QTabBar* bar, int index) { return bar->tabData(index).toList().value(0).toString(); }
int tabTag(const QTabBar* bar, int index) { return bar->tabData(index).toList().value(1).toInt(); }

} // namespace

TReportReViewDialog::TReportReViewDialog(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ReportReViewDialog"));
    setWindowTitle(QStringLiteral("报表明细数据显示"));
    resize(760, 460);
    auto* layout = new QVBoxLayout(this);
    PageCtrStat = new QTabBar(this);
    PageCtrStat->setObjectName(QStringLiteral("PageCtrStat"));
    layout->addWidget(PageCtrStat);
    PanelSub = new QWidget(this);
    PanelSub->setObjectName(QStringLiteral("PanelSub"));
    PageCtrStatSub = new QTabBar(PanelSub);
    PageCtrStatSub->setObjectName(QStringLiteral("PageCtrStatSub"));
    (new QVBoxLayout(PanelSub))->addWidget(PageCtrStatSub);
    PanelSub->hide();
    layout->addWidget(PanelSub);
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridResult->SetDataSource(&m_source);
    layout->addWidget(gridResult, 1);
    auto* buttons = new QHBoxLayout;
    auto* fields = new QPushButton(QStringLiteral("字段"), this);
    fields->setObjectName(QStringLiteral("ActionField"));
    connect(fields, &QPushButton::clicked, this, [this] { ActionFieldExecute(); });
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    buttons->addStretch();
    buttons->addWidget(fields);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // A tab bar reports a new current tab as soon as its first tab is added, so the handlers stay
    // quiet during a rebuild.
    connect(PageCtrStat, &QTabBar::currentChanged, this, [this](int) {
        if (!m_building)
            PageCtrStatChange();
    });
    connect(PageCtrStatSub, &QTabBar::currentChanged, this, [this](int) {
        if (!m_building)
            PageCtrStatSubChange();
    });
    connect(gridResult, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnRowDblClick && DetailData)
            OnRowDblClick(*DetailData);
    });
}

TReportReViewDialog::~TReportReViewDialog()
{
    // The key is empty until ShowDetails has accepted some rows, so a dialog that was never filled
    // saves no layout over the stored one.
    if (LayoutStore && !m_layoutKey.isEmpty()) {
        try {
            saveGridLayout(*gridResult, *LayoutStore, LayoutUser, m_layoutKey, gridResult->objectName());
        } catch (const std::exception&) {
            // The layout is a matter of looks.
        }
    }
    // The data source is a member and goes before the child widgets do, so the grid must let go of
    // it here.
    gridResult->SetDataSource(nullptr);
}

void TReportReViewDialog::ActionFieldExecute()
{
    TDialogFilterColumn dialog(this);
    dialog.LoadFromGridEh(*gridResult);
    if ((RunColumnDialog ? RunColumnDialog(dialog) : dialog.ShowModal()) == mrOk)
        dialog.ApplyToGridEh(*gridResult);
}

// Returns 0 and changes nothing when the rows are closed or empty, otherwise the modal result. The
// dataset is only pointed to, so it must stay alive as long as the dialog uses it.
int TReportReViewDialog::ShowDetails(const QString& formKey, TDataSet& detailData, const QString& sumFields,
                                     const TRegiItems* columnGroups, const QString& activeField, const QString& tabFields)
{
    if (!detailData.Active() || detailData.IsEmpty())
        return 0;
    // A column group's name stays out of the titles of its columns.
    for (const QString& name : FieldListEntries(sumFields))
        if (TField* f = detailData.FindField(name); f && f->DisplayLabel().contains(QLatin1Char('|')))
            f->SetDisplayLabel(f->DisplayLabel().section(QLatin1Char('|'), 1));
    DetailData = &detailData;
    ColumnGroups = columnGroups;
    TabFields = tabFields;
    ActiveField = activeField;
    m_sumFields = sumFields;
    m_source.setDataSet(&detailData);
    gridResult->Columns().RebuildFromFields(detailData);
    // The first text column carries the word for the total, even when it is also named as a sum
    // field. Other columns sum when their name is listed, in any case.
    bool textFooter = false;
    for (int i = 0; i < gridResult->Columns().Count(); ++i) {
        TColumn& c = gridResult->Columns()[i];
        const TField* f = c.Field();
        if (!textFooter && f && f->DataType() == ftString) {
            c.SetFooterValueType(fvtStaticText);
            c.SetFooterText(QStringLiteral("合计"));
            textFooter = true;
        } else if (FieldListEntries(sumFields).contains(c.FieldName(), Qt::CaseInsensitive)) {
            c.SetFooterValueType(fvtSum);
        }
    }
    gridResult->SetFooterRowCount(1);
    BuildTabs(tabFields, activeField);
    // The destructor saves under this same key and user, so both places must agree or the layout
    // is not found again.
    m_layoutKey = formKey + objectName();
    if (LayoutStore) {
        try {
            loadGridLayout(*gridResult, *LayoutStore, LayoutUser, m_layoutKey, gridResult->objectName());
        } catch (const std::exception&) {
            // Without the operator's layout the columns stay as the rows have them.
        }
    }
    TGridColumnAutoFit(gridResult, nullptr, true).AutoFit(); // the last column takes the rest
    gridResult->setFocus();
    if (Run) {
        show();
        const int result = Run(*this);
        hide();
        return result;
    }
    return ShowModal();
}

// Finds the first group that holds the field together with at least one more of the listed fields.
// With A and B in group G and C alone in H, A gives G while C gives null and gets a plain tab.
const TRegiItem* TReportReViewDialog::groupOfField(const QString& field, const QStringList& fields) const
{
    if (!ColumnGroups)
        return nullptr;
    for (const auto& group : *ColumnGroups) {
        if (!group->ContainsField(field))
            continue;
        int members = 0;
        for (const QString& f : fields)
            members += group->ContainsField(f) ? 1 : 0;
        if (members > 1)
            return group.get();
    }
    return nullptr;
}

void TReportReViewDialog::BuildTabs(const QString& fields, const QString& active)
{
    m_building = true;
    while (PageCtrStat->count() > 0)
        PageCtrStat->removeTab(0);
    addTab(PageCtrStat, QStringLiteral("QB"), QStringLiteral("全部"), FilterTab);
    const QStringList list = FieldListEntries(fields);
    int remembered = -1;
    QStringList groupCaptions;
    for (const QString& field : list) {
        const TField* f = DetailData ? DetailData->FindField(field) : nullptr;
        if (!f)
            continue;
        if (const TRegiItem* group = groupOfField(field, list)) {
            // Only the first column of a group adds the group's tab; later ones with the same
            // caption are covered by it.
            if (!groupCaptions.contains(group->Caption)) {
                groupCaptions << group->Caption;
                addTab(PageCtrStat, QStringLiteral("QB_") + field, group->Caption, GroupTab);
            }
        } else {
            addTab(PageCtrStat, field, f->DisplayLabel(), FilterTab);
        }
        if (field.compare(active, Qt::CaseInsensitive) == 0)
            remembered = PageCtrStat->count() - 1;
    }
    // With one column the bar holds two tabs: the column's tab is selected and the tab for all
    // rows is hidden, as there is nothing to choose. Three tabs or more show them all.
    if (PageCtrStat->count() > 2) {
        PageCtrStat->setTabVisible(0, true);
        PageCtrStat->setCurrentIndex(remembered >= 0 ? remembered : 0);
    } else {
        PageCtrStat->setCurrentIndex(PageCtrStat->count() - 1);
        PageCtrStat->setTabVisible(0, false);
    }
    m_building = false;
    // The signals were muted above, so the first filter is applied by hand.
    PageCtrStatChange();
}

void TReportReViewDialog::BuildSubTabs(const QString& groupCaption, const QString& fields, const QString& active)
{
    m_building = true;
    while (PageCtrStatSub->count() > 0)
        PageCtrStatSub->removeTab(0);
    // The group is found again by the caption of its tab. If none matches, the second row stays
    // empty and the filter is left as it was.
    const TRegiItem* group = nullptr;
    if (ColumnGroups)
        for (const auto& g : *ColumnGroups)
            if (g->Caption == groupCaption && !group)
                group = g.get();
    int remembered = -1;
    if (group)
        for (const QString& field : FieldListEntries(fields))
            if (const TField* f = DetailData->FindField(field); f && group->ContainsField(field)) {
                addTab(PageCtrStatSub, field, f->DisplayLabel(), FilterTab);
                if (field.compare(active, Qt::CaseInsensitive) == 0)
                    remembered = PageCtrStatSub->count() - 1;
            }
    PageCtrStatSub->setCurrentIndex(remembered >= 0 ? remembered : 0);
    m_building = false;
    PageCtrStatSubChange();
}

// An empty field shows all rows; "Qty" sets the filter "Qty <> 0".
void TReportReViewDialog::filterBy(const QString& field)
{
    if (!DetailData)
        return;
    // The field is one of the rows' own columns, by its name.
    DetailData->SetFilter(field.isEmpty() ? QString() : field + QStringLiteral(" <> 0"));
    DetailData->SetFiltered(!field.isEmpty());
    RefreshFooter();
}

void TReportReViewDialog::PageCtrStatChange()
{
    const int at = PageCtrStat->currentIndex();
    if (at < 0)
        return;
    if (tabTag(PageCtrStat, at) == GroupTab) {
        PanelSub->show();
        BuildSubTabs(PageCtrStat->tabText(at), TabFields, ActiveField);
    } else {
        PanelSub->hide();
        const QString name = tabName(PageCtrStat, at);
        filterBy(name == u"QB" ? QString() : name);
    }
    // The field to open on counts for the first choice only; a group tab opened later starts at
    // its first column.
    ActiveField.clear();
}

void TReportReViewDialog::PageCtrStatSubChange()
{
    const int at = PageCtrStatSub->currentIndex();
    if (at >= 0)
        filterBy(tabName(PageCtrStatSub, at));
}

// Needs DetailData to be set, which filterBy has checked. A filter that leaves no rows takes the
// footer away.
void TReportReViewDialog::RefreshFooter()
{
    TQuietDataSet quiet(*DetailData);
    gridResult->SetFooterRowCount(DetailData->IsEmpty() ? 0 : 1);
    gridResult->viewport()->update();
}

} // namespace orvia
