#pragma once
// How the fields of a service demand being entered go together: the
// customer's departments and persons are offered only with a customer (and
// cleared without one), the person's telephone is shown beside him, the
// submitter brings his department and a department narrows the submitters;
// and the summary box shows the description and every equipment row's fault.
// The dialog's caption and number label follow the kind being entered; when
// the service began and ended, and who registered it, show only on "√".

#include <QString>

#include <functional>
#include <vector>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QTimeEdit;
class QWidget;
class QToolButton;

namespace orvia {
class DateTime;
class TAction;
class TPickDialog;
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

    // "服务描述:" (hint "格式"): the template appended to the description, or the description when
    // there is none. "设置格式" is on its menu.
    TAction* ActAppendTemplate = nullptr;
    void AppendTemplate();

    // "设备故障描述" while a service demand is entered: its equipment rows beside the current row's fault
    // description. A record without rows first has its units chosen, and without a customer first its
    // customer (among those with ledger equipment; while appending, with a unit no open demand holds).
    TAction* ActFaults = nullptr;
    void DescribeFaults();
    std::function<int(TvqDialog&, QPlainTextEdit&)> RunFaultsDialog;
    std::function<int(TPickDialog&)> RunCustomerPicker;

    // "..." beside the submitter: the employees with their departments, without "新增"; the one chosen
    // becomes the submitter.
    QToolButton* PickSubmitter = nullptr;
    void ChooseSubmitter();
    std::function<int(TPickDialog&)> RunSubmitterDialog;

    // "√" shows the rows of the service's start and end and its registration, "x" hides them again.
    QToolButton *ShowMore = nullptr, *HideMore = nullptr;
    void ShowMiddleRows(bool shown);
    bool MiddleRowsShown() const { return m_middleShown; }
    // The time of day beside each of the record's days (submitted, expected, started, ended), kept in
    // a column of its own. A picker at 00:00:00 shows blank: no time.
    struct TimePicker {
        const char* day;
        const char* time;
        QTimeEdit* edit;
    };
    std::vector<TimePicker> TimePickers;
    QTimeEdit* TimePickerOf(const QString& timeField) const;
    // The pickers from the record's columns.
    void LoadTimes();
    // All cleared; the submission's takes the moment given. A picker changed writes its column.
    void ClearTimes(const DateTime& submitted);

    // The caption and number label of the kind being entered (or listed).
    void ApplyLayout(bool installation);

    // The summary's text: "需求描述：" with the description, then "设备故障描述：" with a line per row with a fault.
    static QString SummaryText(const QString& description, TDataSet& equipment);
    void RebuildSummary();
    // The lookups and the phone for the customer and person the record names.
    void FollowCustomer(bool clearChoices);
    void ShowPhone();

private:
    void attachTo(TDataSet& master);
    // The control's row holds it and what is added beside it.
    QHBoxLayout* besideControl(QFormLayout& layout, QWidget* control);
    void addSubmitterButton(QFormLayout& layout);
    void addTimePickers(QFormLayout& layout);
    void addMiddleToggles(QFormLayout& layout);
    QString templateText() const;
    // The customer picked for a record that has none; false when none was picked.
    bool pickCustomer(bool& hasFreeUnits);
    TTDF005Form& m_form;
    bool m_middleShown = true;
    bool m_loadingTimes = false;
};

} // namespace orvia::modules::projects
