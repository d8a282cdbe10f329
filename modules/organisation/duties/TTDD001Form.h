#pragma once
// "职责管理单": the tasks issued against duties. The duty tree at the left
// (classes and duties; in "查看负责人" only the chosen person's duties)
// narrows the list, which shows the tasks the person issued ("查看提交人")
// or is in charge of, issued between two days. A new task takes the chosen
// duty, whose holder is its person in charge; "完结" finishes an open task
// with a note, through its save.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QButtonGroup;
class QDateEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace orvia {
class TvqLookUpComboBox2;
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::organisation {

class TSendMessDialog;

class TTDD001Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDD001Form(QWidget* parent = nullptr);
    // The tasks against duties: the task table, its list with names, its lookups.
    static TBillFormDescriptor Describe();

    // "refer": tasks the person issued; "duty": tasks of his duties.
    void SetMode(const QString& mode);
    QString Mode() const { return m_mode; }
    void SetPerson(const QString& empNo);
    // A node of the duty tree: "-1" all, a class number, "0" + a duty number.
    bool SelectNode(const QString& nodeNo);
    // Finishes the current task with the note the dialog gives; false when
    // it is not finished.
    bool FinishTask();
    // Edit, delete and finish only for the task's issuer or registrant while it is open.
    void RefreshActionStates() override;
    // The finish dialog (tests answer it): true with the note to store.
    std::function<bool(QString& note)> RunFinishDialog;
    // "发送信息": the current open task's text to the holder of its duty;
    // true when the message was stored for him.
    bool SendMessage();
    // Runs the message dialog (tests answer it); empty: modal. True for OK.
    std::function<bool(TSendMessDialog&)> RunSendDialog;

    // The duty's description and holder in the memo under the tree; the
    // holder's EmpNo, EmpNm, DeptNo and ComNo (empty without a holder).
    QStringList FillDutyHolderMemo(const QString& dutyNo);
    // The data range a save is checked against: the holder's company, department and himself.
    void SetHolderCheckParams(TRule& rule);
    // The departments of operation 202 on the form's object as a filter of the person lookups; empty: unrestricted.
    QString DepartmentFilter();
    void ApplyDepartmentFilter();
    QPlainTextEdit* EmpNoInfoMemo = nullptr;

    // Set before the sheet shows: the tasks of this duty by every issuer.
    QString InitialDuty;

    QTreeWidget* TreeView = nullptr;
    QButtonGroup* ModeGroup = nullptr;
    TvqLookUpComboBox2* ManNo = nullptr;
    QDateEdit* DateTimeFrom = nullptr;
    QDateEdit* DateTimeTo = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VDF003"); }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    void fillTree();
    QString holderOf(const QString& dutyNo) const;
    QString operatorEmp() const;
    QString m_mode = QStringLiteral("refer");
    QString m_node = QStringLiteral("-1");
    QString m_person;
    QStringList m_holder; // EmpNo, EmpNm, DeptNo, ComNo of the chosen duty's holder
    TvqDBLookUpComboBox2* m_issuer = nullptr;
    TSendMessDialog* m_sendDialog = nullptr;
};

} // namespace orvia::modules::organisation
