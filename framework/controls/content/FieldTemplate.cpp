/*
 * Scans the template from left to right, moving finished text to the result and cutting it off the
 * rest, so markers inside a field's value are not expanded again.
 */
#include "framework/controls/content/FieldTemplate.h"

#include "platform/db/DataSet.h"

namespace orvia {

QString fillFieldTemplate(const QString& templ, const TDataSet& dataSet, bool displayDates)
{
    static const QString open = QStringLiteral("<F>"), close = QStringLiteral("</F>");
    QString result;
    QString rest = templ;
    try {
        while (!rest.isEmpty()) {
            // In "No <F>Code</F>!" the markers are at 3 and 10, so the name is the 4 characters
            // from 6. An "<F>" that is never closed is copied as it stands.
            const qsizetype from = rest.indexOf(open), to = rest.indexOf(close);
            if (from < 0 || to < 0) {
                result += rest;
                break;
            }
            result += rest.left(from);
            if (from < to) {
                const QString name = rest.mid(from + open.size(), to - from - open.size());
                if (const TField* field = dataSet.Active() ? dataSet.FindField(name) : nullptr) {
                    const bool dateTime = field->DataType() == ftDateTime || field->DataType() == ftDate
                                          || field->DataType() == ftTime;
                    result += displayDates && dateTime ? field->DisplayText() : field->AsString();
                }
                rest = rest.mid(to + close.size());
            } else {
                // The text before "<F>", with the stray "</F>" in it, is already copied; the next
                // round starts at the opening marker.
                rest = rest.mid(from);
            }
        }
    } catch (...) {
        // What was built so far stands.
    }
    return result;
}

} // namespace orvia
