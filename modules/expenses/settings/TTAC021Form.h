#pragma once
// "费用分类设置": the tree of expense classes. Expense subjects are linked to
// leaf classes, so a class with linked subjects gets no child, and only a
// class without children is deleted.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

namespace orvia::modules::expenses::settings {

class TTAC021Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ChargeClsNo"); }

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    void rebuildPaths();
};

class TTAC021Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC021Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ChargeClsNo"); }
    QString GetParentFieldName() const override { return QStringLiteral("ParentClsNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("ChargeClsName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC021")}; }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::expenses::settings
