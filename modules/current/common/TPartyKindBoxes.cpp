/*
 * Turns the ticked boxes into the two filters a list reads by, the party kinds and the
 * outside-unit types, and keeps the ticks consistent. In both answers an empty list means no
 * restriction, so the case where nothing may be read needs a value of its own.
 */
#include "modules/current/common/TPartyKindBoxes.h"

#include <QCheckBox>

#include <algorithm>

namespace orvia::modules::current {

void TPartyKindBoxes::SetEmployees(bool on)
{
    m_employees = on;
    Employee->setVisible(on);
    if (!on) Employee->setChecked(false);
}

QStringList TPartyKindBoxes::Kinds() const
{
    // With employees left out, "全部" has to name the other two kinds, since an empty list would
    // bring the employees back.
    if (All->isChecked()) return m_employees ? QStringList{} : QStringList{QStringLiteral("GS"), QStringLiteral("WLDW")};
    QStringList out;
    if (Company->isChecked()) out << QStringLiteral("GS");
    if (Employee->isChecked() && m_employees) out << QStringLiteral("YG");
    if (Customer->isChecked() || Supplier->isChecked()) out << QStringLiteral("WLDW");
    // Nothing left that may be read: no party at all, not every one.
    if (out.isEmpty()) out << QStringLiteral("-");
    return out;
}

QStringList TPartyKindBoxes::UnitTypes() const
{
    // Both or neither ticked sets no limit by type. Customers alone give 1 and 3, because a unit
    // of type 3 is a customer as well.
    if (All->isChecked() || Customer->isChecked() == Supplier->isChecked()) return {};
    return Customer->isChecked() ? QStringList{QStringLiteral("1"), QStringLiteral("3")} : QStringList{QStringLiteral("2"), QStringLiteral("3")};
}

void TPartyKindBoxes::Connect(QObject* context)
{
    // The handlers keep a copy of the pointers, so they do not depend on this struct staying where
    // it is.
    const TPartyKindBoxes boxes = *this;
    for (QCheckBox* box : {All, Company, Employee, Customer, Supplier})
        QObject::connect(box, &QCheckBox::clicked, context, [boxes, box] {
            const std::initializer_list<QCheckBox*> kinds{boxes.Company, boxes.Employee, boxes.Customer, boxes.Supplier};
            if (box == boxes.All) {
                for (QCheckBox* k : kinds) k->setChecked(false);
                // A click on an already ticked "全部" has just unticked it, so it is set back.
                // setChecked does not emit clicked, so these calls do not re-enter the handler.
                boxes.All->setChecked(true);
                return;
            }
            boxes.All->setChecked(std::none_of(kinds.begin(), kinds.end(), [](QCheckBox* k) { return k->isChecked(); }));
        });
}

} // namespace orvia::modules::current
