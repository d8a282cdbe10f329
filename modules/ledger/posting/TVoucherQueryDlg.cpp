/*
 * Lets the user narrow a posting window's list of generated vouchers. The constructor fills the
 * fields from the query it is given and, when the window has a data module, loads the choices from
 * the database before selecting the earlier values in them. The OK button closes the dialog only
 * if Read succeeds, but it keeps nothing of what was read, so the caller calls Read again to get
 * the query. The party list depends on the party type and is loaded anew whenever that type
 * changes.
 */
#include "modules/ledger/posting/TVoucherQueryDlg.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace orvia::modules::ledger {

namespace {
// Keeps entry 0, which choice() put there, and replaces what follows it, so a box can be filled
// again. The query's first column becomes the entry's data and its second the text shown, so a
// SELECT passed here names the number before the name.
void fill(TvqDM& dm, QComboBox* box, const QString& sql, const bills::SqlArgs& params = {})
{
    while (box->count() > 1) box->removeItem(1);
    auto rows = bills::openRows(dm.DBConn, sql, params);
    for (rows->First(); !rows->Eof(); rows->Next()) box->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

// The first entry carries an empty string as its data, which Read hands on as no narrowing. It has
// to stay at index 0, because fill and choose rely on that place.
QComboBox* choice(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItem(QStringLiteral("<全  部>"), QString());
    return c;
}

// A value not in the box gives -1 from findData and so ends at entry 0, the one for all. The box
// must be filled before this runs, or an earlier choice is lost that way.
void choose(QComboBox* box, const QString& value) { box->setCurrentIndex(std::max(0, box->findData(value))); }
} // namespace

TVoucherQueryDlg::TVoucherQueryDlg(TTCC007Form& form, const VoucherQuery& q) : QDialog(&form), m_form(form)
{
    setObjectName(QStringLiteral("VoucherQueryDlg"));
    setWindowTitle(form.windowTitle() + form.GetPhrase(1089));
    resize(350, 450);
    auto* layout = new QFormLayout(this);
    QBlNo = new QLineEdit(q.billNo, this);
    QBlNo->setObjectName(QStringLiteral("QBlNo"));
    layout->addRow(QStringLiteral("单据号:"), QBlNo);
    QVoucherTypeNo = choice(this, "QVoucherTypeNo");
    layout->addRow(QStringLiteral("凭证类型:"), QVoucherTypeNo);
    const auto number = [this](const char* name, int value) {
        auto* n = new QSpinBox(this);
        n->setObjectName(QString::fromLatin1(name));
        n->setRange(0, 99999999);
        // At its minimum of 0 the box shows this blank instead of the number, since 0 means no
        // bound in the query. The text is a space because Qt turns the special value off for an
        // empty string.
        n->setSpecialValueText(QStringLiteral(" "));
        n->setValue(value);
        return n;
    };
    VoucherIDfrom = number("VoucherIDfrom", q.snFrom);
    VoucherIDto = number("VoucherIDto", q.snTo);
    auto* sn = new QHBoxLayout;
    sn->addWidget(VoucherIDfrom);
    sn->addWidget(VoucherIDto);
    layout->addRow(QStringLiteral("凭证号:"), sn);
    QDates = new QCheckBox(QStringLiteral("凭证日期:"), this);
    QDates->setObjectName(QStringLiteral("QDates"));
    // A valid start day is the sign that the query was narrowed by date; unticked, the two date
    // fields are still filled but Read ignores them.
    QDates->setChecked(q.from.isValid());
    // Unless chosen before: this month up to the server's today.
    const QDate today = form.DataModule() ? GetServerDateTime(&form.DataModule()->DBConn).date() : QDate(2000, 1, 1);
    // Without a data module the fixed day stands in for today; being the first of its month, it
    // then appears in both fields unless the query brings its own days.
    QFrom = new QDateEdit(q.from.isValid() ? q.from : QDate(today.year(), today.month(), 1), this);
    QTo = new QDateEdit(q.to.isValid() ? q.to : today, this);
    for (auto [d, name] : {std::pair{QFrom, "QFrom"}, {QTo, "QTo"}}) {
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    auto* dates = new QHBoxLayout;
    dates->addWidget(QFrom);
    dates->addWidget(QTo);
    layout->addRow(QDates, dates);
    QBlKindNo = new QListWidget(this);
    QBlKindNo->setObjectName(QStringLiteral("QBlKindNo"));
    layout->addRow(QStringLiteral("单据种类:"), QBlKindNo);
    QSquareManTypeNo = choice(this, "QSquareManTypeNo");
    QSquareManNo = choice(this, "QSquareManNo");
    layout->addRow(QStringLiteral("结算人类型:"), QSquareManTypeNo);
    layout->addRow(QStringLiteral("结算人:"), QSquareManNo);
    SumFrom = new QLineEdit(q.sumFrom ? q.sumFrom->toString() : QString(), this);
    SumTo = new QLineEdit(q.sumTo ? q.sumTo->toString() : QString(), this);
    auto* sums = new QHBoxLayout;
    for (auto [e, name] : {std::pair{SumFrom, "SumFrom"}, {SumTo, "SumTo"}}) {
        e->setObjectName(QString::fromLatin1(name));
        e->setPlaceholderText(QStringLiteral("请输入数字"));
        sums->addWidget(e);
    }
    layout->addRow(QStringLiteral("金额:"), sums);
    // In other windows GathFrom and GathTo stay null. Read skips null fields, so bounds the query
    // held for them are not carried over there.
    if (form.Variant_().outAccountType == u"4" && form.DataModule() && IsForeignCurrencyUsed(&form.DataModule()->DBConn)) {
        GathFrom = new QLineEdit(q.gathFrom ? q.gathFrom->toString() : QString(), this);
        GathTo = new QLineEdit(q.gathTo ? q.gathTo->toString() : QString(), this);
        auto* gath = new QHBoxLayout;
        for (auto [e, name] : {std::pair{GathFrom, "GathFrom"}, {GathTo, "GathTo"}}) {
            e->setObjectName(QString::fromLatin1(name));
            e->setPlaceholderText(QStringLiteral("请输入数字"));
            gath->addWidget(e);
        }
        gath->insertWidget(1, new QLabel(QStringLiteral("至"), this));
        layout->addRow(QStringLiteral("收款金额:"), gath);
    }
    QRecMan = choice(this, "QRecMan");
    layout->addRow(QStringLiteral("制单人:"), QRecMan);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The probe is thrown away: Read runs here for its check and its message, and a refused amount
    // leaves the dialog open with the typed text in place.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        VoucherQuery probe;
        if (Read(probe)) accept();
    });

    TvqDM* dm = form.DataModule();
    // With no database the boxes keep just their entry for all and the kind list stays empty, so
    // Read still works and narrows nothing by them.
    if (!dm) return;
    fill(*dm, QVoucherTypeNo, QStringLiteral("SELECT VoucherTypeNo, VoucherTypeName FROM TAF133 ORDER BY VoucherTypeNo"));
    fill(*dm, QSquareManTypeNo, QStringLiteral("SELECT SQUAREMANTYPENO, SQUAREMANTYPENAME FROM TAS021 ORDER BY SQUAREMANTYPENO"));
    fill(*dm, QRecMan, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpNo"));
    choose(QVoucherTypeNo, q.voucherType);
    // The order matters: fillParties reads the type chosen here and then resets the party, so the
    // query's party is selected after it. The change signal is connected last, which keeps this
    // first choice from loading the parties twice.
    choose(QSquareManTypeNo, q.partyType);
    // The box holds one maker, so of several in the query just the first is shown; an empty list
    // gives an empty string and thus the entry for all.
    choose(QRecMan, q.makers.value(0));
    fillParties();
    choose(QSquareManNo, q.parties.value(0));
    // Another party type clears the party chosen.
    connect(QSquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] { fillParties(); });
    auto kinds = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlKindName FROM TAS030 ORDER BY BlKindNo"));
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        const QString kind = kinds->Fields(0).AsString().trimmed();
        // Names and order come from the table, the selection from the variant; a variant kind
        // missing in the table is not offered.
        if (!form.Variant_().kinds.contains(kind)) continue;
        auto* item = new QListWidgetItem(kinds->Fields(1).AsString().trimmed(), QBlKindNo);
        item->setData(Qt::UserRole, kind);
        item->setCheckState(q.kinds.contains(kind) ? Qt::Checked : Qt::Unchecked);
    }
}

// The parties of the chosen type, or of every type but employees.
void TVoucherQueryDlg::fillParties()
{
    // The type is bound as a parameter used twice: empty, it opens the first condition, otherwise
    // the second must match exactly, so employees appear when their own type is chosen.
    if (TvqDM* dm = m_form.DataModule())
        fill(*dm, QSquareManNo,
             QStringLiteral("SELECT SquareManNo, SquareManName FROM VAF120 WHERE (:Type = '' AND SquareManTypeNo <> 'YG') OR SquareManTypeNo = :Type "
                            "ORDER BY SquareManNo"),
             {{QStringLiteral("Type"), Variant(QSquareManTypeNo->currentData().toString())}});
    QSquareManNo->setCurrentIndex(0);
}

// Everything is gathered in a local query and assigned at the end, so a refused amount leaves the
// caller's query as it was. On success the whole query is replaced, not merged.
bool TVoucherQueryDlg::Read(VoucherQuery& q)
{
    VoucherQuery read;
    for (auto [edit, to] : {std::pair{SumFrom, &read.sumFrom}, {SumTo, &read.sumTo}, {GathFrom, &read.gathFrom}, {GathTo, &read.gathTo}}) {
        if (!edit) continue;
        const QString text = edit->text().trimmed();
        // An empty field leaves the bound unset, whereas a typed 0 sets a bound of zero.
        if (text.isEmpty()) continue;
        bool ok = false;
        // The C locale applies whatever the user's settings: 1234.5 is accepted, 1,234.5 is
        // refused because of the comma.
        const double value = text.toDouble(&ok);
        if (!ok) {
            m_form.MessageBox(this, QStringLiteral("请输入数字"), m_form.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            edit->setFocus();
            return false;
        }
        *to = Currency::fromDouble(value);
    }
    read.billNo = QBlNo->text().trimmed();
    read.voucherType = QVoucherTypeNo->currentData().toString();
    read.snFrom = VoucherIDfrom->value();
    read.snTo = VoucherIDto->value();
    if (QDates->isChecked()) {
        read.from = QFrom->date();
        read.to = QTo->date();
    }
    for (int i = 0; i < QBlKindNo->count(); ++i)
        if (QBlKindNo->item(i)->checkState() == Qt::Checked) read.kinds << QBlKindNo->item(i)->data(Qt::UserRole).toString();
    read.partyType = QSquareManTypeNo->currentData().toString();
    // The entry for all has empty data; adding it would make the list non-empty and so a narrowing
    // to an empty number.
    if (!QSquareManNo->currentData().toString().isEmpty()) read.parties << QSquareManNo->currentData().toString();
    if (!QRecMan->currentData().toString().isEmpty()) read.makers << QRecMan->currentData().toString();
    q = read;
    return true;
}

} // namespace orvia::modules::ledger
