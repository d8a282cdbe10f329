/*
 * Lists stored statements by company and moves them between the database and Excel workbooks.
 * Choosing a company in the tree queries the server again, while the template and month controls
 * only filter the rows already loaded. Import, export and the template list share one engine,
 * created on first use. Toolbar work runs through a wrapper that turns exceptions into an error
 * message, and an import ends by refilling the tree and reloading the list.
 */
#include "modules/statements/exchange/TReportInputOutForm.h"

#include "modules/statements/exchange/TemplateChoice.h"
#include "modules/statements/consolidation/StatementReportForms.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace orvia::modules::statements {

namespace {

// TAF220 is joined only where TAC061 has no such template, so it supplies the names of the
// remaining reports; their ReportObjectNo stays null. The statement's month travels under the
// alias TotalCheckoutDt, which the client filter and the statement view both read.
const QString ListSql = QStringLiteral(
    "SELECT H.FinanceDataID, H.ReportTemplateNo AS ReportNo, COALESCE(T.TemplateName, R.ReportName) AS ReportName, YEAR(H.YearMonth) AS YearFen, "
    "MONTH(H.YearMonth) AS MonthFen, H.ComNo, C.ComNm, H.YearMonth AS TotalCheckoutDt, H.EstabReportManNo AS EmpNo, "
    "E.EmpNm AS TotalCheckoutEmpName, T.ReportObjectNo FROM TAC070 H "
    "LEFT OUTER JOIN TAF022 C ON C.ComNo = H.ComNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.EstabReportManNo "
    "LEFT OUTER JOIN TAC061 T ON T.TemplateNo = H.ReportTemplateNo "
    "LEFT OUTER JOIN TAF220 R ON R.ReportNo = H.ReportTemplateNo AND T.TemplateNo IS NULL");

// Companies in use, those whose general ledger is open first, then by name:
// the tree puts nodes without a ListSn first by name, then the others by
// ListSn, here the name again.
const QString CompanySql = QStringLiteral(
    "SELECT ComNo AS ID, NULL AS PID, CASE WHEN TotalStartAccountDt IS NULL THEN ComNm || '%1' ELSE ComNm END AS Name, "
    "CASE WHEN TotalStartAccountDt IS NULL THEN ComNm ELSE NULL END AS ListSn FROM TAF022 WHERE StopUseState = 1");

// The company query appends this mark to names in the tree and StatementFileName strips it again,
// so both must take it from here.
QString notOpened() { return QStringLiteral("（未开账）"); }

QString prompt() { return QStringLiteral("提示"); }

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

// Master and list rest on the same table and key; only the list query adds the joined names and
// the year and month split out of YearMonth.
TBillFormDescriptor TReportInputOutForm::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("FinanceDataID");
    d.Master = {QStringLiteral("TAC070"), QStringLiteral("SELECT * FROM TAC070"), {}, QStringLiteral("FinanceDataID")};
    d.Result = {QStringLiteral("TAC070"), ListSql, {}, QStringLiteral("FinanceDataID")};
    return d;
}

TReportInputOutForm::TReportInputOutForm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("ReportInputOutForm"));
    setWindowTitle(QStringLiteral("报表导入导出"));
    // The base's import and export actions become the workbooks' of this form.
    TAction* import = Action(QStringLiteral("actImport"));
    import->setText(QStringLiteral("导入"));
    import->setTag(-1);
    import->OnExecute = [this](TAction*) { shielded([this] { ImportStatements(); }); };
    TAction* blank = Action(QStringLiteral("actExport"));
    blank->setText(QStringLiteral("导出报表模板"));
    blank->setTag(-1);
    blank->OnExecute = [this](TAction*) { shielded([this] { ExportTemplates(); }); };
    TAction* data = ActionList()->addAction(QStringLiteral("actSaveFile"), QStringLiteral("导出报表数据"), -1);
    data->OnExecute = [this](TAction*) { shielded([this] { ExportStatement(); }); };
    // actPrinter is only an anchor for the position, as SetFormState hides it. Each new action
    // goes directly before it, so the data export comes first and the view action after it.
    ToolBar()->insertAction(Action(QStringLiteral("actPrinter")), data);
    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { shielded([this] { ShowQueryWindow(); }); };
    TAction* view = ActionList()->addAction(QStringLiteral("ActViewReportData"), QStringLiteral("查看"), -1);
    view->OnExecute = [this](TAction*) { shielded([this] { ViewStatement(); }); };
    ToolBar()->insertAction(Action(QStringLiteral("actPrinter")), view);
    buildNavigation();
}

TReportInputOutForm::~TReportInputOutForm() = default;

void TReportInputOutForm::buildNavigation()
{
    // The company tree on the left, the filter bar above the list.
    auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
    // Without the base's splitter nothing is built and the tree, combo box, pickers and timer stay
    // null. That is why the other methods test these pointers before using them.
    auto* outer = split ? qobject_cast<QVBoxLayout*>(ClientArea()->layout()) : nullptr;
    if (!outer) return;
    auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
    sides->setObjectName(QStringLiteral("splitTree"));
    // replaceWidget hands back the layout item of the old widget, which the caller must delete.
    // The splitter itself lives on and is placed under the filter bar below.
    delete outer->replaceWidget(split, sides);
    auto* treePanel = new QWidget(sides);
    auto* treeColumn = new QVBoxLayout(treePanel);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    treeColumn->addWidget(new QLabel(QStringLiteral("公司导航"), treePanel));
    m_companies = new TSigleNaviTreeView(treePanel);
    m_companies->setObjectName(QStringLiteral("TreeView"));
    m_companies->setHeaderHidden(true);
    m_companies->SetSQL(CompanySql.arg(notOpened()));
    treeColumn->addWidget(m_companies, 1);
    auto* listPanel = new QWidget(sides);
    auto* listColumn = new QVBoxLayout(listPanel);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(listPanel);
    bar->setObjectName(QStringLiteral("FilterBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("报表名称:"), bar));
    m_template = new QComboBox(bar);
    m_template->setObjectName(QStringLiteral("ReportNm"));
    m_template->setMinimumWidth(180);
    row->addWidget(m_template);
    row->addWidget(new QLabel(QStringLiteral("起止日期:"), bar));
    const auto picker = [bar, row](const char* name) {
        auto* edit = new QDateEdit(bar);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM"));
        row->addWidget(edit);
        return edit;
    };
    m_monthFrom = picker("FYearFen");
    row->addWidget(new QLabel(QStringLiteral("到"), bar));
    m_monthTo = picker("FYearFenEnd");
    row->addStretch(1);
    listColumn->addWidget(bar);
    listColumn->addWidget(split, 1);
    sides->addWidget(treePanel);
    sides->addWidget(listPanel);
    sides->setStretchFactor(1, 1);

    // Starting a running single-shot timer restarts it, so leaving both month pickers within a
    // second filters the list once, not twice.
    m_refilter = new QTimer(this);
    m_refilter->setSingleShot(true);
    m_refilter->setInterval(1000);
    connect(m_refilter, &QTimer::timeout, this, &TReportInputOutForm::ApplyListFilter);
    m_monthFrom->installEventFilter(this);
    m_monthTo->installEventFilter(this);
    connect(m_template, &QComboBox::currentIndexChanged, this, &TReportInputOutForm::ApplyListFilter);
    // Another company needs other rows from the server, unlike the template and months. Code that
    // moves the selection and does not want a query must block the selection model's signals.
    connect(m_companies->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { reloadCompany(); });
}

bool TReportInputOutForm::eventFilter(QObject* watched, QEvent* event)
{
    // A month picker left with another text than it had on entry refilters, once, a moment later.
    for (int i = 0; i < 2; ++i) {
        QDateEdit* edit = i == 0 ? m_monthFrom : m_monthTo;
        if (!edit || watched != edit) continue;
        // Slot 0 holds the text of the first month picker and slot 1 that of the second. Comparing
        // on leaving means that merely tabbing through a picker does not filter.
        if (event->type() == QEvent::FocusIn) m_enteredText[i] = edit->text();
        else if (event->type() == QEvent::FocusOut && edit->text() != m_enteredText[i]) {
            m_enteredText[i] = edit->text();
            m_refilter->start();
        }
    }
    // The event is only observed here and goes on to the base, so the pickers keep their normal
    // focus handling.
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

// Empty when there is no tree or no selected node; the query and the filter both take that as no
// restriction on the company.
QString TReportInputOutForm::ChosenCompany() const
{
    const TNaTreeNodeEx* record = m_companies && m_companies->SelectedNode() >= 0 ? m_companies->Record(m_companies->SelectedNode()) : nullptr;
    return record ? record->ID.trimmed() : QString();
}

// Searching the roots is enough because the company query gives every row a null parent. Changing
// the current node triggers reloadCompany unless the caller has blocked the selection model; false
// leaves the selection as it was.
bool TReportInputOutForm::ChooseCompany(const QString& comNo)
{
    if (!m_companies) return false;
    for (int node : m_companies->Nodes().Roots())
        if (const TNaTreeNodeEx* record = m_companies->Record(node); record && record->ID.trimmed() == comNo) {
            m_companies->setCurrentIndex(m_companies->treeModel()->indexOf(node));
            return true;
        }
    return false;
}

void TReportInputOutForm::reloadCompany()
{
    Query(GetQueryCondition().LiteralText());
    ApplyListFilter();
}

// Narrows the loaded rows without going to the server. The conditions are read once and copied
// into the predicate, so a later change in the filter bar has no effect until this runs again.
void TReportInputOutForm::ApplyListFilter()
{
    if (!datasetResult.Active()) return;
    const QString company = ChosenCompany();
    const QString report = m_template ? m_template->currentData().toString() : QString();
    // Both bounds fall on the first of their month: a picker standing on 2024-03-15 gives
    // 2024-03-01, so a row dated that day still passes.
    const QDate from = m_monthFrom ? firstOfMonth(m_monthFrom->date()) : QDate();
    const QDate to = m_monthTo ? firstOfMonth(m_monthTo->date()) : QDate();
    // Handlers are added to a list, so the previous predicate has to go first or its old
    // conditions would stay in force beside the new ones.
    datasetResult.OnFilterRecord.clear();
    datasetResult.OnFilterRecord.add([company, report, from, to](TDataSet& d, bool& accept) {
        const QDate month = d.FieldByName(QStringLiteral("TotalCheckoutDt")).AsDateTime().toQDateTime().date();
        accept = (company.isEmpty() || d.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() == company) &&
                 (report.isEmpty() || d.FieldByName(QStringLiteral("ReportNo")).AsString().trimmed() == report) &&
                 (!from.isValid() || month >= from) && (!to.isValid() || month <= to);
    });
    // Switching off first makes the following switch a real change even when the list was already
    // filtered.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    datasetResult.SetSort(QStringLiteral("ReportName ASC,MonthFen ASC"));
    // The filter may have emptied the list or filled it again, and the data export is enabled only
    // while there are rows.
    SetFormState(FormState);
}

// Runs the work at once and reports any std::exception to the user; the rest of the work is then
// skipped, with nothing rolled back here.
void TReportInputOutForm::shielded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Created at the first call and kept for the life of the form, so settings such as the export
// period persist between calls. The callback captures this form, which owns the engine and so
// outlives it.
TReportInputOutRule& TReportInputOutForm::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<TReportInputOutRule>(DataModule()->DBConn);
        m_engine->AddCompany = [this](const QString& name) {
            // The second button is the default, so pressing Enter without reading declines the new
            // company.
            if (MessageBox(this, QStringLiteral("公司\"%1\"不存在，是否加入该公司？").arg(name), prompt(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
                IDYES)
                return false;
            return AddCompany(name);
        };
    }
    return *m_engine;
}

// Returns false when the company window is not registered or offers no usable append action. True
// means that the window was run, not that the user saved a company in it.
bool TReportInputOutForm::AddCompany(const QString& name)
{
    // The company window adds it, with the operator's rights on companies and every check of a company.
    const TBillClassEntry* entry = FindBillClassEntry(u"TAF022");
    if (!entry) return false;
    std::unique_ptr<QWidget> window(CreateObjectForm(entry->formClass, QStringLiteral("TAF022"), ShowHidden));
    auto* companies = qobject_cast<TvqBaseInputForm*>(window.get());
    TAction* append = companies ? companies->Action(QStringLiteral("actAppend")) : nullptr;
    if (!append || !append->isVisible() || !append->isEnabled()) {
        MessageBox(this, QStringLiteral("没有新增公司的权限，公司\"%1\"不能加入。").arg(name), prompt(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A new company with the sheet's name typed; the user completes and saves it.
    const auto begin = [companies, append, name] {
        if (!append->Execute()) return false;
        TADODataSet& record = companies->datasetMaster;
        // If appending has left the record in browse state it must be put into edit state, since a
        // field takes a value only while its dataset is being edited or inserted into.
        if (record.State() == dsBrowse) record.Edit();
        record.FieldByName(QStringLiteral("ComNm")).SetValue(name);
        return true;
    };
    // A set hook replaces the modal run, so the record is prepared directly instead of through the
    // timer.
    if (runCompanyForm) {
        if (begin()) runCompanyForm(*companies);
        return true;
    }
    // ShowModal blocks, so the preparation is queued beforehand and runs once the window's event
    // loop turns. With the window as context the call is dropped if the window goes first. When
    // the append does not start, the window closes rather than staying open without a new record.
    QTimer::singleShot(0, companies, [companies, begin] {
        if (!begin()) companies->close();
    });
    companies->ShowModal();
    return true;
}

TSqlCondition TReportInputOutForm::GetQueryCondition() const
{
    // The chosen company's statements; the filter bar narrows them on the client.
    TSqlCondition condition;
    // The condition that always holds lets every further one begin with "and", whether or not a
    // company is chosen.
    condition.sql(QStringLiteral(" 1=1 "));
    if (const QString company = ChosenCompany(); !company.isEmpty()) condition.sql(QStringLiteral(" and ComNo = ")).value(Variant(company));
    return condition;
}

void TReportInputOutForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetResult) return;
    const std::pair<const char*, const char*> shown[] = {{"ReportName", "报表名称"}, {"ComNm", "公司名称"}, {"YearFen", "年份"},
                                                         {"MonthFen", "月份"}, {"TotalCheckoutDt", "导入日期"}, {"TotalCheckoutEmpName", "导入人"}};
    // All columns are hidden first and the listed ones brought back. The hidden ones remain
    // readable, and the filter, the export and the statement view depend on ComNo, ReportNo and
    // ReportObjectNo among them.
    for (int i = 0; i < dataSet.FieldCount(); ++i) dataSet.Fields(i).SetVisible(false);
    for (const auto& [field, caption] : shown)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(caption));
        }
}

void TReportInputOutForm::FormShow()
{
    // The controls are filled at the first showing only, so showing the form again keeps the
    // user's company, template and months.
    if (m_companies && !m_prepared) {
        m_prepared = true;
        // This year's months on the database server's calendar.
        const QDate today = GetServerDateTime(&DataModule()->DBConn).toQDateTime().date();
        m_monthFrom->setDate(QDate(today.year(), 1, 1));
        m_monthTo->setDate(QDate(today.year(), 12, 31));
        m_companies->SetConnection(&DataModule()->DBConn);
        {
            // Filling the tree and choosing its first company would otherwise query at once,
            // before the base has handled the showing. The load at the end of this method takes
            // that company into account.
            const QSignalBlocker quiet(m_companies->selectionModel());
            m_companies->FillTree();
            if (!m_companies->Nodes().Roots().empty())
                m_companies->setCurrentIndex(m_companies->treeModel()->indexOf(m_companies->Nodes().Roots().front()));
        }
        // The first item added moves the combo box from no index to 0, which would run the filter.
        // That item carries empty data, which the filter reads as every template.
        const QSignalBlocker quiet(m_template);
        m_template->addItem(QStringLiteral("全部"), QString());
        for (const TStatementTemplate& t : engine().Catalogue()) m_template->addItem(t.Name, t.No);
    }
    TvqBaseCustomizeTableForm::FormShow();
    // Queries only when the base has not already opened the list.
    if (!datasetResult.Active()) reloadCompany();
}

// The base sets its actions by state first and this form then overrides them, so the call to the
// base must stay at the top. It also runs after every filtering, not just on a change of state.
void TReportInputOutForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The list is read only: statements come in by import or by the month-end closing.
    for (const char* name : {"actAppend", "actAppendButton", "actEdit", "actDelete", "actSetStart", "actSetStop", "actPrinter", "actPreview"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    for (const char* name : {"actQuery", "actImport", "actExport", "actSaveFile", "ActViewReportData"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(true);
            a->setEnabled(true);
        }
    // Follows the loop that enables everything, because exporting data needs a row to take the
    // company and month from.
    Action(QStringLiteral("actSaveFile"))->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty());
    // 查看 goes with 导入.
    Action(QStringLiteral("ActViewReportData"))->setVisible(Action(QStringLiteral("actImport"))->isVisible());
}

void TReportInputOutForm::ShowQueryWindow()
{
    TvqQueryInputDialog window(this);
    window.setObjectName(QStringLiteral("QueryWindow"));
    window.setWindowTitle(QStringLiteral("报表数据查询窗"));
    window.resize(360, 450);
    for (QWidget* hidden : {static_cast<QWidget*>(window.CoolBar), static_cast<QWidget*>(window.ToolBar), static_cast<QWidget*>(window.panTitle),
                            static_cast<QWidget*>(window.CheckPanel), static_cast<QWidget*>(window.PanelBom)})
        if (hidden) hidden->hide();
    auto* panel = new QWidget(window.InputArea);
    panel->setObjectName(QStringLiteral("QueryPanel"));
    // The dialog's input area may come without a layout, and the panel can be added only through
    // one.
    if (!window.InputArea->layout()) new QVBoxLayout(window.InputArea);
    window.InputArea->layout()->addWidget(panel);
    auto* fields = new QFormLayout(panel);
    // The companies of the tree, the chosen one first chosen; an empty entry for all.
    auto* company = new QComboBox(panel);
    company->setObjectName(QStringLiteral("ComNo"));
    company->addItem(QString(), QString());
    if (m_companies)
        for (int node : m_companies->Nodes().Roots())
            if (const TNaTreeNodeEx* record = m_companies->Record(node)) company->addItem(record->Name.trimmed(), record->ID.trimmed());
    // findData gives -1 for a company that is not in the list; the lower bound of 0 then selects
    // the empty entry.
    company->setCurrentIndex(std::max(0, company->findData(ChosenCompany())));
    fields->addRow(QStringLiteral("公司名称:"), company);
    // The month picker's least date stands for "no month".
    auto* month = new QDateEdit(panel);
    month->setObjectName(QStringLiteral("TimeFrom"));
    month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    month->setMinimumDate(QDate(1900, 1, 1));
    // The picker shows this blank instead of the date while it stands at its minimum, so January
    // 1900 cannot be asked for as a month.
    month->setSpecialValueText(QStringLiteral(" "));
    month->setDate(month->minimumDate());
    fields->addRow(QStringLiteral("结账年月:"), month);
    auto* buttons = new QDialogButtonBox(panel);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BitBtn2"));
    fields->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &window, [&window] { window.setModalResult(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, &window, [&window] { window.setModalResult(mrCancel); });
    // The hook stands in for the modal run and must set the modal result itself; anything but mrOk
    // leaves the list untouched.
    if (runQueryWindow) runQueryWindow(window);
    else window.ShowModal();
    if (window.ModalResult() != mrOk) return;

    const QString comNo = company->currentData().toString();
    const QDate chosen = month->date() == month->minimumDate() ? QDate() : month->date();
    if (m_companies && !comNo.isEmpty()) {
        // The tree follows the company asked for, but quietly: its own reload would query by
        // company alone, without the month entered here.
        const QSignalBlocker quiet(m_companies->selectionModel());
        ChooseCompany(comNo);
    }
    ApplyListFilter();
    TSqlCondition condition;
    condition.sql(QStringLiteral(" 1=1 "));
    if (!comNo.isEmpty()) condition.sql(QStringLiteral(" and ComNo = ")).value(Variant(comNo));
    // A month of 2024-05 becomes YearFen = 2024 and MonthFen = 5, the columns the list query
    // splits out of the date.
    if (chosen.isValid())
        condition.sql(QStringLiteral(" and YearFen = ")).value(Variant(chosen.year())).sql(QStringLiteral(" and MonthFen = ")).value(Variant(chosen.month()));
    Query(condition.LiteralText());
    // The new rows are narrowed by the filter bar as well, so the server's conditions and the
    // client's hold together.
    ApplyListFilter();
}

void TReportInputOutForm::ViewStatement()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The window of stored statements of the row's statement, made as its menu entry makes it.
    const QMetaObject* kind = nullptr;
    QString code, caption;
    // The report object decides which window class and registration code are used. A row whose
    // report has no template in TAC061 carries no object number and ends in the default branch.
    switch (datasetResult.FieldByName(QStringLiteral("ReportObjectNo")).AsInteger()) {
    case 2013:
        kind = &TReportTAC070_6Form::staticMetaObject;
        code = QStringLiteral("TAC070_2REPORT");
        caption = QStringLiteral("损益表");
        break;
    case 2015:
        kind = &TReportTAC070_5Form::staticMetaObject;
        code = QStringLiteral("TAC070_1REPORT");
        caption = QStringLiteral("资产负债表");
        break;
    case 2022:
        kind = &TReportTAC070_7Form::staticMetaObject;
        code = QStringLiteral("TAC070_3REPORT");
        caption = QStringLiteral("现金流量表");
        break;
    default:
        return; // a user report has no statement window
    }
    std::unique_ptr<QWidget> window(CreateObjectForm(kind, code, ShowHidden));
    auto* view = qobject_cast<TReportTAC070Form*>(window.get());
    if (!view) return;
    // Must be set before the query action runs, since a consolidation otherwise refuses a single
    // company.
    view->ViewsOneCompany = true;
    view->setCaption(caption);
    const QString templateNo = datasetResult.FieldByName(QStringLiteral("ReportNo")).AsString().trimmed();
    // The company in the tree wins; the row's own is used only when no node is selected.
    const QString company = ChosenCompany().isEmpty() ? datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() : ChosenCompany();
    const QDate month = datasetResult.FieldByName(QStringLiteral("TotalCheckoutDt")).AsDateTime().toQDateTime().date();
    // Set once the window has laid out its own choices, then made.
    const auto prepare = [view, templateNo, company, month] {
        // With a template the window does not list, it stays open with its own defaults and no
        // statement is made.
        if (!view->SelectTemplate(templateNo)) return;
        view->qCom->SetValues(company);
        // Single-company mode and equal start and end dates confine the statement to the month of
        // the row.
        view->checkSingle->setChecked(true);
        view->DateTimePickerFrom->setDate(month);
        view->DateTimePickerTo->setDate(month);
        view->Action(QStringLiteral("actQuery"))->Execute();
    };
    // With the hook the window is shown without blocking, so its own set-up runs before the
    // choices are applied directly.
    if (runStatementView) {
        view->show();
        prepare();
        runStatementView(*view);
        return;
    }
    // Queued before the blocking call for the same reason: the choices must come after the
    // window's own defaults, or those would overwrite them.
    QTimer::singleShot(0, view, prepare);
    view->ShowModal();
}

// The vector goes in with the templates on offer and is the one the import uses afterwards; false
// stops the import before any file is imported.
bool TReportInputOutForm::chooseTemplates(std::vector<TStatementTemplate>& templates, const QString& title)
{
    return ChooseStatementTemplates(this, templates, title, runTemplateChoice);
}

// Mode 0 serves the blank templates and mode 1 the data of the period set on the engine. The
// catalogue is read anew for each export.
void TReportInputOutForm::runExport(const QString& defaultName, int mode)
{
    std::vector<TStatementTemplate> templates = engine().Catalogue();
    ExportStatementWorkbook(this, engine(), templates, defaultName, mode, runTemplateChoice);
}

void TReportInputOutForm::ExportTemplates()
{
    runExport(QStringLiteral("财务报表模板") + BusinessClock::now().toQDateTime().date().toString(QStringLiteral("yyMMdd")), 0);
}

// Company "A" with May 2024 gives "A2024年5月报表"; the month is not padded. The name in the tree
// takes precedence over the row's, and the mark for an unopened ledger is removed from either.
QString TReportInputOutForm::StatementFileName() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    const auto text = [this](const char* f) { return datasetResult.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    QString company = text("ComNm");
    if (m_companies && m_companies->SelectedNode() >= 0)
        if (const TNaTreeNodeEx* node = m_companies->Record(m_companies->SelectedNode())) company = node->Name.trimmed();
    company.remove(notOpened());
    return company + text("YearFen") + QStringLiteral("年") + text("MonthFen") + QStringLiteral("月报表");
}

void TReportInputOutForm::ExportStatement()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, QStringLiteral("请选择要导出的报表数据。"), prompt(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The engine keeps this period, so it must be set before runExport. The order is company,
    // month, year.
    engine().SetExportPeriod(datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(),
                             datasetResult.FieldByName(QStringLiteral("MonthFen")).AsInteger(),
                             datasetResult.FieldByName(QStringLiteral("YearFen")).AsInteger());
    runExport(StatementFileName(), 1);
}

void TReportInputOutForm::ImportStatements()
{
    // Several workbooks at once: the templates any of them carries are offered once.
    const QStringList files = ChooseFiles({false, QString(), QStringLiteral("Excel (*.xlsx *.xls)|*.xlsx;*.xls")});
    if (files.isEmpty()) return;
    std::vector<TStatementTemplate> all = engine().Catalogue();
    QStringList carried;
    // A template found in several files is listed here more than once, which does no harm: the
    // list is only searched, and the loop below takes each catalogue entry once, in catalogue
    // order.
    for (const QString& file : files) carried += engine().TemplatesOfWorkbook(file, all);
    std::vector<TStatementTemplate> templates;
    for (const TStatementTemplate& t : all)
        if (carried.contains(t.No)) templates.push_back(t);
    if (templates.empty()) {
        MessageBox(this, QStringLiteral("文件中没有与报表模板对应的表。"), prompt(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!chooseTemplates(templates, QStringLiteral("报表模板选择"))) return;
    QStringList refusals;
    {
        // The wait cursor lives until the end of this block, so it is gone before the message
        // boxes appear. An exception from one file ends the whole import: later files are not read
        // and the list is not reloaded.
        WaitCursor wait;
        for (const QString& file : files) {
            const QStringList refused = engine().ImportWorkbook(file, templates);
            // With several files each refusal names its file.
            for (const QString& r : refused) refusals << (files.size() > 1 ? QFileInfo(file).fileName() + QStringLiteral("：") + r : r);
        }
    }
    for (const QString& refusal : refusals) MessageBox(this, refusal, prompt(), MB_OK | MB_ICONINFORMATION);
    MessageBox(this, QStringLiteral("导入完成。"), prompt(), MB_OK | MB_ICONINFORMATION);
    if (m_companies) {
        // A company added by the import gets its node; the chosen one stays chosen.
        const QString keep = ChosenCompany();
        {
            // Refilling the tree and choosing the company again would each trigger a query; with
            // the signals blocked, the single reload below does the work.
            const QSignalBlocker quiet(m_companies->selectionModel());
            m_companies->FillTree();
            ChooseCompany(keep);
        }
        reloadCompany();
    } else {
        Query(GetQueryCondition().LiteralText());
    }
}

} // namespace orvia::modules::statements
