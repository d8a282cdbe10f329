#include "database/procedures/purchasing/PurchaseInvoices.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString InvoiceKind = QStringLiteral("TBA004");
constexpr int AppendHandle = 201;

struct InvoiceSource {
    const char* table;
    // The party of the source's group: its own columns, or a contract's external unit.
    const char* partyType;
    const char* party;
};

// The bills an invoice may be made for.
const InvoiceSource Sources[] = {
    {"TBC001", "SquareManTypeNo", "CAUnitNo"},
    {"TBC003", "SquareManTypeNo", "CAUnitNo"},
    {"TBC046", "'WLDW'", "ExteriorUnitNo"},
};

const InvoiceSource& sourceOf(const QString& table)
{
    for (const InvoiceSource& s : Sources)
        if (table.trimmed().compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0) return s;
    throw EDatabaseError(QStringLiteral("不能为“%1”的单据开采购发票。").arg(table));
}

std::optional<int64_t> numberOf(const Variant& value)
{
    if (value.isNull() || value.isEmpty() || value.toString().trimmed().isEmpty()) return std::nullopt;
    return value.toInt64();
}

std::unique_ptr<db::Cursor> linkPurchaseInvoice(const ProcedureCall& call)
{
    requireHandleOnKind(call, InvoiceKind, AppendHandle);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    ProcSql sql(call.connection());
    const QString invoice = textParam(call, "@BlNo").trimmed(), sourceNo = textParam(call, "@SourceBlNo").trimmed();
    const InvoiceSource& source = sourceOf(textParam(call, "@SourceTable"));
    const QString table = QString::fromLatin1(source.table);
    if (!sql.scalar(QStringLiteral("SELECT BlNo FROM TBA004 WHERE BlNo = ?"), {Variant(invoice)}))
        throw EDatabaseError(QStringLiteral("采购发票“%1”不存在。").arg(invoice));
    // The source's row first: a second invoice for it waits until this save ends.
    if (sql.execute(QStringLiteral("UPDATE %1 SET BlNo = BlNo WHERE BlNo = ?").arg(table), {Variant(sourceNo)}) == 0)
        throw EDatabaseError(QStringLiteral("开票的来源单据“%1”不存在。").arg(sourceNo));
    auto row = sql.open(QStringLiteral("SELECT InvVerifyNo, ComNo, %1, %2 FROM %3 WHERE BlNo = ? ORDER BY ID")
                            .arg(QString::fromLatin1(source.partyType), QString::fromLatin1(source.party), table),
                        {Variant(sourceNo)});
    row->next();
    std::optional<int64_t> group = numberOf(row->value(0));
    if (!group) {
        // The source's first invoice: a new group of the source's company and party.
        group = drawCounter(call.connection(), QStringLiteral("inc|tba003"));
        sql.execute(QStringLiteral("INSERT INTO TBA003 (InvVerifyNo, OperationDt, BlDt, ComNo, SquareManTypeNo, CAUnitNo, RecManNo, "
                                   "BlStateMark) VALUES (?, GETDATE(), GETDATE(), ?, ?, ?, ?, 0)"),
                    {Variant(*group), row->value(1), row->value(2), row->value(3),
                     login && !login->handlerNo.isEmpty() ? Variant(login->handlerNo) : Variant::null()});
        // TBC003 keeps its number as text.
        const Variant stored = table == QLatin1String("TBC003") ? Variant(QString::number(*group)) : Variant(*group);
        sql.execute(QStringLiteral("UPDATE %1 SET InvVerifyNo = ? WHERE BlNo = ?").arg(table), {stored, Variant(sourceNo)});
    }
    row.reset();
    sql.execute(QStringLiteral("UPDATE TBA004 SET InvVerifyNo = ? WHERE BlNo = ?"), {Variant(*group), Variant(invoice)});
    if (table == QLatin1String("TBC046") && verificationGroupBalance(sql, *group) < Currency())
        throw EDatabaseError(QStringLiteral("发票金额超出了合同金额！"));
    markVerificationGroup(sql, *group);
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

Currency verificationGroupBalance(ProcSql& sql, int64_t verifyNo)
{
    const Variant n(verifyNo);
    if (auto contract = sql.open(QStringLiteral("SELECT COALESCE(ContractSum, 0) FROM TBC046 WHERE InvVerifyNo = ?"), {n});
        contract->next()) {
        const Currency sum = contract->getCurrency(0);
        contract.reset();
        auto invoiced = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(InvSum), 0) FROM TBA004 WHERE InvVerifyNo = ?"), {n});
        return sum - (invoiced ? invoiced->toCurrency() : Currency());
    }
    auto balance = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(jie), 0) - COALESCE(SUM(dai), 0) FROM VBC004_06 WHERE InvVerifyNo = ?"),
                              {n});
    return balance ? balance->toCurrency() : Currency();
}

void markVerificationGroup(ProcSql& sql, int64_t verifyNo)
{
    const bool complete = verificationGroupBalance(sql, verifyNo) == Currency();
    sql.execute(QStringLiteral("UPDATE TBA003 SET BlStateMark = ? WHERE InvVerifyNo = ?"), {Variant(complete ? 1 : 0), Variant(verifyNo)});
}

std::vector<ProcedureDefinition> purchaseInvoiceProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("LinkPurchaseInvoice"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@SourceTable", ftString, 30), input("@SourceBlNo", ftString, 30)},
                   linkPurchaseInvoice});
    return out;
}

} // namespace orvia::procedures
