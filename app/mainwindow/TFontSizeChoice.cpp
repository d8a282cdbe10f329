/*
 * Three exclusive radio buttons stand for one stored text setting: Load turns the text into a
 * checked button, and Save turns the checked button back into text.
 */
#include "app/mainwindow/TFontSizeChoice.h"

#include "platform/core/Settings.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orvia {

namespace {
const QString FontKey = QStringLiteral("\\Software\\Karvo\\FontSize\\");
} // namespace

TFontSizeChoice::TFontSizeChoice(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    const auto radio = [&](const char* name, const char* caption) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), this);
        r->setObjectName(QString::fromLatin1(name));
        group->addButton(r);
        row->addWidget(r);
        return r;
    };
    font9 = radio("font9", "小（9）");
    font10 = radio("font10", "中（10）");
    font11 = radio("font11", "大（11）");
}

void TFontSizeChoice::Load()
{
    // Trimmed first, so " 10 " still checks font10.
    const QString size = Settings::instance().stringValue(FontKey, u"FontSize").trimmed();
    (size == u"10" ? font10 : size == u"11" ? font11 : font9)->setChecked(true);
}

int TFontSizeChoice::Save()
{
    // font9 is not asked: with no button checked, as before the first Load, Save still writes and
    // returns 9.
    const int size = font10->isChecked() ? 10 : font11->isChecked() ? 11 : 9;
    Settings::instance().setValue(FontKey, u"FontSize", QString::number(size));
    return size;
}

} // namespace orvia
