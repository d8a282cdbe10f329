/*
 * Reads the ";" lists of formulas into items and grouping levels, and moves dates by the DateType
 * such a list carries. ParameterList keeps its items in written order, repeats included, because
 * lookups differ by position: Find answers with the first item of a name, Effective with the last.
 * Codes and DateTypeOf build on Find, so they follow the first item as well.
 */
#include "framework/data/formula/FormulaLists.h"

#include <QRegularExpression>

namespace orvia::formula {

ParameterList ParameterList::Parse(const QString& text)
{
    ParameterList out;
    for (const QString& item : text.split(u';')) {
        if (item.trimmed().isEmpty()) continue;
        // Just the first "=" divides, so a value may hold more of them. An item without one
        // becomes a name with an empty value, which Find still reports as present.
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0) out.m_items.push_back({item.trimmed(), QString()});
        else out.m_items.push_back({item.left(eq).trimmed(), item.mid(eq + 1)});
    }
    return out;
}

ParameterList ParameterList::Joined(std::initializer_list<const ParameterList*> lists)
{
    ParameterList out;
    // Null lists are skipped. The order of the arguments matters: for A=1 joined with a=2, Find
    // gives 1 and Effective gives 2.
    for (const ParameterList* l : lists)
        if (l) out.m_items.insert(out.m_items.end(), l->m_items.begin(), l->m_items.end());
    return out;
}

std::optional<QString> ParameterList::Find(const QString& name) const
{
    for (const ParameterItem& i : m_items)
        if (i.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return i.value;
    return std::nullopt;
}

std::optional<QString> ParameterList::FindContaining(const QString& part) const
{
    // Unlike in Find, the text is not trimmed; an empty one matches the first item.
    for (const ParameterItem& i : m_items)
        if (i.name.contains(part, Qt::CaseInsensitive)) return i.value;
    return std::nullopt;
}

QStringList ParameterList::Codes(const QString& name) const
{
    const auto value = Find(name);
    return value ? CodesOf(*value) : QStringList();
}

std::optional<QString> ParameterList::Effective(const QString& name) const
{
    std::optional<QString> out;
    for (const ParameterItem& i : m_items)
        if (i.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) out = i.value;
    return out;
}

QString ParameterList::Text() const
{
    QStringList parts;
    // An item read without "=" is written with one, X as X=, and parses back to the same item.
    for (const ParameterItem& i : m_items) parts << i.name + u'=' + i.value;
    return parts.join(u';');
}

QStringList CodesOf(const QString& value)
{
    QStringList out;
    for (QString code : QString(value).replace(u'|', u',').split(u',')) {
        // Quotes go before the trimming, so blanks inside them are dropped too: ' 01 '|02,01 gives
        // 01 and 02.
        code.remove(u'\'');
        code = code.trimmed();
        if (!code.isEmpty() && !out.contains(code)) out << code;
    }
    return out;
}

QString QuotedCodes(const QStringList& codes)
{
    QStringList quoted;
    for (const QString& c : codes) quoted << u'\'' + c + u'\'';
    return quoted.join(u',');
}

std::vector<GroupingItem> ParseGrouping(const QString& text)
{
    // The name is matched lazily so that both numbers of DeptNo_1_2 are read as levels 1 to 2; a
    // greedy match would leave DeptNo_1 as the name.
    static const QRegularExpression levels(QStringLiteral("^(.+?)_(\\d+)(?:_(\\d+))?$"));
    std::vector<GroupingItem> out;
    for (const QString& raw : text.split(u';')) {
        const QString item = raw.trimmed();
        if (item.isEmpty()) continue;
        GroupingItem g;
        // The period names are tested before the pattern, which would match them too: JQ_5 becomes
        // the parameter JQ at level 5.
        if (item == u"JQ_1") g.kind = GroupingItem::Month;
        else if (item == u"JQ_2") g.kind = GroupingItem::Quarter;
        else if (item == u"JQ_3") g.kind = GroupingItem::Year;
        else if (item == u"JQ_4") g.kind = GroupingItem::Whole;
        else {
            g.kind = GroupingItem::Parameter;
            g.name = item;
            if (const auto m = levels.match(item); m.hasMatch()) {
                g.name = m.captured(1);
                g.from = m.captured(2).toInt();
                // A single level is a range of one: DeptNo_3 runs from 3 to 3.
                g.to = m.captured(3).isEmpty() ? g.from : m.captured(3).toInt();
            }
        }
        out.push_back(g);
    }
    if (out.empty()) out.push_back(GroupingItem{});
    return out;
}

QDate MoveByDateType(const QDate& day, int dateType)
{
    if (!day.isValid() || (dateType != 1 && dateType != 2)) return day;
    // Shifting by a day turns a month's end into the first of the next month, which every month
    // has. For type 1, 2008-02-29 goes to 03-01, 02-01 and then 2008-01-31; going back a month
    // directly would give 01-29.
    return day.addDays(1).addMonths(dateType == 1 ? -1 : -12).addDays(-1);
}

int DateTypeOf(const ParameterList& items)
{
    bool ok = false;
    const int type = items.Value(QStringLiteral("DateType")).trimmed().toInt(&ok);
    // A missing or non-numeric DateType gives 0, which MoveByDateType leaves without effect.
    return ok ? type : 0;
}

} // namespace orvia::formula
