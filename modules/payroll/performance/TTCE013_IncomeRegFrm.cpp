/*
 * Lists the measured values of one assessment type in a date range and turns the rows the user
 * ticks into an income registration bill. FormShow sets the dates and the type list on the first
 * showing, and Query then replaces the grid's rows. The grid itself holds the state: a row's check
 * box carries its ID, TickedIds reads the ticked ones back, and IncomeReg hands them to
 * AssessmentPay. A new query drops the ticks made before it.
 */
#include "modules/payroll/performance/TTCE013_IncomeRegFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/performance/AssessmentPay.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The array order is the grid's column order. Query depends on two positions: index 0 is the check
// column and index 2 is formatted as a date, so a column added before them shifts both.
struct Column {
    const char* field;
    const char* caption;
};
// The check column holds the TCE013 ID.
const Column Columns[] = {{"ID", ""},
                          {"BlNo", "单据编号"},
                          {"OperationDt", "业务日期"},
                          {"IncomeEmpNm", "考核员工"},
                          {"AssessTypeName", "考核类型"},
                          {"Num", "考核值"},
                          {"MeasUnitName", "计量单位"},
                          {"RelevancyEmpIncomeBN", "收入登记单"}};

} // namespace

TTCE013_IncomeRegFrm::TTCE013_IncomeRegFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCE013_IncomeRegFrm"));
    setWindowTitle(QStringLiteral("绩效收入登记"));
}

void TTCE013_IncomeRegFrm::FormCreate()
{
    TvqRootForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    auto* terms = new QFormLayout;
    auto* days = new QHBoxLayout;
    DtFrom = new TDateEdit(this);
    DtTo = new TDateEdit(this);
    for (TDateEdit* d : {DtFrom, DtTo}) d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    days->addWidget(DtFrom);
    days->addWidget(DtTo);
    terms->addRow(QStringLiteral("业务日期:"), days);
    QAssessTypeNo = new QComboBox(this);
    QAssessTypeNo->setObjectName(QStringLiteral("QAssessTypeNo"));
    terms->addRow(QStringLiteral("绩效考核类型:"), QAssessTypeNo);
    layout->addLayout(terms);
    auto* bar = new QHBoxLayout;
    // The captions are UTF-8 literals, hence fromUtf8. The form is the context object of the
    // connection, which therefore ends with the form.
    const auto button = [&](const char* caption, const std::function<void()>& work) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, work);
        bar->addWidget(b);
    };
    button("查询", [this] { Query(false); });
    button("未登记查询", [this] { Query(true); });
    button("收入登记", [this] { IncomeReg(); });
    bar->addStretch();
    layout->addLayout(bar);
    Rows = new QTableWidget(this);
    Rows->setObjectName(QStringLiteral("Rows"));
    Rows->setColumnCount(int(std::size(Columns)));
    QStringList headers;
    for (const Column& c : Columns) headers << QString::fromUtf8(c.caption);
    Rows->setHorizontalHeaderLabels(headers);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Rows);
}

void TTCE013_IncomeRegFrm::FormShow()
{
    TvqRootForm::FormShow();
    // A filled type list marks that the form was shown before: loadTypes adds at least the blank
    // entry, so later showings keep the dates and the type the user chose.
    if (!DataModule() || QAssessTypeNo->count() > 0) return;
    // The server's date is used, not the workstation's. On 17 May the range starts as 1 May to 17
    // May.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    DtFrom->setDate(QDate(today.year(), today.month(), 1));
    DtTo->setDate(today);
    loadTypes();
}

void TTCE013_IncomeRegFrm::loadTypes()
{
    QAssessTypeNo->clear();
    // The blank entry carries an empty code, which Query reads as no type chosen.
    QAssessTypeNo->addItem(QString(), QString());
    // The user sees the name path while the code travels as item data. Ordered by NoPath, a type
    // comes ahead of those below it, because its path is the beginning of theirs.
    auto types = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AssessTypeNo, NamePath FROM TCE015 ORDER BY NoPath"));
    for (types->First(); !types->Eof(); types->Next())
        QAssessTypeNo->addItem(types->Fields(1).AsString().trimmed(), types->Fields(0).AsString().trimmed());
}

bool TTCE013_IncomeRegFrm::Query(bool unregisteredOnly)
{
    // Both refusals return before the grid is touched, so the rows of the last query stay listed.
    const QString type = QAssessTypeNo->currentData().toString();
    if (type.isEmpty()) {
        ShowMessage(QStringLiteral("请选择绩效考核类型"));
        return false;
    }
    if (DtFrom->date() > DtTo->date()) {
        ShowMessage(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        return false;
    }
    // The upper bound is exclusive and is bound to the day after DtTo. With DtTo at 31 May, U is 1
    // June 00:00, so a value dated 31 May 15:30 is still found.
    QString sql = QStringLiteral("SELECT * FROM VCE013_01 WHERE AssessTypeNo = :T AND OperationDt >= :F AND OperationDt < :U");
    // NULL and an empty bill number both count as not registered.
    if (unregisteredOnly) sql += QStringLiteral(" AND ISNULL(RelevancyEmpIncomeBN, '') = ''");
    auto rows = bills::openRows(DataModule()->DBConn, sql + QStringLiteral(" ORDER BY OperationDt, BlNo, RowNo"),
                                {{QStringLiteral("T"), Variant(type)},
                                 {QStringLiteral("F"), Variant(DateTime::fromQDate(DtFrom->date()))},
                                 {QStringLiteral("U"), Variant(DateTime::fromQDate(DtTo->date().addDays(1)))}});
    Rows->setRowCount(0);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = Rows->rowCount();
        Rows->insertRow(r);
        for (int c = 0; c < int(std::size(Columns)); ++c) {
            const TField& f = rows->FieldByName(QString::fromLatin1(Columns[c].field));
            auto* item = new QTableWidgetItem(c == 2 ? f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) : f.AsString().trimmed());
            // The check column shows no text: its ID goes under UserRole, where Tick and TickedIds
            // look for it, and the box starts unticked.
            if (c == 0) {
                item->setData(Qt::UserRole, f.AsString().trimmed());
                item->setText(QString());
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            Rows->setItem(r, c, item);
        }
    }
    return true;
}

void TTCE013_IncomeRegFrm::Tick(const QString& id, bool ticked)
{
    // The stored IDs are trimmed, so the ID passed in must be trimmed too. An ID that is not
    // listed changes nothing.
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (Rows->item(r, 0)->data(Qt::UserRole).toString() == id) Rows->item(r, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList TTCE013_IncomeRegFrm::TickedIds() const
{
    QStringList out;
    for (int r = 0; r < Rows->rowCount(); ++r)
        if (Rows->item(r, 0)->checkState() == Qt::Checked) out << Rows->item(r, 0)->data(Qt::UserRole).toString();
    return out;
}

void TTCE013_IncomeRegFrm::IncomeReg()
{
    const QStringList ids = TickedIds();
    if (ids.isEmpty()) {
        ShowMessage(QStringLiteral("请勾选要登记的条目"));
        return;
    }
    const QString type = QAssessTypeNo->currentData().toString();
    // The readiness of the type is asked before its values are priced. A refusal is thrown as an
    // exception so that it reaches the same message box as a failure in pricing or in opening the
    // bill.
    try {
        AssessmentPay pay(DataModule()->DBConn);
        if (const QString refusal = pay.unreadiness(type); !refusal.isEmpty()) throw EDatabaseError(refusal);
        const AssessmentIncome income = pay.incomeOfValues(type, ids);
        bool paid = false;
        // The employees are tested one by one, not by their total: pays of 0, 0 and 12.5 go
        // through, and so would 5 and -5, while 0 and 0 are refused.
        for (const EmployeePay& e : income.employees) paid = paid || e.pay != Currency();
        if (!paid) throw EDatabaseError(QStringLiteral("考核类型“%1”的考核值算出的收入都为0，不能生成收入登记单。").arg(income.assessTypeName));
        // The opened bill is held through a QPointer, so its entry in the list turns null when
        // that form is destroyed.
        IncomeForms << TTCE001Form::OpenForAssessment(*this, DataModule(), income);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace orvia::modules::payroll
