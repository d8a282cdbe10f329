#pragma once
// The month end of one business area for one company: which month closes
// next and which one reopens; the server ("CloseMonth;1", "ReopenMonth;1")
// checks the order, the open bills, the general ledger and the operator's
// rights and months, and marks the month in one transaction.

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::ledger {

// One area's closing: the procedures' area name, its TCC004 columns and its start date in TAF022.
struct ClosingArea {
    QString area; // "business", "fund", "expense"
    QString caption; // "业务", "资金", "费用"
    QString column; // "Operation" for OperationCheckoutState, OperationCheckoutDt, OperationCheckoutEmpNo
    QString startColumn; // "StartAccountDt"; empty for an area of the whole account set
};

class TTCC004InputRule {
public:
    TTCC004InputRule(TADOConnection& connection, ClosingArea area) : m_connection(connection), m_area(std::move(area)) {}

    const ClosingArea& Area() const { return m_area; }
    // The month after the company's last closed one, else its start month (year × 100 + month); 0 when it has neither.
    int MonthToClose(const QString& company) const;
    // The company's last closed month; 0 when none is closed.
    int LatestClosedMonth(const QString& company) const;
    // Closes or reopens the month; the server's refusal is raised.
    void Close(const QString& company, int ym) const;
    void Reopen(const QString& company, int ym) const;

private:
    void call(const char* procedure, const QString& company, int ym) const;
    TADOConnection& m_connection;
    ClosingArea m_area;
};

} // namespace orvia::modules::ledger
