#include "domain/posting/BillFamilies.h"

namespace orvia::domain::posting {

namespace {

QStringList list(std::initializer_list<const char*> kinds)
{
    QStringList out;
    for (const char* k : kinds) out << QString::fromLatin1(k);
    return out;
}

std::vector<std::pair<QString, QString>> items(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [name, expression] : pairs) out.emplace_back(QString::fromLatin1(name), QString::fromLatin1(expression));
    return out;
}

const std::vector<std::pair<QStringList, BillFamily>>& families()
{
    const auto goods = items({{"TxSum", "L.TxSum"}, {"UnTxSum", "L.UnTxSum"}, {"Tax", "L.Tax"}});
    static const std::vector<std::pair<QStringList, BillFamily>> all{
        {list({"TBC003", "TBC003_2", "TBC003_3", "TBC003_5"}),
         {.templateKind = "TBC003", .modeKey = "TBC003", .head = "TBC003", .lines = "TBC004", .partyType = "SquareManTypeNo", .party = "CAUnitNo",
          .productLines = true, .amounts = items({{"TxSum", "L.TxSum"}, {"UnTxSum", "L.UnTxSum"}, {"Tax", "L.Tax"}, {"SaleCost", "L.SaleCost"}}),
          .listView = "VBC003"}},
        {list({"TBC003_4"}),
         {.templateKind = "TBC003_4", .modeKey = "TBC003_4", .head = "TBC003", .lines = "TBC027", .partyType = "SquareManTypeNo",
          .party = "CAUnitNo", .amounts = goods, .listView = "VBC003"}},
        {list({"TBC001", "TBC001_2", "TBC001_3"}),
         {.templateKind = "TBC001", .modeKey = "TBC001", .head = "TBC001", .lines = "TBC002", .partyType = "SquareManTypeNo", .party = "CAUnitNo",
          .productLines = true, .amounts = goods, .listView = "VBC001"}},
        {list({"TBC028", "TBC028_1"}),
         {.templateKind = "TBC028", .modeKey = "TBC028", .head = "TBC028", .lines = "TBC029", .productLines = true,
          .amounts = items({{"TxSum", "(ISNULL(L.UnTxSum, 0) + ISNULL(L.Tax, 0))"}, {"CostSum", "L.CostSum"}, {"Tax", "L.Tax"}}),
          .listView = "VBC028", .listAmount = "CostSum", .listParty = ""}},
        // Fund bills: one amount on the head; each kind has its own templates.
        {list({"TCB001_1"}),
         {.templateKind = "TCB001_1", .modeKey = "ZJCZ", .head = "TCB001", .noColumn = "GathBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .dept = "OperationDeptNo", .emp = "OperationEmpNo", .amounts = items({{"SquareSum", "L.SquareSum"}}),
          .listView = "VCB001", .listDate = "SquareDt", .listAmount = "SquareSum", .listParty = "SquareManName", .listDept = "OperationDeptName"}},
        {list({"TCB001_2"}),
         {.templateKind = "TCB001_2", .modeKey = "ZJCZ", .head = "TCB001", .noColumn = "GathBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .dept = "OperationDeptNo", .emp = "OperationEmpNo", .amounts = items({{"SquareSum", "L.SquareSum"}}),
          .listView = "VCB001", .listDate = "SquareDt", .listAmount = "SquareSum", .listParty = "SquareManName", .listDept = "OperationDeptName"}},
        {list({"TCB002_1"}),
         {.templateKind = "TCB002_1", .modeKey = "ZJCZ", .head = "TCB002", .noColumn = "PayBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .amounts = items({{"SquareSum", "L.SquareSum"}}), .listView = "VCB002", .listDate = "SquareDt",
          .listAmount = "SquareSum", .listParty = "", .listDept = ""}},
        {list({"TCB002_2"}),
         {.templateKind = "TCB002_2", .modeKey = "ZJCZ", .head = "TCB002", .noColumn = "PayBN", .partyType = "SquareManTypeNo",
          .party = "SquareManNo", .amounts = items({{"SquareSum", "L.SquareSum"}}), .listView = "VCB002", .listDate = "SquareDt",
          .listAmount = "SquareSum", .listParty = "", .listDept = ""}},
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
