#pragma once
// "往来拆分单": the adjustment bill whose parts all keep the entry's party
// and type and divide its amount over other types (OtherGathPayClsNo). A
// split needs two parts at least; each part added takes the party of the part
// before it. An entry in a verification not yet settled may be split: saved,
// the split takes the source bill out of it first. Confirmed ("END") it is
// locked as the adjustment bill is.

#include "modules/current/adjustments/TTCB005Form.h"

namespace orvia::modules::current {

class TTCB005_1Form : public TTCB005Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB005_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QStringList FurtherPartFields() const override;
    bool TakesOpenVerification() const override { return true; }
    bool CheckBeforePost() override;
};

} // namespace orvia::modules::current
