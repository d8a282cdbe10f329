/*
 * Rewrites report formulas so that their operands name single cells, and takes such operands apart
 * again. A ReportShape is filled first; the rewriting functions then ask it which operands are
 * rows or columns and which children a sum covers. Formulas are split into tokens, matching
 * operands are replaced, and the tokens are joined again, so operators and unknown operands pass
 * through.
 */
#include "framework/data/formula/CellForms.h"

#include "framework/data/formula/FormulaLexer.h"

namespace orvia::formula {

namespace {

QString cell(const QString& row, const QString& column) { return QStringLiteral("CELL[%1|%2]").arg(row, column); }

// The text inside "NAME[" ... "]": from the character after the bracket to the one before the last.
QString inside(const QString& formula, qsizetype prefix) { return formula.size() > prefix ? formula.mid(prefix, formula.size() - prefix - 1) : QString(); }

// Children appear in the order AddRow received them. A parent without children gives an empty
// text, not a zero.
QString childrenSum(const ReportShape& shape, const QString& parent, const QString& column)
{
    QStringList parts;
    for (const QString& child : shape.ChildrenOf(parent)) parts << cell(child, column);
    return parts.join(u'+');
}

} // namespace

// Call it once for each row: the set ignores a repeat, but the children list would hold the row
// twice and a sum would count it twice.
void ReportShape::AddRow(const QString& row, const QString& parent)
{
    m_rows.insert(row);
    if (!parent.isEmpty()) m_children[parent] << row;
}

const QStringList& ReportShape::ChildrenOf(const QString& row) const
{
    // The result is a reference, so a row without children needs a list that outlives the call.
    static const QStringList none;
    const auto it = m_children.constFind(row);
    return it == m_children.cend() ? none : *it;
}

QString RowFormulaForCell(const QString& formula, const QString& column, const ReportShape& shape)
{
    // A row formula with SUM is the sum of the children, whatever else it holds.
    if (formula.contains(QLatin1String("SUM["))) return childrenSum(shape, inside(formula, 4), column);
    FormulaTokens tokens = SplitFormula(formula);
    for (FormulaToken& t : tokens)
        if (t.isOperand() && shape.HasRow(t.text)) t.text = cell(t.text, column);
    return JoinTokens(tokens);
}

QString ColumnFormulaForCell(const QString& formula, const QString& row, const QString& column, const ReportShape& shape)
{
    FormulaTokens tokens = SplitFormula(formula);
    for (FormulaToken& t : tokens) {
        // A column's own name is tested before ADDUP. Operands that are neither stay as written.
        if (!t.isOperand()) continue;
        if (shape.HasColumn(t.text)) t.text = cell(row, t.text);
        else if (t.text.contains(QLatin1String("ADDUP")))
            t.text = cell(row, inside(t.text, 6)) + QStringLiteral("+PIRC[%1|%2]").arg(row, column);
    }
    return JoinTokens(tokens);
}

// A formula without SUM is returned unchanged. "SUM[RN001|COL2]" is cut at the bar into parent
// RN001 and column COL2.
QString CellFormulaForCell(const QString& formula, const ReportShape& shape)
{
    if (!formula.contains(QLatin1String("SUM["))) return formula;
    const QString pair = inside(formula, 4);
    const qsizetype bar = pair.indexOf(u'|');
    return childrenSum(shape, bar < 0 ? pair : pair.left(bar), bar < 0 ? QString() : pair.mid(bar + 1));
}

FormulaOperand ReadOperand(const QString& operand)
{
    // Blanks go first, so positions below refer to the compacted text. The order of the tests
    // matters: CELL and PIRC also contain "[" and would otherwise be taken for calls.
    QString text = operand;
    text.remove(u' ');
    FormulaOperand out;
    if (text.isEmpty()) return out;
    bool number = false;
    text.toDouble(&number);
    if (number) {
        out.kind = FormulaOperand::Number;
        return out;
    }
    if (const qsizetype at = text.indexOf(QLatin1String("CELL[")); at >= 0) {
        const qsizetype bar = text.indexOf(u'|', at);
        // The bracket is sought after the bar, so text behind the operand is left out of the
        // column; without a bracket the column runs to the end.
        const qsizetype close = text.indexOf(u']', bar < 0 ? at : bar);
        out.kind = FormulaOperand::Cell;
        out.row = bar < 0 ? QString() : text.mid(at + 5, bar - at - 5);
        out.column = bar < 0 ? QString() : text.mid(bar + 1, (close < 0 ? text.size() : close) - bar - 1);
        return out;
    }
    if (text.contains(QLatin1String("PIRC["))) {
        const qsizetype open = text.indexOf(u'[');
        const qsizetype bar = text.indexOf(u'|', open);
        out.kind = FormulaOperand::PreviousPeriod;
        out.row = bar < 0 ? QString() : text.mid(open + 1, bar - open - 1);
        out.column = bar < 0 ? QString() : text.mid(bar + 1, text.size() - bar - 2);
        return out;
    }
    const qsizetype open = text.indexOf(u'[');
    if (open < 0) {
        out.kind = FormulaOperand::Other;
        out.code = text;
        return out;
    }
    // The last character is dropped as the closing bracket: "DPN11[SubjectNo=6601]" gives code
    // DPN11 and items "SubjectNo=6601".
    out.kind = FormulaOperand::Call;
    out.code = text.left(open);
    out.items = text.mid(open + 1, text.size() - open - 2);
    return out;
}

} // namespace orvia::formula
