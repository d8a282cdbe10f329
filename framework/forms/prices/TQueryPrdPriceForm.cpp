/*
 * Shows products in an upper grid and, below it, the prices per depot and price kind of the
 * product the cursor stands on. FormShow settles the product list and the column rights, then
 * OpenProductList loads the rows of both grids at once; moving between products only changes the
 * filter on the loaded prices. showCurrentProduct is the centre: scrolling, the stock check box
 * and the export end in it, and it sets the filter, the visible price columns and the planned
 * prices in that order. Planned prices are kept in m_planned and reach the grid through a
 * calculated field.
 */
#include "framework/forms/prices/TQueryPrdPriceForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/dialogs/pick/PlanPrices.h"
#include "framework/dialogs/pick/ProductPriceQuery.h"
#include "framework/forms/input/TInputGridList.h"
#include "framework/forms/rights/MonNumCostLeash.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QString FormCode = QStringLiteral("TAF068_6");
// Written into the price query as the Memo text and compared with the cell text when painting, so
// both must use this one constant. It goes into the SQL between plain quotes and must hold no
// apostrophe.
const QString NotCosted = QStringLiteral("商品未进行成本计算");
constexpr int MonNumCostHandle = 202;

} // namespace

TQueryPrdPriceForm::TQueryPrdPriceForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("QueryPrdPriceForm"));
    setWindowTitle(QStringLiteral("商品价格查询窗"));
    resize(820, 560);
    MainDataSet.SetName(QStringLiteral("MainDataSet"));
    PriceDetailDataSet.SetName(QStringLiteral("PriceDetailDataSet"));
    RegisterDataSet(&MainDataSet);
    RegisterDataSet(&PriceDetailDataSet);

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    actViewCol = m_actions->addAction(QStringLiteral("actViewCol"), QStringLiteral("字段"));
    actQuery = m_actions->addAction(QStringLiteral("actQuery"), QStringLiteral("查询"));
    ActExport = m_actions->addAction(QStringLiteral("ActExport"), QStringLiteral("导出"));
    actViewCol->OnExecute = [this](TAction*) { actViewColExecute(); };
    actQuery->OnExecute = [this](TAction*) { actQueryExecute(); };
    ActExport->OnExecute = [this](TAction*) { ActExportExecute(); };
    AddActionList(m_actions);

    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    for (TAction* a : {actQuery, actViewCol, ActExport}) {
        auto* button = new TToolButton(ClientArea());
        button->setObjectName(QStringLiteral("tb") + a->objectName());
        button->setAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    column->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, ClientArea());
    m_productSource = new TDataSource(this);
    m_productSource->setDataSet(&MainDataSet);
    GridTBB030 = new TDBGrid(split);
    GridTBB030->setObjectName(QStringLiteral("GridTBB030"));
    GridTBB030->SetDataSource(m_productSource);
    GridTBB030->SetReadOnly(true);
    GridTBB030->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridTBB030->SetFrozenCols(1);
    auto* pages = new QTabWidget(split);
    pages->setObjectName(QStringLiteral("PageControl1"));
    m_priceSource = new TDataSource(this);
    m_priceSource->setDataSet(&PriceDetailDataSet);
    // Made without a parent: addTab below places it in the page control, which then owns it.
    GridDetail = new TDBGrid;
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    GridDetail->SetDataSource(m_priceSource);
    GridDetail->SetReadOnly(true);
    pages->addTab(GridDetail, QStringLiteral("明细"));
    column->addWidget(split, 1);
    // A title sorts its data column (with Shift, joining the keys); a computed
    // or brought column clears the sort, the product's size-and-model column sorts nothing.
    for (TDBGrid* grid : {GridTBB030, GridDetail}) {
        grid->AutoSortMarking = false;
        grid->OnTitleClick = [this, grid](TColumn& column) {
            if (grid == GridTBB030 && column.FieldName().compare(QLatin1String("PrdSpec"), Qt::CaseInsensitive) == 0) return;
            TDataSet* data = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
            if (!data || !data->Active()) return;
            const TField* f = data->FindField(column.FieldName());
            if (!f || f->FieldKind() != fkData) data->SetSort(QString());
            else grid->TitleClick(column, QApplication::keyboardModifiers() & Qt::ShiftModifier);
        };
    }

    auto* bottom = new QHBoxLayout;
    wwCheckBox1 = new QCheckBox(QStringLiteral("显示有库存商品"), ClientArea());
    wwCheckBox1->setObjectName(QStringLiteral("wwCheckBox1"));
    wwCheckBox1->setChecked(true);
    bottom->addWidget(wwCheckBox1);
    bottom->addWidget(new QLabel(QStringLiteral("商品:"), ClientArea()));
    QPrdwithinNo = new TvqLookUpComboBox2(ClientArea());
    QPrdwithinNo->setObjectName(QStringLiteral("QPrdwithinNo"));
    QPrdwithinNo->setDispatchCode(QStringLiteral("TAF068"));
    bottom->addWidget(QPrdwithinNo, 1);
    Button1 = new QPushButton(QStringLiteral("关闭"), ClientArea());
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->hide();
    bottom->addWidget(Button1);
    column->addLayout(bottom);

    // Connected after the box got its initial tick, so the default does not start the filter while
    // the form is being built; OpenProductList applies it once there are rows.
    connect(wwCheckBox1, &QCheckBox::toggled, this, [this] { ApplyStockFilter(); });
    connect(Button1, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    // Closing is left to the event loop, because noProductsChosen can run inside FormShow, where
    // the window is still being shown. The list is tested when the timer fires, so a window that
    // already has products stays open after a query without a choice.
    Timer1.setInterval(1);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (m_list.isEmpty()) close();
    });
    // The scroll event ties the two grids together. Any loop over MainDataSet sets it off too, and
    // so changes the filter of the prices; ActExportExecute has to allow for that.
    MainDataSet.AfterScroll.add([this](TDataSet&) { showCurrentProduct(); });
    PriceDetailDataSet.OnCalcFields.add([this](TDataSet& ds) {
        TField* planned = ds.FindField(QStringLiteral("TxPlanPrice"));
        if (!planned || planned->FieldKind() != fkCalculated) return;
        // The key is product, tab, depot, both trimmed, as in "P1", tab, "D2". calcPlanPrices
        // stores the keys of PlanPricesOf unchanged and PlannedPrice builds the same form, so the
        // three must agree. A pair without an entry shows an empty cell, not a zero.
        const auto found = m_planned.constFind(ds.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() + u'\t' +
                                               ds.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed());
        planned->SetValue(found == m_planned.constEnd() ? Variant::null() : Variant(found.value()));
    });
    // A depot and product the costing left without cost reads in red.
    GridDetail->OnGetCellParams = [this](TCellParams& p) {
        if (p.column && p.column->FieldName().compare(QLatin1String("Memo"), Qt::CaseInsensitive) == 0 && p.text == NotCosted)
            p.textColor = Qt::red;
    };
}

TQueryPrdPriceForm::~TQueryPrdPriceForm()
{
    // The fit helpers were made for the two grids and are released here while those still exist;
    // the grids go later, with the base class's child widgets.
    m_productFit.reset();
    m_priceFit.reset();
    FreeMonNumCostList(m_leash);
}

void TQueryPrdPriceForm::FormCreate()
{
    TvqStandardForm::FormCreate();
    // Lets FormShow load the list on the first successful show only; showing the window again
    // keeps the rows it has.
    m_firstShow = true;
    m_productFit = std::make_unique<TGridColumnAutoFit>(GridTBB030, nullptr, false);
    m_priceFit = std::make_unique<TGridColumnAutoFit>(GridDetail, nullptr, false);
}

// Takes the products from the lookup box after its dialog has closed: the chosen keys when its
// value is the multiple-choice mark, otherwise the single value, or nothing when that is empty.
// confirmed does not filter the products; it only tells noProductsChosen whether to speak.
// ChooseProducts replaces the whole dialog when set.
TQueryPrdPriceForm::TProductChoice TQueryPrdPriceForm::chooseProducts()
{
    if (ChooseProducts) return ChooseProducts();
    QPrdwithinNo->setFocus();
    QPrdwithinNo->ShowMultiSelectDialog();
    // The result is read from the dialog left behind as a child of the box; when none is found,
    // the choice counts as not confirmed.
    const auto* dialog = QPrdwithinNo->findChild<QDialog*>();
    TProductChoice choice;
    choice.confirmed = dialog && dialog->result() == QDialog::Accepted;
    if (QPrdwithinNo->Value() == TvqLookUpComboBox2::MultiChoiceKey) choice.products = QPrdwithinNo->ChosenKeys();
    else if (!QPrdwithinNo->Value().isEmpty()) choice.products = QStringList{QPrdwithinNo->Value()};
    return choice;
}

void TQueryPrdPriceForm::noProductsChosen(bool confirmed)
{
    // Confirming with nothing chosen brings a message; leaving the dialog is silent. The timer
    // starts in both cases.
    if (confirmed) MessageBox(this, GetPhrase(8171), GetPhrase(7008) + QStringLiteral("(8171)"), MB_OK | MB_ICONINFORMATION);
    Timer1.start();
}

// A list set beforehand skips the chooser. Without products the method returns before the base
// class's FormShow and before the first load, with m_firstShow still set. The column rights are
// read before OpenProductList because that method applies them.
void TQueryPrdPriceForm::FormShow()
{
    if (m_list.isEmpty()) {
        const TProductChoice choice = chooseProducts();
        if (choice.products.isEmpty()) {
            // Never shown: off screen until the timer closes it.
            move(8000, y());
            resize(0, 0);
            noProductsChosen(choice.confirmed);
            return;
        }
        m_list = choice.products;
    }
    TvqStandardForm::FormShow();
    if (DataModule()) try {
            CreatLeashList(*this, FormCode, m_leash);
        } catch (const std::exception&) {
            // The operator's visibility cannot be read: the columns stay as they are.
            m_leash.reset();
        }
    if (m_firstShow) {
        m_firstShow = false;
        WaitCursor wait;
        OpenProductList();
    }
}

// Loads products and prices for m_list, then sets up labels, order and visibility of the fields,
// and finally lets ApplyStockFilter build the columns. It can run again for a new choice. A failed
// load is shown and ends the method before the field set-up.
void TQueryPrdPriceForm::OpenProductList()
{
    TADOConnection* connection = dbConnection();
    if (!connection) return;
    m_planned.clear();
    m_currentProduct.clear();
    // The prices close first: should closing or opening the products scroll them,
    // showCurrentProduct returns at once while the prices are closed.
    PriceDetailDataSet.Close();
    MainDataSet.Close();
    QStringList products;
    // Blanks and repeats go: " P1", "P1" and "" leave P1 alone. When nothing is left, both views
    // are opened below without a product condition.
    for (const QString& p : m_list)
        if (const QString t = p.trimmed(); !t.isEmpty() && !products.contains(t)) products << t;
    try {
        TSqlCondition prices;
        // Memo is worked out per row: a product and depot found in TBC051 get the NotCosted text,
        // other rows an empty one.
        prices.sql(QStringLiteral("SELECT V.*, CASE WHEN EXISTS(SELECT * FROM TBC051 WHERE TBC051.PrdNo = V.PrdWithinNo AND TBC051.DepotNo = "
                                  "V.DepotNo) THEN '%1' ELSE '' END AS Memo FROM VBB030_01 V")
                       .arg(NotCosted));
        // The planned price is looked up, not read.
        if (!PriceDetailDataSet.FindField(QStringLiteral("TxPlanPrice"))) {
            TField& planned = PriceDetailDataSet.CreateField(QStringLiteral("TxPlanPrice"), ftFloat, 0, fkCalculated);
            planned.SetDisplayLabel(QStringLiteral("计划价"));
            planned.SetDisplayFormat(QStringLiteral("##,##0.00"));
        }
        TSqlCondition main;
        main.sql(QStringLiteral("SELECT * FROM VBB029_01"));
        if (products.isEmpty()) {
            OpenSqlCondition(PriceDetailDataSet, *connection, prices);
            OpenSqlCondition(MainDataSet, *connection, main);
        } else {
            // Both statements end in an open WHERE, to which the condition on the named column is
            // added. The price column needs its V. prefix, as that query gives the view an alias.
            OpenListedRows(PriceDetailDataSet, *connection, prices.sql(QStringLiteral(" WHERE ")), QStringLiteral("V.PrdWithinNo"), products);
            OpenListedRows(MainDataSet, *connection, main.sql(QStringLiteral(" WHERE ")), QStringLiteral("PrdWithinNo"), products);
        }
        MainDataSet.SetSort(QStringLiteral("PrdCode"));
        PriceDetailDataSet.SetSort(QStringLiteral("DepotNo,PrcProjKindNo"));
        // Hides the prices until a product is current. showCurrentProduct uses the same number
        // when the product grid is empty, so it must not belong to a real product.
        PriceDetailDataSet.SetFilter(QStringLiteral("PrdWithinNo='-9999'"));
        PriceDetailDataSet.SetFiltered(true);
        MainDataSet.First();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return;
    }
    if (DataModule()) {
        SetDisplayLabels(MainDataSet, QStringLiteral("VAF068"));
        SetDisplayLabels(MainDataSet, QStringLiteral("VBB029"));
        SetDisplayLabels(PriceDetailDataSet, QStringLiteral("VBB029"));
    }
    // The planned price stands after the cost price.
    if (TField* planned = PriceDetailDataSet.FindField(QStringLiteral("TxPlanPrice")))
        planned->SetIndex(PriceDetailDataSet.FieldByName(QStringLiteral("CostPrice")).Index() + 1);
    for (const char* hidden : {"NoPath", "BrdClsNo", "BrdClsName", "BrdNo", "PrdBrdNm", "PrdCatenaNo", "PrdCatenaName", "HomemadeMark", "CostSum"})
        if (TField* f = MainDataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
    if (TField* f = MainDataSet.FindField(QStringLiteral("CostSum"))) f->SetDisplayLabel(QStringLiteral("财务成本"));
    // The lower grid shows one product at a time, so its name and numbers would repeat on each
    // row; the export brings four of these fields back. Hidden fields stay readable, and the code
    // still reads DepotNo and PrcProjKindNo from them.
    for (const char* hidden : {"PrdNm", "PrdWithinNo", "PrcProjKindNo", "DepotNo", "FactNo", "PrdSpec"})
        if (TField* f = PriceDetailDataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
    // Set after SetDisplayLabels, so for these fields the captions here replace whatever label
    // that call gave.
    const std::pair<const char*, const char*> captions[] = {{"PrdWithinNo", "商品编码"}, {"FactNo", "厂商编码"}, {"PrdSpec", "商品规格"},
                                                           {"Memo", "备注"},         {"DepotName", "仓库"},   {"DepotStNum", "库存数量"},
                                                           {"CostPrice", "成本价"},  {"PrcProjKindName", "价目种类"}};
    for (const auto& [name, caption] : captions)
        if (TField* f = PriceDetailDataSet.FindField(QLatin1String(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    // Comes before ApplyStockFilter, which rebuilds the grid columns from the fields, so what is
    // set on the fields here reaches the grid. Without a leash, because the rights could not be
    // read, the step is left out.
    if (m_leash) try {
            SetFieldLeash(*this, MonNumCostHandle, FormCode, m_leash.get());
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    ApplyStockFilter();
}

void TQueryPrdPriceForm::ApplyStockFilter()
{
    if (!MainDataSet.Active()) return;
    // Stock of 5 or -3 keeps a product in the list; only 0 hides it. With the box cleared, the
    // filter is emptied and switched off.
    MainDataSet.SetFilter(wwCheckBox1->isChecked() ? QStringLiteral("DepotStNum <> 0") : QString());
    MainDataSet.SetFiltered(wwCheckBox1->isChecked());
    GridTBB030->Columns().RebuildFromFields(MainDataSet);
    MainDataSet.First();
    // Called directly too, because the prices must also be emptied when the filter leaves no
    // product to scroll to.
    showCurrentProduct();
}

// The order matters: the filter comes first, because the price columns and the planned prices are
// both worked out from the rows it leaves. The grid columns are rebuilt after visibility is
// settled, and the widths are fitted last, to the final columns.
void TQueryPrdPriceForm::showCurrentProduct()
{
    if (!PriceDetailDataSet.Active()) return;
    const QString product = MainDataSet.Active() && !MainDataSet.IsEmpty() ? MainDataSet.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed()
                                                                           : QStringLiteral("-9999");
    m_currentProduct = product;
    PriceDetailDataSet.SetFilter(QStringLiteral("PrdWithinNo=%1").arg(sql::quotedLiteral(product)));
    PriceDetailDataSet.SetFiltered(true);
    showKindPriceColumns();
    // The planned prices of the depots shown.
    if (const TField* planned = PriceDetailDataSet.FindField(QStringLiteral("TxPlanPrice")); planned && planned->Visible() && product != u"-9999")
        calcPlanPrices({product});
    // Both steps above walk the price rows to their end, so the cursor goes back to the top.
    PriceDetailDataSet.First();
    GridDetail->Columns().RebuildFromFields(PriceDetailDataSet);
    fitBoth();
}

// Takes the depots from the rows the current filter lets through: those of one product while
// browsing, those of all loaded prices during an export. Results add to m_planned until the next
// OpenProductList, and a pair read again is overwritten. A failed read shows a message and leaves
// the earlier entries.
void TQueryPrdPriceForm::calcPlanPrices(const QStringList& products)
{
    TADOConnection* connection = dbConnection();
    if (!connection) return;
    QStringList depots;
    for (PriceDetailDataSet.First(); !PriceDetailDataSet.Eof(); PriceDetailDataSet.Next())
        depots << PriceDetailDataSet.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed();
    try {
        const QHash<QString, double> found = PlanPricesOf(*connection, products, depots);
        for (auto it = found.constBegin(); it != found.constEnd(); ++it) m_planned.insert(it.key(), it.value());
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

// Answers for the current product only. No value means that no planned price was found or read for
// the depot, which differs from a price of 0.
std::optional<double> TQueryPrdPriceForm::PlannedPrice(const QString& depot) const
{
    const auto found = m_planned.constFind(m_currentProduct + u'\t' + depot.trimmed());
    if (found == m_planned.constEnd()) return std::nullopt;
    return found.value();
}

// Hides the kind name and Prc1 to Prc10 first, then shows what the kinds in the filtered rows use,
// so columns of the product shown before do not linger. If kind A lists "Prc1,Prc3" and kind B
// "Prc3, Prc5", then Prc1, Prc3 and Prc5 appear.
void TQueryPrdPriceForm::showKindPriceColumns()
{
    TADOConnection* connection = dbConnection();
    if (!connection) return;
    for (const QString& name : {QStringLiteral("PrcProjKindName")})
        if (TField* f = PriceDetailDataSet.FindField(name)) f->SetVisible(false);
    for (int i = 1; i <= 10; ++i)
        if (TField* f = PriceDetailDataSet.FindField(QStringLiteral("Prc%1").arg(i))) f->SetVisible(false);
    QSet<QString> kinds;
    for (PriceDetailDataSet.First(); !PriceDetailDataSet.Eof(); PriceDetailDataSet.Next())
        if (const QString kind = PriceDetailDataSet.FieldByName(QStringLiteral("PrcProjKindNo")).AsString().trimmed(); !kind.isEmpty()) kinds.insert(kind);
    // Rows without a price kind leave these columns hidden. The return also keeps the IN list
    // below from being empty, which SQL would reject.
    if (kinds.isEmpty()) return;
    QHash<QString, QString> names;
    for (auto rows = bills::openRows(*connection, QStringLiteral("SELECT PrcProjNo, PrcProjName FROM TBB028")); !rows->Eof(); rows->Next())
        names.insert(rows->Fields(0).AsString().trimmed().toLower(), rows->Fields(1).AsString().trimmed());
    TSqlCondition lists;
    lists.sql(QStringLiteral("SELECT PrcProjList FROM TBB029 WHERE ")).inList(QStringLiteral("PrcProjKindNo"), QStringList(kinds.begin(), kinds.end()));
    TADODataSet kindRows;
    OpenSqlCondition(kindRows, *connection, lists);
    if (TField* f = PriceDetailDataSet.FindField(QStringLiteral("PrcProjKindName"))) f->SetVisible(true);
    // The union of the kinds' items: every item of every kind shown, not the lowest price alone.
    for (kindRows.First(); !kindRows.Eof(); kindRows.Next())
        for (const QString& raw : kindRows.Fields(0).AsString().split(u',', Qt::SkipEmptyParts)) {
            const QString item = raw.trimmed();
            for (int i = 1; i <= 10; ++i)
                if (item.compare(QStringLiteral("Prc%1").arg(i), Qt::CaseInsensitive) == 0)
                    if (TField* f = PriceDetailDataSet.FindField(QStringLiteral("Prc%1").arg(i))) {
                        f->SetVisible(true);
                        f->SetDisplayLabel(QStringLiteral("价格信息|") + names.value(item.toLower(), item));
                    }
        }
}

// A connection set on the form wins over the data module's. The result is null when there is
// neither.
TADOConnection* TQueryPrdPriceForm::dbConnection() const
{
    if (m_connection) return m_connection;
    return DataModule() ? &DataModule()->DBConn : nullptr;
}

void TQueryPrdPriceForm::fitBoth()
{
    // The helpers exist only from FormCreate on.
    if (m_productFit) m_productFit->AutoFit();
    if (m_priceFit) m_priceFit->AutoFit();
}

void TQueryPrdPriceForm::actQueryExecute()
{
    const TProductChoice choice = chooseProducts();
    if (choice.products.isEmpty()) {
        // The list stays; a window still without one closes.
        noProductsChosen(choice.confirmed);
        return;
    }
    // Replaced only after a real choice, so an abandoned query leaves the old list in force.
    m_list = choice.products;
    WaitCursor wait;
    OpenProductList();
}

// Exports the prices of the loaded products in the stock filter's current view, not just the
// current one. With a file name the grid is written straight to it; without one, ExportGridToExcel
// gets the window title plus the server's date as name.
void TQueryPrdPriceForm::ActExportExecute(const QString& fileName)
{
    if (!PriceDetailDataSet.Active()) return;
    // Without the filter, IsEmpty tells whether any price was loaded at all, not whether the
    // current product has one. On the early return, showCurrentProduct puts the filter back.
    PriceDetailDataSet.SetFiltered(false);
    if (PriceDetailDataSet.IsEmpty()) {
        showCurrentProduct();
        return;
    }
    QList<TField*> shown;
    // Only fields hidden now are noted, so the restore does not hide one the operator had made
    // visible.
    for (const char* name : {"PrdNm", "PrdWithinNo", "FactNo", "PrdSpec"})
        if (TField* f = PriceDetailDataSet.FindField(QLatin1String(name)); f && !f->Visible()) shown << f;
    for (TField* f : shown) f->SetVisible(true);
    // Runs on each way out, exceptions included. It hides the fields again before
    // showCurrentProduct rebuilds the columns from them.
    const auto restore = qScopeGuard([&] {
        for (TField* f : shown) f->SetVisible(false);
        showCurrentProduct();
    });
    // The prices of every loaded product, their planned prices with them.
    QStringList products;
    for (MainDataSet.First(); !MainDataSet.Eof(); MainDataSet.Next()) products << MainDataSet.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    // Walking the products set off the scroll event, and showCurrentProduct switched the price
    // filter on again. Without this line calcPlanPrices would collect the depots of the last
    // product only.
    PriceDetailDataSet.SetFiltered(false);
    calcPlanPrices(products);
    PriceDetailDataSet.SetFiltered(false);
    // Turns the fields made visible above into grid columns, as the export works from the grid.
    GridDetail->Columns().RebuildFromFields(PriceDetailDataSet);
    if (!fileName.isEmpty()) {
        WriteGridToExcel(*GridDetail, fileName);
        return;
    }
    TADOConnection* connection = dbConnection();
    ExportGridToExcel(*GridDetail, windowTitle() + GetServerDateTime(connection).toQDateTime().toString(QStringLiteral("yyMMdd")));
}

void TQueryPrdPriceForm::actViewColExecute()
{
    // The price grid is meant only when it has the focus; otherwise the choice applies to the
    // product grid. RunColumnDialog can stand in for the modal dialog.
    TDBGrid* grid = GridDetail->hasFocus() ? GridDetail : GridTBB030;
    TDialogFilterColumn chooser(this);
    chooser.LoadFromGridEh(*grid);
    if ((RunColumnDialog ? RunColumnDialog(chooser) : chooser.ShowModal()) != mrOk) return;
    chooser.ApplyToGridEh(*grid);
    SaveGridIndividuation(grid);
    // Set before SendListInfo, which sends the layout of this grid.
    m_columnsGrid = grid;
    if (actViewCol->isEnabled()) SendListInfo(1);
}

void TQueryPrdPriceForm::SendListInfo(int kind)
{
    TvqStandardForm::SendListInfo(kind);
    // Kind 1 alone sends a column layout, and only from a visible window after the operator has
    // changed the columns of a grid; until then m_columnsGrid is null.
    if (kind != 1 || !isVisible() || !m_columnsGrid || !DataModule()) return;
    DataModule()->LoadParamXML(TInputGridList::ListXml(objectName(), *m_columnsGrid));
}

// Connection, data module and products are set before the form is shown, because FormShow needs
// them. An empty product list makes the form ask for products itself. The call returns when the
// modal window closes, and the form ends with it.
void ShowQueryPrdPriceForm(TADOConnection& connection, const QStringList& products, QWidget* parent)
{
    TQueryPrdPriceForm form(parent);
    form.SetConnection(&connection);
    form.setDataModule(TvqDM::Instance());
    form.SetProductList(products);
    form.Initialize();
    form.ShowModal();
}

// Registers the function above as the product price query, so callers can reach it through that
// hook without knowing this form.
void InstallProductPriceQuery() { SetProductPriceQuery(&ShowQueryPrdPriceForm); }

} // namespace orvia
