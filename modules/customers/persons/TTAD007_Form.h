#pragma once
// "客户人员设置": the persons of external units. The list holds the persons
// of the units the operator reaches by his rights (104 on the person object:
// without it only the units linked to him), narrowed by unit type, a class
// tree of that type, the condition panel and the information values; in
// memory by a role tree and two quick-search edits. A person is entered in
// the pop-up dialog with its defaults, a question when another person has
// the name, and its information values; an operator without the modify right
// edits the persons he manages. Persons are marked in the check column to
// receive a short message or an e-mail, or to be linked to an employee.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/customers/common/TStaffRights.h"

#include <QUrl>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TDialogFilterColumn;
class TvqFoldingPanel;
class TvqBaseCustDialog;
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
class TvqRootForm;
}

namespace orvia::modules::customers {

class TClassCheckTree;
class TExteriorUnitDynamicControl;
class TSharedFoldingPanels;
class TSideColumn;
class TTAD007_MessageImportForm;
class TTAD007_RuleUnit;

class TTAD007_Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD007_Form(QWidget* parent = nullptr);
    ~TTAD007_Form() override;
    static TBillFormDescriptor Describe();

    // ---- the edit dialog
    TvqDBLookUpComboBox2 *CustNo = nullptr, *vqDBLookUpComboBox23 = nullptr, *PartNo = nullptr, *ManageManNo = nullptr;
    QPushButton *SBtnShowMessageNew = nullptr, *SBtnCloseMessageNew = nullptr;
    TExteriorUnitDynamicControl* EntryValues = nullptr;
    // The information panel of the dialog shown or hidden; the dialog widens by its width.
    void SBtnShowMessageNewClick();
    void SBtnCloseMessageNewClick();
    static constexpr int DialogWidth = 460, DialogHeight = 515;
    // The whole home telephone, shown while the pointer is over its edit or just below it (null before the first).
    QLabel* FamilyTelHint() const;
    // The departments the combo offers: those of the unit chosen.
    void vqDBLookUpComboBox23Enter();
    // The roles the combo offers: those without sub-roles.
    void PartNoEnter();
    // Opened by another form for a unit: "unit;department", or a unit alone; the list shows its
    // persons and new persons take them.
    void WMOpenForUnit(const QString& text) override;
    // The unit of the last person appended (continued entry starts from it).
    QString RememberedUnit() const { return m_lastUnit; }
    // The question when another person has the name; tests answer it (empty: shown modally).
    std::function<int(TvqBaseCustDialog&)> RunDuplicateDialog;
    // "客户人员信息类别设置": the categories' form, shown modally and freed; the information buttons follow.
    void ActSetMessageFieldExecute();
    std::function<void(TvqRootForm&)> RunSetupForm;
    // "导入": after the framework's import the person import window; the list is queried again on OK.
    void actImportExecute();
    std::function<int(TTAD007_MessageImportForm&)> RunImportForm;

    // ---- the list: scope, navigation, condition panel
    // "-1" all, "1" customers, "2" suppliers, "-2" other; empty before the first show.
    QString Scope() const { return m_scope; }
    void ActionAllExecute() { SetScope(QStringLiteral("-1")); }
    void ActionSplExecute() { SetScope(QStringLiteral("1")); }
    void ActionCustExecute() { SetScope(QStringLiteral("2")); }
    void ActionOtherExecute() { SetScope(QStringLiteral("-2")); }
    void SetScope(const QString& scope);
    TvqLookUpComboBox2 *DeptNo = nullptr, *EmpNo = nullptr;
    QLineEdit *CustNm = nullptr, *Name = nullptr;
    // The class tree of the scope (customers or suppliers; none otherwise) with its check boxes, and the role tree.
    TClassCheckTree* ClassTree() const { return m_classTree; }
    QTreeWidget* PartTreeView = nullptr;
    // The two trees fold in one column and share its height; without a class tree both are folded and disabled.
    TvqFoldingPanel *TreeViewPanel = nullptr, *vqFoldingPanel1 = nullptr;
    // F12 on the department box: the rights read again and the boxes filtered by them.
    void DeptNoKeyDown();
    // "刷新" also reads the role tree again, keeping the chosen role.
    void ActRefreshExecute();
    // The related persons of the staff (made at the first show of the list, never shown).
    QWidget* TAD012Panel = nullptr;
    // A click on a node's check box: checked nodes narrow the list; none checked empties it.
    void TreeViewClick();
    void PartTreeViewClick();
    TSideColumn* SideColumn() const { return m_side; }
    // The condition panel.
    QLineEdit *CustNmEdit = nullptr, *CustCodeEdit = nullptr, *CutManNmEdit = nullptr;
    QComboBox *GCustNo = nullptr, *GCutManDuty = nullptr, *GFamilyTELNo = nullptr, *GMobileNo = nullptr, *GCustManPartNo = nullptr,
              *GOfficeTELNo = nullptr, *GElectMailBox = nullptr, *GBirthDt = nullptr, *QStopUseState = nullptr;
    TvqLookUpComboBox2* DCustType = nullptr;
    QPushButton *SBtnShowMessage = nullptr, *SBtnCloseMessage = nullptr;
    TExteriorUnitDynamicControl* QueryValues = nullptr;
    void SBtnShowMessageClick();
    void SBtnCloseMessageClick();
    // The list again under the current conditions.
    void RunQuery();
    const TStaffRights& ListRights() const { return m_listRights; }

    // "字段": the column dialog with the presets "通讯信息" (name, unit, department, telephones, e-mail) and
    // "通信信息" (name, unit, department, post code); a ticked preset shows exactly its columns. The check
    // column stays first. RunColumnDialog runs the dialog (tests answer it); empty: shown modally.
    void actViewColExecute();
    std::function<int(TDialogFilterColumn&)> RunColumnDialog;

    // ---- marks, messaging, assignment
    enum WorkModes { AssignMode = 2, NormalMode = 3, EmailMode = 4, SmsMode = 5 };
    int WorkMode() const { return m_mode; }
    QStringList MarkedPersons() const;
    // "全  选" / "全不选".
    void ActionClickExecute();
    void actSendNoteStartExecute();
    void actSendEmailStartExecute();
    void ActionOKExecute();
    void ActionCancelExecute();
    // "name:number@mobile" of the marked persons whose mobile is a number, joined with ",".
    QString GetSmsReceivers();
    // "mailto:" + the marked persons' addresses holding "@", joined with ";", + "?"; empty without any.
    QString MailtoText();
    // Opens the mail link (tests catch it); empty: the desktop's handler.
    std::function<void(const QUrl&)> OpenUrl;
    // Hands the receivers over (tests catch it); empty: the outside message
    // window of the messages module (the routine "OutsideSms.Send").
    std::function<void(const QString& receivers)> SendShortMessage;
    // "分  配": the persons of the conditions not yet linked to the employee of "分配给:"; the marked ones are linked on OK.
    // "取消分配": the persons linked to him, all marked; the unmarked ones are unlinked on OK. One transaction each.
    void ActionDistrExecute();
    void ActionCancelDistrExecute();
    bool Unassigning() const { return m_unassigning; }
    TvqLookUpComboBox2* EmpDistr = nullptr;
    QPushButton *BitBtnOK = nullptr, *BitBtnCancel = nullptr, *BitBtn6 = nullptr;
    // "连续分配": after 确定 the target's list is shown again for the next persons; else the list returns.
    QCheckBox* CheckBoxMulInput = nullptr;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("CustManNo"); }
    QString GetViewName() override { return QStringLiteral("VAD007"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAD007")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void InputDialogPrepared() override;
    TSqlCondition GetQueryCondition() const override;
    void ApplyResultFilter() override;
    bool NeedResultMark() const override { return true; }
    void DoAppend() override;
    void DoEdit() override;
    void DoPost() override;
    void DoCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeEditPanel();
    // A value typed into the edited person.
    void type(const QString& field, const Variant& value);
    void makeConditionPanel();
    void makeNavigation();
    void makeActions();
    void limitUnitsByScope();
    void loadEntryValues(const QString& person, bool keep);
    void setDialogWidth();
    // The information panel at the right edge of the edits' panel, the edits left of it.
    void placeEntryValues();
    bool categoriesInUse() const;
    void applyInformationButtons();
    void buildClassTree();
    void fillRoleTree();
    void appendStaffCondition(TSqlCondition& c) const;
    bool passesFilters(TDataSet& row) const;
    void refreshEditAction();
    void setWorkMode(int mode);
    void resetMarks();
    void deptChanged();
    bool applyAssignment();
    void enterAssignment(bool unassigning);
    void leaveAssignment();
    void readStaffRights();
    // The rights the navigation's boxes follow now: the assignment's while assigning, else the list's.
    const TStaffRights& modeRights() const;
    // The department and employee boxes filtered by `rights`; a choice outside them is cleared.
    void applyStaffFilters(const TStaffRights& rights);
    // The operator himself in the employee box, when the box offers him.
    void chooseMe();
    // Every listed person with whether he is marked, the list's current row kept.
    void forEachListedPerson(const std::function<void(const QString& person, bool marked)>& visit);
    void assignList(bool unassigning);
    TTAD007_RuleUnit* rule() const;

    TStaffRights m_listRights, m_assignRights;
    QString m_scope;
    QString m_typeCondition = QStringLiteral(" and (1=1)");
    QString m_lastUnit, m_givenUnit, m_givenDept;
    bool m_opened = false, m_firstShown = false, m_editRight = true, m_filterHooked = false;
    bool m_classFilterEmpty = false, m_unassigning = false;
    int m_mode = NormalMode;
    QString m_assignTarget;
    TClassCheckTree* m_classTree = nullptr;
    TSharedFoldingPanels* m_folding = nullptr;
    QLabel* m_empLabel = nullptr;
    QObject* m_telHint = nullptr;
    int m_editsRight = 0;
    TSideColumn* m_side = nullptr;
    QStringList m_columnPreset;
};

} // namespace orvia::modules::customers
