/*
 * Lets the user choose a company and a month and runs the depreciation procedure for them. A
 * change of company asks the server for the next open month and puts it in the year and month
 * boxes. The run button asks the server about the chosen month, stops at a refusal, and otherwise
 * calls the procedure inside a transaction. Done carries the outcome, and with CloseAfterRun it
 * also decides the modal result.
 */
#include "modules/assets/depreciation/TTCD006CostingOnMonth.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace orvia::modules::assets {

namespace {

const QString Ready = QStringLiteral("  就绪");

// The server's answer for the company: its next open month, and the refusal of `month` (none: that month).
std::unique_ptr<TADOStoredProc> monthAnswer(TADOConnection& connection, const QString& company, const Variant& month)
{
    auto proc = std::make_unique<TADOStoredProc>();
    proc->SetConnection(&connection);
    proc->SetProcedureName(QStringLiteral("RCD006_Month;1"));
    proc->Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(company);
    proc->Parameters().ParamByName(QStringLiteral("@Month")).SetValue(month);
    proc->Open();
    return proc;
}

} // namespace

TTCD006CostingOnMonth::TTCD006CostingOnMonth(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCD006CostingOnMonth"));
    setWindowTitle(QStringLiteral("折旧计算"));
    resize(380, 200);
    auto* form = new QFormLayout(ClientArea());
    m_company = new TvqLookUpComboBox2(ClientArea());
    m_company->setObjectName(QStringLiteral("vqOperationComNo"));
    m_company->setDispatchCode(QStringLiteral("TAF022"));
    m_company->setFilter(QStringLiteral("StopUseState = 1"));
    form->addRow(QStringLiteral("公司:"), m_company);
    m_year = new QSpinBox(ClientArea());
    m_year->setObjectName(QStringLiteral("edtYear"));
    m_year->setRange(2000, 2050);
    form->addRow(QStringLiteral("年份:"), m_year);
    m_month = new QComboBox(ClientArea());
    m_month->setObjectName(QStringLiteral("cbbMonth"));
    for (int m = 1; m <= 12; ++m) m_month->addItem(QString::number(m));
    form->addRow(QStringLiteral("月份:"), m_month);
    m_progress = new QProgressBar(ClientArea());
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 110);
    m_progress->setVisible(false);
    form->addRow(m_progress);
    m_status = new QLabel(Ready, ClientArea());
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    form->addRow(m_status);
    m_run = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("执行"));
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(m_run, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // This also answers changes made by code, so setting another company can replace the month in
    // the boxes.
    connect(m_company, &TvqLookUpComboBox2::VQOnChange, this, [this] { ProposeMonth(); });
}

TADOConnection& TTCD006CostingOnMonth::connection() const
{
    // ProposeMonth tests for the data module before it gets here; BitBtn1Click calls this inside
    // its try blocks, so there the text reaches the user as a message.
    if (!DataModule()) throw Exception(QStringLiteral("折旧计算没有数据连接。"));
    return DataModule()->DBConn;
}

QString TTCD006CostingOnMonth::StatusText() const { return m_status->text(); }

void TTCD006CostingOnMonth::FormShow()
{
    TvqDialog::FormShow();
    m_company->setFiltered(true);
    if (!m_companyGiven.isEmpty()) m_company->SetValue(m_companyGiven);
    // Reached with an empty box when no company was given or the given one did not take.
    if (m_company->Value().isEmpty()) m_company->SelectFirstLimitID();
    // With a company given, no month is proposed at this step, so that one set by the caller
    // beforehand is not replaced here.
    if (m_companyGiven.isEmpty()) ProposeMonth();
}

// A caller sets the company before the month, since a change of company proposes a month of its
// own. The trimmed number is remembered because FormShow sets it again once the filter is on.
void TTCD006CostingOnMonth::SetCompany(const QString& comNo)
{
    m_companyGiven = comNo.trimmed();
    if (!m_companyGiven.isEmpty()) m_company->SetValue(m_companyGiven);
}

void TTCD006CostingOnMonth::ProposeMonth()
{
    const QString company = m_company->Value().trimmed();
    // Silent, because the company may change before the dialog has a data module.
    if (company.isEmpty() || !DataModule()) return;
    try {
        // A null month asks for the next open month instead of a verdict on a given one. If the
        // call fails, the message is shown and the boxes keep their month.
        auto answer = monthAnswer(connection(), company, Variant::null());
        const TField& next = answer->FieldByName(QStringLiteral("NextMonth"));
        SetMonth(next.IsNull() ? GetServerDateTime(&connection()) : next.AsDateTime());
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008));
    }
}

// The day is dropped. The year box holds its value within 2000 to 2050, and the month box counts
// from 0, so March is index 2.
void TTCD006CostingOnMonth::SetMonth(const DateTime& date)
{
    const QDate d = date.date();
    m_year->setValue(d.year());
    m_month->setCurrentIndex(d.month() - 1);
}

void TTCD006CostingOnMonth::setSelectionEnabled(bool on)
{
    m_company->setEnabled(on);
    m_year->setEnabled(on);
    m_month->setEnabled(on);
}

void TTCD006CostingOnMonth::LockSelection() { setSelectionEnabled(false); }

void TTCD006CostingOnMonth::UnlockSelection() { setSelectionEnabled(true); }

QDate TTCD006CostingOnMonth::chosenMonth() const { return QDate(m_year->value(), m_month->currentIndex() + 1, 1); }

// Ends a run that got as far as the procedure, whether it was committed or failed. Refusals do not
// pass through here, as they come before the bar is shown and the buttons are disabled. When the
// dialog closes after the run, the selection stays locked.
void TTCD006CostingOnMonth::finishRun()
{
    m_progress->setVisible(false);
    m_run->setEnabled(true);
    btnCancel()->setEnabled(true);
    m_status->setText(Ready);
    if (CloseAfterRun) setModalResult(Done ? mrOk : mrCancel);
    else UnlockSelection();
}

void TTCD006CostingOnMonth::BitBtn1Click()
{
    // Cleared first, so that a run refused now does not report the success of an earlier one.
    Done = false;
    LockSelection();
    const QString company = m_company->Value().trimmed();
    // With CloseAfterRun the selection stays locked after a refusal, and no modal result is set:
    // the dialog remains open until it is cancelled.
    const auto refuse = [this](const QString& text) {
        messageBox(this, text, GetPhrase(7008));
        if (!CloseAfterRun) UnlockSelection();
    };
    if (company.isEmpty()) {
        refuse(GetPhrase(7212));
        return;
    }
    const QDate month = chosenMonth();
    // The same first day of the month goes to the check and to the calculation, so the month
    // computed is the one the server was asked about.
    const Variant first(DateTime::fromDate(month.year(), month.month(), 1));
    try {
        auto answer = monthAnswer(connection(), company, first);
        if (const QString refusal = answer->FieldByName(QStringLiteral("Refusal")).AsString().trimmed(); !refusal.isEmpty()) {
            refuse(refusal);
            return;
        }
    } catch (const std::exception& e) {
        refuse(QString::fromUtf8(e.what()));
        return;
    }
    m_status->setText(QStringLiteral("  正在处理数据，请稍候！！！"));
    QApplication::processEvents();
    m_progress->setVisible(true);
    m_progress->setValue(10);
    m_run->setEnabled(false);
    btnCancel()->setEnabled(false);
    m_progress->setValue(20);
    try {
        TADOTransaction run(connection());
        m_progress->setValue(30);
        bills::callProcedure(connection(), QStringLiteral("RCD006;1"), {{QStringLiteral("@ComNo"), company}, {QStringLiteral("@Month"), first}});
        run.commit();
        // Set after the commit has returned, so an exception from the procedure or from the commit
        // leaves it false.
        Done = true;
    } catch (const std::exception& e) {
        if (!CloseAfterRun) UnlockSelection();
        messageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008));
    }
    if (Done) {
        m_progress->setValue(100);
        // Shown before finishRun, which may close the dialog.
        messageBox(this, QStringLiteral("操作成功!"), GetPhrase(7008));
    }
    finishRun();
}

} // namespace orvia::modules::assets
