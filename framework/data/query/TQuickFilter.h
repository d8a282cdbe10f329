#pragma once
// The record rule of the quick-filter bar: one group per chosen field of the
// list, each holding what the operator typed or picked, matched against the
// rows of the list's dataset in memory (no query is sent). The bar's controls
// fill the groups; this class knows no widget.

#include "platform/core/DateTime.h"
#include "platform/core/FieldType.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvia {

class TDataSet;
class TField;

class TQuickFilter {
public:
    // The filter controls a field gets.
    enum class Kind {
        None,    // a type without filter controls: the caption alone, restricts nothing
        Text,    // an edit: the cell contains the text, ignoring case
        List,    // a combo of the column's values: the cell is one of the chosen
        Number,  // two edits: a range, each bound given or not
        Boolean, // a radio group: all, false (or empty), true
        Date,    // two date pickers: a range of whole days
    };

    // The state-name column is compared by the text it shows.
    static bool IsStateNameField(const QString& fieldName);
    // Long text columns whose name says they hold free text get an edit, not a combo.
    static bool IsPlainTextField(const QString& fieldName);
    static Kind KindOf(TFieldType type, int size, const QString& fieldName);

    // The null entry of a combo: it accepts empty cells.
    static QString NullEntry() { return QStringLiteral("空值"); }

    struct Group {
        QString FieldName;
        Kind kind = Kind::None;
        QString Text;         // Text: the typed text
        QString Values;       // List: the chosen values as 'a','b'; empty = all
        QString Low, High;    // Number: the typed bounds; a text that is no number restricts nothing
        QString BoolValue = QStringLiteral("-1"); // Boolean: "-1" all, "0" false or empty, "1" true
        DateTime From, To;    // Date: serial 0 = not given; To counts its whole day
    };

    void SetGroups(std::vector<Group> groups);
    const std::vector<Group>& Groups() const { return m_groups; }
    // Resolves the fields of the groups in the dataset (call after it opened
    // and whenever its fields change); groups whose field it lacks reject nothing.
    void Prepare(const TDataSet& dataSet);
    // Drops the resolved fields: a dataset that opens again builds new ones, and
    // until Prepare runs on them every row passes.
    void Forget() { m_prepared.clear(); }
    // Whether the dataset's current (or filtered) row passes every group.
    bool Accepts() const;

private:
    struct Prepared {
        const Group* group;
        TField* field;
        bool byDisplayText;
        QString text;
        QString commaList; // List: "," + the list + ","
        bool acceptsEmpty = false;
        std::optional<double> low, high;
        int boolValue = -1;
        double fromSerial = 0, toSerial = 0; // toSerial: start of the day after To
    };
    bool matches(const Prepared& p) const;

    std::vector<Group> m_groups;
    std::vector<Prepared> m_prepared;
};

} // namespace orvia
