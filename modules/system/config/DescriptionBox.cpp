/*
 * Gives the text box a fixed height from its count of wrapped lines; the result holds only for the
 * text and width of that moment.
 */
#include "modules/system/config/DescriptionBox.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace orvia::modules::system {

void FitDescriptionHeight(QTextEdit& box)
{
    QTextDocument* doc = box.document();
    doc->setTextWidth(box.viewport()->width());
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    // At a font height of 14, five lines give (14 + 6) * 5 = 100 pixels.
    const int height = lines < 5 ? 80 : (box.fontMetrics().height() + 6) * lines;
    if (box.height() != height) box.setFixedHeight(height);
}

} // namespace orvia::modules::system
