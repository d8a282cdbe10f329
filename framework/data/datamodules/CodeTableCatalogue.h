#pragma once
// The catalogue of code tables: for each dispatch code the SELECT text whose
// rows the lookup controls show (columns ID, Code and Name, and the extra
// columns their consumers read). Some texts are completed at call time from
// the operator's product settings, function switches and login; none is ever
// completed with text typed by the operator.

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

// What a completed text reads. Object lists are comma lists of quoted
// object numbers; the product is a quoted SQL literal.
struct TCatalogueValues {
    QString StoppedObjects;
    QString EnabledObjects;
    QString ProductNoList;
    QString HandlerNo;
    // Whether a function is in use; none means no function is.
    std::function<bool(int)> IsFunctionInUse;
};

class TCodeTableCatalogue {
public:
    // Sets sql to the completed text of the key and returns true; leaves it
    // unchanged and returns false for a key the catalogue does not hold.
    static bool Find(const QString& key, const TCatalogueValues& values, QString& sql);
    // Every key that has a text, in catalogue order.
    static QStringList Keys();
    // The completed text of the key; raises an error naming the key when the
    // catalogue does not know it, or knows it but has no text for it yet.
    static QString Text(const QString& key, const TCatalogueValues& values);
    // Every dispatch code the program uses, with or without a text.
    static QStringList AllKeys();
    // The listed keys that have no text yet: their tables belong to modules
    // that are not built; each is registered with its owner (OwnerOf).
    static QStringList PendingKeys();
    // The module code owning the key's tables ("TAF", "TOP", ...); empty for
    // a key named after no table, and for a key that is not listed.
    static QString OwnerOf(const QString& key);
    // "'FYZC'", then ",'JTZC'" with function 123 and ",'ZCZC'" with function 61.
    static QString GetExpenseKindList(const TCatalogueValues& values);
    // The completed text of "TAC001_8".
    static QString GetExpenseSubjectSQL(const TCatalogueValues& values);
    // The expense-subject tree (NodeNo, NodeName, ParentNo, NoPath, ListSn):
    // the enabled payout kinds as its roots, each subject under its parent or
    // its kind, its path led by its kind as the subject lists write it.
    static QString GetChargeSubjectTreeSql(const TCatalogueValues& values, bool onlyInUse);
};

} // namespace orvia
