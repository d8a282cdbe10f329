#pragma once
// "合同大类设置": the tree of contract categories under the roots of the
// major kinds. Shown for one major kind, it lists and offers as parents only
// that kind's subtree; the fixed roots are neither edited nor deleted; a
// category is moved by drag and drop, never under one that classes hang on.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

namespace orvia::modules::contracts {

class TTBF004Rule;

class TTBF004Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBF004Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // Limits the tree, the list and the parent choice to the major kind ("1" to "6"; other: every category).
    void SetMajorKind(const QString& kind);
    const QString& MajorKind() const { return m_majorKind; }
    // Called after a category was saved, moved or deleted (the class form reloads its choices).
    std::function<void()> OnCategoriesChanged;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetParentFieldName() const override { return QStringLiteral("ParentClsNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("ContractMostTypeName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QString GetListSnFieldName() const override { return QStringLiteral("ListNo"); }
    QStringList GetRefreshCodes() const override;
    QString GetTopCaption() const override { return QStringLiteral(" 合同类别导航"); }
    QString GetTreeSQL() const override;
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void AfterPost() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    TTBF004Rule* rule() const;
    QString currentKey() const;
    void changed();
    QString m_majorKind;
};

} // namespace orvia::modules::contracts
