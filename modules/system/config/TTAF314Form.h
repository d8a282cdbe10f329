#pragma once
// "重要程度编码设置": the importance degrees of bills, numbered by their own
// sequence and listed in their display order; name and display order are
// each unique, and a degree is deleted without any check.

#include "modules/system/config/TConfigCodeTableForm.h"

namespace orvia::modules::system {

class TTAF314Form : public TConfigCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF314Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QImportDegreeName = nullptr;

protected:
};

} // namespace orvia::modules::system
