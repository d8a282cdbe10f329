#include "platform/ui/Look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>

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
        "QPushButton { background: #dcdcdc; border: 1px solid #868888; padding: 2px 10px; min-height: 18px; }\n"
        "QPushButton:hover { background: #c5cde8; }\n"
        "QPushButton:pressed { background: #9aa2c5; }\n"
        "QPushButton:default { border: 1px solid #4f578a; }\n"
        "QListWidget#PopupList { background: white; }\n");
}

void applyLook(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(uiFontFamily(), 10);
    font.setFamilies({uiFontFamily(), QStringLiteral("Noto Sans CJK"), QStringLiteral("Noto Sans")});
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    app.setStyleSheet(lookStyleSheet());
}

} // namespace orvia
