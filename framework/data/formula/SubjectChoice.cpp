/*
 * Keeps a choice of tree nodes free of nodes that lie above or below each other, and converts
 * chosen lists between text and Chosen records. Refusal reaches the subjects through Find, which
 * uses the number index built by the constructor. The static methods need no subjects: ParseList
 * makes the records, and SelectedIds, DebitFlags and CreditFlags write one item per record in the
 * same order, so their positions match.
 */
#include "framework/data/formula/SubjectChoice.h"

namespace orvia {

namespace {

bool pathHolds(const QString& path, const QString& id) { return path.contains(u'/' + id + u'/'); }

QString flags(const std::vector<TSubjectChoice::Chosen>& chosen, bool TSubjectChoice::Chosen::*mark)
{
    QStringList out;
    for (const auto& c : chosen)
        out << (c.*mark ? QStringLiteral("1") : QStringLiteral("0"));
    return out.join(u',');
}

} // namespace

TSubjectChoice::TSubjectChoice(std::vector<Subject> subjects) : m_subjects(std::move(subjects))
{
    // For a repeated Id the index points to its last subject, because insert replaces the earlier
    // value.
    for (int i = 0; i < int(m_subjects.size()); ++i)
        m_byId.insert(m_subjects[size_t(i)].Id, i);
}

const TSubjectChoice::Subject* TSubjectChoice::Find(const QString& id) const
{
    const auto at = m_byId.find(id.trimmed());
    return at == m_byId.end() ? nullptr : &m_subjects[size_t(*at)];
}

std::optional<QString> TSubjectChoice::Refusal(const QString& candidate, const QStringList& chosen) const
{
    const Subject* self = Find(candidate);
    // An unknown candidate is not refused, as it has no path to compare.
    if (!self)
        return std::nullopt;
    const QString quotedName = u'"' + self->Name + u'"';
    for (const QString& other : chosen)
        if (other != candidate && pathHolds(self->NoPath, other))
            return quotedName + QStringLiteral("的上级节点已被选择，请先取消选择其上级节点。");
    // Here the paths of the chosen subjects are read instead: for candidate 1001, a chosen 100101
    // with the path /1001/100101/ holds /1001/.
    for (const QString& other : chosen)
        if (const Subject* s = Find(other); s && other != candidate && pathHolds(s->NoPath, candidate))
            return quotedName + QStringLiteral("的下级节点已被选择，请先取消选择其下级节点。");
    return std::nullopt;
}

std::vector<TSubjectChoice::Chosen> TSubjectChoice::ParseList(const QString& list, bool directionMode)
{
    std::vector<Chosen> chosen;
    for (const QString& raw : list.split(u',', Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const int bar = int(entry.indexOf(u'|'));
        Chosen c;
        c.Id = bar < 0 ? entry : entry.mid(bar + 1).trimmed();
        if (directionMode && entry.size() > 1) {
            // Two characters cover both marks: "J|1002" gives "J|", debit only, and "JD|1001"
            // gives both. An entry without a bar is a bare number, so its marks are reset whatever
            // letters it starts with.
            const QString marks = entry.left(2);
            c.Debit = marks.contains(u'J');
            c.Credit = marks.contains(u'D');
            if (bar < 0)
                c.Debit = c.Credit = false;
        }
        chosen.push_back(c);
    }
    return chosen;
}

QString TSubjectChoice::SelectedIds(const std::vector<Chosen>& chosen)
{
    QStringList ids;
    for (const auto& c : chosen)
        ids << c.Id;
    return ids.join(u',');
}

QString TSubjectChoice::DebitFlags(const std::vector<Chosen>& chosen) { return flags(chosen, &Chosen::Debit); }
QString TSubjectChoice::CreditFlags(const std::vector<Chosen>& chosen) { return flags(chosen, &Chosen::Credit); }

QString TSubjectChoice::DirectionList(const std::vector<Chosen>& chosen)
{
    QStringList out;
    for (const auto& c : chosen) {
        const QString marks = QString(c.Debit ? QStringLiteral("J") : QString()) + (c.Credit ? QStringLiteral("D") : QString());
        if (!marks.isEmpty())
            out << marks + u'|' + c.Id;
    }
    return out.join(u',');
}

} // namespace orvia
