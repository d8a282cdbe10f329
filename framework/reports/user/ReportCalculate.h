#pragma once
// The calculator of the statement formulas (the older formula family) for an
// item report page: each origin's formula expanded by the catalogue, every
// operand valued once per period through its get-data procedure (a basic
// named expression names its function and subjects), and the arithmetic
// done in exact currency. In the finance mode the stored statement figures
// (TAC070/TAC071) are the values of item references, "JQ|" giving their
// weighted average over the months.
//
//     TReportCalculate calc(conn);
//     calc.PeriodFrom = ...; calc.PeriodTo = ...; calc.CompanyList = {"01"};
//     calc.Prepare("BS01");
//     page.Calculator = &calc;

#include "framework/data/formula/ExpressionsInfo.h"
#include "framework/reports/ActiveReport.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <optional>

namespace orvia {

class TADOConnection;
class TADOStoredProc;

class TReportCalculate : public TCalculate {
public:
    explicit TReportCalculate(TADOConnection& connection);
    ~TReportCalculate() override;

    TADOConnection& Connection;
    QDate PeriodFrom;
    QDate PeriodTo;
    QDate ColumnFrom;
    QDate ColumnTo;
    // The companies of the report (their figures in the finance mode).
    QStringList CompanyList;
    // A structured condition (report terms) every get-data procedure applies.
    QString Condition;
    formula::TReportExpressionsInfo Info;

    bool FinanceMode() const { return m_financeMode; }
    void SetFinanceMode(bool on);
    // Before each run: the caches emptied, the statement figures read.
    void Prepare(const QString& reportNo);

    Variant Calculate(const TDataOrigin& origin, const DateTime& start, const DateTime& end, int kind) override;
    std::unique_ptr<TDataSet> OpenSource(const TDataOrigin& origin, const DateTime& start, const DateTime& end) override;
    // The value of a formula over [ColumnFrom, ColumnTo]; empty when the arithmetic fails.
    std::optional<Currency> CalculateFormula(const QString& formula);
    // The get-data procedure (positional: from, to, subjects, condition, kind); open.
    TADOStoredProc& CalcFunction(const QString& procName, const QString& subjects, const QDate& from, const QDate& to, int queryKind);
    // The subjects and every subject below them, after the list itself.
    QString ExpandSubjects(const QString& list) const;
    // A call in either form, "CODE['a,b']" or "CODE[SubjectNo=a,b]": its code and list.
    static bool ParseCall(const QString& token, QString& code, QString& list);

    // Round trips, for the tests and benchmarks.
    int ProcedureCalls = 0;

private:
    // The column's first and last day from a report column's start and the moment after it.
    void setColumn(const DateTime& start, const DateTime& end);
    struct Key {
        QString text;
        QDate from, to;
        QString condition;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.text, k.from, k.to, k.condition); }
    Key keyOf(const QString& text, const QDate& from, const QDate& to) const { return {text.toUpper(), from, to, Condition}; }
    QString expandCached(const QString& formula);
    std::optional<Currency> evaluateTokens(const QString& postfix);
    void cellValue(const QString& token, QString& value);
    std::optional<Currency> financeFigure(const QString& item, const QDate& month) const;
    Currency weightedAverage(const QString& item);
    Currency calcAndCache(const QString& formula, const QDate& from, const QDate& to);
    void loadFinanceData();
    void readCatalogues();

    bool m_financeMode = false;
    // Formula -> its postfix text, whole: by the formula alone when no cell was asked for a
    // value while it was expanded, else by the formula and the period (a cell's value is the period's).
    QHash<QString, QString> m_expansions;
    QHash<Key, QString> m_periodExpansions;
    bool m_cellAsked = false;
    QHash<Key, Currency> m_values;                 // operand or formula, period, condition
    QHash<QString, QString> m_functions;           // code -> stored procedure
    QHash<QString, std::pair<QString, QString>> m_basic; // basic expression -> (subjects, stored procedure)
    std::vector<std::pair<QString, QString>> m_subjects; // number, path
    QHash<std::pair<QString, QDate>, Currency> m_finance; // item (upper case), month -> figure
    QHash<QString, std::shared_ptr<TADOStoredProc>> m_procedures;
};

} // namespace orvia
