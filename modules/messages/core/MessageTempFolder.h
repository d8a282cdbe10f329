#pragma once
// The folder this run opens stored attachments in: made on first use, readable
// by the operator alone, and removed with everything in it when the program ends.

#include <QString>

namespace orvia::modules::messages {

QString MessageTempFolder();

} // namespace orvia::modules::messages
