/*
 * Keeps the attributes of a report's items in Rows and enforces the rules between them. Rows are
 * addressed by ListSn, their place counted from 1, not by their index in the vector. The setters
 * answer nullopt when there is nothing to object to and otherwise a message for the operator, with
 * the rows unchanged. Lines turns the result into text, one item per line.
 */
#include "modules/reports/dynamic/ReportItemAttributes.h"

#include <QStringList>
#include <algorithm>

namespace orvia::modules::dynamic {

// The pointer leads into Rows, so after a sort it may stand on another item.
TReportItemAttributes::Row* TReportItemAttributes::At(int at)
{
    for (Row& row : Rows)
        if (row.ListSn == at)
            return &row;
    return nullptr;
}

void TReportItemAttributes::sort()
{
    std::stable_sort(Rows.begin(), Rows.end(), [](const Row& a, const Row& b) { return a.ListSn < b.ListSn; });
}

void TReportItemAttributes::Move(int from, int to)
{
    Row* moved = At(from);
    if (!moved || from == to || to < 1 || to > int(Rows.size()))
        return;
    // The rows between the two places shift by one to close the gap and make room. Moving 4 to 2
    // turns 2 and 3 into 3 and 4; moving 1 to 3 turns 2 and 3 into 1 and 2.
    for (Row& row : Rows) {
        if (&row == moved)
            continue;
        if (to <= row.ListSn && row.ListSn < from)
            ++row.ListSn;
        else if (from < row.ListSn && row.ListSn <= to)
            --row.ListSn;
    }
    // Set before sort(), which rearranges the rows under this pointer.
    moved->ListSn = to;
    sort();
}

std::optional<QString> TReportItemAttributes::ApplyLevel(const QString& entry, const QSet<QString>& ticked, int current)
{
    if (entry.trimmed().isEmpty())
        return QStringLiteral("级次不能为空！");
    bool whole = false;
    const int level = entry.trimmed().toInt(&whole);
    if (!whole)
        return QStringLiteral("“%1”不是有效的整数。").arg(entry.trimmed());
    if (level <= 0)
        return QStringLiteral("级次必须大于0。");
    // Ticked items take the level together; with none ticked only the row at current does. Level 3
    // gives indent 2.
    for (Row& row : Rows)
        if (ticked.isEmpty() ? row.ListSn == current : ticked.contains(row.ReportProjNo)) {
            row.Level = level;
            row.Indent = std::max(0, level - 1);
        }
    return std::nullopt;
}

std::optional<QString> TReportItemAttributes::SetTextMark(int at, bool on)
{
    Row* row = At(at);
    if (!row)
        return std::nullopt;
    // Only setting the mark is refused; clearing it is allowed with a data source present.
    if (on && row->HasExpression)
        return QStringLiteral("报表项目【") + row->Name.trimmed() + QStringLiteral("】已经存在关联的数据源，不能设为标签项。");
    row->TextMark = on;
    return std::nullopt;
}

std::optional<QString> TReportItemAttributes::SetFoldRowMark(int at, bool on)
{
    Row* row = At(at);
    if (!row)
        return std::nullopt;
    if (on && !row->Printed)
        return QStringLiteral("不打印的行不能作为分栏打印起始行！");
    // At most one row starts the fold, so setting the mark takes it from the others first.
    if (on)
        for (Row& other : Rows)
            other.FoldRowMark = false;
    row->FoldRowMark = on;
    return std::nullopt;
}

std::optional<QString> TReportItemAttributes::SetPrinted(int at, bool on)
{
    Row* row = At(at);
    if (!row)
        return std::nullopt;
    // The counterpart of the check in SetFoldRowMark: together they keep the starting row a
    // printed one.
    if (!on && row->FoldRowMark)
        return QStringLiteral("分栏打印起始行不能作为不打印的行！");
    row->Printed = on;
    return std::nullopt;
}

QString TReportItemAttributes::Lines() const
{
    std::vector<const Row*> ordered;
    for (const Row& row : Rows)
        ordered.push_back(&row);
    // Pointers are sorted because this method is const and must leave Rows in their order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Row* a, const Row* b) { return a->ListSn < b->ListSn; });
    QStringList lines;
    int position = 0;
    // Places are written from 0, without gaps, whatever the ListSn values are. The last field is
    // inverted, 1 meaning not printed: a printed first row of level 2, indent 1 and no marks ends
    // in 0, 2, 1, 0, 0, 0 after its number.
    for (const Row* row : ordered)
        lines << QStringList{row->ReportProjNo, QString::number(position++), QString::number(row->Level), QString::number(row->Indent),
                             row->TextMark ? QStringLiteral("1") : QStringLiteral("0"), row->FoldRowMark ? QStringLiteral("1") : QStringLiteral("0"),
                             row->Printed ? QStringLiteral("0") : QStringLiteral("1")}
                     .join(u'\t');
    return lines.join(u'\n');
}

} // namespace orvia::modules::dynamic
