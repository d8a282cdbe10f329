/*
 * Edits which products are linked to a supplier, with price and batch, by moving products from a
 * left list to a right one. In browse mode the right list holds the links of all suppliers,
 * filtered to the product current on the left; in setting mode it holds the links of one target
 * supplier as they are to be stored. m_setting tells the modes apart, and m_chosen keeps products
 * already taken out of the left list. Adding and removing change memory only, until Post brings
 * the table into line in one transaction. Post and CancelSetting both return through enterBrowse,
 * which reloads both lists.
 */
#include "modules/products/suppliers/TTAF090Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace orvia::modules::products {

namespace {
// These keys stand beside real class numbers in the tree and the boxes: -1 sets no condition, -2
// asks for products without a class. The -2 is also written out in the SQL of productSelect, so
// the two must stay equal.
const QString All = QStringLiteral("-1");
const QString Unclassified = QStringLiteral("-2");
constexpr int KeyRole = Qt::UserRole;
// The rows added in this setting are drawn on this colour.
const QColor AddedRow(214, 224, 255);

// A box that has not been filled yet has index -1 and counts as no condition, so a filter pass
// ahead of fillFilters drops no row because of it.
QString comboKey(const QComboBox* box) { return box->currentIndex() < 0 ? All : box->currentData().toString(); }

// The columns of a product row of the left list; the link columns come from the caller.
QString productSelect(const QString& linkColumns)
{
    // A product without a class path gets one made of -2 and its own number, for instance
    // '/-2/P7/', so the path test that finds a class also finds the unclassified. The class
    // reached through BrdClsNo wins over the product's own PrdClsNo. The outer joins keep products
    // that lack these rows. The text ends with a blank because callers append a join or a
    // condition.
    return QStringLiteral("SELECT P.PrdWithinNo AS ID, P.PrdCode AS Code, P.PrdNm AS Name, P.ConsultCost, P.MainMeasUnitNo, "
                          "P.StopUseState, P.Taxrate, C.BrdNo, ISNULL(K.NoPath, '/-2/' + P.PrdWithinNo + '/') AS NoPath, "
                          "P.BrdClsNo, P.PrdCatenaNo, %1, S.StockClsNo "
                          "FROM TAF068 P LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = P.BrdClsNo "
                          "LEFT OUTER JOIN TAF067 K ON K.ClsNo = ISNULL(C.ClsNo, P.PrdClsNo) "
                          "LEFT OUTER JOIN TAF088 S ON S.PrdWithinNo = P.PrdWithinNo ")
        .arg(linkColumns);
}
// Constant columns under the names of the real link columns. The loops in reloadLeft fetch these
// fields by name after each query, so every variant of the select has to deliver them.
const QString NoLink = QStringLiteral("CONVERT(money, 0) AS Prc, CONVERT(float, 0) AS EconomyBatch, CONVERT(varchar(20), '') AS SplNo");
const QString ProductOrder = QStringLiteral(" ORDER BY P.PrdCode, P.PrdNm");
} // namespace

// The order matters: the actions exist before buildMiddle makes buttons of them, and the right
// dataset has its fields before the grid is bound and its columns are titled. The closing
// enterBrowse loads rows only when there is a data module.
TTAF090Form::TTAF090Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF090Form"));
    setCaption(QStringLiteral("设置供应商商品关联"));
    resize(1000, 640);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    ActSet = action("ActSet", "设置", [this] { enterSetting(); });
    ActPost = action("ActPost", "确定", [this] { Post(); });
    ActCancel = action("ActCancel", "取消", [this] {
        // The question belongs to the action, with No as the default button. CancelSetting itself
        // does not ask, so a call from code cancels at once.
        if (MessageBox(this, QStringLiteral("是否要取消本次设置？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            CancelSetting();
    });
    actAdd = action("actAdd", "", [this] { AddCurrent(); });
    actAdd->setToolTip(QStringLiteral("增加"));
    actDel = action("actDel", "", [this] { RemoveCurrent(); });
    actDel->setToolTip(QStringLiteral("删除"));
    ActAddAll = action("ActAddAll", "", [this] { AddAll(); });
    ActDelAll = action("ActDelAll", "", [this] { RemoveAll(); });
    action("VQ_2_ActHelp", "帮助", [this] { ShowObjectHelpForm(this, ObjectNo); });
    actAdd->setText(QStringLiteral(">"));
    actDel->setText(QStringLiteral("<"));
    ActAddAll->setText(QStringLiteral(">>"));
    ActDelAll->setText(QStringLiteral("<<"));

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    for (TAction* a : {ActSet, ActPost, ActCancel}) {
        auto* button = new QPushButton(a->text(), ClientArea());
        button->setObjectName(QStringLiteral("btn") + a->objectName());
        connect(button, &QPushButton::clicked, a, [a] { a->Execute(); });
        // The button copies the enabled state from its action, so the mode switches only have to
        // touch the actions.
        connect(a, &QAction::changed, button, [a, button] { button->setEnabled(a->isEnabled()); });
        bar->addWidget(button);
    }
    bar->addStretch(1);
    outer->addLayout(bar);
    auto* split = new QSplitter(Qt::Horizontal, ClientArea());
    split->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(split, 1);
    buildLeft(split);
    buildMiddle(split);
    buildRight(split);

    // The right list: the links as they will be written.
    SelDataSet.FieldDefs().Add(QStringLiteral("ID"), ftString, 20);
    SelDataSet.FieldDefs().Add(QStringLiteral("PrdNm"), ftString, 200);
    SelDataSet.FieldDefs().Add(QStringLiteral("SplNo"), ftString, 20);
    SelDataSet.FieldDefs().Add(QStringLiteral("CAUnitNm"), ftString, 200);
    SelDataSet.FieldDefs().Add(QStringLiteral("Prc"), ftCurrency);
    SelDataSet.FieldDefs().Add(QStringLiteral("EconomyBatch"), ftFloat);
    // Despite its name this field carries no product code. Rows read from the table get the text
    // Mark, rows added by the user get null, and the cell colour below is chosen by that
    // difference.
    SelDataSet.FieldDefs().Add(QStringLiteral("PrdCode"), ftString, 20);
    SelDataSet.CreateDataSet();
    m_selSource.setDataSet(&SelDataSet);
    SelGrid->SetDataSource(&m_selSource);
    for (const auto& [field, title, width] : {std::tuple{"PrdNm", "商品", 18}, {"CAUnitNm", "供应商", 23}, {"Prc", "价格", 12},
                                              {"EconomyBatch", "经济批量", 10}})
        if (TColumn* c = SelGrid->Columns().FindColumnByField(QString::fromLatin1(field))) {
            c->SetTitle(QString::fromUtf8(title));
            c->SetWidth(width * 8);
        }
    for (const char* hidden : {"ID", "SplNo", "PrdCode"})
        if (TColumn* c = SelGrid->Columns().FindColumnByField(QString::fromLatin1(hidden))) c->SetVisible(false);
    SelGrid->OnGetCellParams = [this](TCellParams& p) {
        if (p.row < 0 || !SelDataSet.Active()) return;
        if (SelDataSet.ValueAt(p.row, SelDataSet.FieldDefs().IndexOf(QStringLiteral("PrdCode"))).toStringOr(QString()).isEmpty())
            p.background = AddedRow;
    };
    m_selScroll = SelDataSet.AfterScroll.connect([this](TDataSet&) { updatePost(); });

    m_prdSource.setDataSet(&DataSetPrd);
    gridSP->SetDataSource(&m_prdSource);
    // The handler stays connected; ApplyFilter switches the filter off and on to have the rows
    // tested again.
    m_filter = DataSetPrd.OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = acceptProduct(row); });
    // In setting mode the right list is the user's selection and must not follow the cursor of the
    // left one.
    m_prdScroll = DataSetPrd.AfterScroll.connect([this](TDataSet&) {
        if (!m_setting) showCurrentLinks();
    });
    enterBrowse();
}

// A change in the tree, a box or an edit only sifts the rows already loaded and sends no query.
// Code that fills these controls blocks their signals, or each step would start a filter pass.
void TTAF090Form::buildLeft(QWidget* parent)
{
    auto* left = new QWidget(parent);
    left->setObjectName(QStringLiteral("PanelLeft"));
    auto* layout = new QVBoxLayout(left);
    layout->addWidget(new QLabel(QStringLiteral("类别"), left));
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    layout->addWidget(TreeView, 1);
    auto* filters = new QFormLayout;
    const auto combo = [&](const char* name, const char* caption) {
        auto* c = new QComboBox(left);
        c->setObjectName(QString::fromLatin1(name));
        filters->addRow(QString::fromUtf8(caption), c);
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
        return c;
    };
    PPaiBox = combo("PPaiBox", "品牌:");
    PLeiBox = combo("PLeiBox", "品类:");
    XLieBox = combo("XLieBox", "系列:");
    StockClsBox = combo("StockClsBox", "采购分类:");
    const auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(left);
        e->setObjectName(QString::fromLatin1(name));
        filters->addRow(QString::fromUtf8(caption), e);
        connect(e, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
        return e;
    };
    wwDBEdit1 = edit("wwDBEdit1", "商品名称:");
    wwDBEdit2 = edit("wwDBEdit2", "商品简称:");
    layout->addLayout(filters);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { ApplyFilter(); });
}

void TTAF090Form::buildMiddle(QWidget* parent)
{
    auto* middle = new QWidget(parent);
    auto* layout = new QVBoxLayout(middle);
    auto* supplier = new QFormLayout;
    vqDBLookUpComboBox21 = new TvqLookUpComboBox2(middle);
    vqDBLookUpComboBox21->setObjectName(QStringLiteral("vqDBLookUpComboBox21"));
    vqDBLookUpComboBox21->setDispatchCode(QStringLiteral("TAF071_7"));
    vqDBLookUpComboBox21->setDisplayNullText(QStringLiteral(" "));
    supplier->addRow(QStringLiteral("供应商:"), vqDBLookUpComboBox21);
    layout->addLayout(supplier);
    Label13 = new QLabel(middle);
    Label13->setObjectName(QStringLiteral("Label13"));
    layout->addWidget(Label13);
    gridSP = new TDBGrid(middle);
    gridSP->setObjectName(QStringLiteral("gridSP"));
    gridSP->SetReadOnly(true);
    gridSP->SetRowSelect(true);
    gridSP->AutoSortMarking = true;
    layout->addWidget(gridSP, 1);
    auto* moves = new QHBoxLayout;
    for (TAction* a : {actAdd, actDel, ActAddAll, ActDelAll}) {
        auto* button = new QPushButton(a->text(), middle);
        button->setObjectName(QStringLiteral("btn") + a->objectName());
        button->setToolTip(a->toolTip());
        connect(button, &QPushButton::clicked, a, [a] { a->Execute(); });
        connect(a, &QAction::changed, button, [a, button] { button->setEnabled(a->isEnabled()); });
        moves->addWidget(button);
    }
    layout->addLayout(moves);
    // The source supplier decides which rows are queried, so a change here reloads the left list
    // instead of just refiltering it.
    connect(vqDBLookUpComboBox21, &TvqLookUpComboBox2::VQOnChange, this, [this] { sourceChanged(); });
    connect(gridSP, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_setting) AddCurrent();
    });
}

// Panel3, Label11 and wwDBEdit3 are built once here and belong to setting mode; enterBrowse hides
// them and enterSetting shows them.
void TTAF090Form::buildRight(QWidget* parent)
{
    auto* right = new QWidget(parent);
    right->setObjectName(QStringLiteral("PanPrice"));
    auto* layout = new QVBoxLayout(right);
    Panel3 = new QWidget(right);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* targetRow = new QFormLayout(Panel3);
    targetRow->setContentsMargins(0, 0, 0, 0);
    SquareMan = new TvqLookUpComboBox2(Panel3);
    SquareMan->setObjectName(QStringLiteral("SquareMan"));
    SquareMan->setDispatchCode(QStringLiteral("TAF071_3"));
    targetRow->addRow(QStringLiteral("目标供应商:"), SquareMan);
    layout->addWidget(Panel3);
    Label14 = new QLabel(right);
    Label14->setObjectName(QStringLiteral("Label14"));
    layout->addWidget(Label14);
    SelGrid = new TDBGrid(right);
    SelGrid->setObjectName(QStringLiteral("SelGrid"));
    SelGrid->AutoSortMarking = true;
    layout->addWidget(SelGrid, 1);
    auto* bottom = new QHBoxLayout;
    Label1 = new QLabel(right);
    Label1->setObjectName(QStringLiteral("Label1"));
    bottom->addWidget(Label1);
    Label11 = new QLabel(QStringLiteral("商品名称:"), right);
    Label11->setObjectName(QStringLiteral("Label11"));
    bottom->addWidget(Label11);
    wwDBEdit3 = new QLineEdit(right);
    wwDBEdit3->setObjectName(QStringLiteral("wwDBEdit3"));
    bottom->addWidget(wwDBEdit3, 1);
    layout->addLayout(bottom);
    connect(SquareMan, &TvqLookUpComboBox2::VQOnChange, this, [this] { targetChanged(); });
    connect(SelGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_setting) RemoveCurrent();
    });
    connect(wwDBEdit3, &QLineEdit::textChanged, this, [this](const QString& typed) {
        const QString words = typed.trimmed();
        // Blank input brings the whole list back. Otherwise the filter is off while its text
        // changes and then goes on again, so the rows are tested against the new text. Typing lamp
        // gives PrdNm like '%lamp%'.
        if (words.isEmpty()) {
            SelDataSet.SetFiltered(false);
        } else {
            // The name as typed, its quote doubled: a literal of the filter.
            SelDataSet.SetFiltered(false);
            SelDataSet.SetFilter(QStringLiteral("PrdNm like %1").arg(sql::quotedLiteral(u'%' + words + u'%')));
            SelDataSet.SetFiltered(true);
        }
        showCount();
    });
}

// Empty text means that no supplier is chosen. Post refuses an empty target, whereas an empty
// source widens the left list.
QString TTAF090Form::target() const { return SquareMan->Value().trimmed(); }
QString TTAF090Form::source() const { return vqDBLookUpComboBox21->Value().trimmed(); }

// Without a current item, as before the tree is filled, the whole tree counts as selected.
QString TTAF090Form::node() const
{
    QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, KeyRole).toString() : All;
}

bool TTAF090Form::SelectTreeNode(const QString& key)
{
    return SelectTreeKey(TreeView, key, KeyRole);
}

// The filling is done once. m_filled is set only when a data module exists, so a show without one
// leaves the work to a later show. enterBrowse comes last, when filters, tree and source supplier
// are in place for its queries.
void TTAF090Form::FormShow()
{
    TvqStandardForm::FormShow();
    if (m_filled || !DataModule()) return;
    m_filled = true;
    // Opened by its code, the form is still its table's object (help, the operation of its writes).
    if (ObjectNo <= 0) ObjectNo = std::max(DataModule()->GetObjectNoOfBillKind(QStringLiteral("TAF090")), 0);
    fillFilters();
    fillTree();
    // The source supplier starts at the first supplier with links.
    if (TDataSet* suppliers = vqDBLookUpComboBox21->GetLookupDataSet(); suppliers && suppliers->Active() && !suppliers->IsEmpty()) {
        suppliers->First();
        // With its signal free, the box would run sourceChanged and load the left list just before
        // enterBrowse loads it again.
        const QSignalBlocker block(vqDBLookUpComboBox21);
        vqDBLookUpComboBox21->SetValue(fieldText(*suppliers, QStringLiteral("ID")));
    }
    enterBrowse();
}

void TTAF090Form::fillFilters()
{
    TADOConnection& conn = DataModule()->DBConn;
    const std::pair<QComboBox*, const char*> lists[] = {
        {PPaiBox, "SELECT PrdBrdNo AS ID, PrdBrdCode AS Code, PrdBrdNm AS Name FROM TAF064 WHERE StopUseState = 1 ORDER BY PrdBrdCode"},
        {PLeiBox, "SELECT BrdClsNo AS ID, BrdClsCode AS Code, BrdClsName AS Name FROM TAF075 WHERE StopUseState = 1 ORDER BY BrdClsCode"},
        {XLieBox, "SELECT PrdCatenaNo AS ID, PrdCatenaCode AS Code, PrdCatenaName AS Name FROM TAF065 WHERE StopUseState = 1 "
                  "ORDER BY PrdCatenaCode"},
        {StockClsBox, "SELECT StockClsNo AS ID, StockClsCode AS Code, StockClsName AS Name FROM TAF086 ORDER BY StockClsCode, StockClsName"}};
    for (const auto& [box, text] : lists) {
        // A box that already has entries is skipped, so a repeated call does not double them.
        if (box->count() > 0) continue;
        // The first entry added to an empty box becomes current, which would otherwise trigger
        // ApplyFilter.
        const QSignalBlocker block(box);
        box->addItem(QStringLiteral("All 全部"), All);
        // Only this box offers the entry, matching acceptProduct, which treats -2 specially for
        // the purchase class alone.
        if (box == StockClsBox) box->addItem(QStringLiteral("未分类"), Unclassified);
        auto rows = bills::openRows(conn, QString::fromUtf8(text));
        for (rows->First(); !rows->Eof(); rows->Next())
            box->addItem(fieldText(*rows, QStringLiteral("Code")) + u' ' + fieldText(*rows, QStringLiteral("Name")),
                         fieldText(*rows, QStringLiteral("ID")));
        box->setCurrentIndex(0);
    }
}

// Everything hangs under one root whose key switches the path test off. The signals stay blocked
// because setCurrentItem would start a filter pass; FormShow loads the lists afterwards.
void TTAF090Form::fillTree()
{
    const QSignalBlocker block(TreeView);
    TreeView->clear();
    auto* all = new QTreeWidgetItem(TreeView, {QStringLiteral("全部")});
    all->setData(0, KeyRole, All);
    AddProductClassItems(DataModule()->DBConn, all, KeyRole);
    auto* unclassified = new QTreeWidgetItem(all, {QStringLiteral("未分类")});
    unclassified->setData(0, KeyRole, Unclassified);
    all->setExpanded(true);
    TreeView->setCurrentItem(all);
}

// The filter predicate of the left list: a row stays only if it passes every test. It reads the
// widgets directly, so no copy of the conditions has to be kept up to date.
bool TTAF090Form::acceptProduct(TDataSet& row) const
{
    const QString n = node();
    // The slashes around the key prevent partial matches: node 12 looks for '/12/', which is found
    // in '/1/12/' but not in '/1/123/'. Products of subclasses match as well, because their path
    // contains the node.
    if (n != All && !fieldText(row, QStringLiteral("NoPath")).contains(u'/' + n + u'/')) return false;
    const std::pair<const QComboBox*, const char*> equal[] = {{PPaiBox, "BrdNo"}, {PLeiBox, "BrdClsNo"}, {XLieBox, "PrdCatenaNo"}};
    // A product with no value in the field is dropped as soon as the box names a key, since empty
    // text differs from that key.
    for (const auto& [box, field] : equal)
        if (const QString k = comboKey(box); k != All && fieldText(row, QString::fromLatin1(field)) != k) return false;
    if (const QString k = comboKey(StockClsBox); k != All) {
        const QString cls = fieldText(row, QStringLiteral("StockClsNo"));
        // With -2 chosen a row stays only if it has no purchase class. With class 7 chosen a row
        // of class 7 stays, while a row of class 8 or of none goes.
        if (k == Unclassified ? !cls.isEmpty() : cls != k) return false;
    }
    // Name and code match anywhere in the text, and upper and lower case are told apart.
    if (const QString name = wwDBEdit1->text().trimmed(); !name.isEmpty() && !fieldText(row, QStringLiteral("Name")).contains(name))
        return false;
    if (const QString code = wwDBEdit2->text().trimmed(); !code.isEmpty() && !fieldText(row, QStringLiteral("Code")).contains(code))
        return false;
    if (const QString s = source(); !s.isEmpty() && fieldText(row, QStringLiteral("SplNo")) != s) return false;
    // A product already on the right is hidden, so it is not offered twice. Once its key leaves
    // m_chosen, the next ApplyFilter shows it again.
    if (m_setting && m_chosen.contains(fieldText(row, QStringLiteral("ID")))) return false;
    return true;
}

// The dataset does not notice that a widget or m_chosen has changed, so its filter is switched off
// and on to test the rows anew. The controls are detached meanwhile, so the grid does not draw the
// unfiltered state between. In browse mode another product may now be current, and the right list
// has to follow.
void TTAF090Form::ApplyFilter()
{
    if (!DataSetPrd.Active()) return;
    DataSetPrd.DisableControls();
    DataSetPrd.SetFiltered(false);
    DataSetPrd.SetFiltered(true);
    DataSetPrd.EnableControls();
    if (!m_setting) showCurrentLinks();
}

// One of three queries fills the left list. With a source supplier it is the products linked to
// that supplier, with the link's price and batch. Without one, setting mode offers all products in
// use, and browse mode those with at least one link. A supplier linked to A and B therefore gives
// A and B in either mode.
void TTAF090Form::reloadLeft()
{
    if (!DataModule()) return;
    const QString s = source();
    DataSetPrd.Close();
    DataSetPrd.SetConnection(&DataModule()->DBConn);
    if (!s.isEmpty()) {
        DataSetPrd.SetCommandText(productSelect(QStringLiteral("L.Prc, L.EconomyBatch, L.SplNo"))
                                  + QStringLiteral("INNER JOIN TAF090 L ON L.PrdWithinNo = P.PrdWithinNo "
                                                   "WHERE P.StopUseState = 1 AND L.SplNo = :Spl")
                                  + ProductOrder);
        DataSetPrd.Parameters().ParamByName(QStringLiteral("Spl")).SetValue(Variant(s));
    } else if (m_setting) {
        DataSetPrd.SetCommandText(productSelect(NoLink) + QStringLiteral("WHERE P.StopUseState = 1") + ProductOrder);
    } else {
        DataSetPrd.SetCommandText(productSelect(NoLink)
                                  + QStringLiteral("WHERE P.StopUseState = 1 AND EXISTS (SELECT 1 FROM TAF090 L WHERE L.PrdWithinNo = P.PrdWithinNo)")
                                  + ProductOrder);
    }
    DataSetPrd.Open();
    // Labels and visibility belong to the fields of the opened query, so they are set after Open
    // and again on each reload.
    for (const auto& [field, label] : {std::pair{"Name", "商品"}, {"Code", "简称"}, {"Prc", "价格"}, {"EconomyBatch", "经济批量"}})
        DataSetPrd.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"ID", "ConsultCost", "MainMeasUnitNo", "StopUseState", "Taxrate", "BrdNo", "NoPath", "BrdClsNo",
                               "PrdCatenaNo", "SplNo", "StockClsNo"})
        DataSetPrd.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    // An added product starts with ConsultCost and batch 0, not with the values of the source
    // supplier's link, so those two columns have no bearing on the choice here.
    if (m_setting)
        for (const char* hidden : {"Prc", "EconomyBatch"}) DataSetPrd.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    ApplyFilter();
}

// Adds a row to the right list and enters the product in m_chosen; keeping m_added is left to the
// callers. A null price or batch becomes zero. An empty mark is stored as null, which makes the
// row count as added in this setting.
void TTAF090Form::appendChosen(const QString& product, const QString& name, const Variant& price, const Variant& batch,
                               const QString& supplier, const QString& supplierName, const QString& mark)
{
    SelDataSet.Append();
    SelDataSet.FieldByName(QStringLiteral("ID")).SetValue(Variant(product));
    SelDataSet.FieldByName(QStringLiteral("PrdNm")).SetValue(Variant(name));
    SelDataSet.FieldByName(QStringLiteral("SplNo")).SetValue(Variant(supplier));
    SelDataSet.FieldByName(QStringLiteral("CAUnitNm")).SetValue(Variant(supplierName));
    SelDataSet.FieldByName(QStringLiteral("Prc")).SetValue(price.isNull() ? Variant(Currency()) : price);
    SelDataSet.FieldByName(QStringLiteral("EconomyBatch")).SetValue(batch.isNull() ? Variant(0.0) : batch);
    SelDataSet.FieldByName(QStringLiteral("PrdCode")).SetValue(mark.isEmpty() ? Variant::null() : Variant(mark));
    SelDataSet.Post();
    m_chosen.insert(product);
}

// Reads the links of all suppliers with one query, so that stepping through the left list needs
// only a new filter on the right and no further query.
void TTAF090Form::reloadBrowseLinks()
{
    SelDataSet.SetFiltered(false);
    SelDataSet.EmptyDataSet();
    m_chosen.clear();
    if (!DataModule()) return;
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT L.SplNo, L.PrdWithinNo, L.Prc, L.EconomyBatch, P.PrdNm, U.CAUnitNm FROM TAF090 L "
                                               "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                               "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = L.SplNo ORDER BY L.SplNo, L.PrdWithinNo"));
    // The grid is detached during the loop, or it would follow each appended row.
    SelDataSet.DisableControls();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        appendChosen(fieldText(*rows, QStringLiteral("PrdWithinNo")), fieldText(*rows, QStringLiteral("PrdNm")),
                     rows->FieldByName(QStringLiteral("Prc")).Value(), rows->FieldByName(QStringLiteral("EconomyBatch")).Value(),
                     fieldText(*rows, QStringLiteral("SplNo")), fieldText(*rows, QStringLiteral("CAUnitNm")), QStringLiteral("Mark"));
    }
    SelDataSet.EnableControls();
    // appendChosen has filled the set as a side effect. In browse mode nothing is chosen, so the
    // set is emptied again.
    m_chosen.clear();
    showCurrentLinks();
}

// Filters the loaded links to the current product: P7 gives ID = 'P7' and leaves one row per link
// of P7. Without a current product ID is compared with empty text, which no link naming a product
// matches. Setting mode returns early, as this filter would hide the other chosen rows.
void TTAF090Form::showCurrentLinks()
{
    if (m_setting || !SelDataSet.Active()) return;
    const bool any = DataSetPrd.Active() && !DataSetPrd.IsEmpty();
    const QString product = any ? fieldText(DataSetPrd, QStringLiteral("ID")) : QString();
    SelDataSet.SetFiltered(false);
    SelDataSet.SetFilter(QStringLiteral("ID = %1").arg(sql::quotedLiteral(product)));
    SelDataSet.SetFiltered(true);
    Label14->setText((any ? fieldText(DataSetPrd, QStringLiteral("Name")) : QString()) + QStringLiteral("关联供应商列表"));
}

void TTAF090Form::showCount() { Label1->setText(QStringLiteral("已选数量：%1").arg(SelDataSet.Active() ? SelDataSet.RecordCount() : 0)); }

// Saving takes setting mode, a target supplier and at least one visible row on the right. Each
// step that changes one of these has to end here, so that the button and the count keep up.
void TTAF090Form::updatePost()
{
    ActPost->setEnabled(m_setting && SelDataSet.Active() && !SelDataSet.IsEmpty() && !target().isEmpty());
    showCount();
}

// m_setting is cleared first because the loads at the end branch on it. Without a data module just
// the controls are switched and both lists keep their state.
void TTAF090Form::enterBrowse()
{
    m_setting = false;
    ActSet->setEnabled(true);
    for (TAction* a : {ActPost, ActCancel, actAdd, actDel, ActAddAll, ActDelAll}) a->setEnabled(false);
    SelGrid->SetReadOnly(true);
    SelGrid->SetRowSelect(true);
    Panel3->hide();
    Label11->hide();
    wwDBEdit3->hide();
    Label13->setText(QStringLiteral("已关联商品列表"));
    for (const auto& [field, shown] : {std::pair{"PrdNm", false}, {"CAUnitNm", true}})
        if (TColumn* c = SelGrid->Columns().FindColumnByField(QString::fromLatin1(field))) c->SetVisible(shown);
    if (!DataModule()) return;
    // The links are loaded before the products: reloadLeft ends in ApplyFilter, which narrows the
    // right list to the current product and needs the links to be there.
    reloadBrowseLinks();
    reloadLeft();
}

// Starts with an empty right list and no source supplier. Clearing a chosen source is meant to
// reload the left list through sourceChanged; if the box is already empty there is no change to
// report, so reloadLeft is called directly.
void TTAF090Form::enterSetting()
{
    m_setting = true;
    ActSet->setEnabled(false);
    // ActPost is switched on with the others for the moment; updatePost at the end gives it the
    // state that fits the list and the target.
    for (TAction* a : {ActPost, ActCancel, actAdd, actDel, ActAddAll, ActDelAll}) a->setEnabled(true);
    SelGrid->SetReadOnly(false);
    SelGrid->SetRowSelect(false);
    Panel3->show();
    Label11->show();
    wwDBEdit3->show();
    Label13->setText(QStringLiteral("可选商品列表"));
    Label14->setText(QStringLiteral("已选商品列表"));
    for (const auto& [field, shown] : {std::pair{"PrdNm", true}, {"CAUnitNm", false}})
        if (TColumn* c = SelGrid->Columns().FindColumnByField(QString::fromLatin1(field))) {
            c->SetVisible(shown);
            if (shown) c->SetIndex(0);
        }
    {
        // The signal is blocked because the filter it would remove is taken off explicitly just
        // below.
        const QSignalBlocker block(wwDBEdit3);
        wwDBEdit3->clear();
    }
    SelDataSet.SetFiltered(false);
    SelDataSet.EmptyDataSet();
    // Both collections are emptied before the left list is loaded, as its filter reads m_chosen
    // and would go on hiding products of an earlier selection.
    m_chosen.clear();
    m_added.clear();
    // Without a source supplier the left list offers every product in use.
    if (source().isEmpty())
        reloadLeft();
    else
        vqDBLookUpComboBox21->SetValue(QString());
    // If the target box already has a supplier, its stored links are loaded now, because no change
    // signal will come for it.
    if (!target().isEmpty()) targetChanged();
    updatePost();
}

void TTAF090Form::sourceChanged()
{
    if (!DataModule()) return;
    reloadLeft();
}

// Starts the right list over for the new target. Rows collected so far are dropped, added ones
// included; then the stored links of the supplier come in with their mark, so they are not
// coloured as added.
void TTAF090Form::targetChanged()
{
    m_added.clear();
    SelDataSet.SetFiltered(false);
    SelDataSet.EmptyDataSet();
    m_chosen.clear();
    if (!m_setting || !DataModule()) {
        updatePost();
        return;
    }
    if (const QString t = target(); !t.isEmpty()) {
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT L.PrdWithinNo, L.Prc, L.EconomyBatch, P.PrdNm FROM TAF090 L "
                                                   "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo WHERE L.SplNo = :Spl "
                                                   "ORDER BY P.PrdCode, P.PrdNm"),
                                    {{QStringLiteral("Spl"), Variant(t)}});
        SelDataSet.DisableControls();
        for (rows->First(); !rows->Eof(); rows->Next())
            appendChosen(fieldText(*rows, QStringLiteral("PrdWithinNo")), fieldText(*rows, QStringLiteral("PrdNm")),
                         rows->FieldByName(QStringLiteral("Prc")).Value(), rows->FieldByName(QStringLiteral("EconomyBatch")).Value(), t,
                         QString(), QStringLiteral("Mark"));
        SelDataSet.EnableControls();
    }
    // This runs for an empty target too, so the products of the former target appear on the left
    // again.
    ApplyFilter();
    updatePost();
}

// Returns true only if a row was added. The change stays in the right list and the two
// collections; the table is written by Post.
bool TTAF090Form::AddCurrent()
{
    if (!m_setting || !DataSetPrd.Active() || DataSetPrd.IsEmpty()) return false;
    const QString product = fieldText(DataSetPrd, QStringLiteral("ID"));
    if (m_chosen.contains(product)) {
        MessageBox(this, QStringLiteral("该商品已被选择！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The position is taken before ApplyFilter hides the product just added. That row may be gone
    // afterwards, hence the validity test ahead of the jump back.
    const TBookmark at = DataSetPrd.GetBookmark();
    // The price starts as the product's ConsultCost and the batch as 0; both can be edited in the
    // right grid. The empty mark gives the row the colour of an added one.
    appendChosen(product, fieldText(DataSetPrd, QStringLiteral("Name")), DataSetPrd.FieldByName(QStringLiteral("ConsultCost")).Value(),
                 Variant(0.0), target(), QString(), QString());
    m_added << product;
    ApplyFilter();
    if (DataSetPrd.BookmarkValid(at)) DataSetPrd.GotoBookmark(at);
    updatePost();
    return true;
}

// Takes the rows the left filters let through, not the whole query: if a brand filter leaves 30 of
// 200 products, 30 are added.
void TTAF090Form::AddAll()
{
    if (!m_setting || !DataSetPrd.Active()) return;
    WaitCursor wait;
    SelDataSet.DisableControls();
    for (DataSetPrd.First(); !DataSetPrd.Eof(); DataSetPrd.Next()) {
        const QString product = fieldText(DataSetPrd, QStringLiteral("ID"));
        // The query can return a product in more than one row if a joined table holds several for
        // it; only the first of them is taken.
        if (m_chosen.contains(product)) continue;
        appendChosen(product, fieldText(DataSetPrd, QStringLiteral("Name")), DataSetPrd.FieldByName(QStringLiteral("ConsultCost")).Value(),
                     Variant(0.0), target(), QString(), QString());
        m_added << product;
    }
    SelDataSet.EnableControls();
    // One pass after the loop is enough, and a pass inside it would disturb the cursor the loop is
    // walking on.
    ApplyFilter();
    updatePost();
}

void TTAF090Form::RemoveCurrent()
{
    if (!m_setting || !SelDataSet.Active() || SelDataSet.IsEmpty()) return;
    // The key is read before Delete, because afterwards the dataset stands on another row.
    const QString product = fieldText(SelDataSet, QStringLiteral("ID"));
    const TBookmark at = DataSetPrd.Active() ? DataSetPrd.GetBookmark() : TBookmark();
    SelDataSet.Delete();
    // Taking the key out of the set before ApplyFilter is what lets the product return to the left
    // list.
    m_chosen.remove(product);
    m_added.removeAll(product);
    ApplyFilter();
    if (at && DataSetPrd.BookmarkValid(at)) DataSetPrd.GotoBookmark(at);
    updatePost();
}

// Removes the rows the right list currently shows; rows hidden by the name search stay chosen.
void TTAF090Form::RemoveAll()
{
    if (!m_setting || !SelDataSet.Active()) return;
    SelDataSet.DisableControls();
    // The loop has no Next because Delete already moves on to the following row. With A, B and C,
    // deleting A makes B current; a further step would skip B.
    for (SelDataSet.First(); !SelDataSet.IsEmpty() && !SelDataSet.Eof();) {
        const QString product = fieldText(SelDataSet, QStringLiteral("ID"));
        SelDataSet.Delete();
        m_chosen.remove(product);
        m_added.removeAll(product);
    }
    SelDataSet.EnableControls();
    ApplyFilter();
    updatePost();
}

// Compares the right list with the stored links of the target. If A and B are stored and the list
// holds B and C, then B is updated, C inserted and A deleted. Returns true only after the commit;
// on a failure the setting remains open.
bool TTAF090Form::Post()
{
    const QString t = target();
    if (t.isEmpty()) {
        MessageBox(this, QStringLiteral("目标供应商为空，不能保存"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TADOConnection& conn = DataModule()->DBConn;
    try {
        // Every row of the right list counts, whatever its name filter shows.
        if (!wwDBEdit3->text().isEmpty()) wwDBEdit3->clear();
        // A cell still being edited in the grid is completed first, so that its value is written
        // too.
        SelDataSet.CheckBrowseMode();
        QSet<QString> stored;
        auto rows = bills::openRows(conn, QStringLiteral("SELECT PrdWithinNo FROM TAF090 WHERE SplNo = :Spl"), {{QStringLiteral("Spl"), Variant(t)}});
        for (rows->First(); !rows->Eof(); rows->Next()) stored.insert(fieldText(*rows, QStringLiteral("PrdWithinNo")));
        // All writes lie between this scope and its commit. An exception leaves the scope without
        // the commit, so no part of the changes remains.
        TOperationScope tx(conn, goodsOperation(conn, QStringLiteral("TAF090"), ModifyHandle));
        QSet<QString> kept;
        for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) {
            const QString p = fieldText(SelDataSet, QStringLiteral("ID"));
            kept.insert(p);
            // The grid is editable in setting mode and a cell can be blanked, so null is turned
            // into zero here again although appendChosen never stores it.
            const TField& price = SelDataSet.FieldByName(QStringLiteral("Prc"));
            const TField& batch = SelDataSet.FieldByName(QStringLiteral("EconomyBatch"));
            const bills::SqlArgs args{{QStringLiteral("Spl"), Variant(t)},
                                      {QStringLiteral("Prd"), Variant(p)},
                                      {QStringLiteral("Prc"), Variant(price.IsNull() ? Currency() : price.AsCurrency())},
                                      {QStringLiteral("Batch"), Variant(batch.IsNull() ? 0.0 : batch.AsFloat())}};
            // The supplier written is the target read at the start, not the SplNo of the row.
            // Stored links are updated even if price and batch are unchanged.
            bills::execute(conn,
                           stored.contains(p) ? QStringLiteral("UPDATE TAF090 SET Prc = :Prc, EconomyBatch = :Batch "
                                                               "WHERE PrdWithinNo = :Prd AND SplNo = :Spl")
                                              : QStringLiteral("INSERT INTO TAF090 (SplNo, PrdWithinNo, Prc, EconomyBatch) "
                                                               "VALUES (:Spl, :Prd, :Prc, :Batch)"),
                           args);
        }
        // What was stored but is no longer in the list was removed by the user. This loop needs
        // the complete kept set, so it follows the one above.
        for (const QString& p : stored)
            if (!kept.contains(p))
                bills::execute(conn, QStringLiteral("DELETE FROM TAF090 WHERE PrdWithinNo = :Prd AND SplNo = :Spl"),
                               {{QStringLiteral("Prd"), Variant(p)}, {QStringLiteral("Spl"), Variant(t)}});
        tx.commit();
    } catch (const std::exception& e) {
        // Nothing is stored; the setting stays open with its rows to be mended or cancelled.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, QStringLiteral("设置失败：") + (own ? own->message() : QString::fromUtf8(e.what())), QStringLiteral("提示"),
                   MB_OK | MB_ICONERROR);
        return false;
    }
    MessageBox(this, QStringLiteral("设置成功"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    clearSetting();
    // The supplier may have just received its first link, so the box reloads its entries before
    // the supplier is selected in it.
    vqDBLookUpComboBox21->RefreshItems(false);
    {
        // The signal is blocked because enterBrowse reloads the left list right after and then
        // finds this supplier as the source.
        const QSignalBlocker block(vqDBLookUpComboBox21);
        vqDBLookUpComboBox21->SetValue(t);
    }
    enterBrowse();
    return true;
}

// Resets the inputs of setting mode but leaves m_setting, m_chosen and the rows alone, so
// enterBrowse has to follow. The signals are blocked to keep targetChanged from refilling the
// lists; the name filter must therefore be removed by hand.
void TTAF090Form::clearSetting()
{
    m_added.clear();
    const QSignalBlocker a(SquareMan), b(wwDBEdit3);
    SquareMan->SetValue(QString());
    wwDBEdit3->clear();
    SelDataSet.SetFiltered(false);
}

// There is nothing to undo in the database, since rows are written only by Post. enterBrowse
// replaces the discarded selection with the stored links.
void TTAF090Form::CancelSetting()
{
    clearSetting();
    enterBrowse();
}

} // namespace orvia::modules::products
