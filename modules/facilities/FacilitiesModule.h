#pragma once
// Facilities and metering: the metering units, meter types and meters of
// customers, and the metering bills whose readings are billed to them.

namespace orvia::modules::facilities {

void registerFacilitiesModule();

} // namespace orvia::modules::facilities
