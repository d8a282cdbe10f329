/*
 * Lets a user keep price kinds and the product prices under them, on two tabs: a list of kinds,
 * and the price rows of the kind chosen in a combo box. The combo's choice drives the second tab:
 * a change loads the kind's managers and planned prices, then rebuilds the class tree, the price
 * list and the rights. Each filter control reopens the price list through one condition built from
 * the current controls, and the hook on its opening lays out the columns again. Nothing is loaded
 * before the first show, and planned prices must be in memory before the list opens, because a
 * calculated column reads them. Kinds are added, changed, viewed and deleted through a separate
 * kinds window, after which the list and the combo are read again and the chosen kind is reloaded.
 */
#include "modules/sales/prices/TTBB029Form_1.h"

#include "framework/controls/TGroupProcess.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/common/SalesBillParts.h"
#include "modules/sales/prices/PriceImport.h"
#include "modules/sales/prices/TPriceWindows.h"
#include "modules/sales/prices/TProductFilterPanel.h"
#include "modules/sales/prices/TTBB029_1Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <algorithm>
#include <map>

#include <QCheckBox>
#include <QScopeGuard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QAction>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
// Calculated column that carries the row ticks; the grid selection is built on it and the export
// leaves it out.
const QString MarkField = QStringLiteral("Mark");
// The login with this id may set products and prices of a kind without being among its managers.
constexpr int SuperUserLogin = 1;

// Text, object name and hint are taken once, when the button is made; enabled and visible states
// are copied again each time the action reports a change. The action must therefore exist before
// the button is built.
QPushButton* actionButton(QWidget* parent, TAction* action)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(QStringLiteral("btn") + action->objectName());
    button->setToolTip(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
    // The button is the context object, so the link ends with the button and the action never
    // reaches a deleted one.
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    });
    return button;
}

} // namespace

// The master is the kind table and the result is the price view, both keyed by ID. The condition
// 1=2 is never true, so the result query as described yields columns but no rows; RefreshPriceList
// supplies the real condition.
TBillFormDescriptor TTBB029Form_1::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = field("ID");
    d.Master = {QStringLiteral("TBB029"), QStringLiteral("SELECT * FROM TBB029"), {}, field("ID")};
    d.Result = {QStringLiteral("VBB030"), QStringLiteral("SELECT * FROM VBB030 WHERE 1=2"), {}, field("ID")};
    return d;
}

TTBB029Form_1::TTBB029Form_1(QWidget* parent) : TvqBaseInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB029Form_1"));
    setWindowTitle(QStringLiteral("销售价格管理"));
    TActionList* list = ActionList();
    // Creates an action and binds it to a member function without parameters. These calls must
    // come before the pages are made, since the pages look the actions up by name for their
    // buttons and menu items.
    const auto add = [&](const char* name, const char* caption, const char* hint, void (TTBB029Form_1::*work)()) {
        TAction* a = list->addAction(QLatin1String(name), QString::fromUtf8(caption));
        if (hint) a->setToolTip(QString::fromUtf8(hint));
        a->OnExecute = [this, work](TAction*) { (this->*work)(); };
        return a;
    };
    add("ActNewPrcProjKind", "新增", "新增价目种类", &TTBB029Form_1::NewKind);
    add("ActEditPrcProjKind", "修改", "修改价目种类", &TTBB029Form_1::EditKind);
    add("ActDeletePrcProjKind", "删除", "删除价目种类", &TTBB029Form_1::DeleteKind);
    add("ActSetPrd", "选择商品", nullptr, &TTBB029Form_1::SetProducts);
    add("actSetPrdPrice", "设置价格", nullptr, &TTBB029Form_1::SetPrices);
    add("actPrdImport", "导入", "导入", &TTBB029Form_1::ImportPricesAsked);
    add("actPrdExport", "导出", "导出", &TTBB029Form_1::ExportPricesAsked);
    add("ActSetPriceNum", "选择价格数量", nullptr, &TTBB029Form_1::SetPriceCount);
    add("ActSetPriceName", "设置价格名称", nullptr, &TTBB029Form_1::SetPriceNames);
    // An empty command opens the whole kinds window instead of only its input dialog.
    list->addAction(QStringLiteral("ActSetPriceType"), QStringLiteral("设置价目种类"))->OnExecute = [this](TAction*) {
        runKindsWindow({});
    };

    // The two pages stand where the list and the record of a bill form would.
    auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"));
    PageControlMaster = new QTabWidget(ClientArea());
    PageControlMaster->setObjectName(QStringLiteral("PageControlMaster"));
    if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->addWidget(PageControlMaster, 1);
    makeKindsPage();
    makePricesPage();
    // Hidden only after makePricesPage has moved the result grid to its own parent, so the grid
    // cannot vanish together with the splitter.
    if (split) split->hide();
    // Connected after both tabs are added, so building the pages does not run it. Going to the
    // first page puts the list on the combo's kind; going to the second brings the list's row into
    // the combo, and reloads prices only if the two differ.
    connect(PageControlMaster, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) ADODataSet1.Locate(field("PrcProjKindNo"), Variant(CurrentKind()));
        else if (ADODataSet1.Active() && !ADODataSet1.IsEmpty()) {
            const QString listed = ADODataSet1.FieldByName(field("PrcProjKindNo")).AsString().trimmed();
            if (listed != CurrentKind()) {
                // The combo is read again first so that a listed kind it does not hold yet can be
                // found. If its old choice is gone it falls back silently to the first entry;
                // should that be the listed kind, SelectKind still loads it.
                fillKindCombo();
                SelectKind(listed);
            }
        }
        showKindInfo();
    });
    datasetResult.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    // The planned price with tax of the kind's depot, by product.
    TField& plan = datasetResult.CreateField(field("StandPrice"), ftCurrency, 0, fkCalculated);
    plan.SetDisplayLabel(QStringLiteral("计划价"));
    plan.SetDisplayFormat(QStringLiteral("#,##0.00"));
    // Looks the row's product up in m_planPrices, which loadPlanPrices fills. A product without an
    // entry shows an empty price, not 0; a found one is rounded to two decimals, so 12.346 becomes
    // 12.35.
    datasetResult.OnCalcFields.add([this](TDataSet& rows) {
        TField* price = rows.FindField(field("StandPrice"));
        TField* product = rows.FindField(field("PrdWithinNo"));
        if (!price || !product) return;
        const auto found = m_planPrices.constFind(product->AsString().trimmed());
        price->SetValue(found == m_planPrices.constEnd() ? Variant::null() : Variant(Currency::fromDouble(found.value()).rounded(2)));
    });
    // Runs on each opening of the price list, whichever filter or command caused it.
    datasetResult.AfterOpen.add([this](TDataSet&) { priceListOpened(); });
}

TTBB029Form_1::~TTBB029Form_1() = default;

// The grid is read-only: a double click only views the kind, and changes go through the buttons
// below.
void TTBB029Form_1::makeKindsPage()
{
    auto* page = new QWidget(PageControlMaster);
    page->setObjectName(QStringLiteral("TabKinds"));
    auto* column = new QVBoxLayout(page);
    m_kindsSource = new TDataSource(this);
    m_kindsSource->setDataSet(&ADODataSet1);
    DBGridEh1 = new TDBGrid(page);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetDataSource(m_kindsSource);
    DBGridEh1->SetReadOnly(true);
    column->addWidget(DBGridEh1, 1);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { ViewKind(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const char* name : {"ActNewPrcProjKind", "ActEditPrcProjKind", "ActDeletePrcProjKind"})
        buttons->addWidget(actionButton(page, Action(QLatin1String(name))));
    column->addLayout(buttons);
    // RefreshKinds closes and reopens the dataset, so visibility and captions are set again after
    // each opening rather than once here.
    ADODataSet1.AfterOpen.add([this](TDataSet& kinds) {
        // Written in capitals because the field names are put in upper case before the lookup; a
        // name added here in mixed case would never match.
        QSet<QString> shown{QStringLiteral("PRCPROJKINDNAME"), QStringLiteral("PRCKINDEXP"), QStringLiteral("DEPOTNAME"),
                            QStringLiteral("MANAGEMANNAMELIST")};
        const std::pair<const char*, const char*> captions[] = {{"PrcProjKindName", "种类名称"}, {"PrcKindExp", "说明"},
                                                                {"DepotName", "关联仓库"}, {"ManageManNameList", "管理人序列"}};
        for (int i = 0; i < kinds.FieldCount(); ++i) kinds.Fields(i).SetVisible(shown.contains(kinds.Fields(i).FieldName().toUpper()));
        for (const auto& [name, caption] : captions)
            if (TField* f = kinds.FindField(QLatin1String(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    });
    PageControlMaster->addTab(page, QStringLiteral("价目种类"));
}

// Builds the filter panel on the left and the price grid on the right, then connects the controls.
// Filters only reopen the list through RefreshPriceList, while the kind combo goes through
// kindChanged, which also reloads what belongs to the kind.
void TTBB029Form_1::makePricesPage()
{
    auto* page = new QWidget(PageControlMaster);
    page->setObjectName(QStringLiteral("TabPrices"));
    auto* row = new QHBoxLayout(page);
    auto* left = new TProductFilterPanel(QStringLiteral("  商品种类"), false, page);
    m_filters = left;
    TreeView = left->TreeView;
    PPaiBox = left->PPaiBox;
    PLeiBox = left->PLeiBox;
    XLieBox = left->XLieBox;
    QPrdSpec = left->QPrdSpec;
    QHomemadeMark = left->QHomemadeMark;
    auto* filters = left->Rows();
    DisplayAll = new QCheckBox(QStringLiteral("显示有库存商品"), left);
    DisplayAll->setObjectName(QStringLiteral("DisplayAll"));
    filters->addWidget(DisplayAll);
    filters->addWidget(new QLabel(QStringLiteral("商品:"), left));
    QPrd = new TvqLookUpComboBox2(left);
    QPrd->setObjectName(QStringLiteral("QPrd"));
    QPrd->setDispatchCode(QStringLiteral("TAF068"));
    filters->addWidget(QPrd);
    row->addWidget(left);

    auto* right = new QWidget(page);
    auto* column = new QVBoxLayout(right);
    auto* top = new QHBoxLayout;
    btnHideTreeView = new QToolButton(right);
    btnHideTreeView->setObjectName(QStringLiteral("btnHideTreeView"));
    btnHideTreeView->setText(QStringLiteral("<<"));
    btnHideTreeView->setToolTip(QStringLiteral("隐藏商品种类等信息面板"));
    btnShowTreeView = new QToolButton(right);
    btnShowTreeView->setObjectName(QStringLiteral("btnShowTreeView"));
    btnShowTreeView->setText(QStringLiteral(">>"));
    btnShowTreeView->setToolTip(QStringLiteral("显示商品种类等信息面板"));
    btnShowTreeView->hide();
    // One handler serves both buttons: "<<" hides the panel and leaves ">>" on view, and ">>" does
    // the reverse, so exactly one of them is offered after a click.
    for (QToolButton* button : {btnHideTreeView, btnShowTreeView}) {
        const bool show = button == btnShowTreeView;
        connect(button, &QToolButton::clicked, this, [this, left, show] {
            left->setVisible(show);
            btnShowTreeView->setVisible(!show);
            btnHideTreeView->setVisible(show);
        });
        top->addWidget(button);
    }
    top->addWidget(new QLabel(QStringLiteral("价目种类:"), right));
    PriceType = new QComboBox(right);
    PriceType->setObjectName(QStringLiteral("PriceType"));
    top->addWidget(PriceType);
    InfoLabel = new QLabel(right);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    top->addWidget(InfoLabel);
    SpeedButton1 = new QToolButton(right);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("管理人列表"));
    top->addWidget(SpeedButton1);
    top->addStretch(1);
    column->addLayout(top);
    chkVQIfCheckAll_1 = new QCheckBox(QStringLiteral("全选"), right);
    chkVQIfCheckAll_1->setObjectName(QStringLiteral("chkVQIfCheckAll_1"));
    column->addWidget(chkVQIfCheckAll_1);
    // The base form's result grid is reused, not copied: it stays bound to the result dataset and
    // only gets a new parent here.
    m_priceGrid = ResultGrid();
    m_priceGrid->setObjectName(QStringLiteral("GridTBB030"));
    m_priceGrid->setParent(right);
    column->addWidget(m_priceGrid, 1);
    m_columnGroups = std::make_unique<TGroupProcess>(QStringLiteral("TTBB029Form_1"), m_priceGrid);
    auto* bottom = new QHBoxLayout;
    lblTBB030Count = new QLabel(QStringLiteral("商品数为：0  "), right);
    lblTBB030Count->setObjectName(QStringLiteral("lblTBB030Count"));
    bottom->addWidget(lblTBB030Count);
    bottom->addStretch(1);
    for (const char* name : {"actPrdImport", "actPrdExport", "ActSetPrd", "actSetPrdPrice"})
        bottom->addWidget(actionButton(right, Action(QLatin1String(name))));
    // The grid's own menu names the two as what they set.
    m_priceGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto& [name, caption] : {std::pair{"ActSetPrd", "设置商品"}, {"actSetPrdPrice", "设置商品价格"}}) {
        auto* item = new QAction(QString::fromUtf8(caption), m_priceGrid);
        item->setObjectName(QStringLiteral("N_") + QLatin1String(name));
        TAction* action = Action(QLatin1String(name));
        connect(item, &QAction::triggered, this, [action] { action->Execute(); });
        // The menu item is a separate action with its own caption, so its enabled state has to be
        // carried over by hand for the manager check to reach the menu.
        connect(action, &QAction::changed, item, [item, action] { item->setEnabled(action->isEnabled()); });
        m_priceGrid->addAction(item);
    }
    column->addLayout(bottom);
    row->addWidget(right, 1);
    PageControlMaster->addTab(page, QStringLiteral("明细记录"));

    // While fillKindCombo empties and refills the box the index changes several times; m_filling
    // keeps those steps from each reloading the prices.
    connect(PriceType, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) kindChanged();
    });
    connect(m_filters, &TProductFilterPanel::changed, this, [this] { RefreshPriceList(); });
    connect(DisplayAll, &QCheckBox::toggled, this, [this] { RefreshPriceList(); });
    // The chosen keys are stored at the change, and CurrentFilter reads the stored list, not the
    // lookup box. They have to be set before the list is refreshed.
    connect(QPrd, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        ChosenProducts = ChosenKeys(QPrd);
        RefreshPriceList();
    });
    // Uses clicked, not toggled: priceListOpened unticks this box in code, and that must not run
    // the unselect branch. Before the first list is opened there is no selection object yet and a
    // click does nothing.
    connect(chkVQIfCheckAll_1, &QCheckBox::clicked, this, [this](bool all) {
        if (!m_select) return;
        if (all) m_select->SelectAll();
        else m_select->UnselectAll();
    });
    // Shows the full list of names, which InfoLabel cuts after four. When the ShowManagerList hook
    // is set it receives the text and no window opens.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        const QString text = m_managerNames.join(u',');
        if (ShowManagerList) {
            ShowManagerList(text);
            return;
        }
        TvqDialog box(this);
        box.setWindowTitle(QStringLiteral("价目种类管理人序列"));
        box.resize(450, 300);
        auto* names = new QLabel(text, box.ClientArea());
        names->setWordWrap(true);
        if (!box.ClientArea()->layout()) new QVBoxLayout(box.ClientArea());
        box.ClientArea()->layout()->addWidget(names);
        box.btnCancel()->setText(QStringLiteral("关闭"));
        connect(box.btnCancel(), &QPushButton::clicked, &box, [&box] { box.setModalResult(mrCancel); });
        box.ShowModal();
    });
}

// The kind number is the item's data, while the visible text is only its name. With no item chosen
// this is an empty string, which callers test as "no kind".
QString TTBB029Form_1::CurrentKind() const { return PriceType->currentData().toString(); }

// Reads the kinds again and keeps the former choice where it still exists; otherwise the first
// kind is taken, or none (-1) if the table is empty. The change is silent, so the caller must
// follow with SelectKind or kindChanged to load the kind.
void TTBB029Form_1::fillKindCombo()
{
    m_filling = true;
    // Must be read before clear(), which drops the current item and its data.
    const QString was = CurrentKind();
    PriceType->clear();
    if (TvqDM* dm = DataModule())
        for (auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT PrcProjKindNo, PrcProjKindName FROM TBB029 ORDER BY ID")); !rows->Eof();
             rows->Next())
            PriceType->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    const int at = PriceType->findData(was);
    PriceType->setCurrentIndex(at >= 0 ? at : (PriceType->count() ? 0 : -1));
    m_filling = false;
}

// Reopening loses the row the list stood on, so callers that care locate their kind afterwards.
// The order by ID matters too: runKindsWindow takes the last row as the newest kind.
void TTBB029Form_1::RefreshKinds()
{
    if (!DataModule()) return;
    ADODataSet1.Close();
    ADODataSet1.SetConnection(&DataModule()->DBConn);
    ADODataSet1.SetCommandText(QStringLiteral("select * from vbb029 order by ID"));
    ADODataSet1.Open();
}

// Leaves everything as it is when the combo does not hold the number. For a kind it does hold,
// kindChanged runs in either case.
void TTBB029Form_1::SelectKind(const QString& kindNo)
{
    const int at = PriceType->findData(kindNo);
    if (at < 0) return;
    // Setting the index a combo already has sends no signal, so the reload is called directly;
    // without this, a refresh of the same kind would show old data.
    if (at == PriceType->currentIndex()) kindChanged();
    else PriceType->setCurrentIndex(at);
}

// The classes on the paths of the kind's products, with their ancestors; "全部" and "未分类" always.
void TTBB029Form_1::buildClassTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // A path names a class together with its ancestors, so splitting it collects them all: a path
    // "A/B/C" adds A, B and C, and the set drops those shared with other products.
    QSet<QString> used;
    if (!CurrentKind().isEmpty())
        for (auto paths = bills::openRows(dm->DBConn, QStringLiteral("SELECT DISTINCT NoPath FROM VBB030 WHERE PrcProjKindNo = :Kind AND NoPath IS NOT NULL"),
                                          {{QStringLiteral("Kind"), Variant(CurrentKind())}});
             !paths->Eof(); paths->Next())
            for (const QString& no : paths->Fields(0).AsString().split(u'/', Qt::SkipEmptyParts)) used.insert(no.trimmed());
    m_filters->BuildClassTree(dm->DBConn, used);
}

// Gathers the controls into one value at the moment of the call. Nothing is cached except
// ChosenProducts, which the product box keeps up to date.
TPriceFilter TTBB029Form_1::CurrentFilter() const
{
    TPriceFilter f;
    f.kind = CurrentKind();
    f.classNode = m_filters->ClassNode();
    f.brand = TProductFilterPanel::ChoiceOf(PPaiBox);
    f.category = TProductFilterPanel::ChoiceOf(PLeiBox);
    f.series = TProductFilterPanel::ChoiceOf(XLieBox);
    f.model = QPrdSpec->text();
    f.inStockOnly = DisplayAll->isChecked();
    f.homemade = m_filters->Homemade();
    f.products = ChosenProducts;
    return f;
}

// Reopens the price list with the present filter. Opening runs priceListOpened before the count is
// read below, so columns and ticks are already set up by then.
void TTBB029Form_1::RefreshPriceList()
{
    // m_notShown stays set until the first FormShow, so filter signals sent while the form is
    // being set up do not query the server.
    if (m_notShown || !DataModule()) return;
    WaitCursor wait;
    chkVQIfCheckAll_1->hide();
    datasetResult.Close();
    OpenSqlCondition(datasetResult, DataModule()->DBConn, BuildPriceCondition(CurrentFilter()));
    lblTBB030Count->setText(QStringLiteral("商品数为：%1  ").arg(datasetResult.RecordCount()));
    chkVQIfCheckAll_1->show();
}

// Prepares a freshly opened list. Visibility and labels are set on the fields first, since the
// grid columns are then rebuilt from those fields.
void TTBB029Form_1::priceListOpened()
{
    // Made once, at the first opening, and kept for later ones; methods that use the ticks check
    // for null because they can be called earlier.
    if (!m_select) {
        m_select = std::make_unique<TGridSelect>(m_priceGrid, MarkField, field("ID"));
        m_select->Checkable = true;
    }
    // The window shows and sets the lowest price only, whatever items the kind has.
    for (int i = 1; i <= MaxPriceItems; ++i)
        if (TField* f = datasetResult.FindField(QStringLiteral("Prc%1").arg(i))) f->SetVisible(i == 1);
    if (TField* lowest = datasetResult.FindField(field("Prc1"))) {
        lowest->SetDisplayLabel(QStringLiteral("最低价"));
        lowest->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // These fields stay in the dataset because the code needs some of them, such as ID for the
    // ticks and PrdWithinNo for the planned price; they are only kept out of the grid.
    for (const char* hidden : {"PrcProjKindNo", "PrcProjKindName", "ID", "PrdWithinNo", "NoPath", "BrdNo", "BrdClsNo", "PrdCatenaNo", "RelevancyNo"})
        if (TField* f = datasetResult.FindField(QLatin1String(hidden))) f->SetVisible(false);
    arrangePriceColumns();
    m_columnGroups->ApplyToDataSet(&datasetResult);
    // Freezes the tick column, which arrangePriceColumns has just put first; the order of these
    // calls therefore matters.
    m_priceGrid->SetFrozenCols(1);
    // A new list starts with nothing ticked.
    chkVQIfCheckAll_1->setChecked(false);
}

// The check, the product's name and its lowest price first: an export of the grid is a workbook the import reads back.
void TTBB029Form_1::arrangePriceColumns()
{
    // Rebuilding drops any earlier column order, so the moves below have to follow it each time.
    m_priceGrid->Columns().RebuildFromFields(datasetResult);
    int at = 0;
    // The position advances only for a column that was found. With all three they land on 0, 1 and
    // 2; when the export hides the tick column, and so has no column for it, the name takes 0 and
    // the price 1.
    for (const QString& name : {MarkField, field("PrdNm"), field("Prc1")})
        if (TColumn* column = m_priceGrid->Columns().FindColumnByField(name)) m_priceGrid->Columns().Move(m_priceGrid->Columns().IndexOf(column), at++);
}

// The ticked rows, or the current row alone when nothing is ticked. The result is empty only if
// there are no ticks and the list is closed or has no rows.
QStringList TTBB029Form_1::ChosenRowIds() const
{
    QStringList ids;
    if (m_select) m_select->GetSelectedList(ids);
    if (ids.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) ids << datasetResult.FieldByName(field("ID")).AsString();
    return ids;
}

void TTBB029Form_1::SetRowMarked(int id, bool marked)
{
    if (!m_select) return;
    if (marked) m_select->Select(Variant(id));
    else m_select->Unselect(Variant(id));
}

// A depot kind's planned prices on the server's date: of its products, or of
// every product ("'%'") when it holds more than 49.
void TTBB029Form_1::loadPlanPrices()
{
    // Cleared before the early returns, so a kind without a depot or products shows empty planned
    // prices instead of those of the kind chosen before.
    m_planPrices.clear();
    TvqDM* dm = DataModule();
    if (!dm || CurrentKind().isEmpty()) return;
    auto kind = bills::openRows(dm->DBConn, QStringLiteral("SELECT PrcdiffCondGroup FROM TBB029 WHERE PrcProjKindNo = :Kind"),
                                {{QStringLiteral("Kind"), Variant(CurrentKind())}});
    // The depot comes from PrcdiffCondGroup of the kind; an empty value means the kind belongs to
    // no depot and has no planned prices to load.
    const QString depot = kind->Eof() ? QString() : kind->Fields(0).AsString().trimmed();
    if (depot.isEmpty()) return;
    QStringList products;
    // Each number is quoted as an SQL literal here because the procedure receives the products as
    // one text of comma-separated literals, such as 'A','B'.
    for (auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT PrdNo FROM TBB030 WHERE PrcProjKindNo = :Kind"),
                                     {{QStringLiteral("Kind"), Variant(CurrentKind())}});
         !rows->Eof(); rows->Next())
        products << sql::quotedLiteral(rows->Fields(0).AsString().trimmed());
    if (products.isEmpty()) return;
    TADOStoredProc prices;
    prices.SetConnection(&dm->DBConn);
    prices.SetProcedureName(QStringLiteral("CalTxPlanPrice;1"));
    prices.Parameters().Refresh();
    prices.Parameters().ParamByName(QStringLiteral("@DepotNo")).SetValue(sql::quotedLiteral(depot));
    // With 49 products the parameter lists them all; with 50 it becomes '%'. The map may then hold
    // products outside the kind, which does no harm as it is only looked up by the products of the
    // rows.
    prices.Parameters().ParamByName(QStringLiteral("@PrdWithinNo")).SetValue(products.size() > 49 ? QStringLiteral("'%'") : products.join(u','));
    prices.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(GetServerDateTime(&dm->DBConn));
    prices.Open();
    // Rows without a price are skipped, so the product has no entry and its cell stays empty. If a
    // product comes back twice, the later row replaces the earlier one.
    for (prices.First(); !prices.Eof(); prices.Next())
        if (!prices.FieldByName(field("TxPlanPrice")).IsNull())
            m_planPrices.insert(prices.FieldByName(field("PrdWithinNo")).AsString().trimmed(), prices.FieldByName(field("TxPlanPrice")).AsFloat());
}

// Loads everything that hangs on the chosen kind. Managers are read before the rights and the
// label that use them, and planned prices before the list whose calculated column reads them.
void TTBB029Form_1::kindChanged()
{
    // Emptied first, so that with no kind, or one no longer in the view, the managers of the
    // previous kind do not keep their rights here.
    m_kindItems.clear();
    m_managers.clear();
    m_managerNames.clear();
    if (TvqDM* dm = DataModule(); dm && !CurrentKind().isEmpty()) {
        auto kind = bills::openRows(dm->DBConn, QStringLiteral("SELECT PrcProjList, ManageManList, ManageManNameList FROM VBB029 WHERE PrcProjKindNo = :Kind"),
                                    {{QStringLiteral("Kind"), Variant(CurrentKind())}});
        if (!kind->Eof()) {
            m_kindItems = PriceColumns(kind->Fields(0).AsString());
            m_managers = CommaList(kind->Fields(1).AsString());
            m_managerNames = CommaList(kind->Fields(2).AsString());
        }
    }
    buildClassTree();
    loadPlanPrices();
    RefreshPriceList();
    UpdatePriceActionRights();
    showKindInfo();
}

// Writes the kind's explanation and managers beside the combo. Locating the kind also moves the
// current row of the kinds list, so the first tab follows the combo.
void TTBB029Form_1::showKindInfo()
{
    QString text;
    if (ADODataSet1.Active() && ADODataSet1.Locate(field("PrcProjKindNo"), Variant(CurrentKind())))
        if (const QString exp = ADODataSet1.FieldByName(field("PrcKindExp")).AsString().trimmed(); !exp.isEmpty())
            text = QStringLiteral("种类说明:") + exp + QString(17, u' ');
    // Five managers and more: the first four, and "..." lists them all.
    const bool many = m_managers.size() >= 5;
    // The number of managers decides on the button, while the text comes from the names: four
    // managers are written out in full, and with five the label holds four names and the button
    // appears.
    text += QStringLiteral("管理人序列:") + (many ? m_managerNames.mid(0, 4) : m_managerNames).join(u',');
    InfoLabel->setText(text);
    SpeedButton1->setVisible(many);
}

// Setting products and prices is open to the super user and to the handlers in the kind's manager
// list. The answer depends on the chosen kind, so it is worked out again after each change of kind
// as well as in SetPope.
void TTBB029Form_1::UpdatePriceActionRights()
{
    TvqDM* dm = DataModule();
    const bool manager = dm && !CurrentKind().isEmpty() &&
                         (dm->LoginInfo.LoginID == SuperUserLogin || m_managers.contains(dm->LoginInfo.HandlerNo.trimmed()));
    for (const char* name : {"ActSetPrd", "actSetPrdPrice"})
        if (TAction* a = Action(QLatin1String(name))) a->setEnabled(manager);
}

// The base call comes first because it settles the visibility of the standard actions, which is
// copied below. The copy must precede the hiding loop, or the kind actions would take over the
// hidden state and disappear.
void TTBB029Form_1::SetPope()
{
    TvqBaseInputForm::SetPope();
    // The kind actions follow the rights of append, change and delete; the bill actions themselves are not offered.
    const std::pair<const char*, const char*> follow[] = {
        {"ActNewPrcProjKind", "actAppend"}, {"ActEditPrcProjKind", "actEdit"}, {"ActDeletePrcProjKind", "actDelete"}};
    for (const auto& [own, base] : follow)
        if (TAction* a = Action(QLatin1String(own)); a && Action(QLatin1String(base))) a->setVisible(Action(QLatin1String(base))->isVisible());
    for (const char* base : {"actAppend", "actEdit", "actDelete", "actModifyOperant"})
        if (TAction* a = Action(QLatin1String(base))) a->setVisible(false);
    UpdatePriceActionRights();
}

// Data is loaded at the first show only; showing the form again keeps the kind, filters and list
// as they were.
void TTBB029Form_1::FormShow()
{
    TvqBaseInputForm::FormShow();
    if (!m_notShown) return;
    // Has to be cleared before kindChanged below, since RefreshPriceList returns at once while it
    // is set and the form would open with no list.
    m_notShown = false;
    RefreshKinds();
    if (TvqDM* dm = DataModule()) m_filters->FillChoices(dm->DBConn);
    fillKindCombo();
    kindChanged();
}

// Runs the kinds window for one command, then brings this form up to date. An empty command shows
// the whole window, "Append" adds a kind, a bare kind number edits that kind, and the number with
// "Q" in front views it.
void TTBB029Form_1::runKindsWindow(const QString& command)
{
    // A class registered under this code takes precedence over the built-in form. The window is
    // made hidden and owned by the pointer, so it is destroyed when the method returns.
    const QMetaObject* cls = GetBillClass(QStringLiteral("TBB029_1"));
    std::unique_ptr<QWidget> made(CreateObjectForm(cls ? cls : &TTBB029_1Form::staticMetaObject, QStringLiteral("TBB029_1"), ShowHidden));
    auto* kinds = qobject_cast<TTBB029_1Form*>(made.get());
    if (!kinds) return;
    if (command.isEmpty()) {
        if (RunKindsWindow) RunKindsWindow(*kinds);
        else kinds->ShowModal();
    } else {
        // Parked off screen: only its input dialog is seen.
        kinds->setGeometry(8000, 0, 1, 1);
        // A refused command ends here, with the list, the combo and the prices untouched.
        if (!kinds->RunCommand(command)) return;
        if (RunKindsWindow) RunKindsWindow(*kinds);
        else if (TvqCodeInputDialog* input = kinds->InputDialog(); input && input->isVisible()) {
            // The command has already shown the dialog without blocking. Hiding it and showing it
            // modally makes this method wait for the user, so the refresh below reads the kinds
            // after the dialog is closed.
            input->hide();
            input->ShowModal();
        }
    }
    // After any command but "Append" the combo's kind is selected again; for a new kind the number
    // is not known yet and is taken from the list below.
    const QString was = command == u"Append" ? QString() : CurrentKind();
    RefreshKinds();
    fillKindCombo();
    // A new kind is the one with the highest key now.
    QString kind = was;
    if (command == u"Append" && ADODataSet1.Active() && !ADODataSet1.IsEmpty()) {
        ADODataSet1.Last();
        kind = ADODataSet1.FieldByName(field("PrcProjKindNo")).AsString().trimmed();
    }
    ADODataSet1.Locate(field("PrcProjKindNo"), Variant(kind));
    // Needed even if the kind is unchanged, because fillKindCombo is silent and the explanation,
    // managers or depot may have been edited. An empty number falls back to whatever the combo now
    // holds.
    SelectKind(kind.isEmpty() ? CurrentKind() : kind);
}

void TTBB029Form_1::NewKind() { runKindsWindow(QStringLiteral("Append")); }

void TTBB029Form_1::EditKind()
{
    if (ADODataSet1.Active() && !ADODataSet1.IsEmpty()) runKindsWindow(ADODataSet1.FieldByName(field("PrcProjKindNo")).AsString().trimmed());
}

// For a kind numbered "07" the command is "Q07", where EditKind would pass "07".
void TTBB029Form_1::ViewKind()
{
    if (ADODataSet1.Active() && !ADODataSet1.IsEmpty()) runKindsWindow(u'Q' + ADODataSet1.FieldByName(field("PrcProjKindNo")).AsString().trimmed());
}

// Deletes the kind on the list's current row, not the one in the combo, by driving a hidden kinds
// window.
void TTBB029Form_1::DeleteKind()
{
    if (!ADODataSet1.Active() || ADODataSet1.IsEmpty()) return;
    if (MessageBox(this, QStringLiteral("是否删除该价目种类?"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The kinds window's rule deletes the kind and its price records in one transaction.
    const QMetaObject* cls = GetBillClass(QStringLiteral("TBB029_1"));
    std::unique_ptr<QWidget> made(CreateObjectForm(cls ? cls : &TTBB029_1Form::staticMetaObject, QStringLiteral("TBB029_1"), ShowHidden));
    if (auto* kinds = qobject_cast<TTBB029_1Form*>(made.get())) {
        // The user has already answered the question above, so the window must not ask a second
        // time.
        kinds->AskBeforeDelete = false;
        kinds->Query(QStringLiteral("1=1"));
        // The window's own list is loaded with all kinds and placed on the same number. If the
        // kind is no longer there, nothing is deleted and the refresh below removes it from view.
        if (kinds->datasetResult.Locate(field("PrcProjKindNo"), ADODataSet1.FieldByName(field("PrcProjKindNo")).Value())) kinds->Delete();
    }
    RefreshKinds();
    fillKindCombo();
    // Called directly because the refill is silent: if the deleted kind was the chosen one, the
    // combo has moved to the first kind left and its data must be loaded.
    kindChanged();
}

void TTBB029Form_1::SetProducts()
{
    if (CurrentKind().isEmpty()) return;
    TTBB029_Select_3From chooser(this, CurrentKind(), {});
    chooser.setDataModule(DataModule());
    chooser.Initialize();
    const int answer = RunProductChooser ? RunProductChooser(chooser) : chooser.ShowModal();
    // Prices are reloaded only after OK, while the class tree is rebuilt whatever the answer. The
    // RunProductChooser hook, when set, stands in for the modal window.
    if (answer == mrOk) RefreshPriceList();
    buildClassTree();
}

void TTBB029Form_1::SetPrices()
{
    if (CurrentKind().isEmpty() || !DataModule()) return;
    // Taken before the window runs, because the reload below starts a list without ticks. With
    // nothing ticked the current row's ID is used, and after OK that row comes back ticked.
    const QStringList ids = ChosenRowIds();
    TTBB029_3ExForm window(DataModule()->DBConn, CurrentKind(), ids, this);
    window.setDataModule(DataModule());
    const int answer = RunPriceWindow ? RunPriceWindow(window) : window.ShowModal();
    // Reloaded even when the window is cancelled; only the ticks depend on OK.
    RefreshPriceList();
    if (answer == mrOk)
        for (const QString& id : ids) SetRowMarked(id.toInt(), true);
}

void TTBB029Form_1::SetPriceCount()
{
    TPriceCountDialog dialog(this);
    dialog.setDataModule(DataModule());
    dialog.ShowModal();
}

void TTBB029Form_1::SetPriceNames()
{
    if (!DataModule()) return;
    TTBB029_2Form dialog(DataModule()->DBConn, this);
    dialog.setDataModule(DataModule());
    if (dialog.ShowModal() == mrOk) RefreshPriceList();
}

// Writes the grid as it stands on screen, so columns are left out by hiding their fields for the
// duration of the export. An empty file name takes the ordinary export with a suggested name;
// otherwise the workbook is written to the given file.
void TTBB029Form_1::ExportPrices(const QString& fileName)
{
    // The export shows the products and their lowest price, not the working columns.
    QList<TField*> hidden;
    for (const char* name : {"Mark", "PrdCode", "DepotStNum", "CostPrice", "StandPrice"})
        if (TField* f = datasetResult.FindField(QLatin1String(name)); f && f->Visible()) hidden << f;
    for (TField* f : hidden) f->SetVisible(false);
    // The grid's columns are made from the fields, so hiding a field takes effect only after this
    // rebuild; the restore rebuilds them for the same reason.
    arrangePriceColumns();
    // A scope guard, so the working columns return even if fetching the date or writing the file
    // throws.
    const auto restore = qScopeGuard([&] {
        for (TField* f : hidden) f->SetVisible(true);
        arrangePriceColumns();
    });
    const QString name = QStringLiteral("商品价格信息") + GetServerDateTime(&DataModule()->DBConn).toQDateTime().toString(QStringLiteral("yyMMdd"));
    if (fileName.isEmpty()) ExportGridToExcel(*m_priceGrid, name);
    else WriteGridToExcel(*m_priceGrid, fileName);
}

// The actions bind member functions without parameters, so these two wrappers supply the empty
// file name that makes the user be asked.
void TTBB029Form_1::ImportPricesAsked() { ImportPrices(); }
void TTBB029Form_1::ExportPricesAsked() { ExportPrices(); }

// Imports lowest prices into the chosen kind. A given file name skips the file dialog but not the
// confirmation; a cancelled dialog or a "no" leaves without touching the list.
void TTBB029Form_1::ImportPrices(const QString& fileName)
{
    if (CurrentKind().isEmpty() || !DataModule()) return;
    const QString file = fileName.isEmpty()
                             ? QFileDialog::getOpenFileName(this, QStringLiteral("导入"), {}, QStringLiteral("Microsoft Excel文件(*.xlsx *.xls)"))
                             : fileName;
    if (file.isEmpty()) return;
    if (MessageBox(this, QStringLiteral("\r\n是否导入数据?"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    try {
        // The import gets a callback for its own questions, so it can ask the user without knowing
        // this form; anything but "yes" is returned as false.
        const TLowestPriceImport done = ImportLowestPrices(DataModule()->DBConn, file, CurrentKind(), [this](const QString& question) {
            return MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES;
        });
        // An import that wrote no row ends without the completion message.
        if (done.written > 0) MessageBox(this, QStringLiteral("导入完成!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // Outside the try block, so the list shows what the database holds after a failed import as
    // well as after a finished one.
    RefreshPriceList();
}

} // namespace orvia::modules::sales
