#pragma once
// The field list a form sends the data module for its current grid row:
//
//     <FieldList from="FrmBill" count="2">
//       <Field name="PrdNm" caption="商品" value="螺丝"/>
//       <Field name="Num" caption="数量" value="12"/>
//     </FieldList>

#include <QString>
#include <vector>

namespace orvia {

struct TFieldListEntry {
    QString name;
    QString caption;
    QString value;
};

struct TFieldList {
    QString from;  // the name of the form that sent it
    int count = 0; // 0 when the attribute is missing or not a number
    std::vector<TFieldListEntry> fields; // the children of the root, in order
};

// Raises EFormatError naming the parser's complaint and its place when the
// text is not well-formed XML or has no root element.
TFieldList parseFieldList(const QString& xml);

} // namespace orvia
