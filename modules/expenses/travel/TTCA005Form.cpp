/*
 * Shows one line per bill type for one leg of a journey, with pages, sum, days and travel
 * standard, and lets the user change them. The receipts of the leg are copied into TCA026DataSet,
 * and datasetDetail is the summary computed from them. InitLeg must come first: it fills both,
 * reads the standards and then calls loadDetails. Typed figures flow back through merge, while
 * EnterReceipts edits the single receipts of one type and rebuilds the summary. The results stay
 * in memory, to be read from TCA026DataSet and Total.
 */
#include "modules/expenses/travel/TTCA005Form.h"

#include "framework/data/bills/BillSql.h"

#include "modules/expenses/claims/TTCA004_BillDetailForm.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

// Trimmed, so that padded keys still compare equal.
QString text(const TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }

// Field names with a type code that typeOf reads. The same table creates the fields of
// TCA026DataSet and drives the copying in InitLeg, so a field added here is also carried over.
const char* const ReceiptFields[][2] = {{"BillTypeNo", "S"}, {"Pages", "I"}, {"Sum", "C"}, {"DayNum", "F"}, {"TravelPathNo", "S"},
                                        {"IfOverStandard", "B"}, {"Memo", "S"}, {"BillDt", "D"}, {"MoneyKindNo", "S"},
                                        {"ExteriorMoneySum", "C"}, {"ExchangeRate", "F"}};

// S has no case of its own; it falls to the default and becomes a string.
TFieldType typeOf(const char* code)
{
    switch (*code) {
    case 'I': return ftInteger;
    case 'C': return ftCurrency;
    case 'F': return ftFloat;
    case 'B': return ftBoolean;
    case 'D': return ftDateTime;
    default: return ftWideString;
    }
}

void clearRows(TDataSet& rows)
{
    // There is no Next in this loop because Delete itself moves on to the following row.
    for (rows.First(); !rows.IsEmpty();) rows.Delete();
}

// Two decimals without a thousands separator, so 1234.5 gives 1234.50.
QString amountText(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

} // namespace

// Both datasets live in memory only and are created here with their fields; the connection serves
// the lookups of standards and the receipt entry.
TTCA005Form::TTCA005Form(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTCA005Form"));
    setWindowTitle(QStringLiteral("票据明细"));
    for (const auto& [name, type, size, label] :
         {std::tuple{"RowNo", ftInteger, 0, "行号"}, {"BillTypeNo", ftWideString, 20, "票据类型"}, {"BillTypeName", ftWideString, 100, "票据类型"},
          {"Pages", ftInteger, 0, "张数"}, {"Sum", ftCurrency, 0, "金额"}, {"DayNum", ftInteger, 0, "天数"}, {"Memo", ftWideString, 500, "说明"},
          {"DayStandardSum", ftCurrency, 0, "日标准"}, {"StandardSum", ftCurrency, 0, "标准金额"}, {"AdmissOverMark", ftWideString, 20, "差旅标准"},
          {"AllowMark", ftBoolean, 0, ""}})
        datasetDetail.FieldDefs().Add(QString::fromLatin1(name), type, size);
    datasetDetail.CreateDataSet();
    for (const auto& [name, label] : {std::pair{"RowNo", "行号"}, {"BillTypeName", "票据类型"}, {"Pages", "张数"}, {"Sum", "金额"}, {"DayNum", "天数"},
                                      {"Memo", "说明"}, {"DayStandardSum", "日标准"}, {"StandardSum", "标准金额"}, {"AdmissOverMark", "差旅标准"}})
        datasetDetail.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"BillTypeNo", "AllowMark"}) datasetDetail.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    // Days typed on a row with a day's standard: its standard follows.
    datasetDetail.FieldByName(QStringLiteral("DayNum")).OnChange.add([this](TField& days) {
        // loadDetails sets the days itself and works out the standard afterwards, so the handler
        // stays out of the way while it runs.
        if (m_loading) return;
        const Currency day = datasetDetail.FieldByName(QStringLiteral("DayStandardSum")).AsCurrency();
        if (day.toDouble() <= 0) return;
        // With a day's standard of 150, typing 3 days gives a standard of 450.
        setStandard(day * Currency::fromInt(days.AsInteger()));
    });
    // Strings get room for 500 characters; the other types take no size.
    for (const auto& f : ReceiptFields) TCA026DataSet.FieldDefs().Add(QString::fromLatin1(f[0]), typeOf(f[1]), *f[1] == 'S' ? 500 : 0);
    TCA026DataSet.CreateDataSet();
    auto* column = new QVBoxLayout(ClientArea());
    auto* source = new TDataSource(this);
    source->setDataSet(&datasetDetail);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->SetDataSource(source);
    column->addWidget(m_grid);
    auto* hint = new QLabel(QStringLiteral("请双击票据记录，录入报销金额和张数！"), ClientArea());
    hint->setObjectName(QStringLiteral("LabelHint"));
    column->addWidget(hint);
    // Editing in the grid changes the figures of a type as a whole; a double click opens its
    // single receipts.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { EnterReceipts(); });
    QObject::connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    resize(700, 360);
}

TTCA005Form::~TTCA005Form() = default;

// Can be called again for another leg, since both datasets are emptied first. The order below
// matters: loadDetails sums the receipts copied here and marks the rows with the standards read
// just before it.
void TTCA005Form::InitLeg(int mode, const Leg& leg, TDataSet& claimLines, TDataSet& claimReceipts, const QString& homeCurrency)
{
    m_mode = mode;
    m_leg = leg;
    m_home = homeCurrency;
    // A leg without an end has no length, so only its start is shown.
    if (leg.end.serial() > 0) {
        // Both times are taken as UTC, so a change to summer time does not shift the difference.
        // The division drops a started hour: 50 hours 30 minutes give 50, shown as 2 days 2 hours.
        const qint64 hours = leg.start.toQDateTime(Qt::UTC).secsTo(leg.end.toQDateTime(Qt::UTC)) / 3600;
        LabelCaption()->setText(QStringLiteral("%1（%2天%3小时）     %4").arg(leg.start.toString()).arg(hours / 24).arg(hours % 24).arg(leg.area));
    } else {
        LabelCaption()->setText(QStringLiteral("开始时间：%1    %2").arg(leg.start.toString(), leg.area));
    }
    // The leg's receipts, in memory.
    clearRows(TCA026DataSet);
    TDataSet walk;
    // A clone has its own cursor, so the caller's dataset stays on its row.
    walk.Clone(claimReceipts);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (text(walk, "TravelPathNo") != leg.pathNo) continue;
        TCA026DataSet.Append();
        for (const auto& f : ReceiptFields)
            if (const TField* from = walk.FindField(QString::fromLatin1(f[0])))
                TCA026DataSet.FieldByName(QString::fromLatin1(f[0])).SetValue(from->Value());
        TCA026DataSet.Post();
    }
    clearRows(datasetDetail);
    TDataSet lines;
    lines.Clone(claimLines);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        datasetDetail.Append();
        // EnterReceipts finds the row again by this number after the summary was rebuilt.
        datasetDetail.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(int(datasetDetail.RecordCount()) + 1));
        datasetDetail.FieldByName(QStringLiteral("BillTypeNo")).SetValue(lines.FieldByName(QStringLiteral("BillTypeNo")).Value());
        if (const TField* name = lines.FindField(QStringLiteral("BillTypeName"))) datasetDetail.FieldByName(QStringLiteral("BillTypeName")).SetValue(name->Value());
        datasetDetail.Post();
    }
    loadStandards();
    loadDetails();
}

// Fills three lookups for markStandard: the controlled types, the barred types and the day's
// standard by type. The early returns leave the later ones empty, which means no bar or no
// standard.
void TTCA005Form::loadStandards()
{
    m_dayStandards.clear();
    m_barred.clear();
    m_controlled.clear();
    if (!m_leg.subject.isEmpty()) {
        // Read before the check for exempt employees, so for them a controlled type still differs
        // from an uncontrolled one.
        auto marks = bills::openRows(m_connection, QStringLiteral("SELECT BillTypeNo FROM TAC007 WHERE ChargeSubjectNo = :S AND ContlMark IN (2, 3)"),
                                     {{QStringLiteral("S"), Variant(m_leg.subject)}});
        for (marks->First(); !marks->Eof(); marks->Next()) m_controlled.insert(marks->Fields(0).AsString().trimmed());
    }
    const bills::SqlArgs employee{{QStringLiteral("E"), Variant(m_leg.employee)}};
    // An employee listed in TCA023, or none at all, gets neither bars nor standards.
    if (m_leg.employee.isEmpty() || !bills::openRows(m_connection, QStringLiteral("SELECT EmpNo FROM TCA023 WHERE EmpNo = :E"), employee)->IsEmpty()) return;
    auto barred = bills::openRows(m_connection,
                                  QStringLiteral("SELECT B.BillNo FROM TCA022 B INNER JOIN TCA020 E ON E.ExpenseLeveledNo = B.ExpenseLeveledNo WHERE E.EmpNo = :E"),
                                  employee);
    for (barred->First(); !barred->Eof(); barred->Next()) m_barred.insert(barred->Fields(0).AsString().trimmed());
    // A stay is held to the standard of its city; a journey between two cities to none.
    auto leg = bills::openRows(m_connection, QStringLiteral("SELECT StartCity, EndCity FROM TCA025 WHERE TravelPathNo = :P"),
                               {{QStringLiteral("P"), Variant(m_leg.pathNo)}});
    // Only a leg with a start city and no end city goes on to the standards.
    if (leg->IsEmpty() || !text(*leg, "EndCity").isEmpty() || text(*leg, "StartCity").isEmpty()) return;
    // MIN settles on one level when the employee or the city is found in several.
    auto standards = bills::openRows(
        m_connection,
        QStringLiteral("SELECT S.BillNo, S.StandardSum FROM TCA021 S WHERE S.ExpenseLeveledNo = (SELECT MIN(ExpenseLeveledNo) FROM TCA020 WHERE EmpNo = :E) "
                       "AND S.CityLeveledNo = (SELECT MIN(CityLeveledNo) FROM TCA018 WHERE AdminAreaNo = :C) ORDER BY S.ID"),
        {{QStringLiteral("E"), Variant(m_leg.employee)}, {QStringLiteral("C"), Variant(text(*leg, "StartCity"))}});
    for (standards->First(); !standards->Eof(); standards->Next()) {
        const QString type = standards->Fields(0).AsString().trimmed();
        // The first row by ID wins when a type has more than one. Barred types are left out
        // because markStandard looks for a standard before it looks for a bar, and would otherwise
        // allow them.
        if (!m_barred.contains(type) && !m_dayStandards.contains(type)) m_dayStandards.insert(type, standards->Fields(1).AsCurrency());
    }
}

// The current row must be in edit state; loadDetails sees to that, and in the DayNum handler the
// user's own edit does.
void TTCA005Form::setStandard(const Currency& total)
{
    datasetDetail.FieldByName(QStringLiteral("StandardSum")).SetValue(Variant(total));
    // The English locale groups thousands, so 1234.5 shows as 1,234.50.
    datasetDetail.FieldByName(QStringLiteral("AdmissOverMark")).SetValue(Variant(QLocale(QLocale::English).toString(total.rounded(2).toDouble(), 'f', 2)));
}

// Decides what the standard column of the current row shows and whether the type may be claimed.
// The order of the tests counts: an uncontrolled type is allowed even when it is barred. A
// controlled type with neither standard nor bar shows 0.00 and is allowed.
void TTCA005Form::markStandard()
{
    const QString type = text(datasetDetail, "BillTypeNo");
    QString mark = QStringLiteral("0.00");
    bool allowed = true;
    if (!m_controlled.contains(type)) {
        mark = QStringLiteral("不受控");
    } else if (const auto standard = m_dayStandards.constFind(type); standard != m_dayStandards.constEnd()) {
        datasetDetail.FieldByName(QStringLiteral("DayStandardSum")).SetValue(Variant(*standard));
        datasetDetail.FieldByName(QStringLiteral("AllowMark")).SetValue(Variant(true));
        // Uses the days already in the row, so loadDetails has to set DayNum before calling this.
        setStandard(*standard * Currency::fromInt(datasetDetail.FieldByName(QStringLiteral("DayNum")).AsInteger()));
        return;
    } else if (m_barred.contains(type)) {
        mark = QStringLiteral("不可报销");
        allowed = false;
    }
    datasetDetail.FieldByName(QStringLiteral("AdmissOverMark")).SetValue(Variant(mark));
    datasetDetail.FieldByName(QStringLiteral("AllowMark")).SetValue(Variant(allowed));
}

// Rebuilds pages, sum, days and memo of each row from the receipts of its type, then marks it with
// its standard. Figures typed in the grid are overwritten, so merge has to carry them into the
// receipts first.
void TTCA005Form::loadDetails()
{
    m_loading = true;
    m_shownMemos.clear();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const QString type = text(datasetDetail, "BillTypeNo");
        int pages = 0, days = 0;
        Currency sum;
        QString memo;
        bool first = true;
        TDataSet walk;
        walk.Clone(TCA026DataSet);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (text(walk, "BillTypeNo") != type) continue;
            pages += walk.FieldByName(QStringLiteral("Pages")).AsInteger();
            sum += walk.FieldByName(QStringLiteral("Sum")).AsCurrency();
            // Pages and sums add up, but the days are those of the first receipt, cut to a whole
            // number: receipts of 2 and 3 days show 2.
            if (first) days = int(walk.FieldByName(QStringLiteral("DayNum")).AsFloat());
            first = false;
            // The summary is made from the receipts' memos each time, never stored in them.
            if (const QString m = text(walk, "Memo"); !m.isEmpty()) memo += m + u'(' + amountText(walk.FieldByName(QStringLiteral("Sum")).AsCurrency()) + QStringLiteral(");");
        }
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("Pages")).SetValue(Variant(pages));
        datasetDetail.FieldByName(QStringLiteral("Sum")).SetValue(Variant(sum));
        datasetDetail.FieldByName(QStringLiteral("DayNum")).SetValue(Variant(days));
        datasetDetail.FieldByName(QStringLiteral("Memo")).SetValue(memo.isEmpty() ? Variant::null() : Variant(memo));
        markStandard();
        datasetDetail.Post();
        // Kept so that merge can tell a memo the user typed from one made here.
        m_shownMemos.emplace_back(type, memo);
    }
    // Mode 1 shows only types that have something claimed. Next is called only when no row was
    // deleted, as otherwise the row that moved up would be skipped.
    if (m_mode == 1)
        for (datasetDetail.First(); !datasetDetail.Eof();) {
            if (datasetDetail.FieldByName(QStringLiteral("Pages")).AsInteger() == 0 && datasetDetail.FieldByName(QStringLiteral("Sum")).AsCurrency() == Currency())
                datasetDetail.Delete();
            else datasetDetail.Next();
        }
    datasetDetail.First();
    m_loading = false;
}

int TTCA005Form::receiptsOfType(const QString& type) const
{
    int n = 0;
    TDataSet walk;
    // Clone takes a non-const dataset, hence the cast; only the clone's cursor moves.
    walk.Clone(const_cast<TDataSet&>(TCA026DataSet));
    for (walk.First(); !walk.Eof(); walk.Next())
        if (text(walk, "BillTypeNo") == type) ++n;
    return n;
}

void TTCA005Form::EnterReceipts()
{
    if (datasetDetail.IsEmpty()) return;
    // merge reads posted rows, so a figure still being typed must be posted first.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    // A type the employee may not claim takes no receipts.
    if (!datasetDetail.FieldByName(QStringLiteral("AllowMark")).AsBoolean()) return;
    const QString type = text(datasetDetail, "BillTypeNo");
    // Brings the grid's figures into the receipts before the entry form loads them, so it starts
    // from what the user sees.
    merge();
    // Created on first use and kept for later calls, with this dialog as its owner.
    if (!m_entry) m_entry = new TTCA004_BillDetailForm(m_connection, this);
    m_entry->SetParams(type, text(datasetDetail, "BillTypeName"), Variant(m_leg.start), m_home, false, m_home);
    m_entry->LoadReceipts(m_mode, TCA026DataSet);
    const int answer = runReceiptEntry ? runReceiptEntry(*m_entry) : m_entry->ShowModal();
    m_entry->hide();
    // Mode 1 ignores whatever was entered, even after mrOk.
    if (answer != mrOk || m_mode == 1) return;
    // The entry's receipts take the place of the leg's receipts of the type.
    for (TCA026DataSet.First(); !TCA026DataSet.Eof();) {
        if (text(TCA026DataSet, "BillTypeNo") == type) TCA026DataSet.Delete();
        else TCA026DataSet.Next();
    }
    // The old receipts of the type must be gone by now, or they would stand beside the new ones.
    const TTCA004_BillDetailForm::Result result = m_entry->GetResult(TCA026DataSet);
    // Receipts of the type that have no leg yet get this one, so that InitLeg finds them under its
    // path the next time.
    for (TCA026DataSet.First(); !TCA026DataSet.Eof(); TCA026DataSet.Next())
        if (text(TCA026DataSet, "BillTypeNo") == type && text(TCA026DataSet, "TravelPathNo").isEmpty()) {
            TCA026DataSet.Edit();
            TCA026DataSet.FieldByName(QStringLiteral("TravelPathNo")).SetValue(Variant(m_leg.pathNo));
            TCA026DataSet.FieldByName(QStringLiteral("IfOverStandard")).SetValue(Variant(false));
            TCA026DataSet.Post();
        }
    if (result.pages == 0 || result.sum == Currency()) return;
    const int row = datasetDetail.FieldByName(QStringLiteral("RowNo")).AsInteger();
    loadDetails();
    // loadDetails ends on the first row, so the row the user was on is looked up again.
    datasetDetail.Locate(QStringLiteral("RowNo"), Variant(row));
}

// Writes the figures of the summary back into TCA026DataSet. A type with one receipt has it
// updated, and a type with none gets a new one.
void TTCA005Form::merge()
{
    TDataSet rows;
    rows.Clone(datasetDetail);
    // The walk runs on a clone, so the row the user is on in the grid stays current.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString type = text(rows, "BillTypeNo");
        // A type with several receipts keeps them as they are.
        if (receiptsOfType(type) > 1) continue;
        const int pages = rows.FieldByName(QStringLiteral("Pages")).AsInteger();
        const Currency sum = rows.FieldByName(QStringLiteral("Sum")).AsCurrency();
        QString memo = text(rows, "Memo");
        QString shown;
        for (const auto& [t, m] : m_shownMemos)
            if (t == type) shown = m;
        const bool typedMemo = memo != shown;
        // More than a test: on a match it leaves TCA026DataSet on the receipt found, and the
        // Delete and Edit below act on that row.
        const bool found = [&] {
            for (TCA026DataSet.First(); !TCA026DataSet.Eof(); TCA026DataSet.Next())
                if (text(TCA026DataSet, "BillTypeNo") == type) return true;
            return false;
        }();
        // Both pages and sum are needed for a receipt; when either is zero, the one that exists is
        // removed.
        if (pages == 0 || sum == Currency()) {
            if (found) TCA026DataSet.Delete();
            continue;
        }
        if (found) TCA026DataSet.Edit();
        else {
            // A new receipt is taken to be in the home currency, so the foreign sum equals the sum
            // at a rate of 1, and it is dated at the start of the leg.
            TCA026DataSet.Append();
            TCA026DataSet.FieldByName(QStringLiteral("ExteriorMoneySum")).SetValue(Variant(sum));
            TCA026DataSet.FieldByName(QStringLiteral("MoneyKindNo")).SetValue(Variant(m_home));
            TCA026DataSet.FieldByName(QStringLiteral("ExchangeRate")).SetValue(Variant(1.0));
            TCA026DataSet.FieldByName(QStringLiteral("BillDt")).SetValue(Variant(m_leg.start));
        }
        TCA026DataSet.FieldByName(QStringLiteral("BillTypeNo")).SetValue(Variant(type));
        TCA026DataSet.FieldByName(QStringLiteral("Pages")).SetValue(Variant(pages));
        TCA026DataSet.FieldByName(QStringLiteral("Sum")).SetValue(Variant(sum));
        TCA026DataSet.FieldByName(QStringLiteral("DayNum")).SetValue(Variant(rows.FieldByName(QStringLiteral("DayNum")).AsInteger()));
        TCA026DataSet.FieldByName(QStringLiteral("TravelPathNo")).SetValue(Variant(m_leg.pathNo));
        TCA026DataSet.FieldByName(QStringLiteral("IfOverStandard")).SetValue(Variant(false));
        // The memo shown is made from the receipt's own; only one the user typed replaces it.
        if (!found || typedMemo) TCA026DataSet.FieldByName(QStringLiteral("Memo")).SetValue(memo.isEmpty() ? Variant::null() : Variant(memo));
        TCA026DataSet.Post();
    }
}

void TTCA005Form::Confirm()
{
    // Only mode 2 takes changes over on closing; otherwise the receipts stay as they are. The post
    // comes first for the same reason as in EnterReceipts.
    if (m_mode == 2) {
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
        merge();
    }
    setModalResult(mrOk);
}

// Sums the summary rows as they stand, including figures not yet merged. A row without pages is
// left out, just as merge keeps no receipt for it: a sum of 80 with 0 pages adds nothing.
Currency TTCA005Form::Total() const
{
    Currency total;
    TDataSet rows;
    rows.Clone(const_cast<TDataSet&>(datasetDetail));
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("Pages")).AsInteger() > 0) total += rows.FieldByName(QStringLiteral("Sum")).AsCurrency();
    return total;
}

} // namespace orvia::modules::expenses
