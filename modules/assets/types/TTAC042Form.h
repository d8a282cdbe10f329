#pragma once
// "资产类型编码设置": the asset type tree the codes are classified under. A
// type is added under the selected node, edited in the record dialog and
// moved by drag and drop; a leaf holding codes gets no child type, a type
// holding codes is not stopped, and a deleted type leaves its codes
// unclassified (待分类).

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

class QLineEdit;

namespace orvia::modules::assets {

class TTAC042Rule;

class TTAC042Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC042Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit *QTypeNo = nullptr, *QTypeName = nullptr, *QTypeCode = nullptr;
    void SetStopUse() override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetParentFieldName() const override { return QStringLiteral("ParentTypeNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("BankrollTypeName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QString GetListSnFieldName() const override { return QStringLiteral("Sn"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC042"), QStringLiteral("TAC042_1"), QStringLiteral("TAC042_2")}; }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    QString GetDeleteConfirmText() const override;
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    TTAC042Rule* rule() const;
    QString currentTypeNo() const;
};

} // namespace orvia::modules::assets
