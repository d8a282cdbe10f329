/*
 * Runs a two-tab modal query in which both tabs read the same serial-number rows, seen once from
 * the receipt side and once from the issue side. The constructor builds both pages with one
 * routine, and the first show gives them their connection and opens them with a condition no row
 * meets, so the grids have columns but no rows. A query turns the active page's controls into a
 * WHERE text, wraps the shared SELECT in it, reopens that page's data set and rebuilds its grid
 * columns. Colouring, links and the record count then work from the rows held there. Tab indexes
 * double as page kinds, so the pages must be built in enum order.
 */
#include "modules/inventory-reports/queries/TTBC025_1Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::inventory_reports {

namespace {

// Shared by the row background and the legend square in the footer, so the two cannot drift apart.
const QColor InStockColor(0x87, 0xCE, 0xEB); // sky blue

// One row per serial number; MARK is 1 while the unit's register rows add up to stock.
const QString InnerSql = QStringLiteral(
    "SELECT VBC025_04.*,\n"
    "(CASE WHEN ISNULL(TBC025.ListNo,'') = '' THEN 0 ELSE 1 END) AS MARK,\n"
    "(CASE WHEN InOperationDt IS NULL THEN OutOperationDt ELSE InOperationDt END) AS OperationDt\n"
    "FROM VBC025_04\n"
    "LEFT OUTER JOIN (SELECT ListNo FROM TBC025 GROUP BY ListNo HAVING SUM(OutInMark) > 0) AS TBC025\n"
    "ON VBC025_04.ListNo = TBC025.ListNo");

// The order here is the column order on the receipts tab. Fields the SELECT returns but this list
// lacks stay hidden, yet can still be read by name, as MARK and the bill kinds are.
const char* const ReceiptColumns[] = {"PrdBrdNm", "ClsName", "PrdNm", "ListNm", "DepotAge", "InCAUnitNm", "InOperationDt", "InDepotNm",
                                      "InBlKindName", "InBlNo", "InShiftToBlKindName", "InShiftToBN", "OutOperationDt", "OutCAUnitNm",
                                      "InvNo", "TxPrice", "UnTxPrice", "TxSaleCost", "UnTxSaleCost", "GrossPro", "OutBlKindName",
                                      "OutDepotNm", "OutShiftToBlKindName", "OutShiftToBN", "OutBlNo"};
// The same fields as for receipts, with the issue side moved ahead of the receipt side.
const char* const IssueColumns[] = {"PrdBrdNm", "ClsName", "PrdNm", "ListNm", "DepotAge", "OutCAUnitNm", "InvNo", "TxPrice", "UnTxPrice",
                                    "TxSaleCost", "UnTxSaleCost", "GrossPro", "OutShiftToBlKindName", "OutShiftToBN", "OutOperationDt",
                                    "OutBlKindName", "OutBlNo", "OutDepotNm", "InShiftToBlKindName", "InShiftToBN", "InCAUnitNm",
                                    "InOperationDt", "InDepotNm", "InBlKindName", "InBlNo"};

// The bill-number columns are links to their bill; the kind of each is in its own field.
struct BillLink {
    // Field that is shown and clicked.
    const char* number;
    // Field holding the kind that OpenBill needs along with the number; it is not among the shown
    // columns.
    const char* kind;
};
const BillLink Links[] = {{"InBlNo", "InBlKindNo"}, {"OutBlNo", "OutBlKindNo"}, {"InShiftToBN", "InShiftToBlKindNo"},
                          {"OutShiftToBN", "OutShiftToBlKindNo"}};

// Returns the entry for a link column, or null for an ordinary one, so callers use it both as a
// test and as a lookup. The pointer refers to the constant table and stays valid.
const BillLink* linkOf(const QString& field)
{
    for (const BillLink& l : Links)
        if (field.compare(QLatin1String(l.number), Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

// Matches the typed text anywhere in the value: A12 becomes the quoted pattern %A12%. Callers trim
// the text and skip empty input first, since an empty text would give %%.
QString likePattern(const QString& typed)
{
    return sql::quotedLiteral(u'%' + typed + u'%');
}

// With nothing chosen the box shows the "all" text, and BuildPageCondition adds no condition for
// it.
TvqLookUpComboBox2* lookup(QWidget* parent, const QString& name, const char* dispatch)
{
    auto* box = new TvqLookUpComboBox2(parent);
    box->setObjectName(name);
    box->setDispatchCode(QString::fromLatin1(dispatch));
    box->setDisplayNullText(TvqLookUpComboBox2::AllText);
    return box;
}

QLineEdit* edit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// The validator keeps the number between 0 and 1000000. The box may also stay empty, which
// BuildPageCondition reads as no limit on that side.
QLineEdit* days(QWidget* parent, const QString& name)
{
    QLineEdit* e = edit(parent, name);
    e->setValidator(new QIntValidator(0, 1000000, e));
    e->setMaximumWidth(60);
    return e;
}

// Starts without a date, because an empty date means an open end of the range.
TDateEdit* day(QWidget* parent, const QString& name)
{
    auto* d = new TDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->clearDate();
    return d;
}

} // namespace

// Builds the controls only; the data module is not needed until FormShow.
TTBC025_1Form::TTBC025_1Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTBC025_1Form"));
    setWindowTitle(QStringLiteral("单品存货查询"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    LabelCaption()->setText(windowTitle());
    btnCancel()->setText(QStringLiteral("关闭"));
    SetModalSize({1100, 680});

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    auto* query = new QPushButton(QStringLiteral("查询"), ClientArea());
    query->setObjectName(QStringLiteral("actQuery"));
    auto* exportButton = new QPushButton(QStringLiteral("导出"), ClientArea());
    exportButton->setObjectName(QStringLiteral("actExport"));
    auto* columns = new QPushButton(QStringLiteral("列设置"), ClientArea());
    columns->setObjectName(QStringLiteral("actColumnSetting"));
    tools->addWidget(query);
    tools->addWidget(exportButton);
    tools->addWidget(columns);
    tools->addStretch(1);
    layout->addLayout(tools);
    connect(query, &QPushButton::clicked, this, &TTBC025_1Form::Query);
    connect(exportButton, &QPushButton::clicked, this, &TTBC025_1Form::ExportActiveGrid);
    connect(columns, &QPushButton::clicked, this, &TTBC025_1Form::ShowColumnSettings);

    m_tabs = new QTabWidget(ClientArea());
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_tabs, 1);
    // Receipts is added first so that its tab gets index 0 and Issues gets 1, the values
    // ActivePage and SetActivePage convert without a table.
    buildPage(Receipts);
    buildPage(Issues);
    // Connected after the tabs are added: the first added tab already raises currentChanged, and
    // showRecordCount would then write to m_count before that label exists.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TTBC025_1Form::showRecordCount);

    auto* footer = new QHBoxLayout;
    m_count = new QLabel(ClientArea());
    m_count->setObjectName(QStringLiteral("lblRecordCount"));
    auto* legend = new QLabel(ClientArea());
    legend->setFixedSize(14, 14);
    legend->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(InStockColor.name()));
    footer->addWidget(m_count);
    footer->addStretch(1);
    footer->addWidget(legend);
    footer->addWidget(new QLabel(QStringLiteral("库存商品"), ClientArea()));
    layout->addLayout(footer);
    showRecordCount();
}

// The sources are children of the form and are destroyed after its members, so they outlive the
// data sets the pages own. Detaching them here keeps them from pointing at freed data sets.
TTBC025_1Form::~TTBC025_1Form()
{
    for (Page& p : m_pages) p.source->setDataSet(nullptr);
}

// Builds one tab from the same code for both kinds; the kind decides captions, object names,
// lookup codes and whether there is a stock state box. The page's pointers are filled here, and
// the callbacks below rely on them.
void TTBC025_1Form::buildPage(PageKind kind)
{
    Page& p = m_pages[kind];
    p.kind = kind;
    // Object names differ by this prefix, so the same control can be told apart on the two tabs.
    const QString pre = kind == Receipts ? QStringLiteral("QJH") : QStringLiteral("QXH");
    p.sheet = new QWidget(m_tabs);
    m_tabs->addTab(p.sheet, kind == Receipts ? QStringLiteral("进货") : QStringLiteral("销货"));
    auto* column = new QVBoxLayout(p.sheet);
    auto* conditions = new QGridLayout;
    column->addLayout(conditions);

    QWidget* s = p.sheet;
    p.BlNo = edit(s, pre + QStringLiteral("BlNo"));
    p.PrdwithinNo = lookup(s, pre + QStringLiteral("PrdwithinNo"), "TAF068");
    p.ListNo = edit(s, pre + QStringLiteral("ListNo"));
    p.DepotNo = lookup(s, pre + QStringLiteral("DepotNo"), "TAF062");
    // The partner is a supplier on receipts and a customer on issues, hence two dispatch codes.
    p.CAUnitNo = lookup(s, pre + QStringLiteral("CAUnitNo"), kind == Receipts ? "TAF071_3" : "TAF071_2");
    p.DtFrom = day(s, pre + QStringLiteral("DtFrom"));
    p.DtTo = day(s, pre + QStringLiteral("DtTo"));
    p.BrdNo = lookup(s, pre + QStringLiteral("BrdNo"), "TAF064_3");
    p.ClassTree = new TvqLookUpTreeView(s);
    p.ClassTree->setObjectName(kind == Receipts ? QStringLiteral("JHClassTree") : QStringLiteral("XHClassTree"));
    p.ClassTree->PathField = QStringLiteral("Nopath");
    p.ClassTree->setStyleSheet(QStringLiteral("background-color: rgb(239,239,239);"));
    p.classRows = new TTreeSqlSource(this);
    p.DepotAgeFrom = days(s, pre + QStringLiteral("DepotAgeFrom"));
    p.DepotAgeTo = days(s, pre + QStringLiteral("DepotAgeTo"));

    const auto range = [s](QWidget* from, QWidget* to, const QString& unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("至"), s));
        row->addWidget(to);
        if (!unit.isEmpty()) row->addWidget(new QLabel(unit, s));
        return row;
    };
    int r = 0, c = 0;
    // Fills the grid left to right, three caption and control pairs to a row, each pair taking
    // columns 2c and 2c+1. The fourth call, the depot, therefore starts row 1 at column 0. A range
    // passes null as its control and hands over a layout instead.
    const auto place = [&](const QString& caption, QWidget* control, QLayout* controls = nullptr) {
        conditions->addWidget(new QLabel(caption, s), r, c * 2, Qt::AlignRight);
        if (control) conditions->addWidget(control, r, c * 2 + 1);
        else conditions->addLayout(controls, r, c * 2 + 1);
        if (++c == 3) c = 0, ++r;
    };
    place(QStringLiteral("单据号码:"), p.BlNo);
    place(QStringLiteral("商品:"), p.PrdwithinNo);
    place(QStringLiteral("序列号:"), p.ListNo);
    place(QStringLiteral("仓库:"), p.DepotNo);
    place(kind == Receipts ? QStringLiteral("供应商:") : QStringLiteral("客户:"), p.CAUnitNo);
    place(kind == Receipts ? QStringLiteral("入库日期:") : QStringLiteral("出库日期:"), nullptr, range(p.DtFrom, p.DtTo, {}));
    place(QStringLiteral("品牌:"), p.BrdNo);
    place(QStringLiteral("类别:"), p.ClassTree);
    place(QStringLiteral("库龄区间:"), nullptr, range(p.DepotAgeFrom, p.DepotAgeTo, QStringLiteral("天")));
    // On the issues tab KCState stays null, so code that reads it has to test the pointer first.
    if (kind == Receipts) {
        p.KCState = new QComboBox(s);
        p.KCState->setObjectName(QStringLiteral("QKCState"));
        p.KCState->addItems({QStringLiteral("全部"), QStringLiteral("有库存"), QStringLiteral("无库存")});
        place(QStringLiteral("库存状态:"), p.KCState);
    }

    p.data = std::make_unique<TADODataSet>();
    p.source = new TDataSource(this);
    p.source->setDataSet(p.data.get());
    p.grid = new TDBGrid(s);
    p.grid->setObjectName(kind == Receipts ? QStringLiteral("JHGrid") : QStringLiteral("XHGrid"));
    p.grid->SetReadOnly(true);
    p.grid->SetDataSource(p.source);
    // Without mouse tracking the view raises entered only while a button is pressed, and the link
    // cursor below would not follow the mouse.
    p.grid->setMouseTracking(true);
    p.grid->viewport()->installEventFilter(this);
    p.fitter = new TGridColumnAutoFit(p.grid);
    p.fitter->setParent(this);
    column->addWidget(p.grid, 1);

    // Runs for each cell as it is painted. The stock colour covers the whole row because it
    // depends on the row alone, while the link style depends on the column. Negative rows carry no
    // data and are left as they are.
    p.grid->OnGetCellParams = [this, kind](TCellParams& cell) {
        if (cell.row < 0) return;
        if (InStock(kind, cell.row)) cell.background = InStockColor;
        if (cell.column && linkOf(cell.column->FieldName())) {
            cell.textColor = Qt::blue;
            cell.font.setUnderline(true);
        }
    };
    // The bill is read from the data set's current record, so the clicked row must be the current
    // one by the time this runs.
    p.grid->OnCellClick = [this, kind](TColumn& col) { openLinkedBill(m_pages[kind], col.FieldName()); };
    // Over a link that holds a bill number the cursor is a hand.
    connect(p.grid, &QAbstractItemView::entered, this, [this, kind](const QModelIndex& index) {
        Page& pg = m_pages[kind];
        // The model gives the column at the view's index, which yields the field name needed for
        // the link test.
        auto* model = qobject_cast<TDataSetGridModel*>(pg.grid->model());
        const TColumn* col = model ? model->column(index.column()) : nullptr;
        bool link = false;
        if (col && linkOf(col->FieldName()) && pg.data->Active() && !pg.data->IsEmpty())
            if (TField* f = pg.data->FindField(col->FieldName()); f && index.row() >= 0)
                link = !pg.data->ValueAt(index.row(), f->Index()).isNull();
        // Set on every cell entered, so the arrow comes back when the mouse moves from a link to
        // an ordinary or empty cell.
        pg.grid->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
}

// Prepares the pages once, at the first show that has a data module. Without one m_prepared stays
// false, so a later show can still do it.
void TTBC025_1Form::FormShow()
{
    TvqDialog::FormShow();
    ApplyDialogSize();
    if (m_prepared || !DataModule()) return;
    m_prepared = true;
    // Both tabs open empty; nothing is read until the user queries.
    for (Page& p : m_pages) {
        // The connection has to be set before OpenPageData opens the data set at the end of this
        // loop.
        p.data->SetConnection(&DataModule()->DBConn);
        p.classRows->Connection = &DataModule()->DBConn;
        SetLookupTreeSQL(*p.ClassTree, *p.classRows,
                         QStringLiteral("select ClsNo as id,ClsName as name,ParentClsNo as pid ,NoPath,ListSn from TAF067 Order by NoPath"));
        // 1=2 matches no row, but the result still carries its fields, from which the grid gets
        // its captions and columns.
        OpenPageData(p.kind, QStringLiteral("1=2"));
    }
}

TTBC025_1Form::PageKind TTBC025_1Form::ActivePage() const
{
    // An index other than that of Issues, such as -1 for no tab, counts as Receipts.
    return m_tabs->currentIndex() == Issues ? Issues : Receipts;
}

void TTBC025_1Form::SetActivePage(PageKind kind)
{
    m_tabs->setCurrentIndex(kind);
}

// Turns the page's controls into the text after WHERE, naming columns of the wrapped query Q.
// Empty controls add nothing. A bill number returns at once, so neither the other controls nor the
// bill kind restriction at the end apply to it.
QString TTBC025_1Form::BuildPageCondition(PageKind kind)
{
    Page& p = m_pages[kind];
    const bool in = kind == Receipts;
    // A bill number finds its bill's units whatever else is chosen.
    if (const QString no = p.BlNo->text().trimmed(); !no.isEmpty())
        return (in ? QStringLiteral("InShiftToBN like ") : QStringLiteral("OutShiftToBN like ")) + likePattern(no);

    // An always-true start lets each part below begin with AND, whichever of them comes first.
    QString w = QStringLiteral("1=1");
    // Picks the column of the tab's own side: the depot condition becomes InDepotNo on receipts
    // and OutDepotNo on issues.
    const QString side = in ? QStringLiteral("In") : QStringLiteral("Out");
    if (const QString serial = p.ListNo->text().trimmed(); !serial.isEmpty()) w += QStringLiteral(" AND ListNo Like ") + likePattern(serial);
    // Value() only tells whether something is chosen; Values() supplies the list, so several
    // depots can be asked for at once. The partner, product and brand conditions work the same
    // way.
    if (!p.DepotNo->Value().isEmpty()) w += QStringLiteral(" AND %1DepotNo IN (%2)").arg(side, p.DepotNo->Values());
    if (!p.CAUnitNo->Value().isEmpty()) w += QStringLiteral(" AND %1CAUnitNo IN (%2)").arg(side, p.CAUnitNo->Values());
    if (!p.PrdwithinNo->Value().isEmpty()) w += QStringLiteral(" AND PrdwithinNo IN (%1)").arg(p.PrdwithinNo->Values());
    // The from-date is a bare day, which the comparison takes as midnight, so that whole day is
    // included. Either end may be given alone.
    if (!p.DtFrom->isEmpty())
        w += QStringLiteral(" and %1OperationDt >= '%2' ").arg(side, p.DtFrom->date().toString(QStringLiteral("yyyy-MM-dd")));
    // The to-date takes in its whole day.
    if (!p.DtTo->isEmpty())
        w += QStringLiteral(" and %1OperationDt <= '%2' ").arg(side, p.DtTo->date().toString(QStringLiteral("yyyy-MM-dd 23:59:59")));
    // Entry 0 asks for all units and adds no condition; entries 1 and 2 map to the MARK values 1
    // and 0 computed in InnerSql.
    if (p.KCState && p.KCState->currentIndex() == 1) w += QStringLiteral(" AND Mark = 1");
    if (p.KCState && p.KCState->currentIndex() == 2) w += QStringLiteral(" AND Mark = 0");
    // toInt clears ok for an empty box, which skips that limit, while a typed 0 still counts. From
    // 5 to 30 gives DepotAge >= 5 and DepotAge <= 30, both ends included.
    bool ok = false;
    if (const int from = p.DepotAgeFrom->text().toInt(&ok); ok) w += QStringLiteral(" AND DepotAge >= %1").arg(from);
    if (const int to = p.DepotAgeTo->text().toInt(&ok); ok) w += QStringLiteral(" AND DepotAge <= %1").arg(to);
    if (!p.BrdNo->Value().isEmpty()) w += QStringLiteral(" AND PrdBrdNo IN (%1)").arg(p.BrdNo->Values());
    // The tree's condition is written on the columns of the class table, so it selects class
    // numbers there instead of testing the rows directly.
    if (const QString cls = p.ClassTree->GetCondition(); !cls.isEmpty())
        w += QStringLiteral(" AND ClsNo IN (select ClsNo from TAF067 where ") + cls + u')';
    // Receipts: units that came in by opening stock or stock-in, or by goods receipt or transfer;
    // issues: units that left by stock-out, or by delivery or transfer.
    w += in ? QStringLiteral(" AND ListNo IN (SELECT ListNo FROM TBC025 WHERE BlKindNo IN ('TBC023','TBC013') OR OriginBlKindNo IN ('TBC001','TBC007'))")
            : QStringLiteral(" AND ListNo IN (SELECT ListNo FROM TBC025 WHERE BlKindNo IN ('TBC015') OR OriginBlKindNo IN ('TBC003','TBC007'))");
    return w;
}

// Reads a page's rows again and lays out its grid. The condition must not be empty, as it directly
// follows WHERE; the order may be. The page's connection must already be set, which FormShow does.
void TTBC025_1Form::OpenPageData(PageKind kind, const QString& condition, const QString& order)
{
    Page& p = m_pages[kind];
    // InnerSql is wrapped as Q because MARK and OperationDt are computed columns, which a WHERE on
    // the same SELECT level could not name.
    QString text = QStringLiteral("SELECT * FROM (") + InnerSql + QStringLiteral(") AS Q WHERE ") + condition;
    if (!order.isEmpty()) text += QStringLiteral(" ORDER BY ") + order;
    p.data->Close();
    p.data->SetCommandText(text);
    p.data->Open();
    SetDisplayLabels(*p.data, QStringLiteral("VBC025_04"));
    // Everything is hidden first, so only the fields named in the tab's list come back into view.
    for (int i = 0; i < p.data->FieldCount(); ++i) p.data->Fields(i).SetVisible(false);
    int at = 0;
    // Shows a field and moves it to the next position. A name missing from the result is passed
    // over without using up a position, so no gap arises.
    const auto show = [&](const char* name) {
        if (TField* f = p.data->FindField(QString::fromLatin1(name))) {
            f->SetVisible(true);
            f->SetIndex(at++);
        }
    };
    if (kind == Receipts)
        for (const char* n : ReceiptColumns) show(n);
    else
        for (const char* n : IssueColumns) show(n);
    // Money is shown with thousands separators and two decimals: 1234.5 reads 1,234.50. The stored
    // values are unchanged.
    for (const char* n : {"TxPrice", "UnTxPrice", "TxSaleCost", "UnTxSaleCost", "GrossPro"})
        if (TField* f = p.data->FindField(QString::fromLatin1(n))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The grid's columns follow the fields as they now stand: the tab's own order, the keys hidden.
    p.grid->Columns().RebuildFromFields(*p.data);
    // Fitting comes after the rebuild, since it works on the columns just made.
    p.fitter->AutoFit();
    showRecordCount();
}

// Queries the active tab only; the other keeps the rows it had.
void TTBC025_1Form::Query()
{
    if (!DataModule()) return;
    TWaitBox wait(QStringLiteral("正在查询,请稍侯......"));
    wait.ShowWaitMessage();
    WaitCursor hourglass;
    const PageKind kind = ActivePage();
    // Rows are grouped by serial number first. Within one number, receipts put in-stock rows first
    // and issues put them last, then the operation time decides: the receipt time, or the issue
    // time where there is no receipt.
    OpenPageData(kind, BuildPageCondition(kind),
                 kind == Receipts ? QStringLiteral("ListNo,Mark DESC,OperationDt") : QStringLiteral("ListNo,Mark,OperationDt"));
    wait.HideWaitMessage();
}

// Answers false for a closed data set or a row outside the result, so the painting callback may
// ask about any row.
bool TTBC025_1Form::InStock(PageKind kind, int row)
{
    Page& p = m_pages[kind];
    if (!p.data->Active() || row < 0 || row >= p.data->RecordCount()) return false;
    // Looked up by name each time, because OpenPageData moves fields about and a remembered index
    // would go stale.
    TField* mark = p.data->FindField(QStringLiteral("MARK"));
    return mark && p.data->ValueAt(row, mark->Index()).toInt() == 1;
}

// Counts the active tab's rows, so it runs after each opening and on every tab change. A data set
// not yet open counts as 0.
void TTBC025_1Form::showRecordCount()
{
    Page& p = m_pages[ActivePage()];
    const int n = p.data && p.data->Active() ? p.data->RecordCount() : 0;
    m_count->setText(QStringLiteral("记录数:%1").arg(n));
}

// Opens the bill behind a clicked cell, and does nothing for ordinary columns or an empty result.
// A click on InShiftToBN takes the kind from InShiftToBlKindNo; if either value is blank after
// trimming, no bill is opened.
void TTBC025_1Form::openLinkedBill(Page& p, const QString& numberField)
{
    const BillLink* link = linkOf(numberField);
    if (!link || !p.data->Active() || p.data->IsEmpty()) return;
    const QString kind = p.data->FieldByName(QString::fromLatin1(link->kind)).AsString().trimmed();
    const QString no = p.data->FieldByName(QString::fromLatin1(link->number)).AsString().trimmed();
    if (!kind.isEmpty() && !no.isEmpty()) OpenBill(kind, no, QStringLiteral("BlNo"));
}

void TTBC025_1Form::ExportActiveGrid()
{
    // The date in the proposed file name is asked for over the database connection; without a data
    // module a null connection is passed.
    const DateTime today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr);
    ExportGridWithSaveDlg(*GetActiveGrid(), windowTitle() + today.toQDateTime().toString(QStringLiteral("yyMMdd")));
}

// The dialog works on its own copy of the column choice, which reaches the grid only on OK.
void TTBC025_1Form::ShowColumnSettings()
{
    TDialogFilterColumn dialog(this);
    dialog.LoadFromGridEh(*GetActiveGrid());
    if (dialog.ShowModal() == mrOk) dialog.ApplyToGridEh(*GetActiveGrid());
}

namespace {

// Climbs from the owner itself through its parents to the nearest form that has a data module.
// Gives null when there is none, or when the owner is null.
TvqDM* dataModuleOf(QWidget* owner)
{
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) return form->DataModule();
    return nullptr;
}

} // namespace

void ShowSerialStockQuery(QWidget* owner)
{
    TvqDM* dm = dataModuleOf(owner);
    if (!dm) return;
    // The dialog has no parent to take a data module from, so it is set explicitly, before
    // ShowModal leads to FormShow, which needs it.
    TTBC025_1Form dialog;
    dialog.setDataModule(dm);
    dialog.ShowModal();
}

} // namespace orvia::modules::inventory_reports
