/*
 * Fills a read-only grid with the rows that the stored procedure RCE003_1 returns for one
 * employee, plus a footer with the column totals. Two public entries share one private loader; the
 * mode they pass decides both what the procedure is asked for and which column table lays out the
 * grid. Titles, cells and totals are all driven by that table, so a column is added or removed
 * there. The loader fills the widgets and reports whether rows came; running the dialog is left to
 * the caller.
 */
#include "modules/payroll/personal/TTCE003_1_QueryDetailForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/payroll/payment/PaymentTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace orvia::modules::payroll {

namespace {

// The field name decides whether a column is totalled: show() sums a column when its name contains
// "Sum". A new amount column needs that in its name, and a text column must not have it, or it
// would be read as an amount.
const Column DetailColumns[] = {{"BlNo", "单据编号"},          {"IncomeKindName", "收入种类"}, {"IncomeSum1", "收入"},
                                {"IncomeSum2", "扣除"},        {"IncomeTaxSum1", "个税"},      {"GrantSum1", "应付收入"},
                                {"PaySum1", "已付金额"},       {"UnPaySum1", "未付金额"}};
const Column UnpaidColumns[] = {{"IncomeKindName", "收入种类"}, {"YearMonth", "年月"}, {"IncomeSum", "收入"}};

} // namespace

TTCE003_1_QueryDetailForm::TTCE003_1_QueryDetailForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCE003_1_QueryDetailForm"));
    setWindowTitle(QStringLiteral("查看员工月收入明细"));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Dept = new QLabel(this);
    Emp = new QLabel(this);
    Month = new QLabel(this);
    for (QLabel* label : {Dept, Emp, Month}) head->addWidget(label);
    head->addStretch();
    layout->addLayout(head);
    Rows = new QTableWidget(this);
    Rows->setObjectName(QStringLiteral("gridDetail"));
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Rows, 1);
    Footer = new QLabel(this);
    layout->addWidget(Footer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool TTCE003_1_QueryDetailForm::ShowMonthDetail(const QString& yearMonth, const QString& empNo, TADOConnection& connection, const QString& paymentKindNo)
{
    return show(connection, QStringLiteral("DETAIL"), empNo, paymentKindNo, yearMonth);
}

// The title and the hidden labels are not put back by ShowMonthDetail, so one dialog object serves
// one kind of query. show() still reads IncomeDeptNm, EmpNm and YearMonth here, so the procedure
// has to return them in this mode as well.
bool TTCE003_1_QueryDetailForm::ShowUnpaid(const QString& empNo, TADOConnection& connection)
{
    setWindowTitle(QStringLiteral("未发放查询"));
    resize(500, 360);
    for (QLabel* label : {Dept, Emp, Month}) label->hide();
    return show(connection, QStringLiteral("UNPAID"), empNo, QString(), QString());
}

// The name hides QWidget::show() for this class, so callers run the window with exec().
bool TTCE003_1_QueryDetailForm::show(TADOConnection& connection, const QString& mode, const QString& empNo, const QString& paymentKindNo,
                                     const QString& yearMonth)
{
    auto rows = std::make_unique<TADOStoredProc>();
    rows->SetConnection(&connection);
    rows->SetProcedureName(QStringLiteral("RCE003_1"));
    rows->Parameters().ParamByName(QStringLiteral("@Mode")).SetValue(mode);
    rows->Parameters().ParamByName(QStringLiteral("@EmpNo")).SetValue(empNo);
    rows->Parameters().ParamByName(QStringLiteral("@PaymentKindNo")).SetValue(paymentKindNo);
    rows->Parameters().ParamByName(QStringLiteral("@YearMonth")).SetValue(yearMonth);
    rows->Open();
    const bool unpaid = mode == u"UNPAID";
    const Column* columns = unpaid ? UnpaidColumns : DetailColumns;
    const int count = unpaid ? int(std::size(UnpaidColumns)) : int(std::size(DetailColumns));
    QStringList titles;
    for (int c = 0; c < count; ++c) titles << QString::fromUtf8(columns[c].caption);
    Rows->clear();
    Rows->setColumnCount(count);
    Rows->setHorizontalHeaderLabels(titles);
    Rows->setRowCount(0);
    // One slot per column, text columns included, so that the same index serves the column table,
    // the cells and the totals.
    std::vector<Currency> totals(static_cast<size_t>(count));
    for (rows->First(); rows->Active() && !rows->Eof(); rows->Next()) {
        // The heading is taken from the first row alone, as the rows asked for belong to one
        // employee. With no rows the labels keep their earlier text.
        if (Rows->rowCount() == 0) {
            Dept->setText(QStringLiteral("部门: ") + rows->FieldByName(QStringLiteral("IncomeDeptNm")).AsString().trimmed());
            Emp->setText(QStringLiteral("员工: ") + rows->FieldByName(QStringLiteral("EmpNm")).AsString().trimmed());
            Month->setText(QStringLiteral("业务年月: ") + rows->FieldByName(QStringLiteral("YearMonth")).AsString().trimmed());
        }
        const int r = Rows->rowCount();
        Rows->insertRow(r);
        for (int c = 0; c < count; ++c) {
            const TField& f = rows->FieldByName(QString::fromLatin1(columns[c].field));
            Rows->setItem(r, c, new QTableWidgetItem(shown(f, columns[c].field)));
            // A null amount adds nothing to the total, though its cell is still made.
            if (QLatin1String(columns[c].field).contains(QLatin1String("Sum")) && !f.IsNull()) totals[size_t(c)] += f.AsCurrency();
        }
    }
    QStringList sums;
    for (int c = 0; c < count; ++c)
        if (QLatin1String(columns[c].field).contains(QLatin1String("Sum"))) sums << QString::fromUtf8(columns[c].caption) + u' ' + totals[size_t(c)].toString();
    // With no rows the footer is emptied, so no line of zero totals is left under an empty grid.
    Footer->setText(Rows->rowCount() > 0 ? QStringLiteral(" 合计: ") + sums.join(QStringLiteral("  ")) : QString());
    return Rows->rowCount() > 0;
}

} // namespace orvia::modules::payroll
