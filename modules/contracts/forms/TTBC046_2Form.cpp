/*
 * Sets up the expense contract window on the shared contract form, with the data of its kind and a
 * filter by payment state.
 */
#include "modules/contracts/forms/TTBC046_2Form.h"

namespace orvia::modules::contracts {

const TContractKind& TTBC046_2Form::Kind()
{
    static const TContractKind kind{QStringLiteral("TBC046_2"), QStringLiteral("支出合同"), QStringLiteral("VBC046_5"), QStringLiteral("3"),
                                    QStringLiteral("2"), QStringLiteral("外部单位")};
    return kind;
}

TTBC046_2Form::TTBC046_2Form(QWidget* parent) : TTBC046_BaseForm(Kind(), Describe(Kind()), parent)
{
    setObjectName(QStringLiteral("TBC046_2Form"));
    // Captions and conditions pair by position, so "未付款" in third place selects PayState '0'; keep
    // both lists in the same order.
    FKGroup = AddStateFilter(QStringLiteral("付款状态:"), QStringLiteral("FKGroup"),
                             {QStringLiteral("已结清"), QStringLiteral("未结清"), QStringLiteral("未付款")},
                             {QStringLiteral("PayState = '2'"), QStringLiteral("PayState = '1'"), QStringLiteral("PayState = '0'")}).list;
}

TTBC046_2Form::~TTBC046_2Form() = default;

} // namespace orvia::modules::contracts
