/*
 * Lists the saved reconciliations of a company and year, and under them the bank, system and
 * difference figures of the current one. ReadList queries the list, buildSums works out three rows
 * of figures for every listed month, and ShowCurrentSums filters those rows by the current
 * BalanceAccountNo, so scrolling needs no further reading. Widgets are made once by build, from
 * SetPope or FormShow, whichever runs first. m_shown keeps the change handlers from reading until
 * FormShow has set the starting company and year. Balance opens the reconciliation dialog on the
 * current row and reads the list again afterwards.
 */
#include "modules/cash/reconciliation/TTCB014Unit_3Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "modules/cash/reconciliation/TBankReconciliation.h"
#include "modules/cash/reconciliation/TTCB014Form_2.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString amount(Currency c) { return QLocale(QLocale::English).toString(c.toDouble(), 'f', 2); }

// YearMonth holds text such as "2005-1", so a year is picked with LIKE. The outer joins keep a
// reconciliation in the list even if its account or company has no matching row.
const QString ListText = QStringLiteral(
    "SELECT R.BalanceAccountNo, R.YearMonth, R.ComNo, C.ComNm, R.AccountNo, A.AccountName FROM TCB014 R "
    "LEFT OUTER JOIN TAC009 A ON A.AccountNo = R.AccountNo LEFT OUTER JOIN TAF022 C ON C.ComNo = R.ComNo "
    "WHERE R.ComNo = :Com AND R.YearMonth LIKE :Year");

} // namespace

TTCB014Unit_3Form::TTCB014Unit_3Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TCB014Unit_3Form"));
    setCaption(QStringLiteral("银行对账"));
    resize(1000, 650);
    // An in-memory table of sums. The amounts are strings because they are stored already
    // formatted, and BalanceAccountNo, hidden below, is there only to tie each row to its list
    // row.
    for (auto [name, type, label] : {std::tuple{"BalanceAccountNo", ftInteger, "对账号"}, {"Side", ftWideString, " "}, {"Opening", ftWideString, "期初"},
                                     {"Debit", ftWideString, "本期借方"}, {"Credit", ftWideString, "本期贷方"}, {"Closing", ftWideString, "余额"}})
        DataSetSum.FieldDefs().Add(QString::fromLatin1(name), type, type == ftWideString ? 20 : 0);
    DataSetSum.CreateDataSet();
    for (auto [name, label] : {std::pair{"Side", " "}, {"Opening", "期初"}, {"Debit", "本期借方"}, {"Credit", "本期贷方"}, {"Closing", "余额"}})
        DataSetSum.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    DataSetSum.FieldByName(QStringLiteral("BalanceAccountNo")).SetVisible(false);
}

TTCB014Unit_3Form::~TTCB014Unit_3Form() = default;

void TTCB014Unit_3Form::build()
{
    // m_actions doubles as the sign that the widgets exist; SetPope and FormShow both test it
    // before calling build.
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    ActBalance = m_actions->addAction(QStringLiteral("ActBalance"), QStringLiteral("银行对账"));
    ActBalance->OnExecute = [this](TAction*) { Balance(); };

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("公司导航:"), ClientArea()));
    TreeView = new TvqLookUpComboBox2(ClientArea());
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setDispatchCode(QStringLiteral("TAF022"));
    title->addWidget(TreeView, 1);
    title->addWidget(new QLabel(QStringLiteral("账户:"), ClientArea()));
    FAccount = new TvqLookUpComboBox2(ClientArea());
    FAccount->setObjectName(QStringLiteral("FAccount"));
    FAccount->setDispatchCode(QStringLiteral("TAC009_1"));
    title->addWidget(FAccount, 1);
    title->addWidget(new QLabel(QStringLiteral("年份:"), ClientArea()));
    FYear = new QSpinBox(ClientArea());
    FYear->setObjectName(QStringLiteral("FYear"));
    FYear->setRange(1900, 9999);
    title->addWidget(FYear);
    auto* balance = new QPushButton(ActBalance->text(), ClientArea());
    balance->setObjectName(QStringLiteral("btnActBalance"));
    connect(balance, &QPushButton::clicked, ActBalance, [this] { ActBalance->Execute(); });
    title->addWidget(balance);
    outer->addLayout(title);
    actHideMastPan = m_actions->addAction(QStringLiteral("actHideMastPan"), QString());
    actHideMastPan->OnExecute = [this](TAction*) { hideListPage(); };
    ActHideDetailPan = m_actions->addAction(QStringLiteral("ActHideDetailPan"), QString());
    ActHideDetailPan->OnExecute = [this](TAction*) { hideSumsPage(); };
    // m_split is set before the calls of page, which uses it as the parent of both pages.
    auto* split = m_split = new QSplitter(Qt::Vertical, ClientArea());
    PageList = page(QStringLiteral("对账信息"), actHideMastPan, m_listButton);
    gridResult = new TDBGrid(PageList);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    PageList->layout()->addWidget(gridResult);
    PageSums = page(QStringLiteral("金额信息"), ActHideDetailPan, m_sumsButton);
    SumGrid = new TDBGrid(PageSums);
    SumGrid->setObjectName(QStringLiteral("SumGrid"));
    SumGrid->SetReadOnly(true);
    PageSums->layout()->addWidget(SumGrid);
    split->addWidget(PageList);
    split->addWidget(PageSums);
    outer->addWidget(split, 1);
    // The hints say what a click does.
    actHideMastPan->setToolTip(QStringLiteral("最大化明细列表"));
    ActHideDetailPan->setToolTip(QStringLiteral("最大化主表"));
    // The corner buttons are tied to their actions only by the click, so hints and enabled states
    // have to be copied to them by hand, here and in the two hide methods.
    m_listButton->setToolTip(actHideMastPan->toolTip());
    m_sumsButton->setToolTip(ActHideDetailPan->toolTip());
    m_listSource = new TDataSource(this);
    m_listSource->setDataSet(&datasetResult);
    gridResult->SetDataSource(m_listSource);
    m_sumSource = new TDataSource(this);
    m_sumSource->setDataSet(&DataSetSum);
    SumGrid->SetDataSource(m_sumSource);
    new TGridColumnAutoFit(gridResult);
    new TGridColumnAutoFit(SumGrid);
    // Each move in the list switches the sums to the row now current.
    datasetResult.AfterScroll.add([this](TDataSet&) { ShowCurrentSums(); });

    // An account belongs to one company, so a new company narrows the account list and clears the
    // choice; the list then covers all accounts of that company.
    connect(TreeView, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        FAccount->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(TreeView->Value())));
        FAccount->setFiltered(true);
        FAccount->SetValue(QString());
        if (m_shown) ReadList();
    });
    connect(FAccount, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_shown) ReadList();
    });
    connect(FYear, &QSpinBox::valueChanged, this, [this] {
        if (m_shown) ReadList();
    });
}

// Makes a page with a caption line and a corner button that runs the given action. The caller adds
// the grid to the returned page's layout, below that line; the button comes back through the
// reference.
QWidget* TTCB014Unit_3Form::page(const QString& caption, TAction* corner, QToolButton*& button)
{
    auto* page = new QWidget(m_split);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(4, 1, 1, 1);
    head->addWidget(new QLabel(caption, page), 1);
    button = new QToolButton(page);
    button->setFixedSize(18, 18);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, corner, [corner] { corner->Execute(); });
    head->addWidget(button);
    column->addLayout(head);
    return page;
}

// The list page leaves the area to the sums, or comes back at the height it had.
void TTCB014Unit_3Form::hideListPage()
{
    // isHidden tells whether the page itself was hidden; isVisible would also be false while the
    // form is not on screen.
    const bool hide = !PageList->isHidden();
    if (hide) {
        // Sizes are taken before hiding, as the splitter shares the space out anew afterwards.
        // Both hide methods use m_sizes, and each disables the other's action and button while its
        // page is away, so the remembered heights are not overwritten.
        m_sizes = m_split->sizes();
        PageList->hide();
    } else {
        PageList->show();
        if (!m_sizes.isEmpty()) m_split->setSizes(m_sizes);
    }
    actHideMastPan->setToolTip(hide ? QStringLiteral("显示主表列表") : QStringLiteral("最大化明细列表"));
    m_listButton->setToolTip(actHideMastPan->toolTip());
    m_listButton->setArrowType(hide ? Qt::DownArrow : Qt::UpArrow);
    ActHideDetailPan->setEnabled(!hide);
    m_sumsButton->setEnabled(!hide);
}

// The sums page shrinks to a line under the list, or takes back its height.
void TTCB014Unit_3Form::hideSumsPage()
{
    // The page stays in the splitter with its caption line, so a flag, not the page's visibility,
    // tells the state.
    const bool hide = !m_sumsCollapsed;
    if (hide) {
        m_sizes = m_split->sizes();
        SumGrid->hide();
        // Heights of 400 and 200 become 599 and 1. QSplitter raises the 1 to the page's minimum
        // height, which leaves the caption line; a 0 could collapse the page together with the
        // button that brings it back.
        m_split->setSizes({m_sizes.value(0) + m_sizes.value(1) - 1, 1});
    } else {
        SumGrid->show();
        if (!m_sizes.isEmpty()) m_split->setSizes(m_sizes);
    }
    m_sumsCollapsed = hide;
    ActHideDetailPan->setToolTip(hide ? PhraseOr(1103, QStringLiteral("还原主表显示")) : QStringLiteral("最大化主表"));
    m_sumsButton->setToolTip(ActHideDetailPan->toolTip());
    m_sumsButton->setArrowType(hide ? Qt::UpArrow : Qt::DownArrow);
    actHideMastPan->setEnabled(!hide);
    m_listButton->setEnabled(!hide);
}

// The actions must exist before rights can be put on them, hence build comes first. Without a data
// module or a positive ObjectNo the rights step is left out.
void TTCB014Unit_3Form::SetPope()
{
    TvqStandardForm::SetPope();
    if (!m_actions) build();
    if (!DataModule() || ObjectNo <= 0) return;
    // ActBalance alone is passed as a writing action; the two panel actions only change the view.
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions, {ActBalance});
    m_actions->setRights(rights());
}

void TTCB014Unit_3Form::FormShow()
{
    TvqStandardForm::FormShow();
    // The starting values are set once; showing the form again keeps the operator's choices.
    if (!DataModule() || m_shown) return;
    if (!m_actions) build();
    datasetResult.SetConnection(&DataModule()->DBConn);
    // The companies the operator may see, the first of them to start with.
    SetFormLeash(*this, QStringLiteral("TCB014"), 201);
    ChooseFirstPermittedCompany(*TreeView, DataModule()->DBConn);
    // Set here as well, so the accounts fit the first company whether or not choosing it raised a
    // change signal.
    FAccount->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(TreeView->Value())));
    FAccount->setFiltered(true);
    // The year comes from the server's clock, not the workstation's. m_shown is still false, so
    // this change reads nothing and the single ReadList below does the work.
    FYear->setValue(GetServerDateTime(&DataModule()->DBConn).date().year());
    m_shown = true;
    ReadList();
}

void TTCB014Unit_3Form::ReadList()
{
    WaitCursor wait;
    datasetResult.Close();
    const bool oneAccount = !FAccount->Value().isEmpty();
    // The account condition is added only when an account is chosen, and its parameter is set
    // under the same test, since ":Account" does not exist in the text otherwise.
    datasetResult.SetCommandText(ListText + (oneAccount ? QStringLiteral(" AND R.AccountNo = :Account") : QString()) +
                                 QStringLiteral(" ORDER BY R.AccountNo, R.ID"));
    datasetResult.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(TreeView->Value()));
    if (oneAccount) datasetResult.Parameters().ParamByName(QStringLiteral("Account")).SetValue(Variant(FAccount->Value()));
    // For 2005 the pattern is "2005-%". The last percent sign has no digit after it, so arg leaves
    // it in place as the LIKE wildcard.
    datasetResult.Parameters().ParamByName(QStringLiteral("Year")).SetValue(Variant(QStringLiteral("%1-%").arg(FYear->value(), 4, 10, QLatin1Char('0'))));
    {
        // Opening moves the cursor, but DataSetSum still holds the sums of the previous list, so
        // the handler stays quiet until Open is done.
        const auto quiet = datasetResult.AfterScroll.suspend();
        datasetResult.Open();
    }
    for (auto [name, label] : {std::pair{"ComNm", "公司"}, {"AccountName", "账户"}, {"YearMonth", "对账月份"}})
        if (TField* f = datasetResult.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(label));
    for (const char* name : {"BalanceAccountNo", "ComNo", "AccountNo"})
        if (TField* f = datasetResult.FindField(QString::fromLatin1(name))) f->SetVisible(false);
    buildSums();
    ShowCurrentSums();
}

// Loads both sides of every listed month, so the time taken grows with the length of the list. The
// figures come from the records as they are now, not from stored totals, and one
// TBankReconciliation serves all rows because each Load replaces the last month.
void TTCB014Unit_3Form::buildSums()
{
    DataSetSum.EmptyDataSet();
    TBankReconciliation month(DataModule()->DBConn);
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        const QString ym = datasetResult.FieldByName(QStringLiteral("YearMonth")).AsString();
        const int number = datasetResult.FieldByName(QStringLiteral("BalanceAccountNo")).AsInteger();
        // "2005-1" splits at the hyphen into year 2005 and month 1.
        month.Load({datasetResult.FieldByName(QStringLiteral("ComNo")).AsString(), datasetResult.FieldByName(QStringLiteral("AccountNo")).AsString(),
                    ym.section(u'-', 0, 0).toInt(), ym.section(u'-', 1, 1).toInt()});
        const ReconciliationFigures bank = month.BankFigures(), system = month.SystemFigures();
        // Bank minus system, computed on the Currency values before they become text: closings of
        // 1,500.00 and 1,200.00 give 300.00, and a negative figure means the system side is
        // higher.
        const ReconciliationFigures difference{bank.opening - system.opening, bank.debit - system.debit, bank.credit - system.credit,
                                               bank.closing - system.closing};
        for (auto [side, f] : {std::pair{"银行", bank}, {"系统", system}, {"差额", difference}})
            DataSetSum.AppendRecord({Variant(number), Variant(QString::fromUtf8(side)), Variant(amount(f.opening)), Variant(amount(f.debit)),
                                     Variant(amount(f.credit)), Variant(amount(f.closing))});
    }
    // The loop leaves the cursor at the end; going back makes the first reconciliation the current
    // one.
    datasetResult.First();
}

void TTCB014Unit_3Form::ShowCurrentSums()
{
    // -1 stands for no current row. The filter then matches none of the sums, as long as no
    // reconciliation has a negative number.
    const int number = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("BalanceAccountNo")).AsInteger() : -1;
    DataSetSum.SetFilter(QStringLiteral("BalanceAccountNo=%1").arg(number));
    DataSetSum.SetFiltered(true);
}

void TTCB014Unit_3Form::Balance()
{
    TTCB014Form_2 form(*DataModule(), this);
    form.FCom->SetValue(TreeView->Value());
    // Emitted by hand so that the dialog's company handler runs for certain and narrows its
    // accounts. That handler also picks the first account, so the account must be set after this.
    emit form.FCom->VQOnChange();
    form.FYear->setValue(FYear->value());
    if (!FAccount->Value().isEmpty()) form.FAccount->SetValue(FAccount->Value());
    // The current row overrides the account chosen above the list and supplies the month. With an
    // empty list the month stays at 1, the lowest value its spin box allows. The year needs no
    // such step, because the list holds only months of FYear.
    if (datasetResult.Active() && !datasetResult.IsEmpty()) {
        const QString ym = datasetResult.FieldByName(QStringLiteral("YearMonth")).AsString();
        form.FAccount->SetValue(datasetResult.FieldByName(QStringLiteral("AccountNo")).AsString());
        form.FMonth->setValue(ym.section(u'-', 1, 1).toInt());
    }
    // When runReconciliation is set, it receives the prepared dialog in place of the modal
    // display.
    if (runReconciliation) runReconciliation(form);
    else form.ShowModal();
    // Whatever was saved shows in the list and its figures.
    ReadList();
}

} // namespace orvia::modules::cash
