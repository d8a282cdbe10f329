#pragma once
// The rows of a batch's payment file as the account set holds them: its
// bank payments (paid from the batch's account) and transfers, each found
// by its own kind and number, with the area codes loaded once per file.

#include "modules/bank/files/PayFile.h"

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

std::vector<PayFileRow> LoadPayFileRows(TADOConnection& connection, const QString& batchKind, const QString& batch);
PayFilePlaces LoadPayFilePlaces(TADOConnection& connection);

} // namespace orvia::modules::bank
