#pragma once
// "合同附件": the files attached to a contract. "设置附件" opens the bill's
// attachment window, where files are added, opened and removed; the tab lists
// what is stored and stays available on a closed contract.

#include "framework/forms/queryinput/TVQDetailForm.h"

namespace orvia {
class TBillAttachDialog;
}

namespace orvia::modules::contracts {

class TTAF310DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTAF310DetailForm(QWidget* parent = nullptr);
    ~TTAF310DetailForm() override;
    void EditAttachments();
    // Tests answer the attachment window here; empty: modally.
    std::function<int(TBillAttachDialog&)> runAttachDialog;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    QString GetNoSumFields() const override { return QStringLiteral("AttachNo"); }
};

} // namespace orvia::modules::contracts
