#pragma once
// The functions a form offers, as the user-function dialog and form read
// them (view VAF150_01: FormNo, FunctionNo, TypeNo, UserDefineName,
// PrimalExpressions, SysFunctionExpressions), with the check a formula
// passes before it is saved: the parser accepts it, every operand is offered
// on the form, and no operand is the function itself or one of its users.
//
//     TUserFunctionList list;
//     list.Load(vaf150_01);
//     if (auto refused = list.CheckExpression("1011", "Y3", "Y1+S2")) ... // the message

#include "domain/reports/UserFunctionFormulas.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia {

class TDataSet;

class TUserFunctionList {
public:
    // The rows of the dataset (it is left on its last row).
    void Load(TDataSet& functions);
    void SetRows(std::vector<TUserFunctionRow> rows) { m_graph = TUserFunctionGraph(std::move(rows)); }
    const TUserFunctionGraph& Graph() const { return m_graph; }

    // The function and every user function of the form that uses it, counting
    // only formulas the parser accepts.
    QStringList CollectDependants(const QString& formNo, const QString& functionNo) const;
    // "number name" of each function of the form that the edited one may use.
    QStringList OfferedLines(const QString& formNo, const QString& functionNo) const;
    // The message that refuses the formula; nullopt when it passes (a blank one does).
    std::optional<QString> CheckExpression(const QString& formNo, const QString& functionNo, const QString& formula) const;
    QString ExpandToSystemFunctions(const QString& formula) const { return m_graph.Expand(formula); }
    QString TranslateExpression(const QString& formNo, const QString& formula) const
    {
        return m_graph.Translate(formNo, formula);
    }
    // Whether the parser accepts the formula.
    static bool Parses(const QString& formula);

private:
    TUserFunctionGraph m_graph;
};

} // namespace orvia
