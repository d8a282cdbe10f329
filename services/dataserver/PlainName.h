#pragma once
// The names a client may give the server for a table or an account set: a
// letter or underscore, then up to 62 letters, digits or underscores. Checked
// on every request, so by hand rather than by a regular expression.

#include <QStringView>

namespace orvia::dataserver {

bool isPlainName(QStringView name);

} // namespace orvia::dataserver
