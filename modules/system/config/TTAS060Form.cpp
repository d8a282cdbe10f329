/*
 * Searches the operation log and shows it one page at a time. Query freezes the entries into
 * m_condition, counts the matches and sizes the scroll bar; FetchAt turns a scroll position into a
 * select, and fill copies the result into the in-memory rows behind the grid. A position is the
 * number of matching rows to skip, so m_condition, m_count and the scroll range belong together
 * and are renewed together by Query. Page size follows the grid's height, and a resize fetches the
 * page again.
 */
#include "modules/system/config/TTAS060Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Pairs of field name and title. The order also fixes the fields of m_rows after ID, and fill
// appends its values by position, so a change here needs the same change there.
const char* const Columns[][2] = {{"HandleManNo", "操作者"}, {"ObjectName", "对象"},   {"BlNo", "单据号码"},
                                  {"HandleName", "操作"},    {"HandleTime", "操作时间"}, {"Memo", "备注"}};

// Markers: %1 page size, %2 condition, %3 an extra restriction by position, %4 the sort direction.
// They are filled by one arg call with four strings, which replaces in a single pass, so text
// inside the condition that looks like a marker is left alone. MIN makes the name subquery yield
// one value even when several view rows share a BlKindNo.
const QString PageSelect = QStringLiteral(
    "SELECT TOP %1 ID, HandleManNo, BlKindNo, BlNo, HandleNo, HandleTime, Memo, CASE WHEN BlKindNo = 'MMXG' THEN '密码修改' "
    "WHEN BlKindNo = '主程序' THEN '主程序' ELSE (SELECT MIN(V.ObjectName) FROM VAS030_01 V WHERE V.BlKindNo = VAS060.BlKindNo) "
    "END AS ObjectName FROM VAS060 WHERE (%2) %3 ORDER BY ID %4");

} // namespace

TTAS060Form::TTAS060Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAS060Form"));
    setCaption(QStringLiteral("操作日志查询"));
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    auto* conditions = new QGridLayout;
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto date = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setDate(BusinessClock::currentDate());
        return d;
    };
    edtBlKindNo = edit("edtBlKindNo");
    edtBlKindNo->setReadOnly(true);
    btnBlKindNo = new QToolButton(this);
    btnBlKindNo->setObjectName(QStringLiteral("btnBlKindNo"));
    btnBlKindNo->setText(QStringLiteral("..."));
    QBlNo = edit("QBlNo");
    QHandleManNo = new TvqLookUpComboBox2(this);
    QHandleManNo->setObjectName(QStringLiteral("QHandleManNo"));
    QHandleManNo->setDispatchCode(QStringLiteral("TAF074"));
    QHandleManNo->setDisplayNullText(TvqLookUpComboBox2::AllText);
    QMemo = edit("QMemo");
    QDtFrom = date("QDtFrom");
    QDtTo = date("QDtTo");
    chkDtFrom = new QCheckBox(QStringLiteral("操作时间:"), this);
    chkDtFrom->setObjectName(QStringLiteral("chkDtFrom"));
    chkDtTo = new QCheckBox(QStringLiteral("到"), this);
    chkDtTo->setObjectName(QStringLiteral("chkDtTo"));
    conditions->addWidget(new QLabel(QStringLiteral("单据种类:"), this), 0, 0);
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(0);
    kinds->addWidget(edtBlKindNo, 1);
    kinds->addWidget(btnBlKindNo);
    conditions->addLayout(kinds, 0, 1);
    conditions->addWidget(new QLabel(QStringLiteral("单据号码:"), this), 0, 2);
    conditions->addWidget(QBlNo, 0, 3);
    conditions->addWidget(new QLabel(QStringLiteral("操作者:"), this), 0, 4);
    conditions->addWidget(QHandleManNo, 0, 5);
    conditions->addWidget(chkDtFrom, 1, 0);
    conditions->addWidget(QDtFrom, 1, 1);
    conditions->addWidget(chkDtTo, 1, 2);
    conditions->addWidget(QDtTo, 1, 3);
    conditions->addWidget(new QLabel(QStringLiteral("备注:"), this), 1, 4);
    conditions->addWidget(QMemo, 1, 5);
    btnQuery = new QPushButton(QStringLiteral("确定"), this);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    conditions->addWidget(btnQuery, 1, 6);
    layout->addLayout(conditions);
    auto* body = new QHBoxLayout;
    gridResult = new TDBGrid(this);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    ScrollBar = new QScrollBar(Qt::Vertical, this);
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    // An empty range until Query has counted something, so there is nothing to scroll.
    ScrollBar->setRange(0, 0);
    ScrollBar->setSingleStep(2);
    body->addWidget(gridResult, 1);
    body->addWidget(ScrollBar);
    layout->addLayout(body, 1);

    m_rows.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    for (const auto& c : Columns)
        m_rows.FieldDefs().Add(QString::fromLatin1(c[0]), qstrcmp(c[0], "HandleTime") == 0 ? ftDateTime : ftString, 500);
    m_rows.CreateDataSet();
    gridResult->SetDataSet(&m_rows);
    for (int i = 0; i < gridResult->Columns().Count(); ++i) {
        TColumn& col = gridResult->Columns()[i];
        // Every column is hidden first and only those listed in Columns come back; ID stays in the
        // rows without being shown.
        col.SetVisible(false);
        for (const auto& c : Columns)
            if (col.FieldName() == QString::fromLatin1(c[0])) {
                col.SetVisible(true);
                col.SetTitle(QString::fromUtf8(c[1]));
            }
    }
    connect(btnQuery, &QPushButton::clicked, this, [this] { Query(); });
    connect(btnBlKindNo, &QToolButton::clicked, this, [this] { ChooseBillKinds(); });
    gridResult->installEventFilter(this);
    // A page is fetched when a scroll ends, so dragging the thumb fetches one.
    connect(ScrollBar, &QScrollBar::sliderReleased, this, [this] { FetchAt(ScrollBar->value()); });
    connect(ScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        // actionTriggered fires before the scroll bar has taken over its new value, so the fetch
        // is queued and reads the value afterwards. SliderMove is skipped because sliderReleased
        // handles dragging.
        if (action != QAbstractSlider::SliderMove) QMetaObject::invokeMethod(this, [this] { FetchAt(ScrollBar->value()); }, Qt::QueuedConnection);
    });
    Initialize();
}

OperationLogCondition TTAS060Form::EnteredCondition() const
{
    OperationLogCondition c;
    c.billKinds = m_billKinds;
    c.billNo = QBlNo->text();
    // One employee chosen, several, or none ("<全  部>").
    const QString value = QHandleManNo->Value();
    // The multi-choice key is only a marker; the chosen employees are then taken from ChosenKeys.
    // An empty value leaves the operators unset, which means no restriction was entered.
    if (value == TvqLookUpComboBox2::MultiChoiceKey)
        c.operators = QHandleManNo->ChosenKeys();
    else if (!value.isEmpty())
        c.operators = QStringList{value};
    // The date edits always hold a day, so the check boxes decide whether it counts; an unticked
    // bound is left unset.
    if (chkDtFrom->isChecked()) c.from = QDtFrom->date();
    if (chkDtTo->isChecked()) c.to = QDtTo->date();
    c.memo = QMemo->text();
    return c;
}

// The kinds go into the condition, while the names are for display only. Line breaks in a name
// become spaces to suit the single-line edit. The log itself changes with the next Query.
void TTAS060Form::SetBillKinds(const QStringList& kinds, const QStringList& names)
{
    m_billKinds = kinds;
    QStringList shown;
    for (QString n : names) shown << n.replace(u'\n', u' ').replace(u'\r', u' ');
    edtBlKindNo->setText(shown.join(u' '));
}

void TTAS060Form::ChooseBillKinds()
{
    TPickDialog dialog(this);
    dialog.SetDefinitionName(QStringLiteral("TVQObjectSelect"));
    TLookupSelectRequest& r = dialog.request;
    r.dispatchCode = QStringLiteral("VAS030_01");
    r.selectedIds = m_billKinds;
    r.multiple = true;
    r.showStopItems = true;
    dialog.Prepare();
    // Cancelling the dialog keeps the earlier choice.
    if (dialog.exec() == QDialog::Accepted) SetBillKinds(dialog.SelectedIds, dialog.SelectedNames);
}

// Divides the height left below the titles by the row height plus 2. For a grid 400 high, a font
// height of 15 without leading, a header of 25 and rows of 20, usable is 357 and the page 357 / 22
// = 16 rows. A grid too low for one row still gives 1.
void TTAS060Form::ComputePageSize()
{
    const QFontMetrics title(gridResult->horizontalHeader()->font());
    const int usable = gridResult->height() - title.height() - title.leading() - gridResult->horizontalHeader()->height() - 3;
    PageSize = std::max(1, usable / (gridResult->RowHeight() + 2));
    ScrollBar->setPageStep(PageSize);
}

void TTAS060Form::FormShow()
{
    TvqRootForm::FormShow();
    // Showing the window again keeps the page and position the user had.
    if (m_shown) return;
    m_shown = true;
    ComputePageSize();
    // The empty result first, so that the grid has its columns.
    FetchAt(0);
}

bool TTAS060Form::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's own size decides the page, once the layout has given it.
    if (watched == gridResult && event->type() == QEvent::Resize && m_shown) {
        ComputePageSize();
        // Only a counted, non-empty result is fetched again. The event itself is passed on below,
        // so the grid still handles its resize.
        if (m_count > 0) FetchAt(ScrollBar->value());
    }
    return TvqRootForm::eventFilter(watched, event);
}

void TTAS060Form::Query()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Scrolling uses this stored text, not the entries. Changing an entry after the search
    // therefore cannot mix pages of two different conditions.
    m_condition = EnteredCondition().sql();
    TADODataSet count;
    count.SetConnection(&dm->DBConn);
    count.SetCommandText(QStringLiteral("SELECT COUNT(ID) AS Num FROM VAS060 WHERE ") + m_condition);
    count.Open();
    m_count = count.FieldByName(QStringLiteral("Num")).AsInteger();
    // The maximum is the full count and not the count less a page; reaching it is the signal for
    // FetchAt to show the last page.
    ScrollBar->setRange(0, m_count);
    ScrollBar->setPageStep(PageSize);
    ScrollBar->setValue(0);
    FetchAt(0);
}

// Three cases, here with 95 matches and a page of 20. Position 0 reads rows 1 to 20; position 30
// skips 30 and reads 31 to 50; position 95 reads the last 20 in descending order and turns them
// round, giving 76 to 95. A position of 90 shows just the five rows that remain.
void TTAS060Form::FetchAt(int position)
{
    const QString top = QString::number(std::max(1, PageSize));
    // The start needs its own select: the largest ID of zero skipped rows would be null, and a
    // comparison with null matches nothing.
    if (position <= 0) {
        fill(PageSelect.arg(top, m_condition, QString(), QString()), false);
    } else if (position >= m_count) {
        fill(PageSelect.arg(top, m_condition, QString(), QStringLiteral("DESC")), true);
        // fill leaves the cursor on the first row, so this has to follow it. The setValue below
        // emits neither of the connected scroll signals and so causes no second fetch.
        m_rows.Last();
        ScrollBar->setValue(ScrollBar->maximum());
    } else {
        const QString after = QStringLiteral(" AND ID > (SELECT MAX(ID) FROM (SELECT TOP %1 ID FROM VAS060 WHERE (%2) ORDER BY ID) AS Before) ")
                                  .arg(QString::number(position), m_condition);
        fill(PageSelect.arg(top, m_condition, after, QString()), false);
    }
}

// Turns a logged operation into readable text. The three checks come first and in this order, so
// text holding both 查询 and 修改 counts as a query. Otherwise the last three characters are looked up
// as a code: "确定207" finds the name of 207 and appends 确定, while a prefix without one of the step
// words is dropped. An unknown code returns the logged text unchanged.
QString TTAS060Form::handleName(const QString& handleNo)
{
    if (handleNo.contains(QStringLiteral("查询"))) return QStringLiteral("开始查询");
    if (handleNo.contains(QStringLiteral("修改")) && handleNo != u"修改密码") return QStringLiteral("开始修改");
    if (handleNo.contains(QStringLiteral("新增"))) return QStringLiteral("开始新增");
    if (!m_namesRead && DataModule()) {
        TADODataSet ops;
        ops.SetConnection(&DataModule()->DBConn);
        ops.SetCommandText(QStringLiteral("SELECT HandleNo, HandleName FROM TAQ003"));
        ops.Open();
        for (ops.First(); !ops.Eof(); ops.Next())
            m_handleNames.insert(ops.FieldByName(QStringLiteral("HandleNo")).AsString().trimmed(),
                                 ops.FieldByName(QStringLiteral("HandleName")).AsString());
        // The names are read once per window, even if the table is empty. Without a data module
        // the flag stays false and a later call tries again.
        m_namesRead = true;
    }
    const auto found = m_handleNames.constFind(handleNo.right(3));
    if (found == m_handleNames.constEnd()) return handleNo;
    const bool step = handleNo.contains(QStringLiteral("确定")) || handleNo.contains(QStringLiteral("取消")) ||
                      handleNo.contains(QStringLiteral("存盘"));
    return *found + (step ? handleNo.left(handleNo.size() - 3) : QString());
}

void TTAS060Form::fill(const QString& select, bool reverse)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    TADODataSet page;
    page.SetConnection(&dm->DBConn);
    page.SetCommandText(select);
    page.Open();
    // Rows are gathered before m_rows is emptied, so if the query throws, the page on show
    // remains.
    std::vector<std::vector<Variant>> rows;
    for (page.First(); !page.Eof(); page.Next()) {
        auto f = [&](const char* name) { return page.FieldByName(QString::fromLatin1(name)).Value(); };
        rows.push_back({f("ID"), f("HandleManNo"), f("ObjectName"), f("BlNo"),
                        Variant(handleName(page.FieldByName(QStringLiteral("HandleNo")).AsString())), f("HandleTime"),
                        f("Memo")});
    }
    if (reverse) std::reverse(rows.begin(), rows.end());
    // Repainting is held back while the rows are exchanged; each DisableControls needs its
    // EnableControls.
    m_rows.DisableControls();
    m_rows.EmptyDataSet();
    for (const auto& r : rows) m_rows.AppendRecord(r);
    m_rows.EnableControls();
    m_rows.First();
}

} // namespace orvia::modules::system
