/*
 * Builds the text of a signed item sum from ticked rows, makes its readable preview, and sets the
 * ticks from a stored sign list. The preview is derived from the built formula, so a change to
 * that format must be carried into ItemFormulaPreview.
 */
#include "framework/data/formula/ItemSumFormula.h"

#include <QStringList>

namespace orvia {

QString BuildItemFormula(const QString& reportName, const std::vector<TItemTick>& rows)
{
    QString text;
    for (const TItemTick& row : rows) {
        if (!row.Addition && !row.Subtrahend)
            continue;
        // A row with both ticks counts as added.
        text += (row.Addition ? u'+' : u'-') + reportName + QStringLiteral("('") + row.Name.trimmed() + QStringLiteral("')");
    }
    // A leading "-" stays, as it carries meaning.
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    text.remove(u' ').remove(u'\u3000');
    return text;
}

QString ItemFormulaPreview(const QString& reportName, const std::vector<TItemTick>& rows)
{
    QString text = BuildItemFormula(reportName, rows);
    // The report name is stripped of blanks like the built text, and removed before the
    // parentheses, since a name holding some would no longer match afterwards. 利润表('收入')-利润表('成本')
    // ends as 收入 - 成本.
    if (!reportName.isEmpty())
        text.remove(QString(reportName).remove(u' ').remove(u'\u3000'));
    text.remove(u'(').remove(u')').remove(u'\'');
    text.replace(u'+', QStringLiteral(" + ")).replace(u'-', QStringLiteral(" - "));
    return text;
}

void ApplyInitialSelection(std::vector<TItemTick>& rows, const QString& list)
{
    if (rows.empty())
        return;
    const QStringList entries = list.split(u',');
    for (TItemTick& row : rows) {
        if (list.isEmpty()) {
            row.Addition = true;
            row.Subtrahend = false;
            continue;
        }
        const int at = int(entries.indexOf(row.ReportProjNo));
        row.Addition = row.Subtrahend = false;
        // Position 0 has no sign before it and -1 means the item is absent; both leave the row
        // unticked. In "+,RN1,-,RN2" RN2 is at 3 and takes the "-" at 2. A missing sign, as in
        // ",RN1", counts as added.
        if (at <= 0)
            continue;
        const QString sign = entries[at - 1].trimmed();
        if (sign == u'-')
            row.Subtrahend = true;
        else if (sign.isEmpty() || sign == u'+')
            row.Addition = true;
    }
}

} // namespace orvia
