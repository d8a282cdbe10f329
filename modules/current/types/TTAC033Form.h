#pragma once
// "往来类型编码设置": the user's tree of current-account types the entries are
// sorted into. A type is added under the node chosen, edited in the record
// dialog and moved by drag and drop; its name and mnemonic code are unique,
// and its paths and those below it follow every save and move (the tree's
// own, which never moves a type under itself). A type with types below it is
// not deleted.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

class QLineEdit;

namespace orvia::modules::current {

class TTAC033Rule;

class TTAC033Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC033Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit *QTypeNo = nullptr, *QTypeName = nullptr, *QTypeCode = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetParentFieldName() const override { return QStringLiteral("ParentCATypeNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("CATypeName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC033")}; }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
};

// The save of a type: name and code filled and unique, the paths of the type
// and its subtree rebuilt in the save's transaction; a type with types below
// it is not deleted.
class TTAC033Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("CATypeNo"); }

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void rebuildPaths(const QString& typeNo);
};

} // namespace orvia::modules::current
