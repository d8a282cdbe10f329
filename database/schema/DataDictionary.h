#pragma once
// The data dictionary grids, labels and reports take their titles from: one
// row per column of every table (TAS002) and view (TAS005) of the account
// set's description that has a caption, the one written beside the column in
// its description or, without one, the caption its field name has everywhere
// (CommonCaptions.h); its width follows the column's type.

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

#include <vector>

namespace orvia::schema {

struct DictionaryEntry {
    QString table; // the table's or view's name
    QString field;
    QString caption;
    int width = 0; // in characters
    // Read from TAS005: the readers take a name beginning with "T" for a table, any other for a view.
    bool inViews() const { return !table.startsWith(u'T', Qt::CaseInsensitive); }
};

class DataDictionary {
public:
    // The caption of a column of the table: its own, else its name's shared one; empty when neither.
    static QString captionOf(const Column& column);
    // The width a grid gives the column at first, in characters.
    static int widthOf(const Column& column, const QString& caption);
    // Whether `column` of `table` holds a yes/no flag: a bit column of the description. A table
    // the description does not know (or an empty one) leaves it to the name: a flag when every
    // column of that name in the description is a bit column.
    static bool isFlag(const Schema& schema, const QString& table, const QString& column);
    // The entries of every column of the description that has a caption.
    static std::vector<DictionaryEntry> entries(const Schema& schema);
    // Writes the entries the account set lacks (known by table and field; a row there
    // already, however edited since, stays) in one transaction; returns how many it wrote.
    static int install(db::Connection& connection, const Schema& schema);
};

} // namespace orvia::schema
