/*
 * Shows stock per product and depot in a grid, narrowed by lookups, radio buttons, a class tree
 * and two text boxes. The rows are fetched once per showing by openProducts; after that a change
 * in a control only reruns acceptRow over the loaded rows through ApplyFilter. The list of the
 * bill's products, m_billProducts, drives both the row filter and the class tree, so it has to be
 * settled before either is built. It comes from the bill's detail table or from the caller through
 * SetProductList. The two free functions at the end set the form up for a given product list and
 * run it modally.
 */
#include "modules/inventory-reports/queries/TStorageQueryForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace orvia::modules::inventory_reports {

namespace {

// Ids of the two fixed tree nodes. They share the NodeNo column with the class numbers read from
// TAF067, so selectedClass can return either kind and acceptRow has to test for these first.
const QString AllNode = QStringLiteral("-1");
const QString UnclassedNode = QStringLiteral("-2");
// A bill without products: no row can match it.
const QString NoProduct = QStringLiteral("-1");

// A field the dataset lacks reads as empty instead of failing. Trimming matters because the
// results are compared with trimmed keys, where padding would break equality.
QString text(const TDataSet& row, const char* field)
{
    const TField* f = const_cast<TDataSet&>(row).FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

// Builds the inside of an SQL IN list, one quoted literal per key with commas between. No keys
// give an empty text, and IN () is not valid SQL, so callers either test for an empty list or put
// NoProduct in it.
QString inList(const QStringList& keys)
{
    QStringList quoted;
    for (const QString& k : keys) quoted << sql::quotedLiteral(k.trimmed());
    return quoted.join(u',');
}

// The keys a lookup's choice names, without their quotes.
QStringList chosenKeys(TvqLookUpComboBox2* box)
{
    // An empty result means no restriction, which is how acceptRow reads it. Otherwise a choice of
    // 'A1','B2' becomes the two keys A1 and B2, ready to compare with field texts.
    if (box->Value().isEmpty()) return {};
    QStringList keys;
    for (QString k : box->Values().split(u',', Qt::SkipEmptyParts)) keys << k.remove(u'\'').trimmed();
    return keys;
}

TvqLookUpComboBox2* lookup(QWidget* parent, const char* name, const char* dispatch)
{
    auto* box = new TvqLookUpComboBox2(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDispatchCode(QString::fromLatin1(dispatch));
    box->setDisplayNullText(TvqLookUpComboBox2::AllText);
    return box;
}

} // namespace

TStorageQueryForm::TStorageQueryForm(QWidget* parent) : TvqDialog(parent), m_products(std::make_unique<TADODataSet>())
{
    setObjectName(QStringLiteral("TStorageQueryForm"));
    setWindowTitle(QStringLiteral("仓库存货查询"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    LabelCaption()->setText(windowTitle());
    btnCancel()->setText(QStringLiteral("关闭"));
    SetModalSize({1000, 620});

    auto* split = new QSplitter(Qt::Horizontal, ClientArea());
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    auto* filters = new QWidget(split);
    auto* column = new QVBoxLayout(filters);
    auto* combos = m_combos = new QFormLayout;
    PPaiBox = lookup(filters, "PPaiBox", "TAF064");
    PLeiBox = lookup(filters, "PLeiBox", "TAF075");
    XLieBox = lookup(filters, "XLieBox", "TAF065");
    DepotBox = lookup(filters, "DepotBox", "TAF062");
    KBox = lookup(filters, "KBox", "TAF063");
    combos->addRow(QStringLiteral("品牌:"), PPaiBox);
    combos->addRow(QStringLiteral("品类:"), PLeiBox);
    combos->addRow(QStringLiteral("系列:"), XLieBox);
    combos->addRow(QStringLiteral("仓库:"), DepotBox);
    combos->addRow(QStringLiteral("库位:"), KBox);
    column->addLayout(combos);

    auto* homemade = new QGroupBox(filters);
    homemade->setObjectName(QStringLiteral("QHomemadeMark"));
    auto* homemadeRow = new QHBoxLayout(homemade);
    HomemadeAll = new QRadioButton(QStringLiteral("全部"), homemade);
    HomemadeOnly = new QRadioButton(QStringLiteral("自制"), homemade);
    HomemadeNot = new QRadioButton(QStringLiteral("非自制"), homemade);
    HomemadeAll->setChecked(true);
    for (QRadioButton* r : {HomemadeAll, HomemadeOnly, HomemadeNot}) homemadeRow->addWidget(r);
    column->addWidget(homemade);

    DummyCheckBox = new QCheckBox(QStringLiteral("包含虚拟仓库"), filters);
    DummyCheckBox->setObjectName(QStringLiteral("DummyCheckBox"));
    DummyCheckBox->setChecked(true);
    column->addWidget(DummyCheckBox);

    auto* goods = new QGroupBox(filters);
    goods->setObjectName(QStringLiteral("PrdGroup"));
    auto* goodsRow = new QHBoxLayout(goods);
    BillGoods = new QRadioButton(QStringLiteral("本单商品"), goods);
    AllGoods = new QRadioButton(QStringLiteral("所有商品"), goods);
    BillGoods->setChecked(true);
    goodsRow->addWidget(BillGoods);
    goodsRow->addWidget(AllGoods);
    column->addWidget(goods);

    column->addWidget(new QLabel(QStringLiteral(" 类别"), filters));
    TreeViewCls = new TDBTreeView(filters);
    TreeViewCls->setObjectName(QStringLiteral("TreeViewCls"));
    column->addWidget(TreeViewCls, 1);

    auto* right = new QWidget(split);
    auto* rightColumn = new QVBoxLayout(right);
    auto* edits = new QHBoxLayout;
    Edit1 = new QLineEdit(right);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(right);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    edits->addWidget(new QLabel(QStringLiteral("编码:"), right));
    edits->addWidget(Edit1);
    edits->addWidget(new QLabel(QStringLiteral("名称助记码:"), right));
    edits->addWidget(Edit2);
    rightColumn->addLayout(edits);
    gridPrd = new TDBGrid(right);
    gridPrd->setObjectName(QStringLiteral("gridPrd"));
    m_source = new TDataSource(this);
    m_source->setDataSet(m_products.get());
    gridPrd->SetDataSource(m_source);
    m_fitter = new TGridColumnAutoFit(gridPrd);
    m_fitter->setParent(this);
    rightColumn->addWidget(gridPrd, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 740});

    // The columns are defined once here; buildClassTree later closes and recreates the dataset on
    // the same columns to empty it.
    m_tree.CreateField(QStringLiteral("NodeNo"), ftString, 20);
    m_tree.CreateField(QStringLiteral("NodeName"), ftString, 100);
    m_tree.CreateField(QStringLiteral("ParentNo"), ftString, 20);
    m_tree.CreateDataSet();

    for (TvqLookUpComboBox2* box : {PPaiBox, PLeiBox, XLieBox, DepotBox, KBox})
        connect(box, &TvqLookUpComboBox2::VQOnChange, this, &TStorageQueryForm::ApplyFilter);
    for (QRadioButton* r : {HomemadeAll, HomemadeOnly, HomemadeNot})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the choice toggles two buttons, one off and one on. Reacting only to the
            // one going on filters once per change.
            if (on) ApplyFilter();
        });
    connect(DummyCheckBox, &QCheckBox::toggled, this, [this](bool withVirtual) {
        // Without virtual depots the depot choice offers only the others.
        DepotBox->setFilter(QStringLiteral("DummyDepotMark = 0"));
        // The filter text stays set and is merely switched on or off. The chosen depot is then
        // cleared, since it may no longer be among those offered.
        DepotBox->setFiltered(!withVirtual);
        DepotBox->SetValue(QString());
        ApplyFilter();
    });
    // One connection covers both choices, as BillGoods toggles whichever of the two is picked. The
    // tree is rebuilt first because that resets the selected class, which the filter then reads.
    connect(BillGoods, &QRadioButton::toggled, this, [this] {
        buildClassTree();
        ApplyFilter();
    });
    // The texts filter as they are typed, without a query.
    for (QLineEdit* e : {Edit1, Edit2})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Typing before the products are open has nothing to filter; openProducts also clears
            // Edit1, which on the first showing happens before the dataset is opened.
            if (!m_products->Active()) return;
            m_products->SetFiltered(false);
            m_products->SetFiltered(true);
            ApplyFilter();
        });
}

TStorageQueryForm::~TStorageQueryForm()
{
    // The data source is a child of the form and is deleted by the QObject base destructor, after
    // the members are gone. Without detaching it here it would still point at the destroyed
    // m_products.
    m_source->setDataSet(nullptr);
}

void TStorageQueryForm::FormCreate()
{
    TvqDialog::FormCreate();
    // Mode 1 reads the bill's products from DetailTableName, mode 2 takes the list handed to
    // SetProductList. The mode counts only while KeepProductList is off, because openProducts
    // otherwise never asks loadBillProducts.
    m_queryMode = 1;
    m_filterLink.emplace(m_products->OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = acceptRow(row); }));
}

void TStorageQueryForm::FormShow()
{
    TvqDialog::FormShow();
    ApplyDialogSize();
    // Without a data module the form appears empty. The order after this is fixed: the connection
    // before the query, openProducts before buildClassTree because it settles m_billProducts, and
    // the filter last, once the tree has its selection.
    if (!DataModule()) return;
    m_products->SetConnection(&DataModule()->DBConn);
    m_nonVirtualDepots = nonVirtualDepots();
    openProducts();
    buildClassTree();
    ApplyFilter();
}

void TStorageQueryForm::closeEvent(QCloseEvent* event)
{
    // A dialog kept by its caller reads the bill's products from the table next time, unless handed them again.
    m_queryMode = 1;
    TvqDialog::closeEvent(event);
}

void TStorageQueryForm::SetProductList(TDataSet& lines, const QString& fieldName)
{
    // A line still being edited is posted first, so its product counts too. The loop then moves
    // the caller's cursor, which the bookmark puts back afterwards.
    if (lines.State() == dsEdit || lines.State() == dsInsert) lines.Post();
    QStringList products;
    const TBookmark at = lines.GetBookmark();
    for (lines.First(); !lines.Eof(); lines.Next()) products << lines.FieldByName(fieldName).AsString().trimmed();
    if (lines.BookmarkValid(at)) lines.GotoBookmark(at);
    // The list is never left empty: NoProduct keeps the IN list in buildClassTree valid and makes
    // the bill's own view show no rows.
    m_billProducts = products.isEmpty() ? QStringList{NoProduct} : products;
    m_queryMode = 2;
}

QStringList TStorageQueryForm::loadBillProducts() const
{
    // A handed-over list wins over the table. With no table name or no data module the answer is
    // NoProduct, the same as for a bill without lines.
    if (m_queryMode == 2) return m_billProducts;
    if (DetailTableName.isEmpty() || !DataModule()) return {NoProduct};
    // A table name cannot be a query parameter, so it goes into the text through
    // bills::identifier, while the bill number and kind are bound as parameters.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT DISTINCT PrdWithinNo FROM %1 WHERE BlNo = :No AND BlKindNo = :Kind")
                                    .arg(bills::identifier(DetailTableName)),
                                {{QStringLiteral("No"), BillNo}, {QStringLiteral("Kind"), BillKindNo}});
    QStringList products;
    for (rows->First(); !rows->Eof(); rows->Next()) products << rows->FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    return products.isEmpty() ? QStringList{NoProduct} : products;
}

// Returns the depot numbers as quoted literals joined by commas; acceptRow splits them again and
// quotes the row's depot the same way before comparing. A depot whose DummyDepotMark is NULL
// counts as not virtual.
QString TStorageQueryForm::nonVirtualDepots()
{
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DepotNo FROM TAF062 WHERE ISNULL(DummyDepotMark, 0) = 0"));
    QStringList depots;
    for (rows->First(); !rows->Eof(); rows->Next()) depots << sql::quotedLiteral(rows->FieldByName(QStringLiteral("DepotNo")).AsString().trimmed());
    return depots.join(u',');
}

void TStorageQueryForm::openProducts()
{
    WaitCursor wait;
    Edit1->clear();
    // With KeepProductList the list from SetProductList stays as it is, whatever the query mode
    // says.
    if (!KeepProductList) m_billProducts = loadBillProducts();
    // Limits the query itself to ProductKeys, unlike the bill's products, which are only filtered
    // after loading. Keys A1 and B2 with alias V give a WHERE on V.PrdWithinNo IN over both; no
    // keys give no WHERE, hence all products.
    const auto onlyChosen = [this](const QString& alias) {
        return ProductKeys.isEmpty() ? QString() : QStringLiteral(" WHERE ") + alias + QStringLiteral(".PrdWithinNo IN (") + inList(ProductKeys) + u')';
    };
    QString text;
    if (!DepotLevelOnly) {
        text = QStringLiteral("SELECT * FROM VAF068_01") + onlyChosen(QStringLiteral("VAF068_01"));
    } else {
        // Per depot only: the places do not apply, and a product without stock is listed once.
        m_combos->setRowVisible(KBox, false);
        // Sums the stock of each product per depot: quantities 3 and 4 in one depot and 5 in
        // another give two rows, 7 and 5. The outer joins keep a product without stock, with NULL
        // for depot and quantity. The place columns are filled with NULL or an empty text so that
        // the grid setup and the filter find the same fields as in VAF068_01.
        text = QStringLiteral(
                   "SELECT V.PrdWithinNo, V.PrdCode, V.PrdNm, V.MainMeasUnitName, D.DepotName, CAST(NULL AS VARCHAR(50)) AS DepositaryName, "
                   "SUM(S.SepDepotStNum) AS StNum, V.BrdClsNo, V.PrdCatenaNo, V.ClsNo, V.PrdBrdNo, V.StockClsNo, V.NoPath, S.DepotNo, "
                   "CAST(NULL AS VARCHAR(20)) AS DepositaryNo, V.HomemadeMark, '' AS KWNoPath "
                   "FROM VAF068 V LEFT OUTER JOIN TBC017 S ON S.PrdWithinNo = V.PrdWithinNo "
                   "LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.DepotNo") +
               onlyChosen(QStringLiteral("V")) +
               QStringLiteral(" GROUP BY V.PrdWithinNo, V.PrdCode, V.PrdNm, V.MainMeasUnitName, D.DepotName, V.BrdClsNo, V.PrdCatenaNo, "
                              "V.ClsNo, V.PrdBrdNo, V.StockClsNo, V.NoPath, S.DepotNo, V.HomemadeMark ORDER BY ") +
               (ProductKeys.isEmpty() ? QStringLiteral("D.DepotName") : QStringLiteral("S.DepotNo"));
    }
    m_products->Close();
    m_products->SetCommandText(text);
    m_products->Open();
    SetDisplayLabels(*m_products, QStringLiteral("VAF068_01"));
    // The other fields are hidden, not dropped: acceptRow still needs ClsNo, NoPath, DepotNo,
    // HomemadeMark and the brand and series numbers from each row.
    const char* const shown[] = {"PrdWithinNo", "PrdCode", "PrdNm", "MainMeasUnitName", "DepotName", "DepositaryName", "StNum"};
    for (int i = 0; i < m_products->FieldCount(); ++i) {
        TField& f = m_products->Fields(i);
        f.SetVisible(std::any_of(std::begin(shown), std::end(shown), [&f](const char* n) { return f.FieldName().compare(QLatin1String(n), Qt::CaseInsensitive) == 0; }));
    }
    if (TField* stock = m_products->FindField(QStringLiteral("StNum"))) stock->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The footer row is added only if there is none, so showing the form again does not ask for it
    // twice. The sum goes by field name, since the position of StNum depends on the query.
    if (gridPrd->FooterRowCount() == 0) gridPrd->SetFooterRowCount(1);
    for (int i = 0; i < gridPrd->Columns().Count(); ++i) {
        TColumn& c = gridPrd->Columns()[i];
        if (i == 0) c.SetFooter({fvtStaticText, QStringLiteral("合计:"), {}});
        else if (c.FieldName().compare(QLatin1String("StNum"), Qt::CaseInsensitive) == 0) c.SetFooter({fvtSum, {}, QStringLiteral("#,##0.00")});
    }
}

void TStorageQueryForm::buildClassTree()
{
    if (!DataModule()) return;
    struct Cls {
        QString name, parent;
        int listSn;
    };
    std::map<QString, Cls> classes;
    // Only classes with StopUseState 1 are known below. Any other class gets no node, and the
    // climb to the ancestors ends when it meets one.
    auto all = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ClsNo, ClsName, ParentClsNo, ListSn FROM TAF067 WHERE StopUseState = 1"));
    for (all->First(); !all->Eof(); all->Next())
        classes[all->FieldByName(QStringLiteral("ClsNo")).AsString().trimmed()] = {all->FieldByName(QStringLiteral("ClsName")).AsString(),
                                                                                  all->FieldByName(QStringLiteral("ParentClsNo")).AsString().trimmed(),
                                                                                  all->FieldByName(QStringLiteral("ListSn")).AsInteger()};
    // The classes of the bill's products alone, or of every product in stock with their ancestors.
    const bool billOnly = BillGoods->isChecked();
    // Follows the BillGoods choice, which is why a change of that button rebuilds the tree and
    // does not just refilter.
    const QString used = billOnly ? QStringLiteral("SELECT DISTINCT ClsNo FROM VAF068 WHERE PrdWithinNo IN (%1)").arg(inList(m_billProducts))
                                  : QStringLiteral("SELECT DISTINCT ClsNo FROM VAF068_01");
    QSet<QString> nodes;
    auto rows = bills::openRows(DataModule()->DBConn, used);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QString cls = rows->FieldByName(QStringLiteral("ClsNo")).AsString().trimmed();
        // Climbs from a product's class to its root. If C lies under B and B under A, a product in
        // C adds C, B and A; a later one in D under B adds D and stops at B, whose ancestors are
        // already there. The test for known nodes also ends a circular parent chain, and 64 levels
        // is the upper bound. For the bill's products only the class itself is added.
        for (int depth = 0; !cls.isEmpty() && classes.count(cls) && !nodes.contains(cls) && depth < 64; ++depth) {
            nodes.insert(cls);
            if (billOnly) break;
            cls = classes[cls].parent;
        }
    }
    std::vector<QString> ordered(nodes.begin(), nodes.end());
    // Sorted by ListSn, then by class number: (1, Z) comes before (2, B), and that before (2, C).
    // The second key is needed because a QSet has no dependable order, so equal ListSn values
    // could otherwise change places between rebuilds.
    std::sort(ordered.begin(), ordered.end(), [&classes](const QString& a, const QString& b) {
        return std::pair(classes[a].listSn, a) < std::pair(classes[b].listSn, b);
    });
    m_tree.Close();
    m_tree.CreateDataSet();
    const auto add = [this](const QString& no, const QString& name, const QString& parent) {
        m_tree.Append();
        m_tree.FieldByName(QStringLiteral("NodeNo")).SetValue(no);
        m_tree.FieldByName(QStringLiteral("NodeName")).SetValue(name);
        // A NULL parent marks a node of the top level.
        m_tree.FieldByName(QStringLiteral("ParentNo")).SetValue(parent.isEmpty() ? Variant::null() : Variant(parent));
        m_tree.Post();
    };
    add(AllNode, QStringLiteral("全部"), {});
    // A parent that is not itself a node is left out and the class moves to the top level. This is
    // common for the bill's products, where ancestors are not collected.
    for (const QString& cls : ordered) add(cls, classes[cls].name, nodes.contains(classes[cls].parent) ? classes[cls].parent : QString());
    add(UnclassedNode, QStringLiteral("未分类"), {});
    // Filling and locating move the current node, and each move would run ApplyFilter on a
    // half-built tree. Signals stay blocked to the end of the method, so the callers have to apply
    // the filter themselves, as FormShow and the BillGoods handler do.
    const QSignalBlocker quiet(TreeViewCls->selectionModel());
    TreeViewCls->FillFromDataSet(m_tree, QStringLiteral("NodeNo"), QStringLiteral("ParentNo"), QStringLiteral("NodeName"));
    TreeViewCls->LocateID(AllNode);
    // This runs at every rebuild; UniqueConnection prevents a second connection to the same
    // selection model, which would filter twice per click.
    connect(TreeViewCls->selectionModel(), &QItemSelectionModel::currentChanged, this, &TStorageQueryForm::ApplyFilter,
            Qt::UniqueConnection);
}

QString TStorageQueryForm::selectedClass() const
{
    const QString id = TreeViewCls->GetSelectedID();
    // No selection counts as the node for all classes, so an empty tree restricts nothing.
    return id.isEmpty() ? AllNode : id;
}

// Called through OnFilterRecord for the rows of m_products. The tests are joined by AND, and the
// first that fails drops the row; the state is read from the controls each time, so nothing has to
// be kept in step with them.
bool TStorageQueryForm::acceptRow(TDataSet& row) const
{
    const QString cls = selectedClass();
    if (cls == UnclassedNode && !text(row, "ClsNo").isEmpty()) return false;
    // NoPath holds the class numbers between slashes, so a class also finds the products of its
    // subclasses. The slashes around the key prevent partial hits: 12 matches /1/12/3/ but not
    // /1/123/.
    if (cls != AllNode && cls != UnclassedNode && !text(row, "NoPath").contains(u'/' + cls + u'/')) return false;
    if (HomemadeOnly->isChecked() && row.FieldByName(QStringLiteral("HomemadeMark")).AsInteger() != 1) return false;
    if (HomemadeNot->isChecked() && row.FieldByName(QStringLiteral("HomemadeMark")).AsInteger() == 1) return false;
    if (BillGoods->isChecked() && !m_billProducts.contains(text(row, "PrdWithinNo"))) return false;
    const std::pair<TvqLookUpComboBox2*, const char*> codes[] = {{PPaiBox, "PrdBrdNo"}, {PLeiBox, "BrdClsNo"}, {XLieBox, "PrdCatenaNo"}};
    // Several keys in one lookup are alternatives, while the lookups restrict each other: brands A
    // or B, and at the same time series C.
    for (const auto& [box, field] : codes) {
        const QStringList keys = chosenKeys(box);
        if (!keys.isEmpty() && !keys.contains(text(row, field))) return false;
    }
    const QStringList depots = chosenKeys(DepotBox);
    // An explicit depot choice takes precedence, and the virtual depot box is consulted only
    // without one. A product without stock in the per-depot list has no DepotNo and so drops out
    // as soon as a depot is chosen.
    if (!depots.isEmpty()) {
        if (!depots.contains(text(row, "DepotNo"))) return false;
    } else if (!DummyCheckBox->isChecked() && !m_nonVirtualDepots.split(u',').contains(sql::quotedLiteral(text(row, "DepotNo")))) {
        return false;
    }
    // The per-depot query has an empty KWNoPath, so any place choice would reject all its rows;
    // KBox is hidden in that mode too. Otherwise a place also matches the places below it, by the
    // same slash rule as the classes.
    if (!DepotLevelOnly) {
        const QStringList places = chosenKeys(KBox);
        const QString path = text(row, "KWNoPath");
        if (!places.isEmpty() && std::none_of(places.begin(), places.end(), [&path](const QString& p) { return path.contains(u'/' + p + u'/'); }))
            return false;
    }
    // Finds the text anywhere in PrdWithinNo regardless of case, so ab1 matches XAB12.
    if (const QString code = Edit1->text().trimmed().toUpper(); !code.isEmpty() && !text(row, "PrdWithinNo").toUpper().contains(code))
        return false;
    // One hit is enough, either in the name or in PrdCode; the row goes only if both miss.
    if (const QString name = Edit2->text().trimmed().toUpper();
        !name.isEmpty() && !text(row, "PrdNm").toUpper().contains(name) && !text(row, "PrdCode").toUpper().contains(name))
        return false;
    return true;
}

void TStorageQueryForm::ApplyFilter()
{
    if (!m_products->Active()) return;
    m_products->DisableControls();
    // The dataset does not know that a control has changed. Switching the filter off and on makes
    // it put its rows through acceptRow again, while the disabled controls keep the grid from
    // following the steps in between. The cursor ends on the first accepted row.
    m_products->SetFiltered(false);
    m_products->SetFiltered(true);
    m_products->First();
    m_products->EnableControls();
    m_fitter->AutoFit();
    gridPrd->viewport()->update();
}

// Adds up StNum over the rows that pass the current filter, by walking the dataset and then
// restoring the cursor. A closed dataset gives 0.
double TStorageQueryForm::ShownStock()
{
    double sum = 0;
    if (!m_products->Active()) return sum;
    const TBookmark at = m_products->GetBookmark();
    for (m_products->First(); !m_products->Eof(); m_products->Next()) sum += m_products->FieldByName(QStringLiteral("StNum")).AsFloat();
    if (m_products->BookmarkValid(at)) m_products->GotoBookmark(at);
    return sum;
}

namespace {

// Climbs from the widget itself through its parents to the first root form that has a data module,
// so a control deep inside a form will do as owner. Null when none has one, and both functions
// below then return without showing anything.
TvqDM* dataModuleOf(QWidget* owner)
{
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) return form->DataModule();
    return nullptr;
}

} // namespace

void ShowStorageQuery(QWidget* owner, const QStringList& products)
{
    TvqDM* dm = dataModuleOf(owner);
    if (!dm) return;
    TStorageQueryForm dialog(owner);
    dialog.setDataModule(dm);
    // Needed so that openProducts keeps the list set below; BillNo and DetailTableName are not
    // filled in here, so reading the bill's table would give only NoProduct.
    dialog.KeepProductList = true;
    // Carries the keys into SetProductList, which copies them out as texts. An empty list becomes
    // NoProduct there: the dialog opens without rows, and 所有商品 still shows the full stock.
    TDataSet lines;
    lines.CreateField(QStringLiteral("PrdWithinNo"), ftString, 30);
    lines.CreateDataSet();
    for (const QString& p : products) {
        lines.Append();
        lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(p);
        lines.Post();
    }
    dialog.SetProductList(lines, QStringLiteral("PrdWithinNo"));
    dialog.ShowModal();
}

void ShowDepotStock(QWidget* owner, const QStringList& products)
{
    TvqDM* dm = dataModuleOf(owner);
    if (!dm) return;
    TStorageQueryForm dialog(owner);
    dialog.setDataModule(dm);
    dialog.KeepProductList = true;
    dialog.DepotLevelOnly = true;
    // Restricts the query itself. An empty list sets no restriction and shows all products, unlike
    // in ShowStorageQuery, where it shows none at first.
    dialog.ProductKeys = products;
    // No product list is handed over in this mode, so m_billProducts stays empty and 本单商品 would
    // reject every row. The group box around the two buttons is therefore hidden as well, which
    // keeps the user from switching back.
    dialog.AllGoods->setChecked(true);
    dialog.AllGoods->parentWidget()->setVisible(false);
    dialog.ShowModal();
}

} // namespace orvia::modules::inventory_reports
