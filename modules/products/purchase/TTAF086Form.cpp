/*
 * Maintains purchase classes and links them to products and to duty men. The chosen class in
 * m_class and the mode in m_mode are the shared state: SelectClass and SetMode change them, and
 * reloadProducts builds the product and duty-man lists from them. Products get or lose a class
 * through the assigning modes or by dragging rows onto the tree, and both ways write through the
 * rule. On the second page a scroll in the employee list reloads the classes, and a scroll there
 * reloads the products. After a write the lists are read again rather than patched.
 */
#include "modules/products/purchase/TTAF086Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/TLeastDialog.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/purchase/TTAF086Rule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QLabel>
#include <map>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {

// Keys of the two tree nodes that are no stored classes. The query in LoadEmployeeClasses repeats
// both values as literals, and LoadDepartments uses "-1" for its top node, so a change must be
// made in all these places.
const QString AllNode = QStringLiteral("-1");
const QString UnclassifiedNode = QStringLiteral("-2");
const QString ChooseClassText = QStringLiteral("请选择一项具体的采购分类。");

// Makes a button that runs the action and follows its visibility. The text is copied once, and a
// later change of caption or enabled state is not passed on. Button and action share one object
// name, so a search by name has to give the type as well.
QPushButton* actionButton(QWidget* parent, TAction* action)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(action->objectName());
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setVisible(action->isVisible()); });
    return button;
}

} // namespace

// The class number serves as both key and bill number, and TAF086 is the only table described.
TBillFormDescriptor TTAF086Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF086");
    d.KeyField = d.BillNoField = QStringLiteral("StockClsNo");
    d.Master = {QStringLiteral("TAF086"), QStringLiteral("SELECT * FROM TAF086"), QStringLiteral("StockClsNo,StockClsName,StockClsCode"),
                QStringLiteral("StockClsNo")};
    return d;
}

TTAF086Form::TTAF086Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("TAF086"),
                     {{"StockClsNo", "采购分类编码"}, {"StockClsName", "采购分类名称"}, {"StockClsCode", "采购分类简称"}}, parent)
{
    setObjectName(QStringLiteral("TAF086Form"));
    setWindowTitle(QStringLiteral("采购分类设置"));
    // The number is shown but can't be typed.
    MasterEdit(QStringLiteral("StockClsNo"), QStringLiteral("采购分类编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("StockClsName"), QStringLiteral("采购分类名称"));
    MasterEdit(QStringLiteral("StockClsCode"), QStringLiteral("采购分类简称"));

    // At the left the class tree and the class's duty men.
    QFrame* left = AddLeftPanel(ClientArea(), QStringLiteral("splitClasses"));
    left->layout()->addWidget(new QLabel(QStringLiteral("采购分类"), left));
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    left->layout()->addWidget(TreeView);
    left->layout()->addWidget(new QLabel(QStringLiteral("分类人员"), left));
    m_dutySource.setDataSet(&DataSetTAF074);
    DBGridEhTAF074 = new TDBGrid(left);
    DBGridEhTAF074->setObjectName(QStringLiteral("DBGridEhTAF074"));
    DBGridEhTAF074->SetReadOnly(true);
    DBGridEhTAF074->SetDataSource(&m_dutySource);
    left->layout()->addWidget(DBGridEhTAF074);

    TAction* distribute = ActionList()->addAction(QStringLiteral("ActDistribute"), QStringLiteral("采购分类"), 203);
    // Both assigning actions only switch the mode; nothing is written until DistributeOK runs.
    distribute->OnExecute = [this](TAction*) { SetMode(Assign); };
    TAction* cancelDistribute = ActionList()->addAction(QStringLiteral("ActCancelDistribute"), QStringLiteral("取消分类"), 203);
    cancelDistribute->OnExecute = [this](TAction*) { SetMode(Unassign); };
    TAction* ok = ActionList()->addAction(QStringLiteral("ActDistributeOK"), QStringLiteral("确定"), 203);
    ok->OnExecute = [this](TAction*) { DistributeOK(); };
    TAction* no = ActionList()->addAction(QStringLiteral("ActDistributeNo"), QStringLiteral("取消"));
    no->OnExecute = [this](TAction*) { SetMode(Browse); };
    TAction* dutyMen = ActionList()->addAction(QStringLiteral("ActDutyMan"), QStringLiteral("设置分类人员"), 203);
    dutyMen->OnExecute = [this](TAction*) { SetDutyMen(); };
    left->layout()->addWidget(actionButton(left, dutyMen));

    // At the right the products, above them the filter of the assigning modes and the mode's buttons.
    // In the same splitter as the tree and the list, at their right.
    auto* sides = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitClasses"));
    auto* side = new QFrame(sides);
    side->setObjectName(QStringLiteral("pnlProducts"));
    new QVBoxLayout(side);
    side->layout()->setContentsMargins(0, 0, 0, 0);
    if (sides) {
        sides->addWidget(side);
        sides->setSizes({200, 360, 540});
    }
    PageControl = new QTabWidget(side);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    side->layout()->addWidget(PageControl);
    auto* right = new QFrame(PageControl);
    new QVBoxLayout(right);
    PageControl->addTab(right, QStringLiteral("采购分类"));
    FilterPanel = new QFrame(right);
    FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
    auto* filter = new QHBoxLayout(FilterPanel);
    filter->setContentsMargins(0, 0, 0, 0);
    filter->addWidget(new QLabel(QStringLiteral("商品品牌:"), FilterPanel));
    qPrdBrdNo = NewChoiceLookup(FilterPanel, "qPrdBrdNo", "TAF064_All");
    filter->addWidget(qPrdBrdNo);
    filter->addWidget(new QLabel(QStringLiteral("商品系列:"), FilterPanel));
    PrdCatenaNo = NewChoiceLookup(FilterPanel, "PrdCatenaNo", "TAF065");
    filter->addWidget(PrdCatenaNo);
    filter->addWidget(new QLabel(QStringLiteral("商品类别:"), FilterPanel));
    PrdClsNo = NewChoiceLookup(FilterPanel, "PrdClsNo", "TAF067");
    filter->addWidget(PrdClsNo);
    filter->addWidget(new QLabel(QStringLiteral("商品名称:"), FilterPanel));
    PrdNm = new QLineEdit(FilterPanel);
    PrdNm->setObjectName(QStringLiteral("PrdNm"));
    filter->addWidget(PrdNm);
    right->layout()->addWidget(FilterPanel);
    // Brand and class first narrow the series offered (and clear the series chosen).
    for (TvqLookUpComboBox2* chooser : {qPrdBrdNo, PrdClsNo})
        connect(chooser, &TvqLookUpComboBox2::VQOnChange, this, [this] {
            // The series must be narrowed before the reload, because this may clear the chosen
            // series and productFilter reads that value.
            FilterSeriesChooser();
            reloadProducts();
        });
    connect(PrdCatenaNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { reloadProducts(); });
    // The name filter takes effect on Enter or on leaving the box, so typing doesn't run a query
    // for each character.
    connect(PrdNm, &QLineEdit::editingFinished, this, [this] { reloadProducts(); });
    auto* bar = new QHBoxLayout;
    Label6 = new QLabel(right);
    Label6->setObjectName(QStringLiteral("Label6"));
    bar->addWidget(Label6, 1);
    for (TAction* a : {distribute, cancelDistribute, ok, no}) bar->addWidget(actionButton(right, a));
    CheckBox = new QCheckBox(QStringLiteral("全选"), right);
    CheckBox->setObjectName(QStringLiteral("CheckBox"));
    bar->addWidget(CheckBox);
    static_cast<QVBoxLayout*>(right->layout())->addLayout(bar);
    // The box does nothing while browsing, where the tick column is hidden, or before the first
    // load has made m_ticks.
    connect(CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_ticks || m_mode == Browse) return;
        if (on) m_ticks->SelectAll();
        else m_ticks->UnselectAll();
    });
    // The tick column is no column of the query. It has to be created before the dataset is first
    // opened, since reloadProducts looks it up by name right after opening and TGridSelect is
    // given the same name.
    DataSetTAF068.CreateField(QStringLiteral("mark"), ftBoolean, 0, fkCalculated);
    m_productsSource.setDataSet(&DataSetTAF068);
    DBGridEhTAF068 = new TDBGrid(right);
    DBGridEhTAF068->setObjectName(QStringLiteral("DBGridEhTAF068"));
    DBGridEhTAF068->SetDataSource(&m_productsSource);
    right->layout()->addWidget(DBGridEhTAF068);
    // Rows dragged from the list (browsing) are dropped on a class of the tree.
    DBGridEhTAF068->viewport()->installEventFilter(this);
    TreeView->setAcceptDrops(true);
    TreeView->viewport()->installEventFilter(this);

    // Page "人员分类".
    auto* people = new QFrame(PageControl);
    auto* peopleBox = new QVBoxLayout(people);
    // The departments narrow the employees: a department takes those of its subtree.
    DeptTreeView = new QTreeWidget(people);
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    DeptTreeView->setHeaderHidden(true);
    peopleBox->addWidget(DeptTreeView, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("员工查询："), people));
    EmpSearch = new QLineEdit(people);
    EmpSearch->setObjectName(QStringLiteral("EmpSearch"));
    search->addWidget(EmpSearch, 1);
    OnlyDutyMen = new QCheckBox(QStringLiteral("只显示已分配人员"), people);
    OnlyDutyMen->setObjectName(QStringLiteral("OnlyDutyMen"));
    search->addWidget(OnlyDutyMen);
    peopleBox->addLayout(search);
    // Binds a dataset to its source and puts a read-only grid for it on the people page. The
    // sources and datasets are members of the form, so the references taken here outlive the
    // constructor.
    const auto grid = [people, peopleBox](const char* name, TDataSource& source, TADODataSet& rows, int stretch) {
        source.setDataSet(&rows);
        auto* g = new TDBGrid(people);
        g->setObjectName(QString::fromLatin1(name));
        g->SetReadOnly(true);
        g->SetDataSource(&source);
        peopleBox->addWidget(g, stretch);
        return g;
    };
    DBGridEhEmployees = grid("DBGridEhEmployees", m_employeesSource, DataSetEmployees, 2);
    BtnDutyMan = new QPushButton(QStringLiteral("分配"), people);
    BtnDutyMan->setObjectName(QStringLiteral("BtnDutyMan"));
    peopleBox->addWidget(BtnDutyMan);
    DBGridEhTAF087 = grid("DBGridEhTAF087", m_employeeClassesSource, DataSetTAF087, 1);
    peopleBox->addWidget(new QLabel(QStringLiteral("  商品"), people));
    DBGridEh2 = grid("DBGridEh2", m_classProductsSource, DataSetClassProducts, 1);
    PageControl->addTab(people, QStringLiteral("人员分类"));
    connect(DeptTreeView, &QTreeWidget::currentItemChanged, this, [this] { LoadEmployees(); });
    connect(EmpSearch, &QLineEdit::textChanged, this, [this] { LoadEmployees(); });
    connect(OnlyDutyMen, &QCheckBox::toggled, this, [this] { LoadEmployees(); });
    connect(BtnDutyMan, &QPushButton::clicked, this, [this] { ToggleDutyMan(); });
    // The people page is filled when it is first shown. Once the employee dataset is open, coming
    // back to the page loads nothing. Departments come first, because LoadEmployees reads the
    // current department.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1 && !DataSetEmployees.Active()) {
            LoadDepartments();
            LoadEmployees();
        }
    });
    // The two scroll handlers form a chain: another employee reloads the class rows, and another
    // class row reloads its products. The loaders suspend these handlers while they reopen their
    // datasets.
    DataSetEmployees.AfterScroll.add([this](TDataSet&) { LoadEmployeeClasses(); });
    DataSetTAF087.AfterScroll.add([this](TDataSet&) { employeeClassChanged(); });
    // The item is null when the tree loses its current item, and the class then stays as it was.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) SelectClass(item->data(0, Qt::UserRole).toString());
    });
    // A class saved, deleted or read again is in the tree at once.
    datasetResult.AfterOpen.add([this](TDataSet&) { BuildClassTree(); });
    // Comes last because it touches the actions, the filter panel, the check box and both grids.
    // It hides the confirm and cancel buttons and does the first load of the lists.
    SetMode(Browse);
}

TTAF086Form::~TTAF086Form() = default;

// The cast holds because CreateRule makes no other kind of rule.
TTAF086Rule* TTAF086Form::rule() const { return static_cast<TTAF086Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF086Form::CreateRule()
{
    // The rule works on the form's own master and result datasets through pointers, so they have
    // to live as long as it does.
    return std::make_unique<TTAF086Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// Rebuilds the tree as the "all" node, the stored classes by code and name, and the "unclassified"
// node, then returns to the class chosen before. When that class is gone, the "all" node is taken.
void TTAF086Form::BuildClassTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString chosen = m_class;
    {
        // Without the block, clearing and filling the tree could send current-item signals, and
        // SelectClass would run on a half-built tree and overwrite m_class.
        const QSignalBlocker block(TreeView);
        TreeView->clear();
        const auto node = [this](const QString& key, const QString& text) {
            auto* item = new QTreeWidgetItem(TreeView, {text});
            item->setData(0, Qt::UserRole, key);
        };
        node(AllNode, QStringLiteral("全部"));
        auto classes = bills::openRows(dm->DBConn, QStringLiteral("SELECT StockClsNo, StockClsName FROM TAF086 ORDER BY StockClsCode, StockClsName"));
        for (classes->First(); !classes->Eof(); classes->Next())
            node(fieldText(*classes, QStringLiteral("StockClsNo")), classes->FieldByName(QStringLiteral("StockClsName")).AsString());
        node(UnclassifiedNode, QStringLiteral("未分类"));
    }
    if (!SelectTreeKey(TreeView, chosen, Qt::UserRole)) SelectTreeKey(TreeView, AllNode, Qt::UserRole);
    // Called directly because the tree sends no signal when its current item hasn't changed, while
    // label and lists still have to be brought up to date.
    SelectClass(TreeView->currentItem() ? TreeView->currentItem()->data(0, Qt::UserRole).toString() : AllNode);
}

// Gives the caption of the node with this key, or the key itself when the tree has none, so the
// messages always have something to show.
QString TTAF086Form::nodeText(const QString& key) const
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return (*it)->text(0);
    return key;
}

// The one place where a class is chosen together with the tree, the label and the lists. It is
// reached from the tree's signal as well as from code.
void TTAF086Form::SelectClass(const QString& stockClsNo)
{
    // While assigning or unassigning, a stored class is needed as the target. A pseudo-node is
    // refused and the tree is put back on m_class, with signals blocked so that this doesn't call
    // the method again.
    if (m_mode != Browse && (stockClsNo == AllNode || stockClsNo == UnclassifiedNode)) {
        MessageBox(this, ChooseClassText, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        const QSignalBlocker block(TreeView);
        SelectTreeKey(TreeView, m_class, Qt::UserRole);
        return;
    }
    m_class = stockClsNo;
    // When the call comes from code the tree still shows another node and is moved silently. When
    // it comes from the tree, the node already matches and nothing is done.
    if (QTreeWidgetItem* shown = TreeView->currentItem(); !shown || shown->data(0, Qt::UserRole).toString() != stockClsNo) {
        const QSignalBlocker block(TreeView);
        SelectTreeKey(TreeView, stockClsNo, Qt::UserRole);
    }
    Label6->setText(QStringLiteral("当前选中采购分类：") + nodeText(stockClsNo));
    reloadProducts();
}

void TTAF086Form::FilterSeriesChooser()
{
    const QString brand = qPrdBrdNo->Value(), cls = PrdClsNo->Value();
    QStringList parts;
    bills::SqlArgs args;
    if (!brand.isEmpty()) {
        parts << QStringLiteral("C.BrdNo = :Brand");
        args.emplace_back(QStringLiteral("Brand"), Variant(brand));
    }
    if (!cls.isEmpty()) {
        // The path comparison takes the class itself and the classes whose path begins with its
        // own, so a series of a subclass is offered too.
        parts << QStringLiteral("C.ClsNo IN (SELECT K.ClsNo FROM TAF067 K JOIN TAF067 P ON K.NoPath LIKE P.NoPath || '%' WHERE P.ClsNo = :Cls)");
        args.emplace_back(QStringLiteral("Cls"), Variant(cls));
    }
    // Clearing the series would otherwise send VQOnChange and reload the products; the caller does
    // that once, after the filter is in place.
    const QSignalBlocker block(PrdCatenaNo);
    PrdCatenaNo->SetValues(QString());
    PrdCatenaNo->setFilter(parts.isEmpty() ? QString()
                                           : KeyListFilter(DataModule()->DBConn,
                                                           QStringLiteral("SELECT S.PrdCatenaNo FROM TAF065 S JOIN TAF075 C ON C.BrdClsNo = S.BrdClsNo "
                                                                          "WHERE ") + parts.join(QStringLiteral(" AND ")),
                                                           args));
    // With neither brand nor class chosen the filter is switched off and the whole list of series
    // is offered.
    PrdCatenaNo->setFiltered(!parts.isEmpty());
}

// Builds the condition of the assigning modes from the choosers that are filled. It starts with
// 1=1 so that each part can simply begin with AND: brand B1 alone gives 1=1 AND PrdBrdNo = 'B1'.
// Values go in through quotedLiteral, as the text becomes part of the command.
QString TTAF086Form::productFilter() const
{
    QString filter = QStringLiteral("1=1");
    if (const QString brand = qPrdBrdNo->Value(); !brand.isEmpty())
        filter += QStringLiteral(" AND PrdBrdNo = ") + sql::quotedLiteral(brand);
    if (const QString series = PrdCatenaNo->Value(); !series.isEmpty())
        filter += QStringLiteral(" AND PrdCatenaNo = ") + sql::quotedLiteral(series);
    // A class takes its whole subtree.
    if (const QString cls = PrdClsNo->Value(); !cls.isEmpty())
        filter += QStringLiteral(" AND ClsNo IN (SELECT K.ClsNo FROM TAF067 K JOIN TAF067 P ON K.NoPath LIKE P.NoPath || '%' "
                                 "WHERE P.ClsNo = %1)")
                      .arg(sql::quotedLiteral(cls));
    // LikeContainsPattern prepares the typed text for a search anywhere in the name, and the
    // ESCAPE clause names the backslash as escape character for that pattern.
    if (const QString name = PrdNm->text().trimmed(); !name.isEmpty())
        filter += QStringLiteral(" AND PrdNm LIKE ") + sql::quotedLiteral(LikeContainsPattern(name)) + QStringLiteral(" ESCAPE '\\'");
    return filter;
}

// Sets the class without touching the tree or the label, so it suits a caller that has already
// selected the node, as DropProductsOn does.
void TTAF086Form::LoadProducts(const QString& stockClsNo)
{
    m_class = stockClsNo;
    reloadProducts();
}

// Reopens the product and duty-man lists for the present class and mode. Changes of class, mode or
// filter end here, so a new condition on the list belongs here as well.
void TTAF086Form::reloadProducts()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString cls = sql::quotedLiteral(m_class);
    const QString ofClass = QStringLiteral("PrdWithinNo IN (SELECT PrdWithinNo FROM TAF088 WHERE StockClsNo = %1)").arg(cls);
    const QString ofNone = QStringLiteral("PrdWithinNo NOT IN (SELECT PrdWithinNo FROM TAF088)");
    QString condition;
    // Assigning offers only products that are in no class yet, and unassigning only those of the
    // chosen class; both also apply the filter panel. Browsing ignores the panel, which is hidden
    // then, and goes by the tree node alone.
    if (m_mode == Assign) condition = productFilter() + QStringLiteral(" AND ") + ofNone;
    else if (m_mode == Unassign) condition = productFilter() + QStringLiteral(" AND ") + ofClass;
    else condition = m_class == AllNode ? QStringLiteral("1=1") : m_class == UnclassifiedNode ? ofNone : ofClass;
    // Ticks belong to the rows shown. They are dropped before the list changes, so that
    // DistributeOK can't write a product that the new filter no longer shows.
    if (m_ticks) m_ticks->UnselectAll();
    // The grids take their columns again once the fields are set.
    m_productsSource.setDataSet(nullptr);
    m_dutySource.setDataSet(nullptr);
    DataSetTAF068.Close();
    DataSetTAF068.SetConnection(&dm->DBConn);
    DataSetTAF068.SetCommandText(QStringLiteral("SELECT PrdWithinNo, PrdCode, PrdNm, BrdClsName, PrdBrdNm, ClsName FROM VAF068 WHERE %1 "
                                                "ORDER BY PrdWithinNo")
                                     .arg(condition));
    DataSetTAF068.Open();
    SetDisplayLabels(DataSetTAF068, QStringLiteral("VAF068"));
    FillMissingLabels(DataSetTAF068, {{"PrdCode", "商品编码"}, {"BrdClsName", "商品品类"}, {"PrdBrdNm", "商品品牌"}, {"ClsName", "商品类别"}});
    DataSetTAF068.FieldByName(QStringLiteral("PrdNm")).SetDisplayLabel(QStringLiteral("名称"));
    DataSetTAF068.FieldByName(QStringLiteral("PrdWithinNo")).SetVisible(false);
    // The tick column is visible only while products are being assigned or unassigned.
    DataSetTAF068.FieldByName(QStringLiteral("mark")).SetVisible(m_mode != Browse);
    DataSetTAF074.Close();
    DataSetTAF074.SetConnection(&dm->DBConn);
    DataSetTAF074.SetCommandText(
        QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 WHERE EmpNo IN (SELECT DutyManNo FROM TAF087 WHERE StockClsNo = %1) ORDER BY EmpNo").arg(cls));
    DataSetTAF074.Open();
    DataSetTAF074.FieldByName(QStringLiteral("EmpNm")).SetDisplayLabel(QStringLiteral("姓名"));
    DataSetTAF074.FieldByName(QStringLiteral("EmpNo")).SetVisible(false);
    m_productsSource.setDataSet(&DataSetTAF068);
    m_dutySource.setDataSet(&DataSetTAF074);
    // Made once, at the first load, when the dataset is open and attached to the grid; later loads
    // use the same object again.
    if (!m_ticks) m_ticks = std::make_unique<TGridSelect>(DBGridEhTAF068, QStringLiteral("mark"), QStringLiteral("PrdWithinNo"));
    // While "select all" stays checked, a changed filter or class ticks the newly loaded rows too.
    if (m_mode != Browse && CheckBox->isChecked()) m_ticks->SelectAll();
}

// Switches between browsing, assigning and unassigning. The class is checked before m_mode is
// changed, so a refusal leaves the form as it was. Going back to Browse is possible from any node.
void TTAF086Form::SetMode(int mode)
{
    if (mode != Browse && (m_class == AllNode || m_class == UnclassifiedNode)) {
        MessageBox(this, ChooseClassText, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_mode = mode;
    const bool browsing = mode == Browse;
    for (const char* name : {"ActDistribute", "ActCancelDistribute"}) Action(QString::fromLatin1(name))->setVisible(browsing);
    for (const char* name : {"ActDistributeOK", "ActDistributeNo"}) Action(QString::fromLatin1(name))->setVisible(!browsing);
    FilterPanel->setVisible(!browsing);
    {
        // Unchecked silently, since the toggle handler would change the ticks of the old rows. It
        // must happen before the reload, which would otherwise tick the new rows in the mode just
        // entered.
        const QSignalBlocker block(CheckBox);
        CheckBox->setChecked(false);
    }
    CheckBox->setVisible(!browsing);
    reloadProducts();
}

namespace {
// A type of its own lets the tree tell rows dragged from this list from other drags, such as text
// or files.
const char* const ProductsMime = "application/x-orvia-products";
}

bool TTAF086Form::CanDropProductsOn(const QString& target) const
{
    // "All" is no target, and neither is the class already shown. "Unclassified" is allowed and
    // means that the products lose their class.
    return m_mode == Browse && !target.isEmpty() && target != AllNode && target != m_class && DataSetTAF068.Active()
           && !DataSetTAF068.IsEmpty();
}

// Moves dragged products to the target after a question. The target is selected first, so the user
// sees its present products while answering; a refusal or a failure goes back to the node shown
// before.
void TTAF086Form::DropProductsOn(const QString& target, const QStringList& products)
{
    // Has to be tested before SelectClass, because the test compares the target with m_class.
    if (!CanDropProductsOn(target) || products.isEmpty()) return;
    // Needed after the selection has moved on, both for the way back and as the class the products
    // are taken out of.
    const QString previous = m_class;
    SelectClass(target);
    const QString question = QStringLiteral("是否要将采购分类设置为\n\n \"") + nodeText(target) + QStringLiteral("\" ？");
    // No is the default button, so a hasty Enter after a drop changes nothing.
    if (MessageBox(this, question, QStringLiteral("信息"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) {
        SelectClass(previous);
        return;
    }
    try {
        if (target == UnclassifiedNode) rule()->UnassignProducts(products, previous);
        else rule()->AssignProducts(products, target);
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("数据修改错误，请重新操作！"), QStringLiteral("信息"), MB_OK | MB_ICONERROR);
        SelectClass(previous);
        return;
    }
    MessageBox(this, QStringLiteral("分配成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // The list was loaded before the write, when the target was selected, so it must be read again
    // to show the added products.
    LoadProducts(target);
}

// Starts a drag from the product grid and handles it over the class tree. Events used here are
// consumed, and the rest go on to the base class.
bool TTAF086Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridEhTAF068->viewport() && m_mode == Browse) {
        // Static, because press and move arrive in separate calls and the starting point has to
        // last between them.
        static QPoint pressed;
        if (event->type() == QEvent::MouseButtonPress) pressed = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A drag begins only with the left button held and the pointer moved by Qt's start
        // distance in x and y together, so a click with a slight tremble stays a click.
        if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)
            && (static_cast<QMouseEvent*>(event)->position().toPoint() - pressed).manhattanLength() >= QApplication::startDragDistance()
            && DataSetTAF068.Active() && !DataSetTAF068.IsEmpty()) {
            // The selected rows, or the current one.
            QStringList products;
            for (const QModelIndex& row : DBGridEhTAF068->selectionModel()->selectedRows()) {
                TDataSet walk;
                // A clone has its own cursor, so reading the selected rows doesn't move the row of
                // the form. Grid rows count from 0 and record numbers from 1, hence the added 1.
                walk.Clone(DataSetTAF068);
                walk.SetRecNo(row.row() + 1);
                products << fieldText(walk, QStringLiteral("PrdWithinNo"));
            }
            if (products.isEmpty()) products << fieldText(DataSetTAF068, QStringLiteral("PrdWithinNo"));
            auto* drag = new QDrag(DBGridEhTAF068);
            auto* data = new QMimeData;
            // The numbers travel as one comma-separated text and are split at the commas on the
            // drop, which relies on product numbers without a comma.
            data->setData(QString::fromLatin1(ProductsMime), products.join(u',').toUtf8());
            drag->setMimeData(data);
            // Returns only when the drag has ended, so for a drop on the tree DropProductsOn, with
            // its question and the reload, has already run by then.
            drag->exec(Qt::MoveAction);
            return true;
        }
    }
    if (watched == TreeView->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* over = static_cast<QDropEvent*>(event);
            const QTreeWidgetItem* item = TreeView->itemAt(over->position().toPoint());
            // Decided again on each move, so the pointer shows for the node beneath it whether a
            // drop is possible.
            const bool can = item && over->mimeData()->hasFormat(QString::fromLatin1(ProductsMime))
                             && CanDropProductsOn(item->data(0, Qt::UserRole).toString());
            can ? over->acceptProposedAction() : over->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drop beside the nodes changes nothing. Data of another type gives an empty list,
            // which DropProductsOn ignores.
            if (const QTreeWidgetItem* item = TreeView->itemAt(drop->position().toPoint()))
                DropProductsOn(item->data(0, Qt::UserRole).toString(),
                               QString::fromUtf8(drop->mimeData()->data(QString::fromLatin1(ProductsMime))).split(u',', Qt::SkipEmptyParts));
            drop->acceptProposedAction();
            return true;
        }
    }
    return TGoodsCodeForm::eventFilter(watched, event);
}

// Carries out the mode the form is in, for m_class and the chosen products, after a question whose
// default answer is No.
void TTAF086Form::DistributeOK()
{
    if (m_mode == Browse) return;
    const QString question = (m_mode == Assign ? QStringLiteral("是否要将采购分类设置为") : QStringLiteral("是否要取消采购分类"))
                             + QStringLiteral("\n\n \"") + nodeText(m_class) + QStringLiteral("\" ？");
    if (MessageBox(this, question, QStringLiteral("信息"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
    QStringList products;
    // Ticked products are taken; with no tick the current row alone is meant.
    if (m_ticks && m_ticks->SelectedCount() > 0) m_ticks->GetSelectedList(products);
    else if (DataSetTAF068.Active() && !DataSetTAF068.IsEmpty()) products << fieldText(DataSetTAF068, QStringLiteral("PrdWithinNo"));
    try {
        if (m_mode == Assign) rule()->AssignProducts(products, m_class);
        else rule()->UnassignProducts(products, m_class);
    } catch (const std::exception& e) {
        // After a failure the form stays in its mode with the ticks in place, so the user can try
        // again. Only success goes back to browsing, which also reloads the lists.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    SetMode(Browse);
}

// Lets the user choose the duty men of the selected class, starting from those now in the list,
// and hands the whole new list to the rule. The two pseudo-nodes are accepted here, unlike in the
// assigning modes.
void TTAF086Form::SetDutyMen()
{
    TvqDM* dm = DataModule();
    if (!dm || m_class.isEmpty()) return;
    QStringList current;
    if (DataSetTAF074.Active())
        for (DataSetTAF074.First(); !DataSetTAF074.Eof(); DataSetTAF074.Next()) current << fieldText(DataSetTAF074, QStringLiteral("EmpNo"));
    std::unique_ptr<TLeastDialog> dialog(TLeastDialog::CreateFor(this, QString(), false, dm->LoginInfo.LoginID));
    dialog->Connection = &dm->DBConn;
    dialog->SourceSQL = QStringLiteral("select EmpNo as id,empcode as code ,empnm as name from taf074 where StopUseState = 1 ");
    dialog->IdField = QStringLiteral("id");
    dialog->DisplayField = QStringLiteral("name");
    dialog->Caption = QStringLiteral("设置\"") + nodeText(m_class) + QStringLiteral("\"采购分类责任人");
    dialog->CurrentValue = current.join(u',');
    dialog->Prepare(true, TLeastDlg::ListKind);
    // A set runDutyManDialog answers in place of the modal dialog. With a result other than OK
    // nothing is written.
    if ((runDutyManDialog ? runDutyManDialog(*dialog) : dialog->ShowModal()) != mrOk) return;
    QString ids, names;
    dialog->Frame->Result(ids, names);
    QStringList chosen;
    for (const QString& id : ids.split(u',', Qt::SkipEmptyParts)) {
        QString k = id.trimmed();
        // The dialog may return its ids in quotes, so '12' becomes 12. The length test keeps a
        // lone quote, which both begins and ends with one, from being cut as a pair.
        if (k.startsWith(u'\'') && k.endsWith(u'\'') && k.size() >= 2) k = k.mid(1, k.size() - 2);
        if (!k.isEmpty()) chosen << k;
    }
    try {
        rule()->SetClassDutyMen(chosen, m_class);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // Runs after a failure as well, so the list shows what is stored and not what was chosen.
    reloadProducts();
}

// Builds the department tree from one flat query. Signals are blocked, so the caller has to call
// LoadEmployees afterwards.
void TTAF086Form::LoadDepartments()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QSignalBlocker block(DeptTreeView);
    DeptTreeView->clear();
    auto* all = new QTreeWidgetItem(DeptTreeView, {QStringLiteral("全部")});
    all->setData(0, Qt::UserRole, AllNode);
    all->setData(0, Qt::UserRole + 1, QStringLiteral("/A1/"));
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT DeptNo, DeptNm, UP, NoPath FROM TAF066 WHERE StopUseState = 1 "
                                                          "ORDER BY NoPath, ListSn"));
    std::map<QString, QTreeWidgetItem*> byKey;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Only departments already read are in byKey, so the order by NoPath has to bring a parent
        // before its children. A department whose parent isn't found goes under the top node.
        const auto parent = byKey.find(fieldText(*rows, QStringLiteral("UP")));
        auto* item = new QTreeWidgetItem(parent != byKey.end() ? parent->second : all, {rows->FieldByName(QStringLiteral("DeptNm")).AsString()});
        item->setData(0, Qt::UserRole, fieldText(*rows, QStringLiteral("DeptNo")));
        // The path is kept beside the key, because LoadEmployees filters by path to take in the
        // subtree.
        item->setData(0, Qt::UserRole + 1, fieldText(*rows, QStringLiteral("NoPath")));
        byKey[fieldText(*rows, QStringLiteral("DeptNo"))] = item;
    }
    all->setExpanded(true);
    DeptTreeView->setCurrentItem(all);
}

// Lists the employees that meet the search text, the duty-man box and the chosen department
// together, and returns to the employee selected before if still listed.
void TTAF086Form::LoadEmployees()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString current = DataSetEmployees.Active() && !DataSetEmployees.IsEmpty() ? fieldText(DataSetEmployees, QStringLiteral("EmpNo")) : QString();
    QString condition = QStringLiteral("E.StopUseState = 1");
    if (const QString text = EmpSearch->text().trimmed(); !text.isEmpty()) {
        // The name is searched as typed and the code in upper case, so "ab" finds a code that
        // contains AB.
        const QString name = sql::quotedLiteral(LikeContainsPattern(text)), code = sql::quotedLiteral(LikeContainsPattern(text.toUpper()));
        condition += QStringLiteral(" AND (E.EmpNm LIKE %1 ESCAPE '\\' OR E.EmpCode LIKE %2 ESCAPE '\\')").arg(name, code);
    }
    if (OnlyDutyMen->isChecked()) condition += QStringLiteral(" AND E.EmpNo IN (SELECT DISTINCT DutyManNo FROM TAF087)");
    // The contains pattern begins with a percent sign, and mid(1) cuts it off so that the path
    // must match from its start: "%/A1/3/%" becomes "/A1/3/%". That takes the department and its
    // subtree. The top node adds no condition.
    if (const QTreeWidgetItem* dept = DeptTreeView->currentItem(); dept && dept->data(0, Qt::UserRole).toString() != AllNode)
        condition += QStringLiteral(" AND E.EmpNo IN (SELECT R.EmpNo FROM TAF183 R JOIN TAF066 D ON D.DeptNo = R.DeptNo "
                                    "WHERE R.StopUseState = 1 AND D.StopUseState = 1 AND D.NoPath LIKE %1 ESCAPE '\\')")
                         .arg(sql::quotedLiteral(LikeContainsPattern(dept->data(0, Qt::UserRole + 1).toString()).mid(1)));
    {
        // Opening and locating scroll the dataset. The handler is suspended so that the classes
        // are loaded once, by the call at the end, when the right employee is current.
        const auto quiet = DataSetEmployees.AfterScroll.suspend();
        DataSetEmployees.Close();
        DataSetEmployees.SetConnection(&dm->DBConn);
        DataSetEmployees.SetCommandText(QStringLiteral("SELECT E.EmpNm, E.EmpNo, E.EmpCode FROM TAF074 E WHERE %1 ORDER BY E.EmpCode, E.EmpNo").arg(condition));
        DataSetEmployees.Open();
        DataSetEmployees.FieldByName(QStringLiteral("EmpNm")).SetDisplayLabel(QStringLiteral("员工姓名"));
        for (const char* hidden : {"EmpNo", "EmpCode"}) DataSetEmployees.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
        if (!current.isEmpty()) DataSetEmployees.Locate(QStringLiteral("EmpNo"), Variant(current));
    }
    // Needed even when no employee is found, so that the lists below don't go on showing the
    // previous one's classes.
    LoadEmployeeClasses();
}

void TTAF086Form::LoadEmployeeClasses()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString employee = DataSetEmployees.Active() && !DataSetEmployees.IsEmpty() ? fieldText(DataSetEmployees, QStringLiteral("EmpNo")) : QString();
    // The class row is remembered, so stepping through the employees keeps the same class in view.
    const QString chosen = DataSetTAF087.Active() && !DataSetTAF087.IsEmpty() ? fieldText(DataSetTAF087, QStringLiteral("StockClsNo")) : QString();
    {
        const auto quiet = DataSetTAF087.AfterScroll.suspend();
        DataSetTAF087.Close();
        DataSetTAF087.SetConnection(&dm->DBConn);
        // Every class and the two pseudo-classes, each with whether the employee is its duty man.
        DataSetTAF087.SetCommandText(
            QStringLiteral("SELECT V2.StockClsNo, V2.StockClsName, V2.ListSn, CASE WHEN D.StockClsNo IS NULL THEN 0 ELSE 1 END AS DisState FROM "
                           "(SELECT StockClsNo, StockClsName, 2 AS ListSn FROM TAF086 UNION ALL SELECT '-1', '全部', 1 "
                           "UNION ALL SELECT '-2', '未分类', 3) V2 "
                           "LEFT OUTER JOIN TAF087 D ON D.StockClsNo = V2.StockClsNo AND D.DutyManNo = %1 ORDER BY V2.ListSn, V2.StockClsNo")
                .arg(sql::quotedLiteral(employee.isEmpty() ? QStringLiteral("-1") : employee)));
        DataSetTAF087.Open();
        DataSetTAF087.FieldByName(QStringLiteral("StockClsName")).SetDisplayLabel(QStringLiteral("采购分类"));
        DataSetTAF087.FieldByName(QStringLiteral("DisState")).SetDisplayLabel(QStringLiteral("已分配"));
        for (const char* hidden : {"StockClsNo", "ListSn"}) DataSetTAF087.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
        // Without an earlier choice, or when that class is gone, the first row becomes current.
        if (chosen.isEmpty() || !DataSetTAF087.Locate(QStringLiteral("StockClsNo"), Variant(chosen))) DataSetTAF087.First();
    }
    employeeClassChanged();
}

// Brings the button and the product list in line with the current class row. Caption and
// ToggleDutyMan both go by DisState, so the button names what a click will do.
void TTAF086Form::employeeClassChanged()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Both an employee and a class row are needed; otherwise the button is disabled.
    const bool rows = DataSetTAF087.Active() && !DataSetTAF087.IsEmpty() && DataSetEmployees.Active() && !DataSetEmployees.IsEmpty();
    const bool assigned = rows && DataSetTAF087.FieldByName(QStringLiteral("DisState")).AsInteger() == 1;
    BtnDutyMan->setText(assigned ? QStringLiteral("取消分配") : QStringLiteral("分配"));
    BtnDutyMan->setEnabled(rows);
    const QString cls = rows ? fieldText(DataSetTAF087, QStringLiteral("StockClsNo")) : QString();
    // The default matches no product. The query still runs, so the list is emptied and its PrdNm
    // field is there for the caption set below.
    QString where = QStringLiteral(" WHERE 1 = 0");
    if (cls == AllNode) where.clear();
    else if (cls == UnclassifiedNode) where = QStringLiteral(" WHERE PrdWithinNo NOT IN (SELECT DISTINCT PrdWithinNo FROM TAF088)");
    else if (!cls.isEmpty())
        where = QStringLiteral(" WHERE PrdWithinNo IN (SELECT PrdWithinNo FROM TAF088 WHERE StockClsNo = %1)").arg(sql::quotedLiteral(cls));
    DataSetClassProducts.Close();
    DataSetClassProducts.SetConnection(&dm->DBConn);
    DataSetClassProducts.SetCommandText(QStringLiteral("SELECT PrdNm FROM TAF068") + where + QStringLiteral(" ORDER BY PrdNm"));
    DataSetClassProducts.Open();
    DataSetClassProducts.FieldByName(QStringLiteral("PrdNm")).SetDisplayLabel(QStringLiteral("名称"));
}

// Adds or removes the link between the current employee and the current class, depending on the
// state last loaded.
void TTAF086Form::ToggleDutyMan()
{
    if (!DataSetTAF087.Active() || DataSetTAF087.IsEmpty() || !DataSetEmployees.Active() || DataSetEmployees.IsEmpty()) return;
    const QString employee = fieldText(DataSetEmployees, QStringLiteral("EmpNo"));
    const QString cls = fieldText(DataSetTAF087, QStringLiteral("StockClsNo"));
    try {
        if (DataSetTAF087.FieldByName(QStringLiteral("DisState")).AsInteger() == 1) rule()->RemoveDutyMan(employee, cls);
        else rule()->AddDutyMan(employee, cls);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // Read again after a failure too, so that DisState and the button show what is stored.
    LoadEmployeeClasses();
    // The duty men at the left belong to m_class, so they need a reload only when the changed
    // class is the one selected in the tree.
    if (m_class == cls) reloadProducts();
}

} // namespace orvia::modules::products
