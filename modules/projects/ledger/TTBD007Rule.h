#pragma once
// The rule of the equipment ledger's registrations: a customer, day,
// registrar and supplier; lines with a kind, number, quantity and a warranty
// whose end is not before its start, every line checked. After the lines are
// written the data server makes the units follow the quantities, each new
// unit with a system number it keeps for good; a registration whose unit a
// service demand names is not deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::projects {

class TTBD007Rule : public TDescribedRule {
public:
    TTBD007Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();
    QString GetBillNoField() override { return QStringLiteral("EquipmentRegNo"); }
    // The delivery lines a new registration was imported from ("bill,mark,product,…"),
    // linked to it in its first save.
    QString SalesLinks;
    // What the user typed on the units (serial numbers, who uses them), written once they are there.
    QString TypedSerials;

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void numberSerialRows(bool deleting);
};

} // namespace orvia::modules::projects
