#pragma once
// The catalogue behind the statement formulas (the older formula family):
// named expressions (TAF223), get-data functions (TAF224), subjects (TAF134)
// and the items of every report and template. It turns a stored formula into
// the text a user reads and back, and expands a stored formula into a flat
// one whose operands are numbers, basic expressions and get-data calls.
//
//     TExpressionsInfo info(conn);
//     info.StoredToDisplay("DNP02[SubjectNo=6601]+E1", true);  // "科目发生额('6601销售费用')+费用"
//     info.Expand("CELL[RN1|COL1]*2", {});                    // "((DNP02[SubjectNo=6601]))*2"
//
// Nothing here raises for a formula's content: what cannot be named,
// resolved or expanded gives an empty text (LastError says why for a cycle).

#include "framework/data/formula/FormulaLexer.h"
#include "framework/data/formula/TCalculateExpressions.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::formula {

// Stands for "," while a formula is worked on, so that argument lists do not split.
inline constexpr char16_t CommaPlaceholder = u'\u30A8';

// The display-text tokenising rule (1-based position): an operator or bracket
// ends a token unless it stands inside a quoted argument list.
bool IsFormulaTokenChar(const QString& text, int pos);
// "" -> "", "加权平均" -> "JQ|", "JQ" -> ",加权平均", anything else "0".
QString PeriodPrefix(const QString& text);

struct TCellRef {
    bool found = false;
    QString item;
    QString prefix;
};
// "CELL[item|COL1]", a bare item, or "prefix|item" with a known prefix.
TCellRef ParseCellRef(const QString& token);

// A formula cut by the formula lexer: each operand with the operator or
// bracket after it (none after the last); a call's bracket is one token.
struct TStoredToken {
    QString text;
    QChar separator;
};
std::vector<TStoredToken> CutStoredFormula(const QString& text);
// A display text cut the same way, each token with where it starts: a name
// followed by "(" is a call up to its closing ")", and an operator inside a
// quoted argument list stays in its token.
struct TDisplayToken {
    QString text;
    int start = 0;
    QChar separator;
};
std::vector<TDisplayToken> CutDisplayFormula(const QString& text);

struct TReportProjDataStruct {
    QString ReportProjNo;
    QString ReportProjName;
    QString Formula; // "(" + the item's formula + ")"
    QString Value;
};

struct TExpressionsDataStruct {
    QString ExpressionsType; // "0" basic, "1" extended
    QString ExpressionsNo;
    QString ExpressionsName;
    QString Primal; // "(" + PrimalExpressions + ")"
};

class TExpressionsInfo {
public:
    explicit TExpressionsInfo(TADOConnection& connection);
    virtual ~TExpressionsInfo();
    TExpressionsInfo(const TExpressionsInfo&) = delete;
    TExpressionsInfo& operator=(const TExpressionsInfo&) = delete;

    // The items, expressions and subjects read again (the functions stay).
    void Refresh();

    virtual QString StoredToDisplay(const QString& stored, bool showSubjects);
    // `ownItemNo`: report items named in the text are looked up among its children.
    QString DisplayToStored(const QString& ownItemNo, const QString& display);
    // The flat formula; empty when the formula is invalid, names what the
    // catalogue does not hold, holds `selfKey` or runs round in a cycle.
    QString Expand(const QString& stored, const QString& selfKey);
    QString ToPostfix(const QString& formula);
    // The value in exact currency, or an empty variant when there is none
    // (a formula that is not well formed, an operand that is no number, a division by zero).
    Variant EvaluateInfix(const QString& formula);
    Variant EvaluatePostfix(const QString& commaText);
    QString FunctionToDisplay(const QString& call, bool showSubjects);
    QString FunctionToStored(const QString& call);
    virtual void ClearExpansions(const QString& key) {}

    // Asked for the value of a report-item token before its formula is expanded.
    std::function<void(const QString& token, QString& value)> OnCellValue;
    bool CellValueUsed = false;
    // Why the last expansion came back empty, when it met a cycle.
    QString LastError;
    TCalculateExpressions Evaluator;

    // The catalogue as read.
    struct TTreeRow {
        QString ReportProjNo, ReportProjName, ReportName, ReportNo, Expressions, ParentReportProjNo;
    };
    struct TFunction {
        QString No, Name, StorageProc;
    };
    const std::vector<TTreeRow>& ReportTree() const { return m_tree; }
    const TFunction* FindFunction(const QString& code) const;
    const TFunction* FindFunctionByName(const QString& name) const;
    const TExpressionsDataStruct* FindExpressionByName(const QString& name) const;
    QString SubjectDisplayName(const QString& subjectNo) const { return m_subjectNames.value(subjectNo.trimmed().toUpper()); }
    QString SubjectOfName(const QString& displayName) const { return m_subjectsByName.value(displayName.trimmed().toUpper()); }
    // The stored form of a report item: the row with this report and item name
    // (any report when `report` is empty) under `parent` (any parent when null).
    const TTreeRow* FindTreeRow(const QString& report, const QString& item, const QString* parent) const;

protected:
    // Each named piece of a display text (kind, start, first part, argument part, key, detail).
    virtual void AddViewItem(int kind, int start, int nameLength, int argLength, const QString& key, const QString& detail) {}
    virtual void StoreExpansion(const QString& key, const QString& value) {}
    virtual QString FindExpansion(const QString& key) { return {}; }
    void LoadCatalogue();
    // The name of one stored token, with its view item; empty when it names nothing.
    QString tokenToDisplay(const QString& token, int start, bool showSubjects);
    TADOConnection& m_connection;

private:
    void readTree();
    void readExpressions();
    void readSubjects();
    void readFunctions();
    QString ownItemRewrite(const QString& expressions, const QString& itemNo);
    QString expandFormula(const QString& text, const QString& selfKey);
    QString expandToken(const QString& token, const QString& selfKey);
    QString expandExpressionNo(const QString& token, const QString& selfKey);
    QString canonicalFunction(const QString& token);
    // The path of items and expressions being expanded: a second visit is a cycle.
    bool enter(const QString& key);
    void leave(const QString& key);

    std::vector<TTreeRow> m_tree;
    QHash<QString, TReportProjDataStruct> m_items;       // ItemIndex
    QHash<QString, TExpressionsDataStruct> m_expressions; // ExpressionIndex
    QHash<QString, QString> m_expressionsByName;
    QHash<QString, TFunction> m_functions;
    QHash<QString, QString> m_functionsByName;
    QHash<QString, QString> m_subjectNames;
    QHash<QString, QString> m_subjectsByName;
    QStringList m_path;
    QSet<QString> m_onPath;
    QHash<QString, bool> m_parses; // whether a formula text parses, asked again for every period
    QHash<QString, std::shared_ptr<const std::vector<TStoredToken>>> m_cuts; // a formula text cut, likewise
};

// The catalogue of the statement calculator: every expansion that used no
// cell value is kept by its formula (any letter case) until ClearExpansions.
class TReportExpressionsInfo : public TExpressionsInfo {
public:
    using TExpressionsInfo::TExpressionsInfo;
    bool CacheDisabled = false;
    void ClearExpansions(const QString& key) override { m_cache.clear(); }
    int CachedExpansions() const { return int(m_cache.size()); }

protected:
    void StoreExpansion(const QString& key, const QString& value) override;
    QString FindExpansion(const QString& key) override;

private:
    QHash<QString, QString> m_cache;
};

} // namespace orvia::formula
