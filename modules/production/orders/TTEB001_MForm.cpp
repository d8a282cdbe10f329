/*
 * Shows what a set of production orders or scheduling bills of one company needs of each material,
 * what is issued, what is in stock and what is short, and turns ticked shortages into a purchase
 * requisition. SetBills comes first and fixes bills, kind, company and conditions, but reads no
 * materials; Refresh then rebuilds the columns of Materials and fills its rows. Page, state and
 * flag choices work on the rows in memory through accepts and refilter, while a change of bill,
 * counted depots or supplying company reads again. Code that sets the lookups and bill boxes
 * itself does so under m_quiet, so that their handlers stay out of the way.
 */
#include "modules/production/orders/TTEB001_MForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/query/TQueryDefault.h"
#include "platform/db/sql/SqlLiteral.h"
#include "modules/production/common/ListParameters.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QFormLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// A company lookup that always names a company: Backspace and Delete do not empty it.
class TKeepsItsValue : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning true ends the key press here, so the lookup does not receive it; other
            // keys pass on as usual.
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TTEB001_MForm::TTEB001_MForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB001_MForm"));
    setWindowTitle(QStringLiteral("物料浏览窗"));
    LabelCaption()->setText(QStringLiteral("物料浏览窗"));
    // Mark is created once as a calculated field. shapeMaterials rebuilds the field definitions
    // around it and still looks it up by name afterwards.
    Materials.CreateField(field("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    // The state and flag choices narrow the rows read, in memory.
    Materials.OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = accept && accepts(row); });
    Materials.SetFiltered(true);
    // The tab bar and the supplier panel do not exist yet, which is why shapeMaterials and
    // showColumns test for them. The dataset holds no rows at this point, so the filter has
    // nothing to ask the state buttons about, which are created further down.
    shapeMaterials({}, {});
    m_source.setDataSet(&Materials);

    auto* box = new QVBoxLayout(ClientArea());
    TabControl1 = new QTabBar(ClientArea());
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // The order of the captions gives the page indexes that SetPage compares with RequisitionPage,
    // RelatedPage and the others, so a caption must not be moved on its own.
    for (const char* page : {"物料查看", "关联公司物料查看", "缺料关联借入", "缺料关联销售", "缺料请购"}) TabControl1->addTab(QString::fromUtf8(page));
    // The lend-out and sale hand-overs are not offered: their bills are not installed.
    for (int page : {BorrowPage, SalePage}) TabControl1->setTabVisible(page, false);
    box->addWidget(TabControl1);
    auto* conditions = new QFormLayout;
    // The production company and its counted depots, whose values are the operator's remembered defaults.
    Paneldepot = new QWidget(ClientArea());
    Paneldepot->setObjectName(QStringLiteral("Paneldepot"));
    auto* depotRow = new QHBoxLayout(Paneldepot);
    depotRow->setContentsMargins(0, 0, 0, 0);
    PrdCom = new TvqLookUpComboBox2(Paneldepot);
    PrdCom->setObjectName(QStringLiteral("PrdCom"));
    PrdCom->setDispatchCode(field("TAF022"));
    // The company follows from the chosen bills in SetBills, so the user cannot change it here.
    PrdCom->setEnabled(false);
    m_depots = new TvqLookUpComboBox2(Paneldepot);
    m_depots->setObjectName(QStringLiteral("Depot"));
    m_depots->setDispatchCode(field("TAF062"));
    m_depots->setDisplayNullText(TvqLookUpComboBox2::AllText);
    depotRow->addWidget(new QLabel(QStringLiteral("公司:"), Paneldepot));
    depotRow->addWidget(PrdCom, 1);
    depotRow->addWidget(new QLabel(QStringLiteral("仓库:"), Paneldepot));
    depotRow->addWidget(m_depots, 1);
    conditions->addRow(Paneldepot);
    // The stock is summed over the chosen depots in the query, so a change has to read again;
    // hiding columns would not be enough.
    connect(m_depots, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_quiet) return;
        nameDepots();
        Refresh();
    });
    // One of the bills, or all of them.
    const auto billChoice = [this, conditions](const char* name, const char* caption, QWidget*& row) {
        // The row widget is handed back through the reference, so that SetBills can show or hide
        // caption and box together.
        row = new QWidget(ClientArea());
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* combo = new QComboBox(row);
        combo->setObjectName(QLatin1String(name));
        line->addWidget(new QLabel(QString::fromUtf8(caption), row));
        line->addWidget(combo, 1);
        conditions->addRow(row);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (m_quiet) return;
            // The ticks are kept by material number. Without this, a material ticked under one
            // bill would still be ticked under the next one that also needs it.
            m_ticks->UnselectAll();
            Refresh();
        });
        return combo;
    };
    SCDD = billChoice("SCDD", "生产订单:", m_orderRow);
    PCD = billChoice("PCD", "排产单: ", m_scheduleRow);
    m_scheduleRow->setVisible(false);
    // The supplying company, on the related company's page.
    m_supplier = new QWidget(ClientArea());
    auto* supplierRow = new QHBoxLayout(m_supplier);
    supplierRow->setContentsMargins(0, 0, 0, 0);
    SerCom = new TvqLookUpComboBox2(m_supplier);
    SerCom->setObjectName(QStringLiteral("SerCom"));
    SerCom->setDispatchCode(field("TAF022"));
    // The filter object has its lookup as parent and is deleted with it.
    for (TvqLookUpComboBox2* company : {PrdCom, SerCom}) company->installEventFilter(new TKeepsItsValue(company));
    SerDepot = new TvqLookUpComboBox2(m_supplier);
    SerDepot->setObjectName(QStringLiteral("SerDepot"));
    SerDepot->setDispatchCode(field("TAF062"));
    SerDepot->setDisplayNullText(TvqLookUpComboBox2::AllText);
    CKState = new QCheckBox(QStringLiteral("仅显示存在库存物料"), m_supplier);
    CKState->setObjectName(QStringLiteral("CKState"));
    CKState->setToolTip(QStringLiteral("勾选后仅显示供料仓库存在库存的物料"));
    supplierRow->addWidget(new QLabel(QStringLiteral("供料公司:"), m_supplier));
    supplierRow->addWidget(SerCom, 1);
    supplierRow->addWidget(new QLabel(QStringLiteral("供料仓库:"), m_supplier));
    supplierRow->addWidget(SerDepot, 1);
    supplierRow->addWidget(CKState);
    m_supplier->setVisible(false);
    conditions->addRow(m_supplier);
    connect(SerCom, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_quiet) return;
        {
            // The depot belongs to the former supplier, so it is emptied. This happens under
            // m_quiet, or its own handler would refilter the old rows just before Refresh replaces
            // them.
            const QScopedValueRollback<bool> quiet(m_quiet, true);
            SerDepot->SetValue(QString());
        }
        Refresh();
    });
    // Stock was read for the supplier's depots together, one column per depot, so another choice
    // here shows or hides columns and filters without a query. showColumns goes first because
    // accepts looks at the visible columns.
    connect(SerDepot, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_quiet) return;
        m_ticks->UnselectAll();
        showColumns();
        refilter();
    });
    connect(CKState, &QCheckBox::toggled, this, [this] { refilter(); });
    CGState = new QCheckBox(QStringLiteral("是否显示采购物料状态"), ClientArea());
    CGState->setObjectName(QStringLiteral("CGState"));
    conditions->addRow(CGState);
    connect(CGState, &QCheckBox::toggled, this, [this] { showColumns(); });
    auto* states = new QHBoxLayout;
    AllRows = new QRadioButton(QStringLiteral("全部"), ClientArea());
    ShortRows = new QRadioButton(QStringLiteral("缺料"), ClientArea());
    EnoughRows = new QRadioButton(QStringLiteral("足料"), ClientArea());
    AllRows->setChecked(true);
    for (QRadioButton* state : {AllRows, ShortRows, EnoughRows}) {
        states->addWidget(state);
        // Switching from one button to another toggles both. Acting on the one that turns on gives
        // one refilter per change.
        connect(state, &QRadioButton::toggled, this, [this](bool on) {
            if (on) refilter();
        });
    }
    conditions->addRow(QStringLiteral("物料状态:"), states);
    m_flags = new QWidget(ClientArea());
    auto* flagRows = new QFormLayout(m_flags);
    flagRows->setContentsMargins(0, 0, 0, 0);
    const auto flagGroup = [this, flagRows](const char* caption, const char* with, const char* without, QRadioButton*& all, QRadioButton*& yes,
                                            QRadioButton*& no) {
        auto* row = new QHBoxLayout;
        // Radio buttons exclude each other among the children of one parent. A widget per group
        // keeps the bought choice and the made choice independent; in a common parent, picking one
        // would clear the other.
        auto* group = new QWidget(m_flags);
        group->setLayout(row);
        all = new QRadioButton(QStringLiteral("全部"), group);
        yes = new QRadioButton(QString::fromUtf8(with), group);
        no = new QRadioButton(QString::fromUtf8(without), group);
        all->setChecked(true);
        for (QRadioButton* choice : {all, yes, no}) {
            row->addWidget(choice);
            connect(choice, &QRadioButton::toggled, this, [this](bool on) {
                if (on) refilter();
            });
        }
        flagRows->addRow(QString::fromUtf8(caption), group);
    };
    flagGroup("外购状态:", "外购", "非外购", BoughtAll, Bought, NotBought);
    flagGroup("自制状态:", "自制", "非自制", MadeAll, Made, NotMade);
    m_flags->setVisible(false);
    conditions->addRow(m_flags);
    box->addLayout(conditions);
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    IfCheckAll->setVisible(false);
    box->addWidget(IfCheckAll);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("MDBGridEh"));
    m_grid->SetDataSource(&m_source);
    m_grid->SetReadOnly(true);
    box->addWidget(m_grid);
    // The ticks go by PrdNo and not by row position, so ActByExecute can match them with rows from
    // another cursor.
    m_ticks = std::make_unique<TGridSelect>(m_grid, field("Mark"), field("PrdNo"));
    connect(IfCheckAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_ticks->SelectAll();
        else m_ticks->UnselectAll();
    });
    // Connected this late on purpose of order: adding the first tab already changed the current
    // index, at a time when m_ticks and the grid that SetPage relies on did not exist.
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int page) { SetPage(page); });
    // With a panel that has another kind of layout the two labels are not made, which is why
    // refilter and nameDepots test their pointers.
    if (auto* buttons = qobject_cast<QHBoxLayout*>(panButton()->layout())) {
        RecordCount = new QLabel(panButton());
        RecordCount->setObjectName(QStringLiteral("LabRecordCount"));
        DepotNames = new QLabel(QStringLiteral("仓库:"), panButton());
        DepotNames->setObjectName(QStringLiteral("LabDepots"));
        buttons->insertWidget(0, RecordCount);
        buttons->insertWidget(1, DepotNames);
        buttons->insertStretch(2);
    }
    connect(AddButton(QStringLiteral("btnRefresh"), QStringLiteral("刷新")), &QPushButton::clicked, this, [this] { Refresh(); });
    // "导出": the rows as shown, to a file named after the window and the server's time.
    connect(AddButton(QStringLiteral("btnExport"), QStringLiteral("导出")), &QPushButton::clicked, this, [this] {
        const DateTime now = GetServerDateTime(&DataModule()->DBConn);
        ExportGridWithSaveDlg(*m_grid, windowTitle() + now.toQDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    });
    bybotton = AddButton(QStringLiteral("bybotton"), QStringLiteral("关联请购处理"));
    bybotton->setVisible(false);
    connect(bybotton, &QPushButton::clicked, this, [this] { ActByExecute(); });
}

TTEB001_MForm::~TTEB001_MForm() = default;

// The requisition page keeps to the short materials and lets them be ticked; the view page shows every row.
void TTEB001_MForm::SetPage(int page)
{
    // When the page is not the current one, the tab bar is switched and this call ends; the bar's
    // signal then calls SetPage again with the index in place. A call from code and a click thus
    // take the same path.
    if (TabControl1->currentIndex() != page) {
        TabControl1->setCurrentIndex(page);
        return;
    }
    const bool requisition = page == RequisitionPage;
    m_ticks->UnselectAll();
    m_ticks->Checkable = requisition;
    IfCheckAll->setChecked(false);
    IfCheckAll->setVisible(requisition);
    Materials.FieldByName(field("Mark")).SetVisible(requisition);
    bybotton->setVisible(requisition);
    // The bought and made choices count on the requisition page while the function switch is in
    // use. With m_flagFilters false, accepts passes over those buttons, whatever they show.
    m_flagFilters = requisition && IsFunctionInUse(QStringLiteral("105"), &DataModule()->DBConn);
    m_flags->setVisible(m_flagFilters);
    m_supplier->setVisible(page == RelatedPage || page == BorrowPage || page == SalePage);
    // Disabling stops the user, not the code: the next line still sets the state, short on the
    // requisition page and all rows on the other pages.
    for (QRadioButton* choice : {AllRows, ShortRows, EnoughRows}) choice->setEnabled(!requisition);
    (requisition ? ShortRows : AllRows)->setChecked(true);
    // The columns are settled before the filter, because accepts counts stock in visible depot
    // columns. The refilter is needed even though the state buttons start one themselves: a button
    // that was already checked sends no signal, and one that changed filtered before the columns
    // were right.
    showColumns();
    refilter();
}

// Rebuilds the empty dataset with the fixed columns and one column for each depot and state passed
// in. Closing it drops the old rows, so Refresh calls this before it appends. m_depotColumns and
// m_stateColumns keep the order of the arguments, which lets the captions below be matched by
// index.
void TTEB001_MForm::shapeMaterials(const std::vector<std::pair<QString, QString>>& depots, const std::vector<std::pair<QString, QString>>& states)
{
    Materials.Close();
    Materials.FieldDefs().Clear();
    Materials.FieldDefs().Add(field("PrdNo"), ftWideString, 20);
    Materials.FieldDefs().Add(field("PrdNm"), ftWideString, 200);
    for (const char* quantity : {"TolDdNum", "DepotNum", "LeadNum", "UnLeadNum", "TolUnEnough"}) Materials.FieldDefs().Add(field(quantity), ftBCD);
    for (const char* flag : {"OutsourcingMark", "HomemadeMark"}) Materials.FieldDefs().Add(field(flag), ftInteger);
    m_depotColumns.clear();
    m_stateColumns.clear();
    for (const auto& [depot, name] : depots) {
        m_depotColumns.push_back(DepotColumn(depot));
        Materials.FieldDefs().Add(m_depotColumns.back(), ftBCD);
    }
    for (const auto& [state, name] : states) {
        m_stateColumns.push_back(StateColumn(state));
        Materials.FieldDefs().Add(m_stateColumns.back(), ftBCD);
    }
    Materials.CreateDataSet();
    const std::pair<const char*, const char*> captions[] = {{"PrdNo", "物料编号"},  {"PrdNm", "物料名称"},   {"TolDdNum", "需求数量"},
                                                            {"DepotNum", "库存数量"}, {"LeadNum", "已领数量"}, {"UnLeadNum", "未领数量"},
                                                            {"TolUnEnough", "缺料数量"}};
    for (const auto& [name, label] : captions) Materials.FieldByName(field(name)).SetDisplayLabel(QString::fromUtf8(label));
    for (size_t i = 0; i < depots.size(); ++i) Materials.FieldByName(m_depotColumns[i]).SetDisplayLabel(depots[i].second);
    for (size_t i = 0; i < states.size(); ++i) Materials.FieldByName(m_stateColumns[i]).SetDisplayLabel(states[i].second);
    // This also reaches the depot and state columns, since they have the same type; a quantity of
    // 2.5 is shown as 2.5000.
    for (int i = 0; i < Materials.FieldCount(); ++i)
        if (Materials.Fields(i).DataType() == ftBCD) Materials.Fields(i).SetDisplayFormat(QStringLiteral("#0.0000"));
    // Hidden but needed: accepts reads both flags for the bought and made choices.
    for (const char* flag : {"OutsourcingMark", "HomemadeMark"}) Materials.FieldByName(field(flag)).SetVisible(false);
    Materials.FieldByName(field("Mark")).SetVisible(TabControl1 && TabControl1->currentIndex() == RequisitionPage);
    showColumns();
}

// A supplying depot's column shows on the related company's page, only the chosen depot's when one is chosen;
// the purchase states' columns show when asked for.
void TTEB001_MForm::showColumns()
{
    // The constructor shapes the dataset before the supplier panel exists, and there is nothing to
    // show or hide until then.
    if (!Materials.Active() || !m_supplier) return;
    // isHidden tells whether the panel itself was hidden by SetPage. isVisible would also be false
    // while the whole window has not been shown yet, and the depot columns would be lost on a page
    // prepared beforehand.
    const bool related = !m_supplier->isHidden();
    const QString chosen = SerDepot->Value().trimmed();
    for (const QString& column : m_depotColumns)
        Materials.FieldByName(column).SetVisible(related && (chosen.isEmpty() || column == DepotColumn(chosen)));
    for (const QString& column : m_stateColumns) Materials.FieldByName(column).SetVisible(CGState->isChecked());
}

void TTEB001_MForm::FormClose(TCloseAction& action)
{
    TvqDialog::FormClose(action);
    // The production company and its counted depots are the operator's defaults for the next showing.
    if (!DataModule()) return;
    // Stored under the object name, the same key that SetBills reads back. The company is saved
    // together with the depots, so that SetBills can tell whether the remembered depots belong to
    // the company at hand.
    TQueryDefault defaults(DataModule()->DBConn);
    defaults.SetFormName(objectName());
    defaults.SaveDefaults(Paneldepot);
}

bool TTEB001_MForm::accepts(TDataSet& row) const
{
    const Currency shortage = QuantityOf(row.FieldByName(field("TolUnEnough")));
    // A shortage is stored as a negative number: -5 counts as short and 0 as enough.
    if ((ShortRows->isChecked() && shortage >= Currency()) || (EnoughRows->isChecked() && shortage < Currency())) return false;
    // Only the materials a shown supplying depot holds.
    if (!m_supplier->isHidden() && CKState->isChecked()) {
        const bool held = std::any_of(m_depotColumns.begin(), m_depotColumns.end(), [&row](const QString& column) {
            const TField& stock = row.FieldByName(column);
            // Hidden columns are passed over, so choosing one supplying depot narrows this test to
            // that depot. A null cell means that no stock figure was read for the material there.
            return stock.Visible() && !stock.IsNull() && QuantityOf(stock) > Currency();
        });
        if (!held) return false;
    }
    // The flag buttons keep their state when the panel is hidden, so m_flagFilters decides whether
    // they count.
    if (!m_flagFilters) return true;
    const auto flagged = [&row](const char* name) { return row.FieldByName(field(name)).AsInteger() == 1; };
    if ((Bought->isChecked() && !flagged("OutsourcingMark")) || (NotBought->isChecked() && flagged("OutsourcingMark"))) return false;
    return !((Made->isChecked() && !flagged("HomemadeMark")) || (NotMade->isChecked() && flagged("HomemadeMark")));
}

void TTEB001_MForm::refilter()
{
    // The filter depends on buttons and boxes that the dataset does not watch. Switching it off
    // and on makes it judge the rows again; the cursor, the ticks and the count are brought up to
    // date after that.
    Materials.SetFiltered(false);
    Materials.SetFiltered(true);
    Materials.First();
    m_ticks->DropMissingKeys();
    m_ticks->RefreshChecks();
    if (RecordCount) RecordCount->setText(QStringLiteral("记录数:%1").arg(Materials.RecordCount()));
}

// Narrows the list given to SetBills to the bill picked in the box of the current kind. The entry
// for all bills carries -1, and a box without a current entry gives an empty text; both mean the
// whole list.
QStringList TTEB001_MForm::shownBills() const
{
    const QComboBox* bills = m_kind == Orders ? SCDD : PCD;
    const QString chosen = bills->currentData().toString();
    return chosen.isEmpty() || chosen == u"-1" ? m_bills : QStringList{chosen};
}

void TTEB001_MForm::nameDepots()
{
    if (!DepotNames) return;
    QStringList names;
    // The control value is a list parted by commas, so a choice of D1,D2 reads two names and joins
    // them with a plus sign. With no choice the label keeps its bare caption, which stands for all
    // depots of the company.
    if (const QString chosen = TQueryConditionBuilder::ControlValue(*m_depots); !chosen.isEmpty()) {
        bills::SqlArgs args;
        // ListParameters supplies the placeholders for the IN list and puts their values into
        // args, so it has to run before args goes to the query.
        const QString in = ListParameters(chosen.split(u',', Qt::SkipEmptyParts), "D", args);
        auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DepotName FROM TAF062 WHERE DepotNo IN (%1) ORDER BY DepotNo").arg(in), args);
        for (rows->First(); !rows->Eof(); rows->Next()) names << rows->Fields(0).AsString().trimmed();
    }
    DepotNames->setText(QStringLiteral("仓库:") + names.join(u'+'));
}

// Opens a new requisition for m_company and adds one line per ticked material that is short.
// Returns the form, or null when nothing is ticked, the bill class is not there, the user has no
// append action or the form does not enter its append state.
TvqBaseInputForm* TTEB001_MForm::ActByExecute()
{
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return nullptr;
    };
    QStringList ticked;
    m_ticks->GetSelectedList(ticked);
    if (ticked.isEmpty()) return refuse(QStringLiteral("请先勾选需要处理的缺料物料！"));
    const TBillClassEntry* entry = FindBillClassEntry(u"TBA010");
    QObject* made = entry ? entry->formClass->newInstance() : nullptr;
    // From here the form is owned, so the early returns below destroy it. An object of another
    // class leaves the pointer null and is deleted by hand; deleting a null pointer does no harm
    // when no entry was found.
    std::unique_ptr<TvqBaseInputForm> form(qobject_cast<TvqBaseInputForm*>(made));
    if (!form) {
        delete made;
        return refuse(QStringLiteral("请购单没有安装，不能请购。"));
    }
    form->setDataModule(DataModule());
    form->Initialize();
    TAction* append = form->Action(QStringLiteral("actAppend"));
    // A missing or invisible append action is taken as a missing right, and the user is told so.
    if (!append || !append->isVisible()) return refuse(QStringLiteral("您没有新增请购单的权限！"));
    append->Execute();
    // Execute gives no result, so the form's state shows whether the append went through. No
    // message is added here when it did not.
    if (form->GetFormState() != FormStates::Append) return nullptr;
    TDataSet& head = form->datasetMaster;
    // The header has to be in an editing state before the company is written; a record already
    // being inserted is left as it is.
    if (head.State() == dsBrowse) head.Edit();
    head.FieldByName(field("ComNo")).SetValue(m_company);
    // Locked, because the units and shortages filled in below were worked out for this company.
    if (auto* company = form->findChild<QWidget*>(QStringLiteral("ComNoCmB"))) company->setEnabled(false);
    // The unit of each material as the production company keeps it.
    bills::SqlArgs args{{field("Com"), Variant(m_company)}};
    const QString in = ListParameters(ticked, "P", args);
    auto units = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT PrdWithinNo, MainMeasUnitNo FROM VAF068_2 WHERE ComNo = :Com AND PrdWithinNo IN (%1)").arg(in), args);
    QHash<QString, Variant> unitOf;
    for (units->First(); !units->Eof(); units->Next()) unitOf.insert(units->Fields(0).AsString().trimmed(), units->Fields(1).Value());
    TDataSet rows;
    // The loop runs on a clone, so the grid's own cursor does not move while the lines are filled.
    rows.Clone(Materials);
    TDataSet& lines = form->datasetDetail;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString material = rows.FieldByName(field("PrdNo")).AsString().trimmed();
        const Currency shortage = QuantityOf(rows.FieldByName(field("TolUnEnough")));
        // Tick and shortage are both tested here, so the loop does not depend on what the grid's
        // filter lets through.
        if (!m_ticks->IsSelected(Variant(material)) || shortage >= Currency()) continue;
        lines.Append();
        lines.FieldByName(field("PrdWithinNo")).SetValue(material);
        // The unit is written when the requisition has such a field, has not filled it in itself
        // after the material was set, and the company has a unit on record for the material.
        if (TField* unit = lines.FindField(field("MainMeasUnitNo")); unit && unit->IsNull() && unitOf.contains(material))
            unit->SetValue(unitOf.value(material));
        // The shortage is negative and is turned round: -35 becomes a requested quantity of 35.
        lines.FieldByName(field("Num")).SetValue(Variant(Currency() - shortage));
        lines.Post();
    }
    if (TField* num = lines.FindField(field("Num"))) num->SetDisplayFormat(QStringLiteral("#0.0000"));
    // The window keeps the form through m_requisition, so the caller gets a plain pointer that it
    // must not delete.
    m_requisition = std::move(form);
    if (showRequisition) showRequisition(*m_requisition);
    else m_requisition->show();
    return m_requisition.get();
}

// Gives zero when the stock covers the open need and the missing quantity as a negative number
// otherwise. Stock 30 against 50 open gives -20, and stock 80 gives 0. A negative stock counts as
// none, so -5 against 10 gives -10 and not -15. An open need below zero, from issuing more than
// needed, gives 0.
Currency TTEB001_MForm::Shortage(Currency stock, Currency open) { return std::min(Currency(), std::max(stock, Currency()) - open); }

// Returns an empty text on success and the refusal to show otherwise. The company is cleared first
// and set after the checks, so a Refresh that follows a refusal shows an empty list instead of the
// former company's rows.
QString TTEB001_MForm::SetBills(const QStringList& billNos, int sourceKind)
{
    m_bills = billNos;
    m_kind = sourceKind;
    m_company.clear();
    if (billNos.isEmpty()) return QStringLiteral("请选择单据！");
    bills::SqlArgs args;
    const QString in = ListParameters(billNos, "B", args);
    // A scheduling bill with a null or empty company takes that of its order: NULLIF turns the
    // empty text into null and COALESCE then moves on to the order's value.
    const QString sql = sourceKind == Orders
                            ? QStringLiteral("SELECT DISTINCT ComNo FROM TEB001 WHERE BlNo IN (%1)").arg(in)
                            : QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(S.ComNo, ''), O.ComNo) FROM TEB003 S LEFT OUTER JOIN TEB001 O ON "
                                             "O.BlNo = S.ShiftToBlNo WHERE S.BlNo IN (%1)")
                                  .arg(in);
    auto companies = bills::openRows(DataModule()->DBConn, sql, args);
    // No row at all is refused as well, for instance when none of the bills is found.
    if (companies->RecordCount() != 1) return QStringLiteral("所选单据不属于同一个公司，不能一起处理！");
    m_company = companies->Fields(0).AsString().trimmed();
    // Holds to the end of the function, so none of the lookup and box changes below starts a
    // Refresh.
    const QScopedValueRollback<bool> quiet(m_quiet, true);
    // The remembered depots count again while the production company is the remembered one.
    TQueryDefault defaults(DataModule()->DBConn);
    defaults.SetFormName(objectName());
    // Both are emptied before the defaults are applied. If nothing was remembered, the company
    // stays empty, differs from m_company, and the depots stay empty too.
    PrdCom->SetValue(QString());
    m_depots->SetValue(QString());
    defaults.ApplyDefaults(Paneldepot);
    // If company C1 was remembered with two depots and the bills belong to C2, the depots are
    // dropped and all depots of C2 count.
    if (PrdCom->Value().trimmed() != m_company) m_depots->SetValue(QString());
    PrdCom->SetValue(m_company);
    m_depots->setFilter(QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(m_company));
    m_depots->setFiltered(true);
    chooseSupplier();
    nameDepots();
    QComboBox* choice = sourceKind == Orders ? SCDD : PCD;
    choice->clear();
    choice->addItem(QStringLiteral("全部"), QStringLiteral("-1"));
    // The number is shown in capitals, but the entry's data keeps the bill number as given, apart
    // from outer blanks, because shownBills hands it to the queries.
    for (const QString& bill : billNos) choice->addItem(bill.trimmed().toUpper(), bill.trimmed());
    choice->setCurrentIndex(0);
    m_orderRow->setVisible(sourceKind == Orders);
    m_scheduleRow->setVisible(sourceKind != Orders);
    // The handlers of these two boxes do not look at m_quiet, but they work on columns and rows in
    // memory and run no query.
    CGState->setChecked(false);
    CKState->setChecked(false);
    return {};
}

// The first other company supplies until the user picks one.
void TTEB001_MForm::chooseSupplier()
{
    SerCom->setFilter(QStringLiteral("ComNo <> ") + sql::quotedLiteral(m_company));
    SerCom->setFiltered(true);
    auto first = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo <> :Com AND StopUseState = 1 ORDER BY ComCode"),
                                 {{field("Com"), Variant(m_company)}});
    // SetBills calls this with m_quiet set, so neither value starts a read. With no other company
    // in use the supplier stays empty and Refresh makes no depot columns.
    SerCom->SetValue(first->Eof() ? QString() : first->Fields(0).AsString().trimmed());
    SerDepot->SetValue(QString());
}

// Reads everything anew in a fixed order: first the columns, then the quantities for them, then
// needs, stock and issues, and last the rows that join these by material number. The numbers are
// trimmed on all sides, since the lookups compare them as text.
void TTEB001_MForm::Refresh()
{
    if (m_company.isEmpty()) {
        shapeMaterials({}, {});
        refilter();
        return;
    }
    TADOConnection& conn = DataModule()->DBConn;
    // A column per depot of the supplying company and per purchase-order state, each captioned with its name.
    const QString supplier = SerCom->Value().trimmed();
    // The depot lookup follows the supplier, so it offers depots of the company whose columns are
    // built next.
    SerDepot->setFilter(QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(supplier));
    SerDepot->setFiltered(true);
    const auto pairs = [&conn](const QString& sql, const bills::SqlArgs& args) {
        std::vector<std::pair<QString, QString>> out;
        auto rows = bills::openRows(conn, sql, args);
        for (rows->First(); !rows->Eof(); rows->Next()) out.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
        return out;
    };
    const auto depots = supplier.isEmpty() ? std::vector<std::pair<QString, QString>>{}
                                           : pairs(QStringLiteral("SELECT DepotNo, DepotName FROM TAF062 WHERE AscrpComNo = :Com ORDER BY DepotNo"),
                                                   {{field("Com"), Variant(supplier)}});
    const auto states = pairs(QStringLiteral("SELECT OrderStateNo, OrderStateName FROM TAF110 ORDER BY OrderStateNo"), {});
    // Has to come before the rows are appended, because it closes the dataset and recreates it
    // empty with the new columns.
    shapeMaterials(depots, states);
    // material -> column -> quantity, for the two kinds of column.
    QHash<QString, QHash<QString, Currency>> extra;
    // The column function turns a depot or state number into the column's name, so one routine
    // serves both kinds. A null number is skipped; it occurs for purchase lines whose order has no
    // current state, since that join is a left one.
    const auto gather = [&conn, &extra](const QString& sql, const bills::SqlArgs& args, QString (*column)(const QString&)) {
        auto rows = bills::openRows(conn, sql, args);
        for (rows->First(); !rows->Eof(); rows->Next())
            if (!rows->Fields(1).IsNull())
                extra[rows->Fields(0).AsString().trimmed()][column(rows->Fields(1).AsString().trimmed())] = QuantityOf(rows->Fields(2));
    };
    if (!depots.empty())
        gather(QStringLiteral("SELECT PrdWithinNo, DepotNo, SUM(COALESCE(SepDepotStNum, 0)) FROM TBC017 WHERE ComNo = :Com GROUP BY PrdWithinNo, DepotNo"),
               {{field("Com"), Variant(supplier)}}, &DepotColumn);
    if (!states.empty())
        gather(QStringLiteral("SELECT L.PrdWithinNo, S.OrderStateNo, SUM(L.Num) FROM TBA002 L LEFT OUTER JOIN TBA008 S ON S.BlNo = L.BlNo AND "
                              "S.NowStateMark = 1 WHERE L.BlKindNo = 'TBA001' AND L.BlNo IN (SELECT BlNo FROM TBA001 WHERE ComNo = :Com) "
                              "GROUP BY L.PrdWithinNo, S.OrderStateNo"),
               {{field("Com"), Variant(m_company)}}, &StateColumn);
    // The filter stays off while rows are appended, so half-filled rows are not judged by accepts;
    // refilter at the end switches it on again.
    Materials.SetFiltered(false);
    bills::SqlArgs args;
    const QStringList shown = shownBills();
    const QString in = ListParameters(shown, "B", args);
    // What the bills' material lists need, with each material's bought and made flags, one grouped read.
    const QString flags = QStringLiteral("MAX(COALESCE(P.OutsourcingMark, 0)) AS Bought, MAX(COALESCE(P.HomemadeMark, 0)) AS Made");
    // For orders the need is the stored total of the material rows. For scheduling bills it is
    // ration times scheduled quantity: with ration 2 and 30 scheduled out of an order of 100, the
    // need is 60 and not 200. The rows are grouped by material alone, so name and flags pass
    // through MAX.
    const QString needs =
        m_kind == Orders
            ? QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, SUM(M.Num) AS Num, %2 FROM TEB007 M LEFT OUTER JOIN TAF068 P ON "
                             "P.PrdWithinNo = M.PrdWithinNo WHERE M.BlNo IN (%1) GROUP BY M.PrdWithinNo ORDER BY M.PrdWithinNo")
                  .arg(in, flags)
            : QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, SUM(M.SingleRationNum * S.Num) AS Num, %2 FROM TEB003 S INNER JOIN "
                             "TEB007 M ON M.BlNo = S.ShiftToBlNo AND M.OrderRowMark = S.ProduceOrderRowMark LEFT OUTER JOIN TAF068 P ON "
                             "P.PrdWithinNo = M.PrdWithinNo WHERE S.BlNo IN (%1) GROUP BY M.PrdWithinNo ORDER BY M.PrdWithinNo")
                  .arg(in, flags);
    auto needed = bills::openRows(conn, needs, args);
    // The stock of the company's counted depots, each material once over its depots.
    bills::SqlArgs stockArgs{{field("Com"), Variant(m_company)}};
    QString depotTerm;
    // Without a choice the term stays empty and the stock is summed over all depots of the
    // company.
    if (const QString chosen = TQueryConditionBuilder::ControlValue(*m_depots); !chosen.isEmpty())
        depotTerm = QStringLiteral(" AND DepotNo IN (%1)").arg(ListParameters(chosen.split(u',', Qt::SkipEmptyParts), "D", stockArgs));
    auto stock = bills::openRows(conn,
                                 QStringLiteral("SELECT PrdWithinNo, SUM(SepDepotStNum) FROM TBC017 WHERE ComNo = :Com%1 GROUP BY PrdWithinNo").arg(depotTerm),
                                 stockArgs);
    QHash<QString, Currency> held;
    for (stock->First(); !stock->Eof(); stock->Next()) held.insert(stock->Fields(0).AsString().trimmed(), QuantityOf(stock->Fields(1)));
    // What the issues drawn for the bills' scheduling bills took, net of what came back.
    bills::SqlArgs issueArgs;
    const QString drawnFor = ListParameters(shown, "I", issueArgs);
    // For orders the issues are found through the scheduling bills made from them, and for
    // scheduling bills directly by their own number, so the first placeholder carries the column
    // to compare.
    auto issues = bills::openRows(
        conn,
        QStringLiteral("SELECT L.PrdWithinNo, SUM(L.Num - COALESCE(L.AddupWithdrawalNum, 0)) FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo "
                       "AND L.BlNo = H.BlNo JOIN TEB003 S ON S.BlNo = H.ShiftToBlNo WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = 'TEB003' "
                       "AND %1 IN (%2) GROUP BY L.PrdWithinNo")
            .arg(m_kind == Orders ? QStringLiteral("S.ArrangeProType = 0 AND S.ShiftToBlNo") : QStringLiteral("S.BlNo"), drawnFor),
        issueArgs);
    QHash<QString, Currency> drawn;
    for (issues->First(); !issues->Eof(); issues->Next()) drawn.insert(issues->Fields(0).AsString().trimmed(), QuantityOf(issues->Fields(1)));
    for (needed->First(); !needed->Eof(); needed->Next()) {
        const QString material = needed->Fields(0).AsString().trimmed();
        const Currency need = QuantityOf(needed->Fields(2));
        // A material that was not issued or has no stock is missing from the hash, and value then
        // gives a zero quantity.
        const Currency issued = drawn.value(material);
        const Currency open = need - issued;
        const Currency inStock = held.value(material);
        // With a need of 100 and 40 issued, 60 are open; a stock of 25 then gives a shortage of
        // -35.
        const Currency shortage = Shortage(inStock, open);
        Materials.Append();
        Materials.FieldByName(field("PrdNo")).SetValue(material);
        Materials.FieldByName(field("PrdNm")).SetValue(needed->Fields(1).Value());
        Materials.FieldByName(field("TolDdNum")).SetValue(Variant(need));
        Materials.FieldByName(field("DepotNum")).SetValue(Variant(inStock));
        Materials.FieldByName(field("LeadNum")).SetValue(Variant(issued));
        Materials.FieldByName(field("UnLeadNum")).SetValue(Variant(open));
        Materials.FieldByName(field("TolUnEnough")).SetValue(Variant(shortage));
        Materials.FieldByName(field("OutsourcingMark")).SetValue(Variant(needed->Fields(3).AsInteger()));
        Materials.FieldByName(field("HomemadeMark")).SetValue(Variant(needed->Fields(4).AsInteger()));
        // A quantity whose column was not built is passed over, such as stock in a depot that is
        // not in the depot list. Cells without a quantity stay null, which accepts treats as not
        // held.
        for (const auto& [column, quantity] : extra.value(material).asKeyValueRange())
            if (TField* cell = Materials.FindField(column)) cell->SetValue(Variant(quantity));
        Materials.Post();
    }
    refilter();
}

} // namespace orvia::modules::production
