/*
 * Decides whether a mobile number belongs to a number group and supplies the list of groups to
 * choose from. SetFilter splits the group's text into beginnings and contained parts, Matches
 * tests a number against both, and FilterRecord applies that test to the current row through
 * FieldName, which has to be set first. CountRecords and FillGroupList are static and leave the
 * filter alone.
 */
#include "modules/messages/core/TFiltrNumGroup.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QScopeGuard>

namespace orvia::modules::messages {

void TFiltrNumGroup::SetFilter(const QString& text)
{
    m_prefixes.clear();
    m_contained.clear();
    const QString trimmed = text.trimmed();
    // Depends on the text and not on the patterns found in it: "139" without a percent sign
    // switches the filter on but yields no pattern, so Matches then returns false for every
    // number.
    m_active = !trimmed.isEmpty();
    for (const QString& raw : trimmed.split(u',', Qt::SkipEmptyParts)) {
        const QString item = raw.trimmed();
        // "%888%" gives 888 here and "139%" gives 139 in the branch below. The size tests drop "%"
        // and "%%", which would leave an empty pattern that matches everything.
        if (item.size() > 2 && item.startsWith(u'%') && item.endsWith(u'%')) m_contained << item.mid(1, item.size() - 2);
        else if (item.size() > 1 && item.endsWith(u'%') && !item.startsWith(u'%')) m_prefixes << item.left(item.size() - 1);
    }
}

bool TFiltrNumGroup::Matches(const QString& number) const
{
    if (!m_active) return true;
    const QString n = number.trimmed();
    if (n.isEmpty()) return false;
    for (const QString& p : m_prefixes)
        if (n.startsWith(p)) return true;
    for (const QString& c : m_contained)
        if (n.contains(c)) return true;
    return false;
}

void TFiltrNumGroup::FilterRecord(TDataSet& rows, bool& accept) const
{
    accept = Matches(rows.FieldByName(FieldName).AsString());
}

int TFiltrNumGroup::CountRecords(TDataSet& rows)
{
    int count = 0;
    {
        // The guards end with this block, so the walk stays silent and the First() after it
        // already runs with handlers and controls back, bringing both to the first row.
        const auto opened = rows.AfterOpen.suspend(), posted = rows.AfterPost.suspend(), deleted = rows.AfterDelete.suspend(),
                   scrolled = rows.AfterScroll.suspend();
        rows.DisableControls();
        const auto enable = qScopeGuard([&rows] { rows.EnableControls(); });
        for (rows.First(); !rows.Eof(); rows.Next()) ++count;
    }
    rows.First();
    return count;
}

void TFiltrNumGroup::FillGroupList(TADOConnection& connection, QStringList& lines)
{
    if (!lines.isEmpty()) return;
    lines << QStringLiteral("全部号码组\t-1");
    auto rows = bills::openRows(connection, QStringLiteral("SELECT NoGroupNo, NoGroupName, NoGroupCharacter FROM TDA014 ORDER BY NoGroupName"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString items = rows->FieldByName(QStringLiteral("NoGroupCharacter")).AsString().trimmed();
        // The part after the tab is the text SetFilter takes: a group Alpha with "139%" gives
        // "Alpha(139%)", a tab, then "139%".
        lines << rows->FieldByName(QStringLiteral("NoGroupName")).AsString().trimmed() + u'(' + items + u')' + u'\t' + items;
    }
}

} // namespace orvia::modules::messages
