/*
 * Sets up the purchase contract window on the shared contract form: Kind() supplies the fixed data
 * of the kind and the constructor adds two state filters.
 */
#include "modules/contracts/forms/TTBC046_1Form.h"

namespace orvia::modules::contracts {

const TContractKind& TTBC046_1Form::Kind()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TContractKind kind{QStringLiteral("TBC046_1"), QStringLiteral("采购合同"), QStringLiteral("VBC046_4"), QStringLiteral("1"),
                                    QStringLiteral("2"), QStringLiteral("供应商")};
    return kind;
}

TTBC046_1Form::TTBC046_1Form(QWidget* parent) : TTBC046_BaseForm(Kind(), Describe(Kind()), parent)
{
    setObjectName(QStringLiteral("TBC046_1Form"));
    // Captions and conditions pair by position: the second caption, "未进完", belongs to ShiftState =
    // 1. Reordering one list means reordering the other.
    QShiftState = AddStateFilter(QStringLiteral("进货状态:"), QStringLiteral("QShiftState"),
                                 {QStringLiteral("已进完"), QStringLiteral("未进完"), QStringLiteral("未进货")},
                                 {QStringLiteral("ShiftState = 2"), QStringLiteral("ShiftState = 1"), QStringLiteral("ShiftState = 0")}).list;
    FKGroup = AddStateFilter(QStringLiteral("付款状态:"), QStringLiteral("FKGroup"),
                             {QStringLiteral("已结清"), QStringLiteral("未结清"), QStringLiteral("未付款")},
                             {QStringLiteral("PayState = '2'"), QStringLiteral("PayState = '1'"), QStringLiteral("PayState = '0'")}).list;
}

TTBC046_1Form::~TTBC046_1Form() = default;

} // namespace orvia::modules::contracts
