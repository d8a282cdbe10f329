#include "domain/posting/BillFamilies.h"

namespace orvia::domain::posting {

namespace {

const std::vector<std::pair<QStringList, BillFamily>>& families()
{
    static const std::vector<std::pair<QStringList, BillFamily>> all{
        {{QStringLiteral("TBC003"), QStringLiteral("TBC003_2"), QStringLiteral("TBC003_3"), QStringLiteral("TBC003_5")},
         {QStringLiteral("TBC003"), QStringLiteral("TBC003"), QStringLiteral("TBC003"), QStringLiteral("TBC004"), QStringLiteral("SquareManTypeNo"),
          QStringLiteral("CAUnitNo"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo"), true,
          {{QStringLiteral("TxSum"), QStringLiteral("L.TxSum")}, {QStringLiteral("UnTxSum"), QStringLiteral("L.UnTxSum")},
           {QStringLiteral("Tax"), QStringLiteral("L.Tax")}, {QStringLiteral("SaleCost"), QStringLiteral("L.SaleCost")}},
          QStringLiteral("VBC003")}},
        {{QStringLiteral("TBC003_4")},
         {QStringLiteral("TBC003_4"), QStringLiteral("TBC003_4"), QStringLiteral("TBC003"), QStringLiteral("TBC027"), QStringLiteral("SquareManTypeNo"),
          QStringLiteral("CAUnitNo"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo"), false,
          {{QStringLiteral("TxSum"), QStringLiteral("L.TxSum")}, {QStringLiteral("UnTxSum"), QStringLiteral("L.UnTxSum")},
           {QStringLiteral("Tax"), QStringLiteral("L.Tax")}},
          QStringLiteral("VBC003")}},
        {{QStringLiteral("TBC001"), QStringLiteral("TBC001_2"), QStringLiteral("TBC001_3")},
         {QStringLiteral("TBC001"), QStringLiteral("TBC001"), QStringLiteral("TBC001"), QStringLiteral("TBC002"), QStringLiteral("SquareManTypeNo"),
          QStringLiteral("CAUnitNo"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo"), true,
          {{QStringLiteral("TxSum"), QStringLiteral("L.TxSum")}, {QStringLiteral("UnTxSum"), QStringLiteral("L.UnTxSum")},
           {QStringLiteral("Tax"), QStringLiteral("L.Tax")}},
          QStringLiteral("VBC001")}},
        {{QStringLiteral("TBC028"), QStringLiteral("TBC028_1")},
         {QStringLiteral("TBC028"), QStringLiteral("TBC028"), QStringLiteral("TBC028"), QStringLiteral("TBC029"), QString(), QString(),
          QStringLiteral("DeptNo"), QStringLiteral("EmpNo"), true,
          {{QStringLiteral("TxSum"), QStringLiteral("(ISNULL(L.UnTxSum, 0) + ISNULL(L.Tax, 0))")},
           {QStringLiteral("CostSum"), QStringLiteral("L.CostSum")}, {QStringLiteral("Tax"), QStringLiteral("L.Tax")}},
          QStringLiteral("VBC028")}},
    };
    return all;
}

} // namespace

std::optional<QString> BillFamily::amountExpression(const QString& item) const
{
    for (const auto& [name, expression] : amounts)
        if (name.compare(item.trimmed(), Qt::CaseInsensitive) == 0) return expression;
    return std::nullopt;
}

const BillFamily* familyOf(const QString& blKindNo)
{
    const QString kind = blKindNo.trimmed();
    for (const auto& [kinds, family] : families())
        for (const QString& k : kinds)
            if (k.compare(kind, Qt::CaseInsensitive) == 0) return &family;
    return nullptr;
}

int billSign(const QString& blKindNo)
{
    const QString kind = blKindNo.trimmed().toUpper();
    return kind == u"TBC003_2" || kind == u"TBC001_2" || kind == u"TBC028_1" ? -1 : 1;
}

QStringList postedKinds()
{
    QStringList out;
    for (const auto& [kinds, family] : families()) out << kinds;
    return out;
}

QString modeOf(const QString& modeText, const QString& key)
{
    for (const QString& part : modeText.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0).trimmed(), value = part.section(u'=', 1).trimmed();
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    }
    return QStringLiteral("0");
}

} // namespace orvia::domain::posting
