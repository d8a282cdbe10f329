/*
 * Keeps an editor's report items as a vector whose order is the grid order, and turns that vector
 * into the text a save sends. Append, Insert and Delete change the rows and keep RowNo equal to
 * index + 1, which callers use to find a row. Deleted and dropped items leave their numbers in
 * PendingDeletions. A save runs the checks first, then DropUnnamed, and only then reads SaveLines
 * and PendingDeletions.
 */
#include "modules/reports/dynamic/editor/DefinitionItems.h"

#include "framework/controls/lookup/LookupKeys.h"

#include <QRegularExpression>
#include <QSet>

namespace orvia::modules::dynamic {

// The returned reference points into the vector, so the next row added or removed may invalidate
// it.
TDefinitionItem& TDefinitionItems::Append()
{
    TDefinitionItem item;
    item.RowNo = int(Rows.size()) + 1;
    item.ListSn = ++HighestListSn;
    Rows.push_back(item);
    return Rows.back();
}

TDefinitionItem& TDefinitionItems::Insert(int at)
{
    // A position out of range is pulled in: with 3 rows, 0 becomes 1 and 9 becomes 4, which
    // appends.
    at = std::clamp(at, 1, int(Rows.size()) + 1);
    for (auto& row : Rows)
        if (row.RowNo >= at) {
            ++row.RowNo;
            ++row.ListSn;
        }
    TDefinitionItem item;
    item.RowNo = at;
    item.ListSn = at;
    // With rows 1, 2, 3 and Insert(2), the old 2 and 3 become 3 and 4, the new row takes 2, and
    // the highest goes from 3 to 4.
    HighestListSn = std::max(HighestListSn + 1, at);
    return *Rows.insert(Rows.begin() + (at - 1), item);
}

void TDefinitionItems::remember(const QString& itemNo)
{
    // An item the server has not numbered yet has nothing to delete there.
    if (itemNo.isEmpty()) return;
    const QString quoted = quotedKeyList({itemNo});
    PendingDeletions = PendingDeletions.isEmpty() ? quoted : PendingDeletions + u',' + quoted;
}

void TDefinitionItems::Delete(int at)
{
    if (at < 1 || at > int(Rows.size())) return;
    remember(Rows[size_t(at - 1)].ReportProjNo);
    Rows.erase(Rows.begin() + (at - 1));
    Renumber();
    if (Rows.empty()) Append();
}

void TDefinitionItems::Renumber()
{
    int n = 0;
    for (auto& row : Rows) row.RowNo = ++n;
}

std::optional<QString> TDefinitionItems::CheckReportName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("报表名称不能为空。");
    // Blanks are ignored for the number test, so "1 000" is refused like "1000"; "12.", ".5" and
    // "1e5" match too, while a name such as "2024A" passes.
    QString bare = trimmed;
    bare.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)([eE]\\d+)?$"));
    if (number.match(bare).hasMatch()) return QStringLiteral("报表名称不能为数字。");
    for (QChar c : {u'+', u'-', u'*', u'/', u'@'})
        if (trimmed.contains(c)) return QStringLiteral("报表名称不能含有+-*/@符号。");
    return std::nullopt;
}

std::optional<QString> TDefinitionItems::CheckItems() const
{
    QSet<QString> seen;
    for (const auto& row : Rows) {
        const QString name = row.Name.trimmed();
        if (name.isEmpty()) {
            if (!row.Expressions.trimmed().isEmpty()) return QStringLiteral("存在项目名称为空的记录，不能保存！");
            continue;
        }
        // Latin letters compare without case; other characters as they are.
        const QString key = name.toCaseFolded();
        if (seen.contains(key)) return QStringLiteral("项目名称为[%1]重复，不能保存！").arg(name);
        seen.insert(key);
    }
    return std::nullopt;
}

void TDefinitionItems::DropUnnamed()
{
    std::vector<TDefinitionItem> kept;
    for (auto& row : Rows) {
        if (row.Name.trimmed().isEmpty()) {
            remember(row.ReportProjNo);
            continue;
        }
        kept.push_back(std::move(row));
    }
    Rows = std::move(kept);
    int n = 0;
    // Unlike Renumber, this also closes gaps in ListSn: 2, 5, 9 become 1, 2, 3.
    for (auto& row : Rows) row.RowNo = row.ListSn = ++n;
    HighestListSn = n;
}

QString TDefinitionItems::SaveLines() const
{
    QString lines;
    // Tab and line breaks separate fields and rows in the result, so inside a text they become
    // blanks.
    const auto flat = [](QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' '); };
    for (const auto& row : Rows)
        lines += QStringList{row.ReportProjNo, flat(row.Name.trimmed()), QString::number(row.Level), QString::number(row.Indent),
                             row.TextMark ? QStringLiteral("1") : QStringLiteral("0"), row.FoldRowMark ? QStringLiteral("1") : QStringLiteral("0"),
                             row.NOPrintMark ? QStringLiteral("1") : QStringLiteral("0"), flat(row.Expressions.trimmed())}
                     .join(u'\t')
                 + u'\n';
    return lines;
}

} // namespace orvia::modules::dynamic
