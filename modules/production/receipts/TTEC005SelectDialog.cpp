/*
 * Links serial number rows of TEB010 to a receipt by writing the receipt's number into their
 * FinishedPrdInStBN, or null to free them. LoadReceipt must run first: it fills the receipt's
 * lines, the serial rows of their scheduling bills and a clone of those rows, so that one set can
 * show the free rows and the other the linked ones. The current line decides what both show. Each
 * move edits a row, then applyLineFilters sorts the rows into the two lists anew and RefreshLists
 * updates buttons and count. Edits stay in memory until ConfirmLinks has checked every line and
 * sends the batch.
 */
#include "modules/production/receipts/TTEC005SelectDialog.h"

#include "framework/data/ado/TADOConnection.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTEC005SelectDialog::TTEC005SelectDialog(TADOConnection& connection, QWidget* parent) : TvqBaseCustDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TEC005SelectDialog"));
    setWindowTitle(QStringLiteral("成品入库单与产品序列号的关联"));
    ContinueBox->setChecked(false);
    ContinueBox->hide();
    m_linesSource.setDataSet(&DataSetTEC005);
    m_freeSource.setDataSet(&DataSetTEB010);
    m_linkedSource.setDataSet(&CloneDataSetTEB010);
    const auto grid = [this](const char* name, TDataSource& source) {
        auto* g = new TDBGrid(pnlMain);
        g->setObjectName(QLatin1String(name));
        g->SetDataSource(&source);
        g->SetReadOnly(true);
        return g;
    };
    GridTEB004 = grid("GridTEB004", m_linesSource);
    GridTEB010NULL = grid("GridTEB010NULL", m_freeSource);
    GridTEB010Vaule = grid("GridTEB010Vaule", m_linkedSource);
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), pnlMain);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Button1 = button("Button1", ">");
    Button2 = button("Button2", ">>");
    Button3 = button("Button3", "<");
    Button4 = button("Button4", "<<");
    BitBtn2 = button("BitBtn2", "按顺序分配序列号");
    EditNum = new QLineEdit(pnlMain);
    EditNum->setObjectName(QStringLiteral("EditNum"));
    EditNum->setReadOnly(true);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) moves->addWidget(b);
    moves->addStretch();
    auto* serials = new QHBoxLayout;
    serials->addWidget(GridTEB010NULL);
    serials->addLayout(moves);
    serials->addWidget(GridTEB010Vaule);
    auto* count = new QFormLayout;
    count->addRow(QStringLiteral("已选数量:"), EditNum);
    auto* box = new QVBoxLayout(pnlMain);
    box->addWidget(GridTEB004);
    box->addLayout(serials);
    box->addLayout(count);
    box->addWidget(BitBtn2);
    pnlMain->show();
    connect(Button1, &QPushButton::clicked, this, [this] { ActRigthExecute(); });
    connect(Button2, &QPushButton::clicked, this, [this] { ActAllRigthExecute(); });
    connect(Button3, &QPushButton::clicked, this, [this] { ActLeftExecute(); });
    connect(Button4, &QPushButton::clicked, this, [this] { ActAllLeftExecute(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ActDispListNoExecute(); });
    YesAction = new QAction(this);
    connect(YesAction, &QAction::triggered, this, [this] {
        // A failed check leaves the dialog open with the links as they are, so the user can
        // correct them and confirm again.
        if (ConfirmLinks()) setModalResult(mrOk);
    });
    // Both serial lists depend on the current line, so a move in the upper grid must filter before
    // it counts. Loops that walk the lines suspend this handler and call applyLineFilters
    // themselves.
    m_lineScroll = DataSetTEC005.AfterScroll.connect([this](TDataSet&) {
        applyLineFilters();
        RefreshLists();
    });
}

// The handler captures this and works on the datasets, so its connection is given up before any
// member is destroyed.
TTEC005SelectDialog::~TTEC005SelectDialog() { m_lineScroll = {}; }

void TTEC005SelectDialog::LoadReceipt(const QString& receiptBlNo)
{
    ReceiptBlNo = receiptBlNo.trimmed();
    // Closed in reverse order of dependence: the clone stands on the rows of DataSetTEB010, which
    // in turn were chosen by the lines.
    CloneDataSetTEB010.Close();
    DataSetTEB010.Close();
    DataSetTEC005.Close();
    DataSetTEC005.SetConnection(&m_connection);
    DataSetTEC005.SetCommandText(QStringLiteral("SELECT PrdNm,ExaQualityEligibleNum,ArrangeProBN,PrdWithinNo FROM VEC006 "
                                                "WHERE BlKindNo = 'TEC005' AND ArrangeProBN <> '' AND ListNoManageMark = 1 AND BlNo = :BlNo ORDER BY RowNo"));
    DataSetTEC005.Parameters().ParamByName(field("BlNo")).SetValue(Variant(ReceiptBlNo));
    {
        // Opening positions on a row and would run the scroll handler before the serial rows are
        // there.
        auto quiet = DataSetTEC005.AfterScroll.suspend();
        DataSetTEC005.Open();
    }
    SetDisplayLabels(DataSetTEC005, field("VEC006"));
    if (TField* product = DataSetTEC005.FindField(field("PrdWithinNo"))) product->SetVisible(false);
    // The handler is live during this walk, but DataSetTEB010 is still closed, so applyLineFilters
    // and RefreshLists return at once. Two lines from bills P7 and P8 give the list 'P7','P8'; a
    // bill named twice does no harm inside IN.
    QStringList schedulings;
    for (DataSetTEC005.First(); !DataSetTEC005.Eof(); DataSetTEC005.Next())
        schedulings << sql::quotedLiteral(DataSetTEC005.FieldByName(field("ArrangeProBN")).AsString().trimmed());
    // IN () is not valid SQL, so a receipt without suitable lines still puts one literal in the
    // list and the query can open.
    if (schedulings.isEmpty()) schedulings << sql::quotedLiteral(QString());
    DataSetTEB010.SetConnection(&m_connection);
    // With batch locking a Post changes only the rows held here; the table is written by
    // UpdateBatch in ConfirmLinks. Under another lock type each click would be saved at once.
    DataSetTEB010.SetLockType(ltBatchOptimistic);
    DataSetTEB010.SetCommandText(QStringLiteral("SELECT * FROM TEB010 WHERE BlKindNo = 'TEB003' AND BlNo IN (%1) ORDER BY PrdListNo")
                                     .arg(schedulings.join(u',')));
    DataSetTEB010.Open();
    // The clone needs an open source. It shares the rows but keeps its own filter and position,
    // which is what lets two grids show different parts of one set.
    CloneDataSetTEB010.Clone(DataSetTEB010);
    // The query selects every column of TEB010 because the filters and setReceipt need them; the
    // grids show just the serial number.
    for (TDataSet* rows : {static_cast<TDataSet*>(&DataSetTEB010), static_cast<TDataSet*>(&CloneDataSetTEB010)})
        for (int i = 0; i < rows->FieldCount(); ++i)
            rows->Fields(i).SetVisible(rows->Fields(i).FieldName().compare(u"PrdListNo", Qt::CaseInsensitive) == 0);
    {
        auto quiet = DataSetTEC005.AfterScroll.suspend();
        DataSetTEC005.First();
    }
    applyLineFilters();
    RefreshLists();
}

// Splits the serial rows for the current line. For bill P7 and receipt R3 the left filter asks for
// rows of P7 with no receipt, the right one for rows of P7 that carry R3; a row of P7 linked to
// another receipt matches neither. Counts and IsEmpty tests elsewhere rely on these filters, so
// this must run after each edit and each change of line before they are read.
void TTEC005SelectDialog::applyLineFilters()
{
    if (!DataSetTEB010.Active()) return;
    const QString scheduling = HasLines() ? DataSetTEC005.FieldByName(field("ArrangeProBN")).AsString().trimmed() : QString();
    const QString ofLine = QStringLiteral("BlNo = ") + sql::quotedLiteral(scheduling);
    // Set anew, so that rows just linked or freed move between the lists.
    DataSetTEB010.SetFiltered(false);
    CloneDataSetTEB010.SetFiltered(false);
    DataSetTEB010.SetFilter(ofLine + QStringLiteral(" and (FinishedPrdInStBN = null or FinishedPrdInStBN = '')"));
    DataSetTEB010.SetFiltered(true);
    CloneDataSetTEB010.SetFilter(ofLine + QStringLiteral(" and FinishedPrdInStBN = ") + sql::quotedLiteral(ReceiptBlNo));
    CloneDataSetTEB010.SetFiltered(true);
}

// Reads the filtered sets, so it belongs after applyLineFilters. Moving is possible only with a
// current line and a row to move; the count shown is that of the current line, not of the receipt.
void TTEC005SelectDialog::RefreshLists()
{
    if (!DataSetTEB010.Active()) return;
    const bool lines = HasLines();
    Button1->setEnabled(lines && !DataSetTEB010.IsEmpty());
    Button2->setEnabled(lines && !DataSetTEB010.IsEmpty());
    Button3->setEnabled(lines && !CloneDataSetTEB010.IsEmpty());
    Button4->setEnabled(lines && !CloneDataSetTEB010.IsEmpty());
    EditNum->setText(QString::number(CloneDataSetTEB010.RecordCount()));
}

// Serial numbers are whole pieces, so the quantity is rounded to the nearest integer: 4.6 gives 5.
// Null or a value that is no number gives 0, which leaves the line no room.
int TTEC005SelectDialog::qualifiedOfLine() const
{
    const TField& qualified = DataSetTEC005.FieldByName(field("ExaQualityEligibleNum"));
    return qualified.IsNull() ? 0 : int(std::lround(qualified.Value().toDoubleOr(0.0)));
}

// Room left on the current line: 5 qualified with 3 linked gives 2. It turns negative when more
// are linked than qualified, so callers test for <= 0 rather than for 0. The right filter must be
// up to date.
int TTEC005SelectDialog::allowance() const { return qualifiedOfLine() - CloneDataSetTEB010.RecordCount(); }

// Edits the current row of whichever set is passed, so the caller must make sure there is one. The
// row may no longer fit that set's filter after the Post, hence callers filter again before
// touching the next.
void TTEC005SelectDialog::setReceipt(TDataSet& rows, const Variant& receipt)
{
    rows.Edit();
    rows.FieldByName(field("FinishedPrdInStBN")).SetValue(receipt);
    rows.Post();
}

void TTEC005SelectDialog::ActRigthExecute()
{
    if (!HasLines() || DataSetTEB010.IsEmpty()) return;
    if (allowance() <= 0) {
        if (LimitMessages)
            MessageBox(this, QStringLiteral("最多只能选择%1个序列号！").arg(qualifiedOfLine()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    } else {
        setReceipt(DataSetTEB010, Variant(ReceiptBlNo));
    }
    applyLineFilters();
    RefreshLists();
}

// Takes the first free row again and again, since each linked row leaves the left list. With 4
// free, 5 qualified and 3 linked, two rounds link a row and the third finds no room, tells the
// user and stops. The number of rounds is fixed beforehand, so the loop ends even if a row should
// stay in the list.
void TTEC005SelectDialog::ActAllRigthExecute()
{
    if (!HasLines()) return;
    for (int free = DataSetTEB010.RecordCount(); free > 0; --free) {
        applyLineFilters();
        if (DataSetTEB010.IsEmpty()) break;
        if (allowance() <= 0) {
            if (LimitMessages)
                MessageBox(this, QStringLiteral("最多只能选择%1个序列号！").arg(qualifiedOfLine()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            break;
        }
        DataSetTEB010.First();
        setReceipt(DataSetTEB010, Variant(ReceiptBlNo));
    }
    applyLineFilters();
    RefreshLists();
}

void TTEC005SelectDialog::ActLeftExecute()
{
    if (!HasLines() || CloneDataSetTEB010.IsEmpty()) return;
    setReceipt(CloneDataSetTEB010, Variant::null());
    applyLineFilters();
    RefreshLists();
}

// The mirror of ActAllRigthExecute, without a check for room because freeing rows only lowers the
// linked count.
void TTEC005SelectDialog::ActAllLeftExecute()
{
    if (!HasLines()) return;
    for (int held = CloneDataSetTEB010.RecordCount(); held > 0; --held) {
        applyLineFilters();
        if (CloneDataSetTEB010.IsEmpty()) break;
        CloneDataSetTEB010.First();
        setReceipt(CloneDataSetTEB010, Variant::null());
    }
    applyLineFilters();
    RefreshLists();
}

void TTEC005SelectDialog::ActDispListNoExecute()
{
    if (!HasLines()) return;
    // ActAllRigthExecute would otherwise stop with a message box at every line that has more free
    // serial numbers than room.
    LimitMessages = false;
    {
        auto quiet = DataSetTEC005.AfterScroll.suspend();
        for (DataSetTEC005.First(); !DataSetTEC005.Eof(); DataSetTEC005.Next()) {
            // Needed although ActAllRigthExecute filters too: it takes its number of rounds before
            // its first filtering, and that count would still be the previous line's.
            applyLineFilters();
            ActAllRigthExecute();
        }
        DataSetTEC005.First();
    }
    LimitMessages = true;
    applyLineFilters();
    RefreshLists();
}

bool TTEC005SelectDialog::ConfirmLinks()
{
    // Nothing was loaded, so there is nothing to check or write.
    if (!DataSetTEB010.Active()) return true;
    QString wrong;
    {
        auto quiet = DataSetTEC005.AfterScroll.suspend();
        // The check walks all lines; the bookmark brings the user back to the line they were on.
        const TBookmark at = DataSetTEC005.GetBookmark();
        for (DataSetTEC005.First(); !DataSetTEC005.Eof(); DataSetTEC005.Next()) {
            applyLineFilters();
            const int linked = CloneDataSetTEB010.RecordCount();
            // A line of 5 passes with 0 or 5 linked; with 3 it is added to the message. All
            // failing lines are gathered first, so one message names them together.
            if (linked != 0 && linked != qualifiedOfLine())
                wrong += QStringLiteral("\r\n排产单：%1  数量：%2  已选数量：%3  ")
                             .arg(DataSetTEC005.FieldByName(field("ArrangeProBN")).AsString().trimmed())
                             .arg(qualifiedOfLine())
                             .arg(linked);
        }
        DataSetTEC005.GotoBookmark(at);
    }
    // The filters still belong to the last line walked, while the current line is the bookmarked
    // one again.
    applyLineFilters();
    RefreshLists();
    if (!wrong.isEmpty()) {
        MessageBox(this, QStringLiteral("排产单选择的序列号数量必须为0或与排产单数量字段相等，以下排产单不符合条件：") + wrong, QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The filter shows one line's free rows only. It is lifted so that the batch is sent with the
    // edited rows of all lines in view.
    DataSetTEB010.SetFiltered(false);
    DataSetTEB010.UpdateBatch();
    return true;
}

} // namespace orvia::modules::production
