/*
 * Parses and builds the price count setting, reduces item names to known column names and composes
 * the condition of the price grid. The functions keep no state. PriceColumns splits its list with
 * CommaList and passes the parts through PriceColumn, so callers can put the result into SQL or
 * field lookups as column names.
 */
#include "modules/sales/prices/PriceItems.h"

#include "framework/common/TextSearchConditions.h"

namespace orvia::modules::sales {

QStringList CommaList(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        if (const QString t = part.trimmed(); !t.isEmpty()) out << t;
    return out;
}

QStringList EnabledPriceItems(const QString& setting)
{
    const qsizetype comma = setting.indexOf(u',');
    return comma < 0 ? QStringList() : CommaList(setting.mid(comma + 1));
}

// "3,Prc1" gives 3; an empty or non-numeric first part gives no value, which callers can tell from
// a count of zero.
std::optional<int> PriceItemCount(const QString& setting)
{
    bool ok = false;
    const int n = setting.section(u',', 0, 0).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString PriceCountSetting(int count)
{
    QStringList parts{QString::number(count)};
    for (int i = 1; i <= count; ++i) parts << QStringLiteral("Prc%1").arg(i);
    return parts.join(u',');
}

// `count` is overwritten even on refusal: "abc" leaves 0 in it and "12" leaves 12, so use it only
// when the returned text is empty.
QString PriceCountRefusal(const QString& typed, int& count)
{
    bool ok = false;
    count = typed.trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("价格数量必须是整数！");
    if (count > MaxPriceItems) return QStringLiteral("最大价格数目为10个!");
    if (count < 1) return QStringLiteral("价格数量至少为1个！");
    return {};
}

// Returns a name built here, not the caller's text: " prc3 " becomes "Prc3", while "Prc11" gives
// an empty string.
QString PriceColumn(const QString& item)
{
    const QString t = item.trimmed();
    for (int i = 1; i <= MaxPriceItems; ++i)
        if (t.compare(QStringLiteral("Prc%1").arg(i), Qt::CaseInsensitive) == 0) return QStringLiteral("Prc%1").arg(i);
    return {};
}

// For example "prc2,Prc2,Foo,Prc1" gives Prc2 and Prc1.
QStringList PriceColumns(const QString& list)
{
    QStringList out;
    for (const QString& item : CommaList(list))
        if (const QString c = PriceColumn(item); !c.isEmpty() && !out.contains(c)) out << c;
    return out;
}

TSqlCondition BuildPriceCondition(const TPriceFilter& f, const QString& select)
{
    TSqlCondition c;
    c.sql(select).sql(QStringLiteral("PrcProjKindNo = ")).value(Variant(f.kind));
    // The slashes on both sides keep class 12 from matching a path that holds 112.
    if (f.classNode == QLatin1String("-2")) c.sql(QStringLiteral(" AND NoPath IS NULL"));
    else if (!f.classNode.isEmpty() && f.classNode != QLatin1String("-1"))
        c.sql(QStringLiteral(" AND NoPath LIKE ")).value(Variant(LikeContainsPattern(u'/' + f.classNode + u'/'))).sql(QStringLiteral(" ESCAPE '\\'"));
    // An empty choice counts like "-1" and adds no condition.
    for (const auto& [value, column] : {std::pair{&f.brand, "BrdNo"}, {&f.category, "BrdClsNo"}, {&f.series, "PrdCatenaNo"}})
        if (!value->isEmpty() && *value != QLatin1String("-1"))
            c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(column))).value(Variant(*value));
    if (const QString model = f.model.trimmed(); !model.isEmpty())
        c.sql(QStringLiteral(" AND PrdSpec LIKE ")).value(Variant(LikeContainsPattern(model))).sql(QStringLiteral(" ESCAPE '\\'"));
    if (f.inStockOnly) c.sql(QStringLiteral(" AND DepotStNum > 0"));
    if (f.homemade == 1) c.sql(QStringLiteral(" AND HomemadeMark = 1"));
    else if (f.homemade == 2) c.sql(QStringLiteral(" AND HomemadeMark = 0"));
    if (!f.products.isEmpty()) c.sql(QStringLiteral(" AND ")).inList(QStringLiteral("PrdWithinNo"), f.products);
    return c;
}

} // namespace orvia::modules::sales
