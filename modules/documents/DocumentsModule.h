#pragma once

namespace orvia::modules::documents {

// The viewer as the picture menu's document buttons open it ("ShowDocumentsOfKind"),
// and the reminder source "TAM007_Remind".
void registerDocumentsModule();

} // namespace orvia::modules::documents
