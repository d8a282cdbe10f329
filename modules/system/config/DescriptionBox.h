#pragma once
// The description box under a list of functions: 80 pixels high for up to
// four lines, beyond that a line's height and 6 pixels per line.

class QTextEdit;

namespace orvia::modules::system {

void FitDescriptionHeight(QTextEdit& box);

} // namespace orvia::modules::system
