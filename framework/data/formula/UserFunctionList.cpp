/*
 * Holds user functions in a graph and checks an edited formula against them. Load copies the
 * dataset rows into a new graph that replaces the previous one, so it or SetRows has to run before
 * the queries. CollectDependants asks the graph for the functions that rest on the edited one;
 * OfferedLines leaves these out of the choice and CheckExpression refuses them in a formula, so
 * both follow the same set.
 */
#include "framework/data/formula/UserFunctionList.h"

#include "framework/data/formula/TCalculateExpressions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

bool isOperator(const QString& token)
{
    // The parser's postfix items end with "@", so the mark is listed here to keep it from being
    // looked up as a function.
    static const QStringList operators{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                       QStringLiteral("/"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("@")};
    return operators.contains(token);
}

QString text(TDataSet& data, const char* name)
{
    TField* field = data.FindField(QString::fromLatin1(name));
    // A missing column reads as empty text, which makes TypeNo 0.
    return field ? field->AsString().trimmed() : QString();
}

} // namespace

void TUserFunctionList::Load(TDataSet& functions)
{
    std::vector<TUserFunctionRow> rows;
    for (functions.First(); !functions.Eof(); functions.Next()) {
        TUserFunctionRow row;
        row.FormNo = text(functions, "FormNo");
        row.FunctionNo = text(functions, "FunctionNo");
        row.TypeNo = text(functions, "TypeNo").toInt();
        row.UserDefineName = text(functions, "UserDefineName");
        row.PrimalExpressions = text(functions, "PrimalExpressions");
        row.SysFunctionExpressions = text(functions, "SysFunctionExpressions");
        rows.push_back(std::move(row));
    }
    SetRows(std::move(rows));
}

bool TUserFunctionList::Parses(const QString& formula)
{
    TCalculateExpressions parser;
    return parser.Parse(formula);
}

QStringList TUserFunctionList::CollectDependants(const QString& formNo, const QString& functionNo) const
{
    return m_graph.Dependants(formNo, functionNo, &TUserFunctionList::Parses);
}

QStringList TUserFunctionList::OfferedLines(const QString& formNo, const QString& functionNo) const
{
    const QStringList taken = CollectDependants(formNo, functionNo);
    QStringList lines;
    for (const TUserFunctionRow& row : m_graph.Rows()) {
        // A blank form number lets the rows of every form through.
        if (!formNo.trimmed().isEmpty() && row.FormNo != formNo.trimmed())
            continue;
        if (!taken.contains(row.FunctionNo, Qt::CaseInsensitive))
            lines << row.FunctionNo + u' ' + row.UserDefineName;
    }
    return lines;
}

std::optional<QString> TUserFunctionList::CheckExpression(const QString& formNo, const QString& functionNo,
                                                          const QString& formula) const
{
    // This comes before the parser, which refuses an empty text.
    if (formula.trimmed().isEmpty())
        return std::nullopt;
    TCalculateExpressions parser;
    if (!parser.Parse(formula))
        return QStringLiteral("表达式出错。");
    const QStringList dependants = CollectDependants(formNo, functionNo);
    // If Y1 uses Y3, changing Y3 to Y1+2 is refused: Y1 is found on the form but depends on Y3, so
    // the two would call each other. The first operand that fails decides the message.
    for (const QString& item : parser.PostfixItems) {
        const QString operand = item.trimmed();
        if (operand.isEmpty() || isOperator(operand) || TUserFunctionGraph::IsNumber(operand))
            continue;
        if (!m_graph.Find(formNo, operand))
            return QStringLiteral("在界面可操作的函数列表中无法找到函数：") + operand;
        if (dependants.contains(operand, Qt::CaseInsensitive))
            return QStringLiteral("不能隐式或显式的循环调用函数：") + operand;
    }
    return std::nullopt;
}

} // namespace orvia
