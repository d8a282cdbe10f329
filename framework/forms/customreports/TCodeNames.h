#pragma once
// The names behind the codes a report's rows carry: a custom report kind's
// procedure hands out a product's or a customer's inner number, and the
// window shows the name the number stands for, read from the table that
// keeps it. A column captioned as a number ("…编号", "…编码") keeps the code.

#include "platform/db/Event.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace orvia {

class TADOConnection;
class TDataSet;
class TField;

class TCodeNames {
public:
    // The fields of `dataSet` that hold a known code show its name; hooks
    // laid on the same dataset before are taken off first.
    void ShowNames(TADOConnection& connection, TDataSet& dataSet);
    // Names are read again at the next ShowNames (after a new query).
    void Forget() { m_names.clear(); }

    // Whether `field` of that caption holds a code this class names.
    static bool NamesField(const QString& fieldName, const QString& caption);

private:
    using Names = std::shared_ptr<const QHash<QString, QString>>;
    Names namesOf(TADOConnection& connection, const QString& fieldName);

    std::map<QString, Names> m_names;
    std::map<const TDataSet*, std::vector<Event<TField&, QString&, bool>::Connection>> m_hooks;
};

} // namespace orvia
