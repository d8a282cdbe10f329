#pragma once
// The condition a report form hands its stored procedure. A report's
// procedure is a server routine with the server's rights, so it never runs a
// condition it is sent as SQL: the form sends terms (a column, a comparison
// and the values), the procedure reads them back, checks each column against
// the columns of the rows it reports and binds every value as a parameter.
//
//     ReportTerms terms;
//     terms.Add({ReportTerm::FromDay, "OperationDt", {"2026-01-01"}});
//     terms.Add({ReportTerm::In, "ComNo", {"01", "02"}});
//     call.param("@Where") = terms.Text();            // the form
//     ReportTerms back = ReportTerms::Parse(whereText); // the procedure

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

struct ReportTerm {
    enum Kind {
        Nothing,  // no row passes (the empty opening run)
        Equals,   // Field = the value
        In,       // Field in the values (none: no row passes)
        FromDay,  // Field on or after the day (yyyy-MM-dd)
        ToDay,    // Field before the day after the day (yyyy-MM-dd)
        Parties,  // Field names "type column,number column": a value is a
                  // number, or "type_number"; a row passes on any value
        BillHas,  // the row's bill (BlNo) has a row whose Field is in the values
        Filled,   // Field is neither null nor empty
        KindStates, // Field names "kind column,state column": a value is
                    // "kind:state"; a row of a listed kind passes in one of
                    // its kind's states, a row of another kind passes
        Contains, // Field holds the value's text (no wildcards)
        StartsWith, // Field begins with the value's text (no wildcards)
        Below,    // Field is less than the value (a number)
        AtLeast,  // Field is the value (a number) or more
    };
    Kind kind = Nothing;
    QString field;
    QStringList values;
};

class ReportTerms {
public:
    void Add(ReportTerm term) { m_terms.push_back(std::move(term)); }
    const std::vector<ReportTerm>& Terms() const { return m_terms; }
    bool IsEmpty() const { return m_terms.empty(); }
    // One term a line: its kind's name, its field and its values, tab-separated.
    // Throws orvia::Exception for a field or value holding a tab or a line break.
    QString Text() const;
    // Throws orvia::Exception for a line it cannot read.
    static ReportTerms Parse(const QString& text);

private:
    std::vector<ReportTerm> m_terms;
};

} // namespace orvia
