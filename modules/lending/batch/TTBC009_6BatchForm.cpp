/*
 * Shows what a borrowing company owes per product and prepares a sale, a return or a receipt from
 * the ticked rows. Choosing a borrower reloads the debts and rebuilds the overview table, with one
 * column per depot and per lender; the depot, lender and stock choices then only hide columns and
 * filter rows. The prepare methods check the choices, open a hidden bill form through billForm,
 * fill its master and lines from the debts and hand it to showBill. A saved bill comes back as an
 * event that reloads everything, which also clears the ticks and choices.
 */
#include "modules/lending/batch/TTBC009_6BatchForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/forms/sheet/GridExport.h"
#include "modules/lending/linked/TTBC003_3Form.h"
#include "modules/lending/linked/TTBC009_6Form.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace orvia::modules::lending {

namespace {

// A column's field name is one of these prefixes followed by the depot's or lender's code.
// loadOverview creates the names, and showColumns and acceptRow build them again to find the
// fields.
const QString StockPrefix = QStringLiteral("TEB_CKCOL");
const QString OwedPrefix = QStringLiteral("TEB_ComCOL");
const QString LendOutKind = QStringLiteral("TBC009_5");
// Limits the tick-all box; rows ticked one by one are not counted against it.
constexpr int MaxChosen = 200;

// The labels of the condition panel per tab (0 unchanged), whether the lending company shows, and the tab's action.
struct TabLayout {
    int labels[3];
    bool lender;
    int action; // 0 none, 1 sale, 2 return, 3 receipt
};
// Indexed by tab position, so the rows must stay in the order in which the constructor adds the
// tabs. The 0 in the last row belongs to the lender label, which that tab hides.
constexpr TabLayout Tabs[] = {{{8088, 8089, 8090}, true, 0},
                              {{8091, 8092, 8093}, true, 1},
                              {{8094, 8095, 8090}, true, 2},
                              {{8091, 0, 8093}, false, 3}};

Variant rounded(double v) { return Variant(Currency::fromDouble(v).rounded(2)); }

// A line's amounts from its quantity and price: the tax taken out of the amount at the line's rate.
void fillAmounts(TDataSet& lines, double num, const Variant& price)
{
    lines.FieldByName(QStringLiteral("Price")).SetValue(price);
    lines.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
    // With 2 units at 5.00 and a rate of 0.13 the amount is 10.00, the untaxed part 10 / 1.13 =
    // 8.85 and the tax 1.15. Taking the tax as the difference makes the two rounded parts add up
    // to the amount again. The rate is a fraction, not a percentage, and a null rate or price
    // counts as 0.
    const double sum = Currency::fromDouble(num * price.toDoubleOr(0.0)).rounded(2).toDouble();
    const double rate = lines.FieldByName(QStringLiteral("Taxrate")).Value().toDoubleOr(0.0);
    const double untaxed = Currency::fromDouble(sum / (1 + rate)).rounded(2).toDouble();
    lines.FieldByName(QStringLiteral("TxSum")).SetValue(rounded(sum));
    lines.FieldByName(QStringLiteral("UnTxSum")).SetValue(rounded(untaxed));
    lines.FieldByName(QStringLiteral("Tax")).SetValue(rounded(sum - untaxed));
}

// Fields without a control on the form are passed over.
void disable(TvqBaseInputForm& form, std::initializer_list<const char*> fields)
{
    for (const char* f : fields)
        if (QWidget* control = form.MasterControl(QString::fromLatin1(f))) control->setEnabled(false);
}

} // namespace

// The overview starts as an empty, inactive set, so methods that test Active() work before the
// first load.
TTBC009_6BatchForm::TTBC009_6BatchForm(QWidget* parent) : TvqDialog(parent), m_overview(std::make_unique<TDataSet>())
{
    setObjectName(QStringLiteral("TBC009_6BatchForm"));
    setWindowTitle(QStringLiteral("批量处理"));
    SetModalSize(QPoint(900, 560));
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = new QGridLayout;
    column->addLayout(conditions);
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(ClientArea());
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(160);
        return c;
    };
    BorrowCom = combo("BorrowCom");
    LendCom = combo("LendCom");
    Depot = combo("Depot");
    CKStaGroup = combo("CKStaGroup");
    // The positions matter: acceptRow reads 0 as no restriction, 1 as in stock and 2 as out of
    // stock.
    CKStaGroup->addItems({QStringLiteral("全部"), QStringLiteral("有库存"), QStringLiteral("无库存")});
    const QString captions[3] = {QStringLiteral("借入公司："), QStringLiteral("借出公司："), QStringLiteral("还出仓库：")};
    QComboBox* combos[3] = {BorrowCom, LendCom, Depot};
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(captions[i], ClientArea());
        conditions->addWidget(m_labels[i], 0, 2 * i);
        conditions->addWidget(combos[i], 0, 2 * i + 1);
    }
    m_stockLabel = new QLabel(QStringLiteral("仓库库存:"), ClientArea());
    conditions->addWidget(m_stockLabel, 0, 6);
    conditions->addWidget(CKStaGroup, 0, 7);
    TabControl1 = new QTabBar(ClientArea());
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // These positions index the Tabs table.
    for (const char* tab : {"关联借出查询", "关联销货", "关联借出还入", "进货"}) TabControl1->addTab(QString::fromUtf8(tab));
    column->addWidget(TabControl1);
    auto* listBar = new QHBoxLayout;
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    LabelCount = new QLabel(ClientArea());
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    listBar->addWidget(IfCheckAll);
    listBar->addStretch();
    listBar->addWidget(LabelCount);
    column->addLayout(listBar);
    m_source = new TDataSource(this);
    BatchDBGridEh = new TDBGrid(ClientArea());
    BatchDBGridEh->setObjectName(QStringLiteral("BatchDBGridEh"));
    BatchDBGridEh->SetReadOnly(true);
    BatchDBGridEh->SetDataSource(m_source);
    column->addWidget(BatchDBGridEh, 1);

    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    actInput = AddActionButton(*actions, QStringLiteral("actInput"), QStringLiteral("进货"), QStringLiteral("进货"), [this] { prepareReceipt(); });
    actReturn = AddActionButton(*actions, QStringLiteral("actReturn"), QStringLiteral("关联借出还入"), QStringLiteral("关联借出还入"),
                                [this] { prepareReturn(); });
    actSale = AddActionButton(*actions, QStringLiteral("actSale"), QStringLiteral("关联销货"), QStringLiteral("关联销货"), [this] { prepareSale(); });
    AddActionButton(*actions, QStringLiteral("ActExport"), QStringLiteral("导出"), QStringLiteral("导出"), [this] { exportGrid(); });
    btnCancel()->setText(QStringLiteral("关闭"));

    // Only a new borrower needs the database. The depot, lender and stock choices work on rows
    // already loaded, so they keep the ticks.
    connect(BorrowCom, &QComboBox::currentIndexChanged, this, [this] { RefreshAfterSave(); });
    connect(Depot, &QComboBox::currentIndexChanged, this, [this] {
        showColumns();
        applyStockFilter();
    });
    connect(LendCom, &QComboBox::currentIndexChanged, this, [this] {
        showColumns();
        applyStockFilter();
    });
    connect(CKStaGroup, &QComboBox::currentIndexChanged, this, [this] { applyStockFilter(); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int index) { ApplyTab(index); });
    // Uses clicked and not toggled, because the handler sets the box itself and setChecked does
    // not emit clicked.
    connect(IfCheckAll, &QCheckBox::clicked, this, [this] { checkAllClicked(); });
}

// The tick helper and the data source both refer to the overview, so they let go of it before the
// members are destroyed; the source is a child object and outlives them.
TTBC009_6BatchForm::~TTBC009_6BatchForm()
{
    m_choice.reset();
    m_source->setDataSet(nullptr);
}

TvqQueryInputForm* TTBC009_6BatchForm::SaleForm() const { return qobject_cast<TvqQueryInputForm*>(m_sale.get()); }
TvqQueryInputForm* TTBC009_6BatchForm::ReturnForm() const { return qobject_cast<TvqQueryInputForm*>(m_return.get()); }
TvqQueryInputForm* TTBC009_6BatchForm::ReceiptForm() const { return qobject_cast<TvqQueryInputForm*>(m_receipt.get()); }

void TTBC009_6BatchForm::FormCreate()
{
    TvqDialog::FormCreate();
    TvqDM* dm = DataModule();
    {
        // Adding the first item to an empty combo box selects it, which would start a load while
        // the list is still being filled.
        const QSignalBlocker quiet(BorrowCom);
        BorrowCom->clear();
        if (dm) {
            auto companies = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 ORDER BY ComCode, ComNo"));
            for (companies->First(); !companies->Eof(); companies->Next())
                BorrowCom->addItem(companies->Fields(1).AsString().trimmed(), companies->Fields(0).AsString().trimmed());
        }
        // Leaves nothing selected, so that the first FormShow makes a real change to index 0 and
        // loads through the signal.
        BorrowCom->setCurrentIndex(-1);
    }
    ApplyTab(0);
}

void TTBC009_6BatchForm::FormShow()
{
    TvqDialog::FormShow();
    ApplyDialogSize();
    // Every show starts from the first borrowing company.
    if (BorrowCom->count() > 0) {
        // Setting the index it already has emits no signal, so a window shown again on the first
        // company has to be reloaded directly.
        if (BorrowCom->currentIndex() == 0) RefreshAfterSave();
        else BorrowCom->setCurrentIndex(0);
    }
}

bool TTBC009_6BatchForm::event(QEvent* e)
{
    // billForm registers this window as a listener of each bill form, and a save announced from
    // there makes the debts and stock shown here out of date.
    if (e->type() == TBillSavedEvent::EventType) {
        RefreshAfterSave();
        return true;
    }
    return TvqDialog::event(e);
}

void TTBC009_6BatchForm::ApplyTab(int index)
{
    // The clamp covers the -1 a tab bar reports when it has no current tab. Changing the tab swaps
    // labels and buttons only; the rows, filters and ticks stay.
    const TabLayout& tab = Tabs[std::clamp(index, 0, 3)];
    for (int i = 0; i < 3; ++i)
        if (tab.labels[i] && DataModule()) m_labels[i]->setText(GetPhrase(tab.labels[i]));
    m_labels[1]->setVisible(tab.lender);
    LendCom->setVisible(tab.lender);
    actSale->setVisible(tab.action == 1);
    actReturn->setVisible(tab.action == 2);
    actInput->setVisible(tab.action == 3);
}

QString TTBC009_6BatchForm::chosen(const QComboBox* combo) const { return combo->currentData().toString().trimmed(); }

void TTBC009_6BatchForm::showBill(TvqQueryInputForm& form)
{
    // A caller that sets runBillForm takes over showing the prepared bill, and the dialog is then
    // not opened here.
    if (runBillForm) {
        runBillForm(form);
        return;
    }
    form.UseInputDialogOnly();
    form.ShowCurrentInDialog();
}

void TTBC009_6BatchForm::RefreshAfterSave()
{
    if (!DataModule()) return;
    WaitCursor wait;
    {
        // While the combos are refilled, the debts already name the new depots and lenders but the
        // overview still has the old columns. A signal now would make showColumns look for fields
        // that do not exist yet.
        const QSignalBlocker a(CKStaGroup), b(Depot), c(LendCom);
        CKStaGroup->setCurrentIndex(0);
        m_debts.Load(DataModule()->DBConn, chosen(BorrowCom));
        Depot->clear();
        // The blank first entry, like the one for all lenders below, carries an empty code, which
        // the filters read as no choice.
        Depot->addItem(QString(), QString());
        for (const TCodeName& d : m_debts.Depots()) Depot->addItem(d.name, d.code);
        LendCom->clear();
        LendCom->addItem(QStringLiteral("<全  部>"), QString());
        for (const TCodeName& l : m_debts.Lenders()) LendCom->addItem(l.name, l.code);
    }
    // The order counts: the columns must exist before showColumns looks them up, and the filter
    // and count need the new rows.
    loadOverview();
    showColumns();
    applyStockFilter();
    m_allChosen = false;
    IfCheckAll->setChecked(false);
}

void TTBC009_6BatchForm::loadOverview()
{
    // The tick helper, the source and the filter connection all hold on to the old set, so they
    // are released before it is closed and replaced.
    m_choice.reset();
    m_source->setDataSet(nullptr);
    m_filterLink.reset();
    m_overview->Close();
    m_overview = std::make_unique<TDataSet>();
    TDataSet& o = *m_overview;
    o.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    o.CreateField(QStringLiteral("PrdWithinNo"), ftString, 20).SetVisible(false);
    o.CreateField(QStringLiteral("PrdNm"), ftString, 200).SetDisplayLabel(GetPhrase(9024));
    // The columns depend on the borrower's depots and the lenders, so the set is built anew on
    // each load. Its fields have to be complete before CreateDataSet.
    for (const TCodeName& d : m_debts.Depots()) o.CreateField(StockPrefix + d.code, ftFloat).SetDisplayLabel(d.name);
    for (const TCodeName& l : m_debts.Lenders()) o.CreateField(OwedPrefix + l.code, ftFloat).SetDisplayLabel(QStringLiteral("欠") + l.name);
    o.CreateDataSet();
    // The fields are found once: the rows are many, their columns few. Quantities of 0 stay empty.
    TField& productField = o.FieldByName(QStringLiteral("PrdWithinNo"));
    TField& nameField = o.FieldByName(QStringLiteral("PrdNm"));
    std::vector<std::pair<TField*, QString>> stockFields, owedFields;
    for (const TCodeName& d : m_debts.Depots()) stockFields.push_back({&o.FieldByName(StockPrefix + d.code), d.code});
    for (const TCodeName& l : m_debts.Lenders()) owedFields.push_back({&o.FieldByName(OwedPrefix + l.code), l.code});
    const auto put = [](TField& field, double v) { field.SetValue(v == 0 ? Variant::null() : Variant(v)); };
    for (const QString& product : m_debts.Products()) {
        o.Append();
        productField.SetValue(product);
        nameField.SetValue(m_debts.ProductName(product));
        for (const auto& [field, depot] : stockFields) put(*field, m_debts.Stock(product, depot));
        for (const auto& [field, lender] : owedFields) put(*field, m_debts.Owed(product, lender));
        o.Post();
    }
    o.First();
    // Connected after the rows are in, so filling them never runs the filter; applyStockFilter
    // decides whether it is switched on.
    m_filterLink.emplace(o.OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = acceptRow(row); }));
    m_source->setDataSet(&o);
    // Ticks are keyed by product number, which is unique here because the debts list each product
    // once.
    m_choice = std::make_unique<TGridSelect>(BatchDBGridEh, QStringLiteral("Mark"), QStringLiteral("PrdWithinNo"));
    m_choice->Checkable = true;
}

void TTBC009_6BatchForm::showColumns()
{
    const QString depot = chosen(Depot), lender = chosen(LendCom);
    // With no depot chosen every stock column shows, otherwise just that depot's; the lender
    // columns below follow the same rule.
    for (const TCodeName& d : m_debts.Depots())
        m_overview->FieldByName(StockPrefix + d.code).SetVisible(depot.isEmpty() || d.code == depot);
    for (const TCodeName& l : m_debts.Lenders())
        m_overview->FieldByName(OwedPrefix + l.code).SetVisible(lender.isEmpty() || l.code == lender);
    // The stock condition refers to one depot, so it is offered only when one is chosen.
    m_stockLabel->setVisible(!depot.isEmpty());
    CKStaGroup->setVisible(!depot.isEmpty());
}

bool TTBC009_6BatchForm::acceptRow(TDataSet& row) const
{
    const QString depot = chosen(Depot), lender = chosen(LendCom);
    // Quantities of 0 were stored as null, and reading null as 0 drops the products this lender is
    // not owed.
    if (!lender.isEmpty() && row.FieldByName(OwedPrefix + lender).Value().toDoubleOr(0.0) <= 0) return false;
    if (depot.isEmpty() || CKStaGroup->currentIndex() == 0) return true;
    const double stock = row.FieldByName(StockPrefix + depot).Value().toDoubleOr(0.0);
    // "有库存": some in the depot; "无库存": none, less than none, or never any.
    return CKStaGroup->currentIndex() == 1 ? stock > 0 : stock <= 0;
}

void TTBC009_6BatchForm::applyStockFilter()
{
    if (!m_overview->Active()) return;
    // Switching the filter off first has the rows judged again by the new choices even when it was
    // already on.
    m_overview->SetFiltered(false);
    // A depot alone hides columns but no rows; it filters only together with a stock condition.
    const bool filtering = !chosen(LendCom).isEmpty() || (!chosen(Depot).isEmpty() && CKStaGroup->currentIndex() > 0);
    m_overview->SetFiltered(filtering);
    showCount();
}

void TTBC009_6BatchForm::showCount()
{
    LabelCount->setText(QStringLiteral("记录数:%1").arg(m_overview->Active() ? m_overview->RecordCount() : 0));
}

void TTBC009_6BatchForm::checkAllClicked()
{
    if (!m_choice) return;
    // The click has already flipped the box, so the flag and not the box tells whether everything
    // was ticked before. Each branch then sets the box to match the result.
    if (m_allChosen) {
        m_choice->UnselectAll();
        m_allChosen = false;
        IfCheckAll->setChecked(false);
        return;
    }
    // Exactly 200 rows are still ticked; 201 bring the message and leave the box empty.
    if (m_overview->RecordCount() <= MaxChosen) {
        m_choice->SelectAll();
        m_allChosen = true;
        IfCheckAll->setChecked(true);
        return;
    }
    MessageBox(this, GetPhrase(8097), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    IfCheckAll->setChecked(false);
}

void TTBC009_6BatchForm::exportGrid()
{
    // Takes the server's time when there is a connection and the local business clock otherwise.
    // The milliseconds in the proposed name keep exports made shortly after one another apart.
    const DateTime now = DataModule() ? GetServerDateTime(&DataModule()->DBConn) : BusinessClock::now();
    ExportGridWithSaveDlg(*BatchDBGridEh, windowTitle() + now.toQDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
}

QStringList TTBC009_6BatchForm::tickedProducts() const
{
    QStringList out;
    if (!m_choice) return out;
    // In the order of the list.
    TDataSet rows;
    // Walks a clone so that the grid's current row does not move.
    rows.Clone(*m_overview);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const Variant key = rows.FieldByName(QStringLiteral("PrdWithinNo")).Value(); m_choice->IsSelected(key)) out << key.toString();
    return out;
}

// Returns its condition so that callers can chain the checks with ||: the first missing choice
// shows its message and the later ones are not tested.
bool TTBC009_6BatchForm::require(bool given, int phrase)
{
    if (!given) MessageBox(this, GetPhrase(phrase), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return given;
}

TvqQueryInputForm* TTBC009_6BatchForm::billForm(std::unique_ptr<QWidget>& keep, const QMetaObject* formClass, const QString& code)
{
    // Replaces, and so destroys, the form kept from the last bill of this kind. The window owns
    // the new one, and the returned pointer is valid until the next call for the same slot.
    keep.reset(CreateObjectForm(formClass, code, ShowHidden));
    auto* form = qobject_cast<TvqQueryInputForm*>(keep.get());
    if (!form) return nullptr;
    // The input dialog alone shows: the form itself lies off screen.
    form->move(-1000, form->y());
    form->resize(0, 0);
    TAction* append = form->Action(QStringLiteral("actAppendButton"));
    // A form that has no visible append action cannot start a bill, so the user is told and the
    // caller gets null and stops.
    if (!append || !append->isVisible()) {
        ShowMessage(GetPhrase(2030));
        return nullptr;
    }
    form->AddListenerForm(QStringLiteral("FBatchForm"), this);
    return form;
}

void TTBC009_6BatchForm::prepareSale()
{
    const QString borrower = chosen(BorrowCom), depot = chosen(Depot), lender = chosen(LendCom);
    if (!require(!borrower.isEmpty(), 8098) || !require(!depot.isEmpty(), 8099) || !require(!lender.isEmpty(), 8100)) return;
    // The ticks are read before the bill form opens, and a sale without any is refused.
    const QStringList products = tickedProducts();
    if (!require(!products.isEmpty(), 8101)) return;
    WaitCursor wait;
    auto* form = qobject_cast<TTBC003_3Form*>(billForm(m_sale, &TTBC003_3Form::staticMetaObject, QStringLiteral("TBC003_3")));
    // Stops when the form is of another class or could not be made, or when its append action does
    // not succeed; nothing has been written into it by then.
    if (!form || !form->Action(QStringLiteral("actAppend"))->Execute()) return;
    TDataSet& master = form->datasetMaster;
    // The header names the lender as the selling company and the borrower as the other party, with
    // the chosen depot as the one taking the goods in.
    master.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(LendOutKind);
    master.FieldByName(QStringLiteral("ComNo")).SetValue(lender);
    master.FieldByName(QStringLiteral("CAUnitNo")).SetValue(borrower);
    master.FieldByName(QStringLiteral("InDepotNo")).SetValue(depot);
    TDataSet& lines = form->datasetDetail;
    // The sale takes exactly the open lines: what each still owes, at its own price.
    for (const QString& product : products)
        for (const TOwedLine& owed : m_debts.OpenLines(lender, product)) {
            // One sale line per open lend-out line, even for the same product, because the source
            // bill number and row mark below tie each to the line it settles. The depot's stock
            // plays no part here: 6 open units are sold whatever it holds.
            lines.Append();
            lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(owed.product);
            lines.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(LendOutKind);
            lines.FieldByName(QStringLiteral("ShiftToBN")).SetValue(owed.billNo);
            lines.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(owed.rowMark);
            fillAmounts(lines, owed.open, owed.price);
            lines.Post();
        }
    lines.First();
    form->RefreshTotals();
    // Comes after the lines and totals are filled in, since the lines are to be changed no
    // further.
    form->LockPreparedLines();
    showBill(*form);
}

void TTBC009_6BatchForm::prepareReturn()
{
    const QString borrower = chosen(BorrowCom), depot = chosen(Depot), lender = chosen(LendCom);
    if (!require(!borrower.isEmpty(), 8102) || !require(!depot.isEmpty(), 8103) || !require(!lender.isEmpty(), 8104)) return;
    const QStringList products = tickedProducts();
    if (!require(!products.isEmpty(), 8101)) return;
    WaitCursor wait;
    auto* form = qobject_cast<TTBC009_6Form*>(billForm(m_return, &TTBC009_6Form::staticMetaObject, QStringLiteral("TBC009_6")));
    if (!form || !form->AppendPrepared()) return;
    TDataSet& master = form->datasetMaster;
    master.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(LendOutKind);
    master.FieldByName(QStringLiteral("ComNo")).SetValue(lender);
    master.FieldByName(QStringLiteral("CAUnitNo")).SetValue(borrower);
    master.FieldByName(QStringLiteral("InDepotNo")).SetValue(depot);
    TDataSet& lines = form->datasetDetail;
    // As much as the depot holds, the lend-out lines taken in the order of their bills.
    for (const auto& [owed, num] : m_debts.ReturnLines(lender, depot, products)) {
        // A product can give several lines or none. With 8 in the depot against open lines of 5
        // and 6, two lines of 5 and 3 are appended, each pointing to its own lend-out.
        lines.Append();
        lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(owed.product);
        lines.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(LendOutKind);
        lines.FieldByName(QStringLiteral("ShiftToBN")).SetValue(owed.billNo);
        lines.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(owed.rowMark);
        fillAmounts(lines, num, owed.price);
        // The cost follows the returned part, not the whole open line: 3 units lent at a unit cost
        // of 5 carry 15.00.
        lines.FieldByName(QStringLiteral("BlnCost")).SetValue(rounded(owed.unitCost * num));
        lines.Post();
    }
    form->LockPrepared();
    // The prepared lines were worked out for exactly these three choices, so another company or
    // depot would no longer fit them.
    disable(*form, {"ComNo", "CAUnitNo", "InDepotNo"});
    showBill(*form);
}

void TTBC009_6BatchForm::prepareReceipt()
{
    const QString borrower = chosen(BorrowCom), depot = chosen(Depot);
    // No lender is required, since the receipt has to cover the debts to all of them; a lender
    // still chosen on another tab narrows the rows that can be seen and ticked, but not the
    // quantities.
    if (!require(!borrower.isEmpty(), 8098) || !require(!depot.isEmpty(), 8099)) return;
    const QStringList products = tickedProducts();
    if (!require(!products.isEmpty(), 8101)) return;
    WaitCursor wait;
    auto* form = billForm(m_receipt, &stock_receipts::TTBC001Form::staticMetaObject, QStringLiteral("TBC001"));
    if (!form || !form->Action(QStringLiteral("actAppend"))->Execute()) return;
    TDataSet& master = form->datasetMaster;
    master.FieldByName(QStringLiteral("ComNo")).SetValue(borrower);
    master.FieldByName(QStringLiteral("DepotNo")).SetValue(depot);
    // The quantities hold for this company and depot only, so both are fixed before the user sees
    // the bill.
    disable(*form, {"ComNo", "DepotNo"});
    TDataSet& lines = form->datasetDetail;
    // What the depot lacks to give back all that is owed; the supplier and prices are the user's.
    for (const auto& [product, lacking] : m_debts.Shortfalls(depot, products)) {
        // With 12 owed in all and 8 in the depot the line asks for 4. Ticked products the depot
        // can already cover get no line, so the bill may open without any.
        lines.Append();
        lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(product);
        lines.FieldByName(QStringLiteral("Num")).SetValue(Variant(lacking));
        // Price and amount start at an explicit zero and not at null until the user enters them.
        lines.FieldByName(QStringLiteral("Price")).SetValue(rounded(0));
        lines.FieldByName(QStringLiteral("TxSum")).SetValue(rounded(0));
        lines.Post();
    }
    lines.First();
    showBill(*form);
}

} // namespace orvia::modules::lending
