#pragma once
// "项目树": the projects of the register as a tree. A project dropped on
// another moves below it with every project of its own, dropped at the top it
// has no parent; the data server refuses a drop on a closed project or below
// the project itself, and the refusal is shown with nothing moved. "完结" and
// "取消完结" act as in the register, a refused reopen leaving the project
// closed and saying why.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

namespace orvia::modules::projects {

class TTDF005_6Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF005_6Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    TAction *ActFinish = nullptr, *ActCancelFinish = nullptr;
    // Closes (true) or reopens the selected project; a refusal is shown.
    void FinishSelected(bool finish);

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ProjNo"); }
    QString GetTreeSQL() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
};

} // namespace orvia::modules::projects
