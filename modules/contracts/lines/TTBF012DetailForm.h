#pragma once
// "设施": the facilities a sales contract covers, one row per facility with a
// remark; each row names its facility. Rows change while the contract is
// open (not closed).

#include "framework/forms/queryinput/TVQDetailForm.h"

namespace orvia::modules::contracts {

class TTBF012DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBF012DetailForm(QWidget* parent = nullptr);
    ~TTBF012DetailForm() override;
    void SetContractState(const QString& actState);

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    QString GetNoSumFields() const override { return QStringLiteral("RowNo,RowMark"); }

private:
    QString m_actState = QStringLiteral("Active");
};

} // namespace orvia::modules::contracts
