#pragma once
// "付款计划池管理": the payment-plan pools with their companies and managers.
// A company is offered only while no other pool holds it; a pool named by a
// payment application keeps its companies, its managers may change.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia {
class TVQDBEdit;
}

namespace orvia::modules::contracts {

class TTBF013Rule;

class TTBF013Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBF013Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TVQDBEdit* ComNmEdit = nullptr;
    TVQDBEdit* ManageEmpNmEdit = nullptr;
    // 设置公司 / 设置管理员 of the current pool, with the keys chosen in the selection.
    void SetCompanies(const QString& companies);
    void SetManagers(const QString& managers);
    // The companies the company selection offers now: those no other pool holds.
    QStringList OfferedCompanies() const;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    TSqlCondition GetQueryCondition() const override;
    QString GetOrderFieldName() const override { return QStringLiteral("PayPlanPoolName"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TBF013")}; }
    void FormShow() override;
    bool FormEditBefore() override;
    void InitNewRecord() override;

private:
    TTBF013Rule* rule() const;
    QString currentPool() const;
    void limitCompanies(const QString& ownPool);
    void setMembers(bool companies, const QString& keys);
    bool m_directWrite = false;
};

} // namespace orvia::modules::contracts
