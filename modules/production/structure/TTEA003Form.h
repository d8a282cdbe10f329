#pragma once
// "工艺流程明细表": every step of every routing in one list. A step saves
// through the routing's own check: the steps of a routing open job tickets
// follow stay as they are; an operation is used once per routing.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::production {

class TTEA003Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA003Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    void FormShow() override;
};

} // namespace orvia::modules::production
