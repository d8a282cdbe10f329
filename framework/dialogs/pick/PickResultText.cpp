/*
 * Lays out names in at most 20 lines, filling each line from left to right before the next. A
 * first pass deals out the names and measures the columns; padding has to wait for a second pass,
 * when the widths are final.
 */
#include "framework/dialogs/pick/PickResultText.h"

#include "platform/core/Gbk.h"

#include <vector>

namespace orvia::pick {

namespace {
constexpr int MaxLines = 20;

int byteWidth(const QString& text)
{
    return int(toGbk(text, GbkUnencodable::Replace).size());
}
} // namespace

QString ArrangeChosenNames(const QStringList& names)
{
    const int n = int(names.size());
    if (n == 0) return {};
    const int columns = (n + MaxLines - 1) / MaxLines;
    // For 45 names there are (45 + 19) / 20 = 3 columns and 45 - 40 = 5 full lines: 5 lines of
    // three and 15 of two make 45.
    const int fullLines = n - MaxLines * (columns - 1);
    // Lines of names, the first `fullLines` with `columns` names, the rest one fewer.
    std::vector<QStringList> lines;
    std::vector<int> widths(size_t(columns), 0);
    int next = 0;
    for (int line = 0; next < n; ++line) {
        const int count = line < fullLines ? columns : columns - 1;
        QStringList row;
        for (int c = 0; c < count && next < n; ++c, ++next) {
            const QString name = names[next].trimmed();
            widths[size_t(c)] = std::max(widths[size_t(c)], byteWidth(name));
            row.append(name);
        }
        lines.push_back(row);
    }
    QStringList out;
    for (const QStringList& row : lines) {
        QStringList padded;
        // The last name of a line is padded too, so a line may end in blanks.
        for (int c = 0; c < row.size(); ++c)
            padded.append(row[c] + QString(std::max(0, widths[size_t(c)] - byteWidth(row[c])), u' '));
        out.append(padded.join(u' '));
    }
    return out.join(u'\n');
}

} // namespace orvia::pick
