#pragma once
// The composition root: every part of the program that is found by name (the
// account set's procedures, the approval engine's procedures, the base-table
// data routines, the SOAP interfaces, and each business module under
// modules/) registers itself here, once, before anything looks a name up.

namespace orvia::app {

// Calls every register function; a second call changes nothing.
void registerAll();

} // namespace orvia::app
