#pragma once
// "外部单位地址设置", "外部单位部门设置" and "外部人员设置": the addresses,
// departments and persons of one unit. An address a department of another
// unit uses is neither moved to another unit nor deleted (the server checks
// the write); a person goes with his information values.

#include "modules/customers/rows/TUnitRowsForm.h"

namespace orvia::modules::customers {

class TTBD030_ExForm : public TUnitRowsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBD030_ExForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The save of an address on the form's datasets (also the address form's over every unit).
    static std::unique_ptr<TRule> AddressRule(TUnitRowsForm& form);

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

class TTAD003_ExForm : public TUnitRowsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD003_ExForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The save of a department on the form's datasets (also the department form's over every unit).
    static std::unique_ptr<TRule> DepartmentRule(TUnitRowsForm& form);

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

class TTAD007_ExForm : public TUnitRowsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD007_ExForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    std::unique_ptr<TRule> CreateRule() override;
};

} // namespace orvia::modules::customers
