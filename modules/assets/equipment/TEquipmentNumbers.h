#pragma once
// The equipment numbers a newly typed one is compared with: the pieces of one
// equipment code (or every registered piece) and the pieces shown, as numbered
// so far in the showing. A number another piece has is refused with a box and
// cleared; clearing never is.

#include "framework/data/ado/TADOConnection.h"

#include <QHash>
#include <QString>

class QWidget;

namespace orvia {
class TDataSet;
}

namespace orvia::modules::assets {

class TEquipmentNumbers {
public:
    // The pieces registered by equipment rows of `code`, or every piece; then those of `shown`.
    void Load(TADOConnection& connection, const QString& code, bool everyPiece, TDataSet& shown);
    // The current piece of `pieces` as it is posted.
    void Check(QWidget* owner, TDataSet& pieces);

private:
    QHash<QString, QString> m_numbers;
};

} // namespace orvia::modules::assets
