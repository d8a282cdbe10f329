/*
 * Runs the product form: the class tree, three combo boxes and a name box each give a part of an
 * SQL condition, and RefreshProductList joins them into the query of the result list. The
 * condition panel works differently, narrowing the rows already loaded through the dataset's
 * filter. In the edited record brand, class and category fill one another through change handlers,
 * and m_resolving is held while one of them writes so that the others stay quiet. The batch
 * operations collect the chosen keys first, write them, and then read the list again. The database
 * work needs the data module, so it starts in FormShow and not in the constructor.
 */
#include "modules/products/products/TTAF068Form.h"
#include "framework/forms/PlaceAboveList.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/products/categories/TTAF068_KForm.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/marks/TSetBatchMarkForms.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TSetHoverButton.h"
#include "modules/products/products/TProductChangeLogDialog.h"
#include "modules/products/products/TProductInputPanel.h"
#include "modules/products/products/TProductSeriesDialog.h"
#include "modules/products/products/TTAF068PrdStructureForm.h"
#include "modules/products/products/TProductStockDialog.h"
#include "modules/products/products/TTAF068SetMarkDialog.h"
#include "modules/products/products/TTAF068Rule.h"
#include "modules/products/serials/TTAF068PrdListNoForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidgetItemIterator>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace orvia::modules::products {

namespace {
// Keys of the two tree nodes that are not classes. Code that uses a node's key as a class number
// has to rule out both first, as CanDropClassOn and OpenMarkForm do.
const QString Root = QStringLiteral("-1");
const QString Unclassified = QStringLiteral("-2");
constexpr int KeyRole = Qt::UserRole;

QString quoted(const QString& text) { return sql::quotedLiteral(text); }
// The LIKE pattern (escape '\\') of the paths through the class.
QString classPathPattern(const QString& cls) { return QStringLiteral("%/") + LikeContainsPattern(cls).mid(1).chopped(1) + QStringLiteral("/%"); }
} // namespace

TBillFormDescriptor TTAF068Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF068");
    d.BillKind = QStringLiteral("TAF068");
    d.KeyField = d.BillNoField = QStringLiteral("PrdWithinNo");
    // BrdNo and ClsNo come from the joined category row and are therefore missing from the field
    // list that follows the statement. The product row itself holds BrdClsNo and PrdClsNo.
    d.Master = {QStringLiteral("TAF068"),
                QStringLiteral("SELECT TAF068.*, TAF075.BrdNo, TAF075.ClsNo FROM TAF068 "
                               "LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo"),
                QStringLiteral("PrdWithinNo,PrdNm,PrdCode,MainMeasUnitNo,AssistMeasUnitNo,Taxrate,RecManNo,BrdClsNo,"
                               "PrdCatenaNo,StopUseState,FactNo,MinStock,StockCyc,FinishedProductMark,PartsMark,MaterialMark,"
                               "AssistMaterialMark,OutsourcingMark,HomemadeMark,ConsignMachiningMark,ListNoManageMark,"
                               "ConsultCost,CheckMark,PrdCompleteCheckMark,TiptopStock,PrdWeight,PrdLength,PrdWidth,PrdHeight,"
                               "MinSalePrc,ListNoGroup,PrdSpec,PrdClsNo"),
                QStringLiteral("PrdWithinNo")};
    // GetTreeCondition and GetBrandCondition name columns of this view, such as NoPath and
    // PrdBrdNm, so a column they use has to exist in VAF068 and not merely in TAF068.
    d.Result = {QStringLiteral("VAF068"), QStringLiteral("SELECT * FROM VAF068"), {}, QStringLiteral("PrdWithinNo")};
    // The constructor builds the lookup boxes from these pairs. A field added here also needs a
    // line in the caption table there, since a pair without a caption gets no box.
    d.Lookups = {{QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}, {QStringLiteral("BrdNo"), QStringLiteral("TAF064_4")},
                 {QStringLiteral("ClsNo"), QStringLiteral("TAF067_3")}, {QStringLiteral("BrdClsNo"), QStringLiteral("TAF075")},
                 {QStringLiteral("PrdCatenaNo"), QStringLiteral("TAF065")}};
    d.MoneyFields = {QStringLiteral("ConsultCost"), QStringLiteral("MinSalePrc")};
    d.Importable = true;
    return d;
}

TTAF068Form::TTAF068Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF068Form"));
    setWindowTitle(QStringLiteral("商品编码设置"));
    LayoutFlags = 2; // the record is edited in the form's own panel
    MasterEdit(QStringLiteral("PrdWithinNo"), QStringLiteral("商品编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdNm"), QStringLiteral("商品名称"));
    MasterEdit(QStringLiteral("PrdCode"), QStringLiteral("商品助记码"));
    for (const auto& [field, code] : Descriptor().Lookups) {
        static const std::pair<const char*, const char*> captions[] = {{"MainMeasUnitNo", "计量单位"}, {"BrdNo", "商品品牌"},
                                                                        {"ClsNo", "商品类别"}, {"BrdClsNo", "品类"},
                                                                        {"PrdCatenaNo", "商品系列"}};
        for (const auto& [f, caption] : captions) {
            if (field != QLatin1String(f)) continue;
            TvqDBLookUpComboBox2* lookup = AddMasterLookup(*this, field, QString::fromUtf8(caption), code);
            // What the lookup's maintenance form changed shows at once: classes in the tree, the rest in the brand filters.
            const bool classes = field == u"ClsNo";
            // Units are left out because they appear neither in the class tree nor in the brand
            // filters.
            if (field != u"MainMeasUnitNo")
                lookup->OnAfterNewForm = [this, classes](QWidget*) {
                    if (classes) RebuildClassTree();
                    else ReloadBrandFilters();
                    // Runs after either reload, because it decides what to show by counting the
                    // tree's classes and the entries of the boxes.
                    RefreshLeftPanel();
                };
        }
    }
    MasterEdit(QStringLiteral("PrdSpec"), QStringLiteral("商品规格"));
    MasterEdit(QStringLiteral("ConsultCost"), QStringLiteral("参考进价"));
    MasterEdit(QStringLiteral("PrdWeight"), QStringLiteral("商品重量(公斤)"));
    MasterEdit(QStringLiteral("PrdLength"), QStringLiteral("商品长度(米)"));
    MasterEdit(QStringLiteral("PrdWidth"), QStringLiteral("商品宽度(米)"));
    MasterEdit(QStringLiteral("PrdHeight"), QStringLiteral("商品高度(米)"));
    MasterEdit(QStringLiteral("MinStock"), QStringLiteral("最低存量"));
    MasterEdit(QStringLiteral("TiptopStock"), QStringLiteral("最高存量"));
    MasterEdit(QStringLiteral("StockCyc"), QStringLiteral("采购周期"));
    // Quantities and measures take digits and the point, the purchase cycle only digits (eventFilter).
    for (const char* field : {"MinStock", "TiptopStock", "PrdWeight", "PrdLength", "PrdWidth", "PrdHeight", "StockCyc"})
        MasterControl(QString::fromLatin1(field))->installEventFilter(this);

    MasterEdit(QStringLiteral("Taxrate"), QStringLiteral("采购税率"));
    MasterEdit(QStringLiteral("FactNo"), QStringLiteral("厂商编码"));
    InputPanel = new TProductInputPanel(*this);
    // These four report their focus to eventFilter: entering one narrows its rows to what fits the
    // record, and leaving the series box without text clears the series.
    for (const char* field : {"BrdNo", "ClsNo", "BrdClsNo", "PrdCatenaNo"})
        if (QWidget* lookup = MasterControl(QString::fromLatin1(field))) lookup->installEventFilter(this);
    // The handlers connected here can reach RefreshProductList, which reads the name box that
    // makeColumnGroups makes, and fillCategoryFilter, which looks at a box of the condition panel.
    // They return at once while there is no data module.
    makeLeftPanel();
    makeColumnGroups();
    makeConditionPanel();

    auto* actions = ActionList();
    actions->addAction(QStringLiteral("actSetBrdCls"), QStringLiteral("设置品类"), 203)->OnExecute = [this](TAction*) {
        ChooseCategoryOfChosen();
    };
    actions->addAction(QStringLiteral("actSetCatena"), QStringLiteral("设置系列"), 203)->OnExecute = [this](TAction*) {
        ChooseSeriesOfChosen();
    };
    const std::tuple<const char*, const char*, const char*> structure[] = {{"actSetClsNo", "商品类别设置", "PRDCLS"},
                                                                         {"actSetBrdNo", "商品品牌设置", "PRDBRD"},
                                                                         {"actSetBrdClsNo", "商品品类设置", "BRDCLS"},
                                                                         {"actSetCatenaNo", "商品系列设置", "PRDCATENA"}};
    for (const auto& [name, caption, page] : structure) {
        // Copied into a string that the action's handler captures by value, so each of the four
        // actions keeps its own page for OpenStructureManager.
        const QString key = QString::fromLatin1(page);
        actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption))->OnExecute = [this, key](TAction*) {
            OpenStructureManager(key);
        };
    }
    // 设置 pops up the four structure entries when the mouse comes over it.
    SetBtn = AddSetHoverButton(*this, {"actSetClsNo", "actSetBrdNo", "actSetBrdClsNo", "actSetCatenaNo"});
    actions->addAction(QStringLiteral("actInDepotMark"), QStringLiteral("入库检验标识"), 203)->OnExecute = [this](TAction*) {
        OpenMarkForm(QStringLiteral("CheckMark"));
    };
    // Two actions carry the caption 序列号管理: this one opens the batch form for the mark, while
    // actListNoManage further down opens the window of the serial number settings.
    actions->addAction(QStringLiteral("actListNoManageMark"), QStringLiteral("序列号管理"), 203)->OnExecute = [this](TAction*) {
        OpenMarkForm(QStringLiteral("ListNoManageMark"));
    };
    actions->addAction(QStringLiteral("actTAF075PlanSet"), QStringLiteral("归集计划性品类"), 203)->OnExecute = [this](TAction*) {
        OpenMarkForm(QStringLiteral("TAF075_Plan"));
    };
    actions->addAction(QStringLiteral("actSetListNoManageMark"), QStringLiteral("设置序列号管理标识"), 203)->OnExecute = [this](TAction*) {
        SetProductMark(QStringLiteral("ListNoManageMark"), QStringLiteral("需序列号管理"), QStringLiteral("不需序列号管理"));
    };
    actions->addAction(QStringLiteral("actSetCheckMark"), QStringLiteral("设置入库检验标识"), 203)->OnExecute = [this](TAction*) {
        SetProductMark(QStringLiteral("CheckMark"), QStringLiteral("需入库检验"), QStringLiteral("不需入库检验"));
    };
    actions->addAction(QStringLiteral("actViewLog"), QStringLiteral("查看修改日志"))->OnExecute = [this](TAction*) { ShowChangeLog(); };
    actions->addAction(QStringLiteral("actViewStock"), QStringLiteral("查看库存"))->OnExecute = [this](TAction*) { ShowStock(); };
    actions->addAction(QStringLiteral("actListNoManage"), QStringLiteral("序列号管理"))->OnExecute = [this](TAction*) {
        ShowSerialSettings();
    };
    actions->addAction(QStringLiteral("actColumnGroups"), QStringLiteral("字段分类"))->OnExecute = [this](TAction*) {
        if (QWidget* groups = findChild<QWidget*>(QStringLiteral("panColumnGroups"))) groups->setVisible(!groups->isVisible());
    };
    // Comes last because the menus look their entries up by name; an action added after this call
    // would be left out without any message.
    makeMenus();
}

void TTAF068Form::makeMenus()
{
    const auto menu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // The menus take the form's own actions and not copies, so hiding or disabling an action shows
    // in whichever menu holds it. A name without an action is passed over.
    const auto entries = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (TAction* a = Action(QString::fromLatin1(name))) m->addAction(a);
    };
    // Entries that nothing runs yet stay disabled.
    const auto inert = [](QMenu* m, std::initializer_list<const char*> captions) {
        for (const char* caption : captions) m->addAction(QString::fromUtf8(caption))->setEnabled(false);
    };
    // The submenu is filled but its own entry is hidden, so UpdateMenuActions does not count it
    // when it looks for something to show.
    const auto hiddenSubmenu = [&](QMenu* parent, const char* caption, std::initializer_list<const char*> captions) {
        QMenu* sub = parent->addMenu(QString::fromUtf8(caption));
        inert(sub, captions);
        sub->menuAction()->setVisible(false);
    };
    SetMenu = menu("SetMenu");
    inert(SetMenu, {"设置价格"});
    entries(SetMenu, {"actSetBrdCls", "actSetCatena", "actSetCheckMark", "actSetListNoManageMark"});
    hiddenSubmenu(SetMenu, "设置生产属性", {"设置成品标识", "设置部件标识", "设置原料标识", "设置自制标识", "设置采购标识", "设置委外加工标识", "设置完工检验标识"});
    GatherMenu = menu("GatherMenu");
    entries(GatherMenu, {"actInDepotMark", "actListNoManageMark"});
    hiddenSubmenu(GatherMenu, "生产属性", {"成品标识", "部件标识", "原料标识", "自制标识", "采购标识", "委外加工标识", "完工检验标识"});
    // The title is needed because this menu is used twice: as the menu of the button
    // actGatherMenu, and as a submenu of 其它, where the title is the text of its entry.
    GatherMenu->setTitle(QStringLiteral("归集"));
    OtherMenu = menu("OtherMenu");
    entries(OtherMenu, {"actImport", "actExport", "actSetStart", "actSetStop", "actListNoManage"});
    inert(OtherMenu, {"价格"});
    OtherMenu->addMenu(GatherMenu);
    entries(OtherMenu, {"ActRefresh", "actViewCol", "ActFilterSet", "ActSetPopeExamine"});
    ViewMenu = menu("ViewMenu");
    entries(ViewMenu, {"actViewStock", "actViewLog", "actColumnGroups"});
    const std::pair<const char*, std::pair<const char*, QMenu*>> bars[] = {{"actSetMenu", {"设置", SetMenu}},
                                                                          {"actOtherMenu", {"其它", OtherMenu}},
                                                                          {"actViewMenu", {"查看", ViewMenu}},
                                                                          {"actGatherMenu", {"归集", GatherMenu}}};
    // The four bar actions have no handler of their own; they carry a caption and the menu to
    // open.
    for (const auto& bar : bars) {
        TAction* a = ActionList()->addAction(QString::fromLatin1(bar.first), QString::fromUtf8(bar.second.first));
        a->setMenu(bar.second.second);
    }
}

// Called from FormShow after the base has run, so that it sees the visibility the actions have by
// then. The menus are tested entry by entry, one level deep.
void TTAF068Form::UpdateMenuActions()
{
    // 设置 and 归集 show only while their menus have an entry to show.
    const auto anyShown = [](const QMenu* m) {
        // Visibility decides here, not whether an entry is enabled: a disabled entry such as 设置价格
        // still counts as something to show.
        for (const QAction* a : m->actions())
            if (a->isVisible() && !a->isSeparator()) return true;
        return false;
    };
    if (TAction* a = Action(QStringLiteral("actSetMenu"))) a->setVisible(anyShown(SetMenu));
    if (TAction* a = Action(QStringLiteral("actGatherMenu"))) a->setVisible(anyShown(GatherMenu));
}

void TTAF068Form::ShowRecordCount()
{
    // The count is written after a query and after the condition panel; while the list is closed
    // or the form has no count label there is nothing to write.
    if (!datasetResult.Active() || !LabCount()) return;
    LabCount()->setText(QStringLiteral("记录数:%1").arg(datasetResult.RecordCount()));
}

// Builds the tree and the three boxes and links them as a cascade. A new class or brand refills
// the categories, which in turn refills the series; a new category refills the series alone. The
// refills block the signals of the boxes they fill, so one choice by the user leads to one reading
// of the list, made by the handler at the end.
void TTAF068Form::makeLeftPanel()
{
    QFrame* left = AddLeftPanel(ClientArea(), QStringLiteral("Splitter1"));
    m_leftPanel = left;
    // The cast holds only while AddLeftPanel gives the panel a QVBoxLayout.
    auto* leftLayout = static_cast<QVBoxLayout*>(left->layout());
    m_treePanel = new QWidget(left);
    m_treePanel->setObjectName(QStringLiteral("panTree"));
    auto* treeLayout = new QVBoxLayout(m_treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("类别："), m_treePanel);
    title->setObjectName(QStringLiteral("labTreeTitle"));
    treeLayout->addWidget(title);
    TreeView = new QTreeWidget(m_treePanel);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    // A class dragged onto another node moves under it (eventFilter).
    TreeView->setDragEnabled(true);
    TreeView->setDragDropMode(QAbstractItemView::DragDrop);
    // Qt delivers drag and drop events of a scrolling view to its viewport, so a filter on the
    // tree itself would miss them.
    TreeView->viewport()->installEventFilter(this);
    treeLayout->addWidget(TreeView, 1);
    leftLayout->addWidget(m_treePanel, 1);
    m_filterPanel = new QWidget(left);
    m_filterPanel->setObjectName(QStringLiteral("panBrandFilter"));
    auto* filters = new QFormLayout(m_filterPanel);
    filters->setContentsMargins(0, 0, 0, 0);
    const auto combo = [&](const char* name, const char* caption) {
        auto* c = new QComboBox(m_filterPanel);
        c->setObjectName(QString::fromLatin1(name));
        filters->addRow(QString::fromUtf8(caption), c);
        return c;
    };
    cmbBrand = combo("cmbBrandFilter", "品牌：");
    cmbCategory = combo("cmbBrdClsFilter", "品类：");
    cmbSeries = combo("cmbCatenaFilter", "系列：");
    leftLayout->addWidget(m_filterPanel);

    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this, title](QTreeWidgetItem* item) {
        // The signal also comes with a null item when the tree is left without a current one;
        // there is then no class to filter by.
        if (!item) return;
        title->setText(QStringLiteral("类别： ") + item->text(0));
        fillCategoryFilter();
        RefreshProductList();
    });
    connect(cmbBrand, &QComboBox::currentIndexChanged, this, [this] {
        fillCategoryFilter();
        RefreshProductList();
    });
    connect(cmbCategory, &QComboBox::currentIndexChanged, this, [this] {
        fillSeriesFilter();
        RefreshProductList();
    });
    connect(cmbSeries, &QComboBox::currentIndexChanged, this, [this] { RefreshProductList(); });
}

void TTAF068Form::makeConditionPanel()
{
    QFormLayout* rows = m_conditionRows = AddConditionEdits(panCondition(), {{"edtQPrdWithinNo", "商品编码"}, {"edtQPrdNm", "商品名称"},
                                                           {"edtQPrdCode", "商品助记码"}, {"edtQPrdSpec", "商品规格"},
                                                           {"edtQFactNo", "厂商商品编码"}, {"edtQTaxrate", "税率"}});
    // AddConditionEdits makes the line edits and names them after the first string of each pair,
    // so the names asked for below must be the ones given above.
    const auto edit = [this](const char* name) { return panCondition()->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    edtQPrdWithinNo = edit("edtQPrdWithinNo");
    edtQPrdNm = edit("edtQPrdNm");
    edtQPrdCode = edit("edtQPrdCode");
    edtQPrdSpec = edit("edtQPrdSpec");
    edtQFactNo = edit("edtQFactNo");
    edtQTaxrate = edit("edtQTaxrate");
    // The validator limits the characters but not their order. A text such as 1+2 can be typed,
    // fails to parse in PassesConditionPanel, and then no row passes.
    edtQTaxrate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.+-]*")), edtQTaxrate));
    const auto choice = [&](const char* name, const char* caption, std::initializer_list<std::pair<const char*, const char*>> items) {
        auto* c = new QComboBox(panCondition());
        c->setObjectName(QString::fromLatin1(name));
        for (const auto& [text, value] : items) c->addItem(QString::fromUtf8(text), QString::fromLatin1(value));
        rows->addRow(QString::fromUtf8(caption), c);
        return c;
    };
    // The second string of each pair is the item's data, which PassesConditionPanel compares; an
    // empty one puts no condition on the rows.
    cmbQCheckMark = choice("cmbQCheckMark", "入库检验", {{"全部", ""}, {"入库检验", "1"}, {"入库不检验", "0"}});
    cmbQListNoMark = choice("cmbQListNoMark", "序列号", {{"全部", ""}, {"序列号管理", "1"}, {"不需序列号管理", "0"}});
    // This choice has a second reader: fillCategoryFilter also takes it, so JH limits the category
    // box to rows with PlanMark = 1 when that box is next filled, and FJH to those with 0.
    cmbQPlanMark = choice("cmbQPlanMark", "计划性", {{"全部", ""}, {"计划", "JH"}, {"非计划", "FJH"}});
    const auto day = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(panCondition());
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
        rows->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    edtQInDate = day("edtQInDate", "最近进货时间");
    edtQSaleDate = day("edtQSaleDate", "最近销售时间");
    // With the filter bar its filter asks FilterRecord; without it the list does.
    datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        if (!FilterBar()) FilterRecord(row, accept);
    });
}

void TTAF068Form::FilterRecord(TDataSet& row, bool& accept)
{
    // The base decides first and a row it refuses stays refused; the later tests can only narrow
    // the list further. The condition panel joins in once ApplyConditionPanel has run.
    TvqBaseCustomizeTableForm::FilterRecord(row, accept);
    if (accept && m_conditionPanelOn) accept = PassesConditionPanel(row);
    // The filter bar's rows: the name holds every word of the name box (as the
    // list's words do, in any order), or else the code holds its text.
    if (accept && FilterBar()) {
        const QString typed = edtName->text().trimmed().toUpper();
        // With an empty name box the row keeps the answer of the tests before.
        if (typed.isEmpty()) return;
        const QString name = fieldText(row, QStringLiteral("PrdNm")).toUpper();
        bool all = true;
        // Typed "AB 12" accepts the name "12-AB", since both words occur in it in some order. The
        // code, tested next, has to hold the typed text in one piece, space included. Both sides
        // are in upper case, so case does not matter.
        for (const QString& word : typed.split(u' ', Qt::SkipEmptyParts)) all = all && name.contains(word);
        accept = all || fieldText(row, QStringLiteral("PrdCode")).toUpper().contains(typed);
    }
}

void TTAF068Form::makeColumnGroups()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panColumnGroups"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 0, 4, 0);
    const char* captions[] = {"品类信息", "价格信息", "外观属性", "其它信息"};
    for (int i = 0; i < 4; ++i) {
        GroupBoxes[i] = new QCheckBox(QString::fromUtf8(captions[i]), bar);
        GroupBoxes[i]->setObjectName(QStringLiteral("chkGroup%1").arg(i + 1));
        // The index is captured by value, because the loop variable is gone when the box is
        // clicked.
        connect(GroupBoxes[i], &QCheckBox::toggled, this, [this, i](bool on) { ShowColumnGroup(i, on); });
        layout->addWidget(GroupBoxes[i]);
    }
    layout->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("名称："), bar));
    edtName = new QLineEdit(bar);
    edtName->setObjectName(QStringLiteral("edtPrdNm"));
    layout->addWidget(edtName);
    auto* filterButton = new QPushButton(QStringLiteral("过滤"), bar);
    filterButton->setObjectName(QStringLiteral("btnFilter"));
    filterButton->setEnabled(false);
    layout->addWidget(filterButton);
    // An empty box disables the button, so taking the name filter away works by pressing Enter or
    // by leaving the box; both read the list again.
    connect(edtName, &QLineEdit::textChanged, filterButton, [filterButton](const QString& t) { filterButton->setEnabled(!t.isEmpty()); });
    connect(filterButton, &QPushButton::clicked, this, [this] { RefreshProductList(); });
    connect(edtName, &QLineEdit::returnPressed, this, [this] { RefreshProductList(); });
    connect(edtName, &QLineEdit::editingFinished, this, [this] { RefreshProductList(); });
    PlaceAboveList(*ResultGrid(), bar);
}

// Finds the columns of a group by the part of their title before the bar. These prefixes must stay
// the same as those of the labels in DataSetOpened: 外观属性|商品重量 belongs to group 2. The group has to
// be 0 to 3, in the order of the boxes made in makeColumnGroups.
void TTAF068Form::ShowColumnGroup(int group, bool shown)
{
    static const char* const prefixes[] = {"品类信息|", "价格信息|", "外观属性|", "其它信息|"};
    const QString prefix = QString::fromUtf8(prefixes[std::clamp(group, 0, 3)]);
    TDBGridColumns& columns = ResultGrid()->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Title().startsWith(prefix)) columns[i].SetVisible(shown);
    if (GroupBoxes[group] && GroupBoxes[group]->isChecked() != shown) {
        // FormShow calls this method directly, so the box has to be brought in line. Without the
        // blocker setChecked would emit toggled, whose handler calls this method again.
        const QSignalBlocker block(GroupBoxes[group]);
        GroupBoxes[group]->setChecked(shown);
    }
}

QStringList TTAF068Form::GetRefreshCodes() const
{
    return {QStringLiteral("TAF068"), QStringLiteral("TAF068_BM"), QStringLiteral("TAF068_TAF091"),
            QStringLiteral("TAF068_TBA010Change"), QStringLiteral("TAF068_FProdMark"), QStringLiteral("TAF068_P"),
            QStringLiteral("TAF068_UnHomemadeMark"), QStringLiteral("TAF068_CCP")};
}

// The cast is sound because CreateRule of this form makes a TTAF068Rule and nothing else.
TTAF068Rule* TTAF068Form::rule() const { return static_cast<TTAF068Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF068Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    // The picture rows get their connection here, before the rule takes the dataset's address;
    // loadPictures sets the same connection again on each reading.
    DataSetTBE001.SetConnection(&dm->DBConn);
    // The rule receives pointers to the form's own datasets, so it works on the very rows the user
    // sees and edits, pictures included.
    return std::make_unique<TTAF068Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult, &DataSetTBE001);
}

// A tree without a current item counts as the root, so callers then put no class condition on
// their rows.
QString TTAF068Form::selectedNode() const
{
    QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, KeyRole).toString() : Root;
}

QString TTAF068Form::GetTreeCondition() const
{
    const QString node = selectedNode();
    if (node.isEmpty() || node == Root) return {};
    if (node == Unclassified) return QStringLiteral("(ISNULL(NoPath,'') = '')");
    // For class 12 the pattern is %/12/%. It finds products in the class itself and in classes
    // below it, whose paths run through /12/, while the slashes on both sides keep 112 and 120
    // out.
    return QStringLiteral("(NoPath LIKE %1 ESCAPE '\\')").arg(quoted(classPathPattern(node)));
}

QString TTAF068Form::GetBrandCondition() const
{
    QStringList parts;
    const std::tuple<QComboBox*, const char*, const char*> filters[] = {
        {cmbBrand, "PrdBrdNm IS NULL", "PrdBrdNo"}, {cmbCategory, "BrdClsName IS NULL", "BrdClsNo"},
        {cmbSeries, "PrdCatenaName IS NULL", "PrdCatenaNo"}};
    // Brand 5 with category "0" and no series gives two parts: PrdBrdNo equal to 5, and BrdClsName
    // IS NULL. The test for none looks at the joined name and not at the key.
    for (const auto& [box, none, field] : filters) {
        const QString value = box->currentData().toString().trimmed();
        if (value.isEmpty()) continue;
        // "0" stands for no brand, category or series.
        parts << (value == u"0" ? QStringLiteral("(%1)").arg(QLatin1String(none))
                                : QStringLiteral("(%1 = %2)").arg(QLatin1String(field), quoted(value)));
    }
    return parts.join(QStringLiteral(" and "));
}

// The one place where the left side and the name box become a query. Handlers that change a filter
// call it last, after the boxes that depend on the change have been filled.
void TTAF068Form::RefreshProductList()
{
    if (!DataModule()) return;
    QStringList parts;
    for (const QString& part : {GetTreeCondition(), GetBrandCondition()})
        if (!part.isEmpty()) parts << part;
    // The words of the name box stand in brackets, so that their own joining is kept apart from
    // the parts they are added to.
    if (const QString words = edtName->text().trimmed(); !words.isEmpty())
        parts << QStringLiteral("(") + BuildWordsLikeCondition(QStringLiteral("PrdNm"), QStringLiteral("and"), words)
                     + QStringLiteral(")");
    // Without a filter the condition is 1=1, so Query is handed a complete condition in either
    // case.
    Query(parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" and ")));
    ShowRecordCount();
}

bool TTAF068Form::SelectTreeNode(const QString& key)
{
    return SelectTreeKey(TreeView, key, KeyRole);
}

// Reads the classes again and returns to the given class, or to the one selected before. The
// tree's signals are blocked throughout, so neither the category box nor the product list follows
// by itself; a caller that needs them refreshes them afterwards, as FormShow and
// OpenStructureManager do.
void TTAF068Form::RebuildClassTree(const QString& selectKey)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Read before clear(), which drops the current item and with it the key to return to.
    const QString keep = selectKey.isEmpty() ? selectedNode() : selectKey;
    const QSignalBlocker block(TreeView);
    TreeView->clear();
    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("全部类别")});
    root->setData(0, KeyRole, Root);
    AddProductClassItems(dm->DBConn, root, KeyRole);
    // 待分类 only while some product has no class path; it sorts last.
    auto unclassified = bills::openRows(dm->DBConn, QStringLiteral("SELECT TOP 1 PrdWithinNo FROM VAF068 WHERE ISNULL(NoPath,'') = ''"));
    if (!unclassified->IsEmpty()) {
        auto* item = new QTreeWidgetItem(root, {QStringLiteral("待分类")});
        item->setData(0, KeyRole, Unclassified);
    }
    root->setExpanded(true);
    // The class may be gone, for example deleted in its maintenance form; the root then takes its
    // place and the list is open to all classes.
    if (!SelectTreeNode(keep)) TreeView->setCurrentItem(root);
}

namespace {
// The filter's rows again: an empty entry (no filter), the entry "0" (none of
// them) and the rows read; the former choice kept where it is still offered.
void fillFilter(TADOConnection& connection, QComboBox* box, const char* none, const QString& sqlText, const bills::SqlArgs& args)
{
    const QSignalBlocker block(box);
    // Taken before clear(), after which the box has no current entry to ask.
    const QString keep = box->currentData().toString();
    box->clear();
    box->addItem(QString(), QString());
    box->addItem(QString::fromUtf8(none), QStringLiteral("0"));
    // An empty statement means that nothing can be offered, and the box keeps its two fixed
    // entries.
    if (!sqlText.isEmpty()) {
        auto rows = bills::openRows(connection, sqlText, args);
        for (rows->First(); !rows->Eof(); rows->Next())
            box->addItem(rows->FieldByName(QStringLiteral("Name")).AsString(), fieldText(*rows, QStringLiteral("ID")));
    }
    // findData gives -1 for a choice that is no longer offered; max turns this into 0, the empty
    // entry, so a lost choice ends as no filter.
    box->setCurrentIndex(std::max(0, box->findData(keep)));
}
} // namespace

// Starts the cascade at its top: brands first, then categories and, from there, series. The brand
// kept or lost in the first step decides what the next ones offer.
void TTAF068Form::ReloadBrandFilters()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    fillFilter(dm->DBConn, cmbBrand, "无品牌", QStringLiteral("SELECT PrdBrdNo AS ID, PrdBrdNm AS Name FROM TAF064 ORDER BY PrdBrdCode"), {});
    fillCategoryFilter();
}

void TTAF068Form::fillCategoryFilter()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    QStringList where{QStringLiteral("C.StopUseState = 1")};
    bills::SqlArgs args;
    const QString node = selectedNode();
    // The class is joined from outside, so NoPath is null for a class without a path and also for
    // a category whose class is not found.
    if (node == Unclassified) where << QStringLiteral("K.NoPath IS NULL");
    else if (!node.isEmpty() && node != Root) {
        where << QStringLiteral("K.NoPath LIKE :Path ESCAPE '\\'");
        args.emplace_back(QStringLiteral("Path"), Variant(classPathPattern(node)));
    }
    const QString brand = cmbBrand->currentData().toString().trimmed();
    if (!brand.isEmpty()) {
        where << QStringLiteral("C.BrdNo = :Brand");
        args.emplace_back(QStringLiteral("Brand"), Variant(brand));
    }
    // The box is tested for null because it is made in makeConditionPanel, which the constructor
    // calls after the left panel.
    if (const QString plan = cmbQPlanMark ? cmbQPlanMark->currentData().toString() : QString(); !plan.isEmpty())
        where << (plan == u"JH" ? QStringLiteral("C.PlanMark = 1") : QStringLiteral("C.PlanMark = 0"));
    // The brand "0" (no brand) has no categories.
    fillFilter(dm->DBConn, cmbCategory, "无品类",
               brand == u"0" ? QString()
                             : QStringLiteral("SELECT C.BrdClsNo AS ID, C.BrdClsName AS Name FROM TAF075 C "
                                              "LEFT OUTER JOIN TAF067 K ON K.ClsNo = C.ClsNo WHERE %1 ORDER BY C.BrdClsCode")
                                   .arg(where.join(QStringLiteral(" AND "))),
               args);
    // Comes after the category box is filled, since the series depend on the category that
    // survived the refill.
    fillSeriesFilter();
}

// The narrower choice wins: with a category its own series are offered, with a brand alone the
// series of all that brand's categories, with neither of them the whole table. The value "0" for
// the category, or for the brand when no category is chosen, empties the statement.
void TTAF068Form::fillSeriesFilter()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString category = cmbCategory->currentData().toString().trimmed();
    const QString brand = cmbBrand->currentData().toString().trimmed();
    // The place %1 takes the WHERE clause; each branch below that keeps the statement has to fill
    // it, with an empty string where there is no condition.
    QString sqlText = QStringLiteral("SELECT S.PrdCatenaNo AS ID, S.PrdCatenaName AS Name FROM TAF065 S %1 ORDER BY S.PrdCatenaCode");
    bills::SqlArgs args;
    if (category == u"0" || (category.isEmpty() && brand == u"0")) sqlText.clear();
    else if (!category.isEmpty()) {
        sqlText = sqlText.arg(QStringLiteral("WHERE S.BrdClsNo = :Category"));
        args.emplace_back(QStringLiteral("Category"), Variant(category));
    } else if (!brand.isEmpty()) {
        sqlText = sqlText.arg(QStringLiteral("WHERE S.BrdClsNo IN (SELECT BrdClsNo FROM TAF075 WHERE BrdNo = :Brand)"));
        args.emplace_back(QStringLiteral("Brand"), Variant(brand));
    } else
        sqlText = sqlText.arg(QString());
    fillFilter(dm->DBConn, cmbSeries, "无系列", sqlText, args);
}

// Decides visibility from the contents alone, so it must run after the tree and the boxes have
// been filled. It hides single rows, then the filter panel, then the whole left side once neither
// part has anything to offer.
void TTAF068Form::RefreshLeftPanel()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The root, 待分类 and the classes: without a class the tree has nothing to choose.
    int classes = 0;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        const QString key = (*it)->data(0, KeyRole).toString();
        if (key != Root && key != Unclassified) ++classes;
    }
    m_treePanel->setVisible(classes > 0);
    bool anyFilter = false;
    // The same function switch decides in ResolveCategory whether brand and class are joined into
    // a category; while it is off the three boxes stay hidden.
    const bool categories = IsFunctionInUse(QStringLiteral("50"), &dm->DBConn);
    auto* rows = static_cast<QFormLayout*>(m_filterPanel->layout());
    for (QComboBox* box : {cmbBrand, cmbCategory, cmbSeries}) {
        // The two fixed entries and at least one of the list's own.
        const bool shown = categories && box->count() > 2;
        rows->setRowVisible(box, shown);
        anyFilter = anyFilter || shown;
    }
    m_filterPanel->setVisible(anyFilter);
    // isVisibleTo asks whether the tree would show if its parent did. isVisible would say no while
    // the form or the panel itself is hidden, and the left side could not come back.
    m_leftPanel->setVisible(m_treePanel->isVisibleTo(m_leftPanel) || anyFilter);
}

// Asked on each drag move and once more at the drop, so the cursor and the outcome agree. The
// moved class is the tree's current item. The root is a valid target for a class that does not
// stand directly under it.
bool TTAF068Form::CanDropClassOn(const QString& target) const
{
    QTreeWidgetItem* moved = TreeView->currentItem();
    if (!moved || target.isEmpty() || target == Unclassified) return false;
    const QString cls = moved->data(0, KeyRole).toString();
    if (cls == Root || cls == Unclassified) return false;
    // Not onto the class it is under already.
    if (moved->parent() && moved->parent()->data(0, KeyRole).toString() == target) return false;
    // With A above B above C, dragging A onto C finds C, walks up through B to A and refuses,
    // since the class would end up below itself. A target that is not in the tree is refused as
    // well.
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() != target) continue;
        // Nor onto itself or a class below it.
        for (QTreeWidgetItem* up = *it; up; up = up->parent())
            if (up == moved) return false;
        return true;
    }
    return false;
}

// Serves three kinds of watched objects: the lookups on focus, the number boxes on key presses and
// the tree's viewport on drags. Returning true swallows the event; what is not handled goes on to
// the base.
bool TTAF068Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<TvqDBLookUpComboBox2*>(watched))
        NarrowLookup(watched->objectName().mid(3)); // "cmb" + field
    // A series lookup left without text leaves the product without series.
    if (event->type() == QEvent::FocusOut && watched->objectName() == u"cmbPrdCatenaNo"
        && (FormState == FormStates::Append || FormState == FormStates::Edit) && datasetMaster.Active()
        && static_cast<TvqDBLookUpComboBox2*>(watched)->text().trimmed().isEmpty()) {
        if (TField* series = datasetMaster.FindField(QStringLiteral("PrdCatenaNo")); series && !series->IsNull()) {
            // A field takes a value only while its dataset is being edited, and the record can be
            // back in browse although the form is still entering.
            if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
            series->SetValue(Variant::null());
        }
    }
    if (event->type() == QEvent::KeyPress && qobject_cast<TDBEdit*>(watched)) {
        const QString name = watched->objectName();
        static const QStringList measures = {QStringLiteral("MinStock"), QStringLiteral("TiptopStock"), QStringLiteral("PrdWeight"),
                                             QStringLiteral("PrdLength"), QStringLiteral("PrdWidth"), QStringLiteral("PrdHeight")};
        const bool days = name.endsWith(QStringLiteral("StockCyc"));
        bool numeric = days;
        // The boxes are told apart by the end of their object names, which is the field name.
        for (const QString& m : measures) numeric = numeric || name.endsWith(m);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, and the backspace go through. In MinStock both
        // "5" and "." are taken, in StockCyc the point is dropped.
        if (numeric && !typed.isEmpty() && typed != u"\b") {
            for (QChar c : typed)
                if (!(c.isDigit() || (!days && c == u'.'))) return true; // dropped
        }
    }
    if (TreeView && watched == TreeView->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // The cast to QDropEvent also holds for the enter and move events, since Qt derives
            // both from it.
            auto* drag = static_cast<QDropEvent*>(event);
            QTreeWidgetItem* over = TreeView->itemAt(drag->position().toPoint());
            const bool can = over && CanDropClassOn(over->data(0, KeyRole).toString());
            can ? drag->acceptProposedAction() : drag->ignore();
            // Handled here for good: the tree's own drag code would otherwise judge the position
            // by its own rules and override the answer.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            QTreeWidgetItem* over = TreeView->itemAt(drop->position().toPoint());
            QTreeWidgetItem* moved = TreeView->currentItem();
            drop->ignore(); // the tree never rearranges itself: it is read again after the move
            // The test is made again because the drop may land on another node than the last move
            // reported.
            if (over && moved && CanDropClassOn(over->data(0, KeyRole).toString())) {
                const QString target = over->data(0, KeyRole).toString();
                MoveClassTo(moved->data(0, KeyRole).toString(), target);
            }
            return true;
        }
    }
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

// Moves the class in the database and lets the tree follow from there. After a failure the tree is
// read again as well, so it shows what is stored, with the moved class selected either way.
void TTAF068Form::MoveClassTo(const QString& clsNo, const QString& newParent)
{
    try {
        MoveProductClass(DataModule()->DBConn, clsNo, newParent);
    } catch (const Exception& e) {
        MessageBox(this, FailedOperationText(e.message()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    RebuildClassTree(clsNo);
}

// One window serves the form's whole life: the first call makes it as a child, later calls find
// that child and bring it to the front.
QWidget* TTAF068Form::ShowSerialSettings()
{
    auto* window = findChild<TTAF068PrdListNoForm*>();
    if (!window) {
        window = new TTAF068PrdListNoForm(this);
        window->setWindowFlag(Qt::Window);
        // The data module and the rights are handed over before Initialize, so that they are in
        // place when the window sets itself up.
        window->setDataModule(DataModule());
        window->Permission = Permission;
        window->Initialize();
    }
    window->show();
    window->raise();
    return window;
}

// The order matters. The tree comes before the filters, because the categories are limited to the
// selected class; the left side is judged after both, because it counts their entries; and the
// list is read last, when the whole condition stands.
void TTAF068Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    UpdateMenuActions();
    RebuildClassTree();
    ReloadBrandFilters();
    RefreshLeftPanel();
    // The two days are offered only while the account set has those bills.
    const std::pair<QLineEdit*, const char*> days[] = {{edtQInDate, "SELECT 1 FROM TBC001, TBC002 WHERE 1=2"},
                                                       {edtQSaleDate, "SELECT 1 FROM TBC003, TBC004 WHERE 1=2"}};
    for (const auto& [box, probe] : days) {
        bool present = true;
        try {
            // The condition 1=2 returns no row, so the probe costs little, yet the statement fails
            // when one of the tables does not exist.
            bills::openRows(DataModule()->DBConn, QString::fromLatin1(probe));
        } catch (const std::exception&) {
            present = false;
        }
        m_conditionRows->setRowVisible(box, present);
        // A hidden box must not keep a date, or ApplyConditionPanel would go on filtering by
        // something the user cannot see.
        if (!present) box->clear();
    }
    RefreshProductList();
    // A stopped product is drawn in red, over whatever the grid draws already.
    if (!m_redStopped) {
        // The form can be shown more than once; without this flag each showing would wrap the
        // handler around itself again.
        m_redStopped = true;
        auto previous = ResultGrid()->OnGetCellParams;
        ResultGrid()->OnGetCellParams = [this, previous](TCellParams& p) {
            if (previous) previous(p);
            // The column's position is looked up at each call, since a new query may change the
            // fields; -1 stands for a closed list or a missing field and leaves the cell alone.
            const int at = datasetResult.Active() ? datasetResult.FieldDefs().IndexOf(QStringLiteral("StopUseState")) : -1;
            if (p.row >= 0 && at >= 0) {
                // The field holds true for a product in use, as InitNewRecord sets it, so false
                // means stopped. A null value is not coloured.
                const Variant used = datasetResult.ValueAt(p.row, at);
                if (!used.isNull() && !used.toBool()) p.textColor = Qt::red;
            }
        };
    }
    // The grouped columns start hidden, and so do the use state, the conversion and the maker's number.
    for (int group = 0; group < 4; ++group) ShowColumnGroup(group, false);
    TDBGridColumns& columns = ResultGrid()->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (const QString f = columns[i].FieldName(); f == u"StopUseState" || f == u"ConvQuan" || f == u"FactNo")
            columns[i].SetVisible(false);
}

// Runs on each opening of a dataset. Both product datasets get their labels, while the change
// handlers are tied to the master record alone, since nothing is entered in the list.
void TTAF068Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF068"));
    FillMissingLabels(dataSet, {{"PrdWithinNo", "商品编码"}, {"PrdNm", "商品名称"}, {"PrdCode", "商品助记码"},
                                {"MainMeasUnitNo", "计量单位"}, {"MainMeasUnitName", "计量单位"}, {"BrdClsName", "品类"},
                                {"PrdBrdNm", "商品品牌"}, {"ClsName", "商品类别"}, {"PrdCatenaName", "商品系列"},
                                {"Taxrate", "税率"}, {"BrdClsNo", "品类"}, {"PrdClsNo", "商品类别"}, {"PrdSpec", "商品规格"},
                                {"StopUseState", "启用"}, {"PrdWeight", "外观属性|商品重量"}, {"PrdLength", "外观属性|商品长度"},
                                {"PrdWidth", "外观属性|商品宽度"}, {"PrdHeight", "外观属性|商品高度"},
                                {"ConsultCost", "价格信息|参考进价"}, {"MinSalePrc", "价格信息|最低售价"},
                                {"MinStock", "其它信息|最低存量"}, {"TiptopStock", "其它信息|最高存量"},
                                {"StockCyc", "其它信息|采购周期"}, {"BrdNo", "商品品牌"}, {"ClsNo", "商品类别"}, {"PrdCatenaNo", "商品系列"}});
    if (&dataSet != &datasetMaster) return;
    // The links of the former opening are dropped before new ones are made, so that one change
    // does not run a handler twice.
    m_fieldLinks.clear();
    for (const char* name : {"BrdNo", "ClsNo"})
        if (TField* f = datasetMaster.FindField(QString::fromLatin1(name)))
            m_fieldLinks.push_back(f->OnChange.connect([this](TField&) { ResolveCategory(); }));
    if (TField* f = datasetMaster.FindField(QStringLiteral("BrdClsNo")))
        m_fieldLinks.push_back(f->OnChange.connect([this](TField&) { CategoryChosen(); }));
}

// Called when a lookup gets the focus, so its rows fit the record as it stands at that moment.
// With brand 5 chosen and no class, the class box offers just the classes that share a category
// with brand 5.
void TTAF068Form::NarrowLookup(const QString& field)
{
    auto* lookup = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field));
    if (!lookup || !datasetMaster.Active()) return;
    lookup->GetLookupDataSet(); // bound first: the filter applies to its view
    const QString brand = fieldText(datasetMaster, QStringLiteral("BrdNo"));
    const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo"));
    // The keys the categories join to the other choice.
    auto keysOf = [this](const char* column, const char* by, const QString& value) {
        return KeyListFilter(DataModule()->DBConn,
                             QStringLiteral("SELECT DISTINCT %1 FROM TAF075 WHERE %2 = :Value").arg(QLatin1String(column), QLatin1String(by)),
                             {{QStringLiteral("Value"), Variant(value)}});
    };
    QString filter;
    if (field == u"BrdNo" && !cls.isEmpty()) filter = keysOf("BrdNo", "ClsNo", cls);
    else if (field == u"ClsNo" && !brand.isEmpty()) filter = keysOf("ClsNo", "BrdNo", brand);
    else if (field == u"BrdClsNo") {
        // Brand and class each add a condition if they are set; with neither the filter stays
        // empty and all categories are offered.
        QStringList parts;
        if (!brand.isEmpty()) parts << QStringLiteral("BrdNo = ") + sql::quotedLiteral(brand);
        if (!cls.isEmpty()) parts << QStringLiteral("ClsNo = ") + sql::quotedLiteral(cls);
        filter = parts.join(QStringLiteral(" AND "));
    } else if (field == u"PrdCatenaNo")
        filter = QStringLiteral("BrdClsNo = ") + sql::quotedLiteral(fieldText(datasetMaster, QStringLiteral("BrdClsNo")));
    // Without a brand the classes are chosen from their tree.
    if (field == u"ClsNo") lookup->IfDisplayTree = brand.isEmpty();
    lookup->SetFilter(filter);
    // An empty filter also switches the filtering off, so a narrowing from an earlier visit does
    // not linger.
    lookup->SetFiltered(!filter.isEmpty());
}

// The way from category to brand and class; ResolveCategory goes the other way. The m_resolving
// test ignores a category which that method writes itself, and the state test ignores the values
// that arrive while a record is merely loaded.
void TTAF068Form::CategoryChosen()
{
    if (m_resolving || (FormState != FormStates::Append && FormState != FormStates::Edit)) return;
    const QString category = fieldText(datasetMaster, QStringLiteral("BrdClsNo"));
    if (category.isEmpty()) return;
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BrdNo, ClsNo FROM TAF075 WHERE BrdClsNo = :No"),
                               {{QStringLiteral("No"), Variant(category)}});
    m_resolving = true;
    for (const char* field : {"BrdNo", "ClsNo"}) {
        // A category that is not found gives no brand and no class, and both fields become null
        // instead of keeping the values of the former category.
        const QString value = row->IsEmpty() ? QString() : fieldText(*row, QString::fromLatin1(field));
        datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value.isEmpty() ? Variant::null() : Variant(value));
        // The new value may lie outside the rows the box was narrowed to earlier, so its filter is
        // lifted; NarrowLookup sets it anew on the next focus.
        if (auto* lookup = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QString::fromLatin1(field)))) lookup->SetFiltered(false);
    }
    // Series belong to one category, so the series of the former one cannot stay.
    datasetMaster.FieldByName(QStringLiteral("PrdCatenaNo")).SetValue(Variant::null());
    m_resolving = false;
}

void TTAF068Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The test covers a state that is set before the constructor has made the panel.
    if (InputPanel) InputPanel->ApplyState(state);
}

// Runs when the brand or the class changes during entry and derives the category from the two. The
// category it writes would call CategoryChosen, which is why m_resolving is raised before the
// first write.
void TTAF068Form::ResolveCategory()
{
    if (m_resolving || (FormState != FormStates::Append && FormState != FormStates::Edit)) return;
    m_resolving = true;
    // Lowers the flag on each way out, the early returns and a thrown database error included. A
    // flag left up would silence both handlers for the rest of the form's life.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_resolving};
    const QString brand = fieldText(datasetMaster, QStringLiteral("BrdNo"));
    const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo"));
    // Without the function there are no categories to join the two, so the class goes straight
    // into the product's own PrdClsNo.
    if (!IsFunctionInUse(QStringLiteral("50"), &DataModule()->DBConn)) {
        datasetMaster.FieldByName(QStringLiteral("PrdClsNo")).SetValue(cls.isEmpty() ? Variant::null() : Variant(cls));
        return;
    }
    // Emptied first: if one half is missing the method ends here, and the record must not keep the
    // category of the former pair.
    datasetMaster.FieldByName(QStringLiteral("BrdClsNo")).SetValue(Variant(QString()));
    if (brand.isEmpty() || cls.isEmpty()) return;
    // With both halves set the pair stands for one category, which is created if TAF075 does not
    // have it yet. Choosing a brand and a class can thus write to the database before the product
    // is saved.
    datasetMaster.FieldByName(QStringLiteral("BrdClsNo")).SetValue(Variant(FindOrCreateCategory(DataModule()->DBConn, brand, cls)));
}

void TTAF068Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    const QSignalBlocker block(this);
    // Held up while the defaults and the kept values go in. Otherwise setting BrdNo and then ClsNo
    // would start ResolveCategory and replace the category that is being restored.
    m_resolving = true;
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, Variant>>{
             {"StopUseState", Variant(true)}, {"Taxrate", Variant(0)}, {"ListNoManageMark", Variant(false)},
             {"CheckMark", Variant(false)}, {"OutsourcingMark", Variant(false)}, {"FinishedProductMark", Variant(false)},
             {"PartsMark", Variant(false)}, {"AssistMaterialMark", Variant(false)}, {"MaterialMark", Variant(false)},
             {"HomemadeMark", Variant(false)}, {"ConsignMachiningMark", Variant(false)},
             {"PrdCompleteCheckMark", Variant(false)}})
        if (TField* f = datasetMaster.FindField(QString::fromLatin1(field))) f->SetValue(value);
    InputPanel->InitNew();
    // Continued input starts where the last product left brand, class, category and series.
    if (GetContinueAppend())
        for (const auto& [field, value] : m_kept) datasetMaster.FieldByName(field).SetValue(value);
    m_resolving = false;
    // A new product starts with the tax rate of the operator's newest one.
    auto last = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TOP 1 Taxrate FROM TAF068 WHERE RecManNo = :Emp ORDER BY PrdWithinNo DESC"),
                                {{QStringLiteral("Emp"), Variant(DataModule()->LoginInfo.HandlerNo)}});
    // Replaces the 0 set above. An operator without products, or whose newest one has no rate,
    // stays at 0.
    if (!last->IsEmpty() && !last->Fields(0).IsNull()) datasetMaster.FieldByName(QStringLiteral("Taxrate")).SetValue(last->Fields(0).Value());
    // The product has to be in place first, because the pictures are read by its number.
    loadPictures();
}

void TTAF068Form::loadPictures()
{
    const QString number = fieldText(datasetMaster, QStringLiteral("PrdWithinNo"));
    // Closed before the connection, lock type, filter and statement are set, as these describe the
    // next opening.
    DataSetTBE001.Close();
    DataSetTBE001.SetConnection(&DataModule()->DBConn);
    // Kept in the list until the product's save writes them.
    DataSetTBE001.SetLockType(ltBatchOptimistic);
    DataSetTBE001.SetFilter(QString()); // the keys of pictures deleted since the last read
    DataSetTBE001.SetCommandText(QStringLiteral("SELECT * FROM TBE001 WHERE PrdWithinNo = :No ORDER BY ListSn"));
    // An empty number goes in as null, and a comparison with null is true for no row. A product
    // without a number thus gets an open but empty picture list, to which pictures can be added.
    DataSetTBE001.Parameters().ParamByName(QStringLiteral("No")).SetValue(number.isEmpty() ? Variant::null() : Variant(number));
    DataSetTBE001.Open();
    InputPanel->ShowPictures();
}

void TTAF068Form::DoAppend()
{
    TvqBaseCustomizeTableForm::DoAppend();
    // The base may refuse to start a new record; the state tells, and then neither the lookups nor
    // the focus are touched.
    if (FormState != FormStates::Append) return;
    // Classes, brands, categories and series made meanwhile are offered.
    for (const char* field : {"BrdNo", "ClsNo", "BrdClsNo", "PrdCatenaNo"})
        if (auto* lookup = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QString::fromLatin1(field)))) lookup->Reload();
    FocusName();
}

void TTAF068Form::FocusName()
{
    QWidget* name = MasterControl(QStringLiteral("PrdNm"));
    // setFocus is called just where the box can take it; it may be disabled or hidden inside the
    // form.
    if (name && name->isEnabled() && name->isVisibleTo(this)) name->setFocus();
}

void TTAF068Form::DoEdit()
{
    TvqBaseCustomizeTableForm::DoEdit();
    if (TField* rate = datasetMaster.FindField(QStringLiteral("Taxrate")); rate && rate->IsNull()) rate->SetValue(Variant(0));
    // The rule gets number and name as they stood before the user changes anything, since the
    // dataset soon holds the new values.
    if (TTAF068Rule* r = rule()) {
        r->OldPrdWithinNo = fieldText(datasetMaster, QStringLiteral("PrdWithinNo"));
        r->OldPrdNm = fieldText(datasetMaster, QStringLiteral("PrdNm"));
    }
    // The pictures are read afresh for the edit, and after them the options and the group list are
    // set from the record.
    loadPictures();
    InputPanel->FollowRecord();
    if (FormState == FormStates::Edit) FocusName();
}

bool TTAF068Form::CheckBeforePost()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return true;
    // The stamps below need a dataset in edit; it can be in browse when the user has changed
    // nothing in the fields.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    m_resolving = true;
    // InitNewRecord searches by this field for the operator's newest product and its tax rate, so
    // the stamp also feeds the default of the next entry.
    datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    // The class shown in ClsNo belongs to the category row; it is copied into the product's own
    // field, so the product keeps a class even without a category. An empty ClsNo leaves the
    // stored class untouched.
    if (const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo")); !cls.isEmpty())
        datasetMaster.FieldByName(QStringLiteral("PrdClsNo")).SetValue(Variant(cls));
    m_resolving = false;
    return true;
}

void TTAF068Form::DoPost()
{
    // The condition panel narrows the rows loaded; the list is not read again.
    if (FormState == FormStates::QueryInput) {
        ApplyConditionPanel();
        return;
    }
    // Read before the base saves, because the refreshes below may leave another record current. An
    // empty number is not searched for afterwards.
    const QString saved = fieldText(datasetMaster, QStringLiteral("PrdWithinNo"));
    // Kept before the save for the same reason: the next InitNewRecord may follow while the saved
    // record is no longer at hand.
    if (GetContinueAppend()) {
        m_kept.clear();
        for (const char* field : {"BrdNo", "ClsNo", "BrdClsNo", "PrdCatenaNo"})
            m_kept.emplace_back(QString::fromLatin1(field), datasetMaster.FieldByName(QString::fromLatin1(field)).Value());
    }
    TvqBaseCustomizeTableForm::DoPost();
    // After a failed save the list and the tree stay as they are, and the entry is left to the
    // user.
    if (!LastPostSaved()) return;
    RebuildClassTree();
    RefreshProductList();
    if (!saved.isEmpty()) datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(saved));
}

void TTAF068Form::ShowOperateError(const std::exception& e)
{
    // Two clients saving one code at once: the unique index refuses the second.
    if (isUniqueViolation(e)) {
        TvqBaseCustomizeTableForm::ShowOperateError(EDatabaseError(TTAF068Rule::UniqueCodeMessage));
        return;
    }
    TvqBaseCustomizeTableForm::ShowOperateError(e);
}

QStringList TTAF068Form::ChosenProducts() { return OperateKeyList(*this); }

namespace {
// One statement over the chosen products, its values parameters.
void updateChosen(TADOConnection& connection, const QString& assignment, const Variant& value, const QStringList& keys)
{
    // The value and the keys travel as parameters, but the column name is put into the statement's
    // text, so callers hand over a fixed name.
    bills::SqlArgs args{{QStringLiteral("V"), value}};
    const QString marks = keyMarks(keys, args);
    // The scope covers the single statement and is committed after it; an error leaves the
    // function before the commit, and the caller reports it.
    TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF068"), ModifyHandle));
    bills::execute(connection, QStringLiteral("UPDATE TAF068 SET %1 = :V WHERE PrdWithinNo IN (%2)").arg(assignment, marks), args);
    tx.commit();
}
} // namespace

void TTAF068Form::SetCategoryOfChosen(const QString& category)
{
    QStringList keys;
    if (confirmChosen(keys, true)) applyCategory(keys, category);
}

void TTAF068Form::applyCategory(const QStringList& keys, const QString& category)
{
    try {
        // Lives inside the try block, so the wait window is gone before the message about a
        // failure comes up.
        WaitBoxScope wait(QStringLiteral("正在执行操作,请稍侯......"));
        // An empty choice and "0", the entry for no category, are both stored as null, the value
        // the list's filter for no category relies on.
        updateChosen(DataModule()->DBConn, QStringLiteral("BrdClsNo"),
                     category.isEmpty() || category == u"0" ? Variant::null() : Variant(category), keys);
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("保存数据失败"), QStringLiteral("信息"), MB_OK | MB_ICONERROR);
        return;
    }
    // Done after success alone: when the write fails the products stay chosen, so the user can try
    // again.
    if (RowSelect()) RowSelect()->UnselectAll();
    RefreshProductList();
}

bool TTAF068Form::SetSeriesOfChosen(const QString& series)
{
    QStringList keys;
    return confirmChosen(keys, false) && applySeries(keys, series);
}

bool TTAF068Form::applySeries(const QStringList& keys, const QString& series)
{
    // Remembered before the list is read again, so the user returns to the same product.
    const QString current = fieldText(datasetResult, QStringLiteral("PrdWithinNo"));
    try {
        updateChosen(DataModule()->DBConn, QStringLiteral("PrdCatenaNo"),
                     series.isEmpty() || series == u"0" ? Variant::null() : Variant(series), keys);
    } catch (const std::exception&) {
        MessageBox(this, GetPhrase(7309), GetPhrase(7008) + QStringLiteral("(7309)"), MB_OK | MB_ICONERROR);
        // The result travels back through the dialog's Apply: false keeps the dialog open, true
        // lets it close.
        return false;
    }
    MessageBox(this, GetPhrase(2024), GetPhrase(7008) + QStringLiteral("(2024)"), MB_OK | MB_ICONINFORMATION);
    RefreshProductList();
    if (!current.isEmpty()) datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(current));
    return true;
}

void TTAF068Form::SetProductMark(const QString& column, const QString& setCaption, const QString& clearCaption)
{
    QStringList keys;
    if (!confirmChosen(keys, false)) return;
    TTAF068SetMarkDialog dialog(DataModule()->DBConn, this);
    // The title drops the first character of the caption: 需入库检验 becomes 入库检验 and gives 设置入库检验标识. A
    // caption handed in therefore has to begin with one character that can go.
    dialog.Setup(keys, column, setCaption, clearCaption, QStringLiteral("设置") + setCaption.mid(1) + QStringLiteral("标识"));
    // A caller can set RunDialog to take the place of exec; the result is read from the dialog
    // below, so both ways are judged alike.
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.exec();
    // Only a confirmed mark changes the list.
    if (dialog.result() == QDialog::Accepted) RefreshProductList();
}

void TTAF068Form::ShowChangeLog()
{
    TProductChangeLogDialog dialog(DataModule()->DBConn, this);
    RunDialog ? RunDialog(dialog) : void(dialog.exec());
}

void TTAF068Form::ShowStock()
{
    if (!datasetResult.Active()) return;
    const QStringList keys = ChosenProducts();
    // Without chosen products there is nothing to query, and the method ends without a message.
    if (keys.isEmpty()) return;
    // The stock query per depot where the stock queries are installed; else the stock per company and depot.
    using DepotStock = void(QWidget*, const QStringList&);
    // The query is found by name in the method registry, so this form does not depend on the code
    // behind it. The type asked for must match the registered one. With RunDialog set the dialog
    // made here is used, because the callback needs a dialog object.
    if (const auto* query = TVQMethodRegist::GetMethod<DepotStock>(QStringLiteral("TStorageQueryForm.DepotLevel")); query && !RunDialog) {
        (*query)(this, keys);
    } else {
        TProductStockDialog dialog(DataModule()->DBConn, keys, this);
        RunDialog ? RunDialog(dialog) : void(dialog.exec());
    }
    if (RowSelect()) RowSelect()->UnselectAll();
}


// ---- the condition panel ------------------------------------------------------------------

TSqlCondition TTAF068Form::GetQueryCondition() const
{
    // The panel's conditions are not sent to the database; ApplyConditionPanel filters the loaded
    // rows, so the condition here is true for all rows.
    TSqlCondition condition;
    condition.sql(QStringLiteral("1=1"));
    return condition;
}

QSize TTAF068Form::GetConditionDialogSize() const
{
    const int height = panCondition() ? panCondition()->sizeHint().height() : 0;
    // The height is the panel's own plus 120, but at least 485. A panel of 400 gives 520; one of
    // 365 gives exactly 485, so there is no jump at the border.
    return {450, height >= 365 ? height + 120 : 485};
}

// Reads the products that occur in a bill of the day or later, from the sales bills or from the
// receiving bills. The sales side leaves out the kind TBC003_4.
QStringList TTAF068Form::productsSince(bool sales, const QDate& day) const
{
    const QString sqlText =
        sales ? QStringLiteral("SELECT DISTINCT L.PrdWithinNo FROM TBC003 H LEFT OUTER JOIN TBC004 L ON H.BlNo = L.BlNo "
                               "WHERE H.BlKindNo <> 'TBC003_4' AND H.OperationDt >= :Day")
              : QStringLiteral("SELECT DISTINCT L.PrdWithinNo FROM TBC001 H LEFT OUTER JOIN TBC002 L ON H.BlNo = L.BlNo "
                               "WHERE H.OperationDt >= :Day");
    QStringList out;
    try {
        auto rows = bills::openRows(DataModule()->DBConn, sqlText,
                                    {{QStringLiteral("Day"), Variant(DateTime::fromQDate(day))}});
        for (rows->First(); !rows->Eof(); rows->Next()) out << fieldText(*rows, QStringLiteral("PrdWithinNo"));
    } catch (const std::exception&) {
        // An account set without those bills has received or sold nothing.
    }
    return out;
}

void TTAF068Form::ApplyConditionPanel()
{
    const auto daySet = [this](QLineEdit* box, bool sales) -> std::optional<QSet<QString>> {
        // Only the first ten characters are read, so a time typed after the date does no harm.
        const QDate day = QDate::fromString(box->text().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
        // No valid date means no condition at all. This differs from an empty set, which stands
        // for a day since which nothing was moved and lets no product pass.
        if (!day.isValid()) return std::nullopt;
        const QStringList products = productsSince(sales, day);
        return QSet<QString>(products.begin(), products.end());
    };
    // Both sets are read once here and then asked for each row; a query per row would be far too
    // slow.
    m_received = daySet(edtQInDate, false);
    m_sold = daySet(edtQSaleDate, true);
    // Stays set after this, so rows read by later queries go through the panel's conditions too.
    m_conditionPanelOn = true;
    // Switched off and on again to make the dataset test the loaded rows afresh; the contents of
    // the boxes have changed without its knowing.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    datasetResult.First();
    // The former current row may have been filtered out, so the first remaining one is loaded into
    // the input panel, and the state then tells whether there is a record at all.
    LoadCurrentBill();
    SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    RefreshActionStates();
    ShowRecordCount();
    // The panel can stand in the query dialog; if that is open, it is closed as confirmed.
    if (QueryDialog() && QueryDialog()->isVisible()) QueryDialog()->setModalResult(mrOk);
}

// All conditions have to hold, and an empty box sets none. The boxes are read anew for each row,
// while the two day conditions use the sets from ApplyConditionPanel.
bool TTAF068Form::PassesConditionPanel(TDataSet& row) const
{
    const QString no = edtQPrdWithinNo->text().trimmed();
    // The product number has to match in full, unlike the texts below, where a part is enough.
    if (!no.isEmpty() && fieldText(row, QStringLiteral("PrdWithinNo")) != no) return false;
    const std::pair<QLineEdit*, const char*> contains[] = {
        {edtQPrdNm, "PrdNm"}, {edtQPrdCode, "PrdCode"}, {edtQPrdSpec, "PrdSpec"}, {edtQFactNo, "FactNo"}};
    for (const auto& [box, field] : contains) {
        const QString typed = box->text().trimmed();
        // contains distinguishes upper and lower case here, unlike the name box of the filter bar.
        if (!typed.isEmpty() && !fieldText(row, QString::fromLatin1(field)).contains(typed)) return false;
    }
    if (bool ok = false; !edtQTaxrate->text().trimmed().isEmpty()) {
        const double rate = edtQTaxrate->text().trimmed().toDouble(&ok);
        const TField* f = row.FindField(QStringLiteral("Taxrate"));
        // The rates are compared with a tiny tolerance, because equal decimals can differ in the
        // last bits as floating numbers. A row without a rate does not match, not even when 0 is
        // typed.
        if (!ok || !f || f->IsNull() || std::abs(f->AsFloat() - rate) > 1e-9) return false;
    }
    // A null or missing mark counts as not set, so a search for "0" also finds products whose mark
    // was never filled.
    const auto mark = [&row](const char* field) {
        const TField* f = row.FindField(QString::fromLatin1(field));
        return f && !f->IsNull() && f->AsBoolean();
    };
    const std::pair<QComboBox*, const char*> marks[] = {{cmbQCheckMark, "CheckMark"}, {cmbQListNoMark, "ListNoManageMark"}};
    for (const auto& [box, field] : marks)
        if (const QString wanted = box->currentData().toString(); !wanted.isEmpty() && mark(field) != (wanted == u"1")) return false;
    // PlanMark goes through the same reading, so a row without the mark counts as FJH.
    const QString plan = cmbQPlanMark->currentData().toString();
    if (plan == u"JH" && !mark("PlanMark")) return false;
    if (plan == u"FJH" && mark("PlanMark")) return false;
    const QString product = fieldText(row, QStringLiteral("PrdWithinNo"));
    // An empty optional skips the test, while a set that is present has to contain the product.
    if (m_received && !m_received->contains(product)) return false;
    if (m_sold && !m_sold->contains(product)) return false;
    return true;
}

void TTAF068Form::RefreshAfterChange(const Variant& value)
{
    TvqBaseCustomizeTableForm::RefreshAfterChange(value);
    // Imported classes: every class is last-level exactly when nothing is under it.
    bills::execute(DataModule()->DBConn,
                   QStringLiteral("UPDATE TAF067 SET LastClsMark = CASE WHEN EXISTS (SELECT 1 FROM TAF067 K "
                                  "WHERE K.ParentClsNo = TAF067.ClsNo) THEN 0 ELSE 1 END"));
    // The tree comes first: the list is read for its selected class, which the imported data may
    // have changed or removed.
    RebuildClassTree();
    RefreshProductList();
}

void TTAF068Form::useStateChange(bool start)
{
    // Remembered because the base may have changed the state before it fails; the handler below
    // puts it back.
    const uint8_t before = FormState;
    try {
        start ? TvqBaseCustomizeTableForm::SetStartUse() : TvqBaseCustomizeTableForm::SetStopUse();
    } catch (const std::exception& e) {
        // The program's own exceptions carry their message as a QString; other exceptions offer
        // just what(), which is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, (own ? own->message() : QString::fromUtf8(e.what())) + QStringLiteral("\r\n操作失败"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        SetState(before);
    }
}

void TTAF068Form::SetStartUse() { useStateChange(true); }
void TTAF068Form::SetStopUse() { useStateChange(false); }

// ---- the batches of the chosen products -------------------------------------------------------

int TTAF068Form::runForm(TvqRootForm& form) { return RunForm ? RunForm(form) : form.ShowModal(); }

bool TTAF068Form::confirmChosen(QStringList& keys, bool askAbove500)
{
    // The keys are handed back through the argument, so the caller works on exactly the products
    // that were confirmed, even if the choice in the list changes later.
    keys = ChosenProducts();
    if (keys.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择商品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // 500 products go ahead unasked, 501 bring up the question if the caller wants it. The second
    // button is the default, so a hasty Enter answers no.
    return !askAbove500 || keys.size() <= 500
           || MessageBox(this, QStringLiteral("您选择的商品记录数大于500，\r\n这将会使此操作的执行时间变长，\r\n是否继续操作？"),
                         QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                  == IDYES;
}

// Made at the first use and kept as a child of the form, so later calls return the same dialog
// with whatever state it has.
TTAF068_KForm* TTAF068Form::CategoryDialog()
{
    if (!m_categoryDialog) {
        m_categoryDialog = new TTAF068_KForm(this);
        m_categoryDialog->setWindowFlag(Qt::Dialog);
        m_categoryDialog->setDataModule(DataModule());
        m_categoryDialog->Initialize();
    }
    return m_categoryDialog;
}

void TTAF068Form::ChooseCategoryOfChosen()
{
    QStringList keys;
    if (!confirmChosen(keys, true)) return;
    TTAF068_KForm* dialog = CategoryDialog();
    if (runForm(*dialog) != mrOk) return;
    // Result is read after mrOk alone; a cancelled dialog changes no product.
    applyCategory(keys, dialog->Result);
}

void TTAF068Form::ChooseSeriesOfChosen()
{
    QStringList keys;
    if (!confirmChosen(keys, false)) return;
    TProductSeriesDialog dialog(this);
    dialog.setWindowFlag(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    // Has to be set before the dialog runs. It writes while the dialog is still open, and the
    // copied keys are those confirmed above.
    dialog.Apply = [this, keys](const QString& series) { return applySeries(keys, series); };
    runForm(dialog);
}

void TTAF068Form::OpenMarkForm(const QString& code)
{
    // Two codes have their own form; whatever other code comes in opens the one for the serial
    // number mark.
    std::unique_ptr<TSetBatchMarkFrom> form;
    if (code == u"TAF075_Plan") form = std::make_unique<TTAF075SetPlanMarkForm>(this);
    else if (code == u"CheckMark") form = std::make_unique<TTAF068SetInDepotMarkFrom>(this);
    else form = std::make_unique<TTAF068SetListNoManageMarkForm>(this);
    form->setWindowFlag(Qt::Dialog);
    form->setDataModule(DataModule());
    form->Permission = Permission;
    const QString node = selectedNode();
    // The form starts at the class selected in the tree. The two fixed nodes are not classes and
    // are handed over as no class.
    form->InitialClsNo = node == Root || node == Unclassified ? QString() : node;
    form->Initialize();
    runForm(*form);
    // Reopened with its client filter kept.
    RefreshProductList();
}


QString TTAF068Form::SelectedClassPath() const
{
    // Walks from the selected item up to the root and puts each key in front: class 12 under class
    // 3 gives /3/12/. The root is left out, and on the root itself the result is /-1/.
    QStringList keys;
    for (QTreeWidgetItem* item = TreeView->currentItem(); item; item = item->parent())
        if (const QString key = item->data(0, KeyRole).toString(); key != Root) keys.prepend(key);
    return keys.isEmpty() ? QStringLiteral("/-1/") : u'/' + keys.join(u'/') + u'/';
}

void TTAF068Form::OpenStructureManager(const QString& pageKey)
{
    // With the tree hidden the user cannot see which class is selected, so the manager starts from
    // the root.
    if (!m_treePanel->isVisibleTo(this)) SelectTreeNode(Root);
    TTAF068PrdStructureForm manager(this);
    manager.setWindowFlag(Qt::Window);
    manager.setDataModule(DataModule());
    manager.Permission = Permission;
    manager.Initialize();
    manager.SelectPage(pageKey);
    // The page is chosen first and the class path after it, then the manager runs; its rows may
    // change the classes, brands and categories behind this form.
    manager.SetCurrentPath(SelectedClassPath());
    runForm(manager);
    // The way back: /3/12/ splits into 3 and 12, and the last key is the class to select here. The
    // path /-1/ gives the root's key, and an empty path also leads to the root.
    const QStringList keys = manager.GetCurrentPath().split(u'/', Qt::SkipEmptyParts);
    // Tree, filters, visibility and list follow in the order FormShow uses, since each step reads
    // what the one before has left.
    RebuildClassTree(keys.isEmpty() ? Root : keys.last());
    ReloadBrandFilters();
    RefreshLeftPanel();
    RefreshProductList();
}


void TTAF068Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    loadPictures();
    InputPanel->FollowRecord();
    // A product without category shows its own class.
    if (!datasetMaster.Active() || datasetMaster.IsEmpty()) return;
    TField* cls = datasetMaster.FindField(QStringLiteral("ClsNo"));
    TField* own = datasetMaster.FindField(QStringLiteral("PrdClsNo"));
    // Goes on just when the joined class is null and the product has one of its own, which is the
    // case of a product without a category.
    if (!cls || !own || !cls->IsNull() || own->IsNull()) return;
    // Held up so that the class written for display does not start ResolveCategory through the
    // field's change handler.
    m_resolving = true;
    // A field can be set only in edit. The state is remembered, so a record that was in browse
    // returns there, while one already being edited stays in edit.
    const bool browsing = datasetMaster.State() == dsBrowse;
    if (browsing) datasetMaster.Edit();
    cls->SetValue(own->Value());
    // Shown only: the record is not changed by it.
    if (browsing) datasetMaster.Post();
    m_resolving = false;
}

} // namespace orvia::modules::products
