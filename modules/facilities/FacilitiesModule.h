#pragma once
// Facilities and metering: the kinds of facilities and the use bills that
// lend them to staff; the metering units, meter types and meters of
// customers, and the metering bills whose readings are billed to them.

namespace orvia::modules::facilities {

void registerFacilitiesModule();

} // namespace orvia::modules::facilities
