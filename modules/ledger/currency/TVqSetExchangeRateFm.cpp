#include "modules/ledger/currency/TVqSetExchangeRateFm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::ledger {

TVqSetExchangeRateFm::TVqSetExchangeRateFm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VqSetExchangeRateFm"));
    setCaption(QStringLiteral("汇率设置"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* strip = new QHBoxLayout;
    lblCurrency = new QLabel(QStringLiteral("当前币种:"), ClientArea());
    strip->addWidget(lblCurrency);
    strip->addWidget(new QLabel(QStringLiteral("汇率年月:"), ClientArea()));
    const auto picker = [this](const char* name) {
        auto* d = new QDateEdit(ClientArea());
        d->setObjectName(QLatin1String(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM"));
        return d;
    };
    dtFrom = picker("dtFrom");
    dtTo = picker("dtTo");
    strip->addWidget(dtFrom);
    strip->addWidget(new QLabel(QStringLiteral("至"), ClientArea()));
    strip->addWidget(dtTo);
    chkChangedOnly = new QCheckBox(QStringLiteral("只显示汇率变动"), ClientArea());
    chkChangedOnly->setObjectName(QStringLiteral("chkChangedOnly"));
    strip->addWidget(chkChangedOnly);
    lblBook = new QLabel(QStringLiteral("本币:"), ClientArea());
    strip->addWidget(lblBook, 1);
    layout->addLayout(strip);
    gridRates = new QTableWidget(0, 2, ClientArea());
    gridRates->setObjectName(QStringLiteral("gridRates"));
    gridRates->setHorizontalHeaderLabels({QStringLiteral("日期"), QStringLiteral("汇率")});
    gridRates->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(gridRates, 1);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确认"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    const QDate first = BusinessClock::currentDate().addDays(1 - BusinessClock::currentDate().day());
    dtFrom->setDate(first);
    dtTo->setDate(first);
    for (QDateEdit* d : {dtFrom, dtTo})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (DataModule() && !m_currency.isEmpty()) BuildRateList();
        });
    connect(chkChangedOnly, &QCheckBox::toggled, this, [this] { showChangedOnly(); });
}

void TVqSetExchangeRateFm::SetCurrency(const QString& currency, const QString& name, const QString& baseCurrency, const QDate& from, bool editable,
                                       const QDate& to)
{
    m_currency = currency.trimmed();
    m_name = name.trimmed();
    m_base = baseCurrency.trimmed();
    m_editable = editable;
    const QSignalBlocker a(dtFrom), b(dtTo);
    dtFrom->setDate(from);
    dtTo->setDate(to.isValid() ? to : from);
}

void TVqSetExchangeRateFm::BuildRateList()
{
    if (!DataModule()) return;
    TADOConnection& c = DataModule()->DBConn;
    // The book currency: the one given, else the first companies keep.
    m_book = m_base;
    auto books = bills::openRows(c, QStringLiteral("SELECT DISTINCT C.BookMoneyNo, M.MoneyKindName FROM TAF022 C LEFT OUTER JOIN TAC062 M "
                                                   "ON M.MoneyKindNo = C.BookMoneyNo WHERE COALESCE(C.BookMoneyNo, '') <> '' ORDER BY C.BookMoneyNo"));
    if (m_book.isEmpty() && !books->IsEmpty()) m_book = books->Fields(0).AsString().trimmed();
    auto bookName = bills::openRows(c, QStringLiteral("SELECT MoneyKindName FROM TAC062 WHERE MoneyKindNo = :No"), {{QStringLiteral("No"), Variant(m_book)}});
    lblBook->setText(QStringLiteral("本币:") + (bookName->IsEmpty() ? QString() : bookName->Fields(0).AsString().trimmed()));
    lblCurrency->setText(QStringLiteral("当前币种:") + m_name);
    const QDate first(dtFrom->date().year(), dtFrom->date().month(), 1);
    QDate last(dtTo->date().year(), dtTo->date().month(), 1);
    last = last.addMonths(1).addDays(-1);
    std::map<QDate, QString> stored;
    auto rows = bills::openRows(c,
                                QStringLiteral("SELECT ExchangeRateDt, ExchangeRate FROM TAC063 WHERE MoneyKindNo = :Cur AND BookMoneyNo = :Book "
                                               "AND ExchangeRateDt >= :First AND ExchangeRateDt < :After"),
                                {{QStringLiteral("Cur"), Variant(m_currency)}, {QStringLiteral("Book"), Variant(m_book)},
                                 {QStringLiteral("First"), Variant(DateTime::fromQDate(first))},
                                 {QStringLiteral("After"), Variant(DateTime::fromQDate(last.addDays(1)))}});
    for (; !rows->Eof(); rows->Next())
        stored[rows->Fields(0).AsDateTime().date()] = QString::number(rows->Fields(1).AsFloat(), 'g', 12);
    const bool same = !m_book.isEmpty() && m_currency.compare(m_book, Qt::CaseInsensitive) == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{dtFrom, dtTo, chkChangedOnly, gridRates}) w->setVisible(!same);
    gridRates->setRowCount(0);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const int r = gridRates->rowCount();
        gridRates->insertRow(r);
        auto* day = new QTableWidgetItem(d.toString(Qt::ISODate));
        day->setFlags(day->flags() & ~Qt::ItemIsEditable);
        gridRates->setItem(r, 0, day);
        auto* rate = new QTableWidgetItem(stored.count(d) ? stored[d] : QString());
        if (!m_editable) rate->setFlags(rate->flags() & ~Qt::ItemIsEditable);
        gridRates->setItem(r, 1, rate);
    }
    gridRates->setSelectionBehavior(m_editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    gridRates->setCurrentCell(0, 1);
    showChangedOnly();
}

void TVqSetExchangeRateFm::showChangedOnly()
{
    const bool only = chkChangedOnly->isChecked();
    for (int r = 0; r < gridRates->rowCount(); ++r) gridRates->setRowHidden(r, only && rateOfRow(r) == 0);
}

double TVqSetExchangeRateFm::rateOfRow(int row) const
{
    const QTableWidgetItem* item = row >= 0 ? gridRates->item(row, 1) : nullptr;
    return item ? item->text().trimmed().toDouble() : 0;
}

void TVqSetExchangeRateFm::BitBtn1Click()
{
    m_result = rateOfRow(gridRates->currentRow());
    if (!m_base.isEmpty() && m_currency.compare(m_base, Qt::CaseInsensitive) == 0) return tell(QStringLiteral("本币与外币相同，不能保存数据。"));
    QStringList rates;
    for (int r = 0; r < gridRates->rowCount(); ++r) {
        if (rateOfRow(r) < 0) return tell(QStringLiteral("有负汇率存在，不能保存数据。"));
        rates << gridRates->item(r, 0)->text() + u'=' + gridRates->item(r, 1)->text().trimmed();
    }
    if (m_editable) {
        try {
            bills::callProcedure(DataModule()->DBConn, QStringLiteral("SaveExchangeRates;1"),
                                 {{QStringLiteral("@MoneyKindNo"), Variant(m_currency)}, {QStringLiteral("@BookMoneyNo"), Variant(m_book)},
                                  {QStringLiteral("@Rates"), Variant(rates.join(u';'))}});
        } catch (const Exception& e) {
            return tell(e.message());
        }
    }
    setModalResult(mrOk);
}

void TVqSetExchangeRateFm::tell(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

double TVqSetExchangeRateFm::EditRate(const QString& currency, const QString& name, const QString& baseCurrency, const QDate& date, bool editable)
{
    SetCurrency(currency, name, baseCurrency, date, editable);
    BuildRateList();
    return ShowModal() == mrOk ? m_result : 0;
}

} // namespace orvia::modules::ledger
