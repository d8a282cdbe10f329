#pragma once
// The save of a purchase class: name and short name filled; a delete asks
// first when products or duty men are assigned to it and takes those
// assignments along in the same delete. Products are assigned to a class (each
// to one class at most) and taken out of it, and the class's duty men
// replaced, each in one transaction with every value a parameter.

#include "modules/products/common/TGoodsCodeRule.h"

#include <QStringList>

namespace orvia::modules::products {

class TTAF086Rule : public TGoodsCodeRule {
public:
    TTAF086Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    // Whether the class may be deleted: nothing assigned, or the operator confirmed.
    bool ConfirmClassDelete();
    void AssignProducts(const QStringList& products, const QString& stockClsNo);
    void UnassignProducts(const QStringList& products, const QString& stockClsNo);
    // The duty men of the class become exactly the employees.
    void SetClassDutyMen(const QStringList& employees, const QString& stockClsNo);
    // One employee made a duty man of the class (once), or no longer one.
    void AddDutyMan(const QString& employee, const QString& stockClsNo);
    void RemoveDutyMan(const QString& employee, const QString& stockClsNo);

protected:
    void DeleteSave() override;
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::products
