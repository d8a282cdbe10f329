#pragma once
// How the fields of a service demand being entered go together: the
// customer's departments and persons are offered only with a customer (and
// cleared without one), the person's telephone is shown beside him, the
// submitter brings his department and a department narrows the submitters;
// and the summary box shows the description and every equipment row's fault.

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace orvia {
class TAction;
class TvqDialog;
class TDataSet;
class TField;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005Form;

class TServiceDemandEntry {
public:
    explicit TServiceDemandEntry(TTDF005Form& form);

    QLineEdit* Phone = nullptr;    // "联系电话:", not a column
    QTextEdit* Summary = nullptr;  // read only
    // "服务描述" while a record is entered: the description in a dialog of its own, begun from the
    // service description's template when the record has none.
    TAction* ActDescribe = nullptr;
    void Describe();
    // Shows the dialog with its memo and gives its result (a test seam; modal by default).
    std::function<int(TvqDialog&, QPlainTextEdit&)> RunDescription;

    // The summary's text: "需求描述：" with the description, then "设备故障描述：" with a line per row with a fault.
    static QString SummaryText(const QString& description, TDataSet& equipment);
    void RebuildSummary();
    // The lookups and the phone for the customer and person the record names.
    void FollowCustomer(bool clearChoices);
    void ShowPhone();

private:
    void attachTo(TDataSet& master);
    TTDF005Form& m_form;
};

} // namespace orvia::modules::projects
