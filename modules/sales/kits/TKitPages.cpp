/*
 * Runs the kit side of an order form: a total page with a row for each kit or single product, and
 * a detail page that breaks one kit into its component rows. A total row owns goods lines in the
 * form's datasetDetail, which point back to its RowMark through WholeRowMark. Edits on the total
 * page rewrite those lines; the detail page works on its own dataset, filled from the lines and
 * written back when the user leaves the page or picks another kit. Three flags keep programmatic
 * changes from re-entering the handlers: m_busy for field changes, m_listBusy for lists and tabs,
 * m_footerBusy for the footer.
 */
#include "modules/sales/kits/TKitPages.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/sales/common/SalesAmounts.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/common/TLineGridActions.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>

namespace orvia::modules::sales {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// True while a row is open for edit or insert. Callers use it mostly to post or cancel that row
// before they clone the dataset or move its cursor.
bool editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

// A missing field and a null both read as zero, so datasets with different columns can share this
// helper. Where null must differ from zero, the field has to be asked directly, as components()
// does for the tax rate.
Currency amountOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(field(name));
    return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

// Trimming makes codes padded with blanks compare equal, and a field of nothing but blanks counts
// as empty. A missing field also gives an empty string.
QString textOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(field(name));
    return f ? f->AsString().trimmed() : QString();
}

// Missing and null give 0, which the code takes as "no mark". Marks given out here start at 1, so
// 0 never names a row that was numbered by this class. It also serves for RowNo and for the total
// rows' WholeMark.
int markOf(const TDataSet& ds, const char* name = "RowMark")
{
    const TField* f = ds.FindField(field(name));
    return !f || f->IsNull() ? 0 : int(f->AsInteger());
}

// The locale is fixed so that the text does not vary with the user's settings: 1234.5 gives
// "1,234.50". The margin's colour test and the amount check in CheckBeforePost compare these
// strings.
QString money(Currency value) { return QLocale(QLocale::English).toString(value.toDouble(), 'f', 2); }


// Runs the work with the flag up, whatever it throws.
template <typename Work>
void guarded(bool& flag, Work&& work)
{
    // The flag's former value comes back at the end, not plain false. A nested call on the same
    // flag therefore leaves it raised until the outer call is done.
    const QScopedValueRollback<bool> raised(flag, true);
    work();
}

// Reads goods lines and detail page rows alike, since the two datasets share these field names; a
// column that one of them lacks gives zero, empty or false. The assistant unit is not read, so it
// stays at its default.
KitLine lineOf(const TDataSet& ds)
{
    KitLine l;
    l.rowMark = markOf(ds);
    l.product = textOf(ds, "PrdWithinNo");
    l.unit = textOf(ds, "MainMeasUnitNo");
    l.num = amountOf(ds, "MainNum");
    l.price = amountOf(ds, "Price");
    l.txSum = amountOf(ds, "TxSum");
    l.unTxSum = amountOf(ds, "UnTxSum");
    l.tax = amountOf(ds, "Tax");
    l.taxRate = amountOf(ds, "Taxrate");
    const TField* stopped = ds.FindField(field("StopUseMark"));
    l.stopped = stopped && !stopped->IsNull() && stopped->AsBoolean();
    return l;
}

QLineEdit* readOnlyEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// The order of the steps matters: the dataset must have its fields before labels, formats and
// links are put on them, and the pages must be built before the calculator, which takes
// m_detailGrid. The handlers attached to the form's total dataset capture this object, so their
// connections are kept in m_totalEvents for the destructor to drop.
TKitPages::TKitPages(TTBB001FormEx& form) : m_form(form)
{
    // The kit page's rows: each a component of the kit or a product added to it.
    const struct {
        const char* name;
        TFieldType type;
        int size;
        const char* label;
    } fields[] = {{"RowNo", ftInteger, 0, "行号"},          {"RowMark", ftInteger, 0, "RowMark"},
                  {"PrdWithinNo", ftString, 50, "商品"},     {"MainMeasUnitNo", ftString, 50, "单位"},
                  {"StandardNum", ftFloat, 0, "标准数量"},   {"DiffNum", ftFloat, 0, "差数"},
                  {"MainNum", ftFloat, 0, "实际数量"},       {"Price", ftCurrency, 0, "单价"},
                  {"TxSum", ftCurrency, 0, "金额"},          {"UnTxSum", ftCurrency, 0, "未税金额"},
                  {"Tax", ftCurrency, 0, "税额"},            {"Taxrate", ftFloat, 0, "税率"},
                  {"StopUseMark", ftBoolean, 0, "停止出货否"}, {"WholeMark", ftBoolean, 0, "WholeMark"}};
    // The table is walked twice because CreateDataSet builds the fields from these definitions,
    // and labels and formats can be set only on fields that exist.
    for (const auto& f : fields) DataSetDetailTJ.FieldDefs().Add(QString::fromLatin1(f.name), f.type, f.size);
    DataSetDetailTJ.CreateDataSet();
    for (const auto& f : fields) {
        TField& made = DataSetDetailTJ.FieldByName(QString::fromLatin1(f.name));
        made.SetDisplayLabel(QString::fromUtf8(f.label));
        if (f.type == ftFloat || f.type == ftCurrency) made.SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // Both values come from the kit or the product, not from the user. Code that fills them goes
    // through SetFieldValueForced.
    DataSetDetailTJ.FieldByName(field("StandardNum")).SetReadOnly(true);
    DataSetDetailTJ.FieldByName(field("MainMeasUnitNo")).SetReadOnly(true);
    makeInputPages();
    makeBrowsePages();
    m_detailTax = std::make_unique<TTaxSplitFields>(DataSetDetailTJ);
    m_detailCalc = std::make_unique<TTxSumFieldCalc>(m_detailGrid, QStringLiteral("MainNum,Price,TxSum,PrdWithinNo"));
    for (const char* name : {"DiffNum", "MainNum", "Price", "TxSum", "Taxrate", "PrdWithinNo"})
        m_detailLinks.push_back(
            DataSetDetailTJ.FieldByName(field(name)).OnChange.connect([this](TField& f) { detailFieldChanged(f); }));
    m_totalEvents.push_back(DataSetDetailTJ.AfterInsert.connect([](TDataSet& ds) {
        // A product added on the page is no standard component.
        ds.FieldByName(field("Taxrate")).SetValue(Variant(0));
        // A false WholeMark is also what lets the row be deleted by the page's delete action.
        // LoadKitDetail's own Append passes through here too and then overwrites both values.
        ds.FieldByName(field("WholeMark")).SetValue(Variant(false));
    }));
    m_totalEvents.push_back(DataSetDetailTJ.AfterPost.connect([this](TDataSet&) { CalcKitDetailFooter(); }));
    m_totalEvents.push_back(DataSetDetailTJ.AfterScroll.connect([this](TDataSet& ds) {
        // A row that stands for a goods line keeps its product.
        const bool ofLine = markOf(ds) != 0;
        if (TColumn* c = m_detailGrid->Columns().FindColumnByField(field("PrdWithinNo"))) c->SetReadOnly(ofLine);
    }));
    m_totalEvents.push_back(m_form.DataSetTotal.AfterInsert.connect([this](TDataSet&) { totalRowInserted(); }));
    // This has to happen before the delete: afterwards the cursor is on another row and the mark
    // that finds the goods lines is gone.
    m_totalEvents.push_back(m_form.DataSetTotal.BeforeDelete.connect([this](TDataSet&) { totalRowDeleting(); }));
    m_totalEvents.push_back(m_form.DataSetTotal.AfterDelete.connect([this](TDataSet& ds) {
        // New rows take the kind of the last row left.
        TDataSet view;
        // A clone has a cursor of its own, so going to the last row does not move the user's place
        // in the grid. With no rows left, new ones start as single products.
        view.Clone(ds);
        view.Last();
        m_newRowsKits = !view.IsEmpty() && markOf(view, "WholeMark") == 1;
    }));
    m_totalEvents.push_back(m_form.DataSetTotal.AfterScroll.connect([this](TDataSet&) { totalRowScrolled(); }));
}

// The connections go first because their handlers use the calculators and tax helpers released
// after them. The total dataset belongs to the form, so a connection left in place could call into
// an object that is already gone.
TKitPages::~TKitPages()
{
    m_totalLinks.clear();
    m_detailLinks.clear();
    m_totalEvents.clear();
    m_totalCalc.reset();
    m_detailCalc.reset();
    m_kitRates.reset();
    m_totalTax.reset();
    m_detailTax.reset();
}

namespace {

// A page holding a grid over the dataset, below an optional panel.
TDBGrid* gridPage(QWidget* page, const char* gridName, TDataSet& ds, QWidget* panel = nullptr)
{
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    if (panel) box->addWidget(panel);
    // Source and grid both get the page as their parent, so they are freed together with it.
    auto* source = new TDataSource(page);
    source->setDataSet(&ds);
    auto* grid = new TDBGrid(page);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->SetDataSource(source);
    box->addWidget(grid);
    return grid;
}

// Being a child of the tab widget does not make the page a tab. That takes insertTab, done by
// showTab for the input pages and by makeBrowsePages for the browse pages.
QWidget* namedPage(QTabWidget* pages, const char* name)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// The kit list and the kit row's quantity, price and amount ("2" names the browse copies).
QFrame* kitPanel(QWidget* parent, const QString& suffix, QComboBox*& list, QLineEdit*& num, QLineEdit*& price, QLineEdit*& sum)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelKit") + suffix);
    auto* row = new QHBoxLayout(panel);
    list = new QComboBox(panel);
    list->setObjectName(QStringLiteral("WholePrdNameList") + suffix);
    // The reference parameters hand the widgets back to the caller, so the input and the browse
    // panel share one layout while each keeps its own set of members.
    num = readOnlyEdit(panel, qPrintable(QStringLiteral("edtWholeNum") + suffix));
    price = readOnlyEdit(panel, qPrintable(QStringLiteral("edtWholePrice") + suffix));
    sum = readOnlyEdit(panel, qPrintable(QStringLiteral("edtWholeSum") + suffix));
    for (const auto& [caption, widget] : {std::pair<const char*, QWidget*>{"成套商品:", list}, {"套件数量:", num}, {"套件价格:", price},
                                          {"套件金额:", sum}}) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), panel));
        row->addWidget(widget);
    }
    return panel;
}

// The product of a total row is chosen among kits on a kit row, among products otherwise.
class TKitProductEditor : public TControlCellEditor {
public:
    explicit TKitProductEditor(std::function<bool()> kitRow)
        : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAF068And078")), m_kitRow(std::move(kitRow))
    {
    }
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) {
            // The row's kind is asked when the editor is created, not when the column is set up,
            // so one editor object serves kit rows and product rows. A widget of another type is
            // returned as the base class made it.
            combo->SetFilter(m_kitRow() ? QStringLiteral("aType ='2'") : QStringLiteral("aType ='1'"));
            combo->SetFiltered(true);
        }
        return editor;
    }

private:
    std::function<bool()> m_kitRow;
};

// The input grid and the browse grid are both laid out from this one list, so a change to a column
// shows on both.
const std::vector<TGridColumnSpec>& kitPageColumns()
{
    static const std::vector<TGridColumnSpec> columns{{"RowNo", "行号", 40, nullptr, true},
                                                      {"PrdWithinNo", "商品", 140, "TAF068"},
                                                      {"MainMeasUnitNo", "单位", 50, "TAF184", true},
                                                      {"StandardNum", "标配", 70, nullptr, true},
                                                      {"DiffNum", "差数", 70},
                                                      {"MainNum", "实际数量", 70},
                                                      {"Price", "单价", 80},
                                                      {"TxSum", "金额", 90},
                                                      {"UnTxSum", "未税金额", 90, nullptr, true},
                                                      {"Tax", "税额", 80, nullptr, true},
                                                      {"Taxrate", "税率", 60}};
    return columns;
}

} // namespace

// Both pages are built here but not yet inserted as tabs; SetEntryMode does that through showTab.
// The widgets thus exist in plain mode too, which lets refreshEditable set them without asking
// which mode is on.
void TKitPages::makeInputPages()
{
    QTabWidget* pages = m_form.PgCtlDetail();
    // "产品总页": the order's kits and single products.
    m_totalPage = namedPage(pages, "TabSheet4");
    m_totalGrid = gridPage(m_totalPage, "DBGridTotal", m_form.DataSetTotal);
    // Focus events arrive at the grid itself and mouse moves at its viewport, so the filter is
    // installed on both. Without mouse tracking, moves would be reported only while a button is
    // held down.
    m_totalGrid->installEventFilter(this);
    m_totalGrid->viewport()->setMouseTracking(true);
    m_totalGrid->viewport()->installEventFilter(this);
    TAction* appendTotal = m_form.ActionList()->addAction(QStringLiteral("ActAppendDetailTotal"), QStringLiteral("新增"));
    TAction* deleteTotal = m_form.ActionList()->addAction(QStringLiteral("ActDeleteDetailTotal"), QStringLiteral("删除"));
    // The condition is passed as a function because the mode, the form's state and the bill's
    // stock state can change after the actions are made. refreshEditable calls Refresh when they
    // do.
    m_totalActions = new TLineGridActions(*m_totalGrid, *appendTotal, *deleteTotal,
                                          [this] { return m_form.entering() && !m_plain && kitsChangeable(); });

    // "成套商品明细": one kit broken into its components, with the margin to the kit's amount.
    m_detailPage = namedPage(pages, "TabSheet6");
    QFrame* panel = kitPanel(m_detailPage, QString(), m_kitList, m_kitNum, m_kitPrice, m_kitSum);
    // kitPanel gives its panel a QHBoxLayout; this cast and the one in makeBrowsePages depend on
    // that.
    auto* row = static_cast<QHBoxLayout*>(panel->layout());
    m_margin = readOnlyEdit(panel, "WholePrdMargin");
    row->addWidget(new QLabel(QStringLiteral("差额:"), panel));
    row->addWidget(m_margin);
    m_marginButton = new QPushButton(QStringLiteral("取参考价格"), panel);
    m_marginButton->setObjectName(QStringLiteral("btnMargin"));
    row->addWidget(m_marginButton);
    row->addStretch(1);
    m_detailGrid = gridPage(m_detailPage, "DBGridDetailTJ", DataSetDetailTJ, panel);
    LayOutColumns(*m_detailGrid, kitPageColumns());
    m_detailGrid->SetFooterRowCount(1);
    TAction* appendDetail = m_form.ActionList()->addAction(QStringLiteral("ActAppendDetailTJ"), QStringLiteral("新增"));
    TAction* deleteDetail = m_form.ActionList()->addAction(QStringLiteral("ActDeleteDetailTJ"), QStringLiteral("删除"));
    // Standard components may be set to 0 (dropped at the write-back), not deleted.
    m_detailActions = new TLineGridActions(
        *m_detailGrid, *appendDetail, *deleteDetail, [this] { return m_form.entering() && kitsChangeable() && currentKitUsable(); },
        [this] { return DataSetDetailTJ.FieldByName(field("WholeMark")).AsBoolean(); });
    connect(m_marginButton, &QPushButton::clicked, this, [this] { TakeReferencePrices(); });
    connect(m_kitList, &QComboBox::currentIndexChanged, this, [this](int at) { kitChosen(at); });
    connect(m_margin, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The margin is red while the components' amount differs from the kit's.
        const QString shown = text.trimmed();
        // money() writes a zero margin as "0.00", and an empty text means that no kit is shown;
        // neither is coloured.
        m_margin->setStyleSheet(!shown.isEmpty() && shown != u"0.00" ? QStringLiteral("color: red;") : QString());
    });
    m_wholeIn = new QCheckBox(QStringLiteral("成套录入"), &m_form);
    m_wholeIn->setObjectName(QStringLiteral("CheckBoxWholeIn"));
    m_wholeIn->hide();
    // The clicked signal comes from the user and not from setChecked, so setting the box from code
    // does not clear the rows already entered.
    connect(m_wholeIn, &QCheckBox::clicked, this, [this](bool checked) { WholeInClicked(checked); });
    if (pages) {
        // The tab signal reports only the new page. Remembering the current one from the start
        // tells the first pageChanged which page was left.
        m_leftPage = pages->currentWidget();
        connect(pages, &QTabWidget::currentChanged, this, [this](int at) { pageChanged(at); });
    }
}

// The browse detail grid shows the same DataSetDetailTJ as the input page, so one LoadKitDetail
// fills both. The two tabs are inserted hidden, and SetEntryMode shows them for a bill with kits.
void TKitPages::makeBrowsePages()
{
    // Read-only copies of the two pages under the list.
    QTabWidget* pages = m_form.PageControl1();
    m_browseTotal = namedPage(pages, "QSheetZye");
    TDBGrid* totalGrid = gridPage(m_browseTotal, "wwDBGrid1", m_form.DataSetTotal);
    m_browseDetail = namedPage(pages, "QSheetCtMx");
    QFrame* panel = kitPanel(m_browseDetail, QStringLiteral("2"), m_browseKitList, m_browseNum, m_browsePrice, m_browseSum);
    static_cast<QHBoxLayout*>(panel->layout())->addStretch(1);
    TDBGrid* detailGrid = gridPage(m_browseDetail, "wwDBGrid3", DataSetDetailTJ, panel);
    LayOutColumns(*detailGrid, kitPageColumns());
    for (TDBGrid* grid : {totalGrid, detailGrid}) {
        grid->SetReadOnly(true);
        grid->SetRowSelect(true);
    }
    if (pages) {
        pages->insertTab(0, m_browseTotal, QStringLiteral("产品总页"));
        pages->insertTab(1, m_browseDetail, QStringLiteral("成套商品明细"));
        pages->setTabVisible(0, false);
        pages->setTabVisible(1, false);
        pages->setCurrentIndex(pages->indexOf(m_form.GridDetail() ? m_form.GridDetail()->parentWidget() : nullptr));
        connect(m_browseKitList, &QComboBox::currentIndexChanged, this, [this](int at) { kitChosen(at); });
        // Connected after the tabs are inserted and the goods page is chosen, so the setup does
        // not itself call browsePageChanged.
        connect(pages, &QTabWidget::currentChanged, this, [this](int at) { browsePageChanged(at); });
    }
}

// Gives the text stored by the last CalcKitDetailFooter; a column without a total gives an empty
// string.
QString TKitPages::KitFooter(const char* name) const { return m_footers.value(QString::fromLatin1(name)); }

// Needs the total dataset's fields to exist, since links and helpers are bound to them. The old
// links are dropped first, so calling this again does not connect a handler twice. The columns are
// laid out before the footer and the product editor, which are set on a column found by its field.
void TKitPages::TotalsOpened()
{
    TADODataSet& totals = m_form.DataSetTotal;
    m_totalLinks.clear();
    LayOutColumns(*m_totalGrid, {{"RowNo", "行号", 40, nullptr, true},
                                 {"WholeMark", "成套", 40},
                                 {"PrdWithinNo", "商品/套件", 160, "TAF068And078"},
                                 {"Num", "数量", 70},
                                 {"Price", "单价", 80},
                                 {"TxSum", "金额", 90},
                                 {"Taxrate", "税率", 60},
                                 {"UnTxSum", "未税金额", 90, nullptr, true},
                                 {"Tax", "税额", 80, nullptr, true},
                                 {"Memo", "备注", 150}});
    SumUnder(*m_totalGrid, {"Num", "Price", "TxSum", "UnTxSum", "Tax"});
    if (TColumn* c = m_totalGrid->Columns().FindColumnByField(field("PrdWithinNo"))) {
        c->SetFooter({fvtStaticText, QStringLiteral("合计："), {}});
        // Whether a row is a kit is passed as a function, so the choice of products follows the
        // row being edited and not the row that was current when the columns were laid out.
        c->SetEditor(std::make_shared<TKitProductEditor>([this] { return totalRowIsKit(); }));
    }
    // The amounts follow each other first; a kit row's split is its components' sum.
    m_totalCalc = std::make_unique<TTxSumFieldCalc>(m_totalGrid, QStringLiteral("Num,Price,TxSum,PrdWithinNo"));
    // A kit's rate is what its components make of it.
    m_kitRates = std::make_unique<TDataSetBringFieldsValue>(&totals, field("VAF078_1"), field("PrdWithinNo"), field("PrdWithinNo"),
                                                            field("Taxrate"), field("Taxrate"),
                                                            m_form.DataModule() ? &m_form.DataModule()->DBConn : nullptr);
    m_totalTax = std::make_unique<TTaxSplitFields>(totals);
    m_totalTax->Applies = [this] { return !totalRowIsKit(); };
    for (const char* name : {"WholeMark", "PrdWithinNo", "Num", "Price", "TxSum", "Taxrate"})
        if (TField* f = totals.FindField(field(name)))
            m_totalLinks.push_back(f->OnChange.connect([this](TField& changed) { totalFieldChanged(changed); }));
}

// Looks at the row under the cursor, so callers that mean a particular kit must locate it first.
// The editing test also counts a row still being entered when the dataset reports itself empty.
bool TKitPages::totalRowIsKit() const
{
    const TADODataSet& totals = m_form.DataSetTotal;
    return totals.Active() && (editing(totals) || !totals.IsEmpty()) && markOf(totals, "WholeMark") == 1;
}

// A kit can be broken into components only when it has a product and a quantity other than 0.
// LoadKitDetail and WriteBackShownKit both locate the row before they ask.
bool TKitPages::currentKitUsable() const
{
    const TADODataSet& totals = m_form.DataSetTotal;
    return totalRowIsKit() && !textOf(totals, "PrdWithinNo").isEmpty() && amountOf(totals, "Num") != Currency();
}

// This restricts nothing but the Edit state: there, a StockStateNo other than 2 locks the kits,
// while a missing row, field or value does not. In other states it is true even if nothing is
// being entered, so callers combine it with entering().
bool TKitPages::kitsChangeable() const
{
    if (m_form.GetFormState() != FormStates::Edit) return true;
    const TDataSet& list = m_form.datasetResult;
    const TField* state = list.Active() && !list.IsEmpty() ? list.FindField(field("StockStateNo")) : nullptr;
    return !state || state->IsNull() || state->AsInteger() == 2;
}

int TKitPages::currentTotalMark() const { return totalRowIsKit() || m_form.DataSetTotal.Active() ? markOf(m_form.DataSetTotal) : 0; }

// The pending row is posted first so that the clone sees its mark. Call this before Append, as the
// callers do: called afterwards, it would post the half-filled new row. Marks 3 and 7 give 8, and
// an empty dataset gives 1.
int TKitPages::nextLineMark()
{
    int highest = 0;
    TADODataSet& lines = m_form.datasetDetail;
    if (editing(lines)) lines.Post();
    TDataSet view;
    view.Clone(lines);
    for (view.First(); !view.Eof(); view.Next()) highest = std::max(highest, markOf(view));
    return highest + 1;
}

// Does nothing if the page is already in the wanted state. removeTab takes the page out without
// deleting it, so the same widget can be inserted again later. The total page goes to position 0
// and the detail page to 1, and the tab bar is hidden when a single page is left.
void TKitPages::showTab(QWidget* page, bool shown)
{
    QTabWidget* pages = m_form.PgCtlDetail();
    if (!pages || !page) return;
    const int at = pages->indexOf(page);
    if (shown && at < 0) pages->insertTab(page == m_totalPage ? 0 : 1, page, page == m_totalPage ? QStringLiteral("产品总页")
                                                                                             : QStringLiteral("成套商品明细"));
    else if (!shown && at >= 0) pages->removeTab(at);
    pages->tabBar()->setVisible(pages->count() > 1);
}

void TKitPages::SetEntryMode(bool kit)
{
    // A state change within the mode leaves the page in front as it is.
    const bool entered = kit && (m_plain || (m_form.PgCtlDetail() && m_form.PgCtlDetail()->indexOf(m_totalPage) < 0));
    // The value above must be worked out before this line and before the tabs are inserted,
    // because both change what it tests.
    m_plain = !kit;
    const TTBB001FormEx::PageObjects& inUse = m_form.PagesInUse();
    // The pages of objects not in use stay hidden in either mode.
    ShowPageOf(m_form.PgCtlDetail(), m_form.ClauseGrid(), inUse.clauses);
    ShowPageOf(m_form.PgCtlDetail(), m_form.ServiceGrid(), inUse.services);
    // Inserting or removing tabs can change the current page. With m_listBusy up, pageChanged
    // ignores that and does not write back or load a kit halfway through the switch.
    guarded(m_listBusy, [&] {
        showTab(m_totalPage, kit);
        showTab(m_detailPage, kit && inUse.kitDetail);
    });
    if (entered && m_form.PgCtlDetail()) m_form.PgCtlDetail()->setCurrentWidget(m_totalPage);
    // Page changes made under the flag did not reach pageChanged, so the remembered page is set
    // again from what is now in front.
    if (QTabWidget* pages = m_form.PgCtlDetail()) m_leftPage = pages->currentWidget();
    // The browse pages follow the bill shown.
    if (QTabWidget* browse = m_form.PageControl1()) {
        browse->setTabVisible(browse->indexOf(m_browseTotal), kit);
        browse->setTabVisible(browse->indexOf(m_browseDetail), kit && inUse.kitDetail);
        if (!browse->isTabVisible(browse->currentIndex()))
            browse->setCurrentIndex(browse->indexOf(m_form.GridDetail()->parentWidget()));
    }
    refreshEditable();
}

// Moving the mouse over the total grid gives it the focus if it does not have it yet;
// m_totalGridEntered keeps further moves from asking again. Events are passed on to the base
// class, so the grid still gets them.
bool TKitPages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_totalGrid && event->type() == QEvent::FocusIn) m_totalGridEntered = true;
    else if (watched == m_totalGrid && event->type() == QEvent::FocusOut) m_totalGridEntered = false;
    else if (watched == m_totalGrid->viewport() && event->type() == QEvent::MouseMove && !m_totalGridEntered)
        m_totalGrid->setFocus(Qt::MouseFocusReason);
    return QObject::eventFilter(watched, event);
}

void TKitPages::refreshEditable()
{
    const bool entering = m_form.entering();
    // In kit mode the goods lines are made from the total rows, so typing into them directly is
    // allowed only in plain mode.
    if (TDBGrid* goods = m_form.DetailGrid()) goods->SetReadOnly(!entering || !m_plain);
    const bool changeable = entering && kitsChangeable();
    m_totalGrid->SetReadOnly(!changeable);
    m_detailGrid->SetReadOnly(!changeable);
    m_marginButton->setEnabled(changeable);
    m_totalActions->Refresh();
    m_detailActions->Refresh();
}

void TKitPages::StateChanged()
{
    const uint8_t state = m_form.GetFormState();
    // A new bill has no total rows to judge by, so the check box decides. For a stored bill the
    // presence of total rows decides, and without a bill the mode is plain.
    const bool kit = state == FormStates::Append ? m_wholeIn->isChecked()
                     : state == FormStates::NoBill ? false
                                                 : m_form.DataSetTotal.Active() && !m_form.DataSetTotal.IsEmpty();
    m_wholeIn->setVisible(m_form.KitEntryOffered() && state == FormStates::Append);
    SetEntryMode(kit);
}

// As after a delete, the kind of the last total row becomes the kind of new rows. The mode is set
// here only outside entry; during entry it stays as StateChanged or the check box left it.
void TKitPages::BillLoaded()
{
    TADODataSet& totals = m_form.DataSetTotal;
    const bool kit = totals.Active() && !totals.IsEmpty();
    if (kit) {
        TDataSet view;
        view.Clone(totals);
        view.Last();
        m_newRowsKits = markOf(view, "WholeMark") == 1;
    }
    DataSetDetailTJ.EmptyDataSet();
    fillKitList();
    if (!m_form.entering()) SetEntryMode(kit);
}

// Changing the way of entry throws away what was entered: total rows, goods lines and detail rows
// are all deleted. m_busy is up meanwhile, so totalRowDeleting does not look for goods lines and
// recalculate the order for each total row.
void TKitPages::WholeInClicked(bool checked)
{
    if (m_form.GetFormState() != FormStates::Append) return;
    TADODataSet& totals = m_form.DataSetTotal;
    TADODataSet& lines = m_form.datasetDetail;
    guarded(m_busy, [&] {
        for (TDataSet* ds : {static_cast<TDataSet*>(&totals), static_cast<TDataSet*>(&lines), static_cast<TDataSet*>(&DataSetDetailTJ)}) {
            if (!ds->Active()) continue;
            if (editing(*ds)) ds->Cancel();
            while (!ds->IsEmpty()) {
                ds->First();
                ds->Delete();
            }
        }
    });
    // The row appended below takes its kind from this flag in totalRowInserted, so kit entry
    // begins with a single-product row that the user can turn into a kit.
    m_newRowsKits = false;
    SetEntryMode(checked);
    if (checked && totals.Active()) {
        totals.Append();
        totals.Post();
    }
    m_form.CalcOrderTotals();
}

// RowMark identifies the row and RowNo is its place in the list. If the clone shows rows marked 1,
// 2 and 5, the new row gets RowMark 6 and RowNo 4. Counting on a clone leaves the row being
// inserted alone.
void TKitPages::totalRowInserted()
{
    TADODataSet& totals = m_form.DataSetTotal;
    int highest = 0, rows = 0;
    {
        TDataSet view;
        view.Clone(totals);
        for (view.First(); !view.Eof(); view.Next(), ++rows) highest = std::max(highest, markOf(view));
    }
    // Without the flag, writing WholeMark would run totalFieldChanged, which treats it as the user
    // switching the row's kind and clears the row.
    guarded(m_busy, [&] {
        totals.FieldByName(field("RowMark")).SetValue(Variant(highest + 1));
        totals.FieldByName(field("RowNo")).SetValue(Variant(rows + 1));
        totals.FieldByName(field("WholeMark")).SetValue(Variant(m_newRowsKits ? 1 : 0));
        for (const char* name : {"Num", "Price", "TxSum", "UnTxSum", "Tax", "Taxrate"})
            totals.FieldByName(field(name)).SetValue(Variant(Currency()));
    });
    // Called once WholeMark is set, so the rate column and the kit lists follow the new row's
    // kind.
    totalRowScrolled();
}

// Removes the row's goods lines along with it and closes the gaps in their numbering. Under m_busy
// it does nothing; WholeInClicked, for one, clears the goods lines itself.
void TKitPages::totalRowDeleting()
{
    if (m_busy) return;
    guarded(m_busy, [&] {
        deleteLinesOf(markOf(m_form.DataSetTotal));
        renumberLines();
    });
    m_form.CalcOrderTotals();
}

// Keeps both kit lists on the kit under the cursor, or on no entry for a single product. The flag
// is tested and raised because setCurrentIndex fires the same signal as a user's choice and would
// make kitChosen reload the page.
void TKitPages::totalRowScrolled()
{
    lockKitRate();
    if (m_listBusy) return;
    const int mark = totalRowIsKit() ? markOf(m_form.DataSetTotal) : 0;
    guarded(m_listBusy, [&] {
        for (QComboBox* list : {m_kitList, m_browseKitList}) list->setCurrentIndex(mark ? list->findData(mark) : -1);
    });
}

void TKitPages::lockKitRate()
{
    // A kit's rate is its components'.
    if (TColumn* rate = m_totalGrid->Columns().FindColumnByField(field("Taxrate"))) rate->SetReadOnly(totalRowIsKit());
}

// Handles what the user types; writes made under m_busy return at once. Switching WholeMark
// empties the row. On a kit row a new product or quantity makes its goods lines anew, while a
// changed price or amount leaves them alone. On a single product any of the linked fields is
// copied to its goods line. The returns inside the lambda leave just the lambda, so
// CalcOrderTotals follows in each case.
void TKitPages::totalFieldChanged(TField& changed)
{
    if (m_busy || !m_form.entering()) return;
    TADODataSet& totals = m_form.DataSetTotal;
    const QString name = changed.FieldName();
    const int mark = markOf(totals);
    guarded(m_busy, [&] {
        if (name.compare(u"WholeMark", Qt::CaseInsensitive) == 0) {
            // Another kind of row starts empty, its goods lines gone.
            SetFieldValueForced(totals, "PrdWithinNo", Variant(QString()));
            for (const char* f : {"Num", "Price", "TxSum", "UnTxSum", "Tax", "Taxrate"}) SetFieldValueForced(totals, f, Variant(Currency()));
            SetFieldValueForced(totals, "Memo", Variant(QString()));
            deleteLinesOf(mark);
            renumberLines();
            // The cursor has not moved, so no scroll event would bring the rate column's lock in
            // line with the new kind.
            lockKitRate();
            TDataSet view;
            view.Clone(totals);
            view.Last();
            // Rows to come follow the last row, so switching a row further up does not affect
            // them.
            if (markOf(view) == mark) m_newRowsKits = totalRowIsKit();
            return;
        }
        const bool productChanged = name.compare(u"PrdWithinNo", Qt::CaseInsensitive) == 0;
        // Choosing a product before a quantity means one piece. As m_busy silences the handler for
        // this write, the calculator is called by hand to bring the amount in line. For a kit, the
        // quantity also lets ExpandKit make its lines.
        if (productChanged && amountOf(totals, "Num") == Currency()) {
            SetFieldValueForced(totals, "Num", Variant(Currency::fromInt(1)));
            if (m_totalCalc) m_totalCalc->CalcField(totals.FieldByName(field("Num")));
        }
        if (totalRowIsKit()) {
            if (productChanged) {
                // A kit sells at its own price.
                auto price = bills::openRows(m_form.DataModule()->DBConn,
                                             QStringLiteral("SELECT WholePrdPrc FROM TAF078 WHERE WholePrdNo = :Kit"),
                                             {{QStringLiteral("Kit"), Variant(textOf(totals, "PrdWithinNo"))}});
                // A kit that TAF078 does not have, or has without a price, gets the price 0.
                SetFieldValueForced(totals, "Price", Variant(price->IsEmpty() || price->Fields(0).IsNull() ? Currency() : price->Fields(0).AsCurrency()));
            }
            if (productChanged || name.compare(u"Num", Qt::CaseInsensitive) == 0) {
                // ExpandKit sets these again from the new lines. Clearing them first keeps the
                // former kit's figures from staying when there are no lines to make or no rate
                // comes out of them.
                for (const char* f : {"UnTxSum", "Tax", "Taxrate"}) SetFieldValueForced(totals, f, Variant(Currency()));
                ExpandKit(mark);
            }
            return;
        }
        if (mark) copyTotalRowToLine(mark);
    });
    m_form.CalcOrderTotals();
}

// Reads the kit's standard components in their own order. The outer join keeps a component that
// has no entry for the master's company; it then comes without units and rate. An empty kit number
// or a missing data module gives an empty list.
std::vector<KitComponent> TKitPages::components(const QString& kit) const
{
    std::vector<KitComponent> out;
    if (kit.isEmpty() || !m_form.DataModule()) return out;
    auto rows = bills::openRows(m_form.DataModule()->DBConn,
                                QStringLiteral("SELECT L.PrdWithinNo, L.Num, L.PrdConsultPrc, V.Taxrate, V.MainMeasUnitNo, V.AssistMeasUnitNo "
                                               "FROM TAF079 L LEFT OUTER JOIN VAF068_2 V ON V.PrdWithinNo = L.PrdWithinNo AND V.ComNo = :ComNo "
                                               "WHERE L.WholePrdNo = :Kit ORDER BY L.RowNo"),
                                {{QStringLiteral("ComNo"), Variant(textOf(m_form.datasetMaster, "ComNo"))},
                                 {QStringLiteral("Kit"), Variant(kit)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        KitComponent c;
        c.product = textOf(*rows, "PrdWithinNo");
        c.num = amountOf(*rows, "Num");
        c.price = amountOf(*rows, "PrdConsultPrc");
        // A null rate is not assigned, so the component keeps its default; amountOf would have
        // turned it into a 0.
        if (const TField& rate = rows->FieldByName(field("Taxrate")); !rate.IsNull()) c.taxRate = rate.AsCurrency();
        c.unit = textOf(*rows, "MainMeasUnitNo");
        c.assistUnit = textOf(*rows, "AssistMeasUnitNo");
        out.push_back(c);
    }
    return out;
}

void TKitPages::deleteLinesOf(int rowMark)
{
    // Lines of no total row do not belong in a kit order either.
    deleteLinesWhere([rowMark](const TDataSet& line) {
        const int owner = markOf(line, "WholeRowMark");
        return owner == rowMark || owner == 0;
    });
}

void TKitPages::deleteLinesWhere(const std::function<bool(const TDataSet&)>& doomed)
{
    // Chosen on a copy first: the lines' scroll handlers may move the cursor.
    TADODataSet& lines = m_form.datasetDetail;
    if (!lines.Active()) return;
    if (editing(lines)) lines.Post();
    // Lines are found again by RowMark, so the marks must be unique; nextLineMark provides for
    // that. The block closes the clone before the first delete.
    std::vector<int> marks;
    {
        TDataSet view;
        view.Clone(lines);
        for (view.First(); !view.Eof(); view.Next())
            if (doomed(view)) marks.push_back(markOf(view));
    }
    for (int mark : marks)
        if (lines.Locate(field("RowMark"), Variant(mark))) lines.Delete();
}

// Units and rate are returned as Variants so that null can mean "not known for this company".
// detailFieldChanged keeps the row's old values in that case, while copyTotalRowToLine writes the
// units as they come.
KitProduct TKitPages::productOf(const QString& product) const
{
    KitProduct out;
    if (!m_form.DataModule() || product.isEmpty()) return out;
    auto rows = bills::openRows(m_form.DataModule()->DBConn,
                                QStringLiteral("SELECT MainMeasUnitNo, AssistMeasUnitNo, Taxrate FROM VAF068_2 WHERE ComNo = :ComNo AND PrdWithinNo = :Prd"),
                                {{QStringLiteral("ComNo"), Variant(textOf(m_form.datasetMaster, "ComNo"))}, {QStringLiteral("Prd"), Variant(product)}});
    if (rows->IsEmpty()) return out;
    out.unit = rows->FieldByName(field("MainMeasUnitNo")).Value();
    out.assistUnit = rows->FieldByName(field("AssistMeasUnitNo")).Value();
    out.taxRate = rows->FieldByName(field("Taxrate")).Value();
    return out;
}

// Numbers the lines from 1 in dataset order and writes only those that differ: after row 2 of four
// is deleted, 1, 3, 4 become 1, 2, 3. The cursor ends on the first line, so a caller that needs a
// certain line must locate it again.
void TKitPages::renumberLines()
{
    TADODataSet& lines = m_form.datasetDetail;
    if (!lines.Active()) return;
    if (editing(lines)) lines.Post();
    int row = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (markOf(lines, "RowNo") != ++row) {
            SetFieldValueForced(lines, "RowNo", Variant(row));
            lines.Post();
        }
    }
    if (!lines.IsEmpty()) lines.First();
}

// Works on the total row under the cursor, which must be the one with this rowMark. The old lines
// go before product and quantity are looked at, so clearing either one leaves the kit without
// lines.
void TKitPages::ExpandKit(int rowMark)
{
    TADODataSet& totals = m_form.DataSetTotal;
    TADODataSet& lines = m_form.datasetDetail;
    deleteLinesOf(rowMark);
    const Currency kits = amountOf(totals, "Num");
    const QString kit = textOf(totals, "PrdWithinNo");
    if (!kit.isEmpty() && kits != Currency()) {
        // Inside the class the plain name finds this method; the full name reaches the free
        // function that works out the lines.
        const std::vector<KitLine> made = ::orvia::modules::sales::ExpandKit(kits, components(kit));
        for (const KitLine& l : made) {
            // Taken before Append because nextLineMark posts a pending row. Each line is posted at
            // the end of its round, so the next round sees its mark and gives a higher one.
            const int mark = nextLineMark();
            lines.Append();
            for (const auto& [name, value] :
                 {std::pair{"RowMark", Variant(mark)}, {"WholeRowMark", Variant(rowMark)}, {"PrdWithinNo", Variant(l.product)},
                  {"MainMeasUnitNo", Variant(l.unit)}, {"AssistMeasUnitNo", Variant(l.assistUnit)}, {"MainNum", Variant(l.num)},
                  {"Price", Variant(l.price)}, {"Taxrate", Variant(l.taxRate)}, {"TxSum", Variant(l.txSum)},
                  {"UnTxSum", Variant(l.unTxSum)}, {"Tax", Variant(l.tax)}})
                SetFieldValueForced(lines, name, value);
            lines.Post();
        }
        if (totalRowIsKit()) {
            const KitAmounts sums = SumKitLines(made);
            // The kit row shows the sum of its lines. Its rate is replaced only if SumKitLines
            // yields one. The total row is not posted here, since the user may still be editing it
            // when totalFieldChanged calls.
            SetFieldValueForced(totals, "UnTxSum", Variant(sums.unTxSum));
            SetFieldValueForced(totals, "Tax", Variant(sums.tax));
            SetFieldValueForced(totals, "TxSum", Variant(sums.txSum));
            if (sums.taxRate) SetFieldValueForced(totals, "Taxrate", Variant(*sums.taxRate));
        }
    }
    renumberLines();
    m_form.CalcOrderTotals();
}

void TKitPages::copyTotalRowToLine(int rowMark)
{
    // A single product owns one goods line, always of its quantity, price, amount and rate.
    TADODataSet& totals = m_form.DataSetTotal;
    TADODataSet& lines = m_form.datasetDetail;
    if (editing(lines)) lines.Post();
    deleteLinesWhere([](const TDataSet& line) { return markOf(line, "WholeRowMark") == 0; });
    TDataSet view;
    view.Clone(lines);
    int lineMark = 0;
    for (view.First(); !view.Eof() && !lineMark; view.Next())
        if (markOf(view, "WholeRowMark") == rowMark) lineMark = markOf(view);
    // A lineMark of 0 means that the row owns no line yet. The search runs on a clone, and the
    // real cursor moves only once the line is known.
    const bool found = lineMark && lines.Locate(field("RowMark"), Variant(lineMark));
    if (!found) {
        const int mark = nextLineMark();
        lines.Append();
        SetFieldValueForced(lines, "RowMark", Variant(mark));
        SetFieldValueForced(lines, "WholeRowMark", Variant(rowMark));
    } else {
        lines.Edit();
    }
    const QString product = textOf(totals, "PrdWithinNo");
    // Units are looked up only when the product differs, so a change of quantity or price costs no
    // query.
    if (textOf(lines, "PrdWithinNo") != product) {
        SetFieldValueForced(lines, "PrdWithinNo", Variant(product));
        const KitProduct units = productOf(product);
        SetFieldValueForced(lines, "MainMeasUnitNo", units.unit);
        SetFieldValueForced(lines, "AssistMeasUnitNo", units.assistUnit);
    }
    SetFieldValueForced(lines, "MainNum", Variant(amountOf(totals, "Num")));
    SetFieldValueForced(lines, "Price", Variant(amountOf(totals, "Price")));
    SetFieldValueForced(lines, "Taxrate", Variant(amountOf(totals, "Taxrate")));
    SetFieldValueForced(lines, "TxSum", Variant(amountOf(totals, "TxSum")));
    lines.Post();
    renumberLines();
}

void TKitPages::fillKitList()
{
    TADODataSet& totals = m_form.DataSetTotal;
    // Clearing a combo box and adding its first item both change its current index. The flag keeps
    // kitChosen from taking that for a choice by the user.
    guarded(m_listBusy, [&] {
        for (QComboBox* list : {m_kitList, m_browseKitList}) list->clear();
        if (!totals.Active()) return;
        TDataSet view;
        view.Clone(totals);
        for (view.First(); !view.Eof(); view.Next()) {
            // Single products, rows without a product and quantities that round to zero are left
            // out; 0.004, for one, counts as 0.00.
            if (markOf(view, "WholeMark") != 1 || textOf(view, "PrdWithinNo").isEmpty() ||
                RoundToCent(amountOf(view, "Num")) == Currency())
                continue;
            QString name = textOf(view, "PrdWithinNo");
            if (m_form.DataModule()) {
                auto kit = bills::openRows(m_form.DataModule()->DBConn,
                                           QStringLiteral("SELECT WholePrdName FROM TAF078 WHERE WholePrdNo = :Kit"),
                                           {{QStringLiteral("Kit"), Variant(name)}});
                if (!kit->IsEmpty()) name = kit->Fields(0).AsString().trimmed();
            }
            const int mark = markOf(view);
            // The RowMark is kept as the item's data, which is what findData and kitChosen use.
            // RowNo 3 with mark 7 reads as "(3)", the name, a tab and 7.
            for (QComboBox* list : {m_kitList, m_browseKitList})
                list->addItem(QStringLiteral("(%1)%2\t%3").arg(markOf(view, "RowNo")).arg(name).arg(mark), mark);
        }
        const int current = totalRowIsKit() ? markOf(totals) : 0;
        for (QComboBox* list : {m_kitList, m_browseKitList}) list->setCurrentIndex(current ? list->findData(current) : -1);
    });
}

// Shows one kit as page rows: KitPage combines the kit's quantity, its standard components and the
// goods lines the total row owns now. The page is emptied and m_shownKit reset before the checks,
// so an unusable kit leaves nothing that could be written back. Locate moves the total dataset's
// cursor to the kit.
void TKitPages::LoadKitDetail(int rowMark)
{
    TADODataSet& totals = m_form.DataSetTotal;
    guarded(m_busy, [&] { DataSetDetailTJ.EmptyDataSet(); });
    for (QLineEdit* e : {m_kitNum, m_kitPrice, m_kitSum, m_browseNum, m_browsePrice, m_browseSum}) e->clear();
    m_shownKit = 0;
    if (rowMark <= 0 || !totals.Active() || !totals.Locate(field("RowMark"), Variant(rowMark)) || !currentKitUsable()) {
        CalcKitDetailFooter();
        return;
    }
    // Set before the rows are added, because each Post runs CalcKitDetailFooter, which finds the
    // kit's quantity and amount through this mark.
    m_shownKit = rowMark;
    const Currency kits = amountOf(totals, "Num");
    for (const auto& [edits, value] : {std::pair{std::pair{m_kitNum, m_browseNum}, kits},
                                       {{m_kitPrice, m_browsePrice}, amountOf(totals, "Price")},
                                       {{m_kitSum, m_browseSum}, amountOf(totals, "TxSum")}}) {
        edits.first->setText(money(value));
        edits.second->setText(money(value));
    }
    std::vector<KitLine> source;
    {
        TADODataSet& lines = m_form.datasetDetail;
        if (editing(lines)) lines.Post();
        TDataSet view;
        view.Clone(lines);
        for (view.First(); !view.Eof(); view.Next())
            if (markOf(view, "WholeRowMark") == rowMark) source.push_back(lineOf(view));
    }
    std::vector<KitComponent> parts = components(textOf(totals, "PrdWithinNo"));
    // The page shows the components' rates as the company has them, none replaced.
    const std::vector<KitPageRow> rows = KitPage(kits, parts, source);
    guarded(m_busy, [&] {
        for (const KitPageRow& r : rows) {
            DataSetDetailTJ.Append();
            // A product without a standard quantity gets 0. The footer reads 0 the same way and
            // then uses the actual quantity.
            const Variant standard = r.standardNum ? Variant(r.standardNum->toDouble()) : Variant(0.0);
            for (const auto& [name, value] :
                 {std::pair{"RowNo", Variant(r.rowNo)}, {"RowMark", Variant(r.rowMark)}, {"PrdWithinNo", Variant(r.product)},
                  {"MainMeasUnitNo", Variant(r.unit)}, {"StandardNum", standard}, {"DiffNum", Variant(r.diffNum.toDouble())},
                  {"MainNum", Variant(r.mainNum.toDouble())}, {"Price", Variant(r.price)}, {"TxSum", Variant(r.txSum)},
                  {"UnTxSum", Variant(r.unTxSum)}, {"Tax", Variant(r.tax)}, {"Taxrate", Variant(r.taxRate.toDouble())},
                  {"StopUseMark", Variant(r.stopped)}, {"WholeMark", Variant(r.standard)}})
                SetFieldValueForced(DataSetDetailTJ, name, value);
            DataSetDetailTJ.Post();
        }
        if (!DataSetDetailTJ.IsEmpty()) DataSetDetailTJ.First();
    });
    CalcKitDetailFooter();
}

void TKitPages::ApplyKitDetail(int rowMark)
{
    if (rowMark <= 0) return;
    TADODataSet& totals = m_form.DataSetTotal;
    TADODataSet& lines = m_form.datasetDetail;
    if (editing(DataSetDetailTJ)) DataSetDetailTJ.Post();
    std::vector<KitPageRow> rows;
    for (DataSetDetailTJ.First(); !DataSetDetailTJ.Eof(); DataSetDetailTJ.Next()) {
        // A page row reads as the goods line it stands for.
        const KitLine line = lineOf(DataSetDetailTJ);
        KitPageRow r;
        r.rowNo = markOf(DataSetDetailTJ, "RowNo");
        r.product = line.product;
        r.unit = line.unit;
        TakeLine(r, line);
        r.standard = DataSetDetailTJ.FieldByName(field("WholeMark")).AsBoolean();
        rows.push_back(r);
    }
    const std::vector<KitLine> kept = KitPageLines(rows);
    guarded(m_busy, [&] {
        // The marks of goods lines that stay. A page row with mark 0 has no line yet and cannot
        // protect one from the delete below.
        std::set<int> marks;
        for (const KitLine& l : kept)
            if (l.rowMark > 0) marks.insert(l.rowMark);
        deleteLinesWhere([rowMark, &marks](const TDataSet& line) {
            const int owner = markOf(line, "WholeRowMark");
            return owner == 0 || (owner == rowMark && !marks.contains(markOf(line)));
        });
        Currency unTxSum, tax, txSum;
        for (const KitLine& l : kept) {
            // A marked row whose line can no longer be found is appended under its old mark; only
            // rows without a mark get a new one.
            if (l.rowMark > 0 && lines.Locate(field("RowMark"), Variant(l.rowMark))) lines.Edit();
            else {
                const int mark = l.rowMark > 0 ? l.rowMark : nextLineMark();
                lines.Append();
                SetFieldValueForced(lines, "RowMark", Variant(mark));
            }
            for (const auto& [name, value] :
                 {std::pair{"PrdWithinNo", Variant(l.product)}, {"MainMeasUnitNo", Variant(l.unit)}, {"MainNum", Variant(l.num)},
                  {"Taxrate", Variant(l.taxRate)}, {"Price", Variant(l.price)}, {"StopUseMark", Variant(l.stopped)},
                  {"TxSum", Variant(l.txSum)}, {"UnTxSum", Variant(l.unTxSum)}, {"Tax", Variant(l.tax)},
                  {"WholeRowMark", Variant(rowMark)}})
                SetFieldValueForced(lines, name, value);
            lines.Post();
            unTxSum += l.unTxSum;
            tax += l.tax;
            txSum += l.txSum;
        }
        renumberLines();
        if (totals.Locate(field("RowMark"), Variant(rowMark)) && totalRowIsKit()) {
            SetFieldValueForced(totals, "UnTxSum", Variant(unTxSum));
            SetFieldValueForced(totals, "Tax", Variant(tax));
            SetFieldValueForced(totals, "TxSum", Variant(txSum));
            // The kit's rate is the share of tax in its net amount: 13.00 on 100.00 gives 0.13.
            // With a net amount of zero the division is skipped and the old rate stays.
            if (unTxSum != Currency()) SetFieldValueForced(totals, "Taxrate", Variant(tax / unTxSum));
            totals.Post();
        }
    });
    // Reloading gives rows added on the page the RowMark of their new goods line. Without it, the
    // next write-back would append them a second time.
    LoadKitDetail(rowMark);
    m_form.CalcOrderTotals();
}

// Does nothing unless a kit is shown, has rows and may be changed. The kit is located again
// because the total cursor may have moved since the page was loaded, and ApplyKitDetail is skipped
// if the row is gone or has lost its product or quantity.
void TKitPages::WriteBackShownKit()
{
    if (!m_form.entering() || DataSetDetailTJ.IsEmpty() || !m_shownKit || !kitsChangeable()) return;
    TADODataSet& totals = m_form.DataSetTotal;
    if (!totals.Locate(field("RowMark"), Variant(m_shownKit)) || !currentKitUsable()) return;
    ApplyKitDetail(m_shownKit);
}

// Keeps the quantities of a page row in step and fills in what a product brings. Writes made in
// here do not come back, as m_busy is up. Price, amount and rate need no branch of their own and
// go straight to the footer.
void TKitPages::detailFieldChanged(TField& changed)
{
    if (m_busy || !m_form.entering()) return;
    const QString name = changed.FieldName();
    guarded(m_busy, [&] {
        TDataSet& ds = DataSetDetailTJ;
        const double standard = ds.FieldByName(field("StandardNum")).IsNull() ? 0 : ds.FieldByName(field("StandardNum")).AsFloat();
        if (name == u"DiffNum") {
            TField& num = ds.FieldByName(field("MainNum"));
            // With a standard of 10, a difference of -2 gives an actual quantity of 8; typing 12
            // as the actual quantity gives a difference of 2 in the next branch. The calculator is
            // called by hand because this write is made by code.
            num.SetValue(Variant(standard + changed.AsFloat()));
            if (m_detailCalc) m_detailCalc->CalcField(num);
        } else if (name == u"MainNum") {
            ds.FieldByName(field("DiffNum")).SetValue(Variant(changed.AsFloat() - standard));
        } else if (name == u"PrdWithinNo" && changed.AsString().trimmed().isEmpty()) {
            // A blank product is stored as null, so blanks do not pass for a product number.
            changed.SetValue(Variant());
        } else if (name == u"PrdWithinNo" && m_form.DataModule()) {
            // A product added to the kit brings its unit and the company's rate.
            const KitProduct product = productOf(changed.AsString().trimmed());
            if (!product.unit.isNull()) SetFieldValueForced(ds, "MainMeasUnitNo", product.unit);
            if (!product.taxRate.isNull()) SetFieldValueForced(ds, "Taxrate", product.taxRate);
            m_detailTax->Recalculate();
        }
    });
    CalcKitDetailFooter();
}

// Adds up the page's rows through a clone, so the grid's cursor stays put. m_footerBusy stops a
// second run from starting inside the first and lets TakeReferencePrices hold the footer back. On
// the way the total cursor is moved to the shown kit.
void TKitPages::CalcKitDetailFooter()
{
    if (m_footerBusy || !m_form.DataSetTotal.Active()) return;
    guarded(m_footerBusy, [&] {
        Currency kits = m_shownKit && m_form.DataSetTotal.Locate(field("RowMark"), Variant(m_shownKit))
                            ? amountOf(m_form.DataSetTotal, "Num")
                            : Currency();
        // Stands in for a missing kit or quantity, so the division below never meets a zero.
        if (kits == Currency()) kits = Currency::fromInt(1);
        Currency reference, txSum, unTxSum, tax;
        TDataSet view;
        view.Clone(DataSetDetailTJ);
        for (view.First(); !view.Eof(); view.Next()) {
            const TField& price = view.FieldByName(field("Price"));
            if (!price.IsNull()) {
                const TField& standard = view.FieldByName(field("StandardNum"));
                // The footer under the price is the reference price of one kit, not the sum of the
                // column. For 2 kits, a component with standard quantity 4 at 5.00 and an added
                // product of 2 at 3.00 give 10.00 + 3.00 = 13.00. The standard quantity is used
                // where there is one, so a changed actual quantity does not alter the reference.
                const Currency num = standard.IsNull() || standard.AsFloat() == 0 ? amountOf(view, "MainNum") : amountOf(view, "StandardNum");
                reference += price.AsCurrency() * num / kits;
            }
            txSum += amountOf(view, "TxSum");
            unTxSum += amountOf(view, "UnTxSum");
            tax += amountOf(view, "Tax");
        }
        m_footers = {{field("PrdWithinNo"), QStringLiteral("合计：")},
                     {field("Price"), money(reference)},
                     {field("TxSum"), money(txSum)},
                     {field("UnTxSum"), money(unTxSum)},
                     {field("Tax"), money(tax)}};
        TDBGridColumns& cols = m_detailGrid->Columns();
        for (int i = 0; i < cols.Count(); ++i)
            if (m_footers.contains(cols[i].FieldName())) cols[i].SetFooter({fvtStaticText, m_footers.value(cols[i].FieldName()), {}});
        // Relies on the Locate above having put the cursor on the shown kit. A kit amount of
        // 100.00 with components of 95.50 leaves a margin of 4.50.
        const Currency kitSum = m_shownKit ? amountOf(m_form.DataSetTotal, "TxSum") : Currency();
        m_margin->setText(m_shownKit ? money(kitSum - txSum) : QString());
    });
}

// Overwrites the price of each row on the page, typed ones included, with SaleAPrc from TAF068; a
// product without one gets 0. The goods lines do not change until the page is written back.
void TKitPages::TakeReferencePrices()
{
    if (!m_form.entering() || !m_form.DataModule()) return;
    // Each Post would otherwise work out the footer again; it is done once after the loop.
    guarded(m_footerBusy, [&] {
        TDataSet& ds = DataSetDetailTJ;
        if (editing(ds)) ds.Post();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            auto price = bills::openRows(m_form.DataModule()->DBConn, QStringLiteral("SELECT SaleAPrc FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                         {{QStringLiteral("Prd"), Variant(textOf(ds, "PrdWithinNo"))}});
            ds.Edit();
            TField& p = ds.FieldByName(field("Price"));
            p.SetValue(Variant(price->IsEmpty() || price->Fields(0).IsNull() ? Currency() : price->Fields(0).AsCurrency()));
            if (m_detailCalc) m_detailCalc->CalcField(p);
            ds.Post();
        }
        if (!ds.IsEmpty()) ds.First();
    });
    CalcKitDetailFooter();
}

// Leaving the detail page saves the kit and entering it loads the current one, so the goods lines
// are up to date whenever another page is in front. Coming to the total page recalculates the
// order.
void TKitPages::pageChanged(int index)
{
    QTabWidget* pages = m_form.PgCtlDetail();
    if (m_listBusy || !pages) return;
    QWidget* shown = pages->widget(index);
    QWidget* left = std::exchange(m_leftPage, shown);
    if (left == m_detailPage && shown != m_detailPage) {
        // The write-back must come first: it reads the page's rows and m_shownKit, both of which
        // are cleared next.
        WriteBackShownKit();
        guarded(m_busy, [&] { DataSetDetailTJ.EmptyDataSet(); });
        m_shownKit = 0;
    }
    if (shown == m_detailPage) {
        const int mark = totalRowIsKit() ? markOf(m_form.DataSetTotal) : 0;
        fillKitList();
        LoadKitDetail(mark);
    } else if (shown == m_totalPage) {
        m_form.CalcOrderTotals();
    }
}

void TKitPages::browsePageChanged(int index)
{
    QTabWidget* pages = m_form.PageControl1();
    if (m_listBusy || !pages || m_form.entering() || pages->widget(index) != m_browseDetail) return;
    fillKitList();
    // If the current total row is no kit, the first kit of the list is shown, which is why the
    // list is filled beforehand. Mark 0 stands for a bill without kits and leaves the page empty.
    LoadKitDetail(totalRowIsKit() ? markOf(m_form.DataSetTotal) : m_browseKitList->count() ? m_browseKitList->itemData(0).toInt() : 0);
    // Uses m_shownKit and not the mark asked for, so the list shows no entry if the kit could not
    // be loaded.
    guarded(m_listBusy, [&] { m_browseKitList->setCurrentIndex(m_browseKitList->findData(m_shownKit)); });
}

// Serves the input list and the browse list, and sender() tells which one was used. Outside a
// signal the input list is assumed.
void TKitPages::kitChosen(int index)
{
    if (m_listBusy) return;
    auto* list = qobject_cast<QComboBox*>(sender());
    if (!list) list = m_kitList;
    // LoadKitDetail empties the page, so the kit shown so far has to be saved before the next one
    // is loaded.
    WriteBackShownKit();
    const int mark = index >= 0 ? list->itemData(index).toInt() : 0;
    LoadKitDetail(mark);
    // The write-back locates the former kit, and the scroll handler can then move both lists back
    // to it. Setting them again leaves both on the kit that was chosen.
    guarded(m_listBusy, [&] {
        for (QComboBox* l : {m_kitList, m_browseKitList}) l->setCurrentIndex(mark ? l->findData(mark) : -1);
    });
}

// Cleans up the total rows and checks that net amount and tax add up to the gross amount. Rows
// that fail are collected and shown in one message, and the result is then false. A closed total
// dataset passes, as there is nothing to check.
bool TKitPages::CheckBeforePost()
{
    TADODataSet& totals = m_form.DataSetTotal;
    if (!totals.Active()) return true;
    if (editing(totals)) totals.Post();
    QString report;
    guarded(m_busy, [&] {
        // Rows without product or quantity are the page's leftovers.
        totals.First();
        // After a Delete the next row is already under the cursor, so Next is called only when the
        // row stays.
        while (!totals.Eof()) {
            if (textOf(totals, "PrdWithinNo").isEmpty() || amountOf(totals, "Num") == Currency()) totals.Delete();
            else totals.Next();
        }
        for (totals.First(); !totals.Eof(); totals.Next()) {
            const Currency sum = amountOf(totals, "UnTxSum") + amountOf(totals, "Tax");
            // Compared as shown, to two decimals. A sum of 100.004 against 100.00 passes and the
            // gross amount takes over the exact sum, while 100.01 against 100.00 is reported.
            if (money(sum) == money(amountOf(totals, "TxSum"))) {
                if (sum != amountOf(totals, "TxSum")) {
                    SetFieldValueForced(totals, "TxSum", Variant(sum));
                    totals.Post();
                }
                continue;
            }
            QString name = textOf(totals, "PrdWithinNo");
            // A total row holds either a kit or a single product, so the name is looked up in both
            // tables; if neither has it, the number itself is reported.
            auto named = bills::openRows(m_form.DataModule()->DBConn,
                                         QStringLiteral("SELECT WholePrdName FROM TAF078 WHERE WholePrdNo = :No UNION ALL "
                                                        "SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = :No"),
                                         {{QStringLiteral("No"), Variant(name)}});
            if (!named->IsEmpty()) name = named->Fields(0).AsString().trimmed();
            report += QStringLiteral("\n行号：%1    套件：%2").arg(markOf(totals, "RowNo")).arg(name);
        }
    });
    if (report.isEmpty()) return true;
    m_form.MessageBox(m_form.GetMessageParent(), m_form.GetPhrase(8059) + report, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    if (m_form.entering()) m_form.AddStandardClauses();
    return false;
}

} // namespace orvia::modules::sales
