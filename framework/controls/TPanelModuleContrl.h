#pragma once
// The module controller at the bottom of a menu page: it lists the page's
// module panels and shows one button for each minimised one; a button brings
// its module back and stacks the page's visible modules again.

#include <QFrame>
#include <QList>
#include <QPointer>

#include <functional>

namespace orvia {

class TPanelButton;
class TPanelModule;

class TPanelModuleContrl : public QFrame {
    Q_OBJECT
public:
    static constexpr int BarHeight = 26;

    explicit TPanelModuleContrl(QWidget* parent = nullptr);
    ~TPanelModuleContrl() override;

    // Lists the module (once) and gives it a bar button.
    void AddModule(TPanelModule* module);
    // Forgets every module (they stay the page's) and frees the buttons.
    void Clear();
    QList<TPanelModule*> ModuleList() const;
    TPanelButton* ButtonOf(const TPanelModule* module) const;
    // The buttons in view, left to right.
    QList<TPanelButton*> ShownButtons() const;

    int LeftMargin() const;
    void SetLeftMargin(int width);
    int RightMargin() const;
    void SetRightMargin(int width);

    // A module was minimised or restored.
    std::function<void(TPanelModule*)> OnVisChange;

    void ModuleMinimized(TPanelModule* module);
    void ModuleViewModeChanged(TPanelModule* module);
    void ButtonClick(TPanelButton* button);

private:
    void setButtonWidth(TPanelButton* button, int width);
    void layoutButtons();
    void unbind(TPanelModule* module);

    QWidget* m_left;
    QWidget* m_right;
    QWidget* m_client;
    QList<QPointer<TPanelModule>> m_modules; // a page may free a module before it clears
    QList<TPanelButton*> m_buttons;
};

} // namespace orvia
