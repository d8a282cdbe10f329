#pragma once
// "商品类别设置": the whole product-class table as one tree in which every
// class without children is a last-level class. A class is added under the
// selected node, edited in the record dialog and moved by drag and drop; the
// last-level marks follow by themselves.

#include "modules/products/common/TGoodsTreeForm.h"

#include <functional>

namespace orvia::modules::products {

class TTAF067_2Rule;
class TTAF068RelaQueryFrm;

class TTAF067_2Form : public TGoodsTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF067_2Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // How the relation window before a delete is run (tests answer it); empty: modally. Its modal result.
    std::function<int(TTAF068RelaQueryFrm&)> RunRelations;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    TTAF067_2Rule* rule() const;
};

} // namespace orvia::modules::products
