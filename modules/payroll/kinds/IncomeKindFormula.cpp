/*
 * Turns the typed text of an income kind's formula into its stored and expanded forms and writes
 * them to TAC051. All formulas are loaded into a map keyed by item code, the new one is put in,
 * and the kind and its dependents are expanded from that map. Parsing and expanding finish before
 * the first update, so a refusal leaves the table as it was.
 */
#include "modules/payroll/kinds/IncomeKindFormula.h"

#include "database/schema/declarations/PayrollDeclaration.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/payroll/formula/IncomeFormulas.h"
#include "modules/payroll/formula/TExpression.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::payroll {

namespace {

// The code under which a kind appears in formulas: kind 12 becomes "GZ12S".
QString code(const QString& kind) { return QStringLiteral("GZ") + kind.trimmed() + u'S'; }

} // namespace

void LoadFormulaItems(TADOConnection& connection, TExpression& expression)
{
    expression.ClearItems();
    auto rows = bills::openRows(connection, QStringLiteral("SELECT KeyField, DisplayField FROM IVAC051_1 WHERE ParentKeyField <> ''"));
    for (rows->First(); !rows->Eof(); rows->Next())
        expression.AddItem(rows->FieldByName(QStringLiteral("KeyField")).AsString().trimmed(),
                           u'[' + rows->FieldByName(QStringLiteral("DisplayField")).AsString().trimmed() + u']');
}

void SetIncomeKindFormula(TADOConnection& connection, const QString& incomeKindNo, const QString& displayFormula)
{
    const QString kind = incomeKindNo.trimmed();
    if (kind.isEmpty()) throw Exception(QStringLiteral("没有收入种类，无法设置公式！"));
    TExpression expression;
    LoadFormulaItems(connection, expression);
    if (!displayFormula.trimmed().isEmpty() && !expression.SetDisplayExpression(displayFormula))
        throw Exception(QStringLiteral("公式不合法！") + expression.LastError());
    // An empty text skips the parser and clears the formula.
    const QString stored = displayFormula.trimmed().isEmpty() ? QString() : expression.Expression();

    FormulaMap formulas;
    QHash<QString, QString> names;
    auto kinds = bills::openRows(connection, QStringLiteral("SELECT IncomeKindNo, IncomeKindName, CalcExpressions FROM TAC051"));
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        const QString no = kinds->FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed();
        formulas.insert(code(no), kinds->FieldByName(QStringLiteral("CalcExpressions")).AsString().trimmed());
        // Keyed in upper case so that a kind is found whatever the case of its number.
        names.insert(code(no).toUpper(), kinds->FieldByName(QStringLiteral("IncomeKindName")).AsString().trimmed());
    }
    if (!names.contains(code(kind).toUpper())) throw Exception(QStringLiteral("收入种类“%1”不存在！").arg(kind));
    // Replaces the formula read from the table before anything is expanded, so a cycle caused by
    // the new text is found now.
    formulas.insert(code(kind), stored);

    std::vector<std::pair<QString, QString>> expanded; // kind number, expanded formula
    const auto expand = [&](const QString& item) {
        try {
            return expandFormula(item, formulas);
        } catch (const QString& chain) {
            // expandFormula throws the chain of codes as a plain QString; each code is replaced by
            // its kind's name so the user can read it.
            QString named = chain;
            for (auto it = names.begin(); it != names.end(); ++it) named.replace(it.key(), it.value(), Qt::CaseInsensitive);
            throw Exception(QStringLiteral("不能隐式或显式的循环调用函数：") + names.value(code(kind).toUpper()) + QStringLiteral("（") + named + QStringLiteral("）"));
        }
    };
    const QString primal = expand(code(kind));
    for (const QString& dependent : dependentsInOrder(code(kind), formulas))
        expanded.push_back({dependent.mid(2, dependent.size() - 3), expand(dependent)});

    // Opened after every expansion has succeeded and committed after the last update, so a kind
    // and its dependents change together.
    TOperationScope scope(connection, TOperation::OfObject(schema::declarations::IncomeKindObject, 203));
    bills::execute(connection, QStringLiteral("UPDATE TAC051 SET CalcExpressions = :Calc, PrimalExpressions = :Primal WHERE IncomeKindNo = :No"),
                   {{QStringLiteral("Calc"), Variant(stored)}, {QStringLiteral("Primal"), Variant(primal)}, {QStringLiteral("No"), Variant(kind)}});
    for (const auto& [no, formula] : expanded)
        bills::execute(connection, QStringLiteral("UPDATE TAC051 SET PrimalExpressions = :Primal WHERE IncomeKindNo = :No"),
                       {{QStringLiteral("Primal"), Variant(formula)}, {QStringLiteral("No"), Variant(no)}});
    scope.commit();
}

} // namespace orvia::modules::payroll
