/*
 * Runs the entry window for the single receipts of one bill type, held in an in-memory dataset
 * that a grid edits. SetParams has to come before LoadReceipts, which filters by the bill type and
 * falls back on the home currency set there. A new row gets its defaults from newRow, and later
 * edits go through changed, which keeps sheets, price, amount, rate and home amount in step. The
 * m_busy flag, shared by those two and LoadReceipts, keeps values written by the code from being
 * recalculated as if typed. Confirm posts and checks the rows, after which GetResult hands them
 * over with their totals.
 */
#include "modules/expenses/claims/TTCA004_BillDetailForm.h"

#include "framework/data/datamodules/Currencies.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <tuple>

namespace orvia::modules::expenses {

namespace {

// The home amount is the window's to work out: the user does not type it.
void setHomeAmount(TDataSet& rows, const Currency& sum)
{
    // The field is read-only for the grid, so the lock is lifted just for this write. Sum is not
    // among the watched fields, so writing it starts no recalculation.
    TField& f = rows.FieldByName(QStringLiteral("Sum"));
    f.SetReadOnly(false);
    f.SetValue(Variant(sum));
    f.SetReadOnly(true);
}

} // namespace

TTCA004_BillDetailForm::TTCA004_BillDetailForm(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TCA004_BillDetailForm"));
    setWindowTitle(QStringLiteral("票据辅助录入窗"));
    for (const auto& [name, type, size, label] :
         {std::tuple{"RowNo", ftInteger, 0, "行号"}, {"MoneyKindNo", ftWideString, 20, "币种"}, {"PageCount", ftInteger, 0, "张数"},
          {"Price", ftCurrency, 0, "单价"}, {"ExteriorMoneySum", ftCurrency, 0, "金额"}, {"ExchangeRate", ftFloat, 0, "汇率"},
          {"Sum", ftCurrency, 0, "本币金额"}, {"BillDt", ftDateTime, 0, "票据日期"}, {"Memo", ftWideString, 200, "说明"},
          {"BillTypeNo", ftWideString, 10, "票据类型"}})
        datasetBillDetail.FieldDefs().Add(QString::fromLatin1(name), type, size);
    // The fields exist only from here on; the labels, flags and event connections below look them
    // up by name.
    datasetBillDetail.CreateDataSet();
    for (const auto& [name, label] : {std::pair{"RowNo", "行号"}, {"MoneyKindNo", "币种"}, {"PageCount", "张数"}, {"Price", "单价"},
                                      {"ExteriorMoneySum", "金额"}, {"ExchangeRate", "汇率"}, {"Sum", "本币金额"}, {"BillDt", "票据日期"},
                                      {"Memo", "说明"}})
        datasetBillDetail.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    // Hidden because every row carries the same type, the one given to SetParams.
    datasetBillDetail.FieldByName(QStringLiteral("BillTypeNo")).SetVisible(false);
    datasetBillDetail.FieldByName(QStringLiteral("Sum")).SetReadOnly(true);
    m_rowEvents.push_back(datasetBillDetail.AfterInsert.connect([this](TDataSet&) { newRow(); }));
    // These five fields feed the calculation in changed, which is told by name which one moved.
    for (const char* field : {"PageCount", "Price", "ExteriorMoneySum", "ExchangeRate", "MoneyKindNo"}) {
        const QString name = QString::fromLatin1(field);
        m_fieldEvents.push_back(datasetBillDetail.FieldByName(name).OnChange.connect([this, name](TField&) { changed(name); }));
    }
    auto* column = new QVBoxLayout(ClientArea());
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetBillDetail);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->SetDataSource(m_source);
    column->addWidget(m_grid);
    m_ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(m_ok, &QPushButton::clicked, this, [this] { Confirm(); });
    SetModalSize({640, 360});
}

TTCA004_BillDetailForm::~TTCA004_BillDetailForm()
{
    // The handlers capture this window, so their connections are let go before the members they
    // use are destroyed.
    m_rowEvents.clear();
    m_fieldEvents.clear();
}

void TTCA004_BillDetailForm::SetParams(const QString& billTypeNo, const QString& billTypeName, const Variant& startDate, const QString& claimCurrency,
                                       bool foreignInUse, const QString& homeCurrency)
{
    m_type = billTypeNo;
    m_typeName = billTypeName;
    m_start = startDate;
    m_claimCurrency = claimCurrency;
    m_foreign = foreignInUse;
    m_home = homeCurrency;
    LabelCaption()->setText(billTypeName + QStringLiteral(" 明细"));
    // Without foreign currencies the currency and rate columns disappear, but both fields are
    // still filled in each row, so the calculation works the same way. The grid has to be rebuilt
    // after this, not before.
    for (const char* field : {"MoneyKindNo", "ExchangeRate"}) datasetBillDetail.FieldByName(QString::fromLatin1(field)).SetVisible(m_foreign);
    // The grid's columns follow the fields shown.
    m_grid->Columns().RebuildFromFields(datasetBillDetail);
}

void TTCA004_BillDetailForm::newRow()
{
    // LoadReceipts appends its rows with the flag set and fills them itself, so they get no
    // defaults.
    if (m_busy) return;
    // Without the flag, each default written below would set off changed on a half-filled row.
    const QScopedValueRollback<bool> busy(m_busy, true);
    TDataSet& row = datasetBillDetail;
    row.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(row.RecordCount() + 1));
    row.FieldByName(QStringLiteral("BillTypeNo")).SetValue(Variant(m_type));
    row.FieldByName(QStringLiteral("BillDt")).SetValue(m_start);
    row.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency()));
    row.FieldByName(QStringLiteral("PageCount")).SetValue(Variant(1));
    // A claim without a currency, or with several ("-1"), starts its receipts in the home
    // currency; the user can then choose another per row.
    const QString kind = m_claimCurrency.isEmpty() || m_claimCurrency == u"-1" ? m_home : m_claimCurrency;
    row.FieldByName(QStringLiteral("MoneyKindNo")).SetValue(kind.isEmpty() ? Variant::null() : Variant(kind));
    row.FieldByName(QStringLiteral("ExchangeRate")).SetValue(Variant(1.0));
    // Released early because changed returns at once while the flag is set, which would leave a
    // foreign receipt at the rate 1. BillDt is already filled by now, so the rate is looked up for
    // that day.
    m_busy = false;
    if (kind.compare(m_home, Qt::CaseInsensitive) != 0) changed(QStringLiteral("MoneyKindNo"));
}

// The amount is the price times the sheets, the price the amount over them; the home amount is the amount at the rate.
void TTCA004_BillDetailForm::changed(const QString& field)
{
    // Stops the writes below from calling back in here. With 3 sheets and an amount of 100.00 the
    // price becomes 33.33; without the guard that price would in turn reset the amount to 99.99.
    if (m_busy) return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    TDataSet& row = datasetBillDetail;
    TField& pages = row.FieldByName(QStringLiteral("PageCount"));
    TField& price = row.FieldByName(QStringLiteral("Price"));
    TField& amount = row.FieldByName(QStringLiteral("ExteriorMoneySum"));
    TField& rate = row.FieldByName(QStringLiteral("ExchangeRate"));
    // An empty currency or the home currency has the rate 1; any other is looked up for the
    // receipt's day.
    if (field == u"MoneyKindNo") {
        const QString kind = textOf(row, "MoneyKindNo");
        const TField& day = row.FieldByName(QStringLiteral("BillDt"));
        const double r = kind.isEmpty() || kind.compare(m_home, Qt::CaseInsensitive) == 0
                             ? 1.0
                             : GetExchangeRate(kind, m_home, day.IsNull() ? DateTime() : day.AsDateTime(), &m_connection);
        // A lookup that yields no positive rate falls back to 1, so the home amount is not wiped
        // to zero or turned negative.
        rate.SetValue(Variant(r > 0 ? r : 1.0));
    } else if (field == u"ExchangeRate" && (rate.IsNull() || rate.AsFloat() <= 0)) {
        // A rate cleared or typed as zero or less is replaced by 1.
        rate.SetValue(Variant(1.0));
    } else if ((field == u"PageCount" || field == u"Price") && !pages.IsNull() && !price.IsNull()) {
        // 3 sheets at 12.50 give 37.50. If either value is empty the amount stays as it is.
        amount.SetValue(Variant((price.AsCurrency() * Currency::fromInt(pages.AsInteger())).rounded(2)));
    } else if (field == u"ExteriorMoneySum" && !amount.IsNull() && !pages.IsNull() && pages.AsInteger() != 0) {
        // A typed amount is kept and the price follows it. With zero sheets there is nothing to
        // divide by, so the price is left alone.
        price.SetValue(Variant((amount.AsCurrency() / Currency::fromInt(pages.AsInteger())).rounded(2)));
    }
    // Runs whichever field changed, after the amount and rate have settled: 100.00 at 7.1234 gives
    // 712.34.
    if (!amount.IsNull() && !rate.IsNull())
        setHomeAmount(row, Currency::fromDouble(amount.AsCurrency().toDouble() * rate.AsFloat()).rounded(2));
}

void TTCA004_BillDetailForm::LoadReceipts(int mode, TDataSet& source)
{
    m_mode = mode;
    // Every mode other than 2 is treated as viewing: no edits, no OK button, and the cancel button
    // reads as "close".
    m_grid->SetReadOnly(mode != 2);
    m_ok->setVisible(mode == 2);
    btnCancel()->setText(mode == 2 ? QStringLiteral("取消") : QStringLiteral("关闭"));
    TDataSet& rows = datasetBillDetail;
    {
        // Keeps stored figures as they were saved. With the handlers live, a stored 100.00 on 3
        // sheets would turn into 99.99 once its price of 33.33 is set.
        const QScopedValueRollback<bool> busy(m_busy, true);
        while (!rows.IsEmpty()) {
            rows.First();
            rows.Delete();
        }
        // A source that is not open counts as having no receipts; the earlier entries are already
        // gone by then.
        if (!source.Active()) return;
        TDataSet from;
        from.Clone(source);
        int n = 0;
        for (from.First(); !from.Eof(); from.Next()) {
            // The source holds the receipts of all the claim's bill types; those of other types
            // are skipped, and the rest are numbered from 1.
            if (textOf(from, "BillTypeNo").compare(m_type, Qt::CaseInsensitive) != 0) continue;
            rows.Append();
            const int pages = from.FieldByName(QStringLiteral("Pages")).AsInteger();
            // A receipt stored without a currency is a home one: its home amount also serves as
            // the amount, at the rate 1.
            const bool foreign = !textOf(from, "MoneyKindNo").isEmpty();
            const Currency amount = foreign ? moneyOf(from, "ExteriorMoneySum") : moneyOf(from, "Sum");
            rows.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++n));
            rows.FieldByName(QStringLiteral("BillTypeNo")).SetValue(Variant(m_type));
            rows.FieldByName(QStringLiteral("PageCount")).SetValue(Variant(pages));
            rows.FieldByName(QStringLiteral("MoneyKindNo")).SetValue(Variant(foreign ? textOf(from, "MoneyKindNo") : m_home));
            rows.FieldByName(QStringLiteral("ExteriorMoneySum")).SetValue(Variant(amount));
            rows.FieldByName(QStringLiteral("ExchangeRate")).SetValue(foreign ? from.FieldByName(QStringLiteral("ExchangeRate")).Value() : Variant(1.0));
            // The source has no unit price, so it is derived from amount and sheets; zero sheets
            // give a price of zero.
            rows.FieldByName(QStringLiteral("Price")).SetValue(Variant(pages == 0 ? Currency() : (amount / Currency::fromInt(pages)).rounded(2)));
            // Takes the stored home amount rather than amount times rate, so that opening a claim
            // does not shift its figures by a rounding.
            setHomeAmount(rows, moneyOf(from, "Sum"));
            rows.FieldByName(QStringLiteral("Memo")).SetValue(from.FieldByName(QStringLiteral("Memo")).Value());
            rows.FieldByName(QStringLiteral("BillDt")).SetValue(from.FieldByName(QStringLiteral("BillDt")).Value());
            rows.Post();
        }
    }
    rows.First();
}

bool TTCA004_BillDetailForm::blank(const TDataSet& rows)
{
    const TField& pages = rows.FieldByName(QStringLiteral("PageCount"));
    // Matches a row as newRow leaves it: one sheet, no amount, no memo. Changing only the date or
    // currency still leaves it blank, while two sheets or a memo make it count even without an
    // amount.
    return moneyOf(rows, "Sum") == Currency() && (pages.IsNull() || pages.AsInteger() <= 1) && textOf(rows, "Memo").isEmpty();
}

void TTCA004_BillDetailForm::Confirm()
{
    TDataSet& rows = datasetBillDetail;
    // The row still being typed has to be posted first, so that it is checked and handed over with
    // the others.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    TDataSet all;
    all.Clone(rows);
    for (all.First(); !all.Eof(); all.Next()) {
        // Blank rows are not handed over, so their dates do not matter. Without a start day no
        // date is checked at all.
        if (blank(all) || m_start.isEmpty()) continue;
        const TField& day = all.FieldByName(QStringLiteral("BillDt"));
        // Only the days are compared: a receipt at 09:00 passes on a start day stamped 14:00. A
        // missing date is refused like one that is too early.
        if (day.IsNull() || day.AsDateTime().datePart() < m_start.toDateTime().datePart()) {
            AppMessageBox(QStringLiteral("第%1行的票据日期不能早于%2！").arg(all.FieldByName(QStringLiteral("RowNo")).AsInteger())
                              .arg(m_start.toDateTime().toString(QStringLiteral("yyyy-MM-dd"))),
                          QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            // Stops at the first refused row and sets no modal result, so the window stays open
            // for correction.
            return;
        }
    }
    setModalResult(mrOk);
}

TTCA004_BillDetailForm::Result TTCA004_BillDetailForm::GetResult(TDataSet& receipts) const
{
    // Appends to the given receipts without clearing them, so the caller can collect several bill
    // types in one dataset. Meant to be called after Confirm has posted the last row.
    Result out;
    QStringList memos;
    TDataSet all;
    all.Clone(const_cast<TDataSet&>(datasetBillDetail));
    for (all.First(); !all.Eof(); all.Next()) {
        if (blank(all)) continue;
        const int pages = all.FieldByName(QStringLiteral("PageCount")).AsInteger();
        out.pages += pages;
        // Adds home amounts, so receipts in different currencies can be totalled.
        out.sum = out.sum + moneyOf(all, "Sum");
        if (const QString memo = textOf(all, "Memo"); !memo.isEmpty()) memos << memo;
        receipts.Append();
        receipts.FieldByName(QStringLiteral("BillTypeNo")).SetValue(Variant(m_type));
        receipts.FieldByName(QStringLiteral("Pages")).SetValue(Variant(pages));
        receipts.FieldByName(QStringLiteral("Sum")).SetValue(Variant(moneyOf(all, "Sum")));
        receipts.FieldByName(QStringLiteral("Memo")).SetValue(all.FieldByName(QStringLiteral("Memo")).Value());
        receipts.FieldByName(QStringLiteral("ExteriorMoneySum")).SetValue(Variant(moneyOf(all, "ExteriorMoneySum")));
        receipts.FieldByName(QStringLiteral("MoneyKindNo")).SetValue(all.FieldByName(QStringLiteral("MoneyKindNo")).Value());
        receipts.FieldByName(QStringLiteral("ExchangeRate")).SetValue(all.FieldByName(QStringLiteral("ExchangeRate")).Value());
        receipts.FieldByName(QStringLiteral("BillDt")).SetValue(all.FieldByName(QStringLiteral("BillDt")).Value());
        receipts.Post();
    }
    // Empty memos were left out above, so the joined text has no stray commas.
    out.memo = memos.join(u',');
    return out;
}

} // namespace orvia::modules::expenses
