/*
 * Closes and reopens the months of a business area. The base window holds the whole flow, and the
 * derived forms mainly supply a ClosingArea, whose texts choose the columns to read. FormShow
 * creates the rule and opens the company list; each move in that list reloads the closed months.
 * The two buttons get a month from the rule, ask for confirmation, let the rule act and reload. An
 * area without a start column is set-wide: it has no company list and asks for its first month
 * instead. Until FormShow has created the rule, both buttons do nothing.
 */
#include "modules/ledger/closing/TAreaClosingForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/checks/PeriodChecks.h"
#include "modules/ledger/closing/TVQRecKonListViewDialog.h"
#include "modules/ledger/common/ShownColumns.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

void showColumns(TDBGrid& grid, const std::vector<std::pair<QString, QString>>& shown)
{
    ShowOnlyColumns(grid, shown);
    grid.SetReadOnly(true);
}

// Months are passed around as year * 100 + month: 202403 splits into 2024 and 3 and is shown
// without a leading zero.
QString monthText(int ym) { return QStringLiteral("%1年%2月").arg(ym / 100).arg(ym % 100); }

} // namespace

TAreaClosingForm::TAreaClosingForm(ClosingArea area, const QString& caption, QWidget* parent) : TvqRootForm(parent), m_area(std::move(area))
{
    setCaption(caption);
    auto* layout = new QVBoxLayout(this);
    auto* top = m_top = new QHBoxLayout;
    Label11 = new QLabel(QStringLiteral("公司:"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    top->addWidget(Label11, 1);
    // m_area is already set by the initializer list, so SetWide can be asked here. In a company
    // area FirstMonth stays null, and later code tests the pointer for that.
    if (SetWide()) {
        Label11->setText(QStringLiteral("起始结账月份:"));
        FirstMonth = new QDateEdit(BusinessClock::currentDate(), this);
        FirstMonth->setObjectName(QStringLiteral("FirstMonth"));
        FirstMonth->setDisplayFormat(QStringLiteral("yyyy-MM"));
        top->addWidget(FirstMonth);
    }
    actReckon = new QPushButton(QStringLiteral("结账"), this);
    actReckon->setObjectName(QStringLiteral("actReckon"));
    actReckon->setShortcut(QKeySequence(Qt::Key_F2));
    actUnReckon = new QPushButton(QStringLiteral("取消结账(F4)"), this);
    actUnReckon->setObjectName(QStringLiteral("actUnReckon"));
    actUnReckon->setShortcut(QKeySequence(Qt::Key_F4));
    top->addWidget(actReckon);
    top->addWidget(actUnReckon);
    layout->addLayout(top);
    auto* splitter = new QSplitter(this);
    GridComNo = new TDBGrid(splitter);
    GridComNo->setObjectName(QStringLiteral("TreeView"));
    gridResult = new TDBGrid(splitter);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    splitter->setStretchFactor(1, 3);
    GridComNo->setVisible(!SetWide());
    layout->addWidget(splitter, 1);
    connect(actReckon, &QPushButton::clicked, this, [this] { CloseNextMonth(); });
    connect(actUnReckon, &QPushButton::clicked, this, [this] { ReopenLastMonth(); });
    Initialize();
}

// Drops the scroll handler before the members are destroyed, since it calls ShowMonths, which uses
// the result dataset and the grids.
TAreaClosingForm::~TAreaClosingForm() { m_scrolled = {}; }

void TAreaClosingForm::FormShow()
{
    TvqRootForm::FormShow();
    // A window can be shown more than once. The rule marks the setup as done, so a second show
    // neither opens the list again nor connects the handler twice. Without a data module nothing
    // is set up, and a later show can try again.
    if (m_rule || !DataModule()) return;
    m_rule = std::make_unique<TTCC004InputRule>(DataModule()->DBConn, m_area);
    if (SetWide()) return ShowMonths();
    DataSetComNo.SetConnection(&DataModule()->DBConn);
    // The start column is put in twice, as the date shown and as the filter, so a company without
    // a start date for this area is not offered.
    DataSetComNo.SetSQL(QStringLiteral("SELECT ComNo, ComCode, ComNm, %1 AS StartDt FROM TAF022 WHERE StopUseState = 1 AND %1 IS NOT NULL ORDER BY ComCode")
                            .arg(m_area.startColumn));
    DataSetComNo.Open();
    GridComNo->SetDataSet(&DataSetComNo);
    showColumns(*GridComNo, {{QStringLiteral("ComCode"), QStringLiteral("公司编码")},
                             {QStringLiteral("ComNm"), QStringLiteral("公司名称")},
                             {QStringLiteral("StartDt"), m_area.caption + QStringLiteral("开账日期")}});
    // Connected after the list is opened, so the first company needs the direct call that follows.
    m_scrolled = DataSetComNo.AfterScroll.connect([this](TDataSet&) { ShowMonths(); });
    ShowMonths();
}

// Empty has two meanings: the area is set-wide and FormShow opened no company list, or no company
// is there to choose. Callers that must tell them apart also ask SetWide.
QString TAreaClosingForm::company() const
{
    return DataSetComNo.Active() && !DataSetComNo.IsEmpty() ? DataSetComNo.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() : QString();
}

void TAreaClosingForm::ShowMonths()
{
    if (!DataModule()) return;
    const QString com = company();
    if (!SetWide()) Label11->setText(QStringLiteral("公司:") + companyName());
    datasetResult.Close();
    datasetResult.SetConnection(&DataModule()->DBConn);
    // The area's prefix picks the columns, and the aliases give them common names: for "Money",
    // MoneyCheckoutDt is read as CheckoutDt. The grid setup below therefore fits all areas.
    // Set-wide months are the rows without a company.
    datasetResult.SetCommandText(QStringLiteral("SELECT ID, ComNo, YearFen, MonthFen, %1CheckoutDt AS CheckoutDt, %1CheckoutEmpName AS CheckoutEmpName "
                                                "FROM VCC004 WHERE %2 AND %1CheckoutState = 1 ORDER BY YearFen, MonthFen")
                                     .arg(m_area.column, SetWide() ? QStringLiteral("ComNo IS NULL") : QStringLiteral("ComNo = :Com")));
    // Only the company form of the query has this parameter.
    if (!SetWide()) datasetResult.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(com));
    datasetResult.Open();
    // The first month is asked only while none is closed.
    if (FirstMonth) FirstMonth->setEnabled(datasetResult.IsEmpty());
    gridResult->SetDataSet(&datasetResult);
    showColumns(*gridResult, {{QStringLiteral("YearFen"), QStringLiteral("年度")},
                              {QStringLiteral("MonthFen"), QStringLiteral("月份")},
                              {QStringLiteral("CheckoutDt"), QStringLiteral("结账日期")},
                              {QStringLiteral("CheckoutEmpName"), QStringLiteral("结账人")}});
    // The rows run from oldest to newest, so this puts the cursor on the latest closed month.
    datasetResult.Last();
}

// Also 0 before the window is first shown, as there is no rule yet.
int TAreaClosingForm::monthToClose() const { return m_rule ? m_rule->MonthToClose(company()) : 0; }

QString TAreaClosingForm::companyName() const
{
    return company().isEmpty() ? QString() : DataSetComNo.FieldByName(QStringLiteral("ComNm")).AsString().trimmed();
}

bool TAreaClosingForm::BeforeClose(const QString&, int) { return true; }

void TAreaClosingForm::tell(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

void TAreaClosingForm::CloseNextMonth()
{
    if (!m_rule) return;
    const QString com = company();
    if (com.isEmpty() && !SetWide()) return tell(QStringLiteral("请选择结账公司！"));
    int ym = m_rule->MonthToClose(com);
    // The chosen date is used only when the rule has no month to offer: any day in March 2024
    // gives 2024 * 100 + 3 = 202403. In a company area there is no date field, so 0 stays and
    // leads to the message about the missing start date.
    if (ym == 0 && FirstMonth) ym = FirstMonth->date().year() * 100 + FirstMonth->date().month();
    if (ym == 0)
        return tell(QStringLiteral("该公司没有%1开账日期,请先设置%1开账日期再进行结账操作！").arg(m_area.caption));
    const QString question = SetWide() ? QStringLiteral("结账年月：%1\r\r您是否要进行结账？").arg(monthText(ym))
                                       : QStringLiteral("结账公司：%1\r\r结账年月：%2\r\r您是否要进行结账？").arg(companyName(), monthText(ym));
    // The second button, No, is the default, so pressing Enter by itself closes nothing.
    if (MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    try {
        // Called inside the try block, so an Exception thrown by an override is shown like one
        // from Close. A plain false ends without a message, so an override that refuses should
        // tell the user why itself.
        if (!BeforeClose(com, ym)) return;
        m_rule->Close(com, ym);
        ShowMonths();
        tell(QStringLiteral("结账完成！"));
    } catch (const Exception& e) {
        // The list is reloaded after a failure too, so that it shows what is stored before the
        // message appears.
        ShowMonths();
        tell(e.message());
    }
}

void TAreaClosingForm::ReopenLastMonth()
{
    if (!m_rule) return;
    const QString com = company();
    if (com.isEmpty() && !SetWide()) return tell(QStringLiteral("请选择结账公司！"));
    // Months are taken back from the newest end: with 202401 to 202403 closed, this gives 202403,
    // and after that one is reopened, 202402.
    const int ym = m_rule->LatestClosedMonth(com);
    if (ym == 0) return tell(QStringLiteral("该公司没有已结账的月份，不能取消结账！"));
    const QString name = SetWide() ? QString() : companyName() + QStringLiteral("--");
    // The three texts are filled in by one call, so a company name that itself contains "%2" is
    // left as it is.
    if (MessageBox(this, QStringLiteral("是否对%1%2系统%3进行取消结账？").arg(name, m_area.caption, monthText(ym)), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        m_rule->Reopen(com, ym);
        ShowMonths();
        tell(QStringLiteral("取消结账完成！"));
    } catch (const Exception& e) {
        ShowMonths();
        tell(e.message());
    }
}

// In the area's texts, the third is the prefix of the checkout columns in VCC004 and the fourth is
// the start date column in TAF022. The list of pending bills opens modally unless RunPendingBills
// is replaced.
TTCC004_OperForm::TTCC004_OperForm(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("business"), QStringLiteral("业务"), QStringLiteral("Operation"), QStringLiteral("StartAccountDt")},
                       QStringLiteral("业务结账"), parent),
      RunPendingBills([](TVQRecKonListViewDialog& d) { d.ShowModal(); })
{
    setObjectName(QStringLiteral("TCC004_OperForm"));
    actPendingBills = new QPushButton(QStringLiteral("未生效单据"), this);
    actPendingBills->setObjectName(QStringLiteral("actPendingBills"));
    // Position 1 is right after the company label; this area has a start column, so no month field
    // stands there.
    topBar()->insertWidget(1, actPendingBills);
    connect(actPendingBills, &QPushButton::clicked, this, [this] { ShowPendingBills(); });
}

TTCC004_OperForm::~TTCC004_OperForm() = default;

void TTCC004_OperForm::ShowPendingBills()
{
    const int ym = monthToClose();
    // Without a month to close there is nothing to look up, and the button does nothing.
    if (!DataModule() || ym == 0) return;
    PendingBills.Close();
    // A true result means that no bill is pending, so the dialog opens only on false. The month is
    // passed as its first day: 202403 becomes 1 March 2024.
    if (checks::CheckPendingBillsOfMonth(QStringLiteral("JXC"), PendingBills, company(), DateTime::fromQDate(QDate(ym / 100, ym % 100, 1)),
                                         &DataModule()->DBConn))
        return tell(QStringLiteral("%1没有未生效的单据。").arg(monthText(ym)));
    // The dialog lives only until this method returns, so a replacement for RunPendingBills must
    // not keep the reference.
    TVQRecKonListViewDialog dialog(this);
    dialog.setDataModule(DataModule());
    dialog.SetDataSet(&PendingBills);
    RunPendingBills(dialog);
}

TTCC004FundMonthAccountForm::TTCC004FundMonthAccountForm(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("fund"), QStringLiteral("资金"), QStringLiteral("Money"), QStringLiteral("MoneyStartAccountDt")},
                       QStringLiteral("资金结账"), parent)
{
    // The object name is the class name without its first T, as in the other area forms; a lookup
    // by object name needs this spelling.
    setObjectName(QStringLiteral("TCC004FundMonthAccountForm"));
}

// The checkout columns begin with "Charge" but the start date column with "Payout", so neither
// name can be derived from the other.
TTCC004ChargeMonthAccountForm::TTCC004ChargeMonthAccountForm(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("expense"), QStringLiteral("费用"), QStringLiteral("Charge"), QStringLiteral("PayoutStartAccountDt")},
                       QStringLiteral("费用结账"), parent)
{
    setObjectName(QStringLiteral("TCC004ChargeMonthAccountForm"));
}

TTTCC004_4Form::TTTCC004_4Form(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("payroll"), QStringLiteral("工资"), QStringLiteral("Pay"), QStringLiteral("PayStartAccountDt")},
                       QStringLiteral("工资结账"), parent)
{
    setObjectName(QStringLiteral("TTCC004_4Form"));
}

TTCC004_2Form::TTCC004_2Form(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("production"), QStringLiteral("生产"), QStringLiteral("Produce"), QStringLiteral("ProduceStartAccountDt")},
                       QStringLiteral("生产结账"), parent)
{
    setObjectName(QStringLiteral("TCC004_2Form"));
}

// The empty start column makes this area set-wide. It shares the prefix "Operation" with the
// business area, and ShowMonths keeps the two apart by the company: null here, a company number
// there.
TTCC004_5Form::TTCC004_5Form(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("performance"), QStringLiteral("业绩核算"), QStringLiteral("Operation"), QString()}, QStringLiteral("业绩核算结帐"),
                       parent)
{
    setObjectName(QStringLiteral("TCC004_5Form"));
}

} // namespace orvia::modules::ledger
