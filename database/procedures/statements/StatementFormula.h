#pragma once
// A statement item's formula valued in exact currency: numbers, + - * / and
// parentheses, references to other items' cells (CELL[RM0001|COL1]) and
// get-data calls (DPN1[SubjectNo=1001] or DPN1('1001,1002')), each call and
// cell valued by the caller. Full-width brackets and operators read as
// ASCII; blanks are ignored. What cannot be valued raises EDatabaseError
// with why, never a silent 0:
//
//     StatementFormula f("CELL[RM1|COL1]-DPN1[SubjectNo=2202]");
//     f.Cells();                          // {"RM1"}
//     f.Value(cellOf, callOf);            // the figure

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orvia::procedures {

class StatementFormula {
public:
    explicit StatementFormula(const QString& text);
    ~StatementFormula();
    StatementFormula(StatementFormula&&) noexcept;
    StatementFormula& operator=(StatementFormula&&) noexcept;

    using CellValuer = std::function<Currency(const QString& itemNo)>;
    using CallValuer = std::function<Currency(const QString& function, const QString& arguments)>;
    Currency Value(const CellValuer& cell, const CallValuer& call) const;

    // The items the formula refers to, in the order they stand, each once.
    const QStringList& Cells() const { return m_cells; }
    // Whether it fetches anything from the ledger (holds a get-data call).
    bool Fetches() const { return m_fetches; }

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    QStringList m_cells;
    bool m_fetches = false;
};

} // namespace orvia::procedures
