#pragma once
// "工艺流程明细表": every step of every routing in one list. A step saves
// through the routing's own check: the steps of a routing open job tickets
// follow stay as they are; an operation is used once per routing. The
// product of the step's routing is shown beside it, never typed.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::production {

class TTEA003Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA003Form(QWidget* parent = nullptr);
    ~TTEA003Form() override;
    static TBillFormDescriptor Describe();
    // "商品编码:": the product of the routing the step belongs to (none when the routing is not found).
    TvqLookUpComboBox2* RoutingProduct = nullptr;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    void FormShow() override;

private:
    void showRoutingProduct();
    QString m_shownRouting;
    Event<TDataSet&, const DataChange&>::Connection m_masterChange;
};

} // namespace orvia::modules::production
