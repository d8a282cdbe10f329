#pragma once

namespace orvia::modules::cash {

// The cash and bank receipt forms under their bill kinds.
void registerCashModule();

} // namespace orvia::modules::cash
