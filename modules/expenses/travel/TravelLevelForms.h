#pragma once
// "城市级别设置" and "员工级别设置": the two classifications the travel
// standards hang on, city levels (whose areas are TCA018's) and expense
// levels (whose employees are TCA020's). A level needs a name no other level
// has; its number is drawn when it is saved. A deleted level takes its
// members and standards along in the same transaction; an expense level with
// employees is deleted only after the question. A host that docks the form
// hears of every save (TBillSavedEvent).

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QPointer>

#include <functional>

class QLineEdit;

namespace orvia::modules::expenses {

class TTravelLevelForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    QLineEdit* QueryName = nullptr;
    // The form told of saves, none unless a host docks this one.
    QPointer<QWidget> HostForm;
    void NotifyHost();

    struct Level {
        const char* kind;      // TCA017, TCA019
        const char* caption;
        const char* numberField;
        const char* nameField;
        const char* nameCaption;
        const char* view;
    };

protected:
    TTravelLevelForm(const Level& level, const TBillFormDescriptor& descriptor, QWidget* parent);
    static TBillFormDescriptor DescribeLevel(const Level& level, TRuleFactory rule);
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QString::fromLatin1(m_level.view); }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void AfterBillSaved() override;

    Level m_level;
};

class TTCA017Form : public TTravelLevelForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA017Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

class TTCA019Form : public TTravelLevelForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA019Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // "关联员工": the employees of the current level; how the dialog is shown (tests answer it), empty: modally.
    void RelateEmployees();
    std::function<int(TvqRootForm&)> RunDialog;

protected:
    // A level that employees hold asks whether to go with them.
    QString GetDeleteConfirmText() const override;
};

} // namespace orvia::modules::expenses
