/*
 * Shows per kind of bill how many of a month's amounts are posted, and lists the bills behind the
 * unposted figures in a dialog. One stored procedure serves both uses, told apart by @Kind:
 * SetQueryParams sends 0 for the statistics, fillBills 1 and 2 for the two lists. AfterRowsShown
 * unlocks the button and the menu action, which both lead to ActNoAccountExecute; that builds the
 * dialog on first use, refills both lists and shows it. A click on a bill number goes on to
 * OpenListedBill.
 */
#include "modules/statements/ledgerreports/TTCC007ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/TvqDialog.h"
#include "framework/reports/Aggregates.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/TParameters.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::statements {

namespace {

constexpr const char* Procedure = "RCC007;1";
// The operation whose companies the operator may choose.
constexpr int CompanyHandle = 301;
const QString Columns = QStringLiteral("ProjectName,LastMonthNoOut,ThisMonthOccur,ThisMonthOut,ThisMonthNoOut");

// Sets the captions for the statistics as well as the bill lists. A field that the result does not
// contain is passed over.
void label(TDataSet& dataSet, std::initializer_list<std::pair<const char*, const char16_t*>> captions)
{
    for (const auto& [field, caption] : captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf16(caption));
}

} // namespace

TTCC007ReportForm::TTCC007ReportForm(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TTCC007ReportForm"));
    setCaption(QStringLiteral("自动出账统计查询"));
    ResultDataset.SetProcedureName(QString::fromLatin1(Procedure));
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("ConditionPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    YearMonth = new QDateEdit(panel);
    YearMonth->setObjectName(QStringLiteral("YearMonth"));
    YearMonth->setDisplayFormat(QStringLiteral("yyyy-MM"));
    qCom = new TvqLookUpComboBox2(panel);
    qCom->setObjectName(QStringLiteral("qCom"));
    qCom->setDispatchCode(QStringLiteral("TAF022_All"));
    qCom->setDisplayNullText(TvqLookUpComboBox2::AllText);
    qCom->setFixedWidth(180);
    NoAccountButton = new QPushButton(QStringLiteral("本月未出账单据"), panel);
    NoAccountButton->setObjectName(QStringLiteral("btnNoAccount"));
    // Stays disabled, like the menu action below, until AfterRowsShown finds rows in the grid.
    NoAccountButton->setEnabled(false);
    row->addWidget(new QLabel(QStringLiteral("年月:"), panel));
    row->addWidget(YearMonth);
    row->addWidget(new QLabel(QStringLiteral("公司:"), panel));
    row->addWidget(qCom);
    row->addWidget(NoAccountButton);
    row->addStretch();
    // Index 0 puts the condition panel above what the client area already holds.
    if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->insertWidget(0, panel);
    connect(NoAccountButton, &QPushButton::clicked, this, [this] { ActNoAccountExecute(); });
    actListReport->addAction(QStringLiteral("ActNoAccount"), QStringLiteral("本月未出账单据"))->OnExecute = [this](TAction*) { ActNoAccountExecute(); };
    Action(QStringLiteral("ActNoAccount"))->setEnabled(false);
}

// Defined here, where TvqDialog.h is included: the header only forward-declares TvqDialog, and the
// unique_ptr needs the complete type to delete it.
TTCC007ReportForm::~TTCC007ReportForm() = default;

void TTCC007ReportForm::FormCreate()
{
    // Kept when there is no data module or when asking the server throws.
    QDate today = BusinessClock::currentDate();
    if (TvqDM* dm = DataModule()) {
        try {
            today = GetServerDateTime(&dm->DBConn).date();
        } catch (const std::exception&) {
            // the workstation's date serves when the server cannot say
        }
    }
    // Set before the base FormCreate, so that whatever the base does there already finds a month
    // chosen. Any day is brought back to the first: 17 May gives 1 May.
    YearMonth->setDate(QDate(today.year(), today.month(), 1));
    TvqReportFormExtend::FormCreate();
}

QString TTCC007ReportForm::companyList() const
{
    // Keys "01" and "02" give "01,02"; no choice gives an empty string. A single value counts only
    // when no keys are reported and it is not MultiChoiceKey, which merely marks a multiple
    // choice.
    QStringList chosen = qCom->ChosenKeys();
    if (chosen.isEmpty() && !qCom->Value().trimmed().isEmpty() && qCom->Value() != TvqLookUpComboBox2::MultiChoiceKey) chosen << qCom->Value().trimmed();
    return chosen.join(u',');
}

void TTCC007ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    // The empty run asks for a month before any bill, so that only the columns arrive.
    const QDate month = emptyRun ? QDate(2004, 1, 1) : QDate(YearMonth->date().year(), YearMonth->date().month(), 1);
    params.ParamByName(QStringLiteral("@ComNo")).SetValue(emptyRun ? QString() : companyList());
    params.ParamByName(QStringLiteral("@YearMonth")).SetValue(Variant(DateTime::fromQDate(month)));
    // Kind 0 asks for the statistics; the same procedure returns bill rows for the kinds used in
    // fillBills.
    params.ParamByName(QStringLiteral("@Kind")).SetValue(0);
}

// The statistics item is the report's one group, a row per kind of bill.
void TTCC007ReportForm::InitGroupItems(TSelectItems& items)
{
    TSelectItem& item = items.Add();
    // Code and shown name are the same column, because the result has no separate code for the
    // statistics item.
    item.FieldName = QStringLiteral("ProjectName");
    item.NameField = QStringLiteral("ProjectName");
    item.Caption = QStringLiteral("统计项目");
    item.SetSelected(true);
}

void TTCC007ReportForm::SetupDataSetFields(TDataSet& dataSet)
{
    label(dataSet, {{"ProjectName", u"统计项目"}, {"LastMonthNoOut", u"上月未出账"}, {"ThisMonthOccur", u"本月发生"}, {"ThisMonthOut", u"本月出账"},
                    {"ThisMonthNoOut", u"本月未出账"}});
}

void TTCC007ReportForm::GetColumnOrder(QString& columns) { columns = Columns; }

void TTCC007ReportForm::InitTotalVariants(TAggregateList& list)
{
    // The four figures are plain amounts per row, so a total is their sum; the field names must
    // match those in Columns.
    for (const char* field : {"LastMonthNoOut", "ThisMonthOccur", "ThisMonthOut", "ThisMonthNoOut"}) list.Add<TSumVariant>(QString::fromLatin1(field));
}

void TTCC007ReportForm::ApplyDataLimits()
{
    TvqReportFormExtend::ApplyDataLimits();
    TvqDM* dm = DataModule();
    if (!dm || !dm->Permission) return;
    QStringList allowed;
    // The entries may come in quotes, while the lookup is given bare IDs: '01','02' becomes 01,02.
    // The copy is needed because remove() changes the string and c is const.
    for (const QString& c : dm->Permission->GetComListText(ObjectNo, CompanyHandle).split(u',', Qt::SkipEmptyParts))
        allowed << QString(c).remove(u'\'').trimmed();
    if (!allowed.isEmpty()) qCom->setLimitIDs(allowed.join(u','));
}

void TTCC007ReportForm::AfterRowsShown()
{
    // Runs again after later queries too, so an empty result locks the button and the action once
    // more.
    const bool rows = GridConnect.Active() && !GridConnect.IsEmpty();
    NoAccountButton->setEnabled(rows);
    Action(QStringLiteral("ActNoAccount"))->setEnabled(rows);
}

void TTCC007ReportForm::fillBills(TADOStoredProc& bills, int kind)
{
    // Not tested for null here: ActNoAccountExecute, the caller, has already returned if there is
    // no data module.
    TvqDM* dm = DataModule();
    // The data set is a member used again each time the dialog is shown, so the previous list is
    // closed before the procedure is prepared anew.
    bills.Close();
    bills.Prepare(dm->ReportConnection(), QString::fromLatin1(Procedure));
    bills.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(companyList());
    bills.Parameters().ParamByName(QStringLiteral("@YearMonth"))
        .SetValue(Variant(DateTime::fromQDate(QDate(YearMonth->date().year(), YearMonth->date().month(), 1))));
    bills.Parameters().ParamByName(QStringLiteral("@Kind")).SetValue(kind);
    bills.Open();
    // Captions and visibility are set after Open, when the fields of the result can be found.
    label(bills, {{"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"}, {"ComNm", u"公司"}, {"ODt", u"业务日期"}, {"VDt", u"凭证日期"},
                  {"VoucherNO", u"凭证号"}});
    // Hidden only from the grid: OpenListedBill still reads BlKindNo from the current row.
    for (const char* hidden : {"BlKindNo", "ComNo", "OperationDt", "VoucherDt"})
        if (TField* f = bills.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
}

TvqDialog& TTCC007ReportForm::billDialog()
{
    // Built once and kept, so later calls reuse the same pages and grids. The data sets are
    // declared before m_dialog in the class and therefore outlive the dialog whose grids show
    // them.
    if (m_dialog) return *m_dialog;
    m_dialog = std::make_unique<TvqDialog>(this);
    m_dialog->setObjectName(QStringLiteral("BillListDialog"));
    auto* layout = new QVBoxLayout(m_dialog->ClientArea());
    BillPages = new QTabWidget(m_dialog->ClientArea());
    BillPages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(BillPages);
    // The position is the page number throughout: it picks the data set, the title and the grid
    // here, and OpenListedBill maps it back to the same data set.
    TADOStoredProc* sets[2] = {&NoAccountDataSet, &OtherMonthDataSet};
    const QString titles[2] = {QStringLiteral("本月发生未出账单据"), QStringLiteral("本月发生在其它月出账单据")};
    for (int page = 0; page < 2; ++page) {
        auto* source = new TDataSource(m_dialog.get());
        source->setDataSet(sets[page]);
        TDBGrid* grid = new TDBGrid(BillPages);
        grid->setObjectName(QStringLiteral("grid%1").arg(page + 1));
        grid->SetDataSource(source);
        grid->SetReadOnly(true);
        // The page is captured by value, since the loop variable is gone by the time a cell is
        // clicked.
        grid->OnCellClick = [this, page](TColumn& c) {
            if (c.FieldName().compare(u"BlNo", Qt::CaseInsensitive) == 0) OpenListedBill(page);
        };
        m_grids[page] = grid;
        BillPages->addTab(grid, titles[page]);
    }
    connect(m_dialog->AddButton(QStringLiteral("btnClose"), QStringLiteral("关闭")), &QPushButton::clicked, m_dialog.get(),
            [this] { m_dialog->setModalResult(mrCancel); });
    return *m_dialog;
}

void TTCC007ReportForm::ActNoAccountExecute()
{
    // Repeats the test behind the button's state, because this method is public and can be called
    // without the button.
    if (!DataModule() || !GridConnect.Active() || GridConnect.IsEmpty()) return;
    TvqDialog& dialog = billDialog();
    dialog.setWindowTitle(QStringLiteral("查看未出账单据"));
    dialog.resize(530, 550);
    // Kind 1 fills page 0 and kind 2 page 1. Both are reloaded on each call, so the kept dialog
    // does not show the lists of an earlier month.
    fillBills(NoAccountDataSet, 1);
    fillBills(OtherMonthDataSet, 2);
    if (RunBillDialog) RunBillDialog(dialog);
    else dialog.ShowModal();
}

void TTCC007ReportForm::OpenListedBill(int page)
{
    TADOStoredProc& bills = page == 0 ? NoAccountDataSet : OtherMonthDataSet;
    if (!bills.Active() || bills.IsEmpty()) return;
    // Both values are copied into strings before anything is opened, so they no longer depend on
    // the list's current row.
    const QString kind = bills.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString no = bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // A handler, when set, replaces the opening of the bill and receives the same three values.
    if (OnOpenBill) OnOpenBill(kind, no, BillNoColumn(kind));
    else OpenBill(kind, no, BillNoColumn(kind));
}

} // namespace orvia::modules::statements
