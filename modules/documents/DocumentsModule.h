#pragma once

namespace orvia::modules::documents {

// The viewer as the picture menu's document buttons open it ("ShowDocumentsOfKind").
void registerDocumentsModule();

} // namespace orvia::modules::documents
