#pragma once
// The query panel the requisitions, finished-goods requests and plans share:
// company, number alone with the kind, request (or plan) days or making days
// by a radio choice, department tree with its subtree, the employee among the
// ticked departments' staff, business type of the kind, a state of the bill
// and the approval state, memo of the bill or of one of its lines, maker and
// product of a line; and the same two states above the list, which narrow it
// without a new query and take the panel's choices after each query.

#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Event.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDataSet;
class TDBGrid;
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::purchasing {

struct TBillQueryPanelLayout {
    QString kind;
    // "请购单号:" and the name of its edit.
    QString numberCaption, numberName;
    QString dayCaption, dayFromName, dayToName;
    QString deptCaption;
    QString staffCaption, staffName;
    QString typeCaption, typeName, typeCode;
    // The bill's own state: its caption, the names of the panel's and the list's choice, its field and
    // items after "全部" (item i stands for the value i − 1).
    QString stateCaption, stateName, listStateName, stateField;
    QStringList stateItems;
    // The lines whose memo and product the conditions read; without memo lines the memo is the bill's alone.
    QString memoLines, productLines;
    // The employee's and the making day's fields of the bill.
    QString staffField = QStringLiteral("OperationEmpNo");
    QString madeField = QStringLiteral("RecDt");
    QString madeFromName = QStringLiteral("FQRecDtFrom"), madeToName = QStringLiteral("FQRecDtTo");
    QString memoName = QStringLiteral("QMemo");
    // The approval states of the panel (the list's read "已审批", "未审批").
    QStringList examineItems{QStringLiteral("已审批"), QStringLiteral("未审批")};
    // A bill's own rows, added after the product (their terms come with moreTerms).
    std::function<void(QFormLayout&)> moreRows;
    // The terms of those rows, before the states.
    std::function<void(TSqlCondition&)> moreTerms;
};

class TBillQueryPanel : public QObject {
    Q_OBJECT
public:
    // Built on the form's query panel, its list states above the list grid; `refreshList` narrows the list anew.
    TBillQueryPanel(TvqQueryInputForm& form, QWidget& queryPanel, TDBGrid* listGrid, std::function<void()> refreshList,
                    TBillQueryPanelLayout layout);
    ~TBillQueryPanel() override;

    QLineEdit* Number() const { return m_number; }
    QLineEdit* Memo() const { return m_memo; }
    QRadioButton* ByBillDay() const { return m_byBillDay; }
    QRadioButton* ByMakingDay() const { return m_byMaking; }
    TDateEdit* DateFrom() const { return m_from; }
    TDateEdit* DateTo() const { return m_to; }
    TDateEdit* MadeFrom() const { return m_madeFrom; }
    TDateEdit* MadeTo() const { return m_madeTo; }
    TvqLookUpComboBox2* Company() const { return m_company; }
    TSigleNaviTreeView* Departments() const { return m_departments; }
    TvqLookUpComboBox2* Staff() const { return m_staff; }
    TvqLookUpComboBox2* OperationType() const { return m_type; }
    TvqLookUpComboBox2* Maker() const { return m_maker; }
    TvqLookUpComboBox2* Product() const { return m_product; }
    QComboBox* State() const { return m_state; }
    QComboBox* ExamineState() const { return m_examine; }
    QComboBox* ListState() const { return m_listState; }
    QComboBox* ListExamineState() const { return m_listExamine; }
    // The panel's rows, for the form's own additions.
    QFormLayout* Rows() const { return m_rows; }

    // The condition of the panel (a typed number alone with the kind); the list's states take the panel's.
    TSqlCondition Condition() const;
    // On showing the form: the list's narrowing by its two states, the department tree filled, and the
    // approval states shown only where the kind is checked or audited (hidden, their choice still counts).
    void Show();

private:
    TvqQueryInputForm& m_form;
    TBillQueryPanelLayout m_layout;
    std::function<void()> m_refreshList;
    Event<TDataSet&, bool&>::Connection m_listFilter;
    QLineEdit *m_number = nullptr, *m_memo = nullptr;
    QRadioButton *m_byBillDay = nullptr, *m_byMaking = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr, *m_madeFrom = nullptr, *m_madeTo = nullptr;
    TvqLookUpComboBox2 *m_company = nullptr, *m_staff = nullptr, *m_type = nullptr, *m_maker = nullptr, *m_product = nullptr;
    TSigleNaviTreeView* m_departments = nullptr;
    QComboBox *m_state = nullptr, *m_examine = nullptr, *m_listState = nullptr, *m_listExamine = nullptr;
    QLabel *m_examineLabel = nullptr, *m_listExamineLabel = nullptr;
    QFormLayout* m_rows = nullptr;
};

} // namespace orvia::modules::purchasing
