/*
 * Shows the closed and pre-closed months of the chosen company and starts closing, reopening,
 * pre-closing and the recalculation of statements. The company grid drives the display: moving in
 * it refills the year combos and rereads the months. The work is left to one TTCC001AccountRule,
 * made when the form is first shown with a data module, and the dialogs collect its input. Long
 * runs call back into progress(), which handles waiting events, so a click on 取消 can set m_cancel
 * while the run is still on the stack; m_running keeps the window from closing meanwhile.
 */
#include "modules/ledger/closing/TTCC001MonthAccountForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>

namespace orvia::modules::ledger {

namespace {

// The operation whose company list limits the companies the window offers.
constexpr int ViewHandle = 202;

// Hides every column and then shows the named ones again, so a field added to a query stays hidden
// until it is listed here. It works on the columns the grid has at that moment, so the dataset
// must be set first. Field names match regardless of case.
void showColumns(TDBGrid& grid, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn& c = grid.Columns()[i];
        c.SetVisible(false);
        for (const auto& [field, title] : shown)
            if (c.FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
            }
    }
    grid.SetReadOnly(true);
}

} // namespace

// Holds the form's own rule by reference, so that its check leaves the first month where the later
// run reads it.
TTCC001PreCloseDialog::TTCC001PreCloseDialog(TTCC001AccountRule& rule, QWidget* parent) : TvqDialog(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("PreCloseDialog"));
    setCaption(QStringLiteral("预结账"));
    auto* form = new QFormLayout(ClientArea());
    PreRecKonComNo = new TvqLookUpComboBox2(ClientArea());
    PreRecKonComNo->setObjectName(QStringLiteral("PreRecKonComNo"));
    PreRecKonComNo->setDispatchCode(QStringLiteral("TAF022"));
    PreRecKonComNo->setFilter(QStringLiteral("StopUseState = '1'"));
    PreRecKonComNo->setFiltered(true);
    PreRecKonYearMonth = new TDateEdit(ClientArea());
    PreRecKonYearMonth->setObjectName(QStringLiteral("PreRecKonYearMonth"));
    PreRecKonYearMonth->setDisplayFormat(QStringLiteral("yyyy-MM"));
    form->addRow(QStringLiteral("公司:"), PreRecKonComNo);
    form->addRow(QStringLiteral("预结账至:"), PreRecKonYearMonth);
    QPushButton* ok = AddButton(QStringLiteral("BitBtn8"), QStringLiteral("确定"));
    // A refused month keeps the dialog open, so the operator can correct the company or month
    // after reading the rule's message.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("BitBtn9"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Does more than check: when the rule agrees, its Year and Month hold the first month to
// pre-close, and TTCC001AccountRule::PreCloseMonths starts from them. An empty company or month is
// refused here without a message.
bool TTCC001PreCloseDialog::Accept()
{
    const QString company = PreRecKonComNo->Value().trimmed();
    if (company.isEmpty() || PreRecKonYearMonth->isEmpty()) return false;
    return m_rule.CheckPreCloseMonth(company, PreRecKonYearMonth->date());
}

TTCC001MonthQueryDialog::TTCC001MonthQueryDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("MonthQueryDialog"));
    setCaption(QStringLiteral("月末结账（总账）查询窗"));
    auto* form = new QFormLayout(ClientArea());
    QComNo = new TvqLookUpComboBox2(ClientArea());
    QComNo->setObjectName(QStringLiteral("QComNo"));
    QComNo->setDispatchCode(QStringLiteral("TAF022"));
    TimeFrom = new TDateEdit(ClientArea());
    TimeFrom->setObjectName(QStringLiteral("TimeFrom"));
    TimeFrom->setDisplayFormat(QStringLiteral("yyyy-MM"));
    // Starts empty because an empty month means no limit to a single month when the form reads the
    // answer.
    TimeFrom->clearDate();
    form->addRow(QStringLiteral("公司:"), QComNo);
    form->addRow(QStringLiteral("月份:"), TimeFrom);
    connect(AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(AddButton(QStringLiteral("BitBtn2"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// All four fields start without a choice, and each one left that way widens the recalculation: no
// company or template stands for all of them, and no date for an open end.
TTCC001RecalcDialog::TTCC001RecalcDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("RecalcDialog"));
    setCaption(QStringLiteral("报表重新结账"));
    auto* form = new QFormLayout(ClientArea());
    // Both lists are built alike; the null text tells the operator that leaving the field empty
    // selects everything.
    const auto list = [&](const char* name, const char* code) {
        auto* combo = new TvqLookUpComboBox2(ClientArea());
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QLatin1String(code));
        combo->setDisplayNullText(QStringLiteral("<全  部>"));
        return combo;
    };
    ComNoList = list("ComNoList", "TAF022_1");
    TemplateList = list("TemplateList", "TAC061");
    const auto date = [&](const char* name) {
        auto* d = new TDateEdit(ClientArea());
        d->setObjectName(QLatin1String(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->clearDate();
        return d;
    };
    dtFrom = date("dtFrom");
    dtTo = date("dtTo");
    form->addRow(QStringLiteral("公司:"), ComNoList);
    form->addRow(QStringLiteral("报表模板:"), TemplateList);
    form->addRow(QStringLiteral("开始日期:"), dtFrom);
    form->addRow(QStringLiteral("结束日期:"), dtTo);
    connect(AddButton(QStringLiteral("BitBtn10"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(AddButton(QStringLiteral("BitBtn11"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Turns the three states of a list into keys: several ticked entries give their keys, a single
// value gives a list of one, and no value gives an empty list, which the rule takes as no
// restriction.
QStringList TTCC001RecalcDialog::Chosen(TvqLookUpComboBox2& list)
{
    if (list.Value() == TvqLookUpComboBox2::MultiChoiceKey) return list.ChosenKeys();
    return list.Value().trimmed().isEmpty() ? QStringList() : QStringList{list.Value().trimmed()};
}

// Builds the widgets and connections without touching the database objects; the rule and the
// company list wait for FormShow, when the data module is available.
TTCC001MonthAccountForm::TTCC001MonthAccountForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCC001MonthAccountForm"));
    setCaption(QStringLiteral("总账结账处理"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LabelCom = new QLabel(QStringLiteral("公司:"), this);
    LabelCom->setObjectName(QStringLiteral("LabelCom"));
    top->addWidget(LabelCom);
    const auto year = [&](const char* name, const char* caption) {
        top->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto* combo = new TvqLookUpComboBox2(this);
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QStringLiteral("TCC004_YearFen_Account3"));
        top->addWidget(combo);
        // A change by the operator rereads the months at once; fillYears blocks this signal while
        // it resets the combos.
        connect(combo, &TvqLookUpComboBox2::VQOnChange, this, [this] { filterYears(); });
        return combo;
    };
    FYearFen = year("FYearFen", "年度:");
    FYearFenTo = year("FYearFenTo", "至");
    top->addStretch(1);
    BitBtnPreRecKon = new QPushButton(QStringLiteral("预结账"), this);
    BitBtnPreRecKon->setObjectName(QStringLiteral("BitBtnPreRecKon"));
    top->addWidget(BitBtnPreRecKon);
    BitBtnQuery = new QPushButton(QStringLiteral("查询"), this);
    BitBtnQuery->setObjectName(QStringLiteral("BitBtnQuery"));
    top->addWidget(BitBtnQuery);
    BitBtn3 = new QPushButton(QStringLiteral("报表数据重算"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    top->addWidget(BitBtn3);
    BitBtn7 = new QPushButton(QStringLiteral("结账"), this);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn6 = new QPushButton(QStringLiteral("反结账"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    top->addWidget(BitBtn7);
    top->addWidget(BitBtn6);
    layout->addLayout(top);
    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    GridComNo = new TDBGrid(splitter);
    GridComNo->setObjectName(QStringLiteral("GridComNo"));
    gridResult = new TDBGrid(splitter);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { CloseNextMonth(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { ReopenLastMonth(); });
    connect(BitBtnPreRecKon, &QPushButton::clicked, this, [this] { PreCloseMonths(); });
    connect(BitBtnQuery, &QPushButton::clicked, this, [this] { QueryMonths(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { RecalculateStatements(); });
    // "进度窗": shown while a run lasts; 取消 stops it after the current month.
    PanelCacl = new QWidget(this, Qt::Tool);
    PanelCacl->setObjectName(QStringLiteral("PanelCacl"));
    PanelCacl->setWindowTitle(QStringLiteral("进度窗"));
    PanelCacl->resize(460, 150);
    auto* progressLayout = new QVBoxLayout(PanelCacl);
    LabelState = new QLabel(PanelCacl);
    LabelState->setObjectName(QStringLiteral("LabelState"));
    ProgressBarCacl = new QProgressBar(PanelCacl);
    ProgressBarCacl->setObjectName(QStringLiteral("ProgressBarCacl"));
    // A fixed scale of 1000 steps, to which progress() converts whatever maximum a run reports.
    ProgressBarCacl->setRange(0, 1000);
    BitBtnCancel = new QPushButton(QStringLiteral("取消"), PanelCacl);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    progressLayout->addWidget(LabelState);
    progressLayout->addWidget(ProgressBarCacl);
    progressLayout->addWidget(BitBtnCancel, 0, Qt::AlignRight);
    // Just sets a flag. The click is delivered while progress() handles events, and the run learns
    // of it from the value progress() returns.
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { m_cancel = true; });
    Initialize();
}

// The scroll handler captures this and uses the combos and both datasets, so its connection is let
// go before the members are destroyed.
TTCC001MonthAccountForm::~TTCC001MonthAccountForm() { m_scrolled = {}; }

void TTCC001MonthAccountForm::FormShow()
{
    TvqRootForm::FormShow();
    // The setup is done once, with m_rule as the sign that it was; without a data module nothing
    // is made, so a later show can still do it.
    if (m_rule || !DataModule()) return;
    m_rule = std::make_unique<TTCC001AccountRule>(DataModule()->DBConn);
    m_rule->OwnerForm = this;
    m_rule->ObjectNo = Variant(ObjectNo);
    DataSetComNo.SetConnection(&DataModule()->DBConn);
    // The operator's companies of the window (every one for the super user, or with no list kept).
    QStringList companies;
    // Keys may arrive with quotes around them, so these are removed and each key is quoted anew
    // for the IN list. For example, '01', '02' is split at the comma, stripped to 01 and 02, and
    // then quoted again. An empty result adds no condition.
    if (DataModule()->LoginInfo.LoginID != 1 && DataModule()->Permission)
        for (QString key : DataModule()->Permission->GetComListText(ObjectNo, ViewHandle).split(u',', Qt::SkipEmptyParts))
            if (key = key.trimmed().remove(u'\''); !key.isEmpty()) companies << sql::quotedLiteral(key);
    DataSetComNo.SetSQL(QStringLiteral("SELECT ComNo, ComCode, ComNm, TotalStartAccountDt FROM TAF022 WHERE StopUseState = 1 "
                                       "AND TotalStartAccountDt IS NOT NULL%1 ORDER BY ComCode")
                            .arg(companies.isEmpty() ? QString() : QStringLiteral(" AND ComNo IN (%1)").arg(companies.join(u','))));
    DataSetComNo.Open();
    GridComNo->SetDataSet(&DataSetComNo);
    showColumns(*GridComNo, {{"ComCode", "公司编码"}, {"ComNm", "公司名称"}, {"TotalStartAccountDt", "总账启用日期"}});
    // A queried month belongs to the company it was asked for, so moving to another one drops it
    // before the months are read again.
    m_scrolled = DataSetComNo.AfterScroll.connect([this](TDataSet&) {
        m_queriedMonth = 0;
        fillYears();
        ShowMonths();
    });
    // The handler was connected after the dataset was opened, so the first company is filled in by
    // hand.
    fillYears();
    ShowMonths();
}

// Gives an empty text when the dataset is closed or has no rows, so callers need not test for a
// current row before reading the field.
static QString currentCompany(TADOQuery& companies)
{
    return companies.Active() && !companies.IsEmpty() ? companies.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() : QString();
}

// The years of the company's closed months in both combos, the whole range chosen.
void TTCC001MonthAccountForm::fillYears()
{
    const QString filter = QStringLiteral("TotalCheckoutState = 1 and ComNo = %1").arg(sql::quotedLiteral(currentCompany(DataSetComNo)));
    for (TvqLookUpComboBox2* combo : {FYearFen, FYearFenTo}) {
        // Without this, resetting each combo would run ShowMonths, the first time with one year
        // cleared and the other still from before.
        const QSignalBlocker quiet(combo);
        combo->RefreshItems(false);
        combo->setFilter(filter);
        combo->setFiltered(true);
        // An empty value reads as year 0 in ShowMonths, which sets no bound, so clearing both
        // combos shows all the years.
        combo->SetValue(QString());
    }
}

void TTCC001MonthAccountForm::filterYears() { ShowMonths(); }

// Reads all the closed or pre-closed months of the company from the server, then narrows them with
// a filter on the dataset. The years and the queried month thus stay out of the SQL, and the
// command text is the same for every choice.
void TTCC001MonthAccountForm::ShowMonths()
{
    if (!DataModule()) return;
    const QString company = DataSetComNo.Active() && !DataSetComNo.IsEmpty() ? DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString() : QString();
    LabelCom->setText(QStringLiteral("公司:") + (company.isEmpty() ? QString() : DataSetComNo.FieldByName(QStringLiteral("ComNm")).AsString()));
    // Closed before the command and its parameter change, then opened again for the new company.
    datasetResult.Close();
    datasetResult.SetConnection(&DataModule()->DBConn);
    datasetResult.SetCommandText(QStringLiteral("SELECT M.ID, M.ComNo, M.YearFen, M.MonthFen, M.TotalCheckoutState, M.TotalCheckoutDt, E.EmpNm AS TotalCheckoutEmpName, "
                                        "CASE WHEN M.TotalBeforehandCheckoutMark = 1 THEN '已预结账' ELSE '' END AS TotalBeforehandCheckoutMarkName "
                                        "FROM TCC004 M LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.TotalCheckoutEmpNo "
                                        "WHERE M.ComNo = :Com AND (M.TotalCheckoutState = 1 OR M.TotalBeforehandCheckoutMark = 1) "
                                        "ORDER BY M.YearFen, M.MonthFen"));
    datasetResult.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(company));
    datasetResult.Open();
    // The bounds add up: from 2023, no end year and a queried month of 202403 give YearFen >= 2023
    // and YearFen = 2024 and MonthFen = 3. With no part at all, filtering is switched off.
    QStringList years;
    if (const int from = FYearFen->Value().toInt(); from > 0) years << QStringLiteral("YearFen >= %1").arg(from);
    if (const int to = FYearFenTo->Value().toInt(); to > 0) years << QStringLiteral("YearFen <= %1").arg(to);
    if (m_queriedMonth) years << QStringLiteral("YearFen = %1 and MonthFen = %2").arg(m_queriedMonth / 100).arg(m_queriedMonth % 100);
    datasetResult.SetFilter(years.join(QStringLiteral(" and ")));
    datasetResult.SetFiltered(!years.isEmpty());
    gridResult->SetDataSet(&datasetResult);
    showColumns(*gridResult, {{"YearFen", "年度"}, {"MonthFen", "月份"}, {"TotalCheckoutDt", "结账日期"}, {"TotalCheckoutEmpName", "结账人"},
                              {"TotalBeforehandCheckoutMarkName", "预结账"}});
    // The rows are in ascending order, so this puts the cursor on the newest month.
    datasetResult.Last();
}

// Shared by closing and reopening. Zeros go in for the year and month because the rule finds the
// month itself and asks the operator. An error, which Run has already logged, ends here as a
// message, so the marks and lists below are brought up to date either way.
void TTCC001MonthAccountForm::run(int mode)
{
    if (!m_rule || !DataSetComNo.Active() || DataSetComNo.IsEmpty()) return;
    const QString company = DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString();
    m_rule->SetCloseParams(company, DataModule()->LoginInfo.HandlerNo, 0, 0);
    // Set for the whole run, as its message boxes let the operator get at other windows' events;
    // FormCloseQuery refuses to close while it is true.
    m_running = true;
    try {
        m_rule->Run(mode);
    } catch (const Exception& e) {
        MessageBox(this, QStringLiteral("记账不成功。\r\n") + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    m_running = false;
    // The years offered may have gained or lost one, so the combos are refilled before the months
    // are read; this also clears a year range chosen earlier.
    fillYears();
    ShowMonths();
}

void TTCC001MonthAccountForm::CloseNextMonth()
{
    if (!DataSetComNo.Active() || DataSetComNo.IsEmpty()) return;
    if (DataSetComNo.FieldByName(QStringLiteral("TotalStartAccountDt")).IsNull()) {
        MessageBox(this, QStringLiteral("公司未总账开账，不能结账。"), QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    run(ClosingModes::Close);
}

void TTCC001MonthAccountForm::ReopenLastMonth() { run(ClosingModes::Reopen); }

// Asks for a company and month, then pre-closes up to it. The dialog is what sets the rule's first
// month, so the run depends on its check having agreed. The company may be changed there and need
// not be the one in the grid.
void TTCC001MonthAccountForm::PreCloseMonths()
{
    if (!m_rule || !DataSetComNo.Active() || DataSetComNo.IsEmpty()) return;
    const QString company = DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    // Offered: the month after the last closed or pre-closed one, else the ledger's start.
    QDate offered = DataSetComNo.FieldByName(QStringLiteral("TotalStartAccountDt")).AsDateTime().date();
    auto last = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT YearFen, MonthFen FROM TCC004 WHERE ComNo = :Com AND (TotalCheckoutState = 1 OR "
                                               "TotalBeforehandCheckoutMark = 1) ORDER BY YearFen DESC, MonthFen DESC"),
                                {{QStringLiteral("Com"), Variant(company)}});
    // Day 1 is used so that addMonths rolls the year over: a last month of December 2024 offers
    // January 2025. The run itself begins after the last finally closed month: with December 2024
    // closed and January 2025 pre-closed, February is offered and the run covers January and
    // February.
    if (!last->Eof())
        offered = QDate(last->FieldByName(QStringLiteral("YearFen")).AsInteger(), last->FieldByName(QStringLiteral("MonthFen")).AsInteger(), 1).addMonths(1);
    // Cleared before the run, or a cancel from an earlier one would stop this one after its first
    // month.
    m_cancel = false;
    // Resets the rule's month to 0, so a dialog that ends without a successful check leaves
    // PreCloseMonths nothing to start from.
    m_rule->SetCloseParams(company, DataModule()->LoginInfo.HandlerNo, 0, 0);
    TTCC001PreCloseDialog question(*m_rule, this);
    question.setDataModule(DataModule());
    question.Initialize();
    question.PreRecKonComNo->SetValue(company);
    if (offered.isValid()) question.PreRecKonYearMonth->setDate(offered);
    // A handler in runPreCloseDialog, when set, answers in place of the modal window; its result
    // is judged in the same way.
    if ((runPreCloseDialog ? runPreCloseDialog(question) : question.ShowModal()) != mrOk) return;
    const QString chosen = question.PreRecKonComNo->Value().trimmed();
    m_rule->OnProgress = [this](int maximum, int position, const QString& caption, bool finished) {
        return progress(maximum, position, caption, finished);
    };
    m_running = true;
    try {
        m_rule->PreCloseMonths(chosen, question.PreRecKonYearMonth->date());
    } catch (const Exception& e) {
        // An exception from the loop skips the rule's own closing call, so the progress window is
        // hidden here, before the message appears.
        progress(1, 1, QString(), true);
        MessageBox(this, QStringLiteral("记账不成功。\r\n") + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    m_running = false;
    // The handler is tied to this form's window and flags, so it is taken off when the run is over
    // and a later close does not report through it.
    m_rule->OnProgress = nullptr;
    fillYears();
    ShowMonths();
}

// Removes and stores again the statements the dialog selects. The companies come from the dialog,
// while the grid's company serves just to fill the rule's parameters.
void TTCC001MonthAccountForm::RecalculateStatements()
{
    if (!m_rule || !DataModule()) return;
    TTCC001RecalcDialog question(this);
    question.setDataModule(DataModule());
    question.Initialize();
    if ((runRecalcDialog ? runRecalcDialog(question) : question.ShowModal()) != mrOk) return;
    // Has to precede the first progress() call, since the rule asks for a cancel before it starts
    // to calculate.
    m_cancel = false;
    progress(100, 1, QStringLiteral("报表结账初始化"), false);
    m_rule->SetCloseParams(currentCompany(DataSetComNo), DataModule()->LoginInfo.HandlerNo, 0, 0);
    m_rule->OnProgress = [this](int maximum, int position, const QString& caption, bool finished) {
        return progress(maximum, position, caption, finished);
    };
    m_running = true;
    // progress() handles events while the rule works, so an enabled button could start a second
    // run inside this one.
    for (QPushButton* b : {BitBtn3, BitBtn6, BitBtn7, BitBtnPreRecKon, BitBtnQuery}) b->setEnabled(false);
    try {
        // An empty date goes on as an invalid one, which the rule reads as an open end.
        m_rule->DeleteStatementData(TTCC001RecalcDialog::Chosen(*question.ComNoList), TTCC001RecalcDialog::Chosen(*question.TemplateList),
                                    question.dtFrom->isEmpty() ? QDate() : question.dtFrom->date(),
                                    question.dtTo->isEmpty() ? QDate() : question.dtTo->date());
    } catch (const Exception& e) {
        // The removal runs before RebuildStatementData sets up its own closing of the display, so
        // an error there would otherwise leave the progress window on screen.
        progress(1, 1, QString(), true);
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    // Reached after an error as well, because the handler above shows the message and does not
    // raise it again.
    for (QPushButton* b : {BitBtn3, BitBtn6, BitBtn7, BitBtnPreRecKon, BitBtnQuery}) b->setEnabled(true);
    m_running = false;
    m_rule->OnProgress = nullptr;
}

void TTCC001MonthAccountForm::QueryMonths()
{
    if (!DataModule() || !DataSetComNo.Active()) return;
    TTCC001MonthQueryDialog query(this);
    query.setDataModule(DataModule());
    query.Initialize();
    query.QComNo->SetValue(currentCompany(DataSetComNo));
    if ((runQueryDialog ? runQueryDialog(query) : query.ShowModal()) != mrOk) return;
    const QString company = query.QComNo->Value().trimmed();
    if (!company.isEmpty() && company != currentCompany(DataSetComNo)) DataSetComNo.Locate(QStringLiteral("ComNo"), Variant(company));
    // Set after Locate, because moving to another company runs the scroll handler, which puts this
    // back to 0. March 2024 is kept as 202403, and an empty field as 0, which removes the limit.
    m_queriedMonth = query.TimeFrom->isEmpty() ? 0 : query.TimeFrom->date().year() * 100 + query.TimeFrom->date().month();
    ShowMonths();
}

// Serves as the rule's progress handler. Events are handled first so that a waiting click on 取消 is
// already in m_cancel when the answer is returned. Other clicks are delivered too, which is why
// m_running matters during a run.
bool TTCC001MonthAccountForm::progress(int maximum, int position, const QString& caption, bool finished)
{
    QCoreApplication::processEvents();
    PanelCacl->setVisible(!finished);
    LabelState->setText(caption);
    // Scales to the bar's 1000 steps: position 2 of 8 gives 250. The position is capped at the
    // maximum, and a maximum of 0 leaves the bar alone, as it would divide by zero.
    if (maximum > 0) ProgressBarCacl->setValue(int(std::lround(double(std::min(position, maximum)) * 1000 / maximum)));
    if (onProgressShown && !finished) onProgressShown();
    return m_cancel;
}

// The base form decides first, and a run in progress can then turn its answer into a refusal but
// never into a consent. Closing during a run would take away the rule and widgets that the run
// still uses.
void TTCC001MonthAccountForm::FormCloseQuery(bool& canClose)
{
    TvqRootForm::FormCloseQuery(canClose);
    if (!m_running) return;
    MessageBox(this, QStringLiteral("正在进行报表结账，不能关闭。"), GetPhrase(7008) + QStringLiteral("(7195)"), MB_OK | MB_ICONINFORMATION);
    canClose = false;
}

} // namespace orvia::modules::ledger
