/*
 * Shows a customer's debts beside the limit and term of one credit standing and judges one against
 * the other. ShowCustomerCreditStatus fills the text boxes from a stored procedure and a standing
 * row, and judge then compares those texts, so the displayed values are the only state the panel
 * keeps. MirrorInto hangs a second panel on the change signals of this one.
 */
#include "modules/sales-deliveries/deliveries/TCustomerCreditPanel.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::sales_deliveries {

namespace {

// A caption and its box take two grid columns, so logical column 2 lands on grid columns 4 and 5.
QLineEdit* figure(QGridLayout& grid, QWidget* parent, int row, int column, const char* caption, const char* name)
{
    grid.addWidget(new QLabel(QString::fromUtf8(caption), parent), row, column * 2);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setText(QStringLiteral("0"));
    grid.addWidget(edit, row, column * 2 + 1);
    return edit;
}

// Up to 15 significant digits without padding zeros: 1200.50 shows as "1200.5". judge parses these
// texts back, so grouping marks must not be added here.
QString plain(double v) { return QString::number(v, 'g', 15); }

} // namespace

TCustomerCreditPanel::TCustomerCreditPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSelCred"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    CreditLimit = figure(*grid, this, 0, 0, "信用额度:", "wwDBEdit4");
    CreditTerm = figure(*grid, this, 0, 1, "信用账期:", "wwDBEdit5");
    LongestDebt = figure(*grid, this, 0, 2, "最大欠款天数:", "wwDBEdit6");
    Receivables = figure(*grid, this, 1, 0, "往来金额:", "wwDBEdit1");
    AverageAge = figure(*grid, this, 1, 1, "平均账龄:", "wwDBEdit3");
    WeightedBalance = figure(*grid, this, 1, 2, "往来积数:", "wwDBEdit2");
    grid->addWidget(new QLabel(QStringLiteral("信誉判断:"), this), 2, 0);
    OverLimit = new QCheckBox(QStringLiteral("超额"), this);
    Overdue = new QCheckBox(QStringLiteral("逾期"), this);
    Normal = new QCheckBox(QStringLiteral("正常"), this);
    int column = 1;
    // Disabled boxes serve as indicators: code ticks them, the user cannot.
    for (QCheckBox* box : {OverLimit, Overdue, Normal}) {
        box->setEnabled(false);
        grid->addWidget(box, 2, column++);
    }
}

void TCustomerCreditPanel::ShowCustomerCreditStatus(TADOConnection& connection, const QString& customer, const QString& standingNo,
                                                    bool judgeIt)
{
    // Returning here also spares the procedure call that would need a customer number.
    if (customer.trimmed().isEmpty()) {
        // No customer, no position: the former customer's figures would mislead.
        for (QLineEdit* edit : {CreditLimit, CreditTerm, LongestDebt, Receivables, AverageAge, WeightedBalance}) edit->setText(QStringLiteral("0"));
        judge(false);
        return;
    }
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("checkcreditstanding"));
    proc.Parameters().ParamByName(QStringLiteral("@CAUnitNo")).SetValue(customer.trimmed());
    proc.Open();
    // A missing row, a missing column and a null all read as 0, so the panel shows figures even
    // when the procedure reports nothing for the customer.
    const auto number = [&](const char* column) {
        const TField* f = proc.Active() && !proc.IsEmpty() ? proc.FindField(QString::fromLatin1(column)) : nullptr;
        return f && !f->IsNull() ? f->Value().toDoubleOr(0.0) : 0.0;
    };
    Receivables->setText(plain(number("receivableaccount")));
    WeightedBalance->setText(plain(number("SumWLBase")));
    LongestDebt->setText(plain(number("MaxAccountDt")));
    // The average age is rounded to whole days, 12.5 showing as 13.
    AverageAge->setText(QString::number(qRound64(number("AverageAccountDt"))));
    // Both stay "0" when no standing is given or its number is not found.
    QString limit = QStringLiteral("0"), term = QStringLiteral("0");
    if (!standingNo.trimmed().isEmpty()) {
        auto standing = bills::openRows(connection,
                                        QStringLiteral("SELECT CredStandingSum, CredStandingPeriodLimit FROM VAF217 WHERE CredStandingNo = :No"),
                                        {{QStringLiteral("No"), Variant(standingNo.trimmed())}});
        if (!standing->IsEmpty()) {
            limit = plain(standing->Fields(0).Value().toDoubleOr(0.0));
            term = QString::number(standing->Fields(1).AsInteger());
        }
    }
    CreditLimit->setText(limit);
    CreditTerm->setText(term);
    // Must come last, since judge reads the limit, the term and the debts out of the boxes filled
    // above.
    judge(judgeIt);
}

// Both tests are strict: with a limit of 5000, debts of 5000 still count as normal and 5001 ticks
// the over-limit box. Both boxes can be ticked together, and when `on` is false neither is, which
// leaves the normal box ticked.
void TCustomerCreditPanel::judge(bool on)
{
    const bool over = on && CreditLimit->text().toDouble() < Receivables->text().toDouble();
    const bool late = on && CreditTerm->text().toDouble() < LongestDebt->text().toDouble();
    OverLimit->setChecked(over);
    Overdue->setChecked(late);
    Normal->setChecked(!over && !late);
}

// Copies the present state first, because the signals report only later changes. The link runs one
// way, and Qt drops it when a box on either side is destroyed. Call it once for each pair of
// panels, as a second call would connect the same boxes again.
void TCustomerCreditPanel::MirrorInto(TCustomerCreditPanel& other)
{
    const std::pair<QLineEdit*, QLineEdit*> figures[] = {{CreditLimit, other.CreditLimit},   {CreditTerm, other.CreditTerm},
                                                         {LongestDebt, other.LongestDebt},   {Receivables, other.Receivables},
                                                         {AverageAge, other.AverageAge},     {WeightedBalance, other.WeightedBalance}};
    for (const auto& [from, to] : figures) {
        to->setText(from->text());
        connect(from, &QLineEdit::textChanged, to, &QLineEdit::setText);
    }
    for (const auto& [from, to] : {std::pair{OverLimit, other.OverLimit}, {Overdue, other.Overdue}, {Normal, other.Normal}}) {
        to->setChecked(from->isChecked());
        connect(from, &QCheckBox::toggled, to, &QCheckBox::setChecked);
    }
}

} // namespace orvia::modules::sales_deliveries
