#pragma once
// "学习中心": the two ways into learning the system, the help centre and the
// usage wizard, with the product description, shortcut keys, version notes
// and web site below; and "帮助", the list of the shortcut keys.

#include "framework/forms/TvqRootForm.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace orvia::help {

// The shortcut keys: the heading of phrase 2105 and the ten lines of phrases 2095 to 2104.
class TVQQKeyHelpForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQQKeyHelpForm(QWidget* parent = nullptr);
    void Load();
    QStringList Lines() const;
    QPushButton* BtnClose = nullptr;

private:
    QWidget* m_list = nullptr;
};

class TTitleXDForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TTitleXDForm(QWidget* parent = nullptr);

    struct Item {
        QString key, caption, description, action;
        bool shown = true;
    };
    // Shows the centre modally: OK for "进入系统", Cancel for "返回"; the
    // operator's setting ("下次进入时不再显示") and item marks are stored after it.
    int Run();
    const QList<Item>& Items() const { return m_items; }
    // An item's button: its action runs ("ActHelp", "ActYZYH"); the wizard closes the centre after it.
    void Enter(const QString& key);

    QCheckBox* CheckBoxShow = nullptr;
    QPushButton* BtnEnter = nullptr; // 进入系统
    QPushButton* BtnReturn = nullptr; // 返回
    // Runs a main-window action by name; the main window's by default.
    std::function<void(const QString&)> RunAction;

private:
    void load();
    void store();
    QList<Item> m_items;
};

} // namespace orvia::help
