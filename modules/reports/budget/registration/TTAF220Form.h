#pragma once
// "动态报表注册": a budget report registered by its name, with the operator
// who registered it. Its number, viewers and parent sit on the input panel
// hidden: the set-up windows host the form and preset the parent, and learn
// of every save and delete through OnReportChanged.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia::modules::budget {

class TTAF220Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF220Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // Written into ParentReport of the next new report.
    QString PresetParentReport;
    // After a save with the result list's current number (empty when the list is empty), after a delete with none.
    std::function<void(const QString&)> OnReportChanged;
    // "设置上级报表": the chooser of the parent (tests answer it); answers the chosen number, empty when cancelled.
    std::function<QString()> chooseParentReport;

    QLineEdit* QueryName = nullptr; // "预算名称:"
    QLabel* LabParentName = nullptr;
    QPushButton* BtnSetParent = nullptr;

    TSqlCondition GetQueryCondition() const override;
    // Sets ParentReport to the chosen report and shows its name.
    void SetParentReport(const QString& reportNo);

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ReportNo"); }
    QString GetOrderFieldName() const override { return {}; }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF220"), QStringLiteral("TAF220_1"), QStringLiteral("TAF220_2")}; }
    QString GetDeleteConfirmText() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FocusFirstControl() override {}
    void FormShow() override;
    void AfterBillSaved() override;

private:
    void deleted();
    void showParentName();
};

} // namespace orvia::modules::budget
