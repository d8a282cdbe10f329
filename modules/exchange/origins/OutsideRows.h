#pragma once
// Reading an outside data origin through the data server, which alone opens
// it: the client names the origin by its number, the interface view by name,
// and filters by structured conditions (field, operator, value) that the
// server checks against the view's columns and binds as values.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace orvia::modules::exchange {

class OutsideFilter {
public:
    OutsideFilter& Compare(const QString& field, const QString& op, const Variant& value);
    OutsideFilter& Equals(const QString& field, const Variant& value) { return Compare(field, QStringLiteral("="), value); }
    OutsideFilter& In(const QString& field, const QStringList& values);
    bool IsEmpty() const { return m_items.isEmpty(); }
    // The conditions as the server's procedure takes them.
    QString Text() const;

private:
    QStringList m_items; // each one JSON object
};

// The rows of the view of the origin that pass the filter, for an import of `kind`.
std::unique_ptr<TADOStoredProc> OpenOutsideRows(TADOConnection& connection, const QString& originNo, const QString& kind,
                                                const QString& view, const OutsideFilter& filter);
// Whether the origin's database has the interface view.
bool HasOutsideView(TADOConnection& connection, const QString& originNo, const QString& kind, const QString& view);

// The origin the bill kind is linked to (its first VAF343 row); empty when none.
QString GetKindOrigin(TADOConnection& connection, const QString& kind);

// The key column of the base kinds the driver synchronises by their own
// rows ("DeptNo" for TAF066, ...); empty for any other kind.
QString GetBaseKindKeyField(const QString& kind);

} // namespace orvia::modules::exchange
