#pragma once
// "利润调拨单": an amount settled inside the group from a transfer-out party
// to a transfer-in party (company, department, employee), each booking it as
// expense (费用, 1) or profit (利润, 2), under an internal settlement kind. The
// transfer-in side sees the amount, negated when both book it alike.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QHash>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TRadioGroup;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB017Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB017Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The query panel.
    QLineEdit *QBlNo = nullptr, *QSquareSum = nullptr, *QSquareSum2 = nullptr;
    TDateEdit *QDtFrom = nullptr, *QDtTo = nullptr, *QRecDtFrom = nullptr, *QRecDtTo = nullptr;
    TvqLookUpComboBox2 *QSquareKind = nullptr, *QComNo = nullptr, *QDeptNo = nullptr, *QEmpNo = nullptr, *QRecManNo = nullptr;
    // "全部" first: approval (已审批, 未审批) and the transfer-out side's booking (费用, 利润).
    TRadioGroup *QSPRGroup = nullptr, *QSquareType = nullptr;
    TSqlCondition GetQueryCondition() const override;
    // After a column of the list was dragged: a party's column, or one put
    // between two columns of one party, goes back.
    void keepPartyColumns(int from, int to);
    // The current row in the input dialog, at the dialog's sizes for the form's state.
    void ShowInputDialog() override;
    // Shown on its own (not inside the main window): the record panel alone, no list, query or title.
    bool ShownOnItsOwn() const { return m_onItsOwn; }
    void SetFormState(uint8_t state) override;
    // The query panel's controls as the values of the object's saved-query conditions.
    void RegisterQueryConditions() override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetFooterCountField() const override { return QStringLiteral("BlNo"); }
    bool NeedResultMark() const override { return true; }
    bool HasResultFooter() const override { return true; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void SetPope() override;
    // The dialog's size when shown modally, and when shown non-modally: its own while a bill is
    // entered, else the modal one.
    QPoint GetInputDialogSize() const override { return {530, 350}; }
    QPoint GetInputDialogPos() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeQueryPanel();
    // The employee's company: that of his latest company record, none without one.
    void employeeChosen(const char* employee, const char* company);
    void departmentChosen(const char* employee, const char* company);
    bool entering() const;
    // The closing of the account set and the operator's data range, asked for the shown bill.
    bool openToChange(TDataSet& bill);

    void showOnItsOwn();

    bool m_onItsOwn = false;
    std::vector<Event<TField&>::Connection> m_links;
    QHash<QObject*, QWidget*> m_enterTargets;
};

} // namespace orvia::modules::sales
