#pragma once
// "销售返款单": the rebates the company granted a customer, each of a sales
// rebate kind and brand class with the days it arose and was put in,
// ascribed to a department and an employee, the bill with an optional
// contract number. The purchase rebate bill's window over the sales tables.

#include "modules/purchasing/rebates/TTBA006Form.h"

namespace orvia::modules::sales {

class TTBB007Form : public purchasing::TTBA006Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB007Form(QWidget* parent = nullptr);
    static purchasing::TRebateBook SalesBook();
};

} // namespace orvia::modules::sales
