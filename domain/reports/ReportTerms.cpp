/*
 * Writes report terms as tab-separated lines and reads them back. Both directions share KindNames,
 * and the separators are refused on writing because the format has no escaping. Parse checks a
 * line's shape only; whether a field exists or a value is a real day is not looked at here.
 */
#include "domain/reports/ReportTerms.h"

#include "platform/core/Exceptions.h"

namespace orvia {

namespace {

// Indexed by ReportTerm::Kind, so the names must stand in the order of the enum.
const char* const KindNames[] = {"none", "=", "in", ">=day", "<=day", "party", "billhas", "filled", "states", "contains", "startswith", "<", ">="};

bool holdsSeparator(const QString& text)
{
    return text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

QString ReportTerms::Text() const
{
    QStringList lines;
    for (const ReportTerm& term : m_terms) {
        QStringList parts{QString::fromLatin1(KindNames[term.kind]), term.field};
        for (const QString& value : term.values) parts << value;
        // A tab inside a value would come back from Parse as two values, a line break as a further
        // term.
        for (const QString& part : parts)
            if (holdsSeparator(part)) throw Exception(QStringLiteral("查询条件中不能有制表符或换行：%1").arg(part));
        lines << parts.join(u'\t');
    }
    return lines.join(u'\n');
}

ReportTerms ReportTerms::Parse(const QString& text)
{
    ReportTerms out;
    // Empty text gives no terms at all, which is different from one Nothing term.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList parts = line.split(u'\t');
        ReportTerm term;
        bool known = false;
        for (int k = 0; k < int(std::size(KindNames)); ++k)
            if (parts.front() == QLatin1String(KindNames[k])) {
                term.kind = ReportTerm::Kind(k);
                known = true;
            }
        // The field must be present even when blank: "none" followed by a tab passes, "none" alone
        // is refused.
        if (!known || parts.size() < 2) throw Exception(QStringLiteral("无法识别的查询条件：%1").arg(line));
        term.field = parts.at(1);
        term.values = parts.mid(2);
        // The kinds not listed take any number of values, none included.
        const bool oneValue = term.kind == ReportTerm::Equals || term.kind == ReportTerm::Contains || term.kind == ReportTerm::StartsWith || term.kind == ReportTerm::Below || term.kind == ReportTerm::AtLeast || term.kind == ReportTerm::FromDay || term.kind == ReportTerm::ToDay;
        if (oneValue && term.values.size() != 1) throw Exception(QStringLiteral("查询条件的值不对：%1").arg(line));
        out.Add(std::move(term));
    }
    return out;
}

} // namespace orvia
