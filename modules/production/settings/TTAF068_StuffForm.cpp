/*
 * Shows one product's bill of materials as a tree, beside the details of the product picked in it:
 * flags, material lines and routing steps. DoShow builds the tree from CurrentPrdNo and then calls
 * ShowProductDetails, where clicks in the tree, double clicks on a line and returns from the
 * editors also end up. That method sets m_shown, on which editing depends, and m_stuffProduct,
 * which readLines uses again at a filter change. The queries run through DataModule(), so DoShow
 * and ShowProductDetails do nothing without it.
 */
#include "modules/production/settings/TTAF068_StuffForm.h"
#include "modules/production/settings/TTAF068_EditDialog.h"
#include "modules/production/settings/ProductEditors.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
// Tree items carry their product number under this role; clicks and firstNodeOf read it back, as
// the visible text is just the name.
constexpr int ProductRole = Qt::UserRole;

// A panel with a title above its grid.
QWidget* titled(const QString& title, QWidget* content, QWidget* parent)
{
    // Adding the content to the layout moves it under the panel, so hiding the panel takes title
    // and content away together.
    auto* panel = new QWidget(parent);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(title, panel));
    box->addWidget(content, 1);
    return panel;
}

} // namespace

TTAF068_StuffForm::TTAF068_StuffForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF068_StuffForm"));
    setWindowTitle(QStringLiteral("材料清单"));
    auto* box = new QVBoxLayout(ClientArea());
    auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
    TreeList = new QTreeWidget(sides);
    TreeList->setObjectName(QStringLiteral("TreeList"));
    TreeList->setHeaderHidden(true);
    TreePanel = titled(QStringLiteral(" BOM结构"), TreeList, sides);
    sides->addWidget(TreePanel);

    auto* details = new QWidget(sides);
    auto* right = new QVBoxLayout(details);
    ProductPanel = new QLabel(details);
    ProductPanel->setObjectName(QStringLiteral("ProductPanel"));
    ProductPanel->setWordWrap(true);
    right->addWidget(ProductPanel);
    auto* panels = new QSplitter(Qt::Vertical, details);
    // The grid gets its data source once; later queries swap the dataset behind that source
    // without binding the grid anew.
    const auto grid = [this](const char* name, TDataSource*& source) {
        source = new TDataSource(this);
        auto* g = new TDBGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSource(source);
        return g;
    };
    GridTechnics = grid("GridTechnics", m_stepsSource);
    GridPrd = grid("GridPrd", m_stuffSource);
    const auto panelWith = [&](const QString& title, TDBGrid* g, const QString& hint, bool bom) {
        auto* panel = new QWidget(panels);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(title, panel));
        bar->addStretch();
        auto* set = new QPushButton(QStringLiteral("设置"), panel);
        set->setObjectName(bom ? QStringLiteral("OperateBtn") : QStringLiteral("SpeedButton1"));
        set->setToolTip(hint);
        // The flag is captured by value because the parameter of panelWith is long gone when the
        // button is clicked.
        connect(set, &QPushButton::clicked, this, [this, bom] { OpenEditor(bom); });
        bar->addWidget(set);
        column->addLayout(bar);
        column->addWidget(g, 1);
        return panel;
    };
    WorkPanel = panelWith(QStringLiteral("工艺流程"), GridTechnics, QStringLiteral("设置工艺流程"), false);
    StuffPanel = panelWith(QStringLiteral("材料清单"), GridPrd, QStringLiteral("设置材料清单"), true);
    WorkPanel->setMaximumHeight(150);
    panels->addWidget(WorkPanel);
    panels->addWidget(StuffPanel);
    right->addWidget(panels, 1);
    sides->addWidget(details);
    sides->setStretchFactor(1, 3);
    box->addWidget(sides, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("名称过滤:"), ClientArea()));
    PrdNm = new QLineEdit(ClientArea());
    PrdNm->setObjectName(QStringLiteral("PrdNm"));
    bottom->addWidget(PrdNm);
    chkParts = new QCheckBox(QStringLiteral("部件"), ClientArea());
    chkParts->setObjectName(QStringLiteral("chkParts"));
    chkMatr = new QCheckBox(QStringLiteral("材料"), ClientArea());
    chkMatr->setObjectName(QStringLiteral("chkMatr"));
    for (QCheckBox* c : {chkParts, chkMatr}) {
        // Checked before the signal is connected, so that building the form does not start a query
        // through FilterStuffLines.
        c->setChecked(true);
        bottom->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this, c] { FilterStuffLines(c); });
    }
    connect(PrdNm, &QLineEdit::textChanged, this, [this] { FilterStuffLines(); });
    bottom->addStretch();
    const auto button = [&](const char* name, const char* caption, const char* hint, auto run) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        if (*hint) b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, run);
        bottom->addWidget(b);
        return b;
    };
    button("BtnEdit", "修改", "修改产成品属性", [this] { actEditExecute(); });
    BtnHideWork = button("BtnHideWork", "隐藏工艺流程", "隐藏工艺流程", [this] { ActHideWorkExecute(); });
    BtnHideStuff = button("BtnHideStuff", "隐藏材料清单", "隐藏材料清单", [this] { ActHideStuffExecute(); });
    BtnHideTree = button("BtnCloseTree", "隐藏BOM结构", "", [this] { ActHideTreeExecute(); });
    button("BtnClose", "退出", "", [this] { close(); });
    box->addLayout(bottom);

    // This signal comes from a click, not from setCurrentItem, which is why DoShow and
    // SelectProduct call ShowProductDetails themselves.
    connect(TreeList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowProductDetails(item->data(0, ProductRole).toString()); });
    connect(GridPrd, &TDBGrid::doubleClicked, this, [this](const QModelIndex& index) {
        // Grid rows count from 0 and records from 1: a click on row index 2 moves to record 3. The
        // move comes first because GridPrdDblClick reads the current record.
        if (m_stuff && index.isValid()) m_stuff->SetRecNo(index.row() + 1);
        GridPrdDblClick();
    });
}

// Defaulted here and not in the header, where TADODataSet is just forward-declared and the
// unique_ptr members could not delete it.
TTAF068_StuffForm::~TTAF068_StuffForm() = default;

void TTAF068_StuffForm::FormShow()
{
    TvqStandardForm::FormShow();
    DoShow();
}

void TTAF068_StuffForm::DoShow()
{
    if (!DataModule()) return;
    auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = :P"),
                                {{field("P"), Variant(CurrentPrdNo)}});
    if (!name->Eof()) setWindowTitle(name->Fields(0).AsString().trimmed());
    TreeList->clear();
    auto root = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT P.PrdNm FROM TEA011 B LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = B.PrdWithinNo "
                                               "WHERE B.PrdWithinNo = :P"),
                                {{field("P"), Variant(CurrentPrdNo)}});
    // A product without a row in TEA011 has no bill: the tree stays empty, so SelectProduct finds
    // nothing, but the details are still shown.
    if (root->Eof()) {
        ShowProductDetails(CurrentPrdNo);
        return;
    }
    auto* top = new QTreeWidgetItem(TreeList, QStringList{root->Fields(0).AsString().trimmed()});
    top->setData(0, ProductRole, CurrentPrdNo);
    // The root is on the path from the start, so a bill that names it again further down stops
    // there.
    QStringList path{CurrentPrdNo};
    addBomNodes(top, CurrentPrdNo, path);
    TreeList->expandAll();
    TreeList->setCurrentItem(top);
    ShowProductDetails(CurrentPrdNo);
}

// One node per line of the product's bill, in line order; a component goes deeper while its own
// stored layer is above 0 and it is not already on the way down.
void TTAF068_StuffForm::addBomNodes(QTreeWidgetItem* parent, const QString& product, QStringList& path)
{
    // LayerNum comes from the component's own bill header, not from the line being read. A
    // component without a bill gets 0 through the outer join and stays a leaf.
    auto lines = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT E.InclusivePrdNo, P.PrdNm, COALESCE(C.BOMLayerNum, 0) AS LayerNum FROM TEA012 E "
                                                "INNER JOIN TEA011 B ON B.BOMNo = E.BOMNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = E.InclusivePrdNo "
                                                "LEFT OUTER JOIN TEA011 C ON C.PrdWithinNo = E.InclusivePrdNo WHERE B.PrdWithinNo = :P ORDER BY E.RowNo"),
                                 {{field("P"), Variant(product)}});
    for (lines->First(); !lines->Eof(); lines->Next()) {
        const QString component = lines->Fields(0).AsString().trimmed();
        auto* node = new QTreeWidgetItem(parent, QStringList{lines->Fields(1).AsString().trimmed()});
        node->setData(0, ProductRole, component);
        // If A holds B and B holds A, the path is [A, B] when the second A turns up, so that A
        // gets a node but no children.
        if (lines->Fields(2).AsInteger() <= 0 || path.contains(component)) continue;
        path << component;
        addBomNodes(node, component, path);
        // Taken off again so that the path holds just the ancestors: a component used in two
        // branches is expanded in both.
        path.removeLast();
    }
}

QTreeWidgetItem* TTAF068_StuffForm::firstNodeOf(const QString& product) const
{
    // The iterator walks depth first from the top, so for a product used in several places the
    // topmost node wins.
    for (QTreeWidgetItemIterator it(TreeList); *it; ++it)
        if ((*it)->data(0, ProductRole).toString() == product) return *it;
    return nullptr;
}

bool TTAF068_StuffForm::SelectProduct(const QString& product)
{
    QTreeWidgetItem* node = firstNodeOf(product);
    // Returning before any change leaves the selection and the details as they were.
    if (!node) return false;
    TreeList->setCurrentItem(node);
    ShowProductDetails(product);
    return true;
}

void TTAF068_StuffForm::ShowProductDetails(const QString& product)
{
    if (!DataModule()) return;
    m_product = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT * FROM VAF068_4 WHERE PrdWithinNo = :P"),
                                {{field("P"), Variant(product)}});
    // An empty m_shown makes actEditExecute and OpenEditor return at once. The lines and steps
    // further down are still read for the product asked for.
    m_shown = m_product->Eof() ? QString() : product;
    if (m_shown.isEmpty()) {
        ProductPanel->clear();
        ProductPanel->hide();
    } else {
        const auto value = [this](const char* name) { return m_product->FieldByName(field(name)).AsString().trimmed(); };
        // The seven values go in with one arg call, so a "%2" inside a product name stays plain
        // text instead of being replaced in a later pass.
        QString text = QStringLiteral("产成品: %1\n部件标识: %2  自制标识: %3  外购标识: %4  委外标识: %5  批量随工: %6  完工检验: %7")
                           .arg(value("PrdNm"), value("PartsMarkNm"), value("HomemadeMarkNm"), value("OutsourcingMarkNm"),
                                value("ConsignMachiningMarkNm"), value("SingleBatchMarkNm"), value("PrdCompleteCheckMarkNm"));
        // isVisible is also false while the form itself is not on screen. The text is put together
        // here, so showing or hiding the panel later does not change it until the details are
        // loaded again.
        if (!value("TechnicsName").isEmpty() && WorkPanel->isVisible())
            text += QStringLiteral("\n工艺: %1  总工时: %2").arg(value("TechnicsName"), value("SumStandardWorkTime"));
        ProductPanel->setText(text);
        ProductPanel->show();
    }
    // Resetting the three filters can emit their change signals. With the flag up FilterStuffLines
    // ignores them, and the lines are read once below, after m_stuffProduct has moved to the new
    // product.
    m_filtering = true;
    PrdNm->clear();
    chkParts->setChecked(true);
    chkMatr->setChecked(true);
    m_filtering = false;
    m_stuffProduct = product;
    readLines();
    m_steps = bills::openRows(DataModule()->DBConn,
                              QStringLiteral("SELECT RowNo, WorkingProSn, WorkingProName, StandardWorkTime, WorkingProDemand FROM VEA003 "
                                             "WHERE PrdWithinNo = :P ORDER BY WorkingProSn"),
                              {{field("P"), Variant(product)}});
    // Assigning m_steps frees the previous dataset, so the source has to be given the new pointer
    // after the query.
    m_stepsSource->setDataSet(m_steps.get());
}

void TTAF068_StuffForm::FilterStuffLines(QCheckBox* changed)
{
    if (m_filtering) return;
    // One kind stays checked.
    if (changed && !chkParts->isChecked() && !chkMatr->isChecked()) {
        // Unchecking 部件 while 材料 is off turns 材料 on. The flag keeps the toggled signal of that
        // second box from reading the lines an extra time.
        m_filtering = true;
        (changed == chkParts ? chkMatr : chkParts)->setChecked(true);
        m_filtering = false;
    }
    readLines();
}

void TTAF068_StuffForm::readLines()
{
    // Two checked boxes add no condition on the kind. With 部件 alone checked and a name typed, the
    // lines must have HomemadeMark = 1 and a matching PrdNm; with 材料 alone, a null mark counts as
    // 0. The typed text travels as parameter N and is not joined into the SQL.
    QString where = QStringLiteral("PrdWithinNo = :P");
    bills::SqlArgs args{{field("P"), Variant(m_stuffProduct)}};
    if (chkParts->isChecked() != chkMatr->isChecked())
        where += chkParts->isChecked() ? QStringLiteral(" AND HomemadeMark = 1") : QStringLiteral(" AND COALESCE(HomemadeMark, 0) = 0");
    if (const QString typed = PrdNm->text().trimmed(); !typed.isEmpty()) {
        where += QStringLiteral(" AND PrdNm LIKE :N ESCAPE '\\'");
        args.push_back({field("N"), Variant(LikeContainsPattern(typed))});
    }
    m_stuff = bills::openRows(DataModule()->DBConn,
                              QStringLiteral("SELECT RowNo, PrdCode, PrdNm, RationNum, HomemadeNm, WorkingProName, AssistMaterialNm, Memo, "
                                             "InclusivePrdNo, HomemadeMark FROM VEA012 WHERE ") +
                                  where + QStringLiteral(" ORDER BY RowNo"),
                              args);
    // These columns are hidden but still selected, because GridPrdDblClick needs InclusivePrdNo of
    // the current line.
    for (const char* hidden : {"InclusivePrdNo", "HomemadeMark"})
        if (TField* f = m_stuff->FindField(field(hidden))) f->SetVisible(false);
    m_stuffSource->setDataSet(m_stuff.get());
}

void TTAF068_StuffForm::GridPrdDblClick()
{
    if (!m_stuff || m_stuff->IsEmpty()) return;
    // The number is passed as a string of its own, since ShowProductDetails replaces m_stuff while
    // the call is still running.
    SelectProduct(m_stuff->FieldByName(field("InclusivePrdNo")).AsString().trimmed());
}

void TTAF068_StuffForm::actEditExecute()
{
    if (m_shown.isEmpty() || !DataModule()) return;
    // The dialog is made on first use and kept as a child of the form; PrepareDialog sets it up
    // afresh at each opening.
    if (!m_dialog) m_dialog = new TTAF068_EditDialog(DataModule()->DBConn, this);
    m_dialog->PrepareDialog(m_shown, QStringLiteral("产成品 修改"));
    const int result = runEditDialog ? runEditDialog(*m_dialog) : m_dialog->exec();
    if (result == QDialog::Accepted) ShowProductDetails(m_shown);
}

void TTAF068_StuffForm::OpenEditor(bool billOfMaterials)
{
    if (m_shown.isEmpty() || !DataModule()) return;
    // Copied because DoShow sets m_shown to the root product, while the product edited is still
    // needed afterwards.
    const QString product = m_shown;
    RunProductEditor(*DataModule(), billOfMaterials ? ProductEditor::BillOfMaterials : ProductEditor::Routing, product, runEditor);
    // An edited bill can change the tree, so it is rebuilt, which shows the root, and then the
    // edited product is selected again. If its node is gone, the root's details stay. The routing
    // has no part in the tree, so reloading the details is enough.
    if (billOfMaterials) {
        DoShow();
        SelectProduct(product);
    } else {
        ShowProductDetails(product);
    }
}

void TTAF068_StuffForm::ActHideWorkExecute()
{
    // One of the two panels stays.
    const bool hide = WorkPanel->isVisible() && StuffPanel->isVisible();
    // With the material panel already hidden, hide is false and the click leaves this panel
    // showing. With this panel hidden, the click brings it back.
    WorkPanel->setVisible(!hide);
    BtnHideWork->setText(hide ? QStringLiteral("显示工艺流程") : QStringLiteral("隐藏工艺流程"));
    BtnHideWork->setToolTip(BtnHideWork->text());
}

void TTAF068_StuffForm::ActHideStuffExecute()
{
    // The same rule from the other side: the material panel goes away just while the routing panel
    // is showing.
    const bool hide = StuffPanel->isVisible() && WorkPanel->isVisible();
    StuffPanel->setVisible(!hide);
    BtnHideStuff->setText(hide ? QStringLiteral("显示材料清单") : QStringLiteral("隐藏材料清单"));
    BtnHideStuff->setToolTip(BtnHideStuff->text());
}

void TTAF068_StuffForm::ActHideTreeExecute()
{
    // The tree has no partner that must stay, so its own state alone decides.
    const bool hide = TreePanel->isVisible();
    TreePanel->setVisible(!hide);
    BtnHideTree->setText(hide ? QStringLiteral("显示BOM结构") : QStringLiteral("隐藏BOM结构"));
}

} // namespace orvia::modules::production
