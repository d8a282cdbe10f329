// The product pickers: the query dialog over the product code tables, its
// production variant, the single and multiple product pickers, the customer
// product pickers, the brand-category and series pickers and the product
// choice of the import dialog.

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PlanPrices.h"
#include "framework/dialogs/pick/ProductPriceQuery.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/ui/DrawnMenu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TickComboBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QToolButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <QAction>
#include <QMenu>

namespace orvia::pick {

namespace {

// Runs `entered` whenever the mouse enters the watched widget.
class THoverWatch : public QObject {
public:
    THoverWatch(QWidget* watched, std::function<void()> entered) : QObject(watched), m_entered(std::move(entered))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter) m_entered();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_entered;
};

const QString ClassTreeSql = QStringLiteral(
    "SELECT ClsNo AS NodeNo, ClsName AS NodeName, ParentClsNo AS ParentNo FROM TAF067 WHERE StopUseState = 1 "
    "ORDER BY ListSn");

PickTreeNarrower classTree(const QString& allText)
{
    return PickTreeNarrower{QStringLiteral("类别"), ClassTreeSql, allText, QStringLiteral("NoPath"), false};
}

std::vector<PickValueNarrower> brandCategorySeries()
{
    return {{QStringLiteral("PPaiBox"), QStringLiteral("品牌:"), QStringLiteral("BrdNo"),
             QStringLiteral("SELECT PrdBrdNo AS ID, PrdBrdNm AS Name, PrdBrdCode AS Code FROM TAF064 "
                            "WHERE StopUseState = 1 ORDER BY PrdBrdCode")},
            {QStringLiteral("PLeiBox"), QStringLiteral("品类:"), QStringLiteral("BrdClsNo"),
             QStringLiteral("SELECT BrdClsNo AS ID, BrdClsName AS Name, BrdClsCode AS Code FROM TAF075 "
                            "WHERE StopUseState = 1 ORDER BY BrdClsCode")},
            {QStringLiteral("XLieBox"), QStringLiteral("系列:"), QStringLiteral("PrdCatenaNo"),
             QStringLiteral("SELECT PrdCatenaNo AS ID, PrdCatenaName AS Name, PrdCatenaCode AS Code FROM TAF065 "
                            "WHERE StopUseState = 1 ORDER BY PrdCatenaCode")}};
}

// The same lists as plain item lists of "code name", under the full-width
// captions of the single and multiple product pickers, first the item that
// narrows nothing.
std::vector<PickValueNarrower> codedItemLists(const QString& allText)
{
    std::vector<PickValueNarrower> lists = brandCategorySeries();
    for (PickValueNarrower& v : lists) {
        v.caption.replace(u':', QStringLiteral("："));
        v.allText = allText;
        v.codeInText = true;
    }
    return lists;
}

// "全部", "自制", "非自制" over HomemadeMark (a missing mark is not self-made).
PickChoiceNarrower homemadeChoice()
{
    return PickChoiceNarrower{QStringLiteral("QHomemadeMark"), QStringLiteral("HomemadeMark"),
                              {QStringLiteral("全部"), QStringLiteral("自制"), QStringLiteral("非自制")},
                              [](int item, const QString& v) { return item == 1 ? isSetFlag(v) : !isSetFlag(v); }};
}

std::vector<PickColumn> productColumns()
{
    return {{QStringLiteral("ID"), QStringLiteral("编码")},
            {QStringLiteral("Name"), QStringLiteral("名称")},
            {QStringLiteral("Code"), QStringLiteral("助记码")},
            {QStringLiteral("PrdSpec"), QStringLiteral("规格"), {}, false},
            {QStringLiteral("FactNo"), QStringLiteral("厂商编码")}};
}

TTickComboBox* tickList(const char* name)
{
    auto* box = new TTickComboBox;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The box's items from the rows of the query (value, text), those in `ticked` ticked.
void fillTickList(TTickComboBox* box, TADOConnection& c, const QString& sql, const bills::SqlArgs& args,
                  const QSet<QString>& ticked)
{
    auto rows = bills::openRows(c, sql, args);
    std::vector<std::pair<QString, QString>> items;
    for (rows->First(); !rows->Eof(); rows->Next())
        items.emplace_back(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString());
    box->SetItems(items, ticked);
}

// "Field IN (:p0, :p1 ...)" over the values, each a bound parameter.
QString inList(const QString& field, const QString& prefix, const QStringList& values, bills::SqlArgs& args)
{
    QStringList names;
    for (int i = 0; i < values.size(); ++i) {
        names << u':' + prefix + QString::number(i);
        args.emplace_back(prefix + QString::number(i), Variant(values[i]));
    }
    return field + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + u')';
}

// The products with stock in one of the depots and under one of the companies
// (either list may be empty: no narrowing by it).
QSet<QString> productsInStock(TADOConnection& c, const QStringList& depots, const QStringList& companies)
{
    bills::SqlArgs args;
    QString sql = QStringLiteral("SELECT DISTINCT PrdWithinNo FROM TBC017 WHERE SepDepotStNum <> 0");
    if (!depots.isEmpty()) sql += QStringLiteral(" AND ") + inList(QStringLiteral("DepotNo"), QStringLiteral("depot"), depots, args);
    if (!companies.isEmpty())
        sql += QStringLiteral(" AND ") + inList(QStringLiteral("ComNo"), QStringLiteral("com"), companies, args);
    auto rows = bills::openRows(c, sql, args);
    QSet<QString> ids;
    for (rows->First(); !rows->Eof(); rows->Next()) ids.insert(rows->Fields(0).AsString().trimmed());
    return ids;
}

// The stock filter: with "选择有库存的商品" ticked, companies and depots (several of
// each; the depots of the ticked companies) narrow the candidates to the
// products in stock there. The caller may preset a depot ("DefaultDepot").
void addStockFilter(TPickDialog& d)
{
    auto* haveStock = new QCheckBox(QStringLiteral("选择有库存的商品"));
    haveStock->setObjectName(QStringLiteral("CheckHaveDepot"));
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Title_Panel2"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    TTickComboBox* companies = tickList("QComNo");
    TTickComboBox* depots = tickList("DepotBox");
    row->addWidget(new QLabel(QStringLiteral("公司:")));
    row->addWidget(companies, 1);
    row->addWidget(new QLabel(QStringLiteral("仓库:")));
    row->addWidget(depots, 1);
    panel->hide();
    d.ConditionRow()->addWidget(haveStock);
    d.ConditionRow()->addWidget(panel, 1);

    auto stocked = std::make_shared<std::optional<QSet<QString>>>();
    d.AddRowTest([stocked](const PickRowSet& rows, int r) { return !*stocked || (*stocked)->contains(rows.Id(r)); });
    const auto fillDepots = [&d, companies, depots](const QSet<QString>& ticked) {
        if (!d.Connection()) return;
        bills::SqlArgs args;
        const QStringList coms = companies->TickedValues();
        QString sql = QStringLiteral("SELECT DepotNo, DepotName FROM TAF062 WHERE StopUseState = 1");
        if (!coms.isEmpty()) sql += QStringLiteral(" AND ") + inList(QStringLiteral("AscrpComNo"), QStringLiteral("com"), coms, args);
        fillTickList(depots, *d.Connection(), sql + QStringLiteral(" ORDER BY DepotCode"), args, ticked);
    };
    const auto rebuild = [&d, companies, depots, stocked] {
        stocked->reset();
        const QStringList coms = companies->TickedValues();
        const QStringList deps = depots->TickedValues();
        if ((!coms.isEmpty() || !deps.isEmpty()) && d.Connection()) {
            WaitCursor wait;
            try {
                *stocked = productsInStock(*d.Connection(), deps, coms);
            } catch (const std::exception& e) {
                messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            }
        }
        d.Refilter();
    };
    d.AddPrepareStep([&d, haveStock, panel, companies, fillDepots, rebuild] {
        if (!d.Connection()) return;
        fillTickList(companies, *d.Connection(),
                     QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"), {}, {});
        const QString preset = d.Context.value(QStringLiteral("DefaultDepot")).toString().trimmed();
        // A preset depot shows the stock filter on, with that depot ticked.
        if (!preset.isEmpty()) {
            const QSignalBlocker block(haveStock);
            haveStock->setChecked(true);
            panel->setVisible(true);
        }
        fillDepots(preset.isEmpty() ? QSet<QString>{} : QSet<QString>{preset});
        rebuild();
    });
    QObject::connect(haveStock, &QCheckBox::toggled, &d, [panel, depots, rebuild](bool on) {
        panel->setVisible(on);
        if (on) return;
        {
            const QSignalBlocker block(depots);
            depots->SetTickedValues({});
        }
        rebuild();
    });
    // A company change empties the depots (their list follows the companies).
    QObject::connect(companies, &TTickComboBox::TickedChanged, &d, [fillDepots, rebuild] {
        fillDepots({});
        rebuild();
    });
    QObject::connect(depots, &TTickComboBox::TickedChanged, &d, [rebuild] { rebuild(); });
}

// The stock of the product per depot in the model: depot and quantity, with
// the prices the lowest sale price and the planned cost too.
void showStock(TPickDialog& d, QStandardItemModel& model, const QString& id, bool prices)
{
    model.clear();
    QStringList titles{QStringLiteral("仓库"), QStringLiteral("存货数量")};
    if (prices) titles << QStringLiteral("最低售价") << QStringLiteral("核算成本");
    model.setHorizontalHeaderLabels(titles);
    if (id.isEmpty() || !d.Connection()) return;
    try {
        const QLocale grouped(QLocale::English);
        for (const DepotPrice& p : DepotPrices(*d.Connection(), id, true)) {
            QList<QStandardItem*> row{new QStandardItem(p.depotName), new QStandardItem(QString::number(p.stock, 'f', 2))};
            if (prices)
                row << new QStandardItem(p.lowestPrice ? QString::number(*p.lowestPrice) : QString())
                    << new QStandardItem(p.plannedPrice ? grouped.toString(*p.plannedPrice, 'f', 2) : QString());
            model.appendRow(row);
        }
    } catch (const std::exception& e) {
        messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

QTableView* stockGrid(QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DepotGrid"));
    grid->setModel(new QStandardItemModel(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The single product picker's depot list "仓库：" ("000 全部" first, or the
// caller's DefaultDepot): a depot offers only the products in stock there.
// Under the candidates a grid shows the current product's stock per depot.
void addDepotChoice(TPickDialog& d)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("仓库：")));
    auto* depot = new QComboBox;
    depot->setObjectName(QStringLiteral("DepotBox"));
    row->addWidget(depot, 1);
    d.SidePanel()->addLayout(row);
    auto stocked = std::make_shared<std::optional<QSet<QString>>>();
    d.AddRowTest([stocked](const PickRowSet& rows, int r) { return !*stocked || (*stocked)->contains(rows.Id(r)); });
    const auto choose = [&d, depot, stocked] {
        stocked->reset();
        const QString value = depot->currentData().toString();
        if (value != u"-1" && !value.isEmpty() && d.Connection()) {
            WaitCursor wait;
            try {
                *stocked = productsInStock(*d.Connection(), {value}, {});
            } catch (const std::exception& e) {
                messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            }
        }
        d.Refilter();
    };
    d.AddPrepareStep([&d, depot, choose] {
        const QSignalBlocker block(depot);
        if (depot->count() == 0) {
            depot->addItem(QStringLiteral("000 全部"), QStringLiteral("-1"));
            if (d.Connection()) {
                try {
                    auto rows = bills::openRows(*d.Connection(), QStringLiteral("SELECT DepotNo, DepotName, DepotCode FROM TAF062 "
                                                                                "WHERE StopUseState = 1 ORDER BY DepotCode"));
                    for (rows->First(); !rows->Eof(); rows->Next())
                        depot->addItem(rows->Fields(2).AsString().trimmed() + u' ' + rows->Fields(1).AsString(),
                                       rows->Fields(0).AsString().trimmed());
                } catch (const std::exception& e) {
                    messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
                }
            }
        }
        const QString preset = d.Context.value(QStringLiteral("DefaultDepot")).toString().trimmed();
        const int at = preset.isEmpty() ? -1 : depot->findData(preset);
        depot->setCurrentIndex(at < 0 ? 0 : at);
        choose();
    });
    QObject::connect(depot, &QComboBox::currentIndexChanged, &d, choose);

    auto* candidates = d.findChild<QTableView*>(QStringLiteral("DBGridEh1"));
    QWidget* panel = candidates ? candidates->parentWidget() : nullptr;
    if (!panel || !panel->layout()) return;
    auto* split = new QSplitter(Qt::Vertical, panel);
    split->setObjectName(QStringLiteral("StockSplitter"));
    delete panel->layout()->replaceWidget(candidates, split);
    split->addWidget(candidates);
    QTableView* grid = stockGrid(split);
    split->addWidget(grid);
    split->setStretchFactor(0, 3);
    auto* model = static_cast<QStandardItemModel*>(grid->model());
    QObject::connect(candidates->selectionModel(), &QItemSelectionModel::currentChanged, &d,
                     [&d, model] { showStock(d, *model, d.CurrentId(), false); });
    QObject::connect(grid, &QTableView::doubleClicked, &d, [&d] { d.AcceptSelection(); });
}

// The stock of a product per depot above the chosen list, with the lowest
// sale price and the planned cost of each depot. It follows the list the user
// last clicked in: the current candidate, or the current chosen row. Its title
// bar folds it away and back. A single choice has no chosen list and no pane.
void addStockPane(TPickDialog& d)
{
    QVBoxLayout* right = d.ChosenPanel();
    auto* candidates = d.findChild<QTableView*>(QStringLiteral("DBGridEh1"));
    auto* chosen = d.findChild<QTableView*>(QStringLiteral("SelGrid"));
    if (!right || !candidates || !chosen) return;
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("StockPanel"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    auto* bar = new QWidget(pane);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral(" 库存信息："), bar);
    title->setObjectName(QStringLiteral("PanelCurrPrd"));
    barLayout->addWidget(title, 1);
    auto* fold = new QAction(pane);
    fold->setObjectName(QStringLiteral("ActHideDetailPan"));
    fold->setToolTip(QStringLiteral("隐藏库存信息"));
    auto* foldButton = new QToolButton(bar);
    foldButton->setObjectName(QStringLiteral("bnHideDetailPanICO"));
    foldButton->setText(QStringLiteral("▲"));
    auto* unfoldButton = new QToolButton(bar);
    unfoldButton->setObjectName(QStringLiteral("SpeedUp"));
    unfoldButton->setText(QStringLiteral("▼"));
    unfoldButton->hide();
    for (QToolButton* b : {foldButton, unfoldButton}) {
        b->setAutoRaise(true);
        b->setToolTip(fold->toolTip());
        barLayout->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, fold, &QAction::trigger);
    }
    paneLayout->addWidget(bar);
    QTableView* grid = stockGrid(pane);
    auto* model = static_cast<QStandardItemModel*>(grid->model());
    grid->setFixedHeight(145);
    paneLayout->addWidget(grid);
    right->insertWidget(0, pane);
    QObject::connect(fold, &QAction::triggered, pane, [grid, fold, foldButton, unfoldButton] {
        const bool folding = !grid->isHidden();
        grid->setHidden(folding);
        fold->setToolTip(folding ? QStringLiteral("显示库存信息") : QStringLiteral("隐藏库存信息"));
        foldButton->setVisible(!folding);
        unfoldButton->setVisible(folding);
        for (QToolButton* b : {foldButton, unfoldButton}) b->setToolTip(fold->toolTip());
    });

    const auto show = [&d, title, model](const QString& id) {
        title->setText(QStringLiteral(" 库存信息：") + d.Rows().Value(d.Rows().RowOfId(id), QStringLiteral("Name")));
        showStock(d, *model, id, true);
    };
    auto fromCandidates = std::make_shared<bool>(true);
    QObject::connect(candidates->selectionModel(), &QItemSelectionModel::currentChanged, &d, [&d, show, fromCandidates] {
        if (*fromCandidates) show(d.CurrentId());
    });
    QObject::connect(chosen->selectionModel(), &QItemSelectionModel::currentChanged, &d, [&d, show, fromCandidates] {
        if (!*fromCandidates) show(d.CurrentChosenId());
    });
    QObject::connect(candidates, &QTableView::clicked, &d, [&d, show, fromCandidates] {
        *fromCandidates = true;
        show(d.CurrentId());
    });
    QObject::connect(chosen, &QTableView::clicked, &d, [&d, show, fromCandidates] {
        *fromCandidates = false;
        show(d.CurrentChosenId());
    });
}

// "显示类别"/"隐藏类别" show and hide the class panel; "显示已选商品"/"隐藏已选商品"
// the chosen list with its button column.
void addPanelSwitches(TPickDialog& d)
{
    QWidget* nav = d.SidePanel()->parentWidget();
    const struct {
        const char* show;
        const char* hide;
        const char* showText;
        const char* hideText;
        QList<QWidget*> panels;
    } switches[] = {{"BtnOpen", "BtnClose", "显示类别", "隐藏类别", {nav}},
                    {"BtnShowRight", "BtnHideRight", "显示已选商品", "隐藏已选商品",
                     {d.findChild<QWidget*>(QStringLiteral("SplPanel")), d.findChild<QWidget*>(QStringLiteral("Panel3"))}}};
    for (const auto& s : switches) {
        if (s.panels.contains(nullptr) || (d.Mode() != PickMode::TwoList && s.panels.size() > 1)) continue;
        auto* show = new QPushButton(QString::fromUtf8(s.showText));
        show->setObjectName(QString::fromLatin1(s.show));
        auto* hide = new QPushButton(QString::fromUtf8(s.hideText));
        hide->setObjectName(QString::fromLatin1(s.hide));
        show->hide();
        d.AddToButtonBar(show);
        d.AddToButtonBar(hide);
        const QList<QWidget*> panels = s.panels;
        const auto set = [panels, show, hide](bool on) {
            for (QWidget* p : panels) p->setVisible(on);
            show->setVisible(!on);
            hide->setVisible(on);
        };
        QObject::connect(show, &QPushButton::clicked, &d, [set] { set(true); });
        QObject::connect(hide, &QPushButton::clicked, &d, [set] { set(false); });
    }
}

// "查看价格": the price query window for the chosen products, while there are any.
void addPriceQuery(TPickDialog& d)
{
    if (d.Mode() != PickMode::TwoList) return;
    auto* button = new QPushButton(QStringLiteral("查看价格"));
    button->setObjectName(QStringLiteral("ActQueryPrdPrice"));
    button->setToolTip(QStringLiteral("查看商品价格信息"));
    button->setVisible(HasProductPriceQuery());
    d.ConditionRow()->addWidget(button);
    const auto follow = [&d, button] { button->setEnabled(!d.ChosenIds().isEmpty()); };
    if (auto* chosen = d.findChild<QTableView*>(QStringLiteral("SelGrid"))) {
        QObject::connect(chosen->model(), &QAbstractItemModel::modelReset, &d, follow);
        QObject::connect(chosen->model(), &QAbstractItemModel::rowsInserted, &d, follow);
        QObject::connect(chosen->model(), &QAbstractItemModel::rowsRemoved, &d, follow);
    }
    d.AddPrepareStep(follow);
    QObject::connect(button, &QPushButton::clicked, &d, [&d] {
        if (d.Connection() && !d.ChosenIds().isEmpty()) ShowProductPriceQuery(*d.Connection(), d.ChosenIds(), &d);
    });
}

// The model edit "规格：": products whose model text (规格) holds the typed text,
// after the typing pause, or with `onEnter` once Enter is pressed in it.
void addModelFilter(TPickDialog& d, bool onEnter = false)
{
    auto* label = new QLabel(QStringLiteral("规格："));
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("Edit2"));
    d.ConditionRow()->addWidget(label);
    d.ConditionRow()->addWidget(edit);
    d.ConditionRow()->addStretch();
    if (onEnter) {
        // The list follows what was applied, not what is being typed.
        auto applied = std::make_shared<QString>();
        d.AddRowTest([applied](const PickRowSet& rows, int r) {
            const QString needle = PickFilter::Needle(*applied);
            return needle.isEmpty() || PickRowSet::UpperLatin(rows.Value(r, QStringLiteral("PrdSpec"))).contains(needle);
        });
        d.AddPrepareStep([edit, applied] {
            edit->clear();
            applied->clear();
        });
        QObject::connect(edit, &QLineEdit::returnPressed, &d, [&d, edit, applied] {
            *applied = edit->text();
            d.Refilter();
        });
        return;
    }
    d.AddRowTest([edit](const PickRowSet& rows, int r) {
        const QString needle = PickFilter::Needle(edit->text());
        return needle.isEmpty() || PickRowSet::UpperLatin(rows.Value(r, QStringLiteral("PrdSpec"))).contains(needle);
    });
    QObject::connect(edit, &QLineEdit::textEdited, &d, [&d] { d.RestartFilterTimer(); });
}

// The brand category picker's "新增类别" (below the chosen class), "新增品牌" and
// "添加品类" (for the chosen brand and last-level class), from the menu that the
// button "设置" pops up when the mouse reaches it; "设置" itself adds a category.
void addBrandCategoryActions(TPickDialog& d)
{
    auto* menu = new TDrawnMenu(&d);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto run = [&d](const QString& moduleCode, const QString& value) {
        const PickObjectAction& action = GetPickObjectAction();
        if (!action) throw std::runtime_error("没有可打开的维护窗体");
        action(&d, moduleCode, value);
    };
    const auto refuse = [&d](const QString& text) {
        messageBox(&d, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    const auto brand = [&d] { return d.ValueBoxValues(0).value(0); };
    const auto appendClass = [&d, run] {
        const QString node = d.NarrowerNode();
        try {
            run(QStringLiteral("TAF067_2"), node);
        } catch (const std::exception& e) {
            messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
        d.RefreshNarrowerTree();
        d.SetNarrowerNode(node);
    };
    const auto appendBrand = [&d] {
        d.RunMaintenanceForm(QStringLiteral("TAF064_2"));
        d.RefreshValueLists();
    };
    const auto appendCategory = [&d, run, refuse, brand] {
        const QString node = d.NarrowerNode();
        if (node.isEmpty() || d.NarrowerNodeHasChildren(node)) return refuse(QStringLiteral("请选择一个末级商品类别！"));
        if (brand().isEmpty()) return refuse(QStringLiteral("请选择一个商品品牌！"));
        try {
            run(QStringLiteral("TAF075"), brand() + u',' + node);
        } catch (const std::exception& e) {
            messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
        d.RefreshData();
    };
    const struct {
        const char* name;
        const char* text;
        std::function<void()> run;
    } actions[] = {{"ActAppendClsNo", "新增类别", appendClass},
                   {"ActAppendBrdNo", "新增品牌", appendBrand},
                   {"ActSetBrdClsNo", "添加品类", appendCategory}};
    for (const auto& a : actions) {
        auto* action = menu->addAction(QString::fromUtf8(a.text));
        action->setObjectName(QString::fromLatin1(a.name));
        QObject::connect(action, &QAction::triggered, &d, a.run);
    }
    auto* set = new QPushButton(QStringLiteral("设置"));
    set->setObjectName(QStringLiteral("BtnNew"));
    set->setToolTip(QStringLiteral("设置"));
    d.AddToButtonBar(set);
    QObject::connect(set, &QPushButton::clicked, &d, appendCategory);
    // The menu pops up from the bar's (hidden) speed button at its left end,
    // raised by 20 pixels for every item it shows.
    auto* corner = d.findChild<QToolButton*>(QStringLiteral("Vq_2_SetCataButton"));
    if (!corner) {
        corner = new QToolButton(set->parentWidget());
        corner->setObjectName(QStringLiteral("Vq_2_SetCataButton"));
        corner->setGeometry(8, 5, 18, 18);
        corner->hide();
    }
    corner->setToolTip(QStringLiteral("设置"));
    auto* hover = new THoverWatch(set, [corner, menu] {
        int shown = 0;
        for (const QAction* a : menu->actions()) shown += a->isVisible() ? 1 : 0;
        menu->popup(corner->parentWidget()->mapToGlobal(corner->pos() - QPoint(0, 20 * shown)));
    });
    Q_UNUSED(hover);
    // The first class stands chosen when the dialog opens.
    d.AddPrepareStep([&d] {
        const QStringList nodes = d.NarrowerNodes();
        if (!nodes.isEmpty()) d.SetNarrowerNode(nodes.first());
    });
}

// The rows of the import dialog's candidate grid that fit into it.
int visibleRows(const TPickDialog& d)
{
    const auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGridEh1"));
    if (!grid) return 0;
    // Before the first show nothing has placed the grid yet: the layouts and
    // the splitter between the dialog and the grid place it now.
    if (!d.isVisible()) {
        if (QLayout* layout = d.layout()) layout->activate();
        QList<QWidget*> chain;
        for (QWidget* w = grid->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) chain.prepend(w);
        for (QWidget* w : chain) {
            QResizeEvent resized(w->size(), w->size());
            QCoreApplication::sendEvent(w, &resized);
        }
    }
    const int rowHeight = std::max(1, grid->verticalHeader()->defaultSectionSize());
    const int title = grid->horizontalHeader()->sizeHint().height();
    return std::max(0, (grid->height() - 2 * grid->frameWidth() - title - 3) / rowHeight);
}

// The offered products as an IN list of quoted literals (they are product
// numbers of bill lines, quoted all the same).
QString offeredProducts(const TPickDialog& d)
{
    QStringList quoted;
    for (const QString& id : d.request.markedIds)
        if (!id.trimmed().isEmpty()) quoted << sql::quotedLiteral(id.trimmed());
    return quoted.isEmpty() ? QStringLiteral("('')") : u'(' + quoted.join(u',') + u')';
}

// The classes worth choosing: some offered product lies in or below the
// class, and under its parent (under every class, for a top class) lie more
// offered products than fit into the grid.
QString worthwhileClassesSql(const TPickDialog& d)
{
    const QString offered = QStringLiteral(" AND PrdWithinNo IN ") + offeredProducts(d);
    return QStringLiteral("SELECT ClsNo AS NodeNo, ClsName AS NodeName, ParentClsNo AS ParentNo, ListSn FROM TAF067 "
                          "WHERE StopUseState = 1 AND EXISTS(SELECT PrdWithinNo FROM VAF068 WHERE NoPath LIKE '%'+TAF067.NoPath+'%'")
        + offered
        + QStringLiteral(") AND EXISTS(SELECT COUNT(*) FROM (SELECT PrdWithinNo FROM VAF068 WHERE (TAF067.ParentClsNo IS NULL "
                         "OR NoPath LIKE '%/'+CONVERT(VARCHAR(20),TAF067.ParentClsNo)+'/%')")
        + offered + QStringLiteral(") a HAVING COUNT(*) > ") + QString::number(visibleRows(d))
        + QStringLiteral(") ORDER BY ListSn");
}

// "名称助记码:": the typed text in the name or the code, applied at once.
void addNameOrCodeFilter(TPickDialog& d)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("Edit2"));
    edit->setFixedWidth(120);
    auto* label = new QLabel(QStringLiteral("名称助记码:"));
    label->setObjectName(QStringLiteral("Label3"));
    d.AddToButtonBar(label);
    d.AddToButtonBar(edit);
    d.AddRowTest([edit](const PickRowSet& rows, int r) {
        const QString needle = PickFilter::Needle(edit->text());
        return needle.isEmpty() || PickRowSet::UpperLatin(rows.Value(r, QStringLiteral("Name"))).contains(needle)
            || PickRowSet::UpperLatin(rows.Value(r, QStringLiteral("Code"))).contains(needle);
    });
    QObject::connect(edit, &QLineEdit::textEdited, &d, [&d] { d.Refilter(); });
}

// Runs its step whenever a watched widget changes size or is shown or hidden.
class TPlacesFollower : public QObject {
public:
    TPlacesFollower(QObject* owner, std::function<void()> step) : QObject(owner), m_step(std::move(step)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide) m_step();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
};

// The import dialog's bar and the panel under its class tree in their
// places: "编码:" right of the class panel and its splitter (10 pixels right
// of "显示类别" while the panel is hidden), its edit right after it,
// "名称助记码:" 5 pixels further and its edit right after that; the bar's
// other widgets follow. The panel under the tree is as high as its shown
// parts and 2 more (nothing when none shows).
void arrangeProductLayout(TPickDialog& d)
{
    auto* nav = d.findChild<QWidget*>(QStringLiteral("NavPanel"));
    auto* splitter = d.findChild<QSplitter*>(QStringLiteral("MainPanel"));
    auto* open = d.findChild<QPushButton*>(QStringLiteral("BtnOpen"));
    auto* lead = d.findChild<QWidget*>(QStringLiteral("BarLead"));
    const QList<QWidget*> row{d.findChild<QLabel*>(QStringLiteral("Label2")), d.findChild<QLineEdit*>(QStringLiteral("Edit1")),
                              d.findChild<QLabel*>(QStringLiteral("Label3")), d.findChild<QLineEdit*>(QStringLiteral("Edit2"))};
    if (!nav || !splitter || !open || !lead || row.contains(nullptr)) return;
    if (auto* under = d.findChild<QWidget*>(QStringLiteral("PanelUnderTree"))) {
        int height = 0;
        for (const char* part : {"PanelBrdCls", "PanelSC"})
            if (auto* p = under->findChild<QWidget*>(QString::fromLatin1(part)); p && !p->isHidden())
                height += p->sizeHint().height();
        if (auto* line = under->findChild<QWidget*>(QStringLiteral("BrdClsLine")); line && !line->isHidden())
            height += line->height();
        under->setFixedHeight(height ? height + 2 : 0);
    }
    QWidget* bar = lead->parentWidget();
    const auto middle = [bar](QWidget* w) { return (bar->height() - w->height()) / 2; };
    int x = 0;
    if (!nav->isHidden()) {
        x = bar->mapFrom(&d, nav->mapTo(&d, QPoint(nav->width(), 0))).x() + splitter->handleWidth();
    } else {
        open->resize(open->sizeHint());
        open->move(bar->contentsMargins().left(), middle(open));
        x = open->x() + open->width() + 10;
    }
    for (int i = 0; i < row.size(); ++i) {
        QWidget* w = row[i];
        w->resize(w->sizeHint().width(), w->sizeHint().height());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->resize(edit->minimumWidth() ? edit->minimumWidth() : edit->width(), edit->height());
        if (i == 2) x += 5;
        w->move(x, middle(w));
        x += w->width();
    }
    lead->setFixedWidth(std::max(0, x + 6 - bar->contentsMargins().left()));
}

// Takes the bar's filter row out of its layout for arrangeProductLayout and
// keeps it in place as the panels change.
void addProductLayout(TPickDialog& d)
{
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QWidget* bar = edit ? edit->parentWidget() : nullptr;
    auto* layout = bar ? qobject_cast<QHBoxLayout*>(bar->layout()) : nullptr;
    if (!layout) return;
    for (const char* name : {"Label2", "Edit1", "Label3", "Edit2", "BtnOpen"})
        if (auto* w = bar->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) layout->removeWidget(w);
    auto* lead = new QWidget(bar);
    lead->setObjectName(QStringLiteral("BarLead"));
    layout->insertWidget(0, lead);
    const auto arrange = [&d] { arrangeProductLayout(d); };
    auto* follower = new TPlacesFollower(&d, arrange);
    for (const char* name : {"NavPanel", "PanelBrdCls", "PanelSC"})
        if (auto* w = d.findChild<QWidget*>(QString::fromLatin1(name))) w->installEventFilter(follower);
    bar->installEventFilter(follower);
    if (auto* stock = d.findChild<QCheckBox*>(QStringLiteral("CheckHaveDepot")))
        QObject::connect(stock, &QCheckBox::toggled, &d, arrange);
    d.AddPrepareStep(arrange);
}

// The import dialog's layout: with more offered products than fit into the
// grid the class panel shows and the dialog is 826 wide, else 642 without
// it; chosen numbers outside the offered ones stay chosen but out of sight;
// ticking the stock box takes the bill's company ("ComNo") while none is ticked.
void addImportLayout(TPickDialog& d)
{
    d.AddChosenViewTest([&d](const PickRowSet& rows, int r) {
        return d.request.markedIds.isEmpty() || d.request.markedIds.contains(rows.Id(r));
    });
    QWidget* nav = d.SidePanel()->parentWidget();
    // The dialog keeps its two widths whatever its bar's widgets would ask for.
    if (QLayout* layout = d.layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
    d.AddPrepareStep([&d, nav] {
        int offered = 0;
        for (int r = 0; r < d.Rows().RowCount(); ++r)
            if (d.request.markedIds.isEmpty() || d.request.markedIds.contains(d.Rows().Id(r))) ++offered;
        const int fit = visibleRows(d);
        d.Context.insert(QStringLiteral("VisibleRows"), fit);
        const bool wide = offered > fit;
        nav->setVisible(wide);
        // The panel cannot be shown when it is left out; while shown it may be hidden.
        if (auto* open = d.findChild<QWidget*>(QStringLiteral("BtnOpen"))) open->hide();
        if (auto* close = d.findChild<QWidget*>(QStringLiteral("BtnClose"))) close->setVisible(wide);
        d.resize(wide ? 826 : 642, d.height());
    });
    auto* haveStock = d.findChild<QCheckBox*>(QStringLiteral("CheckHaveDepot"));
    auto* companies = d.findChild<TTickComboBox*>(QStringLiteral("QComNo"));
    if (!haveStock || !companies) return;
    QObject::connect(haveStock, &QCheckBox::toggled, &d, [&d, companies](bool on) {
        const QString company = d.Context.value(QStringLiteral("ComNo")).toString().trimmed();
        if (on && !company.isEmpty() && companies->TickedValues().isEmpty()) companies->SetTickedValues({company});
    });
}

PickDefinition productQuery(const QString& name, const QStringList& codes)
{
    PickDefinition s = twoListPicker(name, QStringLiteral("商品查询框"), codes);
    s.singleWhenNotMultiple = true;
    s.okRule = PickOkRule::ChosenRequired;
    s.columns = productColumns();
    s.duplicateMessage = QStringLiteral("该商品已被选择！");
    s.chosenCaption = QStringLiteral("已选：");
    s.keepUnknownChosen = true;
    s.gridSettings = true;
    s.sortByCode = true;
    return s;
}

} // namespace

void registerProductPickers()
{
    PickDefinition query = productQuery(QStringLiteral("TPrdDlgQuery"),
                                  {QStringLiteral("TAF068"), QStringLiteral("TAF068_SC"), QStringLiteral("TAF068_P"),
                                   QStringLiteral("TAF068_TAF091")});
    query.searchFields = {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("ID"),
                          QStringLiteral("FactNo"), QStringLiteral("PrdSpec")};
    query.tree = classTree(QStringLiteral("全部分类"));
    query.enterAdds = true;
    query.searchModeOnEntry = 0;
    query.values = brandCategorySeries();
    query.choice = homemadeChoice();
    query.filterCaption = QStringLiteral("过滤:");
    for (PickValueNarrower& v : query.values) v.several = true;
    query.build = [](TPickDialog& d) {
        addModelFilter(d);
        addStockFilter(d);
        addStockPane(d);
        addPriceQuery(d);
        addPanelSwitches(d);
        // One list: the dialog is narrower, with nothing on the right.
        if (d.Mode() == PickMode::Grid) d.resize(690, d.height());
    };
    RegisterPickDefinition(std::move(query));

    PickDefinition production = productQuery(QStringLiteral("TPrdDlgQuery_SC"),
                                       {QStringLiteral("TAF068_CCP"), QStringLiteral("TAF068_TEA002"),
                                        QStringLiteral("TAF068_BM")});
    production.searchFields = {QStringLiteral("ID"), QStringLiteral("FactNo"), QStringLiteral("Name"),
                               QStringLiteral("Code")};
    production.tree = classTree(QStringLiteral("全部"));
    production.chosenColumns = productColumns();
    production.chosenColumns[2].caption = QStringLiteral("简称");
    RegisterPickDefinition(std::move(production));

    PickDefinition single = gridPicker(QStringLiteral("TPrdSingleDlg"), QStringLiteral("商品单选框"),
                                 {QStringLiteral("TAF068_Single")});
    single.tree = classTree(QStringLiteral("全部"));
    single.values = codedItemLists(QStringLiteral("000 全部"));
    single.choice = homemadeChoice();
    single.build = [](TPickDialog& d) { addDepotChoice(d); };
    single.sortByCode = true;
    RegisterPickDefinition(std::move(single));

    PickDefinition multiple = twoListPicker(QStringLiteral("TVQPrdMutiSelect"), QStringLiteral("商品多选窗"),
                                      {QStringLiteral("TAF068_ALL")});
    multiple.columns = productColumns();
    multiple.searchFields = {QStringLiteral("ID"), QStringLiteral("FactNo"), QStringLiteral("Name"), QStringLiteral("Code")};
    multiple.tree = classTree(QStringLiteral("全部"));
    multiple.tree->title = QStringLiteral("商品类别");
    multiple.values = codedItemLists(QStringLiteral("All 全部"));
    multiple.choice = homemadeChoice();
    multiple.showStopCheck = true;
    multiple.stopCheckCaption = QStringLiteral("包含停用商品");
    multiple.chosenCaption = QStringLiteral("已选：");
    multiple.filterCaption = QStringLiteral("过滤:");
    multiple.gridSettings = true;
    multiple.build = [](TPickDialog& d) {
        addModelFilter(d, true);
        addPanelSwitches(d);
    };
    multiple.sortByCode = true;
    RegisterPickDefinition(std::move(multiple));

    PickDefinition systems = twoListPicker(QStringLiteral("TPrdSysMutiselectDlg"), QStringLiteral("商品系统多选框"),
                                     {QStringLiteral("TAF069")});
    systems.values = {codedItemLists(QStringLiteral("All 全部"))[1], codedItemLists(QStringLiteral("All 全部"))[2]};
    systems.sortByCode = true;
    RegisterPickDefinition(std::move(systems));

    // The products customers bring in: product type 1 of TOP006, by customer
    // product class; the classes are one flat list, so a class has no others below it.
    const PickTreeNarrower customerClasses{QStringLiteral("产品类别"),
                                           QStringLiteral("SELECT ClsNo AS ID, ClsName AS Name, NULL AS PID, NULL AS NoPath, "
                                                          "ListSn FROM TOP011 ORDER BY ClsNo"),
                                           QStringLiteral("全部"), QStringLiteral("PrdClsNo"), true};
    PickDefinition customerProduct = gridPicker(QStringLiteral("TVqPrdSelectForm"), QStringLiteral("产品查询窗"),
                                          {QStringLiteral("TOP006_1")});
    customerProduct.tree = customerClasses;
    customerProduct.sortByCode = true;
    RegisterPickDefinition(std::move(customerProduct));
    PickDefinition customerProducts = twoListPicker(QStringLiteral("TVQMutiSelectForm"), QStringLiteral("产品"),
                                              {QStringLiteral("TOP006_1")});
    customerProducts.tree = customerClasses;
    customerProducts.chosenColumns = codeNameColumns();
    customerProducts.sortByCode = true;
    RegisterPickDefinition(std::move(customerProducts));

    PickDefinition brandClass = gridPicker(QStringLiteral("TBrdClsSingleDlg"), QStringLiteral("品牌类别查询框"),
                                     {QStringLiteral("TAF075"), QStringLiteral("TAF075_4")});
    brandClass.tree = classTree(QStringLiteral("全部"));
    brandClass.tree->title = QStringLiteral(" 类别");
    brandClass.values = {codedItemLists(QStringLiteral("000 全部"))[0]};
    brandClass.build = addBrandCategoryActions;
    brandClass.sortByCode = true;
    RegisterPickDefinition(std::move(brandClass));
    PickDefinition brandClasses = twoListPicker(QStringLiteral("TVQBrdClsPlusForm"), QStringLiteral("品类选择窗"),
                                          {QStringLiteral("TAF075_MORE")});
    brandClasses.okRule = PickOkRule::ChosenRequired;
    brandClasses.tree = classTree(QStringLiteral("全部"));
    brandClasses.values = {codedItemLists(QStringLiteral("000 全部"))[0]};
    brandClasses.candidateCaption = QStringLiteral("待选记录:");
    brandClasses.chosenCaption = QStringLiteral(" 已选数量：");
    brandClasses.duplicateMessage = QStringLiteral("该品类已被选择！");
    brandClasses.chosenColumns = {{QStringLiteral("ID"), QStringLiteral("编码")},
                                  {QStringLiteral("Name"), QStringLiteral("名称")},
                                  {QStringLiteral("Code"), QStringLiteral("简称")}};
    brandClasses.sortByCode = true;
    RegisterPickDefinition(std::move(brandClasses));

    // Series by the class tree's node path ("/A1/" for all: no narrowing), brand and category.
    PickDefinition series = gridPicker(QStringLiteral("TPrdCatenaPlusdDialog"), QStringLiteral("系列查询窗"),
                                 {QStringLiteral("TAF065_NOPATH")});
    series.tree = PickTreeNarrower{QStringLiteral(" 类别"),
                                   QStringLiteral("SELECT ClsNo AS NodeNo, ClsName AS NodeName, ParentClsNo AS ParentNo, "
                                                  "NoPath AS NodePath FROM TAF067 WHERE StopUseState = 1 ORDER BY ListSn"),
                                   QStringLiteral("全部"), QStringLiteral("NoPath"), false, QStringLiteral("NodePath")};
    series.values = {{QStringLiteral("ComboBoxPrd"), QStringLiteral("品牌:"), QStringLiteral("BrdNo"),
                      QStringLiteral("SELECT PrdBrdNo AS ID, PrdBrdNm AS Name FROM TAF064 WHERE StopUseState = 1 "
                                     "UNION SELECT '0' AS ID, '未分类' AS Name")},
                     {QStringLiteral("ComboBoxBrd"), QStringLiteral("品类:"), QStringLiteral("BrdClsNo"),
                      QStringLiteral("SELECT BrdClsNo AS ID, BrdClsName AS Name FROM TAF075 WHERE StopUseState = 1 "
                                     "UNION SELECT '0' AS ID, '未分类' AS Name")}};
    for (PickValueNarrower& v : series.values) v.allText = QStringLiteral("  <全  部>");
    series.sortByCode = true;
    RegisterPickDefinition(std::move(series));

    // The import dialog hands over the product numbers of its lines as the
    // only IDs offered; kits stand among them as self-made rows without class or brand.
    PickDefinition import = twoListPicker(QStringLiteral("TVQSelectPrdDialog"), QStringLiteral("商品选择窗"));
    import.sql = QStringLiteral(
        "SELECT TAF068.PrdWithinNo AS ID,TAF068.PrdCode AS Code,TAF068.PrdNm AS Name,TAF068.StopUseState,HomemadeMark,"
        "TAF067.NoPath,BrdNo,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo FROM TAF068 "
        "LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = TAF075.ClsNo "
        "WHERE TAF068.StopUseState = 1 UNION ALL SELECT WholePrdNo AS ID,WholePrdCode AS Code,WholePrdName AS Name,"
        "Convert(bit,1) AS StopUseState,Convert(bit,1) AS HomemadeMark,NULL AS NoPath,NULL AS BrdNo,NULL AS BrdClsNo,"
        "NULL AS PrdCatenaNo FROM TAF078");
    import.candidateCaption = QStringLiteral("待选商品");
    import.chosenCaption = QStringLiteral("已选商品：");
    import.columns = import.chosenColumns = {{QStringLiteral("ID"), QStringLiteral("编码")},
                                             {QStringLiteral("Name"), QStringLiteral("名称")},
                                             {QStringLiteral("Code"), QStringLiteral("助记码")}};
    import.okRule = PickOkRule::EmptyAllowed;
    import.keepUnknownChosen = true;
    import.searchFields = {QStringLiteral("ID")};
    import.filterCaption = QStringLiteral("编码:");
    import.filterDelay = 0;
    import.tree = classTree(QStringLiteral("全部"));
    import.tree->title = QStringLiteral("商品类别");
    import.tree->sqlFor = worthwhileClassesSql;
    // The category and series boxes stand under the brand's, hidden.
    import.values = brandCategorySeries();
    import.values[0].several = true;
    import.values[0].onlyOfferedValues = true;
    import.values[1].hidden = import.values[2].hidden = true;
    import.choice = homemadeChoice();
    import.build = [](TPickDialog& d) {
        addNameOrCodeFilter(d);
        addStockFilter(d);
        addPanelSwitches(d);
        addImportLayout(d);
        addProductLayout(d);
    };
    RegisterPickDefinition(std::move(import));
}

} // namespace orvia::pick
