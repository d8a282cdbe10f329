/*
 * Keeps a single yes/no setting behind a form that opens locked and is unlocked for a change.
 * FormShow loads the stored value into the check box, and setEditing switches between the locked
 * and the editable state. Storing goes through save, which writes and commits first, then has
 * TStockCheck reload its modes, and only then closes the form with mrOk.
 */
#include "modules/inventory-reports/prompts/TVQOperSetForm.h"

#include "framework/data/bills/TStockCheck.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::inventory_reports {

namespace {

const QString PromptKey = QStringLiteral("\\Software\\Karvo\\StorMesBoxType\\");
const QString PromptName = QStringLiteral("IfMesbox");

} // namespace

TVQOperSetForm::TVQOperSetForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQOperSetForm"));
    setWindowTitle(QStringLiteral("设置库存存量提示"));
    resize(360, 160);
    auto* box = new QVBoxLayout(this);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    auto* inside = new QHBoxLayout(m_panel);
    inside->addWidget(new QLabel(QStringLiteral("库存存量提示设置: "), m_panel));
    m_prompt = new QCheckBox(QStringLiteral("是否提示存量不足的商品信息"), m_panel);
    m_prompt->setObjectName(QStringLiteral("CheckBox1"));
    m_prompt->setChecked(true);
    inside->addWidget(m_prompt);
    m_panel->setEnabled(false);
    box->addWidget(m_panel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    m_set = button("btnSet", "设置");
    m_ok = button("btnOK", "确定");
    m_cancel = button("btnCancel", "取消");
    m_exit = button("btnExit", "退出");
    box->addLayout(buttons);
    m_ok->setVisible(false);
    m_cancel->setVisible(false);
    connect(m_set, &QPushButton::clicked, this, [this] { setEditing(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { setEditing(false); });
    connect(m_ok, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); close(); });
}

void TVQOperSetForm::FormShow()
{
    TvqRootForm::FormShow();
    Settings& settings = Settings::instance();
    const QVariant stored = settings.value(PromptKey, PromptName);
    bool ok = false;
    const int value = stored.toInt(&ok);
    // No value, or one that is not a number, ticks the box; a readable number ticks it only when
    // it is 1. So "abc" gives ticked, while 0 and 2 both give unticked.
    m_prompt->setChecked(!stored.isValid() || !ok || value == 1);
    // Opening the setting makes it: the next stock check finds it.
    if (!stored.isValid()) settings.setValue(PromptKey, PromptName, 1);
}

void TVQOperSetForm::setEditing(bool on)
{
    // The two button pairs swap, and 退出 is disabled during a change, so editing ends through 确定 or
    // 取消.
    m_set->setVisible(!on);
    m_exit->setEnabled(!on);
    m_ok->setVisible(on);
    m_cancel->setVisible(on);
    m_panel->setEnabled(on);
}

void TVQOperSetForm::save()
{
    // Locked before the write, so after a failed store the form stays open in its read state,
    // where 设置 starts another try.
    setEditing(false);
    try {
        Settings& settings = Settings::instance();
        settings.setValue(PromptKey, PromptName, m_prompt->isChecked() ? 1 : 0);
        settings.commit();
    } catch (const std::exception& e) {
        messageBox(this, QStringLiteral("操作注册表失败：\r\n") + QString::fromUtf8(e.what()), captionHint());
        return;
    }
    // Reached only after a successful commit, because the catch returns; a failed store neither
    // reloads the modes nor closes the form.
    TStockCheck::LoadStockMessageModes();
    setModalResult(mrOk);
    close();
}

} // namespace orvia::modules::inventory_reports
