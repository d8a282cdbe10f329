#pragma once
// Paying through the bank: payment batches and the files the bank's batch
// client loads, the bank's area codes and the balances the bank reports.

namespace orvia::modules::bank {

void registerBankModule();

} // namespace orvia::modules::bank
