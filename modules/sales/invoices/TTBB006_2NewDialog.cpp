/*
 * Lets the user gather invoices to cover a given sales amount, working wholly on local copies of
 * the rows. PrepareChoice opens four datasets: the header, the candidate invoices, the books that
 * narrow them, and the chosen invoices. SelectOne and DeleteOne move an invoice between the
 * candidates and the chosen rows, and updateTotals then sets the difference that the next
 * selection proposes as its amount. Typing in a filter box goes through the timer to FilterTyped,
 * while scrolling the books narrows the candidates at once. m_loading is the shared switch that
 * silences the change handlers while code itself fills rows and edits.
 */
#include "modules/sales/invoices/TTBB006_2NewDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/invoices/TTBB006InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

const QString AllBooks = QStringLiteral("全部");

// Formats for display, with English grouping whatever the system locale: 1234.5 gives "1,234.50".
// The detour through double stays in the text; the sums themselves remain Currency.
QString money(Currency value) { return QLocale(QLocale::English).toString(value.toDouble(), 'f', 2); }

// Stacks a label, the body and an optional layout in a new panel. The body is moved under that
// panel and takes the spare height, so the filter line below keeps its natural size.
QWidget* titled(QWidget* parent, const QString& title, QWidget* body, QLayout* below = nullptr)
{
    auto* panel = new QWidget(parent);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(title, panel));
    body->setParent(panel);
    box->addWidget(body, 1);
    if (below) box->addLayout(below);
    return panel;
}

} // namespace

TTBB006_2NewDialog::TTBB006_2NewDialog(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TBB006_2NewDialog"));
    setWindowTitle(QStringLiteral("发票选择窗"));
    LabelCaption()->setText(QStringLiteral("发票选择窗"));
    resize(900, 520);
    for (TADODataSet* rows : {&DataSetBook, &DataSetUnSel, &DataSetSel, &DataSetMaster}) {
        rows->SetConnection(&dataModule.DBConn);
        // The lists change in their copies only.
        rows->SetLockType(ltBatchOptimistic);
    }
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    // Wraps a plain function as a named action, so that a button, a double click and a menu entry
    // can run the same work through Execute.
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    ActSelectOne = action("ActSelectOne", ">", [this] { SelectOne(); });
    ActSelectOne->setToolTip(QStringLiteral("选择发票"));
    ActDeleteOne = action("ActDeleteOne", "<", [this] { DeleteOne(); });
    ActDeleteOne->setToolTip(QStringLiteral("删除已选发票"));
    ActFillDown = action("ActFillDown", "下填", [this] { FillDown(); });
    ActOk = action("ActOk", "确定", [this] {
        if (CheckChoice()) setModalResult(mrOk);
    });
    ActOk->setToolTip(QStringLiteral("保存核销数据"));

    auto* box = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    m_labelCom = new QLabel(QStringLiteral("公司:"), ClientArea());
    m_labelCom->setObjectName(QStringLiteral("LabelCom"));
    m_labelSum = new QLabel(QStringLiteral("勾选合计:"), ClientArea());
    m_labelSum->setObjectName(QStringLiteral("LabelSelSum"));
    top->addWidget(m_labelCom);
    top->addWidget(m_labelSum, 1);
    box->addLayout(top);

    // Creates the data source and the grid for one dataset. The source is handed back through the
    // reference, which fills the matching m_src member, and the dialog owns it as parent.
    const auto grid = [this](const char* name, TADODataSet& rows, TDataSource*& src) {
        src = new TDataSource(this);
        src->setDataSet(&rows);
        auto* g = new TDBGrid(ClientArea());
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSource(src);
        return g;
    };
    auto* lists = new QHBoxLayout;
    m_gridBook = grid("GridBook", DataSetBook, m_srcBook);
    m_gridBook->SetReadOnly(true);
    m_gridBook->SetRowSelect(true);
    auto* bookFilter = new QHBoxLayout;
    bookFilter->addWidget(new QLabel(QStringLiteral("发票本号:"), ClientArea()));
    m_qBook = new QLineEdit(ClientArea());
    m_qBook->setObjectName(QStringLiteral("QInvBookNo"));
    bookFilter->addWidget(m_qBook);
    lists->addWidget(titled(ClientArea(), QStringLiteral("发票本列表"), m_gridBook, bookFilter), 3);
    m_gridUnSel = grid("GridUnSel", DataSetUnSel, m_srcUnSel);
    m_gridUnSel->SetReadOnly(true);
    m_gridUnSel->SetRowSelect(true);
    auto* numberFilter = new QHBoxLayout;
    numberFilter->addWidget(new QLabel(QStringLiteral("发票号码:"), ClientArea()));
    m_qInvNo = new QLineEdit(ClientArea());
    m_qInvNo->setObjectName(QStringLiteral("QInvNo"));
    numberFilter->addWidget(m_qInvNo);
    lists->addWidget(titled(ClientArea(), QStringLiteral("待选发票列表"), m_gridUnSel, numberFilter), 2);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (TAction* a : {ActSelectOne, ActDeleteOne}) {
        auto* b = new QPushButton(a->text(), ClientArea());
        b->setObjectName(QStringLiteral("btn") + a->objectName());
        b->setToolTip(a->toolTip());
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        moves->addWidget(b);
    }
    moves->addStretch(1);
    lists->addLayout(moves);
    m_gridSel = grid("GridSel", DataSetSel, m_srcSel);
    m_fillDate = new TDateEdit(ClientArea());
    m_fillDate->setObjectName(QStringLiteral("MakeOutDt"));
    m_fillDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* fill = new QHBoxLayout;
    fill->addWidget(m_fillDate);
    lists->addWidget(titled(ClientArea(), QStringLiteral("已选发票列表"), m_gridSel, fill), 4);
    auto* menu = new QMenu(m_gridSel);
    menu->addAction(ActFillDown);
    m_gridSel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is mapped from the grid's own coordinates to the screen, since popup expects a
    // global position.
    connect(m_gridSel, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& at) { menu->popup(m_gridSel->mapToGlobal(at)); });
    connect(m_gridUnSel, &QAbstractItemView::doubleClicked, this, [this] { ActSelectOne->Execute(); });
    connect(m_gridSel, &QAbstractItemView::doubleClicked, this, [this] { ActDeleteOne->Execute(); });
    box->addLayout(lists, 1);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("核销日期:"), ClientArea()));
    m_day = new TDateEdit(ClientArea());
    m_day->setObjectName(QStringLiteral("OperationDt"));
    m_day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    header->addWidget(m_day);
    header->addWidget(new QLabel(QStringLiteral("备注:"), ClientArea()));
    m_memo = new QLineEdit(ClientArea());
    m_memo->setObjectName(QStringLiteral("Memo"));
    header->addWidget(m_memo, 1);
    box->addLayout(header);
    // The header's row follows its two edits.
    connect(m_day, &QDateEdit::dateChanged, this, [this] {
        // loadHeader sets this edit while m_loading is on; without the guard, showing the stored
        // date would be written straight back to the row as a change.
        if (m_loading || !DataSetMaster.Active() || DataSetMaster.IsEmpty()) return;
        DataSetMaster.Edit();
        DataSetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(m_day->value());
        DataSetMaster.Post();
    });
    connect(m_memo, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_loading || !DataSetMaster.Active() || DataSetMaster.IsEmpty()) return;
        DataSetMaster.Edit();
        DataSetMaster.FieldByName(QStringLiteral("Memo")).SetValue(Variant(text));
        DataSetMaster.Post();
    });
    QPushButton* ok = AddButton(QStringLiteral("btnOk"), QStringLiteral("确定"));
    ok->setToolTip(ActOk->toolTip());
    connect(ok, &QPushButton::clicked, ActOk, [this] { ActOk->Execute(); });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerFilter"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(600);
    connect(m_timer, &QTimer::timeout, this, [this] { FilterTyped(); });
    // Every change of text restarts the single-shot timer, so the books are queried again 600 ms
    // after the last keystroke and not once per character.
    for (QLineEdit* e : {m_qBook, m_qInvNo}) connect(e, &QLineEdit::textChanged, m_timer, [this] { m_timer->start(); });
    DataSetBook.AfterScroll.add([this](TDataSet& books) {
        // The m_loading test keeps the scrolling caused by loadBooks reopening the list from
        // filtering the candidates on the way; loadBooks applies the filter itself when it is
        // done.
        if (!m_loading && books.Active() && !books.IsEmpty()) filterCandidates(books.FieldByName(QStringLiteral("InvBookNo")).AsString().trimmed());
    });
    // The candidates of the chosen book (of every book holding the typed book text under "全部"), and
    // of the typed invoice number; the texts are taken as they are.
    DataSetUnSel.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        const QString book = rows.FieldByName(QStringLiteral("InvBookNo")).AsString().trimmed();
        // The typed number is upper-cased here and the field below, so letter case does not matter
        // for invoice numbers; book numbers are compared as written.
        const QString typedBook = m_qBook->text().trimmed(), typed = m_qInvNo->text().trimmed().toUpper();
        // With "12" typed as book and no book chosen, invoices of book "A123" pass. Once a book is
        // chosen, its number must match exactly and the typed book text no longer counts. The
        // typed invoice number applies in both cases.
        accept = (m_book.isEmpty() ? typedBook.isEmpty() || book.contains(typedBook) : book == m_book)
                 && (typed.isEmpty() || rows.FieldByName(QStringLiteral("InvNo")).AsString().toUpper().contains(typed));
    });
    DataSetBook.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        const QString book = rows.FieldByName(QStringLiteral("InvBookNo")).AsString().trimmed();
        // The "全部" row passes whatever is typed, because FilterTyped returns to it after
        // filtering.
        accept = book == AllBooks || book.contains(m_qBook->text().trimmed());
    });
    // An amount edited in the grid or a removed row refreshes the totals from here. SelectOne,
    // DeleteOne and renumberChosen hold m_loading during their own posts and deletes, so the sum
    // is not taken for each row.
    for (auto* e : {&DataSetSel.AfterPost, &DataSetSel.AfterDelete}) e->add([this](TDataSet&) {
        if (!m_loading) updateTotals();
    });
}

TTBB006_2NewDialog::~TTBB006_2NewDialog() = default;

// Reopens a dataset with a new query. Filter and filter text are dropped first, so the new rows
// come in unfiltered and a caller that wants a filter must switch it on again afterwards. The
// command text goes before the parameters, which are looked up by the names used in it.
void TTBB006_2NewDialog::openOn(TADODataSet& rows, const QString& text, const std::vector<std::pair<QString, Variant>>& args)
{
    rows.Close();
    rows.SetFiltered(false);
    rows.SetFilter(QString());
    rows.SetCommandText(text);
    for (const auto& [name, value] : args) rows.Parameters().ParamByName(name).SetValue(value);
    rows.Open();
}

// The order matters. The verification number must be known before loadHeader and loadChosen query
// by it, the candidates must be open before loadBooks ends by filtering them, and updateTotals
// needs both the sales amount and the chosen rows.
void TTBB006_2NewDialog::PrepareChoice(TTBB006InputRule* rule, const QString& company, Currency salesAmount, const QStringList& ticked,
                                       const QString& companyName)
{
    m_rule = rule;
    m_company = company.trimmed();
    m_ticked = ticked;
    // The verification edited: the one ticked besides "0", none for a new one.
    m_verifyNo = QStringLiteral("0");
    // Should several entries differ from "0", the last one wins.
    for (const QString& v : ticked)
        if (v.trimmed() != u"0") m_verifyNo = v.trimmed();
    m_loading = true;
    m_qBook->clear();
    m_qInvNo->clear();
    // Clearing the edits fires textChanged, which starts the timer whatever m_loading says. It is
    // stopped here so that no delayed FilterTyped reloads the books after the window has been
    // prepared.
    m_timer->stop();
    m_loading = false;
    m_sales = salesAmount;
    m_labelCom->setText(QStringLiteral("公司:") + companyName);
    loadHeader();
    loadCandidates();
    loadBooks({});
    loadChosen();
    updateTotals();
}

// Opens the header row and copies it into the two edits. Afterwards the dataset holds a row in any
// case, which the edits' handlers and CheckChoice rely on.
void TTBB006_2NewDialog::loadHeader()
{
    m_loading = true;
    const bool fresh = m_verifyNo == u"0";
    // A new verification asks for number -1, so the table's structure arrives without a stored row
    // and Append below supplies the header.
    openOn(DataSetMaster, QStringLiteral("SELECT * FROM TBB006 WHERE InvVerifyNo = :No"),
           {{QStringLiteral("No"), Variant(fresh ? qlonglong(-1) : m_verifyNo.toLongLong())}});
    // Also covers a ticked verification whose row is not found: it gets a fresh header dated with
    // the server's time, not the workstation's.
    if (fresh || DataSetMaster.IsEmpty()) {
        DataSetMaster.Append();
        DataSetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(GetServerDateTime(&DataModule()->DBConn)));
        DataSetMaster.Post();
    }
    SetDisplayLabels(DataSetMaster, QStringLiteral("VBB006"));
    // An empty stored date is shown as empty, so that CheckChoice can still refuse it.
    const TField& day = DataSetMaster.FieldByName(QStringLiteral("OperationDt"));
    if (day.IsNull()) m_day->clearDate();
    else m_day->setValue(day.Value());
    m_memo->setText(DataSetMaster.FieldByName(QStringLiteral("Memo")).AsString());
    m_loading = false;
}

void TTBB006_2NewDialog::loadCandidates()
{
    // Unused invoices of the company's books, logged-out books too.
    openOn(DataSetUnSel,
           QStringLiteral("SELECT I.InvBookNo, I.InvNo FROM TBB004 I INNER JOIN TBB003 B ON B.InvBookNo = I.InvBookNo "
                          "WHERE I.InvStateNo = 'WY' AND B.ComNo = :Com ORDER BY I.InvNo"),
           {{QStringLiteral("Com"), Variant(m_company)}});
    SetDisplayLabels(DataSetUnSel, QStringLiteral("VBB004"));
    LayOutColumns(*m_gridUnSel, {{"InvNo", "发票号码", 100, nullptr, true}});
}

// Fills the book list and resets the candidates to all books. A typed invoice number limits the
// list to books holding a matching unused invoice; an empty text lists each book with an unused
// one.
void TTBB006_2NewDialog::loadBooks(const QString& typedInvoice)
{
    m_loading = true;
    // "全部" first, then the books in use that hold an unused invoice (of the typed number, when one is typed).
    const QString holding = typedInvoice.isEmpty()
                                ? QStringLiteral("SELECT 1 FROM TBB004 I WHERE I.InvBookNo = B.InvBookNo AND I.InvStateNo = 'WY'")
                                : QStringLiteral("SELECT 1 FROM TBB004 I WHERE I.InvBookNo = B.InvBookNo AND I.InvStateNo = 'WY' "
                                                 "AND CAST(I.InvNo AS VARCHAR(20)) LIKE :Typed ESCAPE '\\'");
    std::vector<std::pair<QString, Variant>> args{{QStringLiteral("Com"), Variant(m_company)}};
    // The parameter is added under the same condition as the text that names it; the shorter query
    // has no :Typed to look up.
    if (!typedInvoice.isEmpty()) args.emplace_back(QStringLiteral("Typed"), Variant(LikeContainsPattern(typedInvoice)));
    // ORDER BY 6 sorts on ListSn, 0 for the "全部" row and 1 for real books, which keeps that row on
    // top. Logged-out books are left out here, so their invoices can be reached through "全部" but
    // not by choosing the book.
    openOn(DataSetBook,
           QStringLiteral("SELECT '全部' AS InvBookNo, NULL AS Start1Dt, NULL AS StartNo, 0 AS InvPages, NULL AS InvTypeName, 0 AS ListSn "
                          "UNION ALL SELECT B.InvBookNo, B.Start1Dt, B.StartNo, B.InvPages, B.InvTypeName, 1 FROM VBB003 B "
                          "WHERE B.ComNo = :Com AND B.LogoutDt IS NULL AND EXISTS (%1) ORDER BY 6, 1")
               .arg(holding),
           args);
    SetDisplayLabels(DataSetBook, QStringLiteral("VBB003"));
    LayOutColumns(*m_gridBook, {{"InvBookNo", "发票本号", 90}, {"StartNo", "起始号码", 90}, {"InvPages", "发票份数", 70},
                                {"InvTypeName", "发票类型", 90}, {"Start1Dt", "启用日期", 90}});
    m_loading = false;
    // m_loading is already off, so this scroll may filter too. The explicit call after it makes
    // the result independent of whether the cursor moved.
    DataSetBook.First();
    filterCandidates(AllBooks);
}

// Keeps the chosen book in m_book, with "全部" stored as an empty string, the form the filter
// handler tests for.
void TTBB006_2NewDialog::filterCandidates(const QString& book)
{
    if (!DataSetUnSel.Active()) return;
    m_book = book == AllBooks ? QString() : book;
    // Switching the filter off and on again has the rows judged anew. The handler reads m_book and
    // the typed texts when it runs, so changing them alone does not refresh the list.
    DataSetUnSel.SetFiltered(false);
    DataSetUnSel.SetFiltered(true);
}

// The typed invoice number goes into the query of loadBooks, the typed book number into the local
// filter. loadBooks must come first, because reopening the dataset clears its filter.
void TTBB006_2NewDialog::FilterTyped()
{
    m_timer->stop();
    loadBooks(m_qInvNo->text().trimmed());
    // The books whose number holds the typed text, and "全部".
    DataSetBook.SetFiltered(false);
    DataSetBook.SetFiltered(!m_qBook->text().trimmed().isEmpty());
    DataSetBook.Locate(QStringLiteral("InvBookNo"), Variant(AllBooks));
    filterCandidates(AllBooks);
}

// Loads the invoices already tied to the verification, or an empty list for a new one (number -1).
// Stored row numbers are replaced by 1, 2, 3 in the order read.
void TTBB006_2NewDialog::loadChosen()
{
    m_loading = true;
    openOn(DataSetSel,
           QStringLiteral("SELECT RowNo, InvBookNo, InvNo, MakeOutSum, MakeOutDt FROM TBB004 WHERE InvVerifyNo = :No ORDER BY RowNo, InvNo"),
           {{QStringLiteral("No"), Variant(m_verifyNo == u"0" ? qlonglong(-1) : m_verifyNo.toLongLong())}});
    SetDisplayLabels(DataSetSel, QStringLiteral("VBB004"));
    // Set after SetDisplayLabels so that these names hold; CheckInvoiceRows names a refused field
    // by its label.
    for (const auto& [name, label] : {std::pair{"RowNo", "行号"}, {"InvNo", "发票号码"}, {"MakeOutSum", "开票金额"}, {"MakeOutDt", "开票日期"}})
        DataSetSel.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    DataSetSel.FieldByName(QStringLiteral("MakeOutSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    LayOutColumns(*m_gridSel, {{"RowNo", "行号", 50, nullptr, true}, {"InvNo", "发票号码", 100, nullptr, true},
                               {"MakeOutSum", "开票金额", 100}, {"MakeOutDt", "开票日期", 100}});
    renumberChosen();
    m_loading = false;
}

void TTBB006_2NewDialog::renumberChosen()
{
    if (!DataSetSel.Active() || DataSetSel.IsEmpty()) return;
    // The former state is kept and put back, since loadChosen and DeleteOne call this with
    // m_loading already on and still need it afterwards.
    const bool quiet = m_loading;
    m_loading = true;
    // The loop moves the cursor to the end; the bookmark brings the user back to the row they were
    // on.
    const TBookmark at = DataSetSel.GetBookmark();
    int n = 0;
    for (DataSetSel.First(); !DataSetSel.Eof(); DataSetSel.Next()) {
        DataSetSel.Edit();
        DataSetSel.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++n));
        DataSetSel.Post();
    }
    if (DataSetSel.BookmarkValid(at)) DataSetSel.GotoBookmark(at);
    m_loading = quiet;
}

void TTBB006_2NewDialog::updateTotals()
{
    const Currency invoices = TTBB006InputRule::SumAllRows(DataSetSel, QStringLiteral("MakeOutSum"));
    // Positive while sales remain uncovered, negative when the invoices exceed them. Sales of
    // 1,000 with one invoice of 300 leave 700, which SelectOne proposes for the next invoice.
    m_difference = m_sales - invoices;
    m_labelSum->setText(QStringLiteral("合计:销售:%1元 发票:%2元  差额:%3元 ").arg(money(m_sales), money(invoices), money(m_difference)));
}

// Moves the current candidate to the end of the chosen rows. It leaves the candidates after the
// new row is posted, so an invoice is not lost from both lists if the append throws.
void TTBB006_2NewDialog::SelectOne()
{
    if (!DataSetUnSel.Active() || DataSetUnSel.IsEmpty()) return;
    const Variant book = DataSetUnSel.FieldByName(QStringLiteral("InvBookNo")).Value();
    const Variant number = DataSetUnSel.FieldByName(QStringLiteral("InvNo")).Value();
    // Counted before Append, so that the new row gets the next number: with two rows present it
    // becomes 3.
    const int rows = DataSetSel.RecordCount();
    m_loading = true;
    DataSetSel.Append();
    DataSetSel.FieldByName(QStringLiteral("InvBookNo")).SetValue(book);
    DataSetSel.FieldByName(QStringLiteral("InvNo")).SetValue(number);
    DataSetSel.FieldByName(QStringLiteral("MakeOutDt")).SetValue(Variant(GetServerDateTime(&DataModule()->DBConn)));
    DataSetSel.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(rows + 1));
    // What is still to be covered; nothing when all is.
    if (m_difference > Currency()) DataSetSel.FieldByName(QStringLiteral("MakeOutSum")).SetValue(Variant(m_difference));
    DataSetSel.Post();
    m_loading = false;
    DataSetUnSel.Delete();
    updateTotals();
}

// Puts the current chosen invoice back among the candidates, including one loaded from the
// verification being edited. Just book and number return; its amount and date are dropped, and
// choosing it again proposes new ones. The book is needed for the candidates' filter to place it.
void TTBB006_2NewDialog::DeleteOne()
{
    if (!DataSetSel.Active() || DataSetSel.IsEmpty()) return;
    const Variant book = DataSetSel.FieldByName(QStringLiteral("InvBookNo")).Value();
    const Variant number = DataSetSel.FieldByName(QStringLiteral("InvNo")).Value();
    DataSetUnSel.Append();
    DataSetUnSel.FieldByName(QStringLiteral("InvBookNo")).SetValue(book);
    DataSetUnSel.FieldByName(QStringLiteral("InvNo")).SetValue(number);
    DataSetUnSel.Post();
    m_loading = true;
    DataSetSel.Delete();
    // Closes the gap: after row 2 of 3 is removed, the former row 3 becomes 2.
    renumberChosen();
    m_loading = false;
    updateTotals();
}

// Writes the date from the edit into the current chosen row and those below it. With the cursor on
// row 2 of 4, rows 2 to 4 change and row 1 keeps its date. The loop therefore starts without
// First.
void TTBB006_2NewDialog::FillDown()
{
    if (!DataSetSel.Active() || DataSetSel.IsEmpty()) return;
    const TBookmark at = DataSetSel.GetBookmark();
    const Variant day = m_fillDate->value();
    for (; !DataSetSel.Eof(); DataSetSel.Next()) {
        DataSetSel.Edit();
        DataSetSel.FieldByName(QStringLiteral("MakeOutDt")).SetValue(day);
        DataSetSel.Post();
    }
    if (DataSetSel.BookmarkValid(at)) DataSetSel.GotoBookmark(at);
}

bool TTBB006_2NewDialog::CheckChoice()
{
    const auto fail = [this](const QString& text) {
        MessageBox(this, text, GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    // A cell still being edited is posted first; otherwise the checks below would judge the amount
    // or date from before the edit.
    for (TADODataSet* rows : {&DataSetSel, &DataSetMaster})
        if (rows->Active() && (rows->State() == dsEdit || rows->State() == dsInsert)) rows->Post();
    const TField& day = DataSetMaster.FieldByName(QStringLiteral("OperationDt"));
    if (day.IsNull() || day.AsString().trimmed().isEmpty()) return fail(QStringLiteral("属性“%1”，不能为空。").arg(day.DisplayLabel()));
    updateTotals();
    // Invoices may cover less than the sales, or exactly as much, but not more. A difference of 0
    // or above passes.
    if (m_difference < Currency()) return fail(QStringLiteral("销售发票金额不能大于销售金额"));
    // The rule reports a bad row by exception; its text is shown to the user and the window stays
    // open.
    try {
        TTBB006InputRule::CheckInvoiceRows(DataSetSel);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace orvia::modules::sales
