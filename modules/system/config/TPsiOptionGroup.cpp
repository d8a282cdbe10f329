/*
 * Keeps one configuration text as rows of radio buttons. The owner adds the rows with AddChoices
 * and supplies the callbacks: Load hands the stored text to Read, and Confirm stores the text that
 * Build returns. The mode flag is changed by SetEditing alone, which also enables or disables the
 * choices, so each way out of editing passes through it.
 */
#include "modules/system/config/TPsiOptionGroup.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::system {

TPsiOptionGroup::TPsiOptionGroup(const QString& name, const QString& caption, const QString& key, const QString& exp,
                                 int updated, QWidget* parent)
    : QGroupBox(caption, parent), Key(key), m_exp(exp), m_updated(updated)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    layout->addLayout(m_grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSet = new QPushButton(QStringLiteral("设置"), this);
    btnSet->setObjectName(name + QStringLiteral("Set"));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(name + QStringLiteral("OK"));
    buttons->addWidget(btnSet);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    // One button has two roles, told apart by m_editing. Cancelling reloads the stored value
    // before the choices are locked again.
    connect(btnSet, &QPushButton::clicked, this, [this] {
        if (m_editing) {
            Load(); // 取消
            SetEditing(false);
        } else {
            SetEditing(true);
        }
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { Confirm(); });
    SetEditing(false);
}

QButtonGroup* TPsiOptionGroup::AddChoices(const QString& name, const QString& label, const QStringList& choices)
{
    auto* group = new QButtonGroup(this);
    group->setObjectName(name);
    // The count before the push becomes the row number that Choice and SetChoice take, so the
    // order of the AddChoices calls must match the rows the callbacks use.
    const int row = int(m_rows.size());
    if (!label.isEmpty()) m_grid->addWidget(new QLabel(label, this), row, 0);
    for (int i = 0; i < choices.size(); ++i) {
        auto* b = new QRadioButton(choices.at(i), this);
        b->setObjectName(name + QString::number(i));
        // The button id is the choice index. Column 0 stays reserved for the label even when that
        // is empty, so choices line up across rows.
        group->addButton(b, i);
        m_grid->addWidget(b, row, i + 1);
    }
    m_rows.push_back(group);
    // New radio buttons start enabled; applying the current mode again locks them while viewing.
    SetEditing(m_editing);
    return group;
}

// Gives -1 while no button of the row is checked.
int TPsiOptionGroup::Choice(int row) const { return m_rows.at(row)->checkedId(); }

void TPsiOptionGroup::SetChoice(int row, int index)
{
    // An index without a button leaves the row as it was.
    if (QAbstractButton* b = m_rows.at(row)->button(index)) b->setChecked(true);
}

void TPsiOptionGroup::Load()
{
    if (Read) Read(*this, GetSysCfgText(Key));
}

void TPsiOptionGroup::SetEditing(bool on)
{
    m_editing = on;
    for (QButtonGroup* g : m_rows)
        for (QAbstractButton* b : g->buttons()) b->setEnabled(on);
    btnSet->setText(on ? QStringLiteral("取消") : QStringLiteral("设置"));
    btnOk->setEnabled(on);
}

bool TPsiOptionGroup::Confirm()
{
    if (!m_editing) return false;
    bool written = false;
    // A refusal by MayWrite skips the write and both messages, but still ends editing below. An
    // exception from the write counts as a failed write.
    if (!MayWrite || MayWrite(*this)) {
        try {
            written = SaveSysCfgText(Key, Build ? Build(*this) : QString(), m_exp, m_updated);
        } catch (const std::exception&) {
            written = false;
        }
        if (written)
            messageBox(this, QStringLiteral("设置成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        else
            messageBox(this, QStringLiteral("设置失败！"), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
    }
    SetEditing(false);
    return written;
}

} // namespace orvia::modules::system
