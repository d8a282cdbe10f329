#pragma once
// The bills of other modules made for a service demand: goods lent out and
// returned, requisitioned, sold or charged as service income, and expenses
// claimed, each carrying the demand's number. An action per kind opens the
// list of the listed record's bills of that kind, for an operator who may
// open the kind; a kind not in use shows no action.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvia {
class TAction;
class TADOConnection;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005Form;

class TServiceDemandBills {
public:
    explicit TServiceDemandBills(TTDF005Form& form);

    struct Kind {
        const char* action;
        const char* caption;
        const char* kind;
    };
    static const std::vector<Kind>& Kinds();
    // "内借", "内借还入", "领用", "销售", "服务收入", "报销", in this order.
    std::vector<TAction*> Actions;

    // Each action shown when its kind is in use (read again at each call).
    void ShowKindsInUse();
    // Enabled while the list has rows.
    void RefreshActions();
    // The distinct numbers of the bills of the kind that carry the record's number, comma-joined.
    static QString BillNumbers(TADOConnection& connection, const QString& kind, const QString& projNo);
    // The listed record's bills of the kind in their list window, after the operator's right on it.
    void Open(const QString& kind);
    // Shows the list window of the kind (a test seam; the modal list window by default).
    std::function<void(const QString& kind, const QString& billNos, const QString& projNo)> RunBillList;

private:
    TTDF005Form& m_form;
};

} // namespace orvia::modules::projects
