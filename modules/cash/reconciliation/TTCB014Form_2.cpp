/*
 * Runs the dialog that reconciles one account's month. Two grids read the datasets that a
 * TBankReconciliation owns, while the widgets choose the period, the source of the marks and the
 * filter. Query and Balance both check the period, settle m_automatic and hand over to reload,
 * which loads, marks and filters the rows and shows the figures. m_automatic decides between a
 * fresh match and the saved marks, and m_saveCounter tells FormClose whether a fresh match still
 * waits for a save. Changes of account, year or month start no query until FormShow clears
 * m_settingUp, so the opener can fill in the inputs first.
 */
#include "modules/cash/reconciliation/TTCB014Form_2.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/cash/reconciliation/TBankReconciliation.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// Text for display only: 1234567.5 becomes "1,234,567.50". The fixed English locale keeps the
// separators the same whatever the workstation's settings.
QString amount(Currency c) { return QLocale(QLocale::English).toString(c.toDouble(), 'f', 2); }

// A side's grid: its tick, date, party, direction and amount, in that order.
void layOut(TDBGrid& grid, TDataSet& rows, const char* dateField, const char* partyField, const char* sumField)
{
    // The formats go by field type, so this runs after Load, when the dataset has the fields of
    // the month just read.
    for (int i = 0; i < rows.FieldCount(); ++i) {
        TField& f = rows.Fields(i);
        if (f.DataType() == ftDateTime) f.SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (f.DataType() == ftCurrency || f.DataType() == ftBCD) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    TDBGridColumns& columns = grid.Columns();
    columns.BeginUpdate();
    // Every reload lays the grid out again; without Clear a second query would add the same five
    // columns once more.
    columns.Clear();
    for (auto [name, caption, width] : {std::tuple{"Hook", " ", 24}, {dateField, "业务日期", 90}, {partyField, "结算人名称", 160},
                                        {"GathPayKindNo", "借贷方向", 70}, {sumField, "结算金额", 100}}) {
        TColumn& c = columns.Add(QString::fromLatin1(name));
        c.SetTitle(QString::fromUtf8(caption));
        c.SetWidth(width);
    }
    columns.EndUpdate();
}

} // namespace

TTCB014Form_2::TTCB014Form_2(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TCB014Form_2"));
    setWindowTitle(QStringLiteral("银行对账"));
    LabelCaption()->setText(QStringLiteral("银行对账"));
    resize(1100, 650);
    // Made before the widgets because the data sources below take the addresses of its two
    // datasets.
    m_reconciliation = std::make_unique<TBankReconciliation>(dataModule.DBConn);

    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    ActQuery = action("ActQuery", "查询", [this] { Query(); });
    ActBalance = action("ActBalance", "对账", [this] { Balance(); });
    ActOk = action("ActOk", "保存", [this] { Save(); });
    // Stays off until reload has found rows to reconcile.
    ActOk->setEnabled(false);

    auto* outer = new QVBoxLayout(ClientArea());
    auto* query = new QHBoxLayout;
    const auto combo = [this](const char* name, const char* code) {
        auto* c = new TvqLookUpComboBox2(ClientArea());
        c->setObjectName(QString::fromLatin1(name));
        c->setDispatchCode(QString::fromLatin1(code));
        return c;
    };
    query->addWidget(new QLabel(QStringLiteral("公司:"), ClientArea()));
    FCom = combo("FCom", "TAF022");
    // The company is the opener's choice; here it only narrows the accounts.
    FCom->setEnabled(false);
    query->addWidget(FCom, 1);
    query->addWidget(new QLabel(QStringLiteral("账户:"), ClientArea()));
    FAccount = combo("FAccount", "TAC009_1");
    query->addWidget(FAccount, 1);
    query->addWidget(new QLabel(QStringLiteral("年份:"), ClientArea()));
    FYear = new QSpinBox(ClientArea());
    FYear->setObjectName(QStringLiteral("FYear"));
    FYear->setRange(1900, 9999);
    query->addWidget(FYear);
    query->addWidget(new QLabel(QStringLiteral("月份:"), ClientArea()));
    FMonth = new QSpinBox(ClientArea());
    FMonth->setObjectName(QStringLiteral("FMonth"));
    FMonth->setRange(1, 12);
    query->addWidget(FMonth);
    ShowDifferent = new QCheckBox(QStringLiteral("显示差异"), ClientArea());
    ShowDifferent->setObjectName(QStringLiteral("ShowDifferent"));
    query->addWidget(ShowDifferent);
    outer->addLayout(query);

    auto* sides = new QHBoxLayout;
    // Builds one side's box and hands the grid and the four figure labels back through the
    // reference parameters, so the same code fills the members of both sides.
    const auto side = [&](const char* panel, const char* title, TDBGrid*& grid, const char* gridName, QLabel*& start, QLabel*& debit,
                          QLabel*& credit, QLabel*& closing) {
        auto* box = new QGroupBox(QString::fromUtf8(title), ClientArea());
        box->setObjectName(QString::fromLatin1(panel));
        auto* v = new QVBoxLayout(box);
        grid = new TDBGrid(box);
        grid->setObjectName(QString::fromLatin1(gridName));
        grid->SetRowSelect(true);
        grid->SetReadOnly(true);
        v->addWidget(grid, 1);
        auto* figures = new QGridLayout;
        int at = 0;
        // Two figures to a row, each a caption and a value: figure 0 takes row 0, columns 0 and 1;
        // figure 1 row 0, columns 2 and 3; figure 2 starts row 1 at column 0.
        for (auto [label, caption] : {std::pair{&start, "期初金额:"}, {&debit, "本期借方:"}, {&credit, "本期贷方:"}, {&closing, "期末余额:"}}) {
            figures->addWidget(new QLabel(QString::fromUtf8(caption), box), at / 2, (at % 2) * 2);
            *label = new QLabel(QStringLiteral("0.00"), box);
            figures->addWidget(*label, at / 2, (at % 2) * 2 + 1);
            ++at;
        }
        v->addLayout(figures);
        sides->addWidget(box, 1);
    };
    side("LoadPanel", "银行引入的收付记录", LoadGrid, "LoadGrid", StartSum, JFSum, DFSum, EndSum);
    side("SysPanel", "本系统账户收付记录", SysGrid, "SysGrid", FStartSum, FJFSum, FDFSum, FEndSum);
    outer->addLayout(sides, 1);

    for (const auto& [name, action] : {std::pair{"BitBtn1", ActBalance}, {"BtOk", ActOk}}) {
        auto* a = action; // a copy: the lambdas capture it
        QPushButton* b = AddButton(QString::fromLatin1(name), a->text());
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        // The button follows its action, so reload only has to switch ActOk. The call after the
        // connections copies the present state, since ActOk was disabled before anyone listened.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        b->setEnabled(a->isEnabled());
    }
    connect(AddButton(QStringLiteral("closeBtn"), QStringLiteral("关闭")), &QPushButton::clicked, this, [this] { close(); });

    m_bankSource = new TDataSource(this);
    m_bankSource->setDataSet(&m_reconciliation->BankRows());
    m_systemSource = new TDataSource(this);
    m_systemSource->setDataSet(&m_reconciliation->SystemRows());
    LoadGrid->SetDataSource(m_bankSource);
    SysGrid->SetDataSource(m_systemSource);
    // Only a click in the tick column changes a mark; clicks elsewhere just select the row.
    LoadGrid->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"Hook", Qt::CaseInsensitive) == 0) ToggleBank();
    };
    SysGrid->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"Hook", Qt::CaseInsensitive) == 0) ToggleSystem();
    };
    connect(ShowDifferent, &QCheckBox::toggled, this, [this](bool on) { m_reconciliation->ShowDifferences(on); });
    // Not held back by m_settingUp: the accounts must follow the company even while the opener is
    // still filling in the dialog. The literal is quoted because the company number becomes part
    // of a filter expression.
    connect(FCom, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        FAccount->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(FCom->Value())));
        FAccount->setFiltered(!FCom->Value().isEmpty());
        FAccount->SelectFirstLimitID();
    });
    connect(FAccount, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_settingUp) Query();
    });
    for (QSpinBox* box : {FYear, FMonth})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!m_settingUp) Query();
        });
}

// Defined here, where TBankReconciliation is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TTCB014Form_2::~TTCB014Form_2() = default;

void TTCB014Form_2::FormShow()
{
    TvqDialog::FormShow();
    // From here on each change of account, year or month queries by itself; the call below makes
    // the first query with what the opener set.
    m_settingUp = false;
    Query();
}

// Only a counter of 0 brings up the question; -1 and counts from 1 up close without it. Cancel is
// the default button, and the base class's closing step follows either answer.
void TTCB014Form_2::FormClose(TCloseAction& action)
{
    // A reconciliation matched anew and not saved yet.
    if (m_saveCounter == 0 && MessageBox(this, GetPhrase(7475), QStringLiteral("提示"), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDOK) Save();
    TvqDialog::FormClose(action);
}

// Turns the exception check() raises for a missing company, account or month into a notice, so
// callers simply stop and keep what is on screen.
bool TTCB014Form_2::periodReady()
{
    try {
        ReconciliationPeriod{FCom->Value(), FAccount->Value(), FYear->value(), FMonth->value()}.check();
        return true;
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

// Shared by Query and Balance, which set m_automatic beforehand. The order matters: Load clears
// the marks, the marking needs the loaded rows, and the filter on differences needs the marks.
void TTCB014Form_2::reload()
{
    TBankReconciliation& r = *m_reconciliation;
    r.Load({FCom->Value(), FAccount->Value(), FYear->value(), FMonth->value()});
    layOut(*LoadGrid, r.BankRows(), "BankSquareDt", "SquareManTempName", "BankSquareSum");
    layOut(*SysGrid, r.SystemRows(), "OperationDt", "SquareManName", "SquareSum");
    // 0 means a fresh match not saved yet, -1 means nothing to ask about on closing. A month
    // without rows falls back to -1 below, even in automatic mode.
    m_saveCounter = m_automatic ? 0 : -1;
    if (r.IsEmpty()) {
        ActOk->setEnabled(false);
        m_saveCounter = -1;
    } else {
        ActOk->setEnabled(true);
        if (m_automatic) r.AutoMatch();
        else r.LoadSavedReconciliation();
    }
    r.ShowDifferences(ShowDifferent->isChecked());
    showFigures();
    // Marks show through the calculated "Hook" field, so the grids are repainted once the marking
    // is done.
    LoadGrid->viewport()->update();
    SysGrid->viewport()->update();
}

void TTCB014Form_2::showFigures()
{
    const ReconciliationFigures bank = m_reconciliation->BankFigures(), system = m_reconciliation->SystemFigures();
    for (auto [label, value] : {std::pair{StartSum, bank.opening}, {JFSum, bank.debit}, {DFSum, bank.credit}, {EndSum, bank.closing},
                                {FStartSum, system.opening}, {FJFSum, system.debit}, {FDFSum, system.credit}, {FEndSum, system.closing}})
        label->setText(amount(value));
}

void TTCB014Form_2::Query()
{
    if (!periodReady()) return;
    try {
        m_reconciliation->SetPeriod({FCom->Value(), FAccount->Value(), FYear->value(), FMonth->value()});
        // Saved marks win over a fresh match when a month is opened. Without a saved number the
        // mode stays as it was: after "对账", moving to an unsaved month matches that one too.
        // SetPeriod comes first because FindReconciliation looks up the period it stored.
        if (m_reconciliation->FindReconciliation()) m_automatic = false;
        reload();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
}

void TTCB014Form_2::Balance()
{
    if (!periodReady()) return;
    // Looks at the rows of the last load, before anything is read again.
    if (m_reconciliation->IsEmpty()) {
        MessageBox(this, GetPhrase(7472), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_reconciliation->SetPeriod({FCom->Value(), FAccount->Value(), FYear->value(), FMonth->value()});
    // For a month already saved, OK matches anew and Cancel, the default, loads the saved marks
    // again. An unsaved month is matched without asking.
    if (m_reconciliation->FindReconciliation())
        m_automatic = MessageBox(this, GetPhrase(7473), QStringLiteral("提示"), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDOK;
    else
        m_automatic = true;
    try {
        reload();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    if (m_automatic && !m_reconciliation->IsEmpty()) MessageBox(this, GetPhrase(7474), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TTCB014Form_2::Save()
{
    // Counts only from a fresh match: 0 becomes 1, which ends the question in FormClose, while -1
    // stays -1.
    if (m_saveCounter >= 0) ++m_saveCounter;
    try {
        m_reconciliation->Save();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    MessageBox(this, GetPhrase(7000), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Works on the dataset's current row. The mark is kept by the bank record's 64-bit ID, not by
// position, so it survives filtering.
void TTCB014Form_2::ToggleBank()
{
    TDataSet& rows = m_reconciliation->BankRows();
    if (rows.IsEmpty()) return;
    m_reconciliation->ToggleBank(rows.FieldByName(QStringLiteral("ID")).AsLargeInt());
    LoadGrid->viewport()->update();
}

// The same for the system side, whose IDs are strings.
void TTCB014Form_2::ToggleSystem()
{
    TDataSet& rows = m_reconciliation->SystemRows();
    if (rows.IsEmpty()) return;
    m_reconciliation->ToggleSystem(rows.FieldByName(QStringLiteral("ID")).AsString());
    SysGrid->viewport()->update();
}

} // namespace orvia::modules::cash
