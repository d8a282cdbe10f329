/*
 * Lets the user pick a company, works out the month that is due and runs its costing on the
 * server. CompanyChanged shows the month and offers the uncosted list when rows are left;
 * BitBtn1Click works out the month again, runs the stock check and then RunCosting. The year and
 * month fields are disabled because the month follows from the company's closing state and is not
 * the user's choice. CostComNo, CostYear and CostMonth carry the selection between these steps,
 * and Succeeded tells whether the last run went through.
 */
#include "modules/inventory-reports/costing/TdlgOperationCostingOnMonth.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/OperationLog.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "modules/inventory-reports/costing/CostingMonth.h"
#include "modules/inventory-reports/costing/TTBC051_PrdStockDialog.h"
#include "modules/inventory-reports/costing/TTCC004_PrdStockCheckDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace orvia::modules::inventory_reports {

namespace {

const QString NoStartDate = QStringLiteral("该公司没有业务开账日期,请先设置业务开账日期！");

} // namespace

TdlgOperationCostingOnMonth::TdlgOperationCostingOnMonth(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("dlgOperationCostingOnMonth"));
    setWindowTitle(QStringLiteral("成本计算"));
    resize(420, 220);
    auto* form = new QFormLayout(ClientArea());
    m_company = new TvqLookUpComboBox2(ClientArea());
    // The name the operator's company restriction of "CostingOnMonth" reaches it by.
    m_company->setObjectName(QStringLiteral("vqLookUpComboBox21"));
    m_company->setDispatchCode(QStringLiteral("TAF022"));
    m_company->setFilter(QStringLiteral("StopUseState = 1"));
    form->addRow(QStringLiteral("公司:"), m_company);
    m_year = new QSpinBox(ClientArea());
    m_year->setObjectName(QStringLiteral("seYear"));
    m_year->setRange(1990, 2050);
    m_year->setEnabled(false);
    form->addRow(QStringLiteral("年份:"), m_year);
    m_month = new QComboBox(ClientArea());
    m_month->setObjectName(QStringLiteral("cbMonth"));
    // Items stand in calendar order, so index 0 is month 1; CompanyChanged and BitBtn2Click
    // convert by one.
    for (int m = 1; m <= 12; ++m) m_month->addItem(QString::number(m));
    m_month->setEnabled(false);
    form->addRow(QStringLiteral("月份:"), m_month);
    m_progress = new QProgressBar(ClientArea());
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    form->addRow(m_progress);
    m_view = AddButton(QStringLiteral("BitBtn2"), QStringLiteral("查看"));
    m_view->setToolTip(QStringLiteral("查看未进行成本计算商品列表"));
    m_view->setVisible(false);
    m_run = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("执行"));
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(m_run, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_view, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Connected last, when the year, month and view controls that CompanyChanged writes to exist.
    connect(m_company, &TvqLookUpComboBox2::VQOnChange, this, [this] { CompanyChanged(); });
}

// Throws when no data module is set, so the dialog can be built without one but not used.
TADOConnection& TdlgOperationCostingOnMonth::connection() const
{
    if (!DataModule()) throw Exception(QStringLiteral("成本计算没有数据连接。"));
    return DataModule()->DBConn;
}

// The company restriction is applied before a default is picked, so that the first company
// selected is one the operator may use. CompanyChanged is called directly to cover a company that
// was already chosen.
void TdlgOperationCostingOnMonth::FormShow()
{
    TvqDialog::FormShow();
    SetFormLeash(*this, QStringLiteral("CostingOnMonth"), 202);
    m_company->setFiltered(true);
    if (m_company->Value().isEmpty()) m_company->SelectFirstLimitID();
    CompanyChanged();
}

// Capped at 100. A successful run goes 50 after the check, then 52, 60 and 100.
void TdlgOperationCostingOnMonth::advance(int step) { m_progress->setValue(std::min(100, m_progress->value() + step)); }

// Refreshes the month and the view button for the chosen company. With no company or no start date
// it returns early and leaves the controls as they were.
void TdlgOperationCostingOnMonth::CompanyChanged()
{
    CostComNo = m_company->Value().trimmed();
    if (CostComNo.isEmpty()) return;
    const std::optional<DateTime> start = GetCostingStartDate(connection(), CostComNo);
    if (!start) {
        messageBox(this, NoStartDate, captionHint());
        return;
    }
    // Only the year and month of the start date count. A business start on 15 March 2024 gives
    // month index 2 and the period 1 to 31 March.
    const QDate month = start->date();
    CostYear = QString::number(month.year());
    CostMonth = QString::number(month.month());
    m_year->setValue(month.year());
    m_month->setCurrentIndex(month.month() - 1);
    const CostingPeriod period = costingPeriodOf(month.year(), month.month());
    // Counts with the same condition as the list dialog, so the button appears when that list has
    // something to show. Next is the day after the period's last day, in the example 1 April, and
    // Carried is 29 February.
    auto uncosted = bills::openRows(connection(),
                                    QStringLiteral("SELECT COUNT(*) AS N FROM TBC051 WHERE ComNo = :Com AND ") + UncostedOfMonthCondition(),
                                    {{QStringLiteral("Com"), CostComNo},
                                     {QStringLiteral("First"), Variant(period.first)},
                                     {QStringLiteral("Next"), Variant(period.last.addDays(1))},
                                     {QStringLiteral("Carried"), Variant(CarriedDateOf(period))}});
    m_view->setVisible(uncosted->FieldByName(QStringLiteral("N")).AsInteger() > 0);
}

// Runs the check in a dialog that stays unseen unless there is a problem. It throws if the server
// fails, which BitBtn1Click reports.
bool TdlgOperationCostingOnMonth::CheckNegativeStock(const QString& company, bool askToContinue, const DateTime& date)
{
    TTCC004_PrdStockCheckDialog check(connection(), this);
    check.setDataModule(DataModule());
    check.FromCosting = true;
    check.CostComNo = company;
    check.CostYear = QString::number(date.date().year());
    check.CostMonth = QString::number(date.date().month());
    check.AskToContinue = askToContinue;
    // Called after the settings are filled in, so the hook can still change them or set the
    // dialog's own hooks before the check runs.
    if (prepareCheck) prepareCheck(check);
    check.ActPrdStockCheck();
    return check.CheckPassed;
}

void TdlgOperationCostingOnMonth::BitBtn1Click()
{
    m_run->setEnabled(false);
    btnCancel()->setEnabled(false);
    // Re-enables both buttons on every way out, including the early returns and exceptions. They
    // are off meanwhile so that a second run cannot be started from the button.
    const auto enable = qScopeGuard([this] {
        m_run->setEnabled(true);
        btnCancel()->setEnabled(true);
    });
    try {
        CostComNo = m_company->Value().trimmed();
        // Read again rather than taken from the fields, since the closing state may have changed
        // since the company was chosen.
        const std::optional<DateTime> start = CostComNo.isEmpty() ? std::nullopt : GetCostingStartDate(connection(), CostComNo);
        if (!start) {
            messageBox(this, CostComNo.isEmpty() ? QStringLiteral("请选择公司！") : NoStartDate, captionHint());
            return;
        }
        CostYear = QString::number(start->date().year());
        CostMonth = QString::number(start->date().month());
        m_progress->setValue(0);
        // The check has already told the user why it stopped, so no message is added here.
        if (!CheckNegativeStock(CostComNo, true, *start)) return;
        advance(50);
        RunCosting();
        m_progress->setValue(100);
        // RunCosting reports its own failures and does not rethrow them, so Succeeded is the only
        // sign of the outcome here.
        if (Succeeded) messageBox(this, QStringLiteral("成本计算完成！"), captionHint());
        // The run may have left goods uncosted, so the view button is worked out again.
        CompanyChanged();
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionHint());
    }
}

// Loads the day mark, which chooses the procedures of the run. RunCosting calls this first, so a
// mark left from another company is not used.
bool TdlgOperationCostingOnMonth::PrepareCosting()
{
    if (CostComNo.trimmed().isEmpty()) {
        messageBox(this, QStringLiteral("请选择公司！"), captionHint());
        return false;
    }
    CalDayMark = CalDayMarkOf(connection(), CostComNo.trimmed());
    return true;
}

// Uses the company and month already stored by the caller and does no stock check itself.
// Succeeded is cleared first and set only after the server call returns.
void TdlgOperationCostingOnMonth::RunCosting()
{
    Succeeded = false;
    advance(2);
    if (!PrepareCosting()) return;
    advance(8);
    try {
        const CostingPeriod period = costingPeriodOf(CostYear.toInt(), CostMonth.toInt());
        // Declared inside the try block, so the wait box is closed before the handler below shows
        // its message.
        const WaitBoxScope wait(QStringLiteral("正在执行成本计算,请稍侯......"));
        RunCostingProcedures(connection(), CostComNo.trimmed(), period, CalDayMark);
        advance(40);
        Succeeded = true;
    } catch (const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        // The failed run leaves nothing on the server, its log entry included, so the error is
        // logged separately here. A failure to write that entry is swallowed.
        try {
            TOperationLogByDB log(&connection());
            log.SetBlKindNo(QStringLiteral("进销存成本计算"));
            log.SetBlNo(QString());
            log.SetOperation(QStringLiteral("进销存成本计算"));
            log.SetNote(QStringLiteral("进销存成本计算，错误：%1").arg(reason));
            log.Write();
        } catch (const std::exception&) {
            // The run's own error is what the user must see.
        }
        messageBox(this, QStringLiteral("进销存成本计算，错误：%1").arg(reason), captionHint());
    }
}

// Shows the uncosted goods of the month on screen. The values come from the controls, with index 2
// giving month 3.
void TdlgOperationCostingOnMonth::BitBtn2Click()
{
    TTBC051_PrdStockDialog list(connection(), this);
    list.setDataModule(DataModule());
    list.CostComNo = m_company->Value().trimmed();
    list.CostYear = QString::number(m_year->value());
    list.CostMonth = QString::number(m_month->currentIndex() + 1);
    // Opened before the dialog is shown, so both lists are filled when it appears or when
    // runUncosted receives it.
    list.OpenLists();
    if (runUncosted) runUncosted(list);
    else list.ShowModal();
}

} // namespace orvia::modules::inventory_reports
