#pragma once
// A framed block of content: a title bar with a caption and small buttons,
// a content area holding rich text or a one-column list of keyed entries,
// and a bottom bar with a "更多..." link. It binds no data: its owner puts
// text, entries and a key into it and reacts to its events. The chart cells
// build on it.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QTimer;
class QToolButton;

namespace orvia {

class TRichEditEx;

// One entry of a list block.
struct ContentMessage {
    QString Key;
    QString Text;
};

class VQBlockControl : public QFrame {
    Q_OBJECT
public:
    enum BlockKind : uint8_t { Text = 0, List = 1, Nothing = 2 };
    using Notify = std::function<void(VQBlockControl*)>;

    explicit VQBlockControl(QWidget* parent = nullptr);
    ~VQBlockControl() override;

    // What the block shows (a record key or a class value); set by the owner.
    QString Key;

    void SetBlockType(int kind);
    int BlockType() const { return m_blockType; }
    void SetTitleBarVisible(bool visible);
    bool TitleBarVisible() const { return m_titleBarVisible; }
    void SetMoreBarVisible(bool visible);
    bool MoreBarVisible() const { return m_moreBarVisible; }
    void SetMaxButtonVisible(bool visible);
    bool MaxButtonVisible() const { return m_maxButtonVisible; }
    void SetSettingsButtonVisible(bool visible);
    bool SettingsButtonVisible() const { return m_settingsButtonVisible; }
    void SetMaximized(bool maximized);
    bool Maximized() const { return m_maximized; }
    void SetCaption(const QString& text);
    QString Caption() const { return m_caption; }
    // Appends the text as a paragraph of the text block; a list block only keeps it.
    void SetText(const QString& text);
    void SetActive(bool active);
    bool Active() const { return m_active; }
    void SetContentColor(const QColor& color);
    QColor ContentColor() const { return m_contentColor; }
    void SetFrameColor(const QColor& color);
    QColor FrameColor() const { return m_frameColor; }
    void SetBorderVisible(bool visible);
    bool BorderVisible() const { return m_borderVisible; }
    void SetContentScrollable(bool scrollable);
    bool ContentScrollable() const { return m_contentScrollable; }
    void SetBlockPopupMenu(QMenu* menu);

    // List blocks: entries with keys. Other kinds give null and change nothing.
    ContentMessage* AddItem(const QString& key, const QString& text);
    void ClearItems();
    ContentMessage* GetItem(int index) const;
    int ItemCount() const { return int(m_items.size()); }
    void SetSelectedKey(const QString& key);
    QString SelectedKey() const { return m_selectedKey; }
    // The selected entry's key (list) or Key.
    QString GetKey();
    // The selected entry's text (list) or the whole text.
    QString GetContentText();
    int GetContentHeight() const;
    int GetPreferredHeight() const;
    // Sticky: once the block had neither key nor selected key it stays empty.
    bool IsEmpty();

    // Colours and fonts of the two states. A font left unset keeps the block's own.
    QColor ActiveTitleColor = QColor(222, 239, 255), TitleColor = QColor(222, 239, 255);
    QColor ActiveContentColor = QColor(243, 245, 250);
    QColor ActiveMoreBarColor = QColor(243, 245, 250), MoreBarColor = QColor(255, 255, 255);
    std::optional<QFont> ActiveTitleFont, TitleFont, ActiveContentFont, ContentFont, ActiveMoreBarFont, MoreBarFont;
    int TitleBarHeight() const { return 20; }
    int MoreBarHeight() const { return 16; }
    static constexpr int DefaultWidth = 200;
    static constexpr int DefaultHeight = 250;

    Notify OnSettingsClick, OnMaximize, OnRestore, OnCaptionClick, OnCaptionDblClick;
    Notify OnContentClick, OnContentDblClick, OnMoreClick, OnMoreBarClick, OnMoreBarDblClick;
    // Supplies the hint of a list entry (entry, text to change).
    std::function<void(VQBlockControl*, const ContentMessage&, QString&)> OnGetItemHint;

    virtual void DoMaximizeClick();
    virtual void DoRestoreClick();
    virtual void DoCaptionClick();
    virtual void DoCaptionDblClick();
    virtual void DoBlockResize();

    // Where a hint frame of `size` opens for the mouse at `mouse` inside a
    // window of `window`: left of / above the mouse near the right / bottom edge.
    static QPoint hintPosition(QPoint mouse, QSize size, QSize window);
    void ShowItemHint(const QString& text);
    QWidget* hintFrame() const { return m_hintFrame; }

    QWidget* titleBar() const { return m_titleBar; }
    QWidget* captionPanel() const { return m_captionPanel; }
    QWidget* contentPanel() const { return m_contentPanel; }
    QWidget* moreBar() const { return m_moreBar; }
    QLabel* captionLabel() const { return m_captionLabel; }
    QToolButton* maximizeButton() const { return m_maxButton; }
    QToolButton* restoreButton() const { return m_restoreButton; }
    QToolButton* settingsButton() const { return m_settingsButton; }
    QListWidget* listView() const { return m_list; }
    TRichEditEx* editor() const { return m_editor; }
    int listColumnWidth() const { return m_listColumnWidth; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ArrangeTitleButtons();
    void FitListColumn();
    void HintTimerTick();
    void hideHint();
    void applyState();
    void fire(const Notify& event) { if (event) event(this); }

    QWidget* m_titleBar = nullptr;
    QWidget* m_captionPanel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QLabel* m_captionLabel = nullptr;
    QToolButton* m_maxButton = nullptr;
    QToolButton* m_restoreButton = nullptr;
    QToolButton* m_settingsButton = nullptr;
    QWidget* m_contentPanel = nullptr;
    QWidget* m_moreBar = nullptr;
    QLabel* m_moreLabel = nullptr;
    QListWidget* m_list = nullptr;
    TRichEditEx* m_editor = nullptr;
    QTimer* m_hintTimer = nullptr;
    QFrame* m_hintFrame = nullptr;
    TRichEditEx* m_hintEditor = nullptr;
    QPointer<QMenu> m_popupMenu;

    std::vector<std::unique_ptr<ContentMessage>> m_items;
    QString m_caption;
    QString m_selectedKey;
    QString m_contentText;
    QColor m_contentColor = QColor(255, 255, 255);
    QColor m_frameColor = QColor(155, 177, 214);
    int m_blockType = Text;
    int m_listColumnWidth = 0;
    bool m_titleBarVisible = true;
    bool m_settingsButtonVisible = false;
    bool m_maxButtonVisible = true;
    bool m_moreBarVisible = true;
    bool m_maximized = false;
    bool m_active = false;
    bool m_borderVisible = true;
    bool m_contentScrollable = false;
    bool m_empty = false;
};

} // namespace orvia
