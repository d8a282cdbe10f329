#pragma once
// The stored form of a query template (TAF225 ReportFilterComponentMessage):
// a "CondList" element with one child per registered condition, named "Cond"
// and its number, whose attributes give the condition's column, row, shown and
// changeable flags, date period and its two values as text:
//
//   <CondList>
//     <Cond12 CondNo="12" SelectType="1" RowNum="0" Visible="True" Enable="True" DateType="0"
//             ConValue1="'A01'@#@'A02'" ConValue2=""/>
//   </CondList>
//
// The text is read the way stored templates always have been: first split as
// a comma text and joined with line breaks, then parsed. So a comma inside a
// value does not survive (list values write "@#@" in its place), and blanks
// inside an attribute value read back as one blank.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

// One condition group's state in a template.
struct TemplateCondState {
    QString CondNo;
    int SelectType = 0; // 0 not shown, 1 left column, 2 right column
    int RowNum = 0;     // place in its column from 0
    bool Visible = true;
    bool Enable = true; // true: a default the user may change; false: a fixed value
    int DateType = 0;   // 0 or -1 no period; 1 today ... 5 this year
    QString Value1, Value2;
};

namespace QueryTemplateXml {

// Stands for a comma inside a stored list value.
inline QString CommaMark() { return QStringLiteral("@#@"); }

// The root element's XML, indented, without a declaration.
QString Write(const std::vector<TemplateCondState>& states);

// Applies a stored text to the registered conditions' states: a child whose
// number is not among them is ignored, a registered condition without a child
// keeps its state, and a condition that a non-empty layout (the comma list of
// pairs "CondNo,L|R") does not offer is placed in neither column. A child
// without "DateType" keeps the date type. Raises EConvertError for a text that
// is no template.
void Apply(std::vector<TemplateCondState>& states, const QString& text, const QStringList& layout = {});

// The text after the reading rule, as the parser sees it.
QString ReadingText(const QString& stored);

} // namespace QueryTemplateXml

} // namespace orvia
