#include "framework/data/bills/StockBillRoutines.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "platform/db/Field.h"

namespace orvia {

bool RebateKindsExist(TADOConnection& connection)
{
    return !bills::openRows(connection, QStringLiteral("SELECT ID FROM TAF108 WHERE 1=1"))->IsEmpty();
}

bool IsRebateFunctionOn() { return IsObjectEnabled(QStringLiteral("1513")); }

double GetCompanyTaxRate(TADOConnection& connection, const QString& company)
{
    auto rate = bills::openRows(connection, QStringLiteral("SELECT Taxrate FROM TAF022 WHERE ComNo = :ComNo"),
                                {{QStringLiteral("ComNo"), Variant(company.trimmed())}});
    return rate->IsEmpty() || rate->Fields(0).IsNull() ? 0.0 : rate->Fields(0).AsFloat();
}

Currency GetRebateBalance(TADOConnection& connection, const QString& company, const QString& supplier, const QString& brandClass,
                          RebateParty party)
{
    if (company.trimmed().isEmpty() || supplier.trimmed().isEmpty()) return {};
    const bool sales = party == RebateParty::Customer;
    bills::SqlArgs args{{QStringLiteral("ComNo"), Variant(company.trimmed())}, {QStringLiteral("CAUnitNo"), Variant(supplier.trimmed())}};
    QString text = QStringLiteral("SELECT RtnSum FROM %1 WHERE ComNo = :ComNo AND CAUnitNo = :CAUnitNo")
                       .arg(sales ? QStringLiteral("VBC022_CustBalance") : QStringLiteral("VBA006_SplBalance"));
    if (!brandClass.trimmed().isEmpty()) {
        text = QStringLiteral("SELECT RtnSum FROM %1 WHERE ComNo = :ComNo AND CAUnitNo = :CAUnitNo AND BrdClsNo = :BrdClsNo")
                   .arg(sales ? QStringLiteral("VBC022_Balance") : QStringLiteral("VBA006_Balance"));
        args.emplace_back(QStringLiteral("BrdClsNo"), Variant(brandClass.trimmed()));
    }
    auto sum = bills::openRows(connection, text, args);
    return sum->IsEmpty() || sum->Fields(0).IsNull() ? Currency() : sum->Fields(0).AsCurrency();
}

} // namespace orvia
