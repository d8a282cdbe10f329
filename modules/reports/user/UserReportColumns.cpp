/*
 * Turns the chosen grouping items into one semicolon-separated key string, and takes bar-separated
 * titles and condition texts apart into captions, sort keys and date ranges. The functions keep no
 * state between calls and work only from their arguments, so they can be called in any order.
 */
#include "modules/reports/user/UserReportColumns.h"

#include "framework/controls/TSelectItems.h"

#include <QRegularExpression>

namespace orvia {

QString UserReportGroupingKeys(const TSelectItems& items)
{
    QString keys;
    for (const TSelectItem* item : items.SelectedItems()) {
        if (item->FieldName.compare(PeriodItemCode, Qt::CaseInsensitive) == 0) {
            // The lowest checked level wins: index 1 alone gives JQ_2.
            int level = 0; // 月 when nothing is checked
            for (int i = 0; i <= 2; ++i)
                if (item->GetPeriodChecked(i)) {
                    level = i;
                    break;
                }
            keys += QStringLiteral(";JQ_%1").arg(level + 1);
        } else if (item->Depth < 0) {
            keys += u';' + item->NameField;
        } else {
            // Only the outermost checked levels are kept, so 0 and 2 give the same key as 0, 1 and
            // 2.
            int first = -1, last = -1;
            for (int i = 0; i <= TSelectItem::MaxDepth; ++i)
                if (item->GetPeriodChecked(i)) {
                    if (first < 0) first = i;
                    last = i;
                }
            keys += QStringLiteral(";%1_%2_%3").arg(item->FieldName).arg(first).arg(last);
        }
    }
    if (keys.startsWith(u';')) keys.remove(0, 1);
    if (keys.isEmpty()) return QStringLiteral("JQ_4");
    // A period key must be present, so JQ_4 goes in front when no period item was chosen.
    if (!keys.contains(QStringLiteral("JQ_"))) keys.prepend(QStringLiteral("JQ_4;"));
    return keys;
}

std::pair<QString, QString> TitleParts(const QString& label)
{
    // Only the first bar splits: "a|b|c" gives "a" and "b|c".
    const qsizetype bar = label.indexOf(u'|');
    if (bar < 0) return {label, QString()};
    return {label.left(bar), label.mid(bar + 1)};
}

QString ColumnOrderKey(const QString& label, const QString& columnName, int listSn)
{
    // The added bars make the name match whole segments only. Zero padding lets text order follow
    // number order: 12 becomes 000012, ahead of 000100.
    QString key = u'|' + label + u'|';
    key.replace(u'|' + columnName + u'|', QStringLiteral("|%1|").arg(listSn, 6, 10, QLatin1Char('0')));
    return key;
}

std::optional<std::pair<QDate, QDate>> ConditionPeriodRange(const QString& condition, const QDate& begin, const QDate& end)
{
    static const QRegularExpression month(QStringLiteral("^(\\d{4})年(\\d{1,2})月$"));
    static const QRegularExpression quarter(QStringLiteral("^(\\d{4})年(\\d)季$"));
    static const QRegularExpression year(QStringLiteral("^(\\d{4})年$"));
    // The first part that reads as a period decides; later ones are ignored.
    for (const QString& part : QString(condition).replace(u'|', u';').split(u';', Qt::SkipEmptyParts)) {
        const QString text = part.trimmed();
        QDate from, to;
        if (const auto m = month.match(text); m.hasMatch()) {
            from = QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
            to = from.addMonths(1).addDays(-1);
        } else if (const auto q = quarter.match(text); q.hasMatch()) {
            // Quarter 3 starts in month (3 - 1) * 3 + 1 = 7 and ends on 30 September.
            from = QDate(q.captured(1).toInt(), (q.captured(2).toInt() - 1) * 3 + 1, 1);
            to = from.addMonths(3).addDays(-1);
        } else if (const auto y = year.match(text); y.hasMatch()) {
            from = QDate(y.captured(1).toInt(), 1, 1);
            to = QDate(from.year(), 12, 31);
        }
        // Skips parts that are no period, and impossible ones such as month 13, whose QDate is
        // invalid.
        if (!from.isValid() || !to.isValid()) continue;
        // A period cut by the run's range keeps the run's own ends.
        return std::pair{std::max(from, begin), std::min(to, end)};
    }
    return std::nullopt;
}

} // namespace orvia
