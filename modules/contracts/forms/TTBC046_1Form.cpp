#include "modules/contracts/forms/TTBC046_1Form.h"

namespace orvia::modules::contracts {

const TContractKind& TTBC046_1Form::Kind()
{
    static const TContractKind kind{QStringLiteral("TBC046_1"), QStringLiteral("采购合同"), QStringLiteral("VBC046_4"), QStringLiteral("1"),
                                    QStringLiteral("2"), QStringLiteral("供应商")};
    return kind;
}

TTBC046_1Form::TTBC046_1Form(QWidget* parent) : TTBC046_BaseForm(Kind(), Describe(Kind()), parent)
{
    setObjectName(QStringLiteral("TBC046_1Form"));
}

TTBC046_1Form::~TTBC046_1Form() = default;

} // namespace orvia::modules::contracts
