#include "modules/bank/BankModule.h"

namespace orvia::modules::bank {

void registerBankModule()
{
}

} // namespace orvia::modules::bank
