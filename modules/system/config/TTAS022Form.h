#pragma once
// "发票类型": the invoice types, numbered by their own sequence; a new type
// starts in use and every save, a delete as well, needs the name.

#include "modules/system/config/TConfigCodeTableForm.h"

namespace orvia::modules::system {

class TTAS022Form : public TConfigCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS022Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QInvTypeNo = nullptr;
    QLineEdit* QInvTypeName = nullptr;
};

} // namespace orvia::modules::system
