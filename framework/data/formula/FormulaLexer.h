#pragma once
// The one tokeniser of every formula text of the reports and statements: a
// formula is cut at + - * / ( ), each of them a token of its own, and the
// text between them an operand. A bracket [ ... ] is part of its operand
// whatever it holds, so that a call's dates (2008-01-31), its ";" items and
// its blanks stay one token:
//
//     SplitFormula("RN001+(RN002-5)*2")        // RN001 + ( RN002 - 5 ) * 2
//     SplitFormula("DNP01[BeginDate=2008-01-01]*2")  // DNP01[...] * 2
//
// The stored texts come as users and older editors wrote them: full-width
// operators, brackets, quotes and commas, line breaks and tabs, "('...')"
// for "['...']"; NormaliseFormula writes them the one way the tokens read.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::formula {

struct FormulaToken {
    enum Kind { Operand, Operator, Open, Close };
    Kind kind = Operand;
    QString text;

    bool isOperand() const { return kind == Operand; }
    bool operator==(const FormulaToken&) const = default;
};

using FormulaTokens = std::vector<FormulaToken>;

// Blanks, line breaks and tabs dropped; full-width ( ) + - * / [ ] , and
// quotes ' written in ASCII; "('" and "')" written "['" and "']".
QString NormaliseFormula(const QString& text);

// The tokens of a text as it stands (blanks inside operands kept): the
// conversion of stored formulas joins them again unchanged.
FormulaTokens SplitFormula(const QString& text);
// The tokens of the normalised text, as the evaluation and the displays read them.
FormulaTokens SplitNormalised(const QString& text);

QString JoinTokens(const FormulaTokens& tokens);
// The token texts, in order.
QStringList TokenTexts(const FormulaTokens& tokens);

// The report rows a formula refers to: an operand that is no number, and the
// rows of CELL[r|c], PIRC[r|c], SUM[r] and SUM[r|c], matched whole.
QStringList RowsReferredTo(const QString& formula);

} // namespace orvia::formula
