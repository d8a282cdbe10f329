#pragma once
// The general ledger's month end for one company: "结账" closes the next
// open month, "反结账" takes back the last closed one. The rule finds the
// month, asks the server whether it may be closed and shows why not, asks
// the operator, and has the server close or reopen it; the server checks
// the operator's rights for the month and does the work in one transaction.

#include "framework/forms/TRule.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvia::modules::ledger {

// The template of the report object in effect in the month of `day`: the one
// whose start (1 January 1900 when it has none) has the latest month not
// after it; empty when the object has none.
QString GetReportTemplateNo(TADOConnection& connection, int reportObjectNo, const QDate& day);

namespace ClosingModes {
inline constexpr int Close = 13;
inline constexpr int Reopen = 14;
} // namespace ClosingModes

class TTCC001AccountRule : public TRule {
public:
    explicit TTCC001AccountRule(TADOConnection& connection);

    void SetCloseParams(const QString& comNo, const QString& empNo, int year, int month);
    // Runs the mode and writes its log entry; a failure is logged and raised.
    void Run(int mode);
    // The month the last run closed or reopened (year × 100 + month), 0 when it did neither.
    int DoneMonth() const { return m_done; }
    int Year = 0;
    int Month = 0;

    // "预结账": whether months may be pre-closed up to the month of `day`
    // (says why not); leaves the first month to pre-close in Year and Month.
    bool CheckPreCloseMonth(const QString& company, const QDate& day);
    // Pre-closes each month from Year/Month up to the month of `day`, one at a
    // time, until the progress handler answers that the user cancelled;
    // the number of months pre-closed.
    int PreCloseMonths(const QString& company, const QDate& day);
    // The progress of a long run: the share done (position of maximum) and
    // what is being done; `finished` true closes the display. Answers true
    // when the user asked to stop.
    std::function<bool(int maximum, int position, const QString& caption, bool finished)> OnProgress;

    // The statements of every template (or those listed) of the companies
    // (empty: all with a ledger) stored for the months that have none yet,
    // up to the last closed month (mode 0) or pre-closed month (mode 1),
    // each template within its own months and from/to when given. A template
    // whose formula cannot be read, or a cash-flow statement whose rows lack
    // their items or that is not the one in effect, is left out with why;
    // the number of templates stored.
    int RebuildStatementData(int mode, const QStringList& companies = {}, const QStringList& templates = {}, const QDate& from = {},
                             const QDate& to = {});
    // The stored statements of the companies and templates (empty: all) of
    // the months from/to (open ends: every month) removed, then stored again
    // as above; the number of templates stored.
    int DeleteStatementData(const QStringList& companies, const QStringList& templates, const QDate& from, const QDate& to);

protected:
    void DoSave(int mode) override;

private:
    void CloseMonth();
    void ReopenMonth();
    QString companyName(bool inUseOnly) const;
    bool checkTemplateFormulas(const QString& templateNo, const QString& templateName);
    bool checkCashFlowItems(const QString& templateNo, const QString& company, const QString& companyName, const QDate& from, const QDate& to);
    int m_done = 0;
};

} // namespace orvia::modules::ledger
