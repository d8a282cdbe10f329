#pragma once
// " 资金收付类型设置": the tree of fund receipt and payment types that receipts
// and payments are classified by. Bills name leaves only, so a type a bill
// names gets no child, a type that bills or other types name is not deleted,
// and a move takes the whole subtree along in one update, never below itself.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

namespace orvia::modules::cash {

class TTCB016Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("TypeNo"); }
    // Moves the type with everything below it under the new parent (none: to the top).
    void MoveType(const QString& typeNo, const QString& parentNo, int listNo);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;

private:
    QString masterText(const char* field) const;
    void checkParent(const QString& parentNo, const QString& typeNo);
    void rebuildPaths(const QString& typeNo);
};

class TTCB016Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB016Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    TTCB016Rule* TypeRule() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("TypeNo"); }
    QString GetParentFieldName() const override { return QStringLiteral("ParentNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("TypeName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QString GetListSnFieldName() const override { return QStringLiteral("ListNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TCB016"), QStringLiteral("TCB016_1"), QStringLiteral("TCB016_All")}; }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
};

} // namespace orvia::modules::cash
