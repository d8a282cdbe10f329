#pragma once
// "员工设置": the employees. The list shows each employee with his current
// company and department (and, with function 79, a column per communication
// kind), the super user's own employee never; the department tree at its
// left narrows it to a department and everything below it. An employee is
// entered with his company and department and saved through the employee
// rule, which writes his records in the same save.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/ClientDataSet.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QTabWidget;
class QSplitter;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TMutilNaviTreeView;
class TvqBaseCustDialog;
class TvqFoldingPanel;
}

namespace orvia::modules::organisation {

class TTAF074Rule;

class TTAF074_ERPForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
    // Read by the staff combos that opened the form to add an employee.
    Q_PROPERTY(QString CurrentDeptNo READ GetCurrentDeptNo)
public:
    Q_INVOKABLE explicit TTAF074_ERPForm(QWidget* parent = nullptr);
    // With the job number and identity number written (the HR and simplified editions).
    static TBillFormDescriptor Describe(bool withJobNumber = false);

    // The list statement: VAF074 with the communication columns and the personal memo (the HR
    // edition: the plain name, all six personal columns and, with function 80, the newest
    // level, title and duty).
    QString BuildEmployeeListSql() const;
    // The department of the tree whose subtree the list shows ("-1" all, "-2" none assigned).
    void SelectDept(const QString& deptNo);
    // The company of the tree whose employees the list shows ("-1" all).
    void SelectCom(const QString& comNo);
    QString GetCurrentDeptNo() const;
    // "公司变动" / "部门变动": the change records of the current employee, modal.
    void ChangeCompany();
    void ChangeDept();
    // "查看员工档案" / "员工档案设置": the personal archive of the current employee, modal.
    void ShowArchive();
    // "通讯信息设置": the address book of the current employee, modal.
    void ShowAddressBook();
    // The numbers of the employees whose rows are checked.
    QStringList GetCheckedEmpNos() const;
    // "员工分类": the classes of the checked employees, in the class window.
    void ManageClasses();
    // "修改密码": the password of the current employee's operator; he is offered to become one when he is not.
    void EditPassword();
    // Runs the windows the form opens modally (tests look at them); empty: shown modally.
    std::function<void(TForm&)> RunDialog;
    // Through the rule, so that his records close or reopen with him.
    void SetStartUse() override;
    void SetStopUse() override;
    void SetFormState(uint8_t state) override;

    // "通讯信息" of the entry (and of "修改员工通讯信息"): the employee's name over his
    // records, a row a communication kind (the home telephone in the HR edition only).
    QTabWidget* PageControl1 = nullptr;
    QWidget* PanelEmpMes = nullptr;
    QLabel* AppEmpNo = nullptr;
    TDBGrid* GridAppend = nullptr;
    TClientDataSet DataSetAppend;
    // The panel on its tab, the rows of the employee entered (none for a new one).
    void PrepareMessageTab();
    void LoadMessageValues(const QString& empNo);
    // Writes the rows as the employee's records, under the operator's address-book right
    // (the server checks it); false, and the reason shown, when refused.
    bool SaveMessageValues(const QString& empNo);
    // Whether the operator may keep communication records (read once).
    bool CanEditMessages();
    // "修改员工通讯信息": the current employee's records in a window of their own.
    void ShowMessageEntryDialog();

    // The navigation left of the list: the company tree above the department tree,
    // the open panels parted by a splitter the user drags.
    QWidget* PanelNagavition = nullptr;
    QSplitter* SplitterNavigation = nullptr;
    TvqFoldingPanel* TopFold = nullptr;
    TvqFoldingPanel* MidFold = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QTreeWidget* TreeView = nullptr;
    // "员工分类导航" below the department tree (the HR edition shows it): the checked
    // classes, with everything below them, narrow the list; "未分类" the employees in none.
    TvqFoldingPanel* BotFold = nullptr;
    TMutilNaviTreeView* TvEmpcls = nullptr;
    // The query window's edits: number, name and mnemonic code, and the job number of the HR edition.
    QLineEdit* wwDBEdit5 = nullptr;
    QLineEdit* wwDBEdit6 = nullptr;
    QLineEdit* wwDBEdit7 = nullptr;
    QLineEdit* wwDBEdit8 = nullptr;
    // The column groups' boxes above the list (the HR edition shows them): a box shows or
    // hides every column titled "<group>|...", and the grid's arrangement is kept for the operator.
    QWidget* PanTop = nullptr;
    QCheckBox* CheckBoxYG = nullptr;
    QCheckBox* CheckBoxFZ = nullptr;
    QCheckBox* CheckBoxTX = nullptr;
    void ToggleColumnGroup(QCheckBox* box);
    // Each box as its group's columns stand.
    void SyncGroupCheckBoxes();
    // "员工:": narrows the loaded list to the rows whose name or mnemonic code holds the text.
    QLineEdit* FQNm = nullptr;
    // The number, read-only; not shown while the employee is entered.
    QLineEdit* wwDBEdit1 = nullptr;
    QComboBox* ComBox = nullptr;
    QComboBox* DeptBox = nullptr;
    QComboBox* PostBox = nullptr; // the HR edition only
    // The personal memo of the employee (the full editions): filled by the
    // form's state, written inside the employee's save.
    class TTDB054ExForm* PersonalPanel = nullptr;
    void ShowPersonalMemo();
    // The HR edition's photo, stored with the employee's save (an empty picture clears it).
    void SetPhoto(const QImage& photo);
    // Whether to make the new employee an operator; asked of the super user alone (tests answer it).
    std::function<bool(QString& password)> runPasswordDialog;

protected:
    // The HR edition: job number, identity card, post and photo besides. The
    // simplified edition: job number besides, a query panel of its own, no
    // "未分配" node, and its records neither closed nor reopened with him.
    enum class Edition { Erp, Hr, Simplified };
    TTAF074_ERPForm(Edition edition, QWidget* parent);
    Edition GetEdition() const { return m_edition; }
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF074"); }
    QStringList GetRefreshCodes() const override
    {
        return {QStringLiteral("TAF074"), QStringLiteral("TAF074_All"), QStringLiteral("TAF074_1_QUERY"),
                QStringLiteral("TAF074_2_QUERY")};
    }
    TSqlCondition GetQueryCondition() const override;
    // Numbers sort by the row's identity: employee numbers need not be digits.
    QString GetOrderFieldName() const override { return QStringLiteral("ID"); }
    QString GetStopUseConfirmText() const override { return GetPhrase(2106); }
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void AfterBillSaved() override;
    void DoEdit() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    // The use view's filter, and the quick filter's text besides.
    void ApplyResultFilter() override;
    void ResultSorted() override { renumberRows(); }
    // The employees a class setting or a batch change is for are checked in the list.
    bool NeedResultMark() const override { return true; }
    // The department tree read again.
    void RefreshDeptTree() { fillTree(); }

private:
    TTAF074Rule* rule() const;
    void fillTree();
    void fillComTree();
    // Makes the employee an operator with the password the operator types; false when not made.
    bool createOperator(const QString& empNo);
    // A code table the entry chooses from, modal; the entry's choices are read again afterwards.
    void showCodeTable(const QMetaObject& form, const QString& code, QSize size);
    // 1, 2, 3 ... into ID2 in the order shown.
    void renumberRows();
    void quickFilterChanged();
    void fillChoices();
    void loadCurrentPlace(const QString& empNo);
    void openChangeForm(const QMetaObject& form);
    void setInUse(bool inUse);
    void labelMessageColumns();
    // The columns of one group (their titles "<caption>|...").
    QList<int> groupColumns(const QString& caption) const;
    QString m_dept = QStringLiteral("-1");
    QString m_com = QStringLiteral("-1");
    bool m_commColumns = false;
    bool m_archiveColumns = false;
    Edition m_edition = Edition::Erp;
    bool m_hr = false;
    // The operator's handles on the address book (read once).
    QStringList addressBookHandles();
    std::optional<QStringList> m_addressBookHandles;
    // The employee whose records the communication rows hold.
    QString m_messageEmpNo;
    // One handler for the folding panels: the expanded share the height, a fold of the
    // last open one opens the next.
    void arrangeFolds(TvqFoldingPanel* folded);
    // The open panels' heights: the upper ones a third each, the lowest the rest.
    void shareNavigationHeight();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool m_arranging = false;
    // Set once the user drags the splitter: a resize then keeps the proportions he chose.
    bool m_navigationDragged = false;
    QWidget* m_navigationFiller = nullptr;
};

} // namespace orvia::modules::organisation
