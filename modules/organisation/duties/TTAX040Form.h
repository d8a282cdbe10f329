#pragma once
// "职责编码表": the duties, each with its class, scope, working standard and
// holder. The class tree at the left narrows the list to a class and
// everything below it; "分配" opens the assignment of duties to an employee,
// "职责类别编码设置" the duty classes; a duty moves to another class through
// its save like any other change.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace orvia {
class TForm;
}

namespace orvia::modules::organisation {

class TTAX040Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX040Form(QWidget* parent = nullptr);

    // The class whose subtree the list shows ("-1" all).
    void SelectClass(const QString& clsNo);
    QString SelectedClass() const { return m_cls; }
    // The current duty into another class, saved through the rule; the
    // error shown when refused (empty when saved).
    QString SetDutyClass(const QString& clsNo);
    void OpenAssignment();
    void OpenClasses();
    // "任务": the task sheet of the current duty.
    void OpenTasks();

    QTreeWidget* TreeView = nullptr;
    QPlainTextEdit* FQDW = nullptr;
    QLineEdit *QNo = nullptr, *QName = nullptr, *QShort = nullptr;
    // Runs a dialog this form opens (tests close it); empty: modal.
    std::function<void(TForm&)> RunDialog;

protected:
    QString GetViewName() override { return QStringLiteral("VAX040_01"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAX040"), QStringLiteral("TAX040_DutyMan")}; }
    QString GetOrderFieldName() const override { return QStringLiteral("ListSn"); }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetPope() override;

private:
    void fillTree();
    void showScope();
    void runDialog(TForm& dialog);
    QString m_cls = QStringLiteral("-1");
};

} // namespace orvia::modules::organisation
