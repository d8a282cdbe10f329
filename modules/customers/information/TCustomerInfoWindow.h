#pragma once
// "客户信息管理": the records of the customer under the cursor of the master's
// list, a page each (addresses, departments, persons, related employees,
// information values), every page an embedded form of its table filtered to
// that customer. The window follows the list; one tool bar works the current
// page's form. On a customer the operator manages, the pages' append and
// edit are offered even where his rights hide them elsewhere.

#include <QDialog>
#include <functional>
#include <map>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orvia {
class TAction;
class TvqBaseCustomizeTableForm;
}

namespace orvia::modules::customers {

class TExteriorUnitDynamicControl;
class TTAF071Form;

class TCustomerInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit TCustomerInfoWindow(TTAF071Form& host);
    ~TCustomerInfoWindow() override;

    enum Page { Basic, Addresses, Departments, Persons, Related, Values };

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

    TTAF071Form& m_host;
    QString m_unit;
    std::map<int, TvqBaseCustomizeTableForm*> m_forms;
    std::map<int, Remembered> m_remembered;
    TExteriorUnitDynamicControl* m_values = nullptr;
};

} // namespace orvia::modules::customers
