/*
 * Puts three server procedures on bank records behind plain calls: making receipts, deleting
 * records and registering a counterparty account. IDs go out as one comma-separated text, and what
 * a procedure answers is read from its @Result parameter and split here. Nothing is caught, so an
 * exception from a call reaches the caller.
 */
#include "modules/cash/bankrecords/TTCB013Rule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

// Keeps the caller's order: {12, 7} gives "12,7", an empty list an empty text.
QString idList(const std::vector<int64_t>& records)
{
    QStringList out;
    for (const int64_t id : records) out << QString::number(id);
    return out.join(u',');
}

} // namespace

QString ConversionResult::Message() const
{
    // The number of receipts is told only when some record was skipped.
    if (taken.empty()) return QStringLiteral("操作成功！");
    QStringList names;
    for (const int64_t id : taken) names << QString::number(id);
    return QStringLiteral("操作成功！生成收款单%1张；%2条银行记录已被其他用户转为收款单，未处理（记录号：%3）。")
        .arg(receipts.size())
        .arg(taken.size())
        .arg(names.join(QStringLiteral("、")));
}

ConversionResult TTCB013Rule::BuildReceipts(const std::vector<int64_t>& records, const ReceiptTypes& types)
{
    auto call = bills::callProcedure(m_connection, QStringLiteral("BuildBankReceipts;1"),
                                     {{QStringLiteral("@IDs"), Variant(idList(records))},
                                      {QStringLiteral("@GathPayTypeNo"), Variant(types.gathPayType)},
                                      {QStringLiteral("@OtherGathPayClsNo"), Variant(types.otherClass)},
                                      {QStringLiteral("@MoneyGathPayTypeNo"), Variant(types.moneyType)}});
    ConversionResult result;
    // Each item reads "ID:bill number", the number left empty for a record that was skipped:
    // "7:A1,8:,9:A2" gives the receipts A1 and A2 and taken = {8}.
    for (const QString& item : call->Parameters().ParamByName(QStringLiteral("@Result")).Value.toString().split(u',', Qt::SkipEmptyParts)) {
        const QString no = item.section(u':', 1).trimmed();
        if (no.isEmpty()) result.taken.push_back(item.section(u':', 0, 0).toLongLong());
        else result.receipts << no;
    }
    return result;
}

void TTCB013Rule::DeleteRecords(const std::vector<int64_t>& records)
{
    bills::callProcedure(m_connection, QStringLiteral("DeleteBankRecords;1"), {{QStringLiteral("@IDs"), Variant(idList(records))}});
}

AccountMatch TTCB013Rule::RegisterUnitAccount(const QString& unit, const QString& bank, const QString& accounts, const QString& used)
{
    auto call = bills::callProcedure(m_connection, QStringLiteral("RegisterBankRecordAccount;1"),
                                     {{QStringLiteral("@CAUnitNo"), Variant(unit)},
                                      {QStringLiteral("@OpenAccountBankName"), Variant(bank)},
                                      {QStringLiteral("@Accounts"), Variant(accounts)},
                                      {QStringLiteral("@Used"), Variant(used)}});
    const QStringList answer = call->Parameters().ParamByName(QStringLiteral("@Result")).Value.toString().split(u':');
    // An answer with fewer than three parts counts as no match, not as an error.
    if (answer.size() < 3) return {};
    // "0:1:U5" means newly added, party type "1", party U5. "0::" still has three parts, but its
    // empty party makes Matched() false.
    return {answer[0] == u"1", answer[1], answer[2]};
}

} // namespace orvia::modules::cash
