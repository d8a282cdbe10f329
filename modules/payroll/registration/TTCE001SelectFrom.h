#pragma once
// "收入模版选择窗": the income templates in use, each with its employees below,
// a tab per income kind of the templates listed. "查询" asks the conditions
// ("录入查询条件": business department with the departments below it, operator,
// days made) and lists the templates again; "确定" chooses the current template.

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace orvia {
class TADOConnection;
class TDateEdit;
}

namespace orvia::modules::payroll {

class TTCE001SelectFrom : public QDialog {
    Q_OBJECT
public:
    explicit TTCE001SelectFrom(TADOConnection& connection, QWidget* parent = nullptr);

    // Lists the templates in use under the conditions; false when there are none.
    bool Search();
    // "查询": the conditions asked (RunConditions answers them in place of the user when set), then the search.
    void Query();
    // "确定": the current template, or "请选择收入模板！" when none is listed.
    void Confirm();
    // The number of the template chosen (the current listed row); empty when none.
    QString Chosen() const;

    std::function<int(QDialog&)> RunConditions;

    QTableWidget *Templates = nullptr, *Rows = nullptr;
    QTabBar* TabIncomeKind = nullptr;
    QPushButton *btnQuery = nullptr, *btnOK = nullptr;
    // The conditions of "录入查询条件"; the first entry of each combo is "<全  部>".
    QDialog* Conditions = nullptr;
    QComboBox *QDept = nullptr, *OperationEmpNo = nullptr;
    TDateEdit *QRecDtFrom = nullptr, *QRecDtTo = nullptr;

private:
    void showTemplateDetail();
    void fillKindTabs();
    void applyKindTab();

    TADOConnection& connection_;
};

} // namespace orvia::modules::payroll
