#include "platform/ui/Look.h"

#include "platform/ui/style/TLookStyle.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace orvia {

QString uiFontFamily() { return QStringLiteral("Noto Sans CJK SC"); }

QString lookStyleSheet()
{
    // Forms are light blue-grey; inputs white; read-only inputs grey and
    // required ones pale yellow (see setInputLook).
    return QStringLiteral(
        "orvia--TForm { background: #e7eef8; }\n"
        "QLineEdit, QDateEdit, QPlainTextEdit { background: white; border: 1px solid #a0a8c0; padding: 1px; }\n"
        "QLineEdit:focus, QDateEdit:focus, QPlainTextEdit:focus { border: 1px solid #4f578a; }\n"
        "*[required=\"true\"] { background: #fff8dc; }\n"
        "*[readOnlyInput=\"true\"] { background: #eeeeee; color: #505050; }\n"
        // Tool tips: a thin grey frame, the text 6 pixels in and room to wrap.
        "QToolTip { background: #ffffe1; color: black; border: 1px solid rgb(200, 200, 200); padding: 5px; }\n"
        "QListView#PopupList { background: white; }\n");
}

QString WrappedHint(const QString& text, int maxWidth, const QFont& font)
{
    if (text.isEmpty() || maxWidth <= 0) return text;
    const QFontMetrics metrics(font);
    bool wide = false;
    for (const QString& line : text.split(u'\n'))
        wide = wide || metrics.horizontalAdvance(line) > maxWidth;
    if (!wide) return text;
    // A rich-text hint wraps within a table of the width.
    return QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>").arg(maxWidth).arg(text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
}

void applyLook(QApplication& app)
{
    app.setStyle(new TLookStyle); // the application owns its style
    QFont font(uiFontFamily(), 10);
    font.setFamilies({uiFontFamily(), QStringLiteral("Noto Sans CJK"), QStringLiteral("Noto Sans")});
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    app.setStyleSheet(lookStyleSheet());
}

} // namespace orvia
