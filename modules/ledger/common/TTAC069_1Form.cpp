/*
 * Shows the bills in VCC010_7 at three depths, each a dataset with its own grid. The pickers
 * filter the summary; the current summary line and the date bounds filter the months; the current
 * month line and the same bounds filter the bills. Control runs the same way: a picker change
 * calls OpenSummary, turning to the detail page calls pageChanged and OpenMonths, which ends in
 * OpenBills, and a click on a month calls OpenBills alone. The three queries share openOn, and
 * none runs until FormShow has set m_ready.
 */
#include "modules/ledger/common/TTAC069_1Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridEhLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

// The aliases are the names listed in MoneyColumns. The constants below build on one another and
// are initialised in the order they stand, so this one has to stay above Summary and Months.
const QString Sums = QStringLiteral("SUM(TxSum) AS TxSum, SUM(UnTxSum) AS UnTxSum, SUM(Tax) AS Tax, SUM(SquareSum) AS SquareSum");
const QString Summary = QStringLiteral("SELECT BlKindNo, BlKindName, ComNo, ComNm, SquareManNo, SquareManName, %1 FROM VCC010_7 "
                                       "GROUP BY BlKindNo, BlKindName, ComNo, ComNm, SquareManNo, SquareManName").arg(Sums);
// Year and month as one number: 2024-03-15 gives 202403. Such numbers sort in calendar order, and
// billCondition takes them apart again.
const QString MonthOf = QStringLiteral("YEAR(OperationDt) * 100 + MONTH(OperationDt)");
// %1 goes in twice so that the selected month and the grouping use the same expression. The alias
// OperationDt is a number here, while in Bills OperationDt is the date itself.
const QString Months = QStringLiteral("SELECT BlKindNo, BlKindName, ComNo, ComNm, SquareManNo, SquareManName, %1 AS OperationDt, %2 FROM VCC010_7 "
                                      "GROUP BY BlKindNo, BlKindName, ComNo, ComNm, SquareManNo, SquareManName, %1").arg(MonthOf, Sums);
const QString Bills = QStringLiteral("SELECT * FROM VCC010_7");
const QString DateOrder = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");
// The bills one company books against another.
const QStringList OfferedKinds = {"TBC001_3", "TBC001_4", "TBC003_3", "TBC003_5", "TCB001_1", "TCB001_2", "TCB002_1",
                                  "TCB002_2", "TCB005",   "TCB005_1", "TCA004"};
const QStringList MoneyColumns = {"TxSum", "UnTxSum", "Tax", "SquareSum"};

// Reads the current record. A closed or empty set, an absent column and NULL all give an empty
// string, which monthCondition and billCondition take as no restriction.
QString text(TDataSet& rows, const char* field)
{
    const TField* f = rows.Active() && !rows.IsEmpty() ? rows.FindField(QString::fromLatin1(field)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

TDBGrid* gridOn(QWidget* parent, const char* name, TDataSource*& source, TDataSet& rows)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    source = new TDataSource(parent);
    source->setDataSet(&rows);
    source->AutoEdit = false;
    grid->SetDataSource(source);
    return grid;
}

} // namespace

TTAC069_1Form::TTAC069_1Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAC069_1Form"));
    setCaption(QStringLiteral("关联单据查询窗"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    auto* line = new QHBoxLayout(top);
    line->setContentsMargins(0, 0, 0, 0);
    // The object names matter: pageChanged finds a control by its name and its label by "lbl" plus
    // that name, to show or hide the two together.
    const auto picker = [&](const char* caption, const char* name, const char* code) {
        auto* label = new QLabel(QString::fromUtf8(caption), top);
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(name));
        line->addWidget(label);
        auto* box = new TvqLookUpComboBox2(top);
        box->setObjectName(QString::fromLatin1(name));
        box->setDispatchCode(QString::fromLatin1(code));
        line->addWidget(box, 1);
        return box;
    };
    FComNo = picker("公司:", "FComNo", "TAF022");
    FRelevancyComNo = picker("关联公司:", "FRelevancyComNo", "TAF022");
    JoinComNo = picker("组合公司:", "JoinComNo", "TAF022");
    BlKindNo = picker("单据种类:", "BlKindNo", "TAS030");
    const auto shown = [&](const char* caption, const char* name) {
        auto* label = new QLabel(QString::fromUtf8(caption), top);
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(name));
        line->addWidget(label);
        auto* edit = new QLineEdit(top);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        line->addWidget(edit, 1);
        return edit;
    };
    // pageChanged fills these two from the current summary line; they take the place of the
    // pickers on the detail page.
    ComNo = shown("公司:", "ComNo");
    RelevancyComNo = shown("关联公司:", "RelevancyComNo");
    auto* from = new QLabel(QStringLiteral("业务日期:"), top);
    from->setObjectName(QStringLiteral("lblFQRecDtFrom"));
    line->addWidget(from);
    FQRecDtFrom = new TDateEdit(top);
    FQRecDtFrom->setObjectName(QStringLiteral("FQRecDtFrom"));
    line->addWidget(FQRecDtFrom);
    auto* until = new QLabel(QStringLiteral("至"), top);
    until->setObjectName(QStringLiteral("lblFQRecDtTo"));
    line->addWidget(until);
    FQRecDtTo = new TDateEdit(top);
    FQRecDtTo->setObjectName(QStringLiteral("FQRecDtTo"));
    line->addWidget(FQRecDtTo);
    for (const auto& [name, caption] : {std::pair{"ActViewCol", "显示列"}, {"ActExport", "导出"}, {"ActClose", "退出"}}) {
        auto* button = new QPushButton(QString::fromUtf8(caption), top);
        button->setObjectName(QString::fromLatin1(name));
        line->addWidget(button);
    }
    layout->addWidget(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TotalGrid = gridOn(PageControl1, "TotalGrid", m_totalSource, TotalDataSet);
    PageControl1->addTab(TotalGrid, QStringLiteral("汇总页"));
    auto* detail = new QWidget(PageControl1);
    auto* split = new QVBoxLayout(detail);
    split->setContentsMargins(0, 0, 0, 0);
    DtGrid = gridOn(detail, "DtGrid", m_monthSource, DTDataSet);
    DetailGrid = gridOn(detail, "DetailGrid", m_billSource, DetailDataSet);
    split->addWidget(DtGrid, 1);
    split->addWidget(DetailGrid, 2);
    PageControl1->addTab(detail, QStringLiteral("明细页"));
    layout->addWidget(PageControl1, 1);

    connect(FComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { OpenSummary(); });
    connect(FRelevancyComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { OpenSummary(); });
    connect(JoinComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // Within a group both sides are its companies: the pair chosen before goes.
        if (!JoinComNo->Value().isEmpty() || !JoinComNo->ChosenKeys().isEmpty()) {
            // Clearing a picker could otherwise run its own OpenSummary; with both blocked, only
            // the one call below queries.
            const QSignalBlocker a(FComNo), b(FRelevancyComNo);
            FComNo->SetValue(QString());
            FRelevancyComNo->SetValue(QString());
        }
        OpenSummary();
    });
    connect(BlKindNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { OpenSummary(); });
    // Connected only after the tabs are in, because QTabWidget already signals currentChanged when
    // the first tab is added.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { pageChanged(); });
    connect(DtGrid, &QAbstractItemView::clicked, this, [this] { OpenBills(); });
    // A bill's number is its link: a click opens the bill in its own form.
    BillLinks = new TGridEhLink(DetailGrid);
    BillLinks->SetLinkFields(QStringLiteral(",BlNo,"));
    BillLinks->Mode = 2;
    BillLinks->OnLinkClick = [this](int, int row, TColumn&) {
        const TField* kind = DetailDataSet.FindField(QStringLiteral("BlKindNo"));
        const TField* number = DetailDataSet.FindField(QStringLiteral("BlNo"));
        if (!kind || !number || row < 0 || row >= DetailDataSet.RecordCount()) return;
        const QString k = DetailDataSet.ValueAt(row, kind->Index()).toString().trimmed();
        const QString no = DetailDataSet.ValueAt(row, number->Index()).toString().trimmed();
        if (k.isEmpty() || no.isEmpty()) return;
        if (OnOpenBill) OnOpenBill(k, no);
        else OpenBill(k, no, QStringLiteral("BlNo"));
    };
    connect(findChild<QPushButton*>(QStringLiteral("ActClose")), &QPushButton::clicked, this, [this] { close(); });
    connect(findChild<QPushButton*>(QStringLiteral("ActViewCol")), &QPushButton::clicked, this, [this] {
        TDBGrid* grid = PageControl1->currentIndex() == SummaryPage ? TotalGrid : DetailGrid->hasFocus() ? DetailGrid : DtGrid;
        TDialogFilterColumn dialog(this);
        dialog.LoadFromGridEh(*grid);
        if (dialog.ShowModal() == mrOk) dialog.ApplyToGridEh(*grid);
    });
    connect(findChild<QPushButton*>(QStringLiteral("ActExport")), &QPushButton::clicked, this, [this] {
        TDBGrid* grid = PageControl1->currentIndex() == SummaryPage ? TotalGrid : DetailGrid->hasFocus() ? DetailGrid : DtGrid;
        ExportGridWithSaveDlg(*grid, windowTitle());
    });
    Initialize();
}

TTAC069_1Form::~TTAC069_1Form()
{
    // The grids are child widgets, deleted by the base class after the dataset members are gone,
    // so they let go of their sources here.
    for (TDBGrid* grid : {TotalGrid, DtGrid, DetailGrid}) grid->SetDataSource(nullptr);
}

void TTAC069_1Form::FormShow()
{
    TvqRootForm::FormShow();
    // The first load happens once: later shows return here, and a show without a data module
    // leaves m_ready false so that the next one tries again.
    if (m_ready || !DataModule()) return;
    m_ready = true;
    // Gives ID = 'TBC001_3' OR ID = 'TBC001_4' and so on: the separator closes one quote and opens
    // the next, and the two ends add the outer pair.
    BlKindNo->setFilter(QStringLiteral("ID = '") + OfferedKinds.join(QStringLiteral("' OR ID = '")) + u'\'');
    BlKindNo->setFiltered(true);
    OpenSummary();
    ShowPage(SummaryPage);
    // Called directly, because ShowPage sends no currentChanged when the summary page is already
    // current, and the controls of the detail page would stay visible.
    pageChanged();
    TotalGrid->setFocus();
}

// Refills one of the three datasets and rebuilds its grid. The inner query is wrapped as TEMP so
// that condition and sort can name its output columns, such as the computed OperationDt of Months.
// The condition stands right after WHERE, so its text may not be empty; a builder with nothing to
// restrict therefore still supplies 1=1.
void TTAC069_1Form::openOn(TADODataSet& rows, const QString& inner, const TSqlCondition& condition, const QString& sort)
{
    rows.Close();
    rows.SetConnection(&DataModule()->DBConn);
    rows.SetCommandText(QStringLiteral("SELECT * FROM (") + inner + QStringLiteral(") AS TEMP WHERE ") + condition.Text() +
                        QStringLiteral(" ORDER BY ") + sort);
    condition.Bind(rows.Parameters());
    rows.Open();
    SetDisplayLabels(rows, QStringLiteral("VCC010_7"));
    for (int i = 0; i < rows.FieldCount(); ++i) {
        TField& f = rows.Fields(i);
        // Columns ending in No are hidden, whatever the case of the suffix: ComNo goes, ComNm
        // stays. BlNo is the exception, since the bills grid carries its link there.
        f.SetVisible(!f.FieldName().endsWith(QLatin1String("No"), Qt::CaseInsensitive) || f.FieldName() == QLatin1String("BlNo"));
    }
    if (TField* month = &rows == &DTDataSet ? rows.FindField(QStringLiteral("OperationDt")) : nullptr) month->SetDisplayLabel(QStringLiteral("业务月份"));
    if (&rows != &DetailDataSet)
        for (const char* hidden : {"BlNo"})
            if (TField* f = rows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // pageChanged shows both names above these grids, so the lines need not repeat them.
    if (&rows != &TotalDataSet)
        for (const char* hidden : {"ComNm", "SquareManName"})
            if (TField* f = rows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    if (&rows == &DetailDataSet)
        for (const char* hidden : {"SquareManTypeNo"})
            if (TField* f = rows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    TDBGrid* grid = &rows == &TotalDataSet ? TotalGrid : &rows == &DTDataSet ? DtGrid : DetailGrid;
    // The columns are made anew on every open, so labels and visibility are settled before this,
    // and showMoneyColumns has to run again after it.
    grid->Columns().RebuildFromFields(rows);
    // The footer: phrase 7322 under the first column, the sums of the money.
    TDBGridColumns& columns = grid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        if (MoneyColumns.contains(columns[i].FieldName())) columns[i].SetFooter({fvtSum, {}, QStringLiteral("#,##0.00")});
        else if (i == 0) columns[i].SetFooter({fvtStaticText, GetPhrase(7322), {}});
    }
    if (grid->FooterRowCount() == 0) grid->SetFooterRowCount(1);
}

// The conditions are joined by AND and an empty picker adds none, so with nothing chosen the text
// is just 1=1. With a group of A and B, lines of A against B and of B against A stay, and A
// against C goes.
TSqlCondition TTAC069_1Form::summaryCondition() const
{
    // A picker holds one key or several.
    const auto keys = [](TvqLookUpComboBox2* box) {
        const QStringList chosen = box->ChosenKeys();
        // The list of keys counts only while the value is the mark for several; otherwise the
        // single value decides.
        if (!chosen.isEmpty() && box->Value() == TvqLookUpComboBox2::MultiChoiceKey) return chosen;
        return box->Value().isEmpty() ? QStringList() : QStringList{box->Value()};
    };
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    for (const auto& [box, column] : {std::pair{FComNo, "ComNo"}, {FRelevancyComNo, "SquareManNo"}, {BlKindNo, "BlKindNo"}})
        if (const QStringList k = keys(box); !k.isEmpty()) c.sql(QStringLiteral(" AND ")).inList(QLatin1String(column), k);
    // Within a group both sides are its companies.
    if (const QStringList group = keys(JoinComNo); !group.isEmpty())
        c.sql(QStringLiteral(" AND ")).inList(QStringLiteral("ComNo"), group).sql(QStringLiteral(" AND ")).inList(QStringLiteral("SquareManNo"), group);
    return c;
}

// Equal dates pass, and so does a range with an open side. On false the callers return before
// touching their datasets, so the rows already shown stay.
bool TTAC069_1Form::datesInOrder()
{
    if (FQRecDtFrom->isEmpty() || FQRecDtTo->isEmpty() || FQRecDtFrom->date() <= FQRecDtTo->date()) return true;
    MessageBox(this, DateOrder, GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

// OperationDt is compared as a month number, so a bound covers its whole month: a start of
// 2024-03-15 gives >= 202403. The const_cast serves text(), which takes a non-const dataset but
// only reads it.
TSqlCondition TTAC069_1Form::monthCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    auto& line = const_cast<TADODataSet&>(TotalDataSet);
    for (const auto& [field, column] : {std::pair{"ComNo", "ComNo"}, {"SquareManNo", "SquareManNo"}, {"BlKindNo", "BlKindNo"}})
        if (const QString v = text(line, field); !v.isEmpty()) c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(column))).value(Variant(v));
    if (!FQRecDtFrom->isEmpty()) {
        const QDate d = FQRecDtFrom->date();
        c.sql(QStringLiteral(" AND OperationDt >= ")).value(Variant(d.year() * 100 + d.month()));
    }
    if (!FQRecDtTo->isEmpty()) {
        const QDate d = FQRecDtTo->date();
        c.sql(QStringLiteral(" AND OperationDt <= ")).value(Variant(d.year() * 100 + d.month()));
    }
    return c;
}

// OperationDt is a date here. The month line and the date bounds apply together, so the narrower
// wins: month 202403 with a start of 2024-03-15 gives bills from the 15th to the end of March.
TSqlCondition TTAC069_1Form::billCondition() const
{
    TSqlCondition c;
    auto& line = const_cast<TADODataSet&>(DTDataSet);
    if (!line.Active() || line.IsEmpty()) {
        // With no month line the query still opens, so the grid gets its columns but no rows.
        c.sql(QStringLiteral("1 = 2"));
        return c;
    }
    c.sql(QStringLiteral("SquareManTypeNo = 'GS'"));
    for (const char* field : {"ComNo", "SquareManNo", "BlKindNo"})
        if (const QString v = text(line, field); !v.isEmpty()) c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(field))).value(Variant(v));
    if (const QString month = text(line, "OperationDt"); !month.isEmpty()) {
        const int ym = month.toInt();
        // 202412 splits into 2024 and 12, and one month on from its first day is 2025-01-01. That
        // upper bound is exclusive, so a time of day on the 31st still counts.
        const QDate first(ym / 100, ym % 100, 1);
        c.sql(QStringLiteral(" AND OperationDt >= ")).value(Variant(DateTime::fromQDate(first)));
        c.sql(QStringLiteral(" AND OperationDt < ")).value(Variant(DateTime::fromQDate(first.addMonths(1))));
    }
    if (!FQRecDtFrom->isEmpty()) c.sql(QStringLiteral(" AND OperationDt >= ")).value(Variant(DateTime::fromQDate(FQRecDtFrom->date())));
    // The last day is included in full: an end of 2024-03-20 becomes before 2024-03-21.
    if (!FQRecDtTo->isEmpty()) c.sql(QStringLiteral(" AND OperationDt < ")).value(Variant(DateTime::fromQDate(FQRecDtTo->date().addDays(1))));
    return c;
}

// Errors end in a message because this runs from signal handlers, and Qt does not support
// exceptions leaving a slot. The wait window and hourglass live inside the try, so they are gone
// before the message appears.
void TTAC069_1Form::OpenSummary()
{
    if (!m_ready) return;
    try {
        const WaitBoxScope wait(GetPhrase(8026));
        const WaitCursor hourglass;
        openOn(TotalDataSet, Summary, summaryCondition(), QStringLiteral("ComNo, SquareManNo, BlKindNo"));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
}

void TTAC069_1Form::OpenMonths()
{
    if (!m_ready || !datesInOrder()) return;
    try {
        const WaitBoxScope wait(GetPhrase(8026));
        const WaitCursor hourglass;
        openOn(DTDataSet, Months, monthCondition(), QStringLiteral("OperationDt"));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The bills follow the new current month. After a failed open or dates out of order the method
    // has already returned, so the user gets one message, not two.
    OpenBills();
}

void TTAC069_1Form::OpenBills()
{
    if (!m_ready || !datesInOrder()) return;
    try {
        openOn(DetailDataSet, Bills, billCondition(), QStringLiteral("BlNo"));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // openOn has just rebuilt the columns with the amounts visible, so the choice of amounts has
    // to come after it.
    showMoneyColumns();
}

void TTAC069_1Form::SetDateRange(const QDate& from, const QDate& to)
{
    FQRecDtFrom->setDate(from);
    FQRecDtTo->setDate(to);
    // On the summary page the dates only wait: summaryCondition does not use them, and turning to
    // the detail page loads the months with them.
    if (PageControl1->currentIndex() == DetailPage) OpenMonths();
}

void TTAC069_1Form::ShowPage(Page page) { PageControl1->setCurrentIndex(page); }

void TTAC069_1Form::pageChanged()
{
    const bool summary = PageControl1->currentIndex() == SummaryPage;
    if (!summary) {
        ComNo->setText(text(TotalDataSet, "ComNm"));
        RelevancyComNo->setText(text(TotalDataSet, "SquareManName"));
        // Queried on each turn to the detail page, because the current summary line may have
        // changed since the last one.
        OpenMonths();
    }
    for (const char* name : {"FComNo", "FRelevancyComNo", "JoinComNo", "BlKindNo"}) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(summary);
        if (auto* w = findChild<QWidget*>(QStringLiteral("lbl") + QLatin1String(name))) w->setVisible(summary);
    }
    for (const char* name : {"ComNo", "RelevancyComNo", "FQRecDtFrom", "FQRecDtTo"}) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(!summary);
        if (auto* w = findChild<QWidget*>(QStringLiteral("lbl") + QLatin1String(name))) w->setVisible(!summary);
    }
    (summary ? TotalGrid : DtGrid)->setFocus();
}

void TTAC069_1Form::showMoneyColumns()
{
    // The amounts a kind of bill has: goods bills with and without tax, receipts and payments settle, expenses without tax.
    const QString kind = text(DTDataSet, "BlKindNo");
    // An empty kind matches none of the cases below and keeps all the amounts. Codes match by a
    // part of them, so TBC001_3 and TBC001_4 share the TBC001 case.
    QStringList shown = MoneyColumns;
    if (kind.contains(QLatin1String("TBC001")) || kind.contains(QLatin1String("TBC003"))) shown = {"TxSum", "UnTxSum", "Tax"};
    for (const char* receipt : {"TCB001", "TCB002", "TCB005"})
        if (kind.contains(QLatin1String(receipt))) shown = {"SquareSum"};
    if (kind.contains(QLatin1String("TCA004"))) shown = {"UnTxSum"};
    for (TADODataSet* rows : {&DTDataSet, &DetailDataSet}) {
        if (!rows->Active()) continue;
        for (const QString& money : MoneyColumns)
            if (TField* f = rows->FindField(money)) f->SetVisible(shown.contains(money));
    }
    // The columns exist already by now, so they are set here as well as the fields.
    for (auto [grid, rows] : {std::pair{DtGrid, &DTDataSet}, {DetailGrid, &DetailDataSet}})
        if (rows->Active())
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (MoneyColumns.contains(grid->Columns()[i].FieldName()))
                    grid->Columns()[i].SetVisible(shown.contains(grid->Columns()[i].FieldName()));
}

} // namespace orvia::modules::ledger
