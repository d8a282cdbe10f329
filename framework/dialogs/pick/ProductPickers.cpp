// The product pickers: the query dialog over the product code tables, its
// production variant, the single and multiple product pickers, the customer
// product pickers, the brand-category and series pickers and the product
// choice of the import dialog.

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PlanPrices.h"
#include "framework/dialogs/pick/TQueryPrdPriceForm.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QVBoxLayout>

namespace orvia::pick {

namespace {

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
             QStringLiteral("SELECT PrdBrdNo AS ID, PrdBrdNm AS Name FROM TAF064 WHERE StopUseState = 1 ORDER BY PrdBrdCode")},
            {QStringLiteral("PLeiBox"), QStringLiteral("品类:"), QStringLiteral("BrdClsNo"),
             QStringLiteral("SELECT BrdClsNo AS ID, BrdClsName AS Name FROM TAF075 WHERE StopUseState = 1 ORDER BY BrdClsCode")},
            {QStringLiteral("XLieBox"), QStringLiteral("系列:"), QStringLiteral("PrdCatenaNo"),
             QStringLiteral("SELECT PrdCatenaNo AS ID, PrdCatenaName AS Name FROM TAF065 WHERE StopUseState = 1 "
                            "ORDER BY PrdCatenaCode")}};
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

// A drop-down list whose items are ticked: several values at once.
QComboBox* tickList(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setModel(new QStandardItemModel(box));
    return box;
}

void fillTickList(QComboBox* box, TADOConnection& c, const QString& sql, const bills::SqlArgs& args,
                  const QSet<QString>& ticked)
{
    auto* model = static_cast<QStandardItemModel*>(box->model());
    const QSignalBlocker block(model);
    model->clear();
    auto rows = bills::openRows(c, sql, args);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString id = rows->Fields(0).AsString().trimmed();
        auto* item = new QStandardItem(rows->Fields(1).AsString());
        item->setData(id, Qt::UserRole);
        item->setCheckable(true);
        item->setCheckState(ticked.contains(id) ? Qt::Checked : Qt::Unchecked);
        model->appendRow(item);
    }
}

QStringList tickedValues(const QComboBox* box)
{
    QStringList out;
    const auto* model = static_cast<const QStandardItemModel*>(box->model());
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r)->checkState() == Qt::Checked) out << model->item(r)->data(Qt::UserRole).toString();
    return out;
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
    QComboBox* companies = tickList("QComNo");
    QComboBox* depots = tickList("DepotBox");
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
        const QStringList coms = tickedValues(companies);
        QString sql = QStringLiteral("SELECT DepotNo, DepotName FROM TAF062 WHERE StopUseState = 1");
        if (!coms.isEmpty()) sql += QStringLiteral(" AND ") + inList(QStringLiteral("AscrpComNo"), QStringLiteral("com"), coms, args);
        fillTickList(depots, *d.Connection(), sql + QStringLiteral(" ORDER BY DepotCode"), args, ticked);
    };
    const auto rebuild = [&d, companies, depots, stocked] {
        stocked->reset();
        const QStringList coms = tickedValues(companies);
        const QStringList deps = tickedValues(depots);
        if ((!coms.isEmpty() || !deps.isEmpty()) && d.Connection()) {
            WaitCursor wait;
            bills::SqlArgs args;
            QString sql = QStringLiteral("SELECT DISTINCT PrdWithinNo FROM TBC017 WHERE SepDepotStNum <> 0");
            if (!deps.isEmpty()) sql += QStringLiteral(" AND ") + inList(QStringLiteral("DepotNo"), QStringLiteral("depot"), deps, args);
            if (!coms.isEmpty()) sql += QStringLiteral(" AND ") + inList(QStringLiteral("ComNo"), QStringLiteral("com"), coms, args);
            try {
                auto rows = bills::openRows(*d.Connection(), sql, args);
                QSet<QString> ids;
                for (rows->First(); !rows->Eof(); rows->Next()) ids.insert(rows->Fields(0).AsString().trimmed());
                *stocked = std::move(ids);
            } catch (const std::exception& e) {
                messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            }
        }
        d.Refilter();
    };
    d.AddPrepareStep([&d, companies, fillDepots, rebuild] {
        if (!d.Connection()) return;
        fillTickList(companies, *d.Connection(),
                     QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"), {}, {});
        const QString preset = d.Context.value(QStringLiteral("DefaultDepot")).toString().trimmed();
        fillDepots(preset.isEmpty() ? QSet<QString>{} : QSet<QString>{preset});
        rebuild();
    });
    QObject::connect(haveStock, &QCheckBox::toggled, &d, [panel, depots, rebuild](bool on) {
        panel->setVisible(on);
        if (on) return;
        auto* model = static_cast<QStandardItemModel*>(depots->model());
        const QSignalBlocker block(model);
        for (int r = 0; r < model->rowCount(); ++r) model->item(r)->setCheckState(Qt::Unchecked);
        rebuild();
    });
    // A company change empties the depots (their list follows the companies).
    QObject::connect(static_cast<QStandardItemModel*>(companies->model()), &QStandardItemModel::itemChanged, &d,
                     [fillDepots, rebuild] {
                         fillDepots({});
                         rebuild();
                     });
    QObject::connect(static_cast<QStandardItemModel*>(depots->model()), &QStandardItemModel::itemChanged, &d,
                     [rebuild] { rebuild(); });
}

// The stock of the current product per depot, beside the lists, with the
// lowest sale price and the planned cost of each depot.
void addStockPane(TPickDialog& d)
{
    auto* title = new QLabel(QStringLiteral(" 库存信息："));
    title->setObjectName(QStringLiteral("PanelCurrPrd"));
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("DepotGrid"));
    auto* model = new QStandardItemModel(grid);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    d.SidePanel()->addWidget(title);
    d.SidePanel()->addWidget(grid, 1);
    d.SidePanel()->parentWidget()->show();
    auto* candidates = d.findChild<QTableView*>(QStringLiteral("DBGridEh1"));
    if (!candidates) return;
    const auto show = [&d, title, model] {
        const QString id = d.CurrentId();
        model->clear();
        model->setHorizontalHeaderLabels(
            {QStringLiteral("仓库"), QStringLiteral("存货数量"), QStringLiteral("最低售价"), QStringLiteral("核算成本")});
        title->setText(QStringLiteral(" 库存信息：") + d.Rows().Value(d.Rows().RowOfId(id), QStringLiteral("Name")));
        if (id.isEmpty() || !d.Connection()) return;
        try {
            const QLocale grouped(QLocale::English);
            for (const DepotPrice& p : DepotPrices(*d.Connection(), id, true))
                model->appendRow({new QStandardItem(p.depotName), new QStandardItem(QString::number(p.stock, 'f', 2)),
                                  new QStandardItem(p.lowestPrice ? QString::number(*p.lowestPrice) : QString()),
                                  new QStandardItem(p.plannedPrice ? grouped.toString(*p.plannedPrice, 'f', 2) : QString())});
        } catch (const std::exception& e) {
            messageBox(&d, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    };
    QObject::connect(candidates->selectionModel(), &QItemSelectionModel::currentChanged, &d, show);
}

// "查看价格": the price query window for the chosen products, while there are any.
void addPriceQuery(TPickDialog& d)
{
    if (d.Mode() != PickMode::TwoList) return;
    auto* button = new QPushButton(QStringLiteral("查看价格"));
    button->setObjectName(QStringLiteral("ActQueryPrdPrice"));
    button->setToolTip(QStringLiteral("查看商品价格信息"));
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

// The model edit "规格：": products whose model text (规格) holds the typed text.
void addModelFilter(TPickDialog& d)
{
    auto* label = new QLabel(QStringLiteral("规格："));
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("Edit2"));
    d.ConditionRow()->addWidget(label);
    d.ConditionRow()->addWidget(edit);
    d.ConditionRow()->addStretch();
    d.AddRowTest([edit](const PickRowSet& rows, int r) {
        const QString needle = PickFilter::Needle(edit->text());
        return needle.isEmpty() || PickRowSet::UpperLatin(rows.Value(r, QStringLiteral("PrdSpec"))).contains(needle);
    });
    QObject::connect(edit, &QLineEdit::textEdited, &d, [&d] { d.RestartFilterTimer(); });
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
    query.build = [](TPickDialog& d) {
        addModelFilter(d);
        addStockFilter(d);
        addStockPane(d);
        addPriceQuery(d);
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
    single.values = brandCategorySeries();
    single.choice = homemadeChoice();
    single.build = [](TPickDialog& d) { addStockFilter(d); };
    RegisterPickDefinition(std::move(single));

    PickDefinition multiple = twoListPicker(QStringLiteral("TVQPrdMutiSelect"), QStringLiteral("商品多选窗"),
                                      {QStringLiteral("TAF068_ALL")});
    multiple.columns = productColumns();
    multiple.searchFields = query.searchFields;
    multiple.tree = classTree(QStringLiteral("全部分类"));
    multiple.values = brandCategorySeries();
    multiple.showStopCheck = true;
    multiple.stopCheckCaption = QStringLiteral("包含停用商品");
    multiple.build = [](TPickDialog& d) { addModelFilter(d); };
    RegisterPickDefinition(std::move(multiple));

    PickDefinition systems = twoListPicker(QStringLiteral("TPrdSysMutiselectDlg"), QStringLiteral("商品系统多选框"),
                                     {QStringLiteral("TAF069")});
    systems.values = {brandCategorySeries()[1], brandCategorySeries()[2]};
    RegisterPickDefinition(std::move(systems));

    // The products customers bring in: product type 1 of TOP006, by customer product class.
    const PickTreeNarrower customerClasses{QStringLiteral("产品类别"),
                                           QStringLiteral("SELECT CustProPrdClsNo AS NodeNo, CustProPrdClsName AS NodeName, "
                                                          "ParentClsNo AS ParentNo FROM TOP011 ORDER BY NoPath"),
                                           QStringLiteral("全部"), QStringLiteral("CustProPrdClsNo"), true};
    PickDefinition customerProduct = gridPicker(QStringLiteral("TVqPrdSelectForm"), QStringLiteral("产品查询窗"),
                                          {QStringLiteral("TOP006_1")});
    customerProduct.tree = customerClasses;
    RegisterPickDefinition(std::move(customerProduct));
    PickDefinition customerProducts = twoListPicker(QStringLiteral("TVQMutiSelectForm"), QStringLiteral("产品"),
                                              {QStringLiteral("TOP006_1")});
    customerProducts.tree = customerClasses;
    customerProducts.chosenColumns = codeNameColumns();
    RegisterPickDefinition(std::move(customerProducts));

    PickDefinition brandClass = gridPicker(QStringLiteral("TBrdClsSingleDlg"), QStringLiteral("品牌类别查询框"),
                                     {QStringLiteral("TAF075"), QStringLiteral("TAF075_4")});
    brandClass.tree = classTree(QStringLiteral("全部分类"));
    brandClass.values = {brandCategorySeries()[0]};
    RegisterPickDefinition(std::move(brandClass));
    PickDefinition brandClasses = twoListPicker(QStringLiteral("TVQBrdClsPlusForm"), QStringLiteral("品类选择窗"),
                                          {QStringLiteral("TAF075_MORE")});
    brandClasses.okRule = PickOkRule::ChosenRequired;
    brandClasses.tree = classTree(QStringLiteral("全部分类"));
    brandClasses.values = {brandCategorySeries()[0]};
    RegisterPickDefinition(std::move(brandClasses));
    PickDefinition series = gridPicker(QStringLiteral("TPrdCatenaPlusdDialog"), QStringLiteral("系列查询窗"),
                                 {QStringLiteral("TAF065_NOPATH")});
    series.tree = classTree(QStringLiteral("全部分类"));
    RegisterPickDefinition(std::move(series));

    // The import dialog hands over the product numbers of its lines as the only IDs offered.
    PickDefinition import = twoListPicker(QStringLiteral("TVQSelectPrdDialog"), QStringLiteral("商品选择窗"));
    import.sql = QStringLiteral("SELECT PrdWithinNo AS ID, PrdCode AS Code, PrdNm AS Name, PrdSpec, StopUseState FROM TAF068");
    import.candidateCaption = QStringLiteral("待选商品");
    import.chosenCaption = QStringLiteral("已选商品:");
    import.columns = productColumns();
    RegisterPickDefinition(std::move(import));
}

} // namespace orvia::pick
