/*
 * Lets the user type or scan the serial numbers of a bill's lines, one row per unit, and saves
 * them all at once. Load fills two in-memory tables, Products with the lines and Serials with the
 * numbers of all lines, and each move in Products filters Serials to that line. A typed part goes
 * through partChanged, which checks it, clears it when refused and keeps the line's count. Save
 * hands the rows of all lines to one stored procedure. The bill, its select, the depot and the
 * view mode must be set before the first show, because that is when Load runs.
 */
#include "modules/lending/serials/TTBC025ManageListNoForm.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SoundPlayer.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orvia::modules::lending {

namespace {

// Decides the sign of the bill's movements, 1 for these kinds and -1 for others, and with it the
// check a typed number must pass: not in stock yet for an incoming bill, held by the depot for an
// outgoing one.
const QStringList IncomingKinds = {QStringLiteral("TBC013"), QStringLiteral("TBC001"), QStringLiteral("TBC003_2"), QStringLiteral("TBC023")};
// Movements of these bills carry the bill's own keys in BlKindNo and BlNo. Those of other bills
// are found by OriginBlKindNo and OriginBlNo. The two lists are independent: TBC001 is incoming,
// yet its numbers are read by the origin keys.
const QStringList OwnRowKinds = {QStringLiteral("TBC013"), QStringLiteral("TBC015"), QStringLiteral("TBC023")};

// A missing field, a null and blanks all give an empty text, so callers have one test for "not
// filled".
QString textOf(const TDataSet& rows, const QString& field)
{
    const TField* f = rows.FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

TDBGrid* gridPage(QTabWidget& pages, TDataSource* source, const QString& name, const QString& caption)
{
    auto* page = new QWidget(&pages);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TDBGrid(page);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    box->addWidget(grid);
    pages.addTab(page, caption);
    return grid;
}

// The part cell of an out-bill: typed, or picked from what the depot holds of the line's product.
class TPartChoiceEditor : public TGridCellEditor {
public:
    explicit TPartChoiceEditor(std::function<QStringList()> offered) : m_offered(std::move(offered)) {}
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        auto* combo = new TDBComboBox(parent);
        combo->setObjectName(QStringLiteral("FCombox") + fieldName);
        // The choices are asked for each time an editor is created, so they follow the line that
        // is current then.
        combo->setItems(m_offered());
        combo->setDataSource(source);
        combo->setDataField(fieldName);
        return combo;
    }
    void Commit(QWidget* editor) override
    {
        // Sends the combo's text to the field through its data link. A change of the field then
        // reaches partChanged by the connection made in Load.
        if (auto* combo = qobject_cast<TDBComboBox*>(editor)) combo->dataLink().UpdateRecord();
    }

private:
    std::function<QStringList()> m_offered;
};

} // namespace

TTBC025ManageListNoForm::TTBC025ManageListNoForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTBC025ManageListNoForm"));
    setWindowTitle(QStringLiteral("序列号编辑界面"));
    LabelCaption()->setText(QStringLiteral("序列号编辑界面"));
    m_productSource = new TDataSource(this);
    m_productSource->setDataSet(&Products);
    m_serialSource = new TDataSource(this);
    m_serialSource->setDataSet(&Serials);
    auto* box = new QVBoxLayout(ClientArea());
    auto* splitter = new QSplitter(ClientArea());
    auto* left = new QTabWidget(splitter);
    auto* right = new QTabWidget(splitter);
    m_productGrid = gridPage(*left, m_productSource, QStringLiteral("PrdGrid"), QStringLiteral("商品"));
    m_productGrid->SetReadOnly(true);
    m_serialGrid = gridPage(*right, m_serialSource, QStringLiteral("ListNoGrid"), QStringLiteral("序列号"));
    box->addWidget(splitter);
    m_scan = new QCheckBox(QStringLiteral("扫描"), panButton());
    m_scan->setObjectName(QStringLiteral("ListNoInputType"));
    auto* findLabel = new QLabel(QStringLiteral("查找商品:"), panButton());
    m_finder = new TvqLookUpComboBox2(panButton());
    m_finder->setObjectName(QStringLiteral("PrdWithinNo1"));
    m_finder->setDispatchCode(QStringLiteral("TAF068"));
    m_finder->setMinimumWidth(200);
    // Positions 0 to 2 put the scan box, the label and the finder in front of what the button row
    // already holds.
    if (auto* row = qobject_cast<QHBoxLayout*>(panButton()->layout())) {
        row->insertWidget(0, m_scan);
        row->insertWidget(1, findLabel);
        row->insertWidget(2, m_finder);
    }
    connect(m_finder, &TvqLookUpComboBox2::VQOnChange, this, [this] { findProduct(); });
    // The filter sees the grid's key presses before the grid does, which lets Enter walk through
    // the part cells.
    m_serialGrid->installEventFilter(this);
    m_ok = AddButton(QStringLiteral("BtnOk"), QStringLiteral("确定"));
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The window closes with mrOk only after a successful save. After a refusal it stays open
        // with the typed numbers.
        if (Save()) setModalResult(mrOk);
    });
    // Moving to another bill line, by mouse, by Enter or by the finder, passes through here, so
    // the serial rows always follow the product cursor.
    m_lineScroll = Products.AfterScroll.connect([this](TDataSet&) { showLine(); });
}

TTBC025ManageListNoForm::~TTBC025ManageListNoForm()
{
    // The callbacks capture this window, so their connections are let go while the object is still
    // whole and before its datasets are destroyed.
    m_partLinks.clear();
    m_lineScroll = {};
}

void TTBC025ManageListNoForm::SetBill(const QString& kind, const QString& billNo)
{
    // The kind is compared exactly with the two lists above, so surrounding blanks would turn an
    // incoming bill into an outgoing one.
    m_kind = kind.trimmed();
    m_billNo = billNo.trimmed();
}

// Load puts this text in brackets as a derived table, so it must be one complete select without a
// closing semicolon. It has to yield BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo and Num.
void TTBC025ManageListNoForm::SetDetailSql(const QString& select) { m_detailSql = select; }

bool TTBC025ManageListNoForm::incoming() const { return IncomingKinds.contains(m_kind); }

bool TTBC025ManageListNoForm::ownRows() const { return OwnRowKinds.contains(m_kind); }

void TTBC025ManageListNoForm::FormShow()
{
    TvqDialog::FormShow();
    // A second show must not load again, since that would discard numbers typed but not yet saved.
    if (!m_loaded) Load();
}

void TTBC025ManageListNoForm::Load()
{
    // Returning before m_loaded is set lets a later show try again once there is a data module.
    if (!DataModule()) return;
    TADOConnection& conn = DataModule()->DBConn;
    m_loaded = true;
    // While this is set, showLine and partChanged return at once. Otherwise each product row
    // appended below could filter Serials in the middle of the filling.
    m_busy = true;
    // The groups come first because the Serials table gets one column for each configured part.
    m_groups = std::make_unique<TSerialGroups>(GetSysCfgText(QStringLiteral("TBC025"), &conn));

    // The bill's lines of serial-managed products, as the bill's own select gives them.
    auto lines = bills::openRows(conn,
                                 QStringLiteral("SELECT V1.RowNo, V1.RowMark, V1.PrdWithinNo, P.PrdNm, V1.Num, P.ListNoGroup FROM (%1) V1 "
                                                "INNER JOIN TAF068 P ON P.PrdWithinNo = V1.PrdWithinNo AND P.ListNoManageMark = 1 "
                                                "WHERE V1.BlKindNo = :Kind AND V1.BlNo = :No ORDER BY V1.RowNo")
                                     .arg(m_detailSql),
                                 {{QStringLiteral("Kind"), m_kind}, {QStringLiteral("No"), m_billNo}});
    // What the bill holds already, by line.
    auto moved = bills::openRows(conn,
                                 ownRows() ? QStringLiteral("SELECT RowMark, PrdWithinNo, ListNo FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No "
                                                            "AND OutInMark = :Mark AND COALESCE(ListNo, '') <> '' ORDER BY ListNo")
                                           : QStringLiteral("SELECT OriginRowMark AS RowMark, PrdWithinNo, ListNo FROM TBC025 WHERE OriginBlKindNo = :Kind "
                                                            "AND OriginBlNo = :No AND OutInMark = :Mark AND COALESCE(ListNo, '') <> '' ORDER BY ListNo"),
                                 {{QStringLiteral("Kind"), m_kind}, {QStringLiteral("No"), m_billNo}, {QStringLiteral("Mark"), incoming() ? 1 : -1}});

    Products.Close();
    // The definitions are cleared before they are added, so that loading again does not define the
    // same field twice. The part columns can differ from one configuration to the next.
    Products.FieldDefs().Clear();
    for (const auto& [name, type, size] : {std::tuple{"RowNo", ftInteger, 0}, std::tuple{"RowMark", ftInteger, 0},
                                           std::tuple{"PrdWithinNo", ftWideString, 20}, std::tuple{"PrdNm", ftWideString, 500},
                                           std::tuple{"Num", ftFloat, 0}, std::tuple{"ListNoSum", ftInteger, 0},
                                           std::tuple{"ListNoGroup", ftWideString, 50}})
        Products.FieldDefs().Add(QString::fromLatin1(name), type, size);
    Products.CreateDataSet();
    Serials.Close();
    Serials.FieldDefs().Clear();
    for (const auto& [name, type, size] : {std::tuple{"Line", ftInteger, 0}, std::tuple{"RowNo", ftInteger, 0}, std::tuple{"RowMark", ftInteger, 0},
                                           std::tuple{"PrdWithinNo", ftWideString, 20}, std::tuple{"ListNo", ftWideString, 100},
                                           std::tuple{"Complete", ftInteger, 0}})
        Serials.FieldDefs().Add(QString::fromLatin1(name), type, size);
    // A part's column is named by the part number itself, such as "1" or "2". The same text
    // therefore serves as key in TSerialGroups, as field name here and as column name in the grid.
    for (const QString& part : m_groups->Parts()) Serials.FieldDefs().Add(part, ftWideString, 50);
    Serials.CreateDataSet();
    for (const auto& [field, label] : {std::pair{"RowNo", "行号"}, std::pair{"PrdWithinNo", "商品内部编码"}, std::pair{"PrdNm", "商品名称"},
                                       std::pair{"Num", "数量"}, std::pair{"ListNoSum", "已录序列号"}})
        Products.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"RowMark", "ListNoGroup"}) Products.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    Serials.FieldByName(QStringLiteral("RowNo")).SetDisplayLabel(QStringLiteral("行号"));
    for (const char* hidden : {"Line", "RowMark", "PrdWithinNo", "ListNo", "Complete"}) Serials.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    for (const QString& part : m_groups->Parts()) Serials.FieldByName(part).SetDisplayLabel(m_groups->PartName(part));

    // Counts the lines from 1 in the order they are appended to Products, so Line equals the
    // record number there, and showLine filters by that. Each pass must append exactly one product
    // row, and Products must keep its order, or numbers would show under the wrong line.
    int line = 0;
    for (lines->First(); !lines->Eof(); lines->Next()) {
        ++line;
        const int mark = lines->FieldByName(QStringLiteral("RowMark")).AsInteger();
        const QString product = lines->FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        const double num = lines->FieldByName(QStringLiteral("Num")).AsFloat();
        // Here held counts the saved numbers of the line, while complete counts those having every
        // part of the product's group. They differ when a saved number lacks a part.
        int held = 0, complete = 0;
        for (moved->First(); !moved->Eof(); moved->Next()) {
            if (moved->FieldByName(QStringLiteral("RowMark")).AsInteger() != mark) continue;
            Serials.Append();
            Serials.FieldByName(QStringLiteral("Line")).SetValue(line);
            // RowNo restarts at 1 for each line, so Line and RowNo together identify a serial row.
            // The duplicate check in partChanged relies on that.
            Serials.FieldByName(QStringLiteral("RowNo")).SetValue(++held);
            Serials.FieldByName(QStringLiteral("RowMark")).SetValue(mark);
            Serials.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(product);
            const QString stored = moved->FieldByName(QStringLiteral("ListNo")).AsString().trimmed();
            Serials.FieldByName(QStringLiteral("ListNo")).SetValue(stored);
            const QMap<QString, QString> parts = m_groups->Split(stored);
            // A stored part that has no column in the present configuration is passed over.
            for (auto it = parts.begin(); it != parts.end(); ++it)
                if (TField* f = Serials.FindField(it.key())) f->SetValue(it.value());
            // The test reads the row being filled, so it comes after the parts are set. The group
            // is taken from the query, because this line has no row in Products yet.
            const bool whole = rowComplete(lines->FieldByName(QStringLiteral("ListNoGroup")).AsString().trimmed());
            Serials.FieldByName(QStringLiteral("Complete")).SetValue(whole ? 1 : 0);
            if (whole) ++complete;
            Serials.Post();
        }
        // One row per unit of quantity.
        for (int row = held; row < int(std::floor(num + 0.00005)); ++row) {
            // Blank rows continue after the saved ones: quantity 3 with one number saved adds rows
            // 2 and 3. The small addition absorbs rounding, so 2.99997 counts as 3 while 2.5 still
            // gives 2. When more numbers are saved than the quantity asks for, no blank row is
            // added and none is removed.
            Serials.Append();
            Serials.FieldByName(QStringLiteral("Line")).SetValue(line);
            Serials.FieldByName(QStringLiteral("RowNo")).SetValue(row + 1);
            Serials.FieldByName(QStringLiteral("RowMark")).SetValue(mark);
            Serials.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(product);
            Serials.Post();
        }
        // The product row follows its serial rows because its count of complete numbers is known
        // only now.
        Products.Append();
        Products.FieldByName(QStringLiteral("RowNo")).SetValue(lines->FieldByName(QStringLiteral("RowNo")).Value());
        Products.FieldByName(QStringLiteral("RowMark")).SetValue(mark);
        Products.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(product);
        Products.FieldByName(QStringLiteral("PrdNm")).SetValue(lines->FieldByName(QStringLiteral("PrdNm")).Value());
        Products.FieldByName(QStringLiteral("Num")).SetValue(num);
        Products.FieldByName(QStringLiteral("ListNoSum")).SetValue(complete);
        Products.FieldByName(QStringLiteral("ListNoGroup")).SetValue(lines->FieldByName(QStringLiteral("ListNoGroup")).AsString().trimmed());
        Products.Post();
    }
    Serials.FieldByName(QStringLiteral("RowNo")).SetReadOnly(true);
    // The part fields were created anew with the table, so each is connected again. Doing this
    // after the filling keeps saved numbers from being checked as if they had just been typed.
    m_partLinks.clear();
    for (const QString& part : m_groups->Parts())
        m_partLinks.push_back(Serials.FieldByName(part).OnChange.connect([this](TField& f) { partChanged(f); }));
    // An out-bill's parts are offered from what the depot holds of the line's product.
    if (!incoming() && !m_viewOnly)
        for (const QString& part : m_groups->Parts())
            if (TColumn* column = m_serialGrid->Columns().FindColumnByField(part))
                column->SetEditor(std::make_shared<TPartChoiceEditor>([this, part] { return OfferedParts(part); }));
    if (m_viewOnly) {
        m_serialGrid->SetReadOnly(true);
        m_ok->hide();
        btnCancel()->setText(QStringLiteral("关闭"));
    }
    // The finder offers only the bill's products.
    m_finder->setCodeTableDispatch(&DataModule()->CodeTableDispatch);
    QStringList billProducts;
    // A product that stands on several lines is given to the finder once.
    for (Products.First(); !Products.Eof(); Products.Next())
        if (const QString p = textOf(Products, QStringLiteral("PrdWithinNo")); !billProducts.contains(p)) billProducts << p;
    m_finder->setLimitIDs(billProducts.isEmpty() ? QStringLiteral("-1") : billProducts.join(u','));
    m_busy = false;
    Products.First();
    // Called directly as well, so that the filter and the visible part columns are set even if
    // First raises no scroll event, as may be with a bill that has no lines.
    showLine();
}

void TTBC025ManageListNoForm::findProduct()
{
    const QString product = m_finder->Value().trimmed();
    // Locate goes to the first line with the product, and the move itself brings up that line's
    // serial rows. An unknown or empty choice leaves the cursor where it is.
    if (product.isEmpty() || !Products.Active() || !Products.Locate(QStringLiteral("PrdWithinNo"), Variant(product))) return;
    // The choice is made in the finder's list; the product grid takes the focus once it has closed.
    QTimer::singleShot(30, m_productGrid, [grid = m_productGrid] { grid->setFocus(); });
}

bool TTBC025ManageListNoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_serialGrid && event->type() == QEvent::KeyPress && !m_viewOnly) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Covers the main key and the one on the number pad. Returning true keeps the grid from
        // acting on the same key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed();
            return true;
        }
    }
    return TvqDialog::eventFilter(watched, event);
}

// Selects the first shown, editable part column after the collection index `after`; false when none.
bool TTBC025ManageListNoForm::selectEditablePart(int after)
{
    for (int i = after + 1; i < m_serialGrid->Columns().Count(); ++i) {
        TColumn& column = m_serialGrid->Columns()[i];
        const TField* field = Serials.FindField(column.FieldName());
        // Both the column and its field are asked for visibility, because showLine hides the parts
        // of other groups through the field. RowNo is skipped as it is not a part.
        if (column.Visible() && field && field->Visible() && !field->ReadOnly() && m_groups->Parts().contains(column.FieldName())) {
            m_serialGrid->SetSelectedColumn(&column);
            return true;
        }
    }
    return false;
}

void TTBC025ManageListNoForm::enterPressed()
{
    if (!Serials.Active() || !Products.Active() || Products.IsEmpty()) return;
    // The open cell is written first, so its value is checked before the cursor leaves the row.
    // With parts 1 and 2, Enter in part 1 goes to part 2, and Enter in part 2 posts the row and
    // goes to part 1 of the next one.
    m_serialGrid->commitOpenEditor();
    const TColumn* current = m_serialGrid->SelectedColumn();
    if (selectEditablePart(current ? current->Index() : -1)) return;
    if (Serials.State() == dsEdit || Serials.State() == dsInsert) Serials.Post();
    // Serials is filtered to the line shown, so its last record is the last unit of that line and
    // not of the bill.
    if (!Serials.IsEmpty() && Serials.RecNo() < Serials.RecordCount()) {
        Serials.Next();
    } else if (Products.RecNo() < Products.RecordCount()) {
        // On to the next line: its rows are shown from the first.
        Products.Next();
        if (m_scan->isChecked()) TSoundPlayer::PlayProgramSound(QStringLiteral("chord"));
    } else {
        return; // the last row of the last line stays
    }
    // The dataset was moved from code, so the grid is brought to the new record before a cell in
    // it is selected.
    m_serialGrid->syncToCursor();
    selectEditablePart(-1);
}

// The serial rows of the line shown, with only the parts of its product's group.
void TTBC025ManageListNoForm::showLine()
{
    if (!Serials.Active() || !Products.Active() || m_busy) return;
    if (Products.IsEmpty()) {
        // Lines are numbered from 1, so this filter matches no row.
        Serials.SetFilter(QStringLiteral("Line = 0"));
        Serials.SetFiltered(true);
        return;
    }
    // The record number stands for the line number given in Load. On the third product the filter
    // reads "Line = 3".
    Serials.SetFilter(QStringLiteral("Line = %1").arg(Products.RecNo()));
    Serials.SetFiltered(true);
    const QStringList shown = partsOfLine();
    // Parts outside the group are hidden rather than removed, so one table serves lines of
    // different groups.
    for (const QString& part : m_groups->Parts()) Serials.FieldByName(part).SetVisible(shown.contains(part));
    Serials.First();
}

void TTBC025ManageListNoForm::refuse(const QString& text)
{
    // While scanning, a sound says it; the value goes.
    if (m_scan->isChecked()) TSoundPlayer::PlayProgramSound(QStringLiteral("Blip"));
    else MessageBox(this, text, QStringLiteral("错误"), MB_OK | MB_ICONWARNING);
}

QString TTBC025ManageListNoForm::storedText() const
{
    QMap<QString, QString> values;
    // Reads the current serial row with whatever is typed so far. All configured parts are passed
    // on, empty ones too, and Join forms the text from the filled ones, for example "1:A1,2:B7".
    for (const QString& part : m_groups->Parts()) values.insert(part, textOf(Serials, part));
    return m_groups->Join(values);
}

// Whether the serial number is in stock (with any product), not counting what this bill moved.
bool TTBC025ManageListNoForm::inStockElsewhere(const QString& listNo, QString& product) const
{
    // The bill's own movements are left out because saving replaces them. Otherwise a number saved
    // with this receipt would count as 1 in stock and be refused when typed again. A number that
    // other bills brought in and took out sums to 0 and is free.
    auto held = bills::openRows(DataModule()->DBConn,
                                // A movement's keys it lacks are empty, not unknown: NOT over an unknown would leave the movement out.
                                QStringLiteral("SELECT PrdWithinNo FROM TBC025 WHERE ListNo = :ListNo AND NOT ((COALESCE(BlKindNo, '') = :Kind AND "
                                               "COALESCE(BlNo, '') = :No) OR (COALESCE(OriginBlKindNo, '') = :Kind2 AND COALESCE(OriginBlNo, '') = :No2)) "
                                               "GROUP BY PrdWithinNo HAVING SUM(OutInMark) > 0"),
                                {{QStringLiteral("ListNo"), listNo}, {QStringLiteral("Kind"), m_kind}, {QStringLiteral("No"), m_billNo},
                                 {QStringLiteral("Kind2"), m_kind}, {QStringLiteral("No2"), m_billNo}});
    if (held->IsEmpty()) return false;
    // The first product found is reported. When the number is free, the caller's product stays
    // untouched.
    product = held->Fields(0).AsString().trimmed();
    return true;
}

bool TTBC025ManageListNoForm::heldByDepot(const QString& listNo, const QString& product) const
{
    // A sum without GROUP BY returns one row even when no movement matches, and its null is turned
    // into 0, which reads as not held.
    auto held = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT COALESCE(SUM(OutInMark), 0) FROM VBC025_02 WHERE ListNo = :ListNo AND PrdWithinNo = :Prd AND DepotNo = :Depot"),
                                {{QStringLiteral("ListNo"), listNo}, {QStringLiteral("Prd"), product}, {QStringLiteral("Depot"), m_depot}});
    return !held->IsEmpty() && held->Fields(0).AsFloat() > 0;
}

// A part typed before the others of its number: some serial number of the
// product the depot holds has that part.
bool TTBC025ManageListNoForm::partHeldByDepot(const QString& part, const QString& value, const QString& product) const
{
    // The stored items "n:value" between commas, the typed value matched as itself.
    const QString pattern = LikeContainsPattern(u',' + part + u':' + value + u',');
    // The commas on both sides bound the item. Part 2 with value B7 looks for ",2:B7," and finds
    // it in ",1:A1,2:B7,", but neither "2:B70" nor "12:B7" matches.
    auto held = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ListNo FROM VBC025_02 WHERE PrdWithinNo = :Prd AND DepotNo = :Depot AND "
                                               "(',' || ListNo || ',') LIKE :Pattern ESCAPE '\\' GROUP BY ListNo HAVING SUM(OutInMark) > 0"),
                                {{QStringLiteral("Prd"), product}, {QStringLiteral("Depot"), m_depot}, {QStringLiteral("Pattern"), pattern}});
    return !held->IsEmpty();
}

QString TTBC025ManageListNoForm::productName(const QString& product) const
{
    auto found = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                 {{QStringLiteral("Prd"), product}});
    // A product without a master row is named by its code, so the refusal text still says which
    // one holds the number.
    return found->IsEmpty() ? product : found->Fields(0).AsString().trimmed();
}

QStringList TTBC025ManageListNoForm::partsOfLine() const
{
    // Without configured groups a number has the single part 1, whatever group the product names.
    return m_groups->Configured() ? m_groups->PartsOf(textOf(Products, QStringLiteral("ListNoGroup"))) : QStringList{QStringLiteral("1")};
}

bool TTBC025ManageListNoForm::rowComplete(const QString& group) const
{
    // The group is a parameter because Load asks before the product row exists. An empty list of
    // parts never counts as complete.
    const QStringList parts = m_groups->Configured() ? m_groups->PartsOf(group) : QStringList{QStringLiteral("1")};
    for (const QString& p : parts)
        if (textOf(Serials, p).isEmpty()) return false;
    return !parts.isEmpty();
}

// The line counts its complete serial rows; in scan mode a row turning complete chimes.
void TTBC025ManageListNoForm::countCompletion()
{
    TField& mark = Serials.FieldByName(QStringLiteral("Complete"));
    const bool now = rowComplete(textOf(Products, QStringLiteral("ListNoGroup")));
    // Complete remembers whether this row is already in the line's count. Replacing one value by
    // another leaves a complete row complete and changes nothing, so the row is not counted twice.
    if (now == (mark.AsInteger() == 1)) return;
    mark.SetValue(now ? 1 : 0);
    Products.Edit();
    // The count moves by one instead of being summed again: at 4, filling a row's last part gives
    // 5 and clearing a part gives 4 again. This needs Products to stand on the line of the serial
    // row, which the filter in showLine provides.
    Products.FieldByName(QStringLiteral("ListNoSum")).SetValue(Products.FieldByName(QStringLiteral("ListNoSum")).AsInteger() + (now ? 1 : -1));
    Products.Post();
    if (now && m_scan->isChecked()) TSoundPlayer::PlayProgramSound(QStringLiteral("Chimes"));
}

QStringList TTBC025ManageListNoForm::OfferedParts(const QString& part)
{
    QStringList offered;
    if (!DataModule() || !Products.Active() || Products.IsEmpty()) return offered;
    // A saved out-bill has already lowered the depot's sum for its numbers, 1 - 1 = 0. The second
    // half of the query brings them back, so a reopened bill still offers its own numbers.
    const QString product = textOf(Products, QStringLiteral("PrdWithinNo"));
    // The numbers the depot holds of the product, and those this bill took already.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ListNo FROM VBC025_02 WHERE PrdWithinNo = :Prd AND DepotNo = :Depot AND COALESCE(ListNo, '') <> '' "
                                               "GROUP BY ListNo HAVING SUM(OutInMark) > 0 UNION "
                                               "SELECT ListNo FROM TBC025 WHERE PrdWithinNo = :Prd2 AND COALESCE(ListNo, '') <> '' AND "
                                               "((BlKindNo = :Kind AND BlNo = :No) OR (OriginBlKindNo = :Kind2 AND OriginBlNo = :No2))"),
                                {{QStringLiteral("Prd"), product}, {QStringLiteral("Depot"), m_depot}, {QStringLiteral("Prd2"), product},
                                 {QStringLiteral("Kind"), m_kind}, {QStringLiteral("No"), m_billNo}, {QStringLiteral("Kind2"), m_kind},
                                 {QStringLiteral("No2"), m_billNo}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString stored = rows->Fields(0).AsString().trimmed();
        // A number of several parts offers its item of this part; one without it is offered whole.
        QString item = stored;
        // From "1:A1,2:B7" part 2 offers "B7". If "1:A1,2:B8" is held too, part 1 offers "A1"
        // once, because several numbers can share a part value.
        if (m_groups->Configured()) {
            const QMap<QString, QString> parts = m_groups->Split(stored);
            if (parts.contains(part) && stored.contains(part + u':')) item = parts.value(part);
        }
        if (!item.isEmpty() && !offered.contains(item)) offered << item;
    }
    offered.sort();
    return offered;
}

void TTBC025ManageListNoForm::partChanged(TField& part)
{
    // Clearing a refused value further down raises this same event again. The flag stops that
    // second call, and it also keeps the event quiet during loading.
    if (m_busy || !DataModule()) return;
    const QString value = part.AsString().trimmed();
    // An emptied part needs no check, but it can make a complete row incomplete, so the count is
    // still brought up to date.
    if (value.isEmpty()) {
        countCompletion();
        return;
    }
    m_busy = true;
    QString reason;
    // The same part value once in this window, on any line.
    const int line = Serials.FieldByName(QStringLiteral("Line")).AsInteger(), row = Serials.FieldByName(QStringLiteral("RowNo")).AsInteger();
    // The clone has its own cursor and no filter. It can walk the rows of all lines while the
    // edited row, the grid and the line's filter stay as they are.
    TDataSet all;
    all.Clone(Serials);
    all.SetFiltered(false);
    // The value is compared part by part and not as a whole number: with "1:A1,2:B7" on one row,
    // "1:A1,2:B8" is refused on another because A1 would stand twice in part 1. The row being
    // edited is left out, or it would match itself.
    for (all.First(); !all.Eof() && reason.isEmpty(); all.Next())
        if (!(all.FieldByName(QStringLiteral("Line")).AsInteger() == line && all.FieldByName(QStringLiteral("RowNo")).AsInteger() == row) &&
            textOf(all, part.FieldName()) == value)
            reason = QStringLiteral("序列号重复录入！");
    const QString stored = storedText();
    const QString product = textOf(Serials, QStringLiteral("PrdWithinNo"));
    // The text checked is made of the parts typed so far. With two parts the first entry asks for
    // "1:A1" alone, and the entry that completes the row asks for the full number "1:A1,2:B7".
    if (reason.isEmpty() && incoming()) {
        QString holder;
        if (inStockElsewhere(stored, holder))
            reason = QStringLiteral("序列号：\"%1\"已经和商品：\"%2\" （编码%3）对应，\r\n而不能再和商品：\"%4\" （编码%5）对应。")
                         .arg(stored, productName(holder), holder, textOf(Products, QStringLiteral("PrdNm")), product);
    } else if (reason.isEmpty() && !incoming()) {
        // The stock check of outgoing numbers applies while this setting is empty or "0". With any
        // other value the number is accepted without asking the depot, though the duplicate check
        // above still holds.
        const QString check = GetSysCfgText(QStringLiteral("TBC025_1"), &DataModule()->DBConn).trimmed();
        // Until every part of the number is typed, the part alone must belong to a number the depot holds.
        const bool whole = rowComplete(textOf(Products, QStringLiteral("ListNoGroup")));
        if ((check.isEmpty() || check == u"0") && !(whole ? heldByDepot(stored, product) : partHeldByDepot(part.FieldName(), value, product)))
            reason = QStringLiteral("序列号输入错误，请检查！\r\n\r\n可能的原因有：\r\n\r\n  1、该序列号在系统中尚无库存。\r\n\r\n"
                                    "  2、您输入的不是当前商品的序列号。");
    }
    // The refused value goes before the count is taken, so the row is judged without it and the
    // line does not count it as complete.
    if (!reason.isEmpty()) part.Clear();
    countCompletion();
    m_busy = false;
    // The refusal comes last, with the value cleared and the flag down, because a message box
    // handles further events while it is open.
    if (!reason.isEmpty()) refuse(reason);
}

bool TTBC025ManageListNoForm::Save()
{
    if (!DataModule() || m_viewOnly) return false;
    // A row still being edited is posted first, so its last change is among the rows walked below.
    if (Serials.State() == dsEdit || Serials.State() == dsInsert) Serials.Post();
    QStringList rows;
    QString reason;
    // Each product's group and name, read before the rows are walked.
    QHash<QString, std::pair<QString, QString>> products;
    {
        // Walking Products itself would move its cursor and, through showLine, put a line filter
        // on Serials. A clone avoids both.
        TDataSet lines;
        lines.Clone(Products);
        for (lines.First(); !lines.Eof(); lines.Next())
            products.insert(textOf(lines, QStringLiteral("PrdWithinNo")),
                            {textOf(lines, QStringLiteral("ListNoGroup")), textOf(lines, QStringLiteral("PrdNm"))});
    }
    // The filter of the line shown is lifted so that the rows of all lines are saved. It must be
    // set again on every way out of the walk, which the call of showLine after the loop does.
    Serials.SetFiltered(false);
    if (Serials.IsEmpty()) reason = GetPhrase(8149).isEmpty() ? QStringLiteral("没有可保存的序列号。") : GetPhrase(8149);
    for (Serials.First(); !Serials.Eof() && reason.isEmpty(); Serials.Next()) {
        const QString product = textOf(Serials, QStringLiteral("PrdWithinNo"));
        // With groups, a serial number has all parts of its group or none.
        if (m_groups->Configured()) {
            int filled = 0, parts = 0;
            for (const QString& part : m_groups->PartsOf(products.value(product).first)) {
                ++parts;
                if (!textOf(Serials, part).isEmpty()) ++filled;
            }
            // With a group of two parts, none or both filled passes, while one filled stops the
            // save and names the product.
            if (filled > 0 && filled < parts) {
                reason = QStringLiteral("商品：%1序列号填写不完整！").arg(products.value(product).second);
                break;
            }
        }
        const QString stored = storedText();
        // Units without a number are left out, so a bill can be saved with fewer numbers than its
        // quantity. If all rows are blank, the procedure is called with an empty list.
        if (stored.isEmpty()) continue;
        // One record holds the line's mark, the product and the number, separated by tabs, and
        // line feeds separate the records, as in "3", "P01", "1:A1,2:B7". The last two are filled
        // in by a single arg call, so a percent sign with a digit inside the product is not taken
        // for a placeholder.
        rows << QStringLiteral("%1\t%2\t%3").arg(Serials.FieldByName(QStringLiteral("RowMark")).AsInteger()).arg(product, stored);
    }
    // Restores the filter before any message appears, and puts the cursor on the first row of the
    // line that was shown.
    showLine();
    if (!reason.isEmpty()) {
        MessageBox(this, QStringLiteral("不能保存数据\n\r") + reason, QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The transaction lives inside the try block, so after an exception it has ended before the
    // message box waits for the user.
    try {
        // One transaction: the bill's serial numbers replaced, each checked against the stock as it is now.
        TADOTransaction transaction(DataModule()->DBConn);
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SaveBillSerials;1"),
                             {{QStringLiteral("@BlKindNo"), m_kind}, {QStringLiteral("@BlNo"), m_billNo}, {QStringLiteral("@Rows"), rows.join(u'\n')}});
        transaction.commit();
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("保存失败！\n") + QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    MessageBox(this, QStringLiteral("保存成功！"), QStringLiteral("提示"), MB_OK);
    return true;
}

std::function<int(TTBC025ManageListNoForm&)> TTBC025ManageListNoForm::RunWindow;

void TTBC025ManageListNoForm::Register()
{
    // The routine's name and signature come from the stock receipts header, so the forms that call
    // it and this registration share one definition. A change of the arguments has to be made
    // there and in the lambda together.
    TVQMethodRegist::RegisterMethod<stock_receipts::SerialWindowSignature>(
        QString::fromLatin1(stock_receipts::SerialWindowRoutine),
        [](QWidget* owner, const QString& kind, const QString& billNo, const QString& detailSql, const QString& company, const QString& depot,
           bool viewOnly) {
            auto* form = qobject_cast<TvqRootForm*>(owner);
            TTBC025ManageListNoForm window;
            if (form) window.setDataModule(form->DataModule());
            // The setters run before the window is shown because Load starts with the first show
            // and already uses the bill, its select and the view mode. The depot is needed later,
            // when parts are offered and checked.
            window.SetBill(kind, billNo);
            window.SetDetailSql(detailSql);
            window.SetComNo(company);
            window.SetDepotNo(depot);
            window.SetViewOnly(viewOnly ? 1 : 0);
            if (RunWindow) RunWindow(window);
            else window.ShowModal();
        });
}

} // namespace orvia::modules::lending
