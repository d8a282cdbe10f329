/*
 * Converts between stored formula text and its rate or ranges, and works out the pay for a
 * measured value. The usual path is measuredPay, which parses the text and calls value on the
 * result. Parsing is lenient and value does not check the structure, so a formula should pass
 * fault before it is stored. Products are summed as 128-bit integers and rounded once at the end,
 * which keeps small fractions from being lost range by range.
 */
#include "modules/payroll/performance/MeasuredPayFormula.h"

#include <QRegularExpression>

namespace orvia::modules::payroll {

namespace {

using Wide = __int128;

// A sum of products scaled by Scale² (and by 100 more for percentages), rounded once to the cent.
Currency roundedSum(Wide sum, bool percent)
{
    // For 3 × 2.5 the sum is 30000 × 25000 = 750,000,000, and divided by 1,000,000 it gives 750
    // cents. This divisor and the factor 100 in the result both rely on a Scale of 10000.
    Wide divisor = Wide(Currency::Scale) * 100; // to cents
    if (percent) divisor *= 100;
    const Wide half = divisor / 2;
    // Rounds half away from zero. Integer division truncates, so a negative sum is negated first:
    // -2.5 cents becomes -3.
    const Wide cents = sum >= 0 ? (sum + half) / divisor : -((-sum + half) / divisor);
    return Currency::fromScaled(int64_t(cents * 100));
}

// Widened before multiplying: one million times one million is already 10^20 in scaled units,
// beyond 64 bits.
Wide product(Currency a, Currency b) { return Wide(a.scaled()) * Wide(b.scaled()); }

// Missing or unreadable text reads as 0 and raises no error.
Currency number(const QString& text)
{
    return Currency::parse(text.trimmed()).value_or(Currency());
}

} // namespace

MeasuredPayFormula MeasuredPayFormula::parse(const QString& kind, const QString& text)
{
    MeasuredPayFormula f;
    const QString t = text.trimmed();
    // A given kind wins over the one written in the text.
    f.kind = kind.trimmed().isEmpty() ? t.section(u',', 0, 0).trimmed() : kind.trimmed();
    if (f.kind == u"1") {
        const QStringList items = t.split(u',');
        f.subKind = items.value(1).trimmed();
        f.rate = number(items.value(2).remove(u'%'));
        return f;
    }
    if (!f.usesRanges()) return f;
    if (f.hasSubKind()) f.subKind = t.section(u',', 1, 1).trimmed();
    static const QRegularExpression entry(QStringLiteral("\\[([^\\]]*)\\]"));
    for (auto it = entry.globalMatch(t); it.hasNext();) {
        // Reduces both range forms to plain items: "1,0 - 100,5%" becomes "1,0,100,5", four items
        // and closed, while "2,大于100,8%" becomes "2,100,8", three items and open. The leading
        // number is ignored, since position decides the order, and entries with another item count
        // are dropped.
        QString body = it.next().captured(1);
        body.replace(QStringLiteral(" - "), QStringLiteral(",")).remove(u'%').remove(QStringLiteral("大于"));
        const QStringList items = body.split(u',');
        if (items.size() == 4) f.ranges.push_back({number(items[1]), number(items[2]), number(items[3])});
        else if (items.size() == 3) f.ranges.push_back({number(items[1]), std::nullopt, number(items[2])});
    }
    return f;
}

QString MeasuredPayFormula::text() const
{
    if (kind == u"1") return QStringLiteral("1,%1,%2").arg(subKind, rate.toString());
    if (!usesRanges()) return {};
    QString out = kind;
    if (hasSubKind()) out += u',' + subKind;
    const QString suffix = hasSubKind() && subKind == u"2" ? QStringLiteral("%") : QString();
    // Ranges are numbered afresh from 1 by their position.
    for (size_t i = 0; i < ranges.size(); ++i) {
        const PayRange& r = ranges[i];
        const QString bounds = r.high ? QStringLiteral("%1 - %2").arg(r.low.toString(), r.high->toString())
                                      : QStringLiteral("大于%1").arg(r.low.toString());
        out += QStringLiteral(",[%1,%2,%3%4]").arg(i + 1).arg(bounds, r.value.toString(), suffix);
    }
    return out;
}

Currency MeasuredPayFormula::value(Currency x) const
{
    const bool percent = subKind == u"2";
    const bool rated = kind == u"1" || kind == u"2" || kind == u"4";
    // A rated formula without a valid sub-kind pays 0, since it is not known whether its values
    // are prices or percentages.
    if (rated && subKind != u"1" && subKind != u"2") return {};
    // An upper bound belongs to its own range: 100 falls in 0 - 100 and not in 100 - 200. Zero
    // lies in no range that begins at 0.
    const auto inside = [&](const PayRange& r) { return x > r.low && (!r.high || x <= *r.high); };
    if (kind == u"1") return roundedSum(product(x, rate), percent);
    if (kind == u"2" || kind == u"3") {
        for (const PayRange& r : ranges)
            if (inside(r)) return kind == u"2" ? roundedSum(product(x, r.value), percent) : r.value;
        return {};
    }
    // With 0 - 100 at 1 and above 100 at 2, x = 150 pays 100 × 1 + 50 × 2 = 200, where kind "2"
    // would pay 300.
    if (kind == u"4") {
        Wide sum = 0;
        for (const PayRange& r : ranges) {
            if (x <= r.low) continue;
            const Currency top = r.high && x > *r.high ? *r.high : x;
            sum += product(top - r.low, r.value);
        }
        return roundedSum(sum, percent);
    }
    if (kind == u"5") {
        // With 10 for 0 - 100 and 20 above 100, x = 150 pays 30.
        Currency sum;
        for (const PayRange& r : ranges)
            if (x > r.low) sum += r.value;
        return sum;
    }
    return {};
}

QString MeasuredPayFormula::describe() const
{
    const QString unit = subKind == u"2" ? QStringLiteral("%") : QStringLiteral("元");
    if (kind == u"1") return subKind == u"2" ? QStringLiteral("比例%1%").arg(rate.toString()) : QStringLiteral("单价%1元").arg(rate.toString());
    if (!usesRanges()) return {};
    // Indexed by the kind code; the first two entries only fill places, as just "2" to "5" get
    // this far.
    static const char* const names[] = {"", "", "分段计价", "分段定额", "累进计价", "累计定额"};
    QStringList parts;
    for (const PayRange& r : ranges) {
        const QString bounds = r.high ? QStringLiteral("%1-%2").arg(r.low.toString(), r.high->toString())
                                      : QStringLiteral("大于%1").arg(r.low.toString());
        parts << bounds + u':' + r.value.toString() + (hasSubKind() ? unit : QStringLiteral("元"));
    }
    return QString::fromUtf8(names[kind.toInt()]) + u' ' + parts.join(QStringLiteral("；"));
}

QString MeasuredPayFormula::fault() const
{
    if (kind == u"1") return subKind == u"1" || subKind == u"2" ? QString() : QStringLiteral("请选择单价或比例！");
    if (!usesRanges()) return QStringLiteral("请选择公式类型！");
    if (hasSubKind() && subKind != u"1" && subKind != u"2") return QStringLiteral("请选择单价或比例！");
    if (ranges.empty()) return QStringLiteral("请至少设置一个区间！");
    // The upper bound of the range before, 0 at the start. After 0 - 100 a range beginning at 120
    // is refused, because 100 is expected.
    Currency from;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const PayRange& r = ranges[i];
        if (r.low != from) return QStringLiteral("第%1个区间的下限应为%2！").arg(i + 1).arg(from.toString());
        if (!r.high) {
            if (i + 1 != ranges.size()) return QStringLiteral("只有最后一个区间可以不设上限！");
            break;
        }
        if (*r.high <= r.low) return QStringLiteral("第%1个区间的上限应大于下限！").arg(i + 1);
        from = *r.high;
    }
    return {};
}

Currency measuredPay(const QString& kind, const QString& text, Currency x)
{
    // A blank kind pays 0 here, although parse could take it from the text.
    if (kind.trimmed().isEmpty() || text.trimmed().isEmpty() || x == Currency()) return {};
    return MeasuredPayFormula::parse(kind, text).value(x);
}

} // namespace orvia::modules::payroll
