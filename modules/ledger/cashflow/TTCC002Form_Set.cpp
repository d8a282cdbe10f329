/*
 * Lists the counter-entries of a company's vouchers for a month and sets, replaces or clears the
 * cash-flow item of the ticked ones. FormShow() connects the dataset and calls Query(), which
 * rebuilds rows, columns, ticks and the bottom item list. ModifyOperant() and ChangeItems() take
 * the ticks, ask for confirmation and end in SaveItem(), which writes and queries again. They
 * share the dataset, m_choice, m_mode and m_template, which Query() sets, so a query has to
 * succeed before there is anything to tick. One SQL fragment decides which items a row is offered,
 * so listing, filtering, choosing and saving agree.
 */
#include "modules/ledger/cashflow/TTCC002Form_Set.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/BillOpening.h"
#include "modules/ledger/closing/TTCC001AccountRule.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::ledger {

namespace {

// The object whose operation SaveItem() opens for its update.
constexpr int CollectionObject = 3476;
// Name of the calculated boolean field that Query() adds to the dataset and TGridSelect uses for
// the ticks; no column of the SQL carries it.
const QString CheckField = QStringLiteral("Check");

// The listed rows: counter-entries (no cash mark) of the company's vouchers
// of the month, with the voucher's mark of cash rows.
const QString Listing = QStringLiteral(
    "SELECT L.ID, L.VoucherID, L.RowMark, L.RowNo, V.ComNo, V.ComNm, V.VoucherDt, V.ShiftToType, V.VoucherNo AS VoucherNO, "
    "V.VoucherTypeName, L.JDOrientation, CASE WHEN L.JDOrientation = 1 THEN L.Sum END AS JSum, "
    "CASE WHEN L.JDOrientation = -1 THEN L.Sum END AS DSum, L.Brief, L.SubjectNo, S.SubjectName, S.NoPath, L.SquareManTypeNo, "
    "L.SquareManNo, CASE L.SquareManTypeNo WHEN 'GS' THEN (SELECT G.ComNm FROM TAF022 G WHERE G.ComNo = L.SquareManNo) "
    "WHEN 'WLDW' THEN (SELECT U.CAUnitNm FROM TAF071 U WHERE U.CAUnitNo = L.SquareManNo) "
    "WHEN 'YG' THEN (SELECT E.EmpNm FROM TAF074 E WHERE E.EmpNo = L.SquareManNo) END AS SquareManName, L.CashProjNo, P.ReportProjName, "
    "CASE WHEN EXISTS (SELECT 1 FROM TCC002 K INNER JOIN TAF134 C ON C.SubjectNo = K.SubjectNo WHERE K.VoucherID = L.VoucherID "
    "AND C.CashMark = 1) THEN 1 ELSE 0 END AS IfCashObject, "
    "CASE WHEN EXISTS (SELECT 1 FROM TCC002 K INNER JOIN TAF134 C ON C.SubjectNo = K.SubjectNo WHERE K.VoucherID = L.VoucherID "
    "AND C.CashMark = 1) THEN '现金' ELSE '非现金' END AS CashObject "
    "FROM TCC002 L INNER JOIN VCC001 V ON V.VoucherID = L.VoucherID INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo "
    "LEFT OUTER JOIN TAC028 P ON P.ReportProjNo = L.CashProjNo AND P.ReportObjectNo = 2022 "
    "WHERE COALESCE(S.CashMark, 0) <> 1 AND V.ComNo = ");

// The subjects' links to items of the cash-flow statement, label items left out.
const QString Links = QStringLiteral(
    "TAC037 K INNER JOIN TAC028 P ON P.ReportProjNo = K.CashProjNo AND P.ReportObjectNo = 2022 AND COALESCE(P.TextMark, 0) = 0");

// A link offers its item to a row when it is on the row's side and given on
// the row's subject or on a subject above it (by the path).
QString offers(const QString& subject, const QString& side)
{
    // The slashes around the number make it match as a whole: a link on 12 fits the path '/1/12/'
    // but not '/1/123/'. A CashFlowDirec other than 1, null included, counts as side -1. The text
    // speaks of alias K, so the statement around it must also take in the links.
    return QStringLiteral("%1.NoPath LIKE '%/' + K.SubjectNo + '/%' AND (CASE WHEN K.CashFlowDirec = 1 THEN 1 ELSE -1 END) = %2").arg(subject, side);
}

// The rows of vouchers in a month the general ledger has closed: their items
// went into that month's statements and stay as they are.
const QString OfClosedMonth = QStringLiteral(
    "EXISTS (SELECT 1 FROM TCC001 V INNER JOIN TCC004 M ON M.ComNo = V.ComNo AND M.YearFen * 100 + M.MonthFen = V.VoucherYM "
    "WHERE V.VoucherID = TCC002.VoucherID AND M.TotalCheckoutState = 1)");

} // namespace

// Builds the controls, then wires them, then calls Initialize(). Nothing is read from the database
// here: the connection comes with FormShow(), and the signals that would query are held back by
// m_prepared until then.
TTCC002Form_Set::TTCC002Form_Set(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCC002Form_Set"));
    setCaption(QStringLiteral("设置现金项目"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    auto* conditions = new QHBoxLayout(top);
    conditions->setContentsMargins(0, 0, 0, 0);
    conditions->addWidget(new QLabel(QStringLiteral("公司:"), top));
    FComNo = new TvqLookUpComboBox2(top);
    FComNo->setObjectName(QStringLiteral("FComNo"));
    FComNo->setDispatchCode(QStringLiteral("TAF022"));
    conditions->addWidget(FComNo, 1);
    conditions->addWidget(new QLabel(QStringLiteral("凭证年月:"), top));
    VoucherDtFrom = new TDateEdit(top);
    VoucherDtFrom->setObjectName(QStringLiteral("VoucherDtFrom"));
    VoucherDtFrom->setDisplayFormat(QStringLiteral("yyyy-MM"));
    conditions->addWidget(VoucherDtFrom);
    conditions->addWidget(new QLabel(QStringLiteral("设置状态:"), top));
    IfSetCollected = new QRadioButton(QStringLiteral("已归集"), top);
    IfSetWaiting = new QRadioButton(QStringLiteral("未归集"), top);
    auto* states = new QButtonGroup(top);
    // The button ids are the State values. The handler below ignores the id, because Query() reads
    // the state from the buttons themselves.
    states->addButton(IfSetCollected, Collected);
    states->addButton(IfSetWaiting, Waiting);
    // Set before the group's signal is connected, so the starting state asks for nothing.
    IfSetWaiting->setChecked(true);
    conditions->addWidget(IfSetCollected);
    conditions->addWidget(IfSetWaiting);
    auto* modify = new QPushButton(QStringLiteral("设置"), top);
    modify->setObjectName(QStringLiteral("actModifyOperant"));
    auto* change = new QPushButton(QStringLiteral("更改设置"), top);
    change->setObjectName(QStringLiteral("ActChange"));
    conditions->addWidget(modify);
    conditions->addWidget(change);
    layout->addWidget(top);

    // Listing ends in "V.ComNo = ", so a value has to follow it; "1 = 2" makes the result empty
    // whatever the company.
    DataSetVCC002.SetCommandText(Listing + QStringLiteral("'-1' AND 1 = 2"));
    GridVCC002 = new TDBGrid(this);
    GridVCC002->setObjectName(QStringLiteral("GridVCC002"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&DataSetVCC002);
    // Keeps the grid from putting the dataset into edit mode by itself; rows change only through
    // SaveItem().
    m_source->AutoEdit = false;
    GridVCC002->SetDataSource(m_source);
    layout->addWidget(GridVCC002, 1);

    auto* bottom = new QWidget(this);
    auto* line = new QHBoxLayout(bottom);
    line->setContentsMargins(0, 0, 0, 0);
    LabelNum = new QLabel(bottom);
    LabelNum->setObjectName(QStringLiteral("LabelNum"));
    line->addWidget(LabelNum, 1);
    line->addWidget(new QLabel(QStringLiteral("现金项目:"), bottom));
    QCashProjNo = new TvqLookUpComboBox2(bottom);
    QCashProjNo->setObjectName(QStringLiteral("QCashProjNo"));
    QCashProjNo->setDispatchCode(QStringLiteral("TAC037"));
    line->addWidget(QCashProjNo, 1);
    layout->addWidget(bottom);

    connect(states, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // Switching the state toggles two buttons, one off and one on; reacting only to the one
        // going on gives a single query.
        if (on && m_prepared) Query();
    });
    // A change of company or month asks again once the typing has paused.
    QueryTimer = new QTimer(this);
    QueryTimer->setObjectName(QStringLiteral("QueryTimer"));
    // Starting a running timer begins its wait anew: changes at 0 and 300 ms lead to one query at
    // about 700 ms.
    QueryTimer->setSingleShot(true);
    QueryTimer->setInterval(400);
    connect(QueryTimer, &QTimer::timeout, this, [this] { Query(); });
    connect(FComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_prepared) QueryTimer->start();
    });
    connect(VoucherDtFrom, &QDateEdit::dateChanged, this, [this] {
        if (m_prepared) QueryTimer->start();
    });
    // Works on the rows already listed, so it needs no pause; FilterByItem() returns by itself
    // while the dataset is closed.
    connect(QCashProjNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { FilterByItem(); });
    connect(GridVCC002, &QAbstractItemView::doubleClicked, this, [this] { OpenVoucher(); });
    connect(modify, &QPushButton::clicked, this, [this] { ModifyOperant(); });
    connect(change, &QPushButton::clicked, this, [this] { ChangeItems(); });
    Initialize();
}

// The dataset is a member and is destroyed before the base class deletes the child widgets. The
// selection, which was built on the grid, goes first, and then the grid lets go of its source, so
// neither reaches a dataset that is gone.
TTCC002Form_Set::~TTCC002Form_Set()
{
    m_choice.reset();
    GridVCC002->SetDataSource(nullptr);
}

void TTCC002Form_Set::FormShow()
{
    TvqRootForm::FormShow();
    // The preparation runs once. Without a data module m_prepared stays false, so a later showing
    // tries again.
    if (m_prepared || !DataModule()) return;
    // Set before the month and the company are filled in, so their change signals may start the
    // timer; the Query() at the end stops it again, and the first showing asks once.
    m_prepared = true;
    DataSetVCC002.SetConnection(&DataModule()->DBConn);
    // The month comes from the server's clock, not from the workstation's, and is held as its
    // first day.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    VoucherDtFrom->setDate(QDate(today.year(), today.month(), 1));
    FComNo->SelectFirstLimitID();
    Query();
}

int TTCC002Form_Set::SettingState() const { return IfSetCollected->isChecked() ? Collected : Waiting; }

// Checking the other button fires the group's signal and so queries once the form is prepared;
// setting the state that is already checked does nothing.
void TTCC002Form_Set::SetSettingState(State state) { (state == Collected ? IfSetCollected : IfSetWaiting)->setChecked(true); }

// Builds the statement from the conditions, reopens the dataset and then dresses the result. The
// order matters: labels and visibility are set on the fields before the grid's columns are made
// from them, the selection is made on the finished columns, and m_mode is set before
// fillItemFilter() reads it.
void TTCC002Form_Set::Query()
{
    // This query already covers a change still waiting for the timer, so the pending run is
    // dropped.
    QueryTimer->stop();
    if (!DataModule()) return;
    // An empty company box asks for company "-1" instead of leaving the company open.
    const QString company = FComNo->Value().isEmpty() ? QStringLiteral("-1") : FComNo->Value();
    // An empty month gives an invalid date: the listing then has no date limit and m_template
    // stays empty, so items of every template count.
    const QDate month = VoucherDtFrom->isEmpty() ? QDate() : QDate(VoucherDtFrom->date().year(), VoucherDtFrom->date().month(), 1);
    // The items are those of the cash-flow statement in effect for the month.
    m_template = month.isValid() ? GetReportTemplateNo(DataModule()->DBConn, 2022, month) : QString();
    TSqlCondition c;
    c.sql(Listing).value(Variant(company));
    // The upper bound is the first day of the next month and is left out: for 2024-02 the range
    // runs from 2024-02-01 up to, but without, 2024-03-01, so a voucher with a time on the 29th is
    // still in it.
    if (month.isValid())
        c.sql(QStringLiteral(" AND V.VoucherDt >= ")).value(Variant(DateTime::fromQDate(month)))
            .sql(QStringLiteral(" AND V.VoucherDt < ")).value(Variant(DateTime::fromQDate(month.addMonths(1))));
    // The waiting branch counts distinct items, so an item linked both on the subject and on one
    // above it counts once. A row offered A twice gives 1 and is not listed; a row offered A and B
    // gives 2 and is.
    if (SettingState() == Collected)
        c.sql(QStringLiteral(" AND L.CashProjNo IS NOT NULL AND L.CashProjNo <> ''"));
    else
        c.sql(QStringLiteral(" AND (L.CashProjNo IS NULL OR L.CashProjNo = '') AND EXISTS (SELECT 1 FROM TCC002 K INNER JOIN TAF134 C "
                             "ON C.SubjectNo = K.SubjectNo WHERE K.VoucherID = L.VoucherID AND C.CashMark = 1) AND (")
                  + QStringLiteral("SELECT COUNT(DISTINCT K.CashProjNo) FROM ") + links() + QStringLiteral(" WHERE ")
                  + offers(QStringLiteral("S"), QStringLiteral("L.JDOrientation"))
                  + QStringLiteral(") > 1"));
    c.sql(QStringLiteral(" ORDER BY V.VoucherDt, V.VoucherNo, L.RowNo"));
    // The selection hangs on the grid and the rows about to be closed, so it goes first. It is
    // made again only after a successful open; until then Tick(), TickedRows() and showCounts()
    // cope with its absence.
    m_choice.reset();
    try {
        DataSetVCC002.Close();
        // A filter left by FilterByItem() names row IDs of the former listing and would hide rows
        // of the new one.
        DataSetVCC002.SetFiltered(false);
        DataSetVCC002.SetFilter(QString());
        DataSetVCC002.SetCommandText(c.Text());
        // The values go into the parameters of the command text just set, so this has to follow
        // it.
        c.Bind(DataSetVCC002.Parameters());
        // The field outlives closing and reopening, so it is made on the first query and found
        // again on later ones.
        if (!DataSetVCC002.FindField(CheckField))
            DataSetVCC002.CreateField(CheckField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral("  "));
        DataSetVCC002.Open();
    } catch (const Exception& e) {
        // The method ends here without a selection, so TickedRows() is empty and both buttons stop
        // at their request to tick rows first.
        box(e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    SetDisplayLabels(DataSetVCC002, QStringLiteral("VCC002_01"));
    showOtherSides();
    // Hidden, not left out of the statement: ID is the key of the ticks, VoucherID opens the
    // voucher, and VoucherID with JDOrientation finds the counterpart subjects.
    const char* const hidden[] = {"ID", "VoucherID", "RowMark", "RowNo", "ComNo", "ShiftToType", "VoucherTypeName", "JDOrientation",
                                  "IfCashObject", "SubjectNo", "SquareManTypeNo", "SquareManNo", "CashProjNo", "NoPath"};
    for (const char* name : hidden)
        if (TField* f = DataSetVCC002.FindField(QString::fromLatin1(name))) f->SetVisible(false);
    const std::pair<const char*, const char*> captions[] = {{"ComNm", "公司"}, {"VoucherDt", "凭证日期"}, {"VoucherNO", "凭证号"},
                                                            {"JSum", "借方金额"}, {"DSum", "贷方金额"}, {"Brief", "摘要"},
                                                            {"SubjectName", "会计科目"}, {"SquareManName", "结算对象"},
                                                            {"ReportProjName", "现金项目"}};
    // A label still equal to the field name means that SetDisplayLabels() supplied none; only then
    // does the caption above step in.
    for (const auto& [name, caption] : captions)
        if (TField* f = DataSetVCC002.FindField(QString::fromLatin1(name)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(caption));
    GridVCC002->Columns().RebuildFromFields(DataSetVCC002);
    // Brings the tick column to the front. An index of 0 is already there, and a negative one is
    // no position to move from.
    if (TColumn* mark = GridVCC002->Columns().FindColumnByField(CheckField))
        if (const int at = GridVCC002->Columns().IndexOf(mark); at > 0) GridVCC002->Columns().Move(at, 0);
    // The footer: "合计" under the first data column, the sums of the two sides.
    TDBGridColumns& columns = GridVCC002->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const QString name = columns[i].FieldName();
        if (name == QStringLiteral("JSum") || name == QStringLiteral("DSum")) columns[i].SetFooter({fvtSum, {}, QStringLiteral("#,##0.00")});
        else if (name == QStringLiteral("ComNm")) columns[i].SetFooter({fvtStaticText, QStringLiteral("合计"), {}});
    }
    // The grid keeps its footer rows between queries, so one is added only when there is none.
    if (GridVCC002->FooterRowCount() == 0) GridVCC002->SetFooterRowCount(1);
    // Made after the columns are in place; ID is the key by which ticks are kept and handed out,
    // so SaveItem() gets the IDs of TCC002 rows.
    m_choice = std::make_unique<TGridSelect>(GridVCC002, CheckField, QStringLiteral("ID"));
    m_choice->Checkable = true;
    m_choice->OnChange = [this](const QStringList&) { showCounts(); };
    m_choice->RefreshChecks();
    // Holds the state the listed rows were asked with, in the values of State. The actions go by
    // this and not by the radio buttons, so they fit the rows on screen.
    m_mode = SettingState() == Collected ? 0 : 1;
    // The two buttons are not members and are found by the object names given in the constructor;
    // renaming one there would silently leave its text and enabling unchanged.
    if (auto* modify = findChild<QPushButton*>(QStringLiteral("actModifyOperant"))) {
        modify->setText(m_mode == 1 ? QStringLiteral("设置") : QStringLiteral("取消设置"));
        modify->setToolTip(m_mode == 1 ? QStringLiteral("设置勾选记录现金项目") : QStringLiteral("取消勾选记录设置的现金项目"));
        modify->setEnabled(!DataSetVCC002.IsEmpty());
    }
    // Off while rows wait: there the item choice is reached through ModifyOperant() with the
    // bottom list left empty.
    if (auto* change = findChild<QPushButton*>(QStringLiteral("ActChange"))) change->setEnabled(m_mode == 0 && !DataSetVCC002.IsEmpty());
    fillItemFilter();
    showCounts();
}

void TTCC002Form_Set::fillItemFilter()
{
    // The bottom list offers the items of the listed rows: those they have,
    // or, while they wait, those their subjects offer on their sides.
    QStringList ids;
    if (!DataSetVCC002.IsEmpty()) {
        TSqlCondition c;
        // The conditional spans the whole concatenation: the links and the offer belong to the
        // waiting branch only, and rows that have an item are asked for it without regard to the
        // template. The comma joins each row to all links, and the offer condition then keeps the
        // fitting ones.
        c.sql(m_mode == 0 ? QStringLiteral("SELECT DISTINCT L.CashProjNo FROM TCC002 L WHERE ")
                          : QStringLiteral("SELECT DISTINCT K.CashProjNo FROM TCC002 L INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo, ") + links() +
                                QStringLiteral(" WHERE ") + offers(QStringLiteral("S"), QStringLiteral("L.JDOrientation")) + QStringLiteral(" AND "));
        QStringList rows;
        for (DataSetVCC002.First(); !DataSetVCC002.Eof(); DataSetVCC002.Next()) rows << DataSetVCC002.FieldByName(QStringLiteral("ID")).AsString();
        // The walk over the rows leaves the cursor at the end; the grid should start on the first
        // row.
        DataSetVCC002.First();
        c.inList(QStringLiteral("L.ID"), rows);
        auto items = bills::openRows(DataModule()->DBConn, c.Text(), c.Params());
        for (items->First(); !items->Eof(); items->Next()) ids << items->Fields(0).AsString().trimmed();
    }
    // The first term keeps the filter from being empty: with no items it reads (ID='-1') instead
    // of letting the whole list through. With A and B it becomes (ID='-1') or (ID='A') or
    // (ID='B').
    QString filter = QStringLiteral(" (ID='-1') ");
    for (const QString& id : ids) filter += QStringLiteral(" or (ID=%1)").arg(sql::quotedLiteral(id));
    QCashProjNo->setFilter(filter);
    QCashProjNo->setFiltered(true);
    QCashProjNo->SetValue(QString());
}

void TTCC002Form_Set::FilterByItem()
{
    if (!DataSetVCC002.Active()) return;
    const QString item = QCashProjNo->Value();
    QString filter;
    // With no item chosen the filter stays empty, and all rows of the query come back below.
    if (!item.isEmpty() && item != QStringLiteral("-1")) {
        // Rows that have the item, or, while they wait, rows it is offered to.
        TSqlCondition c;
        c.sql(m_mode == 0 ? QStringLiteral("SELECT L.ID FROM TCC002 L WHERE L.CashProjNo = ")
                          : QStringLiteral("SELECT DISTINCT L.ID FROM TCC002 L INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo, ") + links() +
                                QStringLiteral(" WHERE ") + offers(QStringLiteral("S"), QStringLiteral("L.JDOrientation")) +
                                QStringLiteral(" AND K.CashProjNo = "))
            .value(Variant(item))
            .sql(QStringLiteral(" AND "));
        QStringList listed;
        // Taken off so that the walk sees all rows of the query; otherwise going from item A to
        // item B would search only among the rows of A.
        DataSetVCC002.SetFiltered(false);
        for (DataSetVCC002.First(); !DataSetVCC002.Eof(); DataSetVCC002.Next()) listed << DataSetVCC002.FieldByName(QStringLiteral("ID")).AsString();
        c.inList(QStringLiteral("L.ID"), listed);
        // A term that is there even when the server returns nothing, so that an item without rows
        // shows an empty list and not the full one. Rows 5 and 9 give "ID = -1 or ID = 5 or ID =
        // 9".
        QStringList terms{QStringLiteral("ID = -1")};
        auto rows = bills::openRows(DataModule()->DBConn, c.Text(), c.Params());
        for (rows->First(); !rows->Eof(); rows->Next()) terms << QStringLiteral("ID = %1").arg(rows->Fields(0).AsInteger());
        filter = terms.join(QStringLiteral(" or "));
    }
    // The filter was switched off above while its text stayed, so comparing the text alone would
    // leave it off when the same item is chosen again; the second test catches that.
    if (filter != DataSetVCC002.Filter() || DataSetVCC002.Filtered() != !filter.isEmpty()) {
        DataSetVCC002.SetFilter(filter);
        DataSetVCC002.SetFiltered(!filter.isEmpty());
    }
    DataSetVCC002.First();
    // Ticks set before the filter could lie on rows now hidden, and SaveItem() would write those
    // too.
    if (m_choice) m_choice->UnselectAll();
    showCounts();
}

void TTCC002Form_Set::OpenVoucher()
{
    if (!DataSetVCC002.Active() || DataSetVCC002.IsEmpty()) return;
    const QString voucher = DataSetVCC002.FieldByName(QStringLiteral("VoucherID")).AsString().trimmed();
    if (voucher.isEmpty()) return;
    // A handler set from outside takes the place of opening the bill.
    if (openVoucher) openVoucher(voucher);
    else OpenBill(QStringLiteral("TCC001"), voucher, QStringLiteral("VoucherID"));
}

void TTCC002Form_Set::showCounts()
{
    const int rows = DataSetVCC002.Active() ? DataSetVCC002.RecordCount() : 0;
    LabelNum->setText(QStringLiteral(" 分录记录数：%1   已选记录数：%2").arg(rows).arg(m_choice ? m_choice->SelectedCount() : 0));
}

void TTCC002Form_Set::Tick(const QString& id, bool on)
{
    if (!m_choice) return;
    // The keys are numbers, so the text is converted; text that is no number becomes 0.
    if (on) m_choice->Select(Variant(id.toLongLong()));
    else m_choice->Unselect(Variant(id.toLongLong()));
    showCounts();
}

QStringList TTCC002Form_Set::TickedRows() const
{
    QStringList keys;
    if (m_choice) m_choice->GetSelectedList(keys);
    return keys;
}

QString TTCC002Form_Set::itemName(const QString& item)
{
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportProjName FROM TAC028 WHERE ReportObjectNo = 2022 AND ReportProjNo = :No"),
                                {{QStringLiteral("No"), Variant(item)}});
    // An item without an entry is shown by its number, so the question to the user is never left
    // without a name for it.
    return rows->IsEmpty() ? item : rows->Fields(0).AsString().trimmed();
}

void TTCC002Form_Set::showOtherSides()
{
    // A row's counterpart: the subjects on the other side of its voucher, in the chart's order.
    m_otherSides.clear();
    QStringList vouchers;
    for (DataSetVCC002.First(); !DataSetVCC002.Eof(); DataSetVCC002.Next())
        vouchers << QString::number(DataSetVCC002.FieldByName(QStringLiteral("VoucherID")).AsLargeInt());
    DataSetVCC002.First();
    // A voucher with several listed rows would otherwise stand in the list several times.
    vouchers.removeDuplicates();
    if (!vouchers.isEmpty()) {
        TSqlCondition c;
        c.sql(QStringLiteral("SELECT L.VoucherID, L.JDOrientation, S.SubjectName FROM TCC002 L INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo WHERE "))
            .inList(QStringLiteral("L.VoucherID"), vouchers)
            .sql(QStringLiteral(" ORDER BY S.SubjectCode"));
        auto rows = bills::openRows(DataModule()->DBConn, c.Text(), c.Params());
        for (rows->First(); !rows->Eof(); rows->Next()) {
            // Reading with [] makes the entry on first use. Both sides are gathered, cash subjects
            // included, and a name occurring on several rows of a side is kept once, at its first
            // place in the order of the codes.
            QStringList& names = m_otherSides[{rows->Fields(0).AsLargeInt(), rows->Fields(1).AsInteger()}];
            if (const QString name = rows->Fields(2).AsString().trimmed(); !names.contains(name)) names << name;
        }
    }
    if (TField* cash = DataSetVCC002.FindField(QStringLiteral("CashObject"))) {
        cash->SetDisplayLabel(QStringLiteral("对方科目"));
        // Query() comes through here each time and the field stays, so the former handler is
        // removed before one is added.
        cash->OnGetText.clear();
        cash->OnGetText.add([this](TField& f, QString& text, bool) {
            TDataSet* rows = f.DataSet();
            if (!rows || rows->IsEmpty()) return;
            // The sign is turned to reach the opposite side: a row of voucher 12 with
            // JDOrientation -1 shows the names kept under {12, 1}. When that side has no names,
            // the field's own text from the listing is shown.
            const auto at = m_otherSides.find({rows->FieldByName(QStringLiteral("VoucherID")).AsLargeInt(),
                                               -rows->FieldByName(QStringLiteral("JDOrientation")).AsInteger()});
            text = at == m_otherSides.end() ? f.AsString() : at->second.join(u',');
        });
    }
}

QString TTCC002Form_Set::links() const
{
    // The template goes in as a quoted literal, so the fragment brings no parameter and can be
    // joined into any of the statements here.
    return m_template.isEmpty() ? Links : Links + QStringLiteral(" AND P.TemplateNo = ") + sql::quotedLiteral(m_template);
}

int TTCC002Form_Set::box(const QString& text, const QString& caption, int flags)
{
    return ask ? ask(text, caption, flags) : MessageBox(this, text, caption, flags);
}

// Compares the offers of the ticked rows as whole lists. {A,B} with {A,B} returns both; {A,B} with
// {B,C}, or {A,B} with {A}, is refused. If no row has more than one item, the waiting list
// refuses, while the collected list returns an empty list without refusal, which leaves clearing
// as the only choice.
QStringList TTCC002Form_Set::CommonCandidates(bool* refused)
{
    *refused = false;
    // Each ticked row's offer, as the server reads it for that row.
    TSqlCondition c;
    // The order by item matters: the lists are compared element by element below, so the same
    // items in another order would count as different.
    c.sql(QStringLiteral("SELECT L.ID, K.CashProjNo FROM TCC002 L INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo, ") + links() +
          QStringLiteral(" WHERE ") + offers(QStringLiteral("S"), QStringLiteral("L.JDOrientation")) + QStringLiteral(" AND "))
        .inList(QStringLiteral("L.ID"), TickedRows())
        .sql(QStringLiteral(" ORDER BY L.ID, K.CashProjNo"));
    auto rows = bills::openRows(DataModule()->DBConn, c.Text(), c.Params());
    // From here on the name hides the function offers(), which is why the statement is put
    // together before it.
    std::map<QString, QStringList> offers;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QStringList& items = offers[rows->Fields(0).AsString()];
        const QString item = rows->Fields(1).AsString().trimmed();
        if (!items.contains(item)) items << item;
    }
    QStringList common;
    bool withoutChoice = false, differ = false;
    for (const QString& id : TickedRows()) {
        // A row that no link fits does not come back from the server; it is missing from the map
        // and counts as having no items.
        const auto found = offers.find(id);
        const QStringList items = found == offers.end() ? QStringList() : found->second;
        if (items.size() <= 1) {
            withoutChoice = true;
            continue;
        }
        // The first row with a choice sets the measure for those after it.
        if (common.isEmpty()) common = items;
        else if (common != items) differ = true;
    }
    if ((m_mode == 1 && common.isEmpty()) || differ || (withoutChoice && !common.isEmpty())) {
        *refused = true;
        box(QStringLiteral("分录所属现金项目不同，不能进行此操作！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return {};
    }
    return common;
}

void TTCC002Form_Set::ChangeItems()
{
    // Checked first, because CommonCandidates() would otherwise look for offers of no rows.
    if (TickedRows().isEmpty()) {
        box(QStringLiteral("勾选凭证分录后，才能进行更改设置！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool refused = false;
    const QStringList items = CommonCandidates(&refused);
    if (refused) return;
    QString chosen;
    if (chooseItem) {
        if (!chooseItem(items, chosen)) return;
    } else {
        bool ok = false;
        // The list begins with an empty entry, which is preselected and stands for no item; free
        // text cannot be typed. Leaving the box by cancel changes nothing, unlike confirming the
        // empty entry, which goes on to the clearing question.
        chosen = QInputDialog::getItem(this, QStringLiteral("现金项目选择框"), QStringLiteral("现金项目:"), QStringList{QString()} + items, 0, false, &ok);
        if (!ok) return;
    }
    const QString question = chosen.isEmpty() ? QStringLiteral("清空勾选凭证分录的现金项目,\r\n是否继续？")
                                              : QStringLiteral("设现金项目为：%1,\r\n是否保存？").arg(itemName(chosen));
    // The second button is the default, so pressing Enter by habit does not write.
    if (box(question, GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    SaveItem(TickedRows(), chosen);
}

void TTCC002Form_Set::ModifyOperant()
{
    if (TickedRows().isEmpty()) {
        box(m_mode == 1 ? QStringLiteral("勾选凭证分录后，才能设置！") : QStringLiteral("勾选凭证分录后，才能取消设置！"),
            GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString item = QCashProjNo->Value();
    // Without an item in the bottom list there is nothing to set, so the item choice takes over,
    // with its own question and save.
    if (m_mode == 1 && item.isEmpty()) {
        ChangeItems();
        return;
    }
    const QString question = m_mode == 1 ? QStringLiteral("设为现金项目：%1,\r\n是否保存？").arg(QCashProjNo->displayText())
                                         : QStringLiteral("取消所选分录与现金项目的对应关系,\r\n是否继续？");
    if (box(question, GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // In the collected list the bottom item serves only as a filter; an empty item is passed,
    // which SaveItem() takes as clearing.
    SaveItem(TickedRows(), m_mode == 1 ? item : QString());
}

// Returns true once the statement is committed, not when every row has changed: a ticked row whose
// subject does not offer the item is passed over by the condition and keeps what it had.
bool TTCC002Form_Set::SaveItem(const QStringList& rowIds, const QString& item)
{
    if (!DataModule() || rowIds.isEmpty()) return false;
    try {
        // One statement: an item goes only to counter-entries and only where
        // the row's subject offers it on the row's side; clearing takes every row.
        TSqlCondition c;
        if (item.isEmpty()) {
            c.sql(QStringLiteral("UPDATE TCC002 SET CashProjNo = NULL WHERE "));
        } else {
            c.sql(QStringLiteral("UPDATE TCC002 SET CashProjNo = ")).value(Variant(item));
            // The inner query is tied to the row being updated through its subject and side, so
            // the offer is tested again at the moment of writing and not taken from the list on
            // screen.
            c.sql(QStringLiteral(" WHERE EXISTS (SELECT 1 FROM TAF134 S, ") + links() + QStringLiteral(" WHERE ") +
                  offers(QStringLiteral("S"), QStringLiteral("TCC002.JDOrientation")) + QStringLiteral(" AND S.SubjectNo = TCC002.SubjectNo AND COALESCE(S.CashMark, 0) <> 1 AND K.CashProjNo = "))
                .value(Variant(item))
                .sql(QStringLiteral(") AND "));
        }
        // The month is tested here as well as in the count below, so a month closed between the
        // two statements still keeps its rows. The fragment names TCC002 itself, so the statement
        // around it must not give that table an alias.
        c.inList(QStringLiteral("ID"), rowIds).sql(QStringLiteral(" AND NOT ") + OfClosedMonth);
        TSqlCondition closed;
        // One row of a closed month refuses the whole save, even if the other nine of ten are
        // open; this happens before the operation begins.
        closed.sql(QStringLiteral("SELECT COUNT(*) FROM TCC002 WHERE ") + OfClosedMonth + QStringLiteral(" AND ")).inList(QStringLiteral("ID"), rowIds);
        if (bills::openRows(DataModule()->DBConn, closed.Text(), closed.Params())->Fields(0).AsInteger() > 0)
            throw Exception(QStringLiteral("勾选的凭证分录所在月份已结账，不能更改现金项目！"));
        // An exception in the update leaves this scope before commit() is reached, and the handler
        // below shows its message.
        TOperationScope tx(DataModule()->DBConn, TOperation::OfObject(CollectionObject, 203));
        bills::execute(DataModule()->DBConn, c.Text(), c.Params());
        tx.commit();
    } catch (const Exception& e) {
        box(e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Only after a save: the rows may now belong to the other state, and the ticks start again.
    // After a failure the list and its ticks stay as they are.
    Query();
    return true;
}

} // namespace orvia::modules::ledger
