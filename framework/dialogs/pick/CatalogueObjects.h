#pragma once
// The objects of a main-menu catalogue (TAF227): the chosen object numbers,
// in the order chosen, replace the catalogue's entries in one transaction, so
// a failure leaves the catalogue as it was. Nothing chosen empties it.

#include <QString>
#include <QStringList>

namespace orvia {

class TADOConnection;

void SaveCatalogueObjects(TADOConnection& connection, const QString& catalogNo, const QStringList& objects);

} // namespace orvia
