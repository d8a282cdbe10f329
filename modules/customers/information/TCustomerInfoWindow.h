#pragma once
// "客户信息管理": the records of the customer under the cursor of the master's
// list, a page each (basic information, addresses, departments, persons,
// related employees, work records, information values), every page an
// embedded form of its table filtered to that customer. The work records are
// the form some module registers as "TDF006Form"; without one the page is
// not offered. The window follows the list; one tool bar works the current
// page's form. On a customer the operator manages, the pages' append and
// edit are offered even where his rights hide them elsewhere.

#include <QDialog>
#include <functional>
#include <map>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orvia {
class TAction;
class TDateEdit;
class TSqlCondition;
class TvqBaseCustomizeTableForm;
class TvqFoldingPanel;
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

class TExteriorUnitDynamicControl;
class TTAF071_MessageForm;
class TTAF071Form;

class TCustomerInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit TCustomerInfoWindow(TTAF071Form& host);
    ~TCustomerInfoWindow() override;

    enum Page { Basic, Addresses, Departments, Persons, Related, Work, Values };

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* UnitName = nullptr;
    QLineEdit* CAUnitNmExand = nullptr;
    QPushButton *TBtnAppend = nullptr, *TBtnDelete = nullptr, *TBtnEdit = nullptr, *TBtnOk = nullptr, *TBtnCancel = nullptr;
    // "隐藏列": the column chooser of the current page's list.
    QPushButton* ToolButton11 = nullptr;

    // Shows the window on the current page for the current customer.
    void Open();
    // After the list moved: the current page follows (only while shown).
    void FollowList();
    void SetNameFilter(const QString& text);
    // The embedded form of a page (made on first use); null for the values page.
    TvqBaseCustomizeTableForm* PageForm(int page);
    QString CurrentUnit() const { return m_unit; }

    // "设置关联人": relates the employee to the customer ("设置成功" after it,
    // also when he was related already). The employee is chosen through
    // ChooseEmployee (tests answer it); empty: the choice dialog.
    void ActSetEmpExecute();
    // Takes the related employee of the page's current row off the customer after a question.
    void ActDelEmpExecute();
    std::function<QString()> ChooseEmployee;

    // The values page is offered exactly when information fields are defined.
    void ApplyInformationFields(bool withFields);
    // Append and edit of the pages' forms by the manager rule.
    void RefreshChildFormActions();

    // The work record under the cursor: its day, start and end time ("Dt StartTime～EndTime"); empty without one.
    QString GetWorkRecordHint();
    // The work records' condition panel (kept out of sight, as the page lists the customer's records itself):
    // work kind, employee, days and a text of the description, always for the current customer.
    QWidget* Panel8 = nullptr;
    TvqLookUpComboBox2 *OperationSwitch = nullptr, *OperationMan = nullptr;
    TDateEdit *DtFrom = nullptr, *DtTo = nullptr;
    QLineEdit* SwitchDescr = nullptr;
    // The side area, kept out of sight with its toggle: a folding panel per kind of record (persons,
    // departments, basic information, business events, addresses); opening one shows the customer's rows
    // in a form of its own, the panel as high as its rows (" (无关联信息)" after the title when none).
    enum Side { SidePersons, SideDepartments, SideBasic, SideEvents, SideAddresses };
    QWidget* ScrollBoxCondi = nullptr;
    QToolButton* SpeedButtonToll = nullptr;
    TvqFoldingPanel* SidePanel(int side) const { return m_side[side].panel; }
    TvqBaseCustomizeTableForm* SideForm(int side) const { return m_side[side].form; }
    // "查询": the work records again under the panel's condition.
    void QueryWorkRecords();
    TSqlCondition WorkRecordCondition();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Remembered {
        bool append = false, edit = false;
        int appendTag = 0, editTag = 0;
    };
    void ensurePage(int page);
    void showPage(int page);
    void bindToolButtons();
    void run(const char* action);
    QString chooseEmployeeDialog();
    void makeWorkPanel();
    void makeSideArea();
    void sideExpanded(int side);
    struct SideEntry {
        TvqFoldingPanel* panel = nullptr;
        TvqBaseCustomizeTableForm* form = nullptr;
        QString caption;
    };
    SideEntry m_side[5];

    TTAF071Form& m_host;
    QString m_unit;
    std::map<int, TvqBaseCustomizeTableForm*> m_forms;
    std::map<int, Remembered> m_remembered;
    TTAF071_MessageForm* m_values = nullptr;
};

} // namespace orvia::modules::customers
