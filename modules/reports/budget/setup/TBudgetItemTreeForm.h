#pragma once
// What the two windows that set up a budget report's items share: the items
// of the current report as a tree under "全部", saved through the item rule
// (one "RN" sequence for both), a parent "全部" stored as none, a drag onto
// another node moving the item with its sub-items, and the report
// registration form kept hidden behind the window for the report actions.

#include "modules/reports/budget/BudgetWindows.h"

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace orvia::modules::budget {

class TTAF220Form;
class TTAF221_1Rule;

class TBudgetItemTreeForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    explicit TBudgetItemTreeForm(QWidget* parent = nullptr);

    const QString& CurrentReport() const { return m_report; }
    TTAF221_1Rule* ItemRule();
    // The registration form, made hidden on first use; its changes reach ReportChanged.
    TTAF220Form* RegistrationForm();
    // The name of a report, empty when there is none.
    QString ReportName(const QString& reportNo);

protected:
    // An action of the window (made when the base has none) whose work's error is shown in a box.
    TAction* AddWork(const char* name, const QString& caption, std::function<void()> work);
    // The formula editor the caller gave, else the module's; the result when closed with OK.
    std::optional<FormulaEditResult> RunFormulaEditor(const FormulaEditor& own, const FormulaEditRequest& request);
    // The batch entry of the current report's cells (the caller's, else the batch form); true when saved.
    bool RunBatchEntry(const std::function<bool()>& own);
    // The report whose items the window shows (also the rule's).
    void SetCurrentReport(const QString& reportNo);
    // After the registration form saved (the report's number) or deleted (empty).
    virtual void ReportChanged(const QString& reportNo) {}

    QString GetKeyFieldName() const override { return QStringLiteral("ReportProjNo"); }
    QString GetOrderFieldName() const override { return {}; }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    QString GetTreeSQL() const override;
    TSqlCondition GetQueryCondition() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void BeforePost() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    QString m_report;
    QPointer<TTAF220Form> m_registration;
};

} // namespace orvia::modules::budget
