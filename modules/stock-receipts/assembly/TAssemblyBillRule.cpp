#include "modules/stock-receipts/assembly/TAssemblyBillRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

TAssemblyBillRule::TAssemblyBillRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                     TADODataSet* detail, TADODataSet* list, const TAssemblyBillFields& fields)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, fields.kind), m_fields(fields)
{
}

QStringList TAssemblyBillRule::LineProducts() const
{
    QStringList out;
    TADODataSet& lines = Lines();
    if (lines.State() == dsEdit || lines.State() == dsInsert) lines.Post();
    const TBookmark at = lines.GetBookmark();
    for (lines.First(); !lines.Eof(); lines.Next())
        if (const QString p = lines.FieldByName(m_fields.lineProduct).AsString().trimmed(); !p.isEmpty()) out << p;
    lines.GotoBookmark(at);
    return out;
}

TAssemblyBillRule::TMonthTerms TAssemblyBillRule::MonthTerms(const QString& billNo, const QString& product) const
{
    const auto [from, to] = CurrentMonth();
    TMonthTerms t;
    t.month = {{QStringLiteral("From"), Variant(from)}, {QStringLiteral("To"), Variant(to)}};
    t.inMonth = QStringLiteral(" AND M.OperationDt >= :From AND M.OperationDt < :To");
    t.others = t.month;
    if (!billNo.isEmpty()) {
        t.others.emplace_back(QStringLiteral("Own"), billNo);
        t.notOwn = QStringLiteral(" AND M.%1 <> :Own").arg(m_fields.billNo);
    }
    t.ofProduct = t.others;
    t.ofProduct.emplace_back(QStringLiteral("Prd"), product);
    return t;
}

std::pair<DateTime, DateTime> TAssemblyBillRule::CurrentMonth() const
{
    const QDate today = GetServerDateTime(Connection()).toQDateTime().date();
    const QDate first(today.year(), today.month(), 1);
    return {DateTime::fromQDate(first), DateTime::fromQDate(first.addMonths(1))};
}

int TAssemblyBillRule::Count(const QString& text, const bills::SqlArgs& args, const QStringList& list) const
{
    bills::SqlArgs all = args;
    QString statement = text;
    // Each list place gets parameters of its own.
    for (const QString& place : {QStringLiteral("LIST"), QStringLiteral("LIST2")})
        if (statement.contains(QStringLiteral("(:%1)").arg(place)))
            statement.replace(QStringLiteral("(:%1)").arg(place), u'(' + ListParams(list, all, place + u'_') + u')');
    auto rows = bills::openRows(*Connection(), statement, all);
    return rows->IsEmpty() ? 0 : rows->Fields(0).AsInteger();
}

void TAssemblyBillRule::BeforeSave()
{
    TPurchaseBillRule::BeforeSave();
    // A bill that goes takes nothing into a month that another bill could contradict.
    if (SaveMode == SaveModes::Delete) return;
    if (Master().State() == dsBrowse && !Master().IsEmpty()) Master().Edit();
    TCheckFields check(&Master(), QString(), &Lines(), Connection());
    check.RequiredMasterFields = RequiredMasterFields();
    check.RequiredDetailFields = RequiredLineFields();
    check.QuantityField = m_fields.lineNum;
    if (!Lines().FindField(check.TaxRateField)) check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
    TField& num = Master().FieldByName(QStringLiteral("Num"));
    if (num.IsNull() || num.AsFloat() <= 0)
        throw EDatabaseError(QStringLiteral("属性“%1”，必须大于零。").arg(num.DisplayLabel()));
    CheckConflicts(Master().FieldByName(m_fields.billNo).AsString().trimmed());
}

void TAssemblyBillRule::stock(int step)
{
    bills::TTimeCalculate calc(&Lines(), &Master());
    calc.BillNoField = m_fields.billNo;
    switch (step) {
    case 0: calc.CalcForAppend(); break;
    case 1: calc.CalcForEdit(false); break;
    case 2: calc.CalcForEdit(true); break;
    default: calc.CalcForDelete(); break;
    }
}

void TAssemblyBillRule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    stock(0);
}

void TAssemblyBillRule::BeforeEditPost()
{
    TPurchaseBillRule::BeforeEditPost();
    // The bill as it was leaves the stock; as changed it comes in again once its rows are written.
    stock(1);
}

void TAssemblyBillRule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    stock(2);
}

void TAssemblyBillRule::BeforeDeleteBill()
{
    TPurchaseBillRule::BeforeDeleteBill();
    stock(3);
}

} // namespace orvia::modules::stock_receipts
