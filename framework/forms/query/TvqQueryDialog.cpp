/*
 * Lets the operator enter conditions, run them through m_rule and accept a found record. The
 * conditions sit either in panTop inside the dialog or, when IsConditionPopup says so, in a
 * separate window into which panTop is moved. FormShow prepares the chosen mode and at the first
 * showing calls Query, which asks for the conditions, joins them with the company condition and
 * reports the count. The flag m_firstQuery is set only during that opening call and changes what
 * cancelling and an empty result lead to.
 */
#include "framework/forms/query/TvqQueryDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "framework/forms/rights/MonNumCostLeash.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QDebug>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Module codes whose dialogs hold the company in a control of that name.
const char* const CompanyControls[][2] = {
    {"TBA001", "QComNo"},   {"TBA003", "QComNo"},   {"TBA004", "QComNo"},   {"TBA005", "QComNo"},
    {"TBA006", "QComNo"},   {"TBA009", "QComNo"},   {"TBB001", "QComNo"},   {"TBB003", "QComNo"},
    {"TBB005", "QComNo"},   {"TBB006", "QComNo"},   {"TBB007", "QComNo"},   {"TBC001", "QComNo"},
    {"TBC001_2", "QComNo"}, {"TBC003", "QComNo"},   {"TBC003_2", "QComNo"}, {"TBC003_4", "QComNo"},
    {"TBC005", "QComNo"},   {"TBC005_2", "QComNo"}, {"TBC007", "QComNo"},   {"TBC009", "QComNo"},
    {"TBC009_2", "QComNo"}, {"TBC009_3", "QComNo"}, {"TBC009_4", "QComNo"}, {"TBC011", "QComNo"},
    {"TBC013", "QComNo"},   {"TBC015", "QComNo"},   {"TBC028", "QComNo"},   {"TCC009", "QComNo"},
    {"TBC003_3", "QOComNo"}, {"TBC003_5", "QOComNo"},
};

// The first matching type wins, so a lookup gives its Value() rather than any text it shows. A
// control of another kind gives an empty string.
QString controlValue(QObject* control)
{
    if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(control)) return lookup->Value();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return {};
}

QAction* action(QWidget* owner, const char* name, const QString& caption, const QString& hint = {})
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) a->setToolTip(hint);
    // Attaching the action to the owner keeps it available there even when no tool bar button
    // shows it, as with ActionCondOk.
    owner->addAction(a);
    return a;
}

} // namespace

TvqQueryDialog::TvqQueryDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqQueryDialog"));
    setWindowTitle(QStringLiteral("查询框"));
    resize(746, 490);
    setMinimumSize(300, 300);
    panButton()->hide();

    ActionColVisible = action(this, "ActionColVisible", QStringLiteral("列表字段"), QStringLiteral("隐藏（显示）字段"));
    ActionQuery = action(this, "ActionQuery", QStringLiteral("查询"));
    ActionOK = action(this, "ActionOK", QStringLiteral("确定"));
    ActionCancel = action(this, "ActionCancel", QStringLiteral("取消"));
    ActHideQueryPan = action(this, "ActHideQueryPan", QStringLiteral("隐藏条件"), QStringLiteral("隐藏查询条件"));
    ActionCondOk = action(this, "ActionCondOk", QStringLiteral("确定"));
    ActFilterSet = action(this, "ActFilterSet", QStringLiteral("过滤设置"));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(ClientArea());
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar->setFixedHeight(23);
    ToolBar->addAction(ActionQuery);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionOK);
    ToolBar->addAction(ActionCancel);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionColVisible);
    ToolBar->addAction(ActFilterSet);
    ToolBar->addAction(ActHideQueryPan);
    ActionColVisible->setText(QStringLiteral("字段"));
    layout->addWidget(ToolBar);

    panTop = new QFrame(ClientArea());
    panTop->setObjectName(QStringLiteral("panTop"));
    panTop->setFixedHeight(90);
    auto* topLayout = new QVBoxLayout(panTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    panCondition = new QFrame(panTop);
    panCondition->setObjectName(QStringLiteral("panCondition"));
    panCondition->setAutoFillBackground(true);
    QPalette white = panCondition->palette();
    white.setColor(QPalette::Window, Qt::white);
    panCondition->setPalette(white);
    topLayout->addWidget(panCondition);
    layout->addWidget(panTop);

    PanMain = new QWidget(ClientArea());
    PanMain->setObjectName(QStringLiteral("PanMain"));
    auto* mainLayout = new QVBoxLayout(PanMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    PanelFilterFields = new QFrame(PanMain);
    PanelFilterFields->setObjectName(QStringLiteral("PanelFilterFields"));
    PanelFilterFields->setFixedHeight(10);
    mainLayout->addWidget(PanelFilterFields);
    GridPageControl = new QTabWidget(PanMain);
    GridPageControl->setObjectName(QStringLiteral("GridPageControl"));
    GridSheet = new QWidget(GridPageControl);
    GridSheet->setObjectName(QStringLiteral("GridSheet"));
    auto* sheetLayout = new QVBoxLayout(GridSheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    gridResult = new TDBGrid(GridSheet);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    sheetLayout->addWidget(gridResult);
    GridPageControl->addTab(GridSheet, QStringLiteral("单据记录"));
    mainLayout->addWidget(GridPageControl, 1);
    RecordCountText = new QLabel(QStringLiteral("查询记录数："), PanMain);
    RecordCountText->setObjectName(QStringLiteral("RecordCountText"));
    RecordCountText->hide();
    RecordCountNum = new QLabel(QStringLiteral("0"), PanMain);
    RecordCountNum->setObjectName(QStringLiteral("RecordCountNum"));
    RecordCountNum->hide();
    layout->addWidget(PanMain, 1);

    DataSource = new TDataSource(this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    gridResult->SetDataSource(DataSource);
    // The default target of the filter bar; a derived dialog with another main grid replaces it
    // before the first showing.
    m_filterGrid = gridResult;

    connect(ActionQuery, &QAction::triggered, this, &TvqQueryDialog::Query);
    connect(ActionOK, &QAction::triggered, this, &TvqQueryDialog::ChooseOk);
    connect(ActionCancel, &QAction::triggered, this, [this] { setModalResult(mrCancel); });
    connect(ActHideQueryPan, &QAction::triggered, this, &TvqQueryDialog::ToggleConditions);
    connect(ActFilterSet, &QAction::triggered, this, [this] {
        // The builder exists only after buildFilterBar has run, which FormShow does in popup mode
        // alone.
        if (m_builder) m_builder->ShowFilterSetDialog();
    });
    connect(ActionColVisible, &QAction::triggered, this, [this] {
        // Falls back to gridResult when there is no current grid. The layout is saved after the
        // chooser closes, whichever way it was closed.
        TDBGrid* grid = CurrentGrid() ? CurrentGrid() : gridResult;
        TDialogFilterColumn chooser;
        chooser.LoadFromGridEh(*grid);
        if (chooser.ShowModal() == mrOk) chooser.ApplyToGridEh(*grid);
        SaveGridIndividuation(grid);
    });
    connect(gridResult, &QAbstractItemView::doubleClicked, this, &TvqQueryDialog::ChooseOk);
}

TvqQueryDialog::~TvqQueryDialog() = default;

void TvqQueryDialog::SetResultDataSet(TDataSet* dataSet)
{
    // The same data set is kept twice: DataSource feeds the grid, and m_result lets Query see
    // whether it is already open.
    m_result = dataSet;
    DataSource->setDataSet(dataSet);
}

int TvqQueryDialog::LeashObjectNo() const { return m_rule ? m_rule->ObjectNo.toIntOr(ObjectNo) : ObjectNo; }

TSqlCondition TvqQueryDialog::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("QryV"));
    c.sql(GetWhereCondition());
    return c;
}

bool TvqQueryDialog::AreDatesFilled(QWidget* control) const
{
    // Looks at direct children only, so dates inside nested panels are not checked; a control
    // without date fields counts as filled.
    for (auto* d : control->findChildren<TDateEdit*>(Qt::FindDirectChildrenOnly))
        if (d->isEmpty()) return false;
    return true;
}

// Yields a condition that can always be joined with "and". For TBA001 with a QComNo field holding
// 01 it is "ComNo = " with the value 01; a module outside the table, or a listed one whose control
// is not found, gives 1=1. The module code must match in case, the control name need not. A
// control that is found but empty still produces the comparison, with an empty value.
TSqlCondition TvqQueryDialog::GetCompanyCondition(const QString& moduleCode) const
{
    TSqlCondition c(QStringLiteral("QryCom"));
    for (const auto& entry : CompanyControls)
        if (moduleCode == QLatin1String(entry[0])) {
            const QString name = QString::fromLatin1(entry[1]);
            // The search covers all descendants, so it still finds the control after panTop has
            // moved into the popup, itself a child of this dialog.
            for (QObject* o : findChildren<QObject*>())
                if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
                    return std::move(c.sql(QStringLiteral("ComNo = ")).value(controlValue(o)));
        }
    c.sql(QStringLiteral("1=1"));
    return c;
}

void TvqQueryDialog::FormCreate()
{
    TvqDialog::FormCreate();
    // Makes the next FormShow count as the first again, with its opening query.
    m_firstShowDone = false;
}

void TvqQueryDialog::buildFilterBar()
{
    // Runs at most once per dialog, since later showings find the builder in place. Without a data
    // module the builder gets user 0 and no connection.
    if (m_builder || !m_filterGrid) return;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    m_builder = new TFilterBuilder(QString::number(dm ? dm->LoginInfo.LoginID : 0), dm ? &dm->DBConn : nullptr,
                                   m_filterGrid, metaObject()->className(), this);
    m_builder->BuildOnPanel(PanelFilterFields, 0);
    LoadContainerUI(PanelFilterFields);
}

void TvqQueryDialog::FormShow()
{
    TvqDialog::FormShow();
    // Read before the flag is set, so the rest of this call still knows it is the first showing.
    // Later showings only refresh the mode and run no query.
    const bool first = !m_firstShowDone;
    m_firstShowDone = true;
    if (gridResult->isVisible()) gridResult->setFocus();
    if (IsConditionPopup()) {
        // In popup mode panTop appears only in the window that ShowConditionDialog opens, and the
        // filter bar takes its place here.
        panTop->hide();
        ActFilterSet->setVisible(true);
        ActFilterSet->setEnabled(true);
        buildFilterBar();
    } else {
        ActFilterSet->setVisible(false);
        ActFilterSet->setEnabled(false);
    }
    if (!first) return;
    // The limits must be on the lookups before Query, which may open the condition window at once.
    if (m_rule) applyCallerLeash();
    m_firstQuery = true;
    Query();
    m_firstQuery = false;
}

void TvqQueryDialog::applyCallerLeash()
{
    // The operator's data ranges on the dialog's lookups, and the money,
    // quantity and cost columns the calling form hides hidden here too.
    const QString kind = m_rule->BlKindNo();
    const int handle = m_rule->GetQueryHandleNo();
    try {
        SetFormLeash(*this, kind, handle);
        // Applies only when the dialog's parent is such an input form and has a list.
        // SetFieldLeash gets a local list, not the caller's own.
        auto* caller = qobject_cast<TvqBaseInputForm*>(parentWidget());
        if (caller && caller->LeashList()) {
            TMonNumCostList entries = *caller->LeashList();
            SetFieldLeash(*this, handle, kind, &entries);
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "查询框的权限限制未能读取：" << QString::fromUtf8(e.what());
    }
}

// Returns 0 when the conditions are not in a popup, otherwise the modal result plus one, so a
// result of 0 stays distinct. A modal result of 2 thus comes back as 3, which Query treats as
// cancelled.
int TvqQueryDialog::ShowConditionDialog()
{
    if (!IsConditionPopup()) return 0;
    int right = 0;
    // Finds the right edge of the widest condition control to size the window: an edge at 500
    // gives a width of 536, and the standard panTop height of 90 gives 202. The size is set only
    // when the window is first made.
    for (QWidget* w : panCondition->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, w->x() + w->width());
    if (!m_popup) {
        m_popup = new TvqDialog(this);
        m_popup->setObjectName(QStringLiteral("ConditionPopup"));
        m_popup->setWindowFlag(Qt::Dialog);
        auto* yes = m_popup->AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
        // The button only triggers the action, and the action closes the window. Code that
        // triggers ActionCondOk itself therefore ends the window in the same way.
        connect(yes, &QPushButton::clicked, ActionCondOk, &QAction::trigger);
        connect(ActionCondOk, &QAction::triggered, m_popup, [this] { m_popup->setModalResult(mrOk); });
        auto* l = new QVBoxLayout(m_popup->ClientArea());
        l->setContentsMargins(0, 0, 0, 0);
        m_popup->resize(right + 36, panTop->height() + 112);
    }
    m_popup->setWindowTitle(PopupCaption.isEmpty() ? windowTitle() : PopupCaption);
    panTop->setParent(m_popup->ClientArea());
    m_popup->ClientArea()->layout()->addWidget(panTop);
    // Changing the parent hides a widget in Qt, and FormShow has hidden the panel as well, so it
    // must be shown explicitly.
    panTop->show();
    const int r = m_popup->ShowModal() + 1;
    if (m_firstQuery) {
        // Cancelling the opening conditions cancels the whole dialog. The short timer delays this
        // until FormShow has returned and Query has opened its empty result.
        if (r == 3) QTimer::singleShot(100, this, [this] { setModalResult(mrCancel); });
    }
    return r;
}

void TvqQueryDialog::ShowRecordCount()
{
    // An unopened data set leaves the tab caption as it was. Query calls this after each run, and
    // a derived dialog may put the count on another tab.
    if (DataSource->DataSet() && DataSource->DataSet()->Active())
        GridPageControl->setTabText(0, QStringLiteral("单据记录数：") + QString::number(DataSource->DataSet()->RecordCount()));
}

void TvqQueryDialog::Query()
{
    const int r = ShowConditionDialog();
    // Ends the call after a cancelled popup, and also at the opening when the conditions are in
    // the dialog itself: there the operator first fills them in and then starts the query, which
    // arrives with 0 but without the first-query flag.
    if (r == 3 || (m_firstQuery && r == 0)) {
        if (m_firstQuery && IsConditionPopup() && m_rule && !(m_result && m_result->Active())) {
            // The condition 1=2 is never true, so the result opens without rows. It is skipped
            // when a result is already open, for instance when the operator cancels after an empty
            // first search.
            m_rule->Query(QStringLiteral(" 1=2 "), false, true);
            GridPageControl->setTabText(0, QStringLiteral("单据记录数：0"));
        }
        return;
    }
    {
        WaitCursor wait;
        try {
            // GetWhereParams must give a non-empty condition, because " and " follows it
            // unconditionally. The company part adds its text together with its parameters, so its
            // value is not pasted into the SQL.
            TSqlCondition where = GetWhereParams();
            where.sql(QStringLiteral(" and "));
            const TSqlCondition company = GetCompanyCondition(m_rule ? m_rule->BlKindNo() : QString());
            where.statement(company.Text(), company.Params());
            if (!m_rule) return;
            // The flag is cleared before the rule runs, so it counts for this query; nothing in
            // this method sets it again.
            if (GetLoginID() == 1) m_rule->CheckConstrainFlag = false;
            m_rule->Query(where, false, true);
            ShowRecordCount();
            if (DataSource->DataSet() && DataSource->DataSet()->IsEmpty()) {
                MessageBox(this, QStringLiteral("找不到相应的单据记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
                // At the opening an empty result asks for conditions again by calling Query from
                // within itself, until rows are found or the operator cancels. This happens only
                // with a popup, since the other mode has already returned above.
                if (m_firstQuery) Query();
            }
        } catch (const std::exception& e) {
            MessageBox(this, QStringLiteral("无法执行查询！请检查输入的查询条件是否正确！\r") + QString::fromUtf8(e.what()),
                       QStringLiteral("出错"), MB_OK | MB_ICONERROR);
        }
    }
    // Reached after a query that ran or failed, but not after a cancelled one or when there is no
    // rule.
    LoadGridIndividuation(gridResult);
}

void TvqQueryDialog::ChooseOk()
{
    TDataSet* ds = DataSource->DataSet();
    // Acceptance needs an open result with at least one row; otherwise the dialog simply stays
    // open. The button and the double click share this check.
    if (ds && ds->Active() && !ds->IsEmpty()) setModalResult(mrOk);
}

void TvqQueryDialog::ToggleConditions()
{
    // In popup mode panTop lives in the other window, so the action hides and shows the filter bar
    // instead.
    QWidget* panel = IsConditionPopup() ? static_cast<QWidget*>(PanelFilterFields) : static_cast<QWidget*>(panTop);
    panel->setVisible(!panel->isVisible());
    const bool shown = panel->isVisible();
    ActHideQueryPan->setText(shown ? QStringLiteral("隐藏条件") : QStringLiteral("显示条件"));
    ActHideQueryPan->setToolTip(shown ? QStringLiteral("隐藏查询条件") : QStringLiteral("显示查询条件"));
}

} // namespace orvia
