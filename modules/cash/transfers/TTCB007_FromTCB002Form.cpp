/*
 * Offers the cash payments a withdrawal can be made from in a grid with a tick column and hands
 * back the PayBN of the ticked ones. Opening the dialog reads no payments by itself: Query has to
 * run first, from its button or from the caller, and it fills Payments and builds a fresh tick
 * selection over it. Chosen reads that selection, TotalSum adds up the matching rows of Payments,
 * and Accept lets the OK button close the dialog when the total is above zero. The database is
 * read here and not written.
 */
#include "modules/cash/transfers/TTCB007_FromTCB002Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

const QString MarkField = QStringLiteral("Mark");

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTCB007_FromTCB002Form::TTCB007_FromTCB002Form(TvqDM& dataModule, const QString& company, const QString& cashAccount, const QString& withdrawal,
                                               QWidget* parent)
    : TvqDialog(parent), m_dm(dataModule), m_company(company.trimmed()), m_withdrawal(withdrawal.trimmed())
{
    setObjectName(QStringLiteral("TCB007_FromTCB002Form"));
    setWindowTitle(QStringLiteral("选择现金付款"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* rows = new QFormLayout;
    column->addLayout(rows);
    m_account = new TvqLookUpComboBox2(ClientArea());
    m_account->setObjectName(QStringLiteral("QAccountNo"));
    m_account->setDispatchCode(QStringLiteral("TAC009"));
    m_account->SetValue(cashAccount.trimmed());
    // A revision keeps the account it was made for.
    m_account->setEnabled(m_withdrawal.isEmpty());
    rows->addRow(QStringLiteral("现金账户:"), m_account);
    m_from = new TDateEdit(ClientArea());
    m_from->setObjectName(QStringLiteral("OperationDtFrom"));
    // An empty start day leaves the range open at the beginning, so by default old payments are
    // listed too.
    m_from->clearDate();
    m_to = new TDateEdit(ClientArea());
    m_to->setObjectName(QStringLiteral("OperationDtTo"));
    // The last day comes from the server's clock, so a wrong workstation date doesn't shift the
    // range.
    m_to->setDate(GetServerDateTime(&dataModule.DBConn).date());
    rows->addRow(QStringLiteral(" 结算日期:"), m_from);
    rows->addRow(QStringLiteral("至"), m_to);
    Payments.SetConnection(&dataModule.DBConn);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&Payments);
    m_source->AutoEdit = false;
    m_grid->SetDataSource(m_source);
    column->addWidget(m_grid, 1);
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { Query(); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    resize(760, 460);
}

TTCB007_FromTCB002Form::~TTCB007_FromTCB002Form() = default;

void TTCB007_FromTCB002Form::Query()
{
    // Both checks return before anything is changed, so a refused query leaves the earlier rows
    // and ticks in place.
    const QString account = m_account->Value().trimmed();
    if (account.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择现金账户。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_from->isEmpty() && !m_to->isEmpty() && m_to->date() < m_from->date()) {
        MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The approved cash payments of the company's account that no other withdrawal holds.
    TSqlCondition c;
    c.sql(QStringLiteral("BlKindNo = 'TCB002_1' AND BlProcStateNo = 'REA' AND ComNo = ")).value(Variant(m_company));
    c.sql(QStringLiteral(" AND AccountNo = ")).value(Variant(account));
    // The bracket opened here closes after the optional OR. Without it the OR would stand beside
    // the whole condition and let in rows of the withdrawal whatever their state or account.
    c.sql(QStringLiteral(" AND (TXBlNo IS NULL OR TXBlNo = ''"));
    if (!m_withdrawal.isEmpty()) c.sql(QStringLiteral(" OR TXBlNo = ")).value(Variant(m_withdrawal));
    c.sql(QStringLiteral(")"));
    // Days are half open: the whole last day counts; a payment without its day passes.
    if (!m_from->isEmpty()) c.sql(QStringLiteral(" AND (SquareDt IS NULL OR SquareDt >= ")).value(Variant(DateTime::fromQDate(m_from->date()))).sql(QStringLiteral(")"));
    // With a last day of 31 March the bound is SquareDt < 1 April, so a payment at 18:00 on the
    // 31st is still listed.
    if (!m_to->isEmpty())
        c.sql(QStringLiteral(" AND (SquareDt IS NULL OR SquareDt < ")).value(Variant(DateTime::fromQDate(m_to->date().addDays(1)))).sql(QStringLiteral(")"));
    // The old selection goes before its rows do. If Open fails below, it stays null, so Chosen is
    // empty, TotalSum is zero and Accept refuses.
    m_choice.reset();
    Payments.Close();
    Payments.SetCommandText(QStringLiteral("SELECT ID, PayBN, SquareDt, SquareSum, SquareManTempName, Memo, TXBlNo FROM TCB002 WHERE ") + c.Text() +
                            QStringLiteral(" ORDER BY PayBN"));
    c.Bind(Payments.Parameters());
    // The tick column isn't in the SELECT; it is added as a calculated field, and only while
    // missing, since a repeated query may find it there already.
    if (!Payments.FindField(MarkField)) Payments.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    try {
        Payments.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("出错"), MB_OK | MB_ICONERROR);
        return;
    }
    SetDisplayLabels(Payments, QStringLiteral("TCB002"));
    for (const char* hidden : {"ID", "TXBlNo"})
        if (TField* f = Payments.FindField(field(hidden))) f->SetVisible(false);
    if (TField* sum = Payments.FindField(field("SquareSum"))) sum->SetDisplayFormat(QStringLiteral("#,##0.00"));
    m_grid->Columns().RebuildFromFields(Payments);
    if (TColumn* mark = m_grid->Columns().FindColumnByField(MarkField))
        if (const int at = m_grid->Columns().IndexOf(mark); at > 0) m_grid->Columns().Move(at, 0);
    // Rows are ticked by their PayBN, the same key TotalSum compares, so both have to change
    // together.
    m_choice = std::make_unique<TGridSelect>(m_grid, MarkField, field("PayBN"));
    m_choice->Checkable = true;
    // A revision opens with its own payments ticked.
    if (!m_withdrawal.isEmpty())
        for (Payments.First(); !Payments.Eof(); Payments.Next())
            if (Payments.FieldByName(field("TXBlNo")).AsString().trimmed() == m_withdrawal) m_choice->Select(Payments.FieldByName(field("PayBN")).Value());
    // Ticking a revision's payments leaves the cursor past the last row.
    Payments.First();
    m_choice->RefreshChecks();
}

QStringList TTCB007_FromTCB002Form::Chosen() const
{
    QStringList chosen;
    if (m_choice) m_choice->GetSelectedList(chosen);
    return chosen;
}

Currency TTCB007_FromTCB002Form::TotalSum() const
{
    const QStringList chosen = Chosen();
    Currency total;
    if (!Payments.Active()) return total;
    // Walking the rows moves the cursor, which needs a non-const data set; afterwards the cursor
    // stands on the first row.
    TADODataSet& rows = const_cast<TADODataSet&>(Payments);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (chosen.contains(rows.FieldByName(field("PayBN")).AsString().trimmed())) total += rows.FieldByName(field("SquareSum")).AsCurrency();
    rows.First();
    return total;
}

bool TTCB007_FromTCB002Form::Accept()
{
    // Covers an empty choice as well, and ticked rows of 100.00 and -100.00, whose total of zero
    // is refused.
    if (TotalSum() <= Currency()) {
        MessageBox(this, QStringLiteral("应付金额合计应大于零。"), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace orvia::modules::cash
