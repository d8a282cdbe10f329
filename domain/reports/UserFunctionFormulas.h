#pragma once
// The user functions of a form: arithmetic formulas over the functions the
// form offers (its system functions and its other user functions) and
// numbers, joined by + - * / and parentheses. Each user function is kept
// twice: as typed, and expanded over system functions only. This is the
// shared part of the client's check and of the server's upkeep inside a
// save: cutting a formula into operands, who uses whom, the expansion, the
// upkeep of the users' expansions and the search for a function that uses
// itself. The syntax check belongs to the caller (the client's parser).
//
//     TUserFunctionGraph g(rows);                 // the functions offered on forms
//     g.Dependants("", "Y1");                     // Y1, then its users level by level
//     g.Expand("Y1*2");                          // "(S1+S2)*2"
//     g.RefreshedExpansions("Y1");               // {Y2: "(S1+S2)-S3", ...}

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvia {

// One function offered on a form: TypeNo 0 a system function (its expansion
// is its own number), 1 a user function.
struct TUserFunctionRow {
    QString FormNo;
    QString FunctionNo;
    int TypeNo = 0;
    QString UserDefineName;
    QString PrimalExpressions;
    QString SysFunctionExpressions;
};

class TUserFunctionGraph {
public:
    // The width of the stored expansion; what evaluates functions may rely on it.
    static constexpr int MaxExpansionLength = 500;

    TUserFunctionGraph() = default;
    explicit TUserFunctionGraph(std::vector<TUserFunctionRow> rows) : m_rows(std::move(rows)) {}

    const std::vector<TUserFunctionRow>& Rows() const { return m_rows; }
    bool IsEmpty() const { return m_rows.empty(); }
    // The first row of that number (letters in any case); with a form, of that form.
    const TUserFunctionRow* Find(const QString& functionNo) const;
    const TUserFunctionRow* Find(const QString& formNo, const QString& functionNo) const;
    // Sets the stored texts of a user function (adds it when it is not listed).
    void Put(const TUserFunctionRow& row);

    // The formula with every operand (a token between delimiters, not blank)
    // given to `replace`: its answer takes the token's place, nullopt keeps it.
    // Delimiters are + - * / ( ); blanks stay as they are.
    static QString ReplaceOperands(const QString& formula,
                                   const std::function<std::optional<QString>(const QString& token)>& replace);
    // The trimmed operands that are not numbers, in order.
    static QStringList Operands(const QString& formula);
    static bool IsNumber(const QString& token);
    // Blanks out, full-width brackets as ASCII, upper case.
    static QString Normalize(const QString& formula);

    // The function and every user function that uses it, directly or through
    // others, level by level (of the form, or of every form without one).
    // `accepts` leaves out formulas the parser refuses (all count without it).
    QStringList Dependants(const QString& formNo, const QString& functionNo,
                           const std::function<bool(const QString&)>& accepts = {}) const;
    // The formula over system functions: each user function's stored expansion in brackets.
    QString Expand(const QString& formula) const;
    // Names in place of numbers (by the form's rows first when a form is given).
    QString Translate(const QString& formNo, const QString& formula) const;

    // The new expansions of every function that uses `functionNo` (itself not
    // included), from their typed formulas, in list order. Raises
    // orvia::Exception naming a function whose expansion runs into itself.
    std::vector<std::pair<QString, QString>> RefreshedExpansions(const QString& functionNo) const;
    // A user function that uses itself through its typed formula (directly or
    // through others): the chain from it back to it; empty when there is none.
    QStringList FindCycle() const;

private:
    QString expandUser(const QString& functionNo, const QStringList& users, QStringList& path) const;
    std::vector<TUserFunctionRow> m_rows;
};

} // namespace orvia
