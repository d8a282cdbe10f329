#pragma once
// The ";" lists that travel with the report formulas: the parameters of a
// report, of a row and of a call (Name=Value items), the condition texts,
// and the grouping of a run (JQ_1;ComNo;DeptNo_1_2). A value keeps its
// blanks; inside a value "|" stands for "," (01|02 is the list 01,02).
//
//     ParameterList p = ParameterList::Parse("ComNo='01','02';DateType=1");
//     p.Value("comno");       // "'01','02'" (names ignore case, the first item counts)
//     p.Codes("ComNo");       // {"01", "02"}: a list for bound parameters, never SQL

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia::formula {

struct ParameterItem {
    QString name;  // trimmed
    QString value; // after the first "=", as written
    bool operator==(const ParameterItem&) const = default;
};

class ParameterList {
public:
    static ParameterList Parse(const QString& text);
    // The items of several lists one after another (a later one of a name overrides
    // an earlier one where the items set parameters).
    static ParameterList Joined(std::initializer_list<const ParameterList*> lists);

    const std::vector<ParameterItem>& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }
    // The first item of the name (any case).
    std::optional<QString> Find(const QString& name) const;
    QString Value(const QString& name) const { return Find(name).value_or(QString()); }
    // The first item whose name contains the text (any case).
    std::optional<QString> FindContaining(const QString& part) const;
    // The codes given for the name: '01','02', 01,02 and 01|02 all give 01 and 02.
    QStringList Codes(const QString& name) const;
    // The value a parameter of that name is set to: the last item of the name.
    std::optional<QString> Effective(const QString& name) const;
    void Append(const QString& name, const QString& value) { m_items.push_back({name, value}); }
    QString Text() const;

private:
    std::vector<ParameterItem> m_items;
};

// The codes of a list value: quotes and blanks around codes dropped, "|" read as ",".
QStringList CodesOf(const QString& value);
// Codes written as the quoted list '01','02' (empty for none).
QString QuotedCodes(const QStringList& codes);

// One item of a run's grouping list.
struct GroupingItem {
    enum Kind { Month, Quarter, Year, Whole, Parameter };
    Kind kind = Whole;
    QString name;  // the parameter name (a TAF320 NoField) of a Parameter item
    int from = 0;  // levels of the code tree, 0: the codes themselves
    int to = 0;
    bool isPeriod() const { return kind != Parameter; }
    bool operator==(const GroupingItem&) const = default;
};

// "JQ_1", "JQ_2", "JQ_3" and "JQ_4" (only so written) are periods; Name_From
// and Name_From_To name levels of a code tree. An empty list is "JQ_4".
std::vector<GroupingItem> ParseGrouping(const QString& text);

// A date moved as a call's DateType asks: 1 a month back, 2 a year back, the
// last day of a month staying the last day of a month; other types move nothing.
QDate MoveByDateType(const QDate& day, int dateType);
// The DateType a list asks for: its first item of the name, as a whole number (0 when none).
int DateTypeOf(const ParameterList& items);

} // namespace orvia::formula
