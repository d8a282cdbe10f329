#pragma once
// "库位编码设置": the storage places of the depots as a tree; a new place goes
// under the selected place and takes its depot; a place with stock gets no
// child and is not stopped; a place that changes its depot takes its whole
// subtree along in the same save.

#include "modules/products/common/TGoodsTreeForm.h"

namespace orvia::modules::products {

class TTAF063Form : public TGoodsTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF063Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The one depot whose places the form keeps (the depot form's "设置库位"); empty: all.
    QString SingleDepot;
    void SetStopUse() override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
};

} // namespace orvia::modules::products
