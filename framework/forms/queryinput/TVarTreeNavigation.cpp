#include "framework/forms/queryinput/TVarTreeNavigation.h"

namespace orvia {

namespace {

const QString PlaceHolder = QStringLiteral("%s");

// The keys as a comma list of values.
void keysOf(TSqlCondition& out, const TTreeNavigation& navigation)
{
    const QStringList keys = navigation.ChosenKeys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i) out.sql(QStringLiteral(","));
        out.value(keys[i]);
    }
}

} // namespace

TSqlCondition TVarTreeNavigation::GetTreeStatement() const
{
    const auto& templates = Info().TemplateNavigations;
    if (templates.empty()) return TTreeNavigation::GetTreeStatement();
    TSqlCondition where(QStringLiteral("NaviVar"));
    // Each place holder of the template takes the next navigation's keys.
    const QStringList parts = Info().TemplateSQL.split(PlaceHolder);
    size_t next = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        where.sql(parts[i]);
        if (i + 1 == parts.size()) break;
        if (next == templates.size() || !templates[next].Navigation) return TTreeNavigation::GetTreeStatement();
        keysOf(where, *templates[next++].Navigation);
    }
    where.sql(QStringLiteral(" AND  1=1 "));
    // The entries' own conditions, while their navigation takes clicks.
    for (const TTemplateNavigation& t : templates) {
        if (!t.Condition.contains(PlaceHolder) || !t.Navigation || !t.Navigation->ClickEnabled()) continue;
        const qsizetype at = t.Condition.indexOf(PlaceHolder);
        if (t.Condition.indexOf(PlaceHolder, at + 2) >= 0) return TTreeNavigation::GetTreeStatement();
        where.sql(QStringLiteral(" AND ") + t.Condition.left(at));
        keysOf(where, *t.Navigation);
        where.sql(t.Condition.mid(at + 2));
    }
    TSqlCondition rows(QStringLiteral("NaviVarT"));
    rows.sql(QStringLiteral("select * from (") + GetTreeSQL() + QStringLiteral(") As VarTree "));
    // A template that goes on a condition of its own ("and ...") gets a where to go on.
    if (!Info().TemplateSQL.trimmed().startsWith(QStringLiteral("where"), Qt::CaseInsensitive)) rows.sql(QStringLiteral(" where 1=1 "));
    return where.Params().empty() ? rows.sql(where.Text()) : rows.statement(where.Text(), where.Params());
}

} // namespace orvia
