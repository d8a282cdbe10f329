#pragma once
// The client's start: the data module, remote mode, the login dialog prepared
// by the command line's login type, the wait for its result without a modal
// loop, then the main window and the message loop. With no server configured
// it starts the embedded default first (and on the first run creates the demo
// account set).

#include <QStringList>

namespace orvia {

class TLoginForm;

// The program's main routine (the application object exists); returns the exit code.
int StartClient(const QStringList& arguments);

// Fills the dialog with the last successful login of this run and presses OK:
// a restart brings the same operator back without asking his password.
void LogInAgain(TLoginForm& dialog);

} // namespace orvia
