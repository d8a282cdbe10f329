#pragma once
// A module panel of the menu pages: a white panel with a title strip (a
// minimise button, the title, a line along the strip's bottom between the two
// margins) above what the heir puts in it. Minimised, the panel leaves its
// page and the page's module controller shows a button that brings it back.

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;

namespace orvia {

// ViNone: not yet shown; ViMax: shown whole; ViMin: minimised.
enum class TViewMode { ViNone = 0, ViMax = 1, ViMin = 2 };

class TPanelModule : public QFrame {
    Q_OBJECT
public:
    static constexpr int TitleHeight = 26;

    explicit TPanelModule(QWidget* parent = nullptr);

    QString Title() const { return m_title; }
    void SetTitle(const QString& title);
    TViewMode ViewMode() const { return m_viewMode; }
    // ViNone hides the panel, ViMax shows it, ViMin hides it and tells the
    // minimise handler; every write tells the view-mode handler first.
    virtual void SetViewMode(TViewMode mode);
    // The title button's and the title's click.
    virtual void MinimizeClick();

    QToolButton* TitleButton() const { return m_button; }
    QWidget* TitlePanel() const { return m_strip; }
    QLabel* TitleLabel() const { return m_label; }
    QWidget* TitleLine() const { return m_line; }
    int LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(int margin);
    int RightMargin() const { return m_rightMargin; }
    void SetRightMargin(int margin);

    // Bound by the module controller (the first two) and the bar button.
    std::function<void(TPanelModule*)> OnViewModeChange;
    std::function<void(TPanelModule*)> OnMinimize;
    std::function<void(TPanelModule*)> OnTitleChange;

protected:
    // For heirs that give the modes a look of their own: the mode alone.
    void StoreViewMode(TViewMode mode) { m_viewMode = mode; }
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TPanelModuleContrl;
    void placeTitleParts();

    QWidget* m_strip;
    QWidget* m_line;
    QToolButton* m_button;
    QLabel* m_label;
    QString m_title;
    TViewMode m_viewMode = TViewMode::ViNone;
    int m_leftMargin = 75;
    int m_rightMargin = 75;
};

} // namespace orvia
