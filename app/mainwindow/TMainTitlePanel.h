#pragma once
// The main window's own caption: the title picture, the edition's logo, the
// name line and small picture buttons for the window commands (minimise,
// maximise or restore, close), for folding the strip to a thin line and back,
// and for help. Double-clicking it maximises or restores the window, dragging
// it moves a window that is not maximised.

#include <QFrame>
#include <QPixmap>
#include <QToolButton>

#include <functional>

class QLabel;

namespace orvia {

// A picture button that paints the strip's picture behind its glyph, so that
// it blends into the strip.
class TSpeedButtonEx : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
    // The strip's picture (not owned); none paints the plain button.
    const QPixmap* Background = nullptr;
    // The picture name of the glyph shown.
    QString GlyphName() const { return m_glyphName; }
    void SetGlyph(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyphName;
    QPixmap m_glyph;
};

class TMainTitlePanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int CompactHeight = 19;
    static constexpr int ButtonBarHeight = 19;

    // Builds the strip on the owner form's top edge.
    explicit TMainTitlePanel(QWidget* owner);

    // The picture of a name ("VQTITLE101" ..., "LOGO" + an edition code),
    // drawn by the program; none for a name it does not draw.
    static QPixmap Picture(const QString& name);
    // The logo's picture name for an edition value, whatever its case.
    static QString LogoPictureName(const QString& edition);

    // The window-command buttons follow the owner's state and border icons.
    void UpdateButtons();
    void SetNameText(const QString& text);
    QString NameText() const;
    // " " + the owner's window text, kept as the strip's caption.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    // The compact view leaves a thin strip with the expand button; the full
    // view has the logo's height.
    void ShowCompact();
    void ShowFull();
    bool Compact() const { return m_compact; }
    // After a successful help-editing login: shows the edit-help button.
    void SetHelpEditMode(bool on);
    bool HelpEditMode() const { return m_helpEditMode; }
    // The address the link over the logo opens.
    QString SiteAddress;
    // Opens an address; the desktop's browser unless replaced.
    std::function<void(const QString&)> OpenAddress;

    std::function<void()> OnHelp;
    std::function<void()> OnEditHelp;

    TSpeedButtonEx* ExpandButton() const { return m_expand; }
    TSpeedButtonEx* FoldButton() const { return m_fold; }
    TSpeedButtonEx* EditHelpButton() const { return m_editHelp; }
    TSpeedButtonEx* HelpButton() const { return m_help; }
    TSpeedButtonEx* MinimizeButton() const { return m_minimize; }
    TSpeedButtonEx* MaximizeButton() const { return m_maximize; }
    TSpeedButtonEx* CloseButton() const { return m_close; }
    QLabel* LogoImage() const { return m_logo; }
    QLabel* NameLabel() const { return m_name; }
    QWidget* BottomPanel() const { return m_bottom; }
    QLabel* LinkLabel() const { return m_link; }
    int FullHeight() const { return m_logoPicture.height(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TSpeedButtonEx* addButton(const QString& name, const QString& glyph, const QString& hint);
    void toggleMaximized();
    void placeHelpButtons();

    QWidget* m_owner;
    QPixmap m_titlePicture;
    QPixmap m_logoPicture;
    QLabel* m_picture;
    QWidget* m_inner;
    QLabel* m_logo;
    QLabel* m_link;
    QWidget* m_bar;
    QLabel* m_name;
    QWidget* m_bottom;
    TSpeedButtonEx* m_expand;
    TSpeedButtonEx* m_fold;
    TSpeedButtonEx* m_editHelp;
    TSpeedButtonEx* m_help;
    TSpeedButtonEx* m_minimize;
    TSpeedButtonEx* m_maximize;
    TSpeedButtonEx* m_close;
    QString m_caption;
    bool m_compact = false;
    bool m_helpEditMode = false;
};

} // namespace orvia
