/*
 * Shows what each company holds on a closing date in four groups: account funds, current accounts,
 * stock and fixed assets. RefreshByDate is the one place that reads the amounts; it puts them into
 * m_rows, and ticks, filters and group boxes then work on memory alone. They change
 * m_chosenCompanies, m_choice or m_shown and end in showAll, which refills the grids and totals.
 * The controls are made by build, which has to run before the first load. ShowChart turns the
 * current choice into a TrendChoice for the trend dialog.
 */
#include "modules/cash/structure/TAccountManageFrm.h"

#include "domain/funds/AccountStart.h"
#include "domain/funds/SingleCount.h"
#include "domain/funds/WorkingCapitalItems.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "framework/forms/rights/TTimeControl.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::cash {

namespace {

constexpr int CompanyObject = 2226;
constexpr int CompanyHandle = 202;
// The name ties the calculated field of defineTable to the TGridSelect made in choiceSet; both
// must use the same one.
const QString Mark = QStringLiteral("mark");
const QString Amount = QStringLiteral("#,##0.00");

// The English locale fixes the separators whatever the system setting: 1234567.5 becomes
// "1,234,567.50".
QString amountText(Currency c) { return QLocale(QLocale::English).toString(c.toDouble(), 'f', 2); }

// Null counts as zero. The account query needs this, since an account without movements gets null
// sums from its outer join.
Currency money(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// A grid of rows with a tick column first and its key hidden.
void defineTable(TClientDataSet& data, std::initializer_list<std::tuple<const char*, TFieldType, const char*>> fields)
{
    // The tick is the row choice's (TGridSelect), worked out as the grid reads the row.
    data.CreateField(Mark, ftBoolean, 0, fkCalculated);
    data.FieldDefs().Add(QStringLiteral("ID"), ftWideString, 60);
    for (const auto& [name, type, label] : fields) data.FieldDefs().Add(QString::fromLatin1(name), type, type == ftWideString ? 100 : 0);
    // The field definitions have to be complete before this call, because the lines after it look
    // the created fields up by name to label, hide and format them.
    data.CreateDataSet();
    data.FieldByName(Mark).SetIndex(0);
    data.FieldByName(Mark).SetDisplayLabel(QStringLiteral(" "));
    data.FieldByName(QStringLiteral("ID")).SetVisible(false);
    for (const auto& [name, type, label] : fields) {
        TField& f = data.FieldByName(QString::fromLatin1(name));
        // An empty label marks a field that the code needs but the grid does not show.
        if (*label) f.SetDisplayLabel(QString::fromUtf8(label));
        else f.SetVisible(false);
        if (type == ftCurrency) f.SetDisplayFormat(Amount);
    }
}

// These arrays are indexed by Group, as are the ones in build and the check boxes in
// arrangeGroups: funds, current accounts, stock, fixed assets. A change of order in one has to be
// made in all of them.
const char* const PanelTitles[] = {"全部账户", "往来余额", "存货余额", "固定资产"};
const char* const PanelPrefixes[] = {"资金：", "往来：", "存货：", "固定资产："};
const char* const ChooseAllNames[] = {"BitBtn2", "BitBtn6", "BitBtn4", "BitBtnZCALL"};
const char* const ChooseNoneNames[] = {"BitBtn3", "BitBtn7", "BitBtn5", "BitBtnZCNOALL"};
const char* const CompanyColumns[] = {"AccountBal", "CABal", "CHBal", "ZCBal"};

} // namespace

// Defines the datasets before any grid exists. The fill methods append records by position, first
// an empty value for the tick, then the ID, then the fields in the order given here, so a column
// added or moved must be changed there too. Current accounts, stock and assets have two tables
// each: one row per item, and one row per company and item.
TAccountManageFrm::TAccountManageFrm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("AccountManageFrm"));
    setCaption(QStringLiteral("资产结构台账"));
    resize(1100, 680);
    defineTable(datasetMaster, {{"ComNm", ftWideString, "公司名称"},
                                {"AccountBal", ftCurrency, "账户余额"},
                                {"CABal", ftCurrency, "往来余额"},
                                {"CHBal", ftCurrency, "存货余额"},
                                {"ZCBal", ftCurrency, "固定资产"},
                                {"Sum", ftCurrency, "合计"}});
    defineTable(DataSetAccount, {{"Comno", ftWideString, ""}, {"AccountName", ftWideString, "账户名称"}, {"sum", ftCurrency, "余额"}});
    defineTable(balanceMoneyProc2, {{"typefield", ftWideString, "往来项目"}, {"Sum", ftCurrency, "余额"}});
    defineTable(StoredProcCHmoney2, {{"ItemName", ftWideString, "存货项目"}, {"Sum", ftCurrency, "余额"}});
    defineTable(ADODataSetZCSHow, {{"bankRollTypeName", ftWideString, "资产类别"}, {"Sum", ftCurrency, "余额"}});
    defineTable(balanceMoneyProc, {{"comno", ftWideString, ""}, {"typefield", ftWideString, "往来项目"}, {"sum", ftCurrency, "余额"}});
    defineTable(StoredProcCHmoney, {{"comno", ftWideString, ""}, {"ItemNo", ftWideString, ""}, {"ItemName", ftWideString, "存货项目"}, {"sum", ftCurrency, "余额"}});
    defineTable(ADODataSetZC, {{"ComNo", ftWideString, ""}, {"bankRollTypeNo", ftWideString, ""}, {"bankRollTypeName", ftWideString, "资产类别"},
                               {"Sum", ftCurrency, "余额"}});
    // Narrow enough that the panels show their amounts.
    for (auto [data, field, width] : {std::tuple{&datasetMaster, "ComNm", 30}, {&DataSetAccount, "AccountName", 16}, {&balanceMoneyProc2, "typefield", 8},
                                      {&StoredProcCHmoney2, "ItemName", 8}, {&ADODataSetZCSHow, "bankRollTypeName", 10}})
        data->FieldByName(QString::fromLatin1(field)).SetDisplayWidth(width);
    for (TClientDataSet* data : {&datasetMaster, &DataSetAccount, &balanceMoneyProc2, &StoredProcCHmoney2, &ADODataSetZCSHow})
        for (int i = 0; i < data->FieldCount(); ++i)
            if (data->Fields(i).DataType() == ftCurrency) data->Fields(i).SetDisplayWidth(14);
}

TAccountManageFrm::~TAccountManageFrm()
{
    // The closing date's edit ends its editing as the window goes: nothing is read any more.
    if (wwDBDateTimePicker1) wwDBDateTimePicker1->disconnect(this);
    // The row choices read their datasets as they go, and the datasets go before the grids that own the choices.
    delete m_companySelect;
    for (TGridSelect* select : m_selects) delete select;
    for (TGridSelect* select : m_detailSelects) delete select;
}

// Creates the actions and controls once. SetPope and FormShow both call it when m_actions is still
// null, whichever comes first, which is why m_actions is set at the very start.
void TAccountManageFrm::build()
{
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    CurrentExamineAction = m_actions->addAction(QStringLiteral("CurrentExamineAction"), QStringLiteral("图表"));
    CurrentExamineAction->OnExecute = [this](TAction*) { ShowChart(); };
    actRefresh = m_actions->addAction(QStringLiteral("actRefresh"), QStringLiteral("刷新"));
    actRefresh->OnExecute = [this](TAction*) { RefreshByDate(); };
    actExportExcel = m_actions->addAction(QStringLiteral("actExportExcel"), QStringLiteral("导出"));
    actExportExcel->OnExecute = [this](TAction*) { exportGrid(); };
    VQ_2_ActHelp = m_actions->addAction(QStringLiteral("VQ_2_ActHelp"), QStringLiteral("帮助"));
    VQ_2_ActHelp->OnExecute = [this](TAction*) { ShowObjectHelpForm(this, ObjectNo); };

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    const auto box = [this](const char* name, const char* caption, bool checked) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        // The clicked signal comes from the user alone, so the setChecked calls in CheckBoxQBClick
        // do not call that method again.
        connect(b, &QCheckBox::clicked, this, [this, b] { CheckBoxQBClick(b); });
        return b;
    };
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("截止日期:"), ClientArea()));
    wwDBDateTimePicker1 = new TDateEdit(ClientArea());
    wwDBDateTimePicker1->setObjectName(QStringLiteral("wwDBDateTimePicker1"));
    wwDBDateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    first->addWidget(wwDBDateTimePicker1);
    CheckBoxZJ = box("CheckBoxZJ", "资金", true);
    CheckBoxWL = box("CheckBoxWL", "往来", true);
    CheckBoxCH = box("CheckBoxCH", "存货", true);
    CheckBoxZC = box("CheckBoxZC", "固定资产", true);
    CheckBoxQB = box("CheckBoxQB", "全部", false);
    // The box is out of sight but has to exist, since arrangeGroups reads its state.
    CheckBoxQB->hide();
    for (QCheckBox* b : {CheckBoxZJ, CheckBoxWL, CheckBoxCH, CheckBoxZC, CheckBoxQB}) first->addWidget(b);
    NoGLBox = new QCheckBox(QStringLiteral("剔除关联往来"), ClientArea());
    NoGLBox->setObjectName(QStringLiteral("NoGLBox"));
    NoHang = new QCheckBox(QStringLiteral("不含挂起往来"), ClientArea());
    NoHang->setObjectName(QStringLiteral("NoHang"));
    for (QCheckBox* b : {NoGLBox, NoHang}) {
        first->addWidget(b);
        // These two options are parameters of the server's current-account procedure, so they need
        // a new read where the group boxes get by with showAll.
        connect(b, &QCheckBox::clicked, this, [this] { RefreshByDate(); });
    }
    first->addStretch();
    outer->addLayout(first);
    auto* second = new QHBoxLayout;
    CheckBoxYYZJ = box("CheckBoxYYZJ", "营运资金", false);
    CheckBoxQBZC = box("CheckBoxQBZC", "资产", true);
    second->addWidget(CheckBoxYYZJ);
    second->addWidget(CheckBoxQBZC);
    second->addStretch();
    outer->addLayout(second);
    connect(wwDBDateTimePicker1, &QDateEdit::editingFinished, this, [this] {
        // The edit also reports finished when the focus just leaves it. Comparing with the date
        // last read avoids repeating all the queries for an unchanged day, and m_loaded keeps the
        // signal from loading before FormShow has prepared the companies.
        if (m_loaded && wwDBDateTimePicker1->date() != m_loadedDate) RefreshByDate();
    });

    const auto grid = [this](QWidget* parent, const char* name, TClientDataSet& data) {
        auto* g = new TDBGrid(parent);
        g->setObjectName(QString::fromLatin1(name));
        g->SetReadOnly(true);
        auto* source = new TDataSource(this);
        source->setDataSet(&data);
        g->SetDataSource(source);
        m_sources.push_back(source);
        new TGridColumnAutoFit(g);
        return g;
    };
    auto* split = new QSplitter(Qt::Vertical, ClientArea());
    auto* companies = new QWidget(split);
    auto* companyBox = new QVBoxLayout(companies);
    companyBox->setContentsMargins(0, 0, 0, 0);
    chkIfCheckAll = new QCheckBox(QStringLiteral("全选公司"), companies);
    chkIfCheckAll->setObjectName(QStringLiteral("chkIfCheckAll"));
    connect(chkIfCheckAll, &QCheckBox::clicked, this, [this](bool on) { ChooseAllCompanies(on); });
    companyBox->addWidget(chkIfCheckAll);
    GridCom = grid(companies, "GridCom", datasetMaster);
    GridCom->SetFooterRowCount(1);
    companyBox->addWidget(GridCom);
    // The tick keys replace the whole company choice, because this grid lists every company; the
    // group grids below cannot do that, as the accounts grid may show only a part of its rows.
    m_companySelect = choiceSet(GridCom, [this](const QSet<QString>& keys) {
        m_chosenCompanies = keys;
        showAll();
    });

    auto* groups = new QSplitter(Qt::Horizontal, split);
    // From here on position g means the same group in every array, and Group(g) is cast from it.
    const std::array<TClientDataSet*, 4> data{&DataSetAccount, &balanceMoneyProc2, &StoredProcCHmoney2, &ADODataSetZCSHow};
    const char* const panelNames[] = {"PanelZJ", "PanelWL", "PanelCH", "PanelZC"};
    const char* const gridNames[] = {"GridAccount", "GridWL2", "GridCH2", "GridZCSHow"};
    const char* const detailNames[] = {"", "GridWL", "GridCH", "GridZC"};
    const std::array<TClientDataSet*, 4> details{nullptr, &balanceMoneyProc, &StoredProcCHmoney, &ADODataSetZC};
    const char* const labelNames[] = {"StaticTextAccount", "StaticTextWL", "StaticTextCH", "StaticTextZC"};
    const int widths[] = {270, 250, 250, 250};
    std::array<TDBGrid*, 4> grids{};
    for (int g = 0; g < 4; ++g) {
        auto* panel = new QWidget(groups);
        panel->setObjectName(QString::fromLatin1(panelNames[g]));
        panel->setMinimumWidth(widths[g] / 2);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(2, 2, 2, 2);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(QString::fromUtf8(PanelTitles[g]), panel));
        PanelTotals[size_t(g)] = new QLabel(panel);
        PanelTotals[size_t(g)]->setObjectName(QString::fromLatin1(labelNames[g]));
        head->addWidget(PanelTotals[size_t(g)], 1, Qt::AlignRight);
        column->addLayout(head);
        if (g == Funds) {
            auto* kinds = new QHBoxLayout;
            RadioGroupNav = new QButtonGroup(panel);
            RadioGroupNav->setObjectName(QStringLiteral("RadioGroupNav"));
            int id = 0;
            for (const char* caption : {"全部", "银行", "现金"}) {
                auto* radio = new QRadioButton(QString::fromUtf8(caption), panel);
                radio->setObjectName(QStringLiteral("RadioGroupNav_%1").arg(id));
                // The button ids 0, 1 and 2 are cast straight to Kind, so the order of the
                // captions must match that enumeration.
                RadioGroupNav->addButton(radio, id++);
                kinds->addWidget(radio);
            }
            RadioGroupNav->button(AllAccounts)->setChecked(true);
            connect(RadioGroupNav, &QButtonGroup::idClicked, this, [this](int id) { SetAccountKind(Kind(id)); });
            column->addLayout(kinds);
        }
        grids[size_t(g)] = grid(panel, gridNames[g], *data[size_t(g)]);
        column->addWidget(grids[size_t(g)], 1);
        if (g != Funds) {
            TDBGrid* detail = grid(panel, detailNames[g], *details[size_t(g)]);
            detail->hide();
            column->addWidget(detail);
            (g == Current ? GridWL : g == Stock ? GridCH : GridZC) = detail;
            // The empty callback makes choiceSet turn Checkable off: ticks in the per-company grid
            // only reflect the item choice and cannot be set there.
            m_detailSelects[size_t(g)] = choiceSet(detail, {});
        }
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        ChooseAllButtons[size_t(g)] = new QPushButton(QStringLiteral("全选"), panel);
        ChooseAllButtons[size_t(g)]->setObjectName(QString::fromLatin1(ChooseAllNames[g]));
        ChooseNoneButtons[size_t(g)] = new QPushButton(QStringLiteral("全不选"), panel);
        ChooseNoneButtons[size_t(g)]->setObjectName(QString::fromLatin1(ChooseNoneNames[g]));
        // The hidden button also serves as state: while it is hidden, RefreshByDate takes the
        // group as wholly chosen and ticks newly read items. This start matches the first load,
        // which chooses everything.
        ChooseAllButtons[size_t(g)]->hide();
        connect(ChooseAllButtons[size_t(g)], &QPushButton::clicked, this, [this, g] { SetPanelChoice(Group(g), true); });
        connect(ChooseNoneButtons[size_t(g)], &QPushButton::clicked, this, [this, g] { SetPanelChoice(Group(g), false); });
        buttons->addWidget(ChooseAllButtons[size_t(g)]);
        buttons->addWidget(ChooseNoneButtons[size_t(g)]);
        column->addLayout(buttons);
        Panels[size_t(g)] = panel;
        m_selects[size_t(g)] = choiceSet(grids[size_t(g)], [this, g](const QSet<QString>& keys) {
            // The rows the grid shows take the ticks; the others keep their choice.
            QSet<QString>& choice = choiceOf(Group(g));
            for (const Row& r : rowsOf(Group(g)))
                if (rowShown(Group(g), r)) choice.remove(r.key);
            // With the choice A, B, C and a grid showing A and B, unticking B delivers only A. A
            // and B are removed first, C stays, and A is put back, which leaves A and C.
            choice.unite(keys);
            showAll();
        });
    }
    GridAccount = grids[0];
    GridWL2 = grids[1];
    GridCH2 = grids[2];
    GridZCSHow = grids[3];
    groups->setSizes({270, 250, 250, 330});
    split->setSizes({300, 380});
    outer->addWidget(split, 1);
    // Comes last because it reads the check boxes and shows or hides the panels made above.
    arrangeGroups();
}

// Builds the actions if needed and applies the operator's rights to them. The actions are tagged
// before the rights are set, so the rights work on tagged actions; without a data module or a
// positive ObjectNo neither step is done.
void TAccountManageFrm::SetPope()
{
    TvqStandardForm::SetPope();
    if (!m_actions) build();
    if (!DataModule() || ObjectNo <= 0) return;
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions, {actExportExcel});
    m_actions->setRights(rights());
}

// Prepares the form once: the permitted companies, the switch for suspended accounts, the closing
// date and its limits, then the first load. The m_loaded test makes a later show keep the user's
// choices and figures.
void TAccountManageFrm::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule() || m_loaded) return;
    if (!m_actions) build();
    TvqDM& dm = *DataModule();
    // The companies the operator may see, in their order.
    LoadAllowedComList(dm.LoginInfo.LoginID, CompanyObject, CompanyHandle, &dm);
    auto companies = bills::openRows(dm.DBConn, QStringLiteral("SELECT ComNo, ComNm, ChsCode FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNo"));
    for (companies->First(); !companies->Eof(); companies->Next()) {
        const QString no = companies->Fields(0).AsString().trimmed();
        // IsComInList answers from the list loaded just above, so that call has to come first. The
        // order of the query becomes the order of companies in the grid, the footer loop and the
        // chart title.
        if (IsComInList(no)) m_companies.push_back({no, companies->Fields(1).AsString().trimmed(), companies->Fields(2).AsString().trimmed()});
    }
    // Suspended current accounts exist only where the function is in use.
    m_hangingInUse = IsFunctionInUse(QStringLiteral("94"), &dm.DBConn);
    // The switch is kept in m_hangingInUse because CheckBoxQBClick decides on this box again
    // whenever the current-account group is turned on or off.
    NoHang->setVisible(m_hangingInUse && CheckBoxWL->isChecked());
    // The date is today by the server's clock, not the workstation's, and it must be set before
    // RefreshByDate reads the box.
    wwDBDateTimePicker1->setDate(GetServerDateTime(&dm.DBConn).date());
    // The closing date stays within the dates the operator may see here.
    (new TTimeControl(this))->AttachDatePickers(nullptr, wwDBDateTimePicker1, ObjectNo, 0);
    RefreshByDate();
}

// Reads the four groups for the closing date into a local array and swaps it into m_rows only when
// all are complete, so an exception on the way leaves the former rows in place. Rows are read for
// all companies; the choice of companies is applied later, in memory. A Row holds an id, the
// company, the key that ticks go by, the name and the amount, and for accounts whether it is a
// bank one.
void TAccountManageFrm::RefreshByDate()
{
    if (!DataModule()) return;
    WaitCursor wait;
    TADOConnection& connection = DataModule()->DBConn;
    const QDate day = wwDBDateTimePicker1->date();
    m_loadedDate = day;
    // The query uses "before the next day" so that movements with a time of day are included: for
    // the 31st the limit is midnight at the start of the 1st, and an entry of 17:30 on the 31st
    // still counts.
    const Variant after(DateTime::fromQDate(day.addDays(1)));
    std::array<std::vector<Row>, 4> rows;
    // Accounts: the start balance and every movement up to and including the day, as the account's journal runs it.
    auto accounts = bills::openRows(
        connection,
        QStringLiteral("SELECT A.AccountNo, A.ComNo, A.AccountName, A.BankCashMark, %2, "
                       "S.ReceiveSum, S.PaySum FROM TAC009 A LEFT OUTER JOIN (SELECT AccountNo, SUM(ReceiveSum) AS ReceiveSum, SUM(PaySum) AS PaySum "
                       "FROM vcb00_127_Ex WHERE SquareDt < :After AND %1 GROUP BY AccountNo) S ON S.AccountNo = A.AccountNo ORDER BY A.ComNo, A.AccountNo")
            .arg(funds::singleCountCondition(funds::SingleCount::Books), funds::accountStartBalance(QStringLiteral("A"))),
        {{QStringLiteral("After"), after}});
    for (accounts->First(); !accounts->Eof(); accounts->Next()) {
        // Fields are read by their position in the SELECT: 3 is the bank mark, 4 the start
        // balance, 5 the receipts and 6 the payments. A start of 1000 with 250 received and 400
        // paid gives 850. For accounts the number is both id and key.
        const QString no = accounts->Fields(0).AsString().trimmed();
        rows[Funds].push_back({no, accounts->Fields(1).AsString().trimmed(), no, accounts->Fields(2).AsString(),
                               money(accounts->Fields(4)) + money(accounts->Fields(5)) - money(accounts->Fields(6)), accounts->Fields(3).AsBoolean()});
    }
    // Runs a stored procedure and hands the open result to the caller, who owns it. Parameters are
    // set by name after Prepare, which makes them known, and before Open.
    const auto procedure = [&](const char* name, std::initializer_list<std::pair<const char*, Variant>> values) {
        auto proc = std::make_unique<TADOStoredProc>();
        proc->Prepare(connection, QString::fromLatin1(name));
        for (const auto& [param, value] : values) proc->Parameters().ParamByName(QString::fromLatin1(param)).SetValue(value);
        proc->Open();
        return proc;
    };
    const Variant closing(DateTime::fromQDate(day));
    auto current = procedure("PRO_TCC010;1", {{"@Todate", closing},
                                              {"@TSquareManTypeNo", Variant(NoGLBox->isChecked() ? QStringLiteral("NOGL") : QString())},
                                              {"@NoHang", Variant(NoHang->isChecked() ? 1 : 0)},
                                              {"@IfBalance", Variant(true)}});
    for (current->First(); !current->Eof(); current->Next()) {
        // The item's text is both key and name, since the choice, the fixed item list and the
        // chart match current-account rows by this text.
        const QString item = current->FieldByName(QStringLiteral("typefield")).AsString();
        rows[Current].push_back({current->FieldByName(QStringLiteral("id")).AsString(), current->FieldByName(QStringLiteral("comno")).AsString().trimmed(),
                                 item, item, money(current->FieldByName(QStringLiteral("sum")))});
    }
    auto stock = procedure("CalcuStockCost;1",
                           {{"@UpperDate", closing}, {"@BillStates", Variant(BuildBillStateList(QString::fromLatin1(funds::StockStateBillKinds), 0))}});
    for (stock->First(); !stock->Eof(); stock->Next())
        rows[Stock].push_back({stock->FieldByName(QStringLiteral("id")).AsString(), stock->FieldByName(QStringLiteral("comno")).AsString().trimmed(),
                               stock->FieldByName(QStringLiteral("ItemNo")).AsString(), stock->FieldByName(QStringLiteral("ItemName")).AsString(),
                               money(stock->FieldByName(QStringLiteral("sum")))});
    // This procedure gets the closing day as text, unlike the two above, which take a date value.
    auto assets = procedure("RCD009_03;1", {{"@EndYearMonth", Variant(day.toString(QStringLiteral("yyyy-MM-dd")))}});
    for (assets->First(); !assets->Eof(); assets->Next()) {
        const QString com = assets->FieldByName(QStringLiteral("ComNo")).AsString().trimmed(),
                      type = assets->FieldByName(QStringLiteral("bankRollTypeNo")).AsString().trimmed();
        // The asset type alone repeats from company to company, so the id joins both parts:
        // company 01 and type 05 give "01_05". The key stays the type, and one tick therefore
        // covers that type in all companies.
        rows[Assets].push_back({com + u'_' + type, com, type, assets->FieldByName(QStringLiteral("bankRollTypeName")).AsString(),
                                money(assets->FieldByName(QStringLiteral("CleanValue")))});
    }
    m_rows = std::move(rows);
    // The choices outlive later reads, so changing the date keeps what the user ticked. Only the
    // first load fills them from nothing; afterwards the loop starts at Current, and the ticks of
    // accounts are left exactly as they were.
    if (!m_loaded) {
        // At the first load every account and item counts, and the first company is chosen.
        for (int g = 0; g < 4; ++g)
            for (const Row& r : m_rows[size_t(g)]) m_choice[size_t(g)].insert(r.key);
        // The fixed items are chosen even when no row carries them yet, because fillSummary lists
        // them all as soon as there is one current-account row and they would otherwise appear
        // unticked.
        for (const funds::CurrentAccountItem& item : funds::CurrentAccountItems) m_choice[Current].insert(QString::fromUtf8(item.text));
        if (!m_companies.empty()) m_chosenCompanies.insert(m_companies.front().no);
        m_loaded = true;
    } else {
        // A new item or asset type counts while its whole group is chosen.
        for (int g = Current; g < 4; ++g)
            if (ChooseAllButtons[size_t(g)]->isHidden())
                for (const Row& r : m_rows[size_t(g)]) m_choice[size_t(g)].insert(r.key);
    }
    showAll();
}

// Attaches a tick choice to a grid, keyed by the hidden ID field. With an empty callback the ticks
// are for display only. The callback gets the full set of ticked keys after each change by the
// user, but not while showChoice is setting ticks.
TGridSelect* TAccountManageFrm::choiceSet(TDBGrid* grid, std::function<void(const QSet<QString>&)> changed)
{
    auto* select = new TGridSelect(grid, Mark, QStringLiteral("ID"));
    // Has to be read before the callback is moved into the lambda below; afterwards `changed`
    // could be empty.
    select->Checkable = bool(changed);
    select->OnChange = [this, changed = std::move(changed)](const QStringList& keys) {
        if (m_syncing || !changed) return;
        changed(QSet<QString>(keys.begin(), keys.end()));
    };
    return select;
}

void TAccountManageFrm::showChoice(TGridSelect* select, const QStringList& keys)
{
    if (!select) return;
    // Setting the ticks can report changes like a user's click does. Without the flag the half-set
    // selection would be taken as a new choice, and showAll would be entered again from within
    // itself.
    m_syncing = true;
    select->UnselectAll();
    select->SelectKeys(keys);
    m_syncing = false;
}

bool TAccountManageFrm::rowShown(Group group, const Row& r) const
{
    if (group != Funds) return true;
    // Accounts are listed one by one, so a row needs a chosen company and the right kind: under
    // BankAccounts a cash account is left out, under CashAccounts a bank one. The other groups
    // list items summed over companies, and those are always shown.
    return m_chosenCompanies.contains(r.com) && !((kind() == BankAccounts && !r.bank) || (kind() == CashAccounts && r.bank));
}

// Looks only at the tick. Whether the company is chosen or the row is shown is for the caller to
// test, which lets unchosen companies still have totals in the upper grid.
bool TAccountManageFrm::rowCounts(Group group, const Row& row) const { return m_choice[size_t(group)].contains(row.key); }
const std::vector<TAccountManageFrm::Row>& TAccountManageFrm::rowsOf(Group group) const { return m_rows[size_t(group)]; }
QSet<QString>& TAccountManageFrm::choiceOf(Group group) { return m_choice[size_t(group)]; }

// With no button checked checkedId is -1, which is raised to 0; before build has run there is no
// button group and all accounts apply.
TAccountManageFrm::Kind TAccountManageFrm::kind() const { return RadioGroupNav ? Kind(std::max(0, RadioGroupNav->checkedId())) : AllAccounts; }

// Adds up the ticked rows of one company, whether or not that company is chosen. The account kind
// is not applied here: bank and cash are summed separately beside the full funds, and shownFunds
// picks the one to display.
TAccountManageFrm::Totals TAccountManageFrm::CompanyTotals(const QString& comNo) const
{
    Totals t;
    for (int g = 0; g < 4; ++g)
        for (const Row& r : m_rows[size_t(g)]) {
            if (r.com != comNo || !rowCounts(Group(g), r)) continue;
            switch (g) {
            case Funds:
                t.funds += r.sum;
                (r.bank ? t.bank : t.cash) += r.sum;
                break;
            case Current: t.current += r.sum; break;
            // A stock item that funds::stockItemDeducts names is subtracted: 500 of one item and
            // 80 of a deducting one make 420.
            case Stock: t.stock += funds::stockItemDeducts(r.key) ? -r.sum : r.sum; break;
            case Assets: t.assets += r.sum; break;
            }
        }
    return t;
}

// Sums over m_companies and not over the rows, so amounts of companies the operator may not see
// stay out of the panel totals.
TAccountManageFrm::Totals TAccountManageFrm::ChosenTotals() const
{
    Totals all;
    for (const Company& c : m_companies) {
        if (!m_chosenCompanies.contains(c.no)) continue;
        const Totals t = CompanyTotals(c.no);
        all.funds += t.funds, all.bank += t.bank, all.cash += t.cash, all.current += t.current, all.stock += t.stock, all.assets += t.assets;
    }
    return all;
}

QStringList TAccountManageFrm::ChosenCompanies() const
{
    QStringList out;
    // The choice is an unordered set; walking m_companies gives the result in the order of the
    // grid.
    for (const Company& c : m_companies)
        if (m_chosenCompanies.contains(c.no)) out << c.no;
    return out;
}

// Every change of choice, filter or layout ends here. It refills all grids from m_rows without a
// query, so callers need only change the state first and call this once.
void TAccountManageFrm::showAll()
{
    fillCompanies();
    fillAccounts();
    for (Group g : {Current, Stock, Assets}) {
        fillDetail(g);
        fillSummary(g);
    }
    showPanelTotals();
}

// Rebuilds the company grid with one row for each permitted company, then its visible columns,
// ticks and footer. The current row is remembered by company number, because emptying the dataset
// loses the position.
void TAccountManageFrm::fillCompanies()
{
    const QString at = datasetMaster.IsEmpty() ? QString() : datasetMaster.FieldByName(QStringLiteral("ID")).AsString();
    datasetMaster.DisableControls();
    datasetMaster.EmptyDataSet();
    std::array<Currency, 5> footer{};
    int shownGroups = 0;
    for (bool on : m_shown) shownGroups += on ? 1 : 0;
    for (const Company& c : m_companies) {
        const Totals t = CompanyTotals(c.no);
        const std::array<Currency, 4> values{t.shownFunds(kind()), t.current, t.stock, t.assets};
        Currency sum;
        for (int g = 0; g < 4; ++g) {
            // The row's sum takes in only the groups on display, so it agrees with the visible
            // columns. With 100, 50, 30 and 20 and the assets hidden it is 180.
            if (m_shown[size_t(g)]) sum += values[size_t(g)];
            footer[size_t(g)] += values[size_t(g)];
        }
        footer[4] += sum;
        datasetMaster.AppendRecord({Variant(), Variant(c.no), Variant(c.name), Variant(values[0]), Variant(values[1]),
                                    Variant(values[2]), Variant(values[3]), Variant(sum)});
    }
    for (int g = 0; g < 4; ++g) datasetMaster.FieldByName(QString::fromLatin1(CompanyColumns[g])).SetVisible(m_shown[size_t(g)]);
    // With a single group on display the sum would just repeat that column.
    datasetMaster.FieldByName(QStringLiteral("Sum")).SetVisible(shownGroups >= 2);
    if (!at.isEmpty()) datasetMaster.Locate(QStringLiteral("ID"), Variant(at));
    else datasetMaster.First();
    datasetMaster.EnableControls();
    showChoice(m_companySelect, ChosenCompanies());
    if (!GridCom) return;
    // The columns are rebuilt after the fields' visibility is set, and the footers are written
    // after the rebuild, since they are looked up among the rebuilt columns.
    GridCom->Columns().RebuildFromFields(datasetMaster);
    // The footer sums every company, chosen or not.
    const auto foot = [this](const QString& field, const QString& text) {
        if (TColumn* c = GridCom->Columns().FindColumnByField(field)) {
            c->SetFooterValueType(fvtStaticText);
            c->SetFooterText(text);
        }
    };
    foot(QStringLiteral("ComNm"), GetPhrase(7322));
    for (int g = 0; g < 4; ++g) foot(QString::fromLatin1(CompanyColumns[g]), amountText(footer[size_t(g)]));
    foot(QStringLiteral("Sum"), amountText(footer[4]));
}

// Lists the accounts of the chosen companies and the selected kind. An unticked account stays in
// the list with its balance and is only left out of the totals, so it can be ticked again.
void TAccountManageFrm::fillAccounts()
{
    DataSetAccount.DisableControls();
    DataSetAccount.EmptyDataSet();
    QStringList ticked;
    for (const Row& r : m_rows[Funds]) {
        if (!rowShown(Funds, r)) continue;
        DataSetAccount.AppendRecord({Variant(), Variant(r.key), Variant(r.com), Variant(r.name), Variant(r.sum)});
        // The ticks are collected while filling and set after the controls are enabled again, when
        // the grid can show the new rows.
        if (rowCounts(Funds, r)) ticked << r.key;
    }
    DataSetAccount.First();
    DataSetAccount.EnableControls();
    showChoice(m_selects[Funds], ticked);
}

// Fills the item grid of a group with one row per key. The amounts are listed as read: a deducting
// stock item appears with its plain amount, and only the totals subtract it, so items of 500 and
// 80 can stand under a total of 420.
void TAccountManageFrm::fillSummary(Group group)
{
    TClientDataSet& summary = group == Current ? balanceMoneyProc2 : group == Stock ? StoredProcCHmoney2 : ADODataSetZCSHow;
    summary.DisableControls();
    summary.EmptyDataSet();
    // Keys in first-appearance order (the six current-account items always, while there are entries), summed over the chosen companies.
    std::vector<std::pair<QString, QString>> keys;
    std::map<QString, Currency> sums;
    if (group == Current && !m_rows[Current].empty())
        for (const funds::CurrentAccountItem& item : funds::CurrentAccountItems) keys.emplace_back(QString::fromUtf8(item.text), QString::fromUtf8(item.text));
    for (const Row& r : m_rows[size_t(group)]) {
        // Keys are collected from all rows but amounts only from chosen companies. An item held by
        // unchosen companies alone therefore stays in the list with 0, and the list does not
        // change its rows as companies are ticked.
        if (std::none_of(keys.begin(), keys.end(), [&](const auto& k) { return k.first == r.key; })) keys.emplace_back(r.key, r.name);
        if (m_chosenCompanies.contains(r.com)) sums[r.key] += r.sum;
    }
    QStringList ticked;
    for (const auto& [key, name] : keys) {
        summary.AppendRecord({Variant(), Variant(key), Variant(name), Variant(sums[key])});
        if (m_choice[size_t(group)].contains(key)) ticked << key;
    }
    summary.First();
    summary.EnableControls();
    showChoice(m_selects[size_t(group)], ticked);
}

// Fills the grid with one row per company and item, for chosen companies only. The tick is decided
// by the item key but set by the row id, because the same key occurs once for each company here.
void TAccountManageFrm::fillDetail(Group group)
{
    TClientDataSet& detail = group == Current ? balanceMoneyProc : group == Stock ? StoredProcCHmoney : ADODataSetZC;
    detail.DisableControls();
    detail.EmptyDataSet();
    QStringList ticked;
    for (const Row& r : m_rows[size_t(group)]) {
        if (!m_chosenCompanies.contains(r.com)) continue;
        // The current-account table has no item number field, so its record is one value shorter
        // than those of the other two groups.
        if (group == Current) detail.AppendRecord({Variant(), Variant(r.id), Variant(r.com), Variant(r.name), Variant(r.sum)});
        else detail.AppendRecord({Variant(), Variant(r.id), Variant(r.com), Variant(r.key), Variant(r.name), Variant(r.sum)});
        if (rowCounts(group, r)) ticked << r.id;
    }
    detail.First();
    detail.EnableControls();
    showChoice(m_detailSelects[size_t(group)], ticked);
}

// Writes the totals of the chosen companies above the panels. The figures of hidden panels are
// kept up to date too, so showing a panel needs no extra step.
void TAccountManageFrm::showPanelTotals()
{
    const Totals t = ChosenTotals();
    const std::array<Currency, 4> totals{t.shownFunds(kind()), t.current, t.stock, t.assets};
    for (int g = 0; g < 4; ++g) PanelTotals[size_t(g)]->setText(QString::fromUtf8(PanelPrefixes[g]) + amountText(totals[size_t(g)]));
}

void TAccountManageFrm::ToggleCompany(const QString& comNo)
{
    // QSet::remove tells whether the key was there, so one line takes it out or, when it was
    // missing, puts it in. ToggleAccount and ToggleItem work the same way.
    if (!m_chosenCompanies.remove(comNo)) m_chosenCompanies.insert(comNo);
    showAll();
}

void TAccountManageFrm::ChooseAllCompanies(bool on)
{
    m_chosenCompanies.clear();
    if (on)
        for (const Company& c : m_companies) m_chosenCompanies.insert(c.no);
    // Keeps the box in step when the method is called from elsewhere; setChecked sends no clicked
    // signal, so it does not come back here.
    if (chkIfCheckAll) chkIfCheckAll->setChecked(on);
    showAll();
}

void TAccountManageFrm::ToggleAccount(const QString& accountNo)
{
    if (!choiceOf(Funds).remove(accountNo)) choiceOf(Funds).insert(accountNo);
    showAll();
}

// The key is the item's text for current accounts and its number for stock and assets, as
// RefreshByDate stores it, and the change holds for all companies at once.
void TAccountManageFrm::ToggleItem(Group group, const QString& key)
{
    if (!choiceOf(group).remove(key)) choiceOf(group).insert(key);
    showAll();
}

// Ticks or unticks the rows on display and leaves the others alone: with the bank kind selected,
// cash accounts keep their choice. The two buttons swap so that the one offered is the opposite of
// the last action, and RefreshByDate reads that state.
void TAccountManageFrm::SetPanelChoice(Group group, bool on)
{
    // The rows the panel shows: the chosen companies' accounts of the kind, or every item.
    for (const Row& r : rowsOf(group)) {
        if (!rowShown(group, r)) continue;
        if (on) choiceOf(group).insert(r.key);
        else choiceOf(group).remove(r.key);
    }
    ChooseAllButtons[size_t(group)]->setVisible(!on);
    ChooseNoneButtons[size_t(group)]->setVisible(on);
    showAll();
}

void TAccountManageFrm::SetAccountKind(Kind kind)
{
    // Needed for calls that do not come from a click. Checking a button in code does not emit
    // idClicked, so the method is not entered a second time.
    if (RadioGroupNav->checkedId() != kind) RadioGroupNav->button(kind)->setChecked(true);
    showAll();
}

// Keeps the check boxes consistent after one is clicked, then applies the layout. CheckBoxYYZJ and
// CheckBoxQBZC exclude each other: turning the first on checks funds, current accounts and stock,
// unchecks and hides the assets box and turns the second off; turning it off brings the assets
// back. A click on a group box that leaves no visible group checked turns the groups on again.
void TAccountManageFrm::CheckBoxQBClick(QCheckBox* sender)
{
    {
        // The blockers hold back the signals of the boxes while they are set, and the inner braces
        // release them before the layout and the grids are updated.
        const QSignalBlocker b1(CheckBoxZJ), b2(CheckBoxWL), b3(CheckBoxCH), b4(CheckBoxZC), b5(CheckBoxQB), b6(CheckBoxYYZJ), b7(CheckBoxQBZC);
        const std::array<QCheckBox*, 4> groups{CheckBoxZJ, CheckBoxWL, CheckBoxCH, CheckBoxZC};
        const auto setGroups = [&](bool assets) {
            // All four are checked first and the assets box is then corrected, so switching
            // between the two modes also brings back a group the user had turned off.
            for (QCheckBox* g : groups) g->setChecked(true);
            CheckBoxZC->setChecked(assets);
            CheckBoxZC->setVisible(assets);
        };
        if (sender == CheckBoxYYZJ) {
            setGroups(!CheckBoxYYZJ->isChecked());
            CheckBoxQB->setChecked(false);
            CheckBoxQBZC->setChecked(!CheckBoxYYZJ->isChecked());
        } else if (sender == CheckBoxQBZC) {
            setGroups(CheckBoxQBZC->isChecked());
            CheckBoxYYZJ->setChecked(!CheckBoxQBZC->isChecked());
        } else if (sender == CheckBoxQB) {
            setGroups(true);
            CheckBoxQB->setChecked(false);
        } else if (std::none_of(groups.begin(), groups.end(), [](QCheckBox* g) { return g->isVisible() ? g->isChecked() : false; })) {
            // Nothing left to show: every group again.
            for (QCheckBox* g : groups)
                if (!g->isHidden()) g->setChecked(true);
            CheckBoxQB->setChecked(false);
        }
        // A hidden box must not stay checked, or the assets would look chosen while their panel is
        // off.
        if (CheckBoxZC->isHidden()) CheckBoxZC->setChecked(false);
        NoGLBox->setVisible(CheckBoxWL->isChecked());
        NoHang->setVisible(CheckBoxWL->isChecked() && m_hangingInUse);
    }
    arrangeGroups();
    showAll();
}

// Works out from the check boxes which groups are on display and stores that in m_shown for the
// company grid and the chart. The test uses isHidden and not isVisible because build calls this
// before the window is shown, when isVisible is false for every box. The assets also need their
// own box unhidden and CheckBoxYYZJ off.
void TAccountManageFrm::arrangeGroups()
{
    const std::array<QCheckBox*, 4> boxes{CheckBoxZJ, CheckBoxWL, CheckBoxCH, CheckBoxZC};
    std::array<bool, 4> shown{};
    for (int g = 0; g < 4; ++g)
        shown[size_t(g)] = !(!boxes[size_t(g)]->isHidden() && !CheckBoxQB->isChecked() && !boxes[size_t(g)]->isChecked()) &&
                           !(g == Assets && (CheckBoxYYZJ->isChecked() || boxes[size_t(g)]->isHidden()));
    // The flag gathers all changes since the last chart: once false it stays so until ShowChart
    // resets it, even when the user has switched a group off and on again in between.
    m_layoutUnchanged = m_layoutUnchanged && shown == m_lastShown;
    m_lastShown = shown;
    m_shown = shown;
    for (int g = 0; g < 4; ++g) Panels[size_t(g)]->setVisible(shown[size_t(g)]);
}

// Translates what is on display into the trend dialog's terms: the groups shown, the two
// current-account options, and for each group the ticked rows of the chosen companies. Each row
// becomes the company, a tab and the key, with one row per line.
TrendChoice TAccountManageFrm::BuildTrendChoice() const
{
    TrendChoice c;
    c.accounts = m_shown[Funds], c.currentAccounts = m_shown[Current], c.stock = m_shown[Stock], c.assets = m_shown[Assets];
    c.noRelated = NoGLBox->isChecked();
    c.noSuspended = NoHang->isChecked();
    const auto lines = [this](Group group) {
        QStringList out;
        for (const Row& r : m_rows[size_t(group)]) {
            if (!m_chosenCompanies.contains(r.com) || !rowShown(group, r) || !rowCounts(group, r)) continue;
            QString key = r.key;
            // A current-account item by its number, as the server names it.
            if (group == Current)
                for (const funds::CurrentAccountItem& item : funds::CurrentAccountItems)
                    if (r.key == QString::fromUtf8(item.text)) key = QString::number(item.number);
            out << r.com + u'\t' + key;
        }
        // Sorting gives the same choice the same text whatever order the rows were read in, which
        // ShowChart relies on when it compares the texts.
        out.sort();
        return out.join(u'\n');
    };
    c.accountChoice = lines(Funds);
    c.currentChoice = lines(Current);
    c.items = lines(Stock);
    c.assetChoice = lines(Assets);
    return c;
}

// Opens the trend dialog for the current choice and returns its result, or mrCancel without a data
// module. The dialog is made at the first call and kept, so it is told to read again only when
// something it depends on here has changed.
int TAccountManageFrm::ShowChart()
{
    if (!DataModule()) return mrCancel;
    QStringList names;
    for (const Company& c : m_companies)
        if (m_chosenCompanies.contains(c.no)) names << (c.code.isEmpty() ? c.name : c.code);
    const QString companies = names.join(QStringLiteral("、"));
    bool fresh = false;
    if (!m_trend) {
        m_trend = std::make_unique<TAccountTrendDlg>(*DataModule(), this);
        m_trend->PanelTop->hide();
        // The hook runs once, right after the dialog is made, and not on later openings.
        if (prepareTrend) prepareTrend(*m_trend);
        fresh = true;
    }
    const TrendChoice choice = BuildTrendChoice();
    // This is a reference to the dialog's own choice, so the comparison below has to be finished
    // before the new choice is assigned; afterwards both sides would be equal.
    const TrendChoice& held = m_trend->Choice;
    const bool changed = fresh || !m_layoutUnchanged || held.items != choice.items || held.accountChoice != choice.accountChoice ||
                         held.currentChoice != choice.currentChoice || held.assetChoice != choice.assetChoice ||
                         held.noRelated != choice.noRelated || held.noSuspended != choice.noSuspended;
    m_trend->Choice = choice;
    m_trend->SetTitle(companies + GetPhrase(7321));
    m_trend->LabelCom->setText(companies);
    const QDate closing = wwDBDateTimePicker1->date();
    m_trend->ToDateTime1->setDate(closing);
    // The chart starts twelve months before the closing date. The day of the month is kept where
    // it exists: the 29th of February goes back to the 28th.
    m_trend->FromDateTime1->setDate(closing.addMonths(-12));
    // A refresh still outstanding in the dialog is kept, even when this call finds no change of
    // its own.
    m_trend->RefreshNeeded = m_trend->RefreshNeeded || changed;
    m_layoutUnchanged = true;
    return m_trend->ShowTrend();
}

void TAccountManageFrm::exportGrid()
{
    if (!DataModule()) return;
    // Exports the company grid alone. The suggested name is the window title followed by the
    // server's date, two digits each for year, month and day.
    ExportGridWithSaveDlg(*GridCom, windowTitle() + GetServerDateTime(&DataModule()->DBConn).toString(QStringLiteral("yyMMdd")));
}

} // namespace orvia::modules::cash
